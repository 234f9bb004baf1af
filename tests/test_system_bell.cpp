// The system beep of the desktop platform: it never holds up the window
// thread, and where no sound server answers it says so once on standard error
// and rings the display's bell instead. With BORVANTIA_HEAR_BELL set (the
// PulseAudio test, which records the server's output), two quick beeps are
// played for the recording to find.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

#include "app/system_bell.h"

using borvantia::SystemBell;

namespace {

// Standard error sent to a file while it lives.
class CapturedStderr {
public:
    CapturedStderr()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~CapturedStderr()
    {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QStringList lines()
    {
        std::fflush(stderr);
        QFile f(file_.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

// Rings and returns how long the call held the window thread, in ms.
qint64 timedRing(SystemBell &bell)
{
    QElapsedTimer t;
    t.start();
    bell.ring();
    return t.elapsed();
}

}  // namespace

class TestSystemBell : public QObject {
    Q_OBJECT
private slots:
    void withoutSoundServer()
    {
        if (qEnvironmentVariableIsSet("BORVANTIA_HEAR_BELL"))
            QSKIP("a sound server is running for this run");
        qputenv("PULSE_SERVER", "unix:/nonexistent/borvantia-test/native");
        CapturedStderr err;
        {
            SystemBell bell;
            // A burst of beeps while the server is still being looked for.
            for (int i = 0; i < 5; ++i)
                QVERIFY2(timedRing(bell) < 50, "a beep held up the window thread");
            QTRY_COMPARE_WITH_TIMEOUT(err.lines().size(), 1, 5000);
            QVERIFY2(err.lines().constFirst().startsWith(QLatin1String("borvantia: nessun server audio risponde")),
                     qPrintable(err.lines().constFirst()));
            // Later beeps go straight to the display's bell, without a word.
            for (int i = 0; i < 5; ++i)
                QVERIFY(timedRing(bell) < 50);
            QTest::qWait(200);
        }
        QCOMPARE(err.lines().size(), 1);
        qunsetenv("PULSE_SERVER");
    }

    void twoQuickBeepsForTheRecording()
    {
        if (!qEnvironmentVariableIsSet("BORVANTIA_HEAR_BELL"))
            QSKIP("needs the PulseAudio test's server");
        CapturedStderr err;
        {
            SystemBell bell;
            // The first beep also opens the connection: allow for it.
            QVERIFY(timedRing(bell) < 50);
            QTest::qWait(400);
            QVERIFY(timedRing(bell) < 50);
            QTest::qWait(1000);
        }
        QVERIFY2(err.lines().isEmpty(), qPrintable(err.lines().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSystemBell)
#include "test_system_bell.moc"
