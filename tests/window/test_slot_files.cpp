// Slot files that are not plain files, leftovers of saves cut short, games
// saved beside a program whose folder can no longer be written, and names in
// Windows-1252, through the save panel as the player uses it.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "desktop/desktop_platform.h"
#include "persistence/player_file.h"
#include "persistence/slot_files.h"
#include "support/game_fixture.h"
#include "support/slot_file_io.h"
#include "support/without_file_override.h"
#include "ui/slot_text_box.h"

using namespace borvantia;
using borvantia::test::GameFixture;
using borvantia::test::readFile;
using borvantia::test::writeFile;

namespace {

GameState stateOf(Form1 &f) { return f.state(); }

QString in(const QTemporaryDir &dir, const QString &name) { return QDir(dir.path()).filePath(name); }

// What stands at a path, without following a link.
mode_t typeAt(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A game saved into `slot` under `name` with `money`, through the panel.
void saveGame(GameFixture &f, int slot, const QString &name, int32_t money)
{
    f->state().Money = money;
    f->savePanel().TextPlay()[slot]->setText(name);
    f->savePanel().TextPlay_Click(slot);
    f->savePanel().ButPlay_Click(1);
}

// Sets a file's (or a link's own) modification time `age` seconds back.
void ageBy(const QString &path, std::time_t age)
{
    const timespec times[2] = {{std::time(nullptr) - age, 0}, {std::time(nullptr) - age, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A listening Unix socket at `path`, as a server would leave it.
int bindSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), std::min<std::size_t>(native.size(), sizeof address.sun_path - 1));
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

class SlotFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { borvantia::test::installDefaultsOnce(); }

    // Only a regular file is a usable slot. Anything else at a slot's name shows
    // as an empty row, blocks nothing, is never written through, and choosing it
    // names that slot alone; the other slots go on working.
    void unusableSlot_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("folder") << "folder" << "una cartella";
        QTest::newRow("FIFO") << "fifo" << "una pipe (FIFO)";
        QTest::newRow("link to /dev/zero") << "zero" << "un collegamento simbolico";
        QTest::newRow("dangling link") << "dangling" << "un collegamento simbolico";
        QTest::newRow("link to a saved game") << "saved" << "un collegamento simbolico";
        QTest::newRow("socket") << "socket" << "un socket";
        QTest::newRow("file far too large") << "huge" << "un file troppo grande (67108864 byte)";
    }
    void unusableSlot()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        GameFixture f;
        QTemporaryDir outside;
        saveGame(f, 2, QStringLiteral("Anna"), 2222);
        const QString slot3 = in(f.dir, QStringLiteral("Player3"));
        const QString target = in(outside, QStringLiteral("elsewhere"));
        const QByteArray slot3Path = QFile::encodeName(slot3);
        int socketFd = -1;
        if (kind == "folder")
            QVERIFY(QDir().mkdir(slot3));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(slot3Path.constData(), 0666), 0);
        else if (kind == "socket")
            socketFd = bindSocket(slot3);
        else if (kind == "huge") {
            // A saved game at its start, then 64 MB of nothing (a sparse file).
            QVERIFY(QFile::copy(in(f.dir, QStringLiteral("Player2")), slot3));
            QFile file(slot3);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(64 << 20));
        } else if (kind == "zero")
            QCOMPARE(::symlink("/dev/zero", slot3Path.constData()), 0);
        else if (kind == "dangling")
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), slot3Path.constData()), 0);
        else {
            QVERIFY(QFile::copy(in(f.dir, QStringLiteral("Player2")), target));
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), slot3Path.constData()), 0);
        }
        if (kind == "socket")
            QVERIFY(socketFd >= 0);
        const mode_t before = typeAt(slot3);
        const QByteArray targetBefore = readFile(target);
        const qint64 sizeBefore = QFileInfo(slot3).size();

        f->savePanel().ShowPlayerSlots();
        QVERIFY2(f.platform.boxes.empty(), qPrintable(f.platform.boxTexts().join('|')));
        QCOMPARE(f->savePanel().TextPlay()[3]->text(), QString());
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("non leggibile"));
        QCOMPARE(f->savePanel().TextPlay()[2]->text(), QStringLiteral("Anna"));
        QCOMPARE(f->savePanel().LabPlay()[2]->text(), QStringLiteral("2222"));

        f->state().Money = 333;
        const GameState playing = stateOf(*f);
        f->savePanel().TextPlay_Click(3);
        f->savePanel().ButPlay_Click(1);
        f->savePanel().ButPlay_Click(0);
        QVERIFY(stateOf(*f) == playing);
        QCOMPARE(f.platform.boxes.size(), std::size_t(2));
        for (const auto &box : f.platform.boxes) {
            QVERIFY2(box.text.startsWith(QStringLiteral("Lo slot Player3 non si può usare")), qPrintable(box.text));
            QVERIFY2(box.text.contains(says), qPrintable(box.text));
            QCOMPARE(int(box.icon), int(BoxIcon::Error));
        }
        QVERIFY(f.platform.boxes[0].text.endsWith(QStringLiteral("Non è stato scritto nulla.")));
        QVERIFY(f.platform.boxes[1].text.endsWith(QStringLiteral("La partita in corso non è cambiata.")));

        // Untouched, nothing created beside it or through it.
        QCOMPARE(typeAt(slot3), before);
        QCOMPARE(QFileInfo(slot3).size(), sizeBefore);
        QCOMPARE(readFile(target), targetBefore);
        QCOMPARE(QFileInfo::exists(target), kind == "saved");
        QStringList expected;
        for (int i = 0; i < 10; ++i)
            expected << QStringLiteral("Player%1").arg(i);
        QCOMPARE(entries(f.dir.path()), expected);

        // Slot 2 still saves and loads.
        saveGame(f, 2, QStringLiteral("Anna"), 4444);
        f->state().Money = 1;
        f->savePanel().ButPlay_Click(0);
        QCOMPARE(f->state().Money, 4444);
        QCOMPARE(f.platform.boxes.size(), std::size_t(2));
        if (socketFd >= 0)
            ::close(socketFd);
    }

    // Reads stop where the caller says, and a save keeps the slot's permissions
    // and whatever lay past the layout, refusing a slot the player made read-only.
    void regularSlotFiles()
    {
        QTemporaryDir dir;
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        const QString slot1 = in(dir, QStringLiteral("Player1"));
        writeFile(slot1, QByteArray(1 << 20, 'x'));
        const SlotRead row = readSlotFile(folder, 1, 9, false);
        QVERIFY(row.ok());
        QCOMPARE(row.bytes.size(), std::size_t(9));

        const SlotRead missing = readSlotFile(folder, 4, 9, false);
        QCOMPARE(int(missing.entry), int(SlotEntry::Missing));
        QVERIFY(!QFileInfo::exists(in(dir, QStringLiteral("Player4"))));

        const QByteArray slot1Path = QFile::encodeName(slot1);
        QCOMPARE(::chmod(slot1Path.constData(), 0640), 0);
        const std::vector<uint8_t> head(741, 7);
        QVERIFY(writeSlotFile(folder, 1, head).ok());
        const QByteArray saved = readFile(slot1);
        QCOMPARE(saved.size(), 1 << 20);
        QCOMPARE(saved.left(741), QByteArray(741, 7));
        QCOMPARE(saved.mid(741), QByteArray((1 << 20) - 741, 'x'));
        struct stat st = {};
        QCOMPARE(::stat(slot1Path.constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0640));

        {
            const test::WithoutFileOverride asAPlayer;
            QVERIFY(asAPlayer.ok());
            QCOMPARE(::chmod(slot1Path.constData(), 0400), 0);
            const SlotWrite refused = writeSlotFile(folder, 1, std::vector<uint8_t>(741, 9));
            QVERIFY(!refused.ok());
            QCOMPARE(refused.error, EACCES);
            QCOMPARE(int(refused.failedAt), int(SaveStep::CheckSlot));
            QCOMPARE(readFile(slot1), saved);
        }
        QCOMPARE(entries(dir.path()), QStringList({"Player1"}));
    }

    // Slots the game may not read show as empty rows and say why when loaded;
    // only when no slot at all can be opened does the panel say that saving
    // is impossible.
    void unreadableSlots_data()
    {
        QTest::addColumn<QList<int>>("unreadable");
        QTest::addColumn<bool>("folderShut");
        QTest::newRow("one slot") << QList<int>{3} << false;
        QTest::newRow("nine slots") << QList<int>{0, 1, 3, 4, 5, 6, 7, 8, 9} << false;
        QTest::newRow("every slot") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << false;
        QTest::newRow("the folder") << QList<int>{} << true;
    }
    void unreadableSlots()
    {
        QFETCH(QList<int>, unreadable);
        QFETCH(bool, folderShut);
        GameFixture f;
        saveGame(f, 2, QStringLiteral("Anna"), 2222);
        f->savePanel().ShowPlayerSlots();  // creates the other slots empty
        f->savePanel().ButPlay_Click(2);  // "Esci"
        const test::WithoutFileOverride asAPlayer;
        QVERIFY(asAPlayer.ok());
        for (const int slot : unreadable)
            QVERIFY(QFile::setPermissions(in(f.dir, QStringLiteral("Player%1").arg(slot)), {}));
        const QByteArray folder = QFile::encodeName(f.dir.path());
        if (folderShut)
            QCOMPARE(::chmod(folder.constData(), 0600), 0);

        f->savePanel().ShowPlayerSlots();
        if (folderShut || unreadable.size() == kSlotCount) {
            QCOMPARE(f.platform.boxTexts(),
                     QStringList{QStringLiteral("Impossibile aprire i file delle partite salvate nella cartella\r")
                                 + f.dir.path()
                                 + QStringLiteral("\r(accesso negato).\rSi può continuare a giocare, ma non salvare.")});
            QCOMPARE(int(f.platform.boxes[0].icon), int(BoxIcon::Error));
        } else {
            QVERIFY2(f.platform.boxes.empty(), qPrintable(f.platform.boxTexts().join('|')));
            QCOMPARE(f->savePanel().TextPlay()[2]->text(), QStringLiteral("Anna"));
            QCOMPARE(f->savePanel().TextPlay()[3]->text(), QString());
            QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("non leggibile"));
            // Slot 2 saves as before; slot 3 says why it does not load.
            saveGame(f, 2, QStringLiteral("Anna"), 3333);
            QVERIFY(f.platform.boxes.empty());
            f->state().Money = 1;
            f->savePanel().TextPlay_Click(3);
            f->savePanel().ButPlay_Click(0);
            QCOMPARE(f.platform.boxTexts(),
                     QStringList{QStringLiteral("Impossibile leggere il file\r") + in(f.dir, QStringLiteral("Player3"))
                                 + QStringLiteral("\r(accesso negato).\rLa partita in corso non è cambiata.")});
            QCOMPARE(f->state().Money, 1);
            f->savePanel().TextPlay_Click(2);
            f->savePanel().ButPlay_Click(0);
            QCOMPARE(f->state().Money, 3333);
        }
        if (folderShut)
            QCOMPARE(::chmod(folder.constData(), 0700), 0);
        for (const int slot : unreadable)
            QFile::setPermissions(in(f.dir, QStringLiteral("Player%1").arg(slot)),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A save killed between its write and its rename leaves its temporary file
    // ".PlayerN.borvantia-save.XXXXXX" behind; opening the panel removes such
    // files once they are older than any save takes, unless a save holds them,
    // and nothing else: whatever else lies beside the slots is the player's.
    void onlyLeftoversOfCutSavesRemoved()
    {
        GameFixture f;
        QTemporaryDir outside;
        const QString outsideFile = in(outside, QStringLiteral("keep"));
        writeFile(outsideFile, "mine");
        const QStringList leftovers = {".Player3.borvantia-save.AbC123", ".Player0.borvantia-save.zzzzzz",
                                       ".Player9.borvantia-save.000000"};
        for (const QString &name : leftovers)
            writeFile(in(f.dir, name), QByteArray(741, 1));
        const QStringList kept = {
            // The player's own copies beside the slots.
            "Player1.backup", "Player3.before", "Player6.copia1", "player2", "Player4~", "notes.txt",
            // What older saves named their temporary files: a player may have chosen such a name too.
            "Player3.AbC123", "PlayerA.AbC123",
            // Near misses of the temporary name.
            ".PlayerA.borvantia-save.AbC123", ".Player3.borvantia-save.AbC12", ".Player3.borvantia-save.AbC1234",
            ".Player3.borvantia-save.AbC-12", ".player3.borvantia-save.AbC123", ".Player10.borvantia-save.AbC12",
            "Player3.borvantia-save.AbC123", ".Player3.borvantia-copy.AbC123", ".Player3.borvantia-save.AbC123~"};
        for (const QString &name : kept)
            writeFile(in(f.dir, name), "x");
        QVERIFY(QDir().mkdir(in(f.dir, QStringLiteral(".Player5.borvantia-save.Folder"))));
        QCOMPARE(::symlink(QFile::encodeName(outsideFile).constData(),
                           QFile::encodeName(in(f.dir, QStringLiteral(".Player6.borvantia-save.LinkMe"))).constData()),
                 0);
        // A save is still writing: its temporary file is locked until its rename.
        const QString writing = in(f.dir, QStringLiteral(".Player7.borvantia-save.Writes"));
        writeFile(writing, "half");
        const int held = ::open(QFile::encodeName(writing).constData(), O_RDONLY);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);
        for (const QString &name : entries(f.dir.path()))
            ageBy(in(f.dir, name), 3600);
        // Another copy of the game has just created its temporary file and not
        // yet locked it: it is young, so it stays.
        const QString fresh = in(f.dir, QStringLiteral(".Player8.borvantia-save.JustIn"));
        writeFile(fresh, "new");

        f->savePanel().ShowPlayerSlots();
        ::close(held);

        QStringList expected = kept;
        expected << ".Player5.borvantia-save.Folder" << ".Player6.borvantia-save.LinkMe"
                 << ".Player7.borvantia-save.Writes" << ".Player8.borvantia-save.JustIn";
        for (int i = 0; i < kSlotCount; ++i)
            expected << QStringLiteral("Player%1").arg(i);
        expected.sort();
        QStringList now = entries(f.dir.path());
        now.sort();
        QCOMPARE(now, expected);
        QCOMPARE(readFile(outsideFile), QByteArray("mine"));
        QVERIFY(f.platform.boxes.empty());

        // The age limit on its own: a leftover just past it goes.
        QVERIFY(QFile::remove(writing));
        const std::string folder = QFile::encodeName(f.dir.path()).toStdString();
        ageBy(fresh, kLeftoverAgeSeconds - 60);
        QCOMPARE(removeSaveLeftovers(folder, std::time(nullptr)), 0);
        ageBy(fresh, kLeftoverAgeSeconds + 60);
        QCOMPARE(removeSaveLeftovers(folder, std::time(nullptr)), 1);
        QVERIFY(!QFileInfo::exists(fresh));
    }

    // The program's folder holds saved games but can no longer be written: the
    // game plays from the per-user folder, where it finds those games, and a
    // slot already there is never overwritten.
    void savesBesideAReadOnlyProgramFollowThePlayer()
    {
        QTemporaryDir root;
        const QString exe = in(root, QStringLiteral("program"));
        const QString data = in(root, QStringLiteral("user/Borvantia"));
        QVERIFY(QDir().mkpath(exe));
        GameFixture f;
        f.platform.folder = exe;
        saveGame(f, 0, QStringLiteral("Uno"), 1001);
        saveGame(f, 1, QStringLiteral("Due"), 1002);
        saveGame(f, 4, QStringLiteral("Cinq"), 1005);
        saveGame(f, 9, QStringLiteral("Dieci"), 1010);
        writeFile(in(root, QStringLiteral("program/Player2")), QByteArray());
        {
            // No saved game: far too large to be one, and not copied at every start.
            QFile huge(in(root, QStringLiteral("program/Player7")));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(64 << 20));
        }
        QCOMPARE(::mkfifo(QFile::encodeName(in(root, QStringLiteral("program/Player5"))).constData(), 0666), 0);
        QFile::setPermissions(in(root, QStringLiteral("program/Player0")), QFileDevice::ReadOwner);
        QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The per-user folder already holds a newer game in slot 1 and, as an
        // opened panel leaves it, an empty slot 4.
        QVERIFY(QDir().mkpath(data));
        writeFile(in(root, QStringLiteral("user/Borvantia/Player1")), QByteArray(741, 'n'));
        writeFile(in(root, QStringLiteral("user/Borvantia/Player4")), QByteArray());

        // The per-user folder stays where the saves have always been, under
        // the game's name alone, whatever the maker's name the settings use.
        {
            const QString org = QCoreApplication::organizationName();
            const QString app = QCoreApplication::applicationName();
            QCoreApplication::setOrganizationName(QStringLiteral("Quercetta Soft"));
            QCoreApplication::setApplicationName(QStringLiteral("Borvantia"));
            const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
            const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
            qputenv("XDG_DATA_HOME", QFile::encodeName(in(root, QStringLiteral("user"))));
            const QString chosen = DesktopPlatform::userSlotFolder();
            if (hadDataHome)
                qputenv("XDG_DATA_HOME", dataHome);
            else
                qunsetenv("XDG_DATA_HOME");
            QCoreApplication::setOrganizationName(org);
            QCoreApplication::setApplicationName(app);
            QCOMPARE(chosen, data);
        }

        QCOMPARE(DesktopPlatform::setUpPlayerFolder(exe, true, data), exe);
        QCOMPARE(entries(data), QStringList({"Player1", "Player4"}));

        QCOMPARE(DesktopPlatform::setUpPlayerFolder(exe, false, data), data);
        QCOMPARE(entries(data), QStringList({"Player0", "Player1", "Player4", "Player9"}));
        QCOMPARE(readFile(in(root, QStringLiteral("user/Borvantia/Player1"))), QByteArray(741, 'n'));

        f.platform.folder = data;
        f->savePanel().ShowPlayerSlots();
        QCOMPARE(f->savePanel().TextPlay()[0]->text(), QStringLiteral("Uno"));
        QCOMPARE(f->savePanel().LabPlay()[4]->text(), QStringLiteral("1005"));
        QCOMPARE(f->savePanel().TextPlay()[9]->text(), QStringLiteral("Dieci"));
        QVERIFY(f.platform.boxes.empty());
        f->savePanel().TextPlay_Click(0);
        f->savePanel().ButPlay_Click(0);
        QCOMPARE(f->state().Money, 1001);
        // The copy is the player's to overwrite, even though the original was read-only.
        saveGame(f, 0, QStringLiteral("Uno"), 3003);
        QVERIFY(f.platform.boxes.empty());

        // The next start-up copies nothing over what the player has since saved.
        QCOMPARE(DesktopPlatform::setUpPlayerFolder(exe, false, data), data);
        f->savePanel().ButPlay_Click(0);
        QCOMPARE(f->state().Money, 3003);
        QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Names are stored in Windows-1252: "€" and "”" keep their bytes 0x80 and
    // 0x94, what the code page lacks is saved as "?", and the bytes 0x80-0x9F
    // of a file show as the characters they stand for.
    void namesInWindows1252_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("euro and closing quote") << QStringLiteral("€”é") << QByteArray("\x80\x94\xE9  ")
                                                << QStringLiteral("€”é");
        QTest::newRow("accent typed apart") << QStringLiteral("Jose\u0301") << QByteArray("Jos\xE9 ")
                                            << QStringLiteral("José");
        QTest::newRow("outside the code page") << QStringLiteral("Ωx😀y") << QByteArray("?x?y ")
                                               << QStringLiteral("?x?y");
        QTest::newRow("every letter of 0x8A-0x9F") << QStringLiteral("ŠŒŽšŸ") << QByteArray("\x8A\x8C\x8E\x9A\x9F")
                                                   << QStringLiteral("ŠŒŽšŸ");
    }
    void namesInWindows1252()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        GameFixture f;
        f->savePanel().TextPlay()[0]->setText(typed);
        f->savePanel().TextPlay_Click(0);
        f->savePanel().ButPlay_Click(1);
        QCOMPARE(readFile(in(f.dir, QStringLiteral("Player0"))).left(5), stored);
        f->savePanel().ShowPlayerSlots();
        QCOMPARE(f->savePanel().TextPlay()[0]->text(), shown);
        // The caret waits at the start of the first name once the rows are filled.
        QCOMPARE(f->savePanel().TextPlay()[0]->cursorPosition(), 0);
    }

    void fileBytesShowAsTheirCharacters()
    {
        GameFixture f;
        writeFile(in(f.dir, QStringLiteral("Player8")), QByteArray("\x80\x81\x85\x93\x99\x00\x00\x00\x00", 9));
        f->savePanel().ShowPlayerSlots();
        QCOMPARE(f->savePanel().TextPlay()[8]->text(), QStringLiteral("€\uFFFD…“™"));
    }
};

QTEST_MAIN(SlotFilesTest)
#include "test_slot_files.moc"
