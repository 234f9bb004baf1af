// Saves that fail half-way or are disturbed from outside: the old slot stays
// whole, the message says what happened, and nothing of the attempt is left
// beside it. A save that succeeds is on the disk, its new name included,
// before the player is told nothing.
//
// The test's own fsync() and renameat() stand in front of the C library's, so
// that it can see what the save syncs and step in just before its rename.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "desktop/record_keeper.h"
#include "persistence/slot_files.h"
#include "support/game_fixture.h"
#include "support/slot_file_io.h"
#include "ui/slot_text_box.h"

using namespace borvantia;

namespace {

// What was synced, in order: "file", or "folder" with the first bytes the
// watched slot held at that moment.
std::vector<std::string> syncLog;
bool logSyncs = false;
// The error fsync() gives for a folder or for a file, 0 for none.
int folderSyncError = 0;
int fileSyncError = 0;
QString watchedSlot;
// Runs just before a rename, with the folder and the name being renamed.
std::function<void(int dir, const char *from)> beforeRename;

}  // namespace

extern "C" int fsync(int fd)
{
    if (logSyncs) {
        struct stat st = {};
        ::fstat(fd, &st);
        syncLog.push_back(S_ISDIR(st.st_mode) ? "folder " + test::readFile(watchedSlot).left(3).toStdString()
                                              : std::string("file"));
    }
    if (folderSyncError || fileSyncError) {
        struct stat st = {};
        ::fstat(fd, &st);
        if (const int error = S_ISDIR(st.st_mode) ? folderSyncError : fileSyncError) {
            errno = error;
            return -1;
        }
    }
    using Fn = int (*)(int);
    static const auto real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

extern "C" int renameat(int olddirfd, const char *oldpath, int newdirfd, const char *newpath)
{
    if (beforeRename)
        beforeRename(olddirfd, oldpath);
    using Fn = int (*)(int, const char *, int, const char *);
    static const auto real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "renameat"));
    return real(olddirfd, oldpath, newdirfd, newpath);
}

class SaveSafetyTest : public QObject {
    Q_OBJECT

    static void save(test::GameFixture &f, int slot, const QString &name, int32_t money)
    {
        f->savePanel().TextPlay()[slot]->setText(name);
        f->savePanel().TextPlay_Click(slot);
        f->state().Money = money;
        // A save over the game kept under another name is confirmed; that
        // question is not what these cases watch.
        f.platform.answers = {BoxAnswer::Yes};
        f->savePanel().ButPlay_Click(1);
        std::erase_if(f.platform.boxes, [](const test::ShownBox &b) { return b.text.endsWith(QStringLiteral("sovrascrivere?")); });
        f.platform.answers.clear();
    }

private slots:
    void failedSaveKeepsTheOldSlot()
    {
        test::GameFixture f;
        save(f, 2, QStringLiteral("Old"), 4444);
        const QString path = QDir(f.dir.path()).filePath(QStringLiteral("Player2"));
        const QByteArray old = test::readFile(path);
        QCOMPARE(old.size(), 741);

        // From here on no file of this process may grow past 300 bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 300;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        save(f, 2, QStringLiteral("New"), 5555);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);

        QCOMPARE(f.platform.boxes.size(), std::size_t(1));
        QVERIFY2(f.platform.boxes[0].text.startsWith(QStringLiteral("Impossibile salvare"))
                     && f.platform.boxes[0].text.contains(QStringLiteral("scrivendo il file temporaneo: file troppo grande")),
                 qPrintable(f.platform.boxes[0].text));
        QCOMPARE(test::readFile(path), old);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Player2"}));
        QCOMPARE(f->state().Money, 5555);  // the running game goes on

        // Loading the untouched slot brings back the old game.
        f->savePanel().ButPlay_Click(0);
        QCOMPARE(f->state().Money, 4444);
    }

    // The temporary file has the game's own hidden name and is locked while it
    // waits for its rename; once renamed, the folder is synced, so that a power
    // cut cannot bring back the previous save.
    void savedGameReachesTheDiskWithItsName()
    {
        test::GameFixture f;
        save(f, 2, QStringLiteral("Old"), 4444);
        watchedSlot = QDir(f.dir.path()).filePath(QStringLiteral("Player2"));
        QString tempName;
        bool tempLocked = false;
        beforeRename = [&](int dir, const char *from) {
            tempName = QString::fromLocal8Bit(from);
            const int fd = ::openat(dir, from, O_RDONLY | O_CLOEXEC);
            tempLocked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (fd >= 0)
                ::close(fd);
        };
        syncLog.clear();
        logSyncs = true;
        save(f, 2, QStringLiteral("New"), 5555);
        logSyncs = false;
        beforeRename = nullptr;

        QVERIFY(f.platform.boxes.empty());
        QCOMPARE(syncLog, (std::vector<std::string>{"file", "folder New"}));
        QVERIFY2(tempName.startsWith(QStringLiteral(".Player2.borvantia-save.")), qPrintable(tempName));
        QVERIFY(isSaveLeftoverName(tempName.toStdString()));
        QVERIFY(tempLocked);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Player2"}));
    }

