// The odds window's module file, looked at before it is loaded: missing,
// empty, cut short (an upgrade interrupted half way, which would otherwise
// kill the game when the window is opened), foreign, a folder, a pipe, an
// unreadable file, a loop of links, a module of another version, interface
// or build, each with its Italian message and never loaded; the real module
// loads and makes its window over a read-only view.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "desktop/module_file.h"
#include "session/odds_view.h"
#include "support/without_file_override.h"

using namespace borvantia;

Q_DECLARE_METATYPE(ModuleFile)

namespace {

const QString kOpening = QStringLiteral("La finestra \"Probabilità e statistiche\" non si può aprire:\r");

QByteArray realModule()
{
    QFile f(QStringLiteral(BORVANTIA_ODDS_MODULE));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The real module with what it says it is replaced by `door`: every copy of
// its door's block (the section's, and the debugging information's record of
// the constant), zero-padded to its length.
QByteArray moduleSaying(const QByteArray &door)
{
    QByteArray module = realModule();
    QByteArray block = door;
    block.resize(128, '\0');
    qsizetype copies = 0;
    for (qsizetype at = module.indexOf("borvantia-odds\n"); at >= 0; at = module.indexOf("borvantia-odds\n", at + 1)) {
        module.replace(at, block.size(), block);
        ++copies;
    }
    return copies > 0 ? module : QByteArray();
}

QByteArray doorText(const QString &version, int interfaceVersion, const QString &build)
{
    return QStringLiteral("borvantia-odds\nversion=%1\ninterface=%2\nbuild=%3\n")
        .arg(version)
        .arg(interfaceVersion)
        .arg(build)
        .toUtf8();
}

// Whether a file of this path is mapped into the program: a module loaded.
bool mapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(path));
}

// What may stand in the module's place.
enum class InPlace { Folder, Pipe, Unreadable, LinkLoop, OtherVersion, OtherInterface, OtherBuild, NoDoor };

// A game standing still, as the module sees it.
struct StillGame final : OddsView {
    GameState s;
    PlayHistory h;
    Record r;
    StillGame()
    {
        resetForNewGame(s);
        h.reset(s.Money);
    }
    const GameState &state() const override { return s; }
    const PlayHistory &history() const override { return h; }
    bool spinning() const override { return false; }
    bool holdTogglesOpen() const override { return false; }
    const Record &record() const override { return r; }
    bool clearRecord() const override { return false; }
};

}  // namespace

Q_DECLARE_METATYPE(InPlace)

class TestOddsModule : public QObject {
    Q_OBJECT
private slots:
    void eachBadFileSaysWhich_data()
    {
        const QByteArray module = realModule();
        QVERIFY(module.size() > 4096);
        QByteArray otherMachine = module;
        otherMachine[18] = char(otherMachine[18] ^ 0x40);  // e_machine
        QByteArray noSections = module;
        noSections.truncate(module.size() - 1);  // the section headers lie at the end

        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ModuleFile>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("mancante") << false << QByteArray() << ModuleFile::Missing
                                  << "manca il suo modulo borvantia_odds.so.";
        QTest::newRow("vuoto") << true << QByteArray() << ModuleFile::Empty << "il suo modulo %1 è vuoto.";
        const QString cut = QStringLiteral("il suo modulo %1 è troncato (un aggiornamento interrotto?).");
        QTest::newRow("troncato a metà") << true << module.left(module.size() / 2) << ModuleFile::CutShort << cut;
        QTest::newRow("troncato di un byte") << true << noSections << ModuleFile::CutShort << cut;
        QTest::newRow("solo l'inizio") << true << module.left(40) << ModuleFile::CutShort << cut;
        QTest::newRow("solo la firma") << true << module.left(3) << ModuleFile::CutShort << cut;
        const QString foreign = QStringLiteral("il file %1 non è un modulo di questo gioco.");
        QTest::newRow("testo") << true << QByteArray("#!/bin/sh\necho ciao\n") << ModuleFile::Foreign << foreign;
        QTest::newRow("altra macchina") << true << otherMachine << ModuleFile::Foreign << foreign;
    }
    void eachBadFileSaysWhich()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QFETCH(ModuleFile, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.path() + "/borvantia_odds.so";
        if (present)
            write(path, bytes);
        QCOMPARE(lookAtModule(path).file, kind);
        const OddsModule found = findOddsModule({dir.path()});
        QVERIFY(!found.make);
        QCOMPARE(found.problem, kOpening + (message.contains("%1") ? message.arg(path) : message));
    }

