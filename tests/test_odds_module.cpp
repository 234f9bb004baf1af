// The odds window's module file, looked at before it is loaded: missing,
// empty, cut short (an upgrade interrupted half way, which would otherwise
// kill the game when the window is opened) or foreign, each with its Italian
// message; the real module loads and makes its window over a read-only view.

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "app/module_file.h"
#include "app/odds_view.h"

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

// A game standing still, as the module sees it.
struct StillGame final : OddsView {
    GameState s;
    PlayHistory h;
    StillGame()
    {
        resetForNewGame(s);
        h.reset(s.Money);
    }
    const GameState &state() const override { return s; }
    const PlayHistory &history() const override { return h; }
    bool spinning() const override { return false; }
};

}  // namespace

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
        QCOMPARE(checkModuleFile(path), kind);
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
        QCOMPARE(checkModuleFile(path), ModuleFile::Usable);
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
};

QTEST_MAIN(TestOddsModule)
#include "test_odds_module.moc"
