// The player's record of every game, kept by the window's game: games played
// through the session (a game over, a save and a load of the same game, the
// program closed in the middle of a game, a second run that goes on with a
// saved game), each total the sum of what the games played; a damaged and a
// future record set aside with a message; a folder that cannot be written
// said once; the player files untouched by a byte; "borvantia --record" and
// "--record --json"; and the "Tutte le partite" tab read as a screen reader
// reads it, its "Azzera il registro" asked first.

#include <QtTest>

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <ctime>

#include "app/command_line.h"
#include "app/odds_window.h"
#include "business/fine_report.h"
#include "app/record_keeper.h"
#include "odds/odds_report.h"
#include "persistence/player_file.h"
#include "record/record.h"
#include "record/record_file.h"
#include "record/record_report.h"
#include "support/game_fixture.h"
#include "support/slot_file_io.h"
#include "ui/slot_text_box.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

constexpr std::array<int16_t, 5> kLosing = {1, 2, 3, 4, 6};
constexpr std::array<int16_t, 5> kPair = {1, 1, 2, 3, 4};  // a COPPIA of a symbol that starts no hunt

std::string native(const QString &folder) { return QFile::encodeName(folder).toStdString(); }

// What a game played, by its history.
struct Played {
    uint64_t spins = 0;
    uint64_t wins = 0;
    int64_t staked = 0;
    int64_t returned = 0;
    Played &operator+=(const PlayHistory &h)
    {
        spins += h.spins();
        wins += h.wins();
        staked += h.staked();
        returned += h.returned();
        return *this;
    }
};

void compareTotals(const Figures &t, const Played &p)
{
    QCOMPARE(t.spins, p.spins);
    QCOMPARE(t.wins, p.wins);
    QCOMPARE(t.staked, p.staked);
    QCOMPARE(t.returned, p.returned);
}

// The window's game with its record in a folder of the test's, on a clock
// the test moves.
struct RecordGame {
    QTemporaryDir players;
    QTemporaryDir data;
    ScriptedPlatform platform;
    std::unique_ptr<Form1> form;
    int64_t wall = 1'800'000'000;  // seconds since 1970
    int64_t ms = 0;

    RecordGame() { start(); }

    QString recordFolder() const { return data.path() + QStringLiteral("/borvantia/record"); }
    QString recordPath() const { return recordFolder() + QStringLiteral("/borvantia.record"); }
    QString slotPath(int slot) const { return QDir(players.path()).filePath(QStringLiteral("Player%1").arg(slot)); }

    // The program starts (again): the record read, a new game begun.
    void start(const QString &records = QString())
    {
        installDefaultsOnce();
        platform.folder = players.path();
        platform.records = records.isEmpty() ? recordFolder() : records;
        form = std::make_unique<Form1>(platform);
        form->speech().setPace(0, 0);
        form->session().businessClock().stop();
        form->recordKeeper().setClock([this] { return wall; }, [this] { return ms; });
        form->state().NormalBackColor = form->board().LabHOLD()[0]->BackColor();
        form->state().NormalForeColor = form->board().LabHOLD()[0]->ForeColor();
        form->RestartGame();
    }
    // The program ends as it does when its window is closed.
    void close()
    {
        form->close();
        form.reset();
    }
    Form1 *operator->() { return form.get(); }

    void spin(const std::array<int16_t, 5> &symbols, int64_t seconds = 5)
    {
        ms += seconds * 1000;
        wall += seconds;
        spinTo(*form, symbols);
        form->state().HoldTurns = 0;  // no holds carried into the next spin
        std::fill(std::begin(form->state().Hold), std::end(form->state().Hold), int16_t{0});
    }
    void save(int slot, const QString &name)
    {
        form->savePanel().SaveGame_Click();
        form->savePanel().TextPlay_Click(slot);
        form->savePanel().TextPlay()[size_t(slot)]->setText(name);
        form->savePanel().ButPlay_Click(1);
        form->savePanel().ButPlay_Click(2);
    }
    void load(int slot)
    {
        form->savePanel().LoadGame_Click();
        form->savePanel().TextPlay_Click(slot);
        form->savePanel().ButPlay_Click(0);
        form->savePanel().ButPlay_Click(2);
    }
    // The money runs out on a losing spin, after it had reached `peak`.
    void loseEverything(int32_t peak)
    {
        form->state().Money = peak;
        form->session().changed(changed::Money);
        form->state().Money = form->state().Bet;
        form->state().LossCount = 0;
        spin(kLosing);
    }
    Record written() const
    {
        const RecordFileRead read = readRecordFile(native(recordFolder()));
        if (read.status != RecordStatus::Ok)
            qWarning("the record reads as status %d", int(read.status));
        return read.record;
    }
    QStringList setAside() const
    {
        return QDir(recordFolder()).entryList({QString::fromLatin1(kRecordSetAsidePrefix) + QLatin1Char('*')},
                                              QDir::Files | QDir::Hidden);
    }
};