    // A disk that cannot sync: a file system that has no such thing (EINVAL)
    // takes the save at its word, silently, at every save; a failing disk
    // (EIO) is told, for the folder as a warning that the save is written,
    // for the file as a save that did not happen.
    void diskThatCannotSync_data()
    {
        QTest::addColumn<int>("folderError");
        QTest::addColumn<int>("fileError");
        QTest::addColumn<QString>("says");  // at each save, empty for nothing
        QTest::addColumn<bool>("saved");
        QTest::newRow("folder sync not supported") << EINVAL << 0 << QString() << true;
        QTest::newRow("file sync not supported") << 0 << EINVAL << QString() << true;
        QTest::newRow("folder sync fails") << EIO << 0
            << QStringLiteral("La partita è stata scritta nel file\r%1\rma il disco non ha confermato di averla "
                              "registrata (errore del disco):\rdopo un'interruzione di corrente potrebbe tornare il "
                              "salvataggio precedente.")
            << true;
        QTest::newRow("file sync fails") << 0 << EIO
            << QStringLiteral("Impossibile salvare la partita nel file\r%1\r(registrando il file temporaneo sul disco: "
                              "errore del disco).\rIl salvataggio precedente non è stato toccato.")
            << false;
    }
    void diskThatCannotSync()
    {
        QFETCH(int, folderError);
        QFETCH(int, fileError);
        QFETCH(QString, says);
        QFETCH(bool, saved);
        test::GameFixture f;
        save(f, 4, QStringLiteral("Old"), 4444);
        const QString path = QDir(f.dir.path()).filePath(QStringLiteral("Player4"));
        const SlotLink before = f->recordKeeper().record().links[4];
        QSignalSpy savedSignals(&f->session(), &GameSession::gameSaved);
        folderSyncError = folderError;
        fileSyncError = fileError;
        save(f, 4, QStringLiteral("New"), 5555);
        save(f, 4, QStringLiteral("Newer"), 6666);
        folderSyncError = fileSyncError = 0;

        // The game's word on the save is the one the record and the panel
        // follow: a save written is in the record, one not written is not.
        QCOMPARE(savedSignals.size(), saved ? 2 : 0);
        const SlotLink after = f->recordKeeper().record().links[4];
        QCOMPARE(after == before, !saved);
        if (saved)
            QCOMPARE(f->statusLine().text(), QStringLiteral("Partita salvata nello slot 5: Newer, 6666$"));

        QStringList expected;
        if (!says.isEmpty())
            expected << says.arg(path) << says.arg(path);
        QCOMPARE(f.platform.boxTexts(), expected);
        for (const auto &box : f.platform.boxes)
            QCOMPARE(int(box.icon), int(saved ? BoxIcon::Warning : BoxIcon::Error));
        QCOMPARE(test::readFile(path).left(5), saved ? QByteArray("Newer") : QByteArray("Old  "));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Player4"}));
    }

    // A second running copy of the game (or any other program) takes the
    // temporary file away before the rename: the save fails, the old slot
    // stays, and the message says what happened, not that a folder is missing.
    void temporaryFileTakenAwayIsToldAsSuch()
    {
        test::GameFixture f;
        save(f, 5, QStringLiteral("Old"), 4444);
        const QString path = QDir(f.dir.path()).filePath(QStringLiteral("Player5"));
        const QByteArray old = test::readFile(path);
        beforeRename = [](int dir, const char *from) { ::unlinkat(dir, from, 0); };
        save(f, 5, QStringLiteral("New"), 5555);
        beforeRename = nullptr;

        QCOMPARE(f.platform.boxes.size(), std::size_t(1));
        const QString text = f.platform.boxes[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Impossibile salvare")) && text.contains(QStringLiteral("Player5"))
                     && text.contains(QStringLiteral("tolto da un altro programma"))
                     && !text.contains(QStringLiteral("cartella inesistente"))
                     && text.contains(QStringLiteral("non è stato toccato")),
                 qPrintable(text));
        QCOMPARE(test::readFile(path), old);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Player5"}));
    }
};

QTEST_MAIN(SaveSafetyTest)
#include "test_save_safety.moc"
