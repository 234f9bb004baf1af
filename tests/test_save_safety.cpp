// A save that fails half-way (the disk "fills up" after 300 bytes) leaves the
// old slot whole and says so; nothing of the attempt is left beside it.

#include <QtTest>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

#include "support/game_fixture.h"
#include "ui/slot_text_box.h"

using namespace borvantia;

class SaveSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void failedSaveKeepsTheOldSlot()
    {
        test::GameFixture f;
        f->TextPlay[2]->setText(QStringLiteral("Old"));
        f->TextPlay_Click(2);
        f->Money = 4444;
        f->ButPlay_Click(1);
        const QString path = QDir(f.dir.path()).filePath(QStringLiteral("Player2"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray old = file.readAll();
        file.close();
        QCOMPARE(old.size(), 741);

        // From here on no file of this process may grow past 300 bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 300;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        f->Money = 5555;
        f->TextPlay[2]->setText(QStringLiteral("New"));
        f->ButPlay_Click(1);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);

        QCOMPARE(f.platform.boxes.size(), std::size_t(1));
        QVERIFY(f.platform.boxes[0].text.startsWith(QStringLiteral("Impossibile salvare")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Player2"}));
        QCOMPARE(f->Money, 5555);  // the running game goes on

        // Loading the untouched slot brings back the old game.
        f->ButPlay_Click(0);
        QCOMPARE(f->Money, 4444);
    }
};

QTEST_MAIN(SaveSafetyTest)
#include "test_save_safety.moc"