// A table as a screen reader reads it, row by row.
QStringList readAloud(QTableWidget *t)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(t);
    QStringList rows;
    if (!table || !table->tableInterface())
        return rows;
    QAccessibleTableInterface *cells = table->tableInterface();
    for (int r = 0; r < cells->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cells->columnCount(); ++c)
            if (QAccessibleInterface *item = cells->cellAt(r, c))
                row << item->text(QAccessible::Name);
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

QWidget *makeLinkedWindow(const OddsView &view, const OddsWindowOptions &options, QWidget *parent)
{
    return new OddsWindow(view, options, parent);
}

// `borvantia --record` with the per-user data folder `data`.
struct Printed {
    int status = -1;
    QString out;
    QString err;
};
Printed runRecordCommand(const QString &data, const QStringList &options)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(BORVANTIA_EXECUTABLE), options);
    if (!p.waitForFinished(-1))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

class RecordGameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installDefaultsOnce();
        // Dates as the test expects them, whatever the machine's zone.
        qputenv("TZ", "UTC");
        tzset();
    }

    // A game whose money runs out counts, with every spin it played; it is
    // told when it enters the best games; the record is written at once, and
    // the next game begins in it.
    void gameOverCountsTheGameAndSaysItsPlace()
    {
        RecordGame g;
        g.spin(kLosing);
        g.spin(kPair);
        g.spin(kLosing);
        // The machine's exact figures for these spins, as the game's history works them out.
        const Figures soFar = g->recordKeeper().record().totals;
        const PlayHistory::Expected exact = g->session().history().expected();
        QVERIFY(exact.returned > 0 && exact.variance > 0);
        QVERIFY(qFuzzyCompare(soFar.expectedReturned, exact.returned));
        QVERIFY(qFuzzyCompare(soFar.expectedVariance, exact.variance));
        Played played;
        played += g->session().history();
        g.loseEverything(1250);
        played.spins += 1;
        played.staked += 10;
        QCOMPARE(g.platform.boxTexts().count(QStringLiteral("HAI FINITO I TUOI SOLDI!!")), 1);
        QCOMPARE(g->statusLine().text(), QStringLiteral("Nuovo record: 1° tra le migliori partite, 1250$. Nuova partita, denaro 100$"));

        const Record r = g.written();  // written at the game over, before any timer
        QCOMPARE(r.games, uint64_t{1});
        compareTotals(r.totals, played);
        QCOMPARE(r.bestMoney, 1250);
        const std::vector<GameEntry> best = bestGames(r);
        QCOMPARE(best.size(), std::size_t{1});
        QCOMPARE(best[0].end, GameEnd::GameOver);
        QCOMPARE(best[0].spins, uint64_t{4});
        QCOMPARE(best[0].seconds, uint64_t{20});
        // The next game is in play in the record, not yet among the games played.
        QVERIFY(g->recordKeeper().record().openGameId != 0);
        QCOMPARE(g->recordKeeper().record().games, uint64_t{1});

        // A second game over lower down the table is told with its place too.
        g.spin(kLosing);
        g.loseEverything(400);
        QCOMPARE(g->statusLine().text(), QStringLiteral("Nuovo record: 2° tra le migliori partite, 400$. Nuova partita, denaro 100$"));
    }

    // A hunt still running when a saved game is loaded ends in the loaded
    // game: the record counts it there as played, and reads back whole.
    void aHuntThatOutlivesALoadKeepsTheRecordReadable()
    {
        RecordGame g;
        g.spin(kLosing);
        g.save(2, QStringLiteral("CACCIA"));
        g->session().startHunt(7, 4, 630);
        g.load(2);
        g->state().HuntHits = 3;  // every symbol found: the next tick completes it
        while (g->session().huntTimer()->isActive())
            g->session().game().huntTick();
        QCOMPARE(g->session().history().huntsStarted(), uint64_t{0});
        QCOMPARE(g->session().history().huntsCompleted(), uint64_t{1});
        g.close();
        const RecordFileRead read = readRecordFile(native(g.recordFolder()));
        QCOMPARE(int(read.status), int(RecordStatus::Ok));
        QVERIFY(read.record.totals.huntsWon <= read.record.totals.hunts);
        QVERIFY(g.setAside().isEmpty());
    }

    // The best games' table holds ten, by the most money reached: a game
    // over that stays out of it is not told, one that enters it is, with
    // its place, and the tab shows the ten in order.
    void aFullTableTellsOnlyTheGamesThatEnterIt()
    {
        RecordGame g;
        for (int32_t peak = 1000; peak <= 1900; peak += 100)
            g.loseEverything(peak);
        QCOMPARE(g->statusLine().text(), QStringLiteral("Nuovo record: 1° tra le migliori partite, 1900$. Nuova partita, denaro 100$"));
        g.loseEverything(500);
        QCOMPARE(g->statusLine().text(), QStringLiteral("Nuova partita, denaro 100$"));
        g.loseEverything(1550);
        QCOMPARE(g->statusLine().text(), QStringLiteral("Nuovo record: 5° tra le migliori partite, 1550$. Nuova partita, denaro 100$"));
        QCOMPARE(g.written().games, uint64_t{12});

        g->setOddsWindowMaker(&makeLinkedWindow, 20'000);
        g->Probabilita_Click();
        auto *w = qobject_cast<OddsWindow *>(g->oddsWindow());
        QVERIFY(w);
        const QStringList rows = readAloud(w->TabBestGames);
        QCOMPARE(rows.size(), 10);
        const QStringList money = {"1900$", "1800$", "1700$", "1600$", "1550$",
                                   "1500$", "1400$", "1300$", "1200$", "1100$"};
        for (int i = 0; i < 10; ++i)
            QVERIFY2(rows[i].startsWith(QStringLiteral("%1°|").arg(i + 1) + money[i] + QLatin1Char('|')),
                     qPrintable(rows[i]));
    }

    // Every inspection the business clock makes counts, with its fine, in
    // the game it came in; a new game's count starts from nothing.
    void inspectionsAndTheirFinesCounted()
    {
        RecordGame g;
        const auto inspect = [&g] {
            g->state().Money = 1'000'000;  // the fine never ends the game here
            const int32_t fine = inspectProperties(g->state()).fine;
            g->state().InspectionTicks = int16_t(g->state().InspectionPeriod - 1);
            g->session().game().clockTick();
            return fine;
        };
        int64_t fines = inspect();
        fines += inspect();
        QVERIFY(fines > 0);
        g.platform.answers.push_back(BoxAnswer::Yes);
        g->NewGame_Click();
        fines += inspect();
        g.close();
        const Figures t = g.written().totals;
        QCOMPARE(g.platform.boxTexts().filter(QStringLiteral("Totale Multa")).size(), 3);
        QCOMPARE(t.inspections, uint64_t{3});
        QCOMPARE(t.fined, uint64_t{3});
        QCOMPARE(t.fines, fines);
    }

    // A game saved, played on, loaded back and played again is one game with
    // every spin counted once; "Nuova Partita" ends it; closing the program
    // ends the next one as closed. The player file stays as the save wrote it.
    void saveLoadAndCloseCountEverySpinOnce()
    {
        RecordGame g;
        Played played;
        g.spin(kLosing);
        g.spin(kPair);
        g.save(2, QStringLiteral("ANNA"));
        const QByteArray saved = readFile(g.slotPath(2));
        QCOMPARE(saved.size(), int(kPlayerFileSize));
        QCOMPARE(g.written().links[2].gameId, g.written().openGameId);  // written at the save
        g.spin(kLosing);
        g.spin(kLosing);
        played += g->session().history();
        g.load(2);
        QCOMPARE(g->state().Money, decodePlayerFile(std::span(reinterpret_cast<const uint8_t *>(saved.constData()),
                                                              std::size_t(saved.size())))
                                       .state.Money);
        g.spin(kLosing);
        played += g->session().history();

        Record r = g->recordKeeper().record();
        QCOMPARE(r.games, uint64_t{1});
        compareTotals(r.totals, played);
        QCOMPARE(r.entries.size(), std::size_t{1});
        QCOMPARE(r.entries[0].spins, uint64_t{5});
        QCOMPARE(r.entries[0].slot, int8_t{2});
        QCOMPARE(r.entries[0].slotName, std::string("ANNA"));

        // "Nuova Partita": the game ends as such, the next one begins.
        g.platform.answers.push_back(BoxAnswer::Yes);
        g->NewGame_Click();
        g.spin(kPair);
        g.spin(kLosing);
        played += g->session().history();
        g.close();

        RecordFileRead read = readRecordFile(native(g.recordFolder()));
        QCOMPARE(read.status, RecordStatus::Ok);
        r = read.record;
        QCOMPARE(r.openGameId, uint64_t{0});  // no game left open: none counts as interrupted
        QCOMPARE(r.games, uint64_t{2});
        compareTotals(r.totals, played);
        const std::vector<GameEntry> best = bestGames(r);
        QCOMPARE(best.size(), std::size_t{2});
        for (const GameEntry &e : best)
            QCOMPARE(e.end, e.slot == 2 ? GameEnd::NewGame : GameEnd::ProgramClosed);
        // The player files are as the save left them, and nothing else is beside them.
        QCOMPARE(readFile(g.slotPath(2)), saved);
        const QStringList beside = QDir(g.players.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(!beside.isEmpty());
        for (const QString &name : beside) {
            QVERIFY2(QRegularExpression(QStringLiteral("^Player[0-9]$")).match(name).hasMatch(), qPrintable(name));
            if (name != QStringLiteral("Player2"))
                QCOMPARE(QFileInfo(g.players.path() + QLatin1Char('/') + name).size(), qint64{0});
        }
    }

    // The next run goes on with the saved game: still one game, its spins and
    // time added up across the two runs; a killed run leaves its game
    // interrupted with what was last written.
    void aSavedGameGoesOnInTheNextRun()
    {
        RecordGame g;
        g.spin(kLosing);
        g.spin(kLosing);
        g.save(4, QStringLiteral("BEA"));
        Played played;
        played += g->session().history();
        g.close();

        g.start();
        g.load(4);
        g.spin(kLosing, 30);
        played += g->session().history();
        g->recordKeeper().writeNow();  // as the timer does every half minute
        QVERIFY(g->recordKeeper().writeTimer()->isActive());
        QVERIFY(g->recordKeeper().writeTimer()->interval() <= 60'000);
        g.form.reset();  // killed: no close

        Record r = g.written();
        QCOMPARE(r.games, uint64_t{1});  // the second run's own new game played no spin before the load
        compareTotals(r.totals, played);
        g.start();
        r = g->recordKeeper().record();
        const std::vector<GameEntry> best = bestGames(r);
        QCOMPARE(best.size(), std::size_t{1});
        QCOMPARE(best[0].slot, int8_t{4});
        QCOMPARE(best[0].slotName, std::string("BEA"));
        QCOMPARE(best[0].spins, uint64_t{3});
        QCOMPARE(best[0].seconds, uint64_t{40});
        QCOMPARE(best[0].end, GameEnd::Interrupted);
        compareTotals(r.totals, played);
    }

    // A record the game cannot read is set aside under a name of its own,
    // with a message, and a new one begins; the player's files are not touched.
    void unreadableRecordSetAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        std::vector<uint8_t> future = encodeRecord(Record{});
        future[8] = uint8_t(kRecordVersion + 1);
        std::vector<uint8_t> cut = encodeRecord(Record{});
        cut.resize(cut.size() - 3);
        QTest::newRow("damaged") << QByteArray(reinterpret_cast<const char *>(cut.data()), qsizetype(cut.size()))
                                 << QStringLiteral("è danneggiato");
        QTest::newRow("future") << QByteArray(reinterpret_cast<const char *>(future.data()), qsizetype(future.size()))
                                << QStringLiteral("versione più recente del gioco (formato %1)").arg(kRecordVersion + 1);
        QTest::newRow("foreign") << QByteArray("a letter to a friend\n") << QStringLiteral("non è un registro");
    }
    void unreadableRecordSetAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        RecordGame g;
        g.form.reset();
        QVERIFY(QDir().mkpath(g.recordFolder()));
        QFile::remove(g.recordPath());
        writeFile(g.recordPath(), bytes);
        g.start();
        QTRY_COMPARE(g.platform.boxes.size(), std::size_t{1});
        const ShownBox box = g.platform.boxes.front();
        QVERIFY2(box.text.contains(said), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("messo da parte")), qPrintable(box.text));
        QCOMPARE(box.icon, BoxIcon::Warning);
        const QStringList aside = g.setAside();
        QCOMPARE(aside.size(), 1);
        QVERIFY2(box.text.contains(aside.front()), qPrintable(box.text));
        QCOMPARE(readFile(g.recordFolder() + QLatin1Char('/') + aside.front()), bytes);

        g.spin(kLosing);
        g.close();
        const Record r = g.written();
        QCOMPARE(r.totals.spins, uint64_t{1});
        QCOMPARE(g.setAside().size(), 1);
        QCOMPARE(g.platform.boxes.size(), std::size_t{1});
    }

    // A folder the record cannot be written in is said once; play goes on.
    void unwritableFolderSaidOnce()
    {
        RecordGame g;
        g.form.reset();
        const QString file = g.data.path() + QStringLiteral("/a-file");
        writeFile(file, "not a folder");
        g.start(file + QStringLiteral("/record"));
        g.spin(kLosing);
        g->recordKeeper().writeNow();
        g.loseEverything(200);
        g->recordKeeper().writeNow();
        QTRY_COMPARE(g.platform.boxes.size(), std::size_t{2});  // the game over's, and the record's
        QStringList texts = g.platform.boxTexts();
        texts.removeAll(QStringLiteral("HAI FINITO I TUOI SOLDI!!"));
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.front().contains(QStringLiteral("non si può scrivere")), qPrintable(texts.front()));
        QVERIFY2(texts.front().contains(QStringLiteral("Si continua a giocare")), qPrintable(texts.front()));
        g.spin(kLosing);
        QCOMPARE(g->session().history().spins(), uint64_t{1});
        QCOMPARE(readFile(file), QByteArray("not a folder"));
    }

    // "borvantia --record" prints the record as written, in Italian or as
    // JSON, without a window; an unreadable record is said, with its status.
    void recordCommandPrintsTheRecord()
    {
        RecordGame g;
        g.spin(kPair);
        g.spin(kLosing);
        g.save(1, QStringLiteral("ZOE"));
        g.close();
        const Record r = g.written();

        const Printed text = runRecordCommand(g.data.path(), {QStringLiteral("--record")});
        QCOMPARE(text.status, 0);
        QCOMPARE(text.err, QString());
        QCOMPARE(text.out, QString::fromStdString(recordText(r)));
        QVERIFY(text.out.contains(QStringLiteral("2 \"ZOE\"")));

        const Printed json = runRecordCommand(g.data.path(), {QStringLiteral("--record"), QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o.value(QStringLiteral("games")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("spins")).toInt(), 2);
        QCOMPARE(o.value(QStringLiteral("staked")).toInt(), 20);

        // No record yet: an empty one.
        QTemporaryDir empty;
        const Printed none = runRecordCommand(empty.path(), {QStringLiteral("--record")});
        QCOMPARE(none.status, 0);
        QVERIFY(none.out.contains(QStringLiteral("Nessuna partita ancora.")));
        QVERIFY(!QFileInfo::exists(empty.path() + QStringLiteral("/borvantia")));  // nothing written

        writeFile(g.recordPath(), "a letter to a friend\n");
        const Printed bad = runRecordCommand(g.data.path(), {QStringLiteral("--record")});
        QCOMPARE(bad.status, kRecordUnreadableStatus);
        QCOMPARE(bad.out, QString());
        QVERIFY2(bad.err.contains(QStringLiteral("non è un registro")), qPrintable(bad.err));
        QCOMPARE(readFile(g.recordPath()), QByteArray("a letter to a friend\n"));  // left as it is
    }

    // The "Tutte le partite" tab as a screen reader reads it: the record's
    // figures, the luck against the odds, the best games; "Azzera il
    // registro" by keyboard, asked first, clears and writes the record.
    void theTabReadAndClearedByKeyboard()
    {
        RecordGame g;
        g.spin(kPair);
        g.spin(kLosing);
        g.loseEverything(900);
        g.spin(kLosing);
        g->setOddsWindowMaker(&makeLinkedWindow, 20'000);
        g->Probabilita_Click();
        auto *w = qobject_cast<OddsWindow *>(g->oddsWindow());
        QVERIFY(w);
        w->Tabs->setCurrentIndex(3);
        QCOMPARE(w->Tabs->tabText(3), QStringLiteral("Tutte le partite"));

        const QStringList figures = readAloud(w->TabRecord);
        QVERIFY2(figures.contains(QStringLiteral("Partite giocate|2")), qPrintable(figures.join(QLatin1Char('\n'))));
        QVERIFY(figures.contains(QStringLiteral("Giri|4")));
        QVERIFY(figures.contains(QStringLiteral("Soldi più alti raggiunti|900$")));
        const QStringList luck = readAloud(w->TabLuck);
        const LuckAgainstOdds odds = luckAgainstOdds(g->recordKeeper().record().totals);
        QVERIFY(luck.contains(QStringLiteral("Il tuo ritorno|")
                              + QString::fromStdString(percent(odds.returnToPlayer, 2))));
        QVERIFY(luck.contains(QStringLiteral("Ritorno esatto|")
                              + QString::fromStdString(percent(odds.exactReturn, 2))));
        QCOMPARE(luck.filter(QStringLiteral("Intervallo probabile")).size(), 1);
        const QStringList best = readAloud(w->TabBestGames);
        QCOMPARE(best.size(), 2);  // the game lost, and the one in play
        QVERIFY2(best[0].startsWith(QStringLiteral("1°|900$|-|")), qPrintable(best[0]));
        QVERIFY2(best[0].endsWith(QStringLiteral("|soldi finiti")), qPrintable(best[0]));
        QVERIFY2(best[1].endsWith(QStringLiteral("|in corso")), qPrintable(best[1]));
        QVERIFY(!w->TabBestGames->tabKeyNavigation());
        QVERIFY(w->TabBestGames->focusPolicy() & Qt::TabFocus);
        QVERIFY(!QAccessible::queryAccessibleInterface(w->TabBestGames)->text(QAccessible::Name).isEmpty());

        // Pressed, the button asks; No leaves the record as it was.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(w->ButClearRecord);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Azzera il registro"));
        QVERIFY(w->ButClearRecord->focusPolicy() & Qt::TabFocus);
        g.platform.answers.push_back(BoxAnswer::No);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(g.platform.boxes.size(), std::size_t{2});
        QCOMPARE(g.platform.boxes.back().buttons, BoxButtons::YesNo);
        QVERIFY(g.platform.boxes.back().text.startsWith(QStringLiteral("Azzerare il registro")));
        QCOMPARE(g->recordKeeper().record().games, uint64_t{2});

        g.platform.answers.push_back(BoxAnswer::Yes);
        w->ButClearRecord->setFocus();
        QTest::keyClick(w->ButClearRecord, Qt::Key_Space);
        QTRY_COMPARE(g.platform.boxes.size(), std::size_t{3});
        QCOMPARE(g->recordKeeper().record().games, uint64_t{0});
        QCOMPARE(g.written().games, uint64_t{0});
        QCOMPARE(g.written().totals.spins, uint64_t{0});
        QVERIFY(readAloud(w->TabRecord).contains(QStringLiteral("Giri|0")));
        QCOMPARE(w->TabBestGames->rowCount(), 1);
        QVERIFY(readAloud(w->TabBestGames).front().startsWith(QStringLiteral("Nessuna partita ancora")));

        // What is played after the clearing counts in the new record.
        g.spin(kLosing);
        QTRY_VERIFY(readAloud(w->TabRecord).contains(QStringLiteral("Giri|1")));
    }
};

QTEST_MAIN(RecordGameTest)
#include "test_record_game.moc"