    // A whole shared object of this machine without the window's maker is
    // not the game's module either.
    void aLibraryWithoutTheMakerIsForeign()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/borvantia_odds.so";
        QVERIFY(QFile::copy(QStringLiteral(BORVANTIA_QT_TEST_LIBRARY), path));
        // Its headers are whole; it says nothing of being the game's module.
        QCOMPARE(lookAtModule(path).file, ModuleFile::Foreign);
        QVERIFY(!lookAtModule(path).door.present);
        const OddsModule found = findOddsModule({dir.path()});
        QVERIFY(!found.make);
        QCOMPARE(found.problem, kOpening + QStringLiteral("il file %1 non è un modulo di questo gioco.").arg(path));
    }

    // The first usable module wins; a bad one found first is passed over.
    void theRealModuleLoadsAndMakesItsWindow()
    {
        QTemporaryDir bad, good;
        write(bad.path() + "/borvantia_odds.so", realModule().left(1000));
        QVERIFY(QFile::copy(QStringLiteral(BORVANTIA_ODDS_MODULE), good.path() + "/borvantia_odds.so"));
        const OddsModule found = findOddsModule({bad.path(), good.path()});
        QVERIFY2(found.make, qPrintable(found.problem));
        StillGame game;
        QWidget parent;
        QWidget *window = found.make(game, OddsWindowOptions{}, &parent);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Probabilità e statistiche"));
        window->show();
        QVERIFY(QMetaObject::invokeMethod(window, "refresh"));
    }

    // Whatever stands in the module's place, the game learns what it is
    // before any of its code runs (it is never mapped), without blocking on
    // a pipe, and says so in Italian.
    void whatStandsInItsPlace_data()
    {
        const OddsDoor game = gameOddsDoor();
        QVERIFY(game.present);
        QCOMPARE(game.version, QStringLiteral(BORVANTIA_VERSION));
        QCOMPARE(game.interfaceVersion, kOddsInterfaceVersion);
        const bool plain = game.build == QLatin1String("plain");
        const QString gameBuild =
            plain ? QStringLiteral("normale") : QStringLiteral("con AddressSanitizer e UndefinedBehaviorSanitizer");
        const QString otherBuild =
            plain ? QStringLiteral("con AddressSanitizer e UndefinedBehaviorSanitizer") : QStringLiteral("normale");

        QTest::addColumn<InPlace>("inPlace");
        QTest::addColumn<ModuleFile>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("cartella") << InPlace::Folder << ModuleFile::Folder
                                  << "al posto del suo modulo %1 c'è una cartella.";
        QTest::newRow("pipe") << InPlace::Pipe << ModuleFile::Pipe << "al posto del suo modulo %1 c'è una pipe (FIFO).";
        QTest::newRow("illeggibile") << InPlace::Unreadable << ModuleFile::Unreadable
                                     << "il suo modulo %1 non si può leggere.";
        QTest::newRow("giro di collegamenti")
            << InPlace::LinkLoop << ModuleFile::LinkLoop
            << "il suo modulo %1 è un collegamento simbolico che rimanda a se stesso (un giro di collegamenti).";
        const QString interfaceNow = QString::number(kOddsInterfaceVersion);
        QTest::newRow("altra versione")
            << InPlace::OtherVersion << ModuleFile::OtherVersion
            << "il suo modulo %1 è di un'altra versione del gioco (0.9.7, interfaccia " + interfaceNow
                   + "; il gioco è la " + game.version + ", interfaccia " + interfaceNow + ").";
        QTest::newRow("altra interfaccia")
            << InPlace::OtherInterface << ModuleFile::OtherVersion
            << "il suo modulo %1 è di un'altra versione del gioco (" + game.version + ", interfaccia "
                   + QString::number(kOddsInterfaceVersion + 1) + "; il gioco è la " + game.version + ", interfaccia "
                   + interfaceNow + ").";
        QTest::newRow("altra build") << InPlace::OtherBuild << ModuleFile::OtherBuild
                                     << "il suo modulo %1 è di un'altra build del gioco (" + otherBuild
                                            + "; il gioco è " + gameBuild + ").";
        QTest::newRow("senza porta") << InPlace::NoDoor << ModuleFile::Foreign
                                     << "il file %1 non è un modulo di questo gioco.";
    }
    void whatStandsInItsPlace()
    {
        QFETCH(InPlace, inPlace);
        QFETCH(ModuleFile, kind);
        QFETCH(QString, message);
        const OddsDoor game = gameOddsDoor();
        QTemporaryDir dir;
        const QString path = dir.path() + "/borvantia_odds.so";
        const QByteArray name = QFile::encodeName(path);
        std::optional<test::WithoutFileOverride> asAPlayer;
        switch (inPlace) {
        case InPlace::Folder:
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("borvantia_odds.so")));
            break;
        case InPlace::Pipe:
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            break;
        case InPlace::Unreadable:
            QVERIFY(QFile::copy(QStringLiteral(BORVANTIA_ODDS_MODULE), path));
            QVERIFY(QFile::setPermissions(path, {}));
            asAPlayer.emplace();  // the superuser reads it all the same
            QVERIFY(asAPlayer->ok() || ::geteuid() != 0);
            break;
        case InPlace::LinkLoop:
            QCOMPARE(::symlink("borvantia_odds.other", name.constData()), 0);
            QCOMPARE(::symlink("borvantia_odds.so", QFile::encodeName(dir.path() + "/borvantia_odds.other").constData()),
                     0);
            break;
        case InPlace::OtherVersion:
            write(path, moduleSaying(doorText(QStringLiteral("0.9.7"), kOddsInterfaceVersion, game.build)));
            break;
        case InPlace::OtherInterface:
            write(path, moduleSaying(doorText(game.version, kOddsInterfaceVersion + 1, game.build)));
            break;
        case InPlace::OtherBuild:
            write(path, moduleSaying(doorText(game.version, kOddsInterfaceVersion,
                                              game.build == QLatin1String("plain") ? QStringLiteral("sanitized")
                                                                                   : QStringLiteral("plain"))));
            break;
        case InPlace::NoDoor:
            write(path, moduleSaying("not-a-door\n"));
            break;
        }
        if (QTest::currentTestFailed())
            return;

        // Away from the test's thread, so that a check that blocks fails the
        // test instead of holding it; a writer then lets a blocked reader go.
        auto found = std::async(std::launch::async, [&] {
            return std::make_pair(lookAtModule(path).file, findOddsModule({dir.path()}));
        });
        const auto bound = std::chrono::seconds(30 * qEnvironmentVariableIntValue("BORVANTIA_TIME_FACTOR") + 30);
        if (found.wait_for(bound) != std::future_status::ready) {
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            found.wait();
            if (writer >= 0)
                ::close(writer);
            QFAIL("looking at the module's place did not come back");
        }
        const auto [checked, module] = found.get();
        QCOMPARE(checked, kind);
        QVERIFY(!module.make);
        QCOMPARE(module.problem, kOpening + message.arg(path));
        QVERIFY2(!mapped(path), "the module was loaded");
    }

    // The door's own bytes are what the game reads: the real module says it
    // is this game's, version and build, and loads.
    void theRealModuleSaysItIsTheGames()
    {
        const ModuleLook look = lookAtModule(QStringLiteral(BORVANTIA_ODDS_MODULE));
        const OddsDoor &door = look.door;
        const OddsDoor game = gameOddsDoor();
        QVERIFY(door.present);
        QCOMPARE(door.version, game.version);
        QCOMPARE(door.interfaceVersion, game.interfaceVersion);
        QCOMPARE(door.build, game.build);
        QCOMPARE(look.file, ModuleFile::Usable);
    }
};

QTEST_MAIN(TestOddsModule)
#include "test_odds_module.moc"
