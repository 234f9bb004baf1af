// The "Probabilità e statistiche" window: made only when first opened, its
// figures the odds module's for the stake, level and reels in play, the
// player's history after spins played through the controller, its charts
// drawn from that history, and the window itself as the desktop shows it.
// CTest runs it on the offscreen platform (also at twice the pixel ratio),
// under a virtual X server and under a headless Weston; with BORVANTIA_SHOTS
// set to a folder, the three tabs are saved there as pictures to look at.

#include <QApplication>
#include <QWindow>
#include <QScreen>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QDir>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

#include "desktop/odds_placement.h"
#include "views/odds_window.h"
#include "odds/odds.h"
#include "odds/odds_report.h"
#include "slot/settlement.h"
#include "support/game_fixture.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

QString cell(QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text() : QString();
}

QString text(const std::string &s) { return QString::fromStdString(s); }

// The replay's threads this process has now, as the kernel names them: the
// one the window starts and those it plays on, which take its name.
int replayThreadsNow()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "odds replay")
            ++count;
    }
    return count;
}

// Every window opened here replays the game's timeline; a short replay is
// enough to compare its figures with the page's.
constexpr uint64_t kShortReplay = 20'000;

// The window linked into this test, as the module's maker makes it.
QWidget *makeLinkedWindow(const OddsView &view, const OddsWindowOptions &options, QWidget *parent)
{
    return new OddsWindow(view, options, parent);
}

OddsWindow *open(GameFixture &f)
{
    f->setOddsWindowMaker(&makeLinkedWindow, kShortReplay);
    f->Probabilita_Click();
    return qobject_cast<OddsWindow *>(f->oddsWindow());
}

// Pulls the lever all the way and runs the reels to the settlement.
void playOneSpin(GameFixture &f)
{
    f->board().Lancio()->setValue(20);
    QVERIFY(f->session().reelTimer()->isActive());
    for (int ticks = 0; f->session().reelTimer()->isActive() && ticks < 400; ++ticks)
        f->session().game().reelTick();
    QVERIFY(!f->session().reelTimer()->isActive());
    while (f->board().Lancio()->value() > 5)
        f->board().Lancio()->setValue(f->board().Lancio()->value() - 1);  // the lever springs back
    f->state().LaunchPower = 5;
}

// A percentage cell of the window ("261,23 %") as a share (2.6123).
double shareIn(const QString &cellText)
{
    QString number = cellText;
    number.remove(QStringLiteral("± ")).remove(QStringLiteral(" %")).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok) / 100;
    return ok ? value : std::nan("");
}

// The replay's rows: the three ways and the reacting player, each return with
// its standard error, to the two decimals of a percentage shown.
void compareReplay(QTableWidget *t, const PullAtOnce &p)
{
    const QStringList names = {QStringLiteral("Caccia: Senza cliccare"), QStringLiteral("Caccia: Un clic per comparsa"),
                               QStringLiteral("Caccia: Tre clic sul primo"),
                               QStringLiteral("Caccia: Reazione in 0,35 s")};
    QCOMPARE(t->rowCount(), int(names.size()));
    for (int r = 0; r < t->rowCount(); ++r) {
        QCOMPARE(cell(t, r, 0), names[r]);
        const bool reacting = r == kHuntWays;
        const auto way = kAllHuntWays[static_cast<std::size_t>(reacting ? 0 : r)];
        const double value = reacting ? p.reactionReturn : p.returnPerSpin[way];
        const double error = reacting ? p.reactionError : p.standardError[way];
        QVERIFY2(std::fabs(shareIn(cell(t, r, 1)) - value) <= 0.00005 + 1e-9, qPrintable(cell(t, r, 1)));
        QVERIFY2(cell(t, r, 2).startsWith(QStringLiteral("± ")), qPrintable(cell(t, r, 2)));
        QVERIFY2(std::fabs(shareIn(cell(t, r, 2)) - error) <= 0.00005 + 1e-9, qPrintable(cell(t, r, 2)));
    }
}

}  // namespace

class TestOddsWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuEntryAndNothingAtStartUp()
    {
        GameFixture f;
        const QList<QAction *> entries = f->menus().helpMenu->actions();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[0], f->menus().HowToPlay);
        QCOMPARE(entries[1], f->menus().About);
        QCOMPARE(entries[2], f->menus().Probabilita);
        QCOMPARE(entries[3]->text(), QStringLiteral("Caccia lenta"));
        QCOMPARE(f->menus().Probabilita->text(), QStringLiteral("Probabilità e statistiche"));
        QVERIFY(f->menus().Probabilita->shortcut().isEmpty());
        // Nothing of the window exists until it is first opened.
        QVERIFY(f->oddsWindow() == nullptr);
        QVERIFY(f->findChildren<OddsWindow *>().isEmpty());

        OddsWindow *w = open(f);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(f->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Probabilità e statistiche"));
        QCOMPARE(w->Tabs->count(), 4);
        QCOMPARE(w->Tabs->tabText(0), QStringLiteral("La macchina"));
        QCOMPARE(w->Tabs->tabText(1), QStringLiteral("Consiglio HOLD"));
        QCOMPARE(w->Tabs->tabText(2), QStringLiteral("La tua partita"));
        QCOMPARE(w->Tabs->tabText(3), QStringLiteral("Tutte le partite"));
    }

    // Opening, following and closing the window change nothing of the game;
    // it opens again, the same window, where it was left.
    void closingChangesNothingAndItReopensWhereItWas()
    {
        GameFixture f;
        f->state().Money = 480;
        const GameState before = f->state();
        OddsWindow *w = open(f);
        w->Tabs->setCurrentIndex(2);
        w->refresh();
        w->move(123, 77);
        const QPoint place = w->pos();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(f->state() == before);
        QCOMPARE(open(f), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->pos(), place);
        QCOMPARE(w->Tabs->currentIndex(), 2);
        QVERIFY(f->state() == before);
    }

    void theMachineAtTheStakeAndLevelInPlay_data()
    {
        QTest::addColumn<int>("stake");
        QTest::addColumn<int>("level");
        QTest::newRow("10$, X 1") << 10 << 1;
        QTest::newRow("1$, X 2") << 1 << 2;
        QTest::newRow("25$, X 3") << 25 << 3;
        QTest::newRow("100$, X 4") << 100 << 4;
    }
    void theMachineAtTheStakeAndLevelInPlay()
    {
        QFETCH(int, stake);
        QFETCH(int, level);
        static const OddsSheet sheet = computeOddsSheet();
        GameFixture f;
        OddsWindow *w = open(f);
        // The window follows the game: a change of stake or level is shown
        // at the next look.
        f->state().Bet = static_cast<int16_t>(stake);
        f->state().BonusLevel = static_cast<int16_t>(level);
        w->refresh();
        QCOMPARE(w->LabMachine->text(), QStringLiteral("Puntata %1$, BONUS X %2").arg(stake).arg(level));
        const ReturnRow &row = sheet.row(stake, level);
        QCOMPARE(cell(w->TabReturn, 0, 1), text(decimals(row.expectedPayout, 4)) + "$");
        QCOMPARE(cell(w->TabReturn, 1, 1), text(percent(row.returnToPlayer, 2)));
        QCOMPARE(cell(w->TabReturn, 3, 1),
                 text(percent(sheet.reels.winProbability(), 3) + ", " + oneEvery(sheet.reels.winProbability())));
        QCOMPARE(cell(w->TabReturn, 4, 1),
                 text(percent(sheet.reels.huntProbability(), 3) + ", " + oneEvery(sheet.reels.huntProbability())));
        QCOMPARE(w->TabKinds->rowCount(), kSpinKinds);
        for (int k = 0; k < kSpinKinds; ++k) {
            QCOMPARE(cell(w->TabKinds, k, 0), QString::fromUtf8(spinKindName(static_cast<SpinKind>(k))));
            QCOMPARE(cell(w->TabKinds, k, 1), text(percent(sheet.reels.probability(static_cast<SpinKind>(k)), 3)));
        }
        const HuntOdds &hunt = sheet.hunt[static_cast<std::size_t>(level - 1)];
        QCOMPARE(w->TabHunt->rowCount(), kHuntWays + kCatchChances);
        QCOMPARE(cell(w->TabHunt, kHuntWays, 0), QStringLiteral("Ne prende 1 su 2"));
        QCOMPARE(cell(w->TabHunt, kHuntWays + 1, 0), QStringLiteral("Ne prende 4 su 5"));
        QCOMPARE(cell(w->TabHunt, kHuntWays + 1, 1), text(signedDecimals(sheet.hunt[size_t(level - 1)].caught[1], 4)));
        for (int i = 0; i < kHuntWays; ++i) {
            const HuntWay way = kAllHuntWays[static_cast<std::size_t>(i)];
            QCOMPARE(cell(w->TabHunt, i, 0), QString::fromUtf8(huntWayName(way)));
            QCOMPARE(cell(w->TabHunt, i, 1), text(signedDecimals(hunt.stakes[way], 4)));
            QCOMPARE(cell(w->TabHunt, i, 2), text(signedDecimals(hunt.stakes[way] * stake, 2)) + "$");
        }
        // The whole game at the stake in play, not at the sheet's default stake.
        const WholeGame whole = wholeGame(sheet.reels, stake, sheet.hunt);
        QCOMPARE(cell(w->TabLongRun, 0, 1), text(percent(whole.returnWithoutHunt, 2)));
        for (int i = 0; i < kHuntWays; ++i)
            QCOMPARE(cell(w->TabLongRun, 1 + i, 1),
                     text(percent(whole.returnWithHunt[kAllHuntWays[static_cast<std::size_t>(i)]], 2)));
        for (std::size_t q = 0; q < kCatchChances; ++q)
            QCOMPARE(cell(w->TabLongRun, 1 + kHuntWays + int(q), 1), text(percent(whole.returnCaught[q], 2)));
        for (int l = 1; l <= kLevels; ++l)
            QCOMPARE(cell(w->TabLongRun, kHuntWays + kCatchChances + l, 1),
                     text(percent(whole.level.stationary[static_cast<std::size_t>(l - 1)], 3)));
    }

    void holdAdviceOnlyWhileHoldsAreOffered_data()
    {
        QTest::addColumn<QList<int>>("reels");
        QTest::addColumn<int>("stake");
        QTest::addColumn<int>("level");
        QTest::newRow("two pairs, 25$, X 3") << QList<int>{5, 5, 8, 8, 1} << 25 << 3;
        QTest::newRow("a pair of 17, 10$, X 1") << QList<int>{17, 2, 17, 9, 4} << 10 << 1;
        QTest::newRow("three of 1, 100$, X 4") << QList<int>{1, 1, 3, 1, 12} << 100 << 4;
    }
    void holdAdviceOnlyWhileHoldsAreOffered()
    {
        QFETCH(QList<int>, reels);
        QFETCH(int, stake);
        QFETCH(int, level);
        GameFixture f;
        OddsWindow *w = open(f);
        QCOMPARE(w->HoldPages->currentIndex(), 0);  // no holds at a new game: the sentence
        QVERIFY(w->LabHoldWhen->text().contains(QStringLiteral("dopo un giro vinto")));

        std::array<int16_t, kReels> hand{};
        for (int i = 0; i < kReels; ++i)
            hand[static_cast<std::size_t>(i)] = static_cast<int16_t>(reels[i]);
        f->state().Bet = static_cast<int16_t>(stake);
        f->state().BonusLevel = static_cast<int16_t>(level);
        f->state().Money = 100000;
        f->session().game().refreshBoard();
        // The win on these reels: the game offers the holds, its toggles open.
        borvantia::test::spinTo(*f, hand);
        QVERIFY(f->session().game().holdTogglesOpen());
        const GameState before = f->state();
        w->refresh();
        QCOMPARE(w->HoldPages->currentIndex(), 1);
        const std::vector<HoldChoice> advice = holdAdvice(hand, stake, level);
        // Each row is a choice of the advice, in its order: the best ones
        // without the hunt first, and the best for every way of playing it.
        const auto heldText = [](const HoldChoice &c) {
            QStringList held;
            for (int i : c.held)
                held << QString::number(i + 1);
            return c.held.empty() ? QStringLiteral("nessuno") : held.join(' ');
        };
        QVERIFY(w->TabHold->rowCount() >= OddsWindow::kHoldChoicesShown);
        QVERIFY(w->TabHold->rowCount() <= OddsWindow::kHoldChoicesShown + kHuntWays);
        std::size_t next = 0;
        QStringList rowsShown;
        for (int r = 0; r < w->TabHold->rowCount(); ++r) {
            while (next < advice.size() && heldText(advice[next]) != cell(w->TabHold, r, 0))
                ++next;
            QVERIFY2(next < advice.size(), "a row out of the advice's order");
            if (r < OddsWindow::kHoldChoicesShown)
                QCOMPARE(next, static_cast<std::size_t>(r));
            const HoldChoice &c = advice[next];
            QCOMPARE(cell(w->TabHold, r, 1), text(signedDecimals(c.expectedChange, 2)) + "$");
            QCOMPARE(cell(w->TabHold, r, 2), text(percent(c.huntChance, 1)));
            for (int i = 0; i < kHuntWays; ++i)
                QCOMPARE(cell(w->TabHold, r, 3 + i),
                         text(signedDecimals(c.withHunt[kAllHuntWays[static_cast<std::size_t>(i)]], 2)) + "$");
            rowsShown << cell(w->TabHold, r, 0);
        }
        for (HuntWay way : kAllHuntWays) {
            const HoldChoice &best = bestHold(advice, way);
            QVERIFY(rowsShown.contains(heldText(best)));
            QVERIFY(w->LabHoldBest->text().contains(QString::fromUtf8(huntWayName(way)) + ": " + heldText(best)));
        }
        // Advice holds nothing by itself.
        QVERIFY(f->state() == before);
        for (auto *label : f->board().LabHOLD())
            QCOMPARE(label->BackColor(), f->state().NormalBackColor);

        // While the reels run there is no advice; once the toggles close,
        // neither, though the offer stands until the next win.
        f->session().reelTimer()->start();
        w->refresh();
        QCOMPARE(w->HoldPages->currentIndex(), 0);
        f->session().reelTimer()->stop();
        f->session().game().refreshBoard();
        QCOMPARE(f->state().HoldTurns, int16_t(2));
        w->refresh();
        QCOMPARE(w->HoldPages->currentIndex(), 0);
    }

    // Spins played through the controller: the history counts them as the
    // money and the reels show them, and the charts and their tables draw
    // exactly the history.
    void theHistoryAfterSpinsAndTheChartsFromIt()
    {
        GameFixture f;
        f->session().game().rng() = Random(20261213);
        f->state().Money = 100000;  // no game over on the way
        f->session().game().history().reset(f->state().Money);
        uint64_t wins = 0;
        uint64_t hunts = 0;
        int64_t staked = 0;
        int64_t returned = 0;
        std::array<uint64_t, kSpinKinds> kinds{};
        std::vector<int32_t> money{f->state().Money};
        constexpr int kSpins = 60;
        for (int i = 0; i < kSpins; ++i) {
            const int32_t before = f->state().Money;
            const int16_t bet = f->state().Bet;
            playOneSpin(f);
            GameState reels = f->state();
            const Groups g = groupReels(reels);
            ++kinds[static_cast<std::size_t>(spinKind(g))];
            staked += bet;
            if (g.won()) {
                ++wins;
                returned += bet + (f->state().Money - before);
            }
            for (int k = 0; k < 4; ++k)
                hunts += g.size[k] > 1 && startsHunt(f->state().ReelSymbol[k]) ? 1 : 0;
            money.push_back(f->state().Money);
        }
        const PlayHistory &h = f->session().history();
        QCOMPARE(h.spins(), uint64_t{kSpins});
        QCOMPARE(h.wins(), wins);
        QVERIFY(wins > 0 && wins < kSpins);
        QCOMPARE(h.kinds(), kinds);
        QCOMPARE(h.huntsStarted(), hunts);
        QCOMPARE(h.staked(), staked);
        QCOMPARE(h.returned(), returned);
        QCOMPARE(h.points().size(), money.size());
        for (std::size_t i = 0; i < money.size(); ++i) {
            QCOMPARE(h.points()[i].spin, uint64_t{i});
            QCOMPARE(h.points()[i].money, money[i]);
        }

        OddsWindow *w = open(f);
        const QList<QPointF> line = w->MoneySeries->points();
        QCOMPARE(line.size(), static_cast<qsizetype>(h.points().size()));
        QCOMPARE(w->TabMoney->rowCount(), static_cast<int>(h.points().size()));
        for (int i = 0; i < line.size(); ++i) {
            const MoneyPoint &p = h.points()[static_cast<std::size_t>(i)];
            QCOMPARE(line[i], QPointF(static_cast<double>(p.spin), p.money));
            QCOMPARE(cell(w->TabMoney, i, 0), QString::number(p.spin));
            QCOMPARE(cell(w->TabMoney, i, 1), QString::number(p.money) + "$");
        }
        const PlayHistory::Expected e = h.expected();
        QCOMPARE(w->SeenSet->count(), kSpinKinds);
        for (int k = 0; k < kSpinKinds; ++k) {
            const auto i = static_cast<std::size_t>(k);
            QCOMPARE(w->SeenSet->at(k), static_cast<double>(kinds[i]));
            QCOMPARE(w->ExpectedSet->at(k), e.kinds[i]);
            QCOMPARE(cell(w->TabKindsSeen, k, 1), QString::number(kinds[i]));
            QCOMPARE(cell(w->TabKindsSeen, k, 2), text(decimals(e.kinds[i], 1)));
        }
        double expectedSpins = 0;
        for (double n : e.kinds)
            expectedSpins += n;
        QVERIFY(std::abs(expectedSpins - kSpins) < 1e-9);
        QCOMPARE(cell(w->TabGame, 0, 1), QString::number(kSpins));

        // The history lives with the game: a new game starts it again, and
        // the window follows.
        f->RestartGame();
        QCOMPARE(f->session().history().spins(), 0u);
        w->refresh();
        QCOMPARE(cell(w->TabGame, 0, 1), QStringLiteral("0"));
        QCOMPARE(w->MoneySeries->points().size(), 1);
        QCOMPARE(w->TabMoney->rowCount(), 1);
    }

    // The window follows the game without looking at it on a timer of its
    // own: a click of the player's, once the game has handled it, and a tick
    // of the game's timers tell it the game may have changed.
    void followsTheGameWithoutPolling()
    {
        GameFixture f;
        f->show();
        OddsWindow *w = open(f);
        QVERIFY(w->findChildren<QTimer *>().isEmpty());
        QCOMPARE(w->LabMachine->text(), QStringLiteral("Puntata 10$, BONUS X 1"));
        QTest::mouseClick(f->board().Punta()[1], Qt::LeftButton);  // "+1 $"
        QCOMPARE(f->state().Bet, int16_t{11});
        QTRY_COMPARE(w->LabMachine->text(), QStringLiteral("Puntata 11$, BONUS X 1"));
        // A change the player did not make, seen at the next tick of a game timer.
        f->state().BonusLevel = 2;
        QCOMPARE(w->LabMachine->text(), QStringLiteral("Puntata 11$, BONUS X 1"));
        QVERIFY(QMetaObject::invokeMethod(&f->session().businessClock(), "timeout"));
        QTRY_COMPARE(w->LabMachine->text(), QStringLiteral("Puntata 11$, BONUS X 2"));
    }

    // A change of the bonus level alone, the stake kept, redraws the machine.
    void theMachineFollowsTheLevelAlone()
    {
        GameFixture f;
        OddsWindow *w = open(f);
        w->refresh();
        QCOMPARE(w->LabMachine->text(), QStringLiteral("Puntata 10$, BONUS X 1"));
        f->state().BonusLevel = 3;
        w->refresh();
        QCOMPARE(w->LabMachine->text(), QStringLiteral("Puntata 10$, BONUS X 3"));
        QCOMPARE(w->TabHunt->accessibleDescription(), QStringLiteral("Soldi vinti o persi in una caccia a BONUS X 3"));
        // At level 3 a hunt never clicked costs nine stakes.
        QCOMPARE(cell(w->TabHunt, 0, 1), QStringLiteral("-9,0000"));
        QCOMPARE(cell(w->TabHunt, 0, 2), QStringLiteral("-90,00$"));
    }

    // Every row of "La tua partita", typed out, for a game with one STRIKE,
    // one lost spin, a completed hunt, a hunt whose time ran out and a wrong
    // click; a hit on the wanted symbol is no wrong click.
    void theGameTableRowByRow()
    {
        GameFixture f;
        f->session().game().history().reset(100);
        PlayedSpin strike;
        strike.stake = 10;
        strike.level = 1;
        strike.reels = {5, 5, 5, 5, 5};
        strike.kind = SpinKind::Five;
        strike.won = true;
        strike.paid = 70;
        strike.huntsStarted = 1;
        strike.moneyAfter = 170;
        f->session().game().history().recordSpin(strike);
        PlayedSpin lost;
        lost.stake = 10;
        lost.level = 1;
        lost.reels = {1, 2, 3, 4, 6};
        lost.moneyAfter = 160;
        f->session().game().history().recordSpin(lost);
        f->session().game().history().recordHuntEnd(true, 30);

        // The hunt on the board: a hit, then a wrong symbol clicked.
        f->session().game().startHunt(7, 20, 630);  // only a running hunt counts clicks
        f->state().Bet = 10;
        f->state().HuntSymbol = 7;
        f->state().HuntShown = 7;
        f->state().HuntX = 100;
        f->state().HuntY = 50;
        f->hunt().huntSurfaceClicked(1, 0, 116, 66);
        QCOMPARE(f->state().HuntHits, int16_t{1});
        QCOMPARE(f->session().history().wrongClicks(), uint64_t{0});
        f->state().HuntShown = 8;
        f->hunt().huntSurfaceClicked(1, 0, 116, 66);
        QCOMPARE(f->session().history().wrongClicks(), uint64_t{1});
        f->session().huntTimer()->stop();
        f->session().game().history().recordHuntEnd(false, -30);

        OddsWindow *w = open(f);
        w->refresh();
        const QStringList rows = {
            "Giri|2",
            "Giri vinti|1 (50,0 %)",
            "Giri con rulli tenuti (HOLD)|0",
            "Cacce al simbolo iniziate|1",
            "Cacce completate|1",
            "Cacce finite col tempo scaduto|1",
            "Clic sbagliati nelle cacce|1",
            "Soldi dalle cacce|-10$",
            "Puntato nei giri|20$",
            "Restituito dai giri|80$",
            "Ritorno finora, bonus extra escluso|400,00 %",
        };
        QVERIFY(w->TabGame->rowCount() >= rows.size() + 2);
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(cell(w->TabGame, r, 0) + "|" + cell(w->TabGame, r, 1), rows[r]);
        // Two spins say little: the likely range starts at nothing, never below.
        const int range = static_cast<int>(rows.size()) + 1;
        QCOMPARE(cell(w->TabGame, range, 0), QStringLiteral("Intervallo probabile del ritorno finora (19 volte su 20)"));
        QVERIFY2(cell(w->TabGame, range, 1).startsWith("da 0,0 % a "), qPrintable(cell(w->TabGame, range, 1)));

        const QStringList kinds = {"nessun gruppo|1", "COPPIA|0", "DOPPIA COPPIA|0", "TRIS|0",
                                   "TRIS E COPPIA|0", "POKER|0", "STRIKE|1"};
        QCOMPARE(w->TabKindsSeen->rowCount(), int(kinds.size()));
        for (int r = 0; r < kinds.size(); ++r) {
            QCOMPARE(cell(w->TabKindsSeen, r, 0) + "|" + cell(w->TabKindsSeen, r, 1), kinds[r]);
            QCOMPARE(w->SeenSet->at(r), kinds[r].endsWith("|1") ? 1.0 : 0.0);
        }

        // A new game: nothing from the hunts, without a sign.
        f->RestartGame();
        w->refresh();
        QCOMPARE(cell(w->TabGame, 7, 0) + "|" + cell(w->TabGame, 7, 1), QStringLiteral("Soldi dalle cacce|0$"));
    }

    // Opened beside a board that leaves no room on either side, the window
    // stays on the screen.
    void placedOnTheScreen()
    {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("the compositor places windows itself and tells no one where");
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QRect area = f->screen()->availableGeometry();
        f->move(area.right() - f->frameGeometry().width() + 1, area.top());
        OddsWindow *w = open(f);
        QVERIFY(w->isVisible());
        // Whole where it fits; on a screen smaller than the window, its
        // title bar at least.
        const QRect frame = w->frameGeometry();
        const bool fits = frame.width() <= area.width() && frame.height() <= area.height();
        QVERIFY2(fits ? area.contains(frame) : area.contains(frame.topLeft()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(w->frameGeometry().x())
                                .arg(w->frameGeometry().y())
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())));
    }

    // The players who pull again as soon as the lever answers, the one who
    // reacts in about a third of a second among them, replayed on the game's
    // timeline at the stake in play, beside the game: the window shows that
    // it is working and goes on following the game meanwhile, and a change
    // of stake replays again.
    void theReplayedPlayersAtTheStakeInPlay()
    {
        static const OddsSheet sheet = computeOddsSheet();
        GameFixture f;
        f->state().Bet = 25;
        OddsWindow *w = open(f);
        QCOMPARE(w->LabReplay->text(), QStringLiteral("Tirare di nuovo subito, puntata 25$"));
        QVERIFY2(w->LabReplayHow->text().contains(QStringLiteral(
                     "con un tempo di reazione a metà sotto e a metà sopra 0,35 s (log-normale, 9 volte su 10 fra "
                     "0,23 e 0,53 s)")),
                 qPrintable(w->LabReplayHow->text()));
        QVERIFY(w->LabReplayHow->text().contains(QStringLiteral("rigiocato per 20.000 giri (seme 1)")));
        QTRY_COMPARE_WITH_TIMEOUT(w->TabReplay->rowCount(), kHuntWays + 1, 120000);
        compareReplay(w->TabReplay, pullAtOnce(1, 25, sheet.level, 20'000));

        f->state().Bet = 60;
        w->refresh();
        QCOMPARE(w->LabReplay->text(), QStringLiteral("Tirare di nuovo subito, puntata 60$"));
        QCOMPARE(w->TabReplay->rowCount(), 1);
        QCOMPARE(cell(w->TabReplay, 0, 0), QStringLiteral("In calcolo per la puntata 60$..."));
        QCOMPARE(w->TabReplay->accessibleDescription(), QStringLiteral("In calcolo"));
        // Meanwhile the rest of the window follows the game.
        QCOMPARE(w->LabMachine->text(), QStringLiteral("Puntata 60$, BONUS X 1"));
        QTRY_COMPARE_WITH_TIMEOUT(w->TabReplay->rowCount(), kHuntWays + 1, 120000);
        compareReplay(w->TabReplay, pullAtOnce(1, 60, sheet.level, 20'000));
        QCOMPARE(w->TabReplay->accessibleDescription(), QStringLiteral("Ritorno al giocatore a puntata 60$"));
    }

    // A long replay shows how far it has come; closing the window stops it at
    // once, its threads ended within a second, and showing the window again
    // starts it anew.
    void closingStopsTheReplayAtOnce()
    {
        GameFixture f;
        QCOMPARE(replayThreadsNow(), 0);
        f->setOddsWindowMaker(&makeLinkedWindow, 20'000'000);  // half a minute of work or more
        f->Probabilita_Click();
        auto *w = qobject_cast<OddsWindow *>(f->oddsWindow());
        QVERIFY(w && w->isVisible());
        QVERIFY(w->replayRunning());
        QVERIFY(w->ReplayProgress->isVisibleTo(w));
        QCOMPARE(w->ReplayProgress->accessibleName(), QStringLiteral("Calcolo di chi tira di nuovo subito"));
        const int factor = std::max(1, qEnvironmentVariableIntValue("BORVANTIA_TIME_FACTOR"));
        QTRY_VERIFY_WITH_TIMEOUT(w->ReplayProgress->value() > 0, 60'000 * factor);
        QCOMPARE(replayThreadsNow(), std::max(1, QThread::idealThreadCount()));  // one per core
        QVERIFY(w->replayRunning());

        QElapsedTimer closing;
        closing.start();
        w->close();
        QTRY_VERIFY_WITH_TIMEOUT(!w->replayRunning() && replayThreadsNow() == 0, 1000 * factor);
        QVERIFY2(closing.elapsed() < 1000 * factor, qPrintable(QString::number(closing.elapsed())));
        QCOMPARE(w->TabReplay->rowCount(), 1);  // nothing of the stopped replay shown

        w->show();
        QVERIFY(w->replayRunning());
        QCOMPARE(cell(w->TabReplay, 0, 0), QStringLiteral("In calcolo per la puntata 10$..."));
        w->close();
        QTRY_VERIFY_WITH_TIMEOUT(!w->replayRunning(), 1000 * factor);
    }

    void keyboardAndScreenReader()
    {
        GameFixture f;
        OddsWindow *w = open(f);
        w->Tabs->setCurrentIndex(0);
        QTest::keyClick(w->Tabs, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w->Tabs->currentIndex(), 1);
        // Every chart leaves the keyboard to the table of its figures, and says so.
        for (QChartView *chart : {w->ChartMoney, w->ChartKinds}) {
            QCOMPARE(chart->focusPolicy(), Qt::NoFocus);
            QVERIFY(!chart->accessibleName().isEmpty());
            QVERIFY(chart->accessibleDescription().contains(QStringLiteral("tabella")));
        }
        for (QTableWidget *t : w->findChildren<QTableWidget *>()) {
            QVERIFY2(!t->accessibleName().isEmpty(), "a table without a name");
            QVERIFY(t->focusPolicy() & Qt::TabFocus);
            QVERIFY(!t->tabKeyNavigation());  // Tab moves on, the arrows move inside
        }
    }

    // The window as the desktop shows it, beside a shown board: drawn at the
    // screen's pixel ratio, its charts painted.
    void shownOnTheDesktop()
    {
        GameFixture f;
        f->session().game().rng() = Random(7);
        f->state().Money = 5000;
        f->session().game().history().reset(f->state().Money);
        for (int i = 0; i < 30; ++i)
            playOneSpin(f);
        // Holds on offer after two pairs, for the advice to be seen.
        f->state().Bet = 25;
        f->session().game().refreshBoard();
        borvantia::test::spinTo(*f, {5, 5, 8, 8, 1});
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        OddsWindow *w = open(f);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE_WITH_TIMEOUT(w->TabReplay->rowCount(), kHuntWays + 1, 120000);
        const QString shots = qEnvironmentVariable("BORVANTIA_SHOTS");
        const QString platform = QGuiApplication::platformName();
        for (int tab = 0; tab < w->Tabs->count(); ++tab) {
            w->Tabs->setCurrentIndex(tab);
            QTest::qWait(200);
            const QImage shown = w->grab().toImage();
            QCOMPARE(shown.devicePixelRatio(), w->devicePixelRatioF());
            QCOMPARE(shown.size(), (QSizeF(w->size()) * w->devicePixelRatioF()).toSize());
            if (!shots.isEmpty())
                shown.save(QDir(shots).filePath(
                    QStringLiteral("odds-%1-%2x-%3.png").arg(platform).arg(w->devicePixelRatioF()).arg(tab)));
        }
        // The money line in the game's dark red.
        w->Tabs->setCurrentIndex(2);
        QTest::qWait(100);
        const QImage chart = w->ChartMoney->grab().toImage();
        if (!shots.isEmpty())
            w->ChartKinds->grab().save(QDir(shots).filePath(
                QStringLiteral("odds-%1-%2x-kinds.png").arg(platform).arg(w->devicePixelRatioF())));
        bool line = false;
        for (int y = 0; y < chart.height() && !line; ++y)
            for (int x = 0; x < chart.width() && !line; ++x)
                line = chart.pixel(x, y) == qRgb(128, 0, 0);
        QVERIFY2(line, "the money line is not drawn");
        w->close();
        f->hide();
    }

    // The money chart's axis shows whole spins, each label under its spin:
    // 3 spins are labelled 0, 1, 2, 3 (not 0, 0, 1, 2, 3), and with 43 the
    // points sit on the labels.
    void theMoneyAxisShowsWholeSpins_data()
    {
        QTest::addColumn<int>("spins");
        for (const int spins : {1, 3, 7, 43, 250})
            QTest::addRow("%d giri", spins) << spins;
    }
    void theMoneyAxisShowsWholeSpins()
    {
        QFETCH(int, spins);
        GameFixture f;
        f->session().game().history().reset(1000);
        for (int i = 1; i <= spins; ++i) {
            PlayedSpin lost;
            lost.stake = 1;
            lost.level = 1;
            lost.reels = {1, 2, 3, 4, 6};
            lost.moneyAfter = 1000 - i;
            f->session().game().history().recordSpin(lost);
        }
        OddsWindow *w = open(f);
        w->Tabs->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->refresh();
        QChart *chart = w->ChartMoney->chart();
        // The labels drawn under the plot: whole numbers, without "$".
        auto spinLabels = [&] {
            QList<std::pair<QString, double>> labels;  // text, centre in the scene
            for (QGraphicsItem *item : w->ChartMoney->scene()->items()) {
                const auto *label = dynamic_cast<QGraphicsTextItem *>(item);
                if (!label || !label->isVisible())
                    continue;
                const QPointF centre = label->mapToScene(label->boundingRect().center());
                if (centre.y() < chart->mapToScene(chart->plotArea().bottomLeft()).y())
                    continue;
                const QString text = label->toPlainText();
                if (!text.isEmpty() && text.toStdString().find_first_not_of("0123456789-") == std::string::npos)
                    labels.append({text, centre.x()});
            }
            std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
            return labels;
        };
        QTRY_VERIFY(spinLabels().size() >= 2);
        const auto labels = spinLabels();
        QStringList texts;
        for (const auto &[text, x] : labels) {
            texts << text;
            // Under the point of that spin.
            const double spinX = chart->mapToScene(chart->mapToPosition(QPointF(text.toDouble(), 0), w->MoneySeries)).x();
            QVERIFY2(std::fabs(x - spinX) <= 1.5, qPrintable(texts.join(", ") + QStringLiteral(" at %1, its spin at %2")
                                                                               .arg(x)
                                                                               .arg(spinX)));
        }
        QCOMPARE(texts.removeDuplicates(), qsizetype{0});
        QCOMPARE(texts.first(), QStringLiteral("0"));
        QVERIFY2(texts.last().toInt() <= spins && texts.size() <= 9, qPrintable(texts.join(", ")));
        if (spins == 3)
            QCOMPARE(texts, (QStringList{"0", "1", "2", "3"}));
        if (spins == 43)
            QCOMPARE(texts, (QStringList{"0", "10", "20", "30", "40"}));
    }

    // Where the odds window goes, from the board's frame, the screen's free
    // area and the window's frame: beside the board where there is room, or
    // shrunk to the widest room beside it, over the board only when the
    // screen has none.
    void itsPlaceBesideTheBoard_data()
    {
        QTest::addColumn<QRect>("board");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("covers");
        const QSize window(640, 600);
        QTest::newRow("a destra") << QRect(0, 0, 660, 520) << QRect(0, 0, 1920, 1080) << QRect(660, 0, 640, 600) << false;
        QTest::newRow("a destra, tenuta sullo schermo")
            << QRect(100, 700, 660, 360) << QRect(0, 0, 1920, 1080) << QRect(760, 480, 640, 600) << false;
        QTest::newRow("a sinistra") << QRect(1200, 50, 660, 520) << QRect(0, 0, 1920, 1080) << QRect(560, 50, 640, 600)
                                    << false;
        QTest::newRow("sotto") << QRect(300, 0, 660, 400) << QRect(0, 0, 1280, 1024) << QRect(300, 400, 640, 600)
                               << false;
        QTest::newRow("sopra") << QRect(300, 620, 660, 400) << QRect(0, 0, 1280, 1024) << QRect(300, 20, 640, 600)
                               << false;
        QTest::newRow("secondo schermo, pannello in alto")
            << QRect(1920, 40, 660, 520) << QRect(1920, 32, 1920, 1048) << QRect(2580, 40, 640, 600) << false;
        QTest::newRow("stretta a destra") << QRect(0, 0, 660, 520) << QRect(0, 0, 1280, 560)
                                          << QRect(660, 0, 620, 560) << false;
        QTest::newRow("nessuno spazio") << QRect(0, 0, 660, 520) << QRect(0, 0, 800, 600) << QRect(160, 0, 640, 600)
                                        << true;
        Q_UNUSED(window);
    }
    void itsPlaceBesideTheBoard()
    {
        QFETCH(QRect, board);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QFETCH(bool, covers);
        const OddsPlacement place = placeOddsWindow(board, area, QSize(640, 600), QSize(400, 300));
        QCOMPARE(place.frame, expected);
        QCOMPARE(place.coversBoard, covers);
        QVERIFY(area.contains(place.frame));
        QCOMPARE(place.frame.intersects(board), covers);
    }

    // The game's own window opens it beside the board, on the board's
    // screen, the first time; then where it was left.
    void opensBesideTheBoard_data()
    {
        QTest::addColumn<bool>("middle");
        QTest::newRow("in mezzo allo schermo") << true;  // where the game opens
        QTest::newRow("in alto a sinistra") << false;
    }
    void opensBesideTheBoard()
    {
        QFETCH(bool, middle);
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("on Wayland the compositor places the windows");
        GameFixture f;
        const QRect area = f->screen()->availableGeometry();
        f->resize(643, 355);  // the game's size
        f->move(middle ? area.center() - QPoint(f->width() / 2, f->height() / 2) : area.topLeft());
        const int roomAcross = (area.width() - f->width()) / (middle ? 2 : 1);
        const int roomDown = (area.height() - f->height()) / (middle ? 2 : 1);
        if (roomAcross < kSmallestOddsWindow.width() + 10 && roomDown < kSmallestOddsWindow.height() + 40)
            QSKIP("this screen has no room beside the board");
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QRect board = f->frameGeometry();
        OddsWindow *w = open(f);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->screen(), f->screen());
        const auto where = [&] {
            return QStringLiteral("board %1,%2 %3x%4, window %5,%6 %7x%8, screen %9x%10")
                .arg(board.x()).arg(board.y()).arg(board.width()).arg(board.height())
                .arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())
                .arg(area.width()).arg(area.height());
        };
        QTRY_VERIFY2(!w->frameGeometry().intersects(board), qPrintable(where()));
        QTRY_VERIFY2(area.contains(w->frameGeometry()), qPrintable(where()));
        QVERIFY2(w->width() >= kSmallestOddsWindow.width() && w->height() >= kSmallestOddsWindow.height(),
                 qPrintable(where()));

        // Moved by the player, closed and opened again: where it was left.
        const QPoint left = w->pos() + QPoint(-5, 7);
        w->move(left);
        w->close();
        f->Probabilita_Click();
        QCOMPARE(w->pos(), left);
        w->close();
    }

    // Closing the board ends the game, the odds window open beside it (its
    // replay under way): the application's loop, as the game runs it, ends.
    // Also when the odds window counts as a window of its own, as it does
    // where the desktop does not tie it to the board.
    void closingTheBoardEndsTheGame_data()
    {
        QTest::addColumn<bool>("tied");
        QTest::newRow("legata alla tavola") << true;
        QTest::newRow("finestra a sé") << false;
    }
    void closingTheBoardEndsTheGame()
    {
        QFETCH(bool, tied);
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        OddsWindow *w = open(f);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (!tied)
            w->windowHandle()->setTransientParent(nullptr);
        QTimer::singleShot(0, f.form.get(), [&f] { f->close(); });
        // A bound only: the loop ends at once when it works.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(std::chrono::seconds(60 * std::max(1, qEnvironmentVariableIntValue("BORVANTIA_TIME_FACTOR"))));
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!f->isVisible());
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestOddsWindow)
#include "test_odds_window.moc"
