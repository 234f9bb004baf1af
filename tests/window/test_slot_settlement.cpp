// Settling a spin through the controller: the reels stop on chosen symbols and
// the last tick of reelTimer settles them. Checked on the money, the counts and
// bars, the holds, the labels, the boxes on the paytable, the ticker and the
// hunt it starts.

#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "core/colors.h"
#include "slot/paytable.h"
#include "support/game_fixture.h"
#include "support/printed_text.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

using Reels = std::array<int16_t, 5>;
using Cell = std::pair<int, int>;  // symbol, group size

// Game state written into the fixture before the spin settles. A row that gives {} keeps these
// defaults, and a brace list fills the fields in order, so {996, 10, 4, 9} sets money, stake,
// level and wins.
struct Before {
    int32_t money = 100;
    int16_t bet = 10;
    int16_t level = 1;
    int16_t wins = 0;
    int16_t losses = 0;
    int16_t holdTurns = 0;
    int16_t holdTurnCount = 0;
};

// Expected state once the settlement has returned. Rows fill it positionally, so the order of
// these fields must match every row in settlements_data.
struct After {
    int32_t money;
    int16_t bet;
    int16_t level;
    int16_t wins;
    int16_t losses;
    double winBar;  // 0.1: untouched since the new game
    double lossBar;
    int16_t holdTurns;
    int16_t holdTurnCount;
    bool holdLabels;  // enabled
    bool stake;       // stake buttons enabled
    // Paytable cells (symbol, group size) that must carry a white box. Every other cell, symbols 1
    // to 17 and sizes 2 to 5, must carry none.
    std::vector<Cell> boxes;
    QString ticker;  // empty: no message
    int32_t tickerColor;
    int16_t tickerLamp;
    int16_t hunt;  // symbol to find, 0: no hunt
    // Compared with huntTimeLeft() as a float. The rows follow 20 × level ticks and 700 − 70 ×
    // level ms, so level 1 gives 20 and 630 and level 3 gives 60 and 490.
    int huntTicks;
    int huntInterval;
    // settlements requires the simulated clock to advance by this many whole seconds, allowing at
    // most 10 ms more.
    int flashSeconds;  // reel flashes plus the bonus label's
};

// One row: the symbols the five reels stop on, the state before, and the state expected after.
struct Case {
    Reels reels;
    Before before;
    After after;
};


// Reads the paytable picture and reports a box when three sampled pixels (above, right of and
// below the cell) are all white. Columns are 31 pixels per symbol and rows 20 per group size,
// starting at 42 for pairs: symbol 3 in a pair gives x = 62, y = 42, and samples (77,41), (92,48)
// and (77,54).
bool boxed(Form1 &f, int s, int n)
{
    const int x = 31 * (s - 1), y = 42 + 20 * (n - 2);
    const QImage &img = f.board().paytableBox()->image();
    const QRgb white = qRgb(255, 255, 255);
    return img.pixel(x + 15, y - 1) == white && img.pixel(x + 30, y + 6) == white
           && img.pixel(x + 15, y + 12) == white;
}

}  // namespace

// Registers Case so that QTest::addColumn<Case> and QFETCH can carry it.
Q_DECLARE_METATYPE(Case)

class SlotSettlementTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is one stop of the reels. In "three apart", money goes from 100 to 109, one win
    // fills the win bar to 10, holds are offered for 2 turns, the stake frame is locked, and the
    // reels flash for 1 second.
    void settlements_data()
    {
        QTest::addColumn<Case>("c");
        // Prefixes of the rise and fall messages. The ticker shows one of them alone, or followed
        // by a money note on a tenth win or loss at the edge level.
        const QString up = QStringLiteral("WOW.. INCREMENTO DI UN BONUS ");
        const QString down = QStringLiteral("OOOHH.. HAI PERSO UN BONUS ");
        // clang-format off
        QTest::newRow("three apart: 3,3,7,3,9") << Case{{3, 3, 7, 3, 9}, {},
            {109, 10, 1, 1, 0, 10, 0.1, 2, 1, true, false, {{3, 3}}, {}, 0, 0, 0, 0, 0, 1}};
        // Each group counts as a win here, so wins go from 0 to 2 and the win bar to 20, and the
        // flash lasts 2 seconds.
        QTest::newRow("two pairs: 5,5,8,8,1") << Case{{5, 5, 8, 8, 1}, {},
            {104, 10, 1, 2, 0, 20, 0.1, 2, 1, true, false, {{5, 2}, {8, 2}}, {}, 0, 0, 8, 20, 630, 2}};
        QTest::newRow("three and two: 2,2,2,6,6") << Case{{2, 2, 2, 6, 6}, {},
            {108, 10, 1, 2, 0, 20, 0.1, 2, 1, true, false, {{2, 3}, {6, 2}}, {}, 0, 0, 6, 20, 630, 2}};
        // A loss takes the stake (100 to 90), fills the loss bar to 10, offers no holds and
        // unlocks the stake buttons.
        QTest::newRow("five different") << Case{{1, 2, 3, 4, 6}, {},
            {90, 10, 1, 0, 1, 0.1, 10, 0, 0, false, true, {}, {}, 0, 0, 0, 0, 0, 0}};
        // A pair of ones counts as a win while the money stays at 100.
        QTest::newRow("pair of ones at stake 10") << Case{{1, 1, 2, 3, 4}, {},
            {100, 10, 1, 1, 0, 10, 0.1, 2, 1, true, false, {{1, 2}}, {}, 0, 0, 0, 0, 0, 1}};
        // At the top level a tenth win keeps level 4, resets the win count to 0, shows the win bar
        // at 100 and puts a money note in the ticker.
        QTest::newRow("tenth win at level 4 with 1000") << Case{{3, 3, 1, 2, 4}, {996, 10, 4, 9},
            {1100, 10, 4, 0, 0, 100, 0.1, 2, 1, false, true, {{3, 2}}, up + "E +110$", colors::Yellow, 1, 0, 0, 0, 2}};
        // At level 1 a tenth loss cannot lower the level. It still resets the count and adds its
        // money note in red.
        QTest::newRow("tenth loss at level 1 with 1000") << Case{{1, 2, 3, 4, 6}, {1000, 10, 1, 0, 9},
            {890, 10, 1, 0, 0, 0.1, 100, 0, 0, false, true, {}, down + "E 90$", colors::Red, 0, 0, 0, 0, 1}};
        // A tenth loss at level 2 drops to level 1 and clears the loss count, while the 3 wins
        // stay.
        QTest::newRow("tenth loss at level 2") << Case{{1, 2, 3, 4, 6}, {100, 10, 2, 3, 9},
            {90, 10, 1, 3, 0, 0.1, 100, 0, 0, false, true, {}, down, colors::Red, 0, 0, 0, 0, 1}};
        // Reaching the top level adds nothing: only a tenth win beyond it does.
        QTest::newRow("tenth win from level 3 to 4 with 1000") << Case{{3, 3, 1, 2, 4}, {997, 10, 3, 9},
            {1000, 10, 4, 0, 0, 100, 0.1, 2, 1, false, true, {{3, 2}}, up, colors::Yellow, 1, 0, 0, 0, 2}};
        // The hunt of 7 starts at the raised level 3, so it gets 60 ticks at 490 ms.
        QTest::newRow("tenth win at level 2, a hunt at level 3") << Case{{7, 2, 7, 4, 6}, {100, 10, 2, 9},
            {104, 10, 3, 0, 0, 100, 0.1, 2, 1, false, true, {{7, 2}}, up, colors::Yellow, 1, 7, 60, 490, 2}};
        // The first pair raises the level and redraws the board; the second
        // pays at the new level and is boxed after the redraw.
        QTest::newRow("level up between two groups") << Case{{5, 5, 8, 8, 1}, {100, 10, 1, 9},
            {107, 10, 2, 1, 0, 10, 0.1, 2, 1, false, true, {{5, 2}, {8, 2}}, up, colors::Yellow, 1, 8, 40, 560, 3}};
        // The second pair is the tenth win: its redraw erases the first box.
        QTest::newRow("tenth win at the second group") << Case{{5, 5, 8, 8, 1}, {100, 10, 1, 8},
            {104, 10, 2, 0, 0, 100, 0.1, 2, 1, false, true, {{8, 2}}, up, colors::Yellow, 1, 8, 40, 560, 3}};
        // With 80 and a stake of 50, a loss leaves 30, and the stake falls to the 30 left.
        QTest::newRow("stake 50 with money 80, a loss") << Case{{1, 2, 3, 4, 6}, {80, 50},
            {30, 30, 1, 0, 1, 0.1, 10, 0, 0, false, true, {}, {}, 0, 0, 0, 0, 0, 0}};
        // A held offer of 2 turns is withdrawn by the next win, and its holds are not offered
        // again.
        QTest::newRow("holds withdrawn by the next win") << Case{{9, 2, 9, 4, 6}, {100, 10, 1, 1, 0, 2, 1},
            {103, 10, 1, 2, 0, 20, 0.1, 0, 0, false, true, {{9, 2}}, {}, 0, 0, 9, 20, 630, 1}};
        // A loss keeps HoldTurns 2 and HoldTurnCount 1, but the HOLD labels are disabled.
        QTest::newRow("a loss leaves the offer") << Case{{1, 2, 3, 4, 6}, {100, 10, 1, 1, 0, 2, 1},
            {90, 10, 1, 1, 1, 0.1, 10, 2, 1, false, true, {}, {}, 0, 0, 0, 0, 0, 0}};
        // Five of symbol 17 at stake 100 and level 4 add 9520 to the 100 held.
        QTest::newRow("strike of 17 at stake 100, level 4") << Case{{17, 17, 17, 17, 17}, {100, 100, 4},
            {100 + 9520, 100, 4, 1, 0, 10, 0.1, 2, 1, true, false, {{17, 5}}, {}, 0, 0, 0, 0, 0, 1}};
        // clang-format on
    }

    // Writes the row's starting state, then has InitScreen redraw the board from it, so the labels
    // and paytable start at the row's stake and level.
    void settlements()
    {
        QFETCH(Case, c);
        GameFixture f;
        f->state().Money = c.before.money;
        f->state().Bet = c.before.bet;
        f->state().BonusLevel = c.before.level;
        f->state().WinCount = c.before.wins;
        f->state().LossCount = c.before.losses;
        f->state().HoldTurns = c.before.holdTurns;
        f->state().HoldTurnCount = c.before.holdTurnCount;
        f->board().InitScreen();
        // Set when events are processed while a reel still shows a flash colour. Settlement must
        // not process events during the reel flash.
        bool eventsDuringReelFlash = false;
        f.platform.onEvents = [&] {
            if (f->board().reelCells()[0]->BackColor() != f->state().NormalBackColor)
                eventsDuringReelFlash = true;
        };
        // The colours the flashes show, seen each time they read the clock.
        std::set<int32_t> reelColours, labelColours;
        // Each clock read is taken as a moment of the flash. reelsAlike stays true only if all
        // five cells match the first at every read.
        bool reelsAlike = true;
        f.platform.onClockRead = [&] {
            for (PictureBox *cell : f->board().reelCells())
                reelsAlike = reelsAlike && cell->BackColor() == f->board().reelCells()[0]->BackColor();
            reelColours.insert(f->board().reelCells()[0]->BackColor());
            labelColours.insert(f->board().LabBonus()->BackColor());
        };
        // stopOn places the reels so that this single reelTick is the last one and settles the
        // spin.
        stopOn(*f, c.reels);
        const int64_t t0 = f.platform.now;
        f->session().game().reelTick();
        // Simulated milliseconds spent inside the settlement, which is mostly flashing.
        const int64_t flashed = f.platform.now - t0;
        const After &a = c.after;

        QVERIFY(!f->session().reelTimer()->isActive());
        // After settling, LaunchPower is back at 5, the value that lets the next lever movement
        // pull again.
        QCOMPARE(f->state().LaunchPower, int16_t(5));
        QCOMPARE(f.platform.beeps, 1);
        QVERIFY(!eventsDuringReelFlash);
        QVERIFY2(flashed >= a.flashSeconds * 1000 && flashed <= a.flashSeconds * 1000 + 10,
                 qPrintable(QString::number(flashed)));
        for (PictureBox *cell : f->board().reelCells())
            QCOMPARE(cell->BackColor(), f->state().NormalBackColor);
        QCOMPARE(f->board().LabBonus()->BackColor(), f->state().NormalBackColor);
        // All five reels flash white after a win; the bonus label flashes
        // white on a rise and red on a fall.
        const bool levelChanged = !a.ticker.isEmpty();
        // A level change adds one second of label flash. "level up between two groups" has 3 > 1,
        // so the reels flashed; "tenth loss" has 1, which is not > 1, so only the label flashed.
        const bool reelsFlashed = a.flashSeconds > (levelChanged ? 1 : 0);
        const std::set<int32_t> normal{f->state().NormalBackColor};
        const std::set<int32_t> reelFlash{f->state().NormalBackColor, colors::White};
        const std::set<int32_t> labelFlash{f->state().NormalBackColor,
                                           a.tickerColor == colors::Yellow ? colors::White : colors::Red};
        // True when every colour seen is the normal one, including when the clock was never read.
        const auto onlyNormal = [&](const std::set<int32_t> &seen) {
            return std::includes(normal.begin(), normal.end(), seen.begin(), seen.end());
        };
        QVERIFY(reelsAlike);
        QVERIFY(reelsFlashed ? reelColours == reelFlash : onlyNormal(reelColours));
        QVERIFY(levelChanged ? labelColours == labelFlash : onlyNormal(labelColours));

        QCOMPARE(f->state().Money, a.money);
        QCOMPARE(f->state().Bet, a.bet);
        QCOMPARE(f->state().BonusLevel, a.level);
        QCOMPARE(f->state().WinCount, a.wins);
        QCOMPARE(f->state().LossCount, a.losses);
        // Index 1 is the win bar and index 0 the loss bar.
        QCOMPARE(f->board().ProgressBar()[1]->value(), a.winBar);
        QCOMPARE(f->board().ProgressBar()[0]->value(), a.lossBar);
        QCOMPARE(f->state().HoldTurns, a.holdTurns);
        QCOMPARE(f->state().HoldTurnCount, a.holdTurnCount);
        for (ClassicLabel *label : f->board().LabHOLD())
            QCOMPARE(label->isEnabled(), a.holdLabels);
        QCOMPARE(f->board().FramePuntata()->isEnabled(), a.stake);

        QCOMPARE(f->board().LabConti()[0]->text(), moneyText(a.money));
        QCOMPARE(f->board().LabConti()[1]->text(), QString::number(a.bet));
        QCOMPARE(f->board().LabBonus()->text(), QStringLiteral(" BONUS     X ") + QString::number(a.level));
        QVERIFY(!f->board().paytableBox()->isHidden());
        // The top payout matching the final stake and level shows the paytable was recomputed
        // after any change to either.
        QCOMPARE(f->state().Payout[17][5], payoutFor(17, 5, a.bet, a.level));
        for (int s = 1; s <= 17; ++s)
            for (int n = 2; n <= 5; ++n) {
                // Covers all 17 × 4 cells, so a box left over from an erased redraw fails here
                // too.
                const bool expected = std::find(a.boxes.begin(), a.boxes.end(), Cell{s, n}) != a.boxes.end();
                QVERIFY2(boxed(*f, s, n) == expected, qPrintable(QStringLiteral("cell %1,%2").arg(s).arg(n)));
            }

        // The ticker runs only when a message is expected. Its strip must equal the message
        // printed at (0, 0) on a blank strip in the row's colour.
        QCOMPARE(f->ticker().timer()->isActive(), !a.ticker.isEmpty());
        if (!a.ticker.isEmpty()) {
            QCOMPARE(f->ticker().strip()->image(), printedOnBlank(*f->ticker().strip(), 0, 0, a.ticker, a.tickerColor));
            QCOMPARE(f->ticker().strip()->ForeColor(), a.tickerColor);
            QCOMPARE(f->state().TickerLamp, a.tickerLamp);
        }

        QCOMPARE(f->session().huntTimer()->isActive(), a.hunt != 0);
        if (a.hunt != 0) {
            QCOMPARE(f->state().HuntSymbol, a.hunt);
            QCOMPARE(f->session().game().huntTimeLeft(), float(a.huntTicks));
            QCOMPARE(f->session().huntTimer()->interval(), a.huntInterval);
        }
        // None of these rows may open a message box.
        QVERIFY(f.platform.boxes.empty());
    }

    // A win on symbol 4 starts no hunt and leaves the bank panel showing. A pair of 11 then starts
    // a hunt that hides the three business panels but not the save panel.
    void theHuntHidesEveryPanelButTheSavePanel()
    {
        GameFixture f;
        for (ClassicFrame *panel : {f->business().FrameImm(), f->business().FrameMenuIMM(), f->business().FrameBanca(), f->savePanel().FrameSavePlayer()})
            panel->show();
        stopOn(*f, {4, 4, 1, 2, 3});  // symbol 4 starts no hunt
        f->session().game().reelTick();
        QVERIFY(!f->business().FrameBanca()->isHidden());
        stopOn(*f, {1, 11, 2, 11, 3});
        f->session().game().reelTick();
        QCOMPARE(f->state().HuntSymbol, int16_t(11));
        QVERIFY(f->business().FrameImm()->isHidden());
        QVERIFY(f->business().FrameMenuIMM()->isHidden());
        QVERIFY(f->business().FrameBanca()->isHidden());
        QVERIFY(!f->savePanel().FrameSavePlayer()->isHidden());
    }

    // A loss of the last 10 ends the game. While the box is open the board shows 0$ and a stake of
    // 1; once it closes, the new game restores 100$, a stake of 10 and no losses.
    void theLastDollarLostEndsTheGame()
    {
        GameFixture f;
        f->state().Money = 10;
        QString moneyDuringBox;
        int16_t betDuringBox = 0;
        // Captures the board at the moment the game-over box is shown, before the new game resets
        // it.
        f.platform.onBox = [&](const ShownBox &) {
            moneyDuringBox = f->board().LabConti()[0]->text();
            betDuringBox = f->state().Bet;
        };
        stopOn(*f, {1, 2, 3, 4, 6});
        f->session().game().reelTick();
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("HAI FINITO I TUOI SOLDI!!")});
        QCOMPARE(f.platform.boxes[0].icon, BoxIcon::None);
        QCOMPARE(betDuringBox, int16_t(1));  // the stake fell toward the money left, not below 1
        QCOMPARE(moneyDuringBox, QStringLiteral("0$"));
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().Bet, int16_t(10));
        QCOMPARE(f->state().LossCount, int16_t(0));
        QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("100$"));
    }

    // After a win the player holds all five reels: the next pull ends at its
    // first tick with the same symbols, wins again and withdraws the holds.
    void allFiveHeldAfterAWin()
    {
        GameFixture f;
        stopOn(*f, {3, 3, 7, 3, 9});
        f->session().game().reelTick();
        QCOMPARE(f->state().Money, 109);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(f->board().LabHOLD()[i]->isEnabled());
            f->board().LabHOLD_Click(i);
            QCOMPARE(f->board().LabHOLD()[i]->BackColor(), colors::Black);
        }
        // A lever move is a pull. With all five reels held it ends at the next tick, and the same
        // 3,3,7,3,9 pays 9 again, 109 to 118.
        f->board().Lancio()->setValue(12);
        QVERIFY(f->session().reelTimer()->isActive());
        QCOMPARE(f->state().LaunchPower, int16_t(12));
        f->session().game().reelTick();
        QVERIFY(!f->session().reelTimer()->isActive());
        QCOMPARE(f->state().ReelSymbol[2], int16_t(7));
        QCOMPARE(f->state().Money, 118);
        QCOMPARE(f->state().WinCount, int16_t(2));
        QCOMPARE(f->state().HoldTurns, int16_t(0));
        QCOMPARE(f->state().HoldTurnCount, int16_t(0));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(f->state().Hold[i], int16_t(0));
            QVERIFY(!f->board().LabHOLD()[i]->isEnabled());
            QCOMPARE(f->board().LabHOLD()[i]->BackColor(), f->state().NormalBackColor);
            QCOMPARE(f->board().LabHOLD()[i]->ForeColor(), f->state().NormalForeColor);
        }
        QVERIFY(f->board().FramePuntata()->isEnabled());
        QCOMPARE(f->board().Lancio()->value(), 11);  // the lever sprang back one notch
    }
};

// Builds the application object and runs every private slot, data-driven ones once per row.
QTEST_MAIN(SlotSettlementTest)
#include "test_slot_settlement.moc"
