// The system beep of the desktop platform: it never holds up the window
// thread, and where no sound server answers it says so once on standard error
// and rings the display's bell instead. With BORVANTIA_HEAR_BELL set (the
// PulseAudio test, which records the server's output), two quick beeps are
// played for the recording to find.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QtTest>

#include <QTemporaryDir>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "desktop/system_bell.h"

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

// A sound server that takes connections and never answers them: a listening
// socket nobody reads, as a paused PulseAudio leaves it.
int stalledServerAt(const QByteArray &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A connection waits at the listening socket.
bool connectionWaiting(int listening)
{
    pollfd p{listening, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

// A sound server's address in a folder of the test's own.
QByteArray serverAddress(const QTemporaryDir &dir)
{
    return "unix:" + QFile::encodeName(dir.filePath(QStringLiteral("native")));
}

// The server refuses the waiting connection: it takes it and hangs up.
void hangUpOnWaitingConnection(int server)
{
    const int connection = ::accept(server, nullptr, nullptr);
    QVERIFY(connection >= 0);
    ::close(connection);
}

}  // namespace

class TestSystemBell : public QObject {
    Q_OBJECT
private slots:
    void withoutSoundServer()
    {
        if (qEnvironmentVariableIsSet("BORVANTIA_HEAR_BELL"))
            QSKIP("a sound server is running for this run");
        QTemporaryDir nobody;
        qputenv("PULSE_SERVER", serverAddress(nobody));  // no server listens there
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

    // The server is gone, the beep falls back to the display's bell, and the
    // server is not asked again at every beep. It comes back (here: stalled,
    // taking connections but answering none): after a while the game asks it
    // again. While it holds the worker up, a burst of beeps waits four deep at
    // most, and closing the game waits half a second for it, no longer.
    void soundServerGoneThenBackButStalled()
    {
        if (qEnvironmentVariableIsSet("BORVANTIA_HEAR_BELL"))
            QSKIP("a sound server is running for this run");
        QTemporaryDir dir;
        const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("native")));
        qputenv("PULSE_SERVER", "unix:" + socketPath);
        CapturedStderr err;
        // The game's own bound on closing: only the retry comes sooner here.
        auto bell = std::make_unique<SystemBell>(std::chrono::milliseconds(400));
        bell->ring();
        QTRY_COMPARE_WITH_TIMEOUT(err.lines().size(), 1, 5000);

        const int server = stalledServerAt(socketPath);
        QVERIFY(server >= 0);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(timedRing(*bell) < 50);
            QTest::qWait(10);
        }
        QVERIFY2(!connectionWaiting(server), "the server was asked again at a beep right after it failed");
        QTest::qWait(450);
        QVERIFY(timedRing(*bell) < 50);
        QTRY_VERIFY_WITH_TIMEOUT(connectionWaiting(server), 5000);
        const int connection = ::accept(server, nullptr, nullptr);
        QVERIFY(connection >= 0);

        for (int i = 0; i < 20; ++i)
            QVERIFY(timedRing(*bell) < 50);
        QCOMPARE(bell->waiting(), 4);

        QElapsedTimer closing;
        closing.start();
        bell.reset();
        const qint64 closed = closing.elapsed();
        QVERIFY2(closed >= 450, qPrintable(QStringLiteral("closing gave the worker only %1 ms").arg(closed)));
        QVERIFY2(closed < 2500, qPrintable(QStringLiteral("closing waited %1 ms on the stalled server").arg(closed)));
        QCOMPARE(err.lines().size(), 1);
        ::close(connection);
        ::close(server);
        qunsetenv("PULSE_SERVER");
    }

    // The server hangs up at every try: the fall-back line is written once for
    // the whole outage, not again at every later try of the server.
    void oneLineForAnOutageWhateverTheRetries()
    {
        if (qEnvironmentVariableIsSet("BORVANTIA_HEAR_BELL"))
            QSKIP("a sound server is running for this run");
        QTemporaryDir dir;
        qputenv("PULSE_SERVER", serverAddress(dir));
        const int server = stalledServerAt(QFile::encodeName(dir.filePath(QStringLiteral("native"))));
        QVERIFY(server >= 0);
        CapturedStderr err;
        {
            SystemBell bell(std::chrono::milliseconds(100));
            bell.ring();
            QTRY_VERIFY_WITH_TIMEOUT(connectionWaiting(server), 5000);
            hangUpOnWaitingConnection(server);
            QTRY_COMPARE_WITH_TIMEOUT(err.lines().size(), 1, 5000);
            // Two more tries, each refused; a try has ended once the next one
            // reaches the server.
            for (int tries = 0; tries < 2; ++tries) {
                QTRY_VERIFY_WITH_TIMEOUT((bell.ring(), connectionWaiting(server)), 5000);
                hangUpOnWaitingConnection(server);
            }
            QTRY_VERIFY_WITH_TIMEOUT((bell.ring(), connectionWaiting(server)), 5000);
            QCOMPARE(err.lines(), QStringList{err.lines().constFirst()});
            hangUpOnWaitingConnection(server);
        }
        ::close(server);
        qunsetenv("PULSE_SERVER");
    }

    // Beeps that queued up while the server was being asked go with its
    // failure (the display's bell rings once for them): the server is not
    // asked again for each of them.
    void queuedBeepsGoWithTheFailure()
    {
        if (qEnvironmentVariableIsSet("BORVANTIA_HEAR_BELL"))
            QSKIP("a sound server is running for this run");
        QTemporaryDir dir;
        qputenv("PULSE_SERVER", serverAddress(dir));
        const int server = stalledServerAt(QFile::encodeName(dir.filePath(QStringLiteral("native"))));
        QVERIFY(server >= 0);
        CapturedStderr err;
        {
            SystemBell bell;
            for (int i = 0; i < 5; ++i)
                bell.ring();
            QTRY_VERIFY_WITH_TIMEOUT(connectionWaiting(server), 5000);
            QVERIFY(bell.waiting() > 0);
            hangUpOnWaitingConnection(server);
            QTRY_COMPARE_WITH_TIMEOUT(err.lines().size(), 1, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(bell.waiting(), 0, 5000);
            QVERIFY2(!connectionWaiting(server), "the server was asked again for a queued beep");
        }
        ::close(server);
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
