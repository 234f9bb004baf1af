// The settlement's arithmetic without a window: groups of equal symbols, the
// bonus level with its 10 % beyond either end, the hold offer, the stake
// lowered to the money left.

#include <QtTest>

#include <array>
#include <limits>

#include "core/game_state.h"
#include "slot/paytable.h"
#include "slot/settlement.h"
#include "slot/spin_speech.h"
#include "core/symbol_names.h"

using namespace borvantia;

using Reels = std::array<int, 5>;
using Sizes = std::array<int, 4>;
Q_DECLARE_METATYPE(Reels)
Q_DECLARE_METATYPE(Sizes)

namespace {
GameState newGame()
{
    GameState s;
    resetForNewGame(s);
    computePayouts(s);
    return s;
}
}  // namespace

class SlotRulesTest : public QObject {
    Q_OBJECT
private slots:
    void groupsOfEqualSymbols_data()
    {
        QTest::addColumn<Reels>("reels");
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<Reels>("matched");
        QTest::addColumn<bool>("won");
        QTest::newRow("three apart") << Reels{3, 3, 7, 3, 9} << Sizes{3, 1, 1, 1} << Reels{0, 1, 0, 1, 0} << true;
        QTest::newRow("two pairs") << Reels{5, 5, 8, 8, 1} << Sizes{2, 1, 2, 1} << Reels{0, 1, 0, 1, 0} << true;
        QTest::newRow("three and two") << Reels{2, 2, 2, 6, 6} << Sizes{3, 1, 1, 2} << Reels{0, 1, 1, 0, 1} << true;
        QTest::newRow("pair at the ends") << Reels{4, 1, 2, 3, 4} << Sizes{2, 1, 1, 1} << Reels{0, 0, 0, 0, 1} << true;
        QTest::newRow("interleaved pairs") << Reels{6, 9, 6, 9, 1} << Sizes{2, 2, 1, 1} << Reels{0, 0, 1, 1, 0} << true;
        QTest::newRow("strike") << Reels{17, 17, 17, 17, 17} << Sizes{5, 1, 1, 1} << Reels{0, 1, 1, 1, 1} << true;
        QTest::newRow("poker") << Reels{1, 9, 9, 9, 9} << Sizes{1, 4, 1, 1} << Reels{0, 0, 1, 1, 1} << true;
        QTest::newRow("last two") << Reels{1, 2, 3, 8, 8} << Sizes{1, 1, 1, 2} << Reels{0, 0, 0, 0, 1} << true;
        QTest::newRow("five different") << Reels{1, 2, 3, 4, 6} << Sizes{1, 1, 1, 1} << Reels{0, 0, 0, 0, 0} << false;
    }
    void groupsOfEqualSymbols()
    {
        QFETCH(Reels, reels);
        QFETCH(Sizes, sizes);
        QFETCH(Reels, matched);
        QFETCH(bool, won);
        GameState s;
        for (int i = 0; i < 5; ++i) {
            s.ReelSymbol[i] = int16_t(reels[i]);
            s.ReelMatched[i] = 1;  // left over from the last settlement
        }
        const Groups g = groupReels(s);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(int(g.size[k]), sizes[k]);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(int(s.ReelMatched[i]), matched[i]);
        QCOMPARE(g.won(), won);
    }

    // Every way five reels can show equal symbols (five symbols, 0 among them,
    // make every pattern) grouped as the counting goes, reel by reel from the
    // left, with marks left over from an earlier spin.
    void groupsMatchTheCountingReelByReel()
    {
        for (int code = 0; code < 5 * 5 * 5 * 5 * 5; ++code) {
            GameState s;
            int16_t reels[5];
            for (int i = 0, c = code; i < 5; ++i, c /= 5) {
                reels[i] = int16_t(c % 5);
                s.ReelSymbol[i] = reels[i];
                s.ReelMatched[i] = int16_t(1 - i % 2);
            }
            int16_t size[4], matched[5] = {0, 0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                size[k] = 1;
                for (int i = k + 1; i < 5; ++i)
                    if (reels[i] == reels[k] && matched[i] == 0) {
                        ++size[k];
                        matched[i] = 1;
                    }
            }
            const Groups g = groupReels(s);
            for (int k = 0; k < 4; ++k)
                QVERIFY2(g.size[k] == size[k], qPrintable(QStringLiteral("reels %1, size at %2").arg(code).arg(k)));
            for (int i = 0; i < 5; ++i)
                QVERIFY2(s.ReelMatched[i] == matched[i], qPrintable(QStringLiteral("reels %1, mark %2").arg(code).arg(i)));
        }
    }

    void tenPercentBeyondEitherEnd_data()
    {
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::newRow("1000") << 1000 << 1100 << 900;
        QTest::newRow("105: halves to even") << 105 << 116 << 94;
        QTest::newRow("115: halves to even") << 115 << 126 << 104;
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("negative") << -105 << -116 << -94;
        QTest::newRow("top of the range") << std::numeric_limits<int32_t>::max()
                                          << std::numeric_limits<int32_t>::max() << 1932735282;
    }
    void tenPercentBeyondEitherEnd()
    {
        QFETCH(int, money);
        QFETCH(int, up);
        QFETCH(int, down);
        QCOMPARE(tenPercentMore(money), up);
        QCOMPARE(tenPercentLess(money), down);
    }

    void tenthWinRaisesTheLevelAndBeyondTheTopAddsTenPercent()
    {
        GameState s = newGame();
        s.BonusLevel = 4;
        s.WinCount = 9;
        s.Money = 996;
        computePayouts(s);
        const GroupWin w = payGroup(s, 3, 2);  // pays 4 at level 4
        QVERIFY(w.levelUp);
        QCOMPARE(s.Money, 1100);
        QCOMPARE(w.note(), std::string("E +110$"));
        QCOMPARE(s.BonusLevel, int16_t(4));
        QCOMPARE(s.WinCount, int16_t(0));
        QCOMPARE(w.winBar(), 100.0);  // the bar stays full after the reset

        GameState t = newGame();
        t.BonusLevel = 2;
        t.WinCount = 9;
        const GroupWin w2 = payGroup(t, 17, 5);
        QVERIFY(w2.levelUp);
        QCOMPARE(t.BonusLevel, int16_t(3));
        QCOMPARE(w2.note(), std::string());
        QCOMPARE(t.Money, 100 + 238);
    }

    void tenthLossLowersTheLevelAndBelowTheBottomTakesTenPercent()
    {
        GameState s = newGame();
        s.LossCount = 9;
        s.Money = 1000;
        const SpinLoss l = countLoss(s);
        QVERIFY(l.levelDown);
        QCOMPARE(s.Money, 900);  // the stake is taken later
        QCOMPARE(l.note(), std::string("E 90$"));
        QCOMPARE(s.BonusLevel, int16_t(1));
        QCOMPARE(s.LossCount, int16_t(0));
        QCOMPARE(l.lossBar(), 100.0);

        GameState t = newGame();
        t.BonusLevel = 3;
        t.LossCount = 3;
        t.WinCount = 5;
        const SpinLoss l2 = countLoss(t);
        QVERIFY(!l2.levelDown);
        QCOMPARE(l2.lossBar(), 40.0);
        QCOMPARE(t.WinCount, int16_t(5));  // the counts run independently
    }

    // The whole settlement as values: the second group is paid at the level
    // the first one raised, the 10 % is a number, the later hunt start stands.
    void settlementReturnsWhatHappened()
    {
        GameState s = newGame();
        s.BonusLevel = 4;
        s.WinCount = 9;
        s.Money = 1000;
        computePayouts(s);
        const Reels reels = {5, 5, 8, 8, 1};
        std::copy(reels.begin(), reels.end(), s.ReelSymbol);
        const SpinSettlement r = settleSpin(s);
        QVERIFY(r.won);
        QCOMPARE(r.paidGroups, 2);
        QVERIFY(r.wins[0].levelUp && r.wins[0].beyondTop);
        QCOMPARE(r.levelSteps, 1);
        // 1000 + pair of 5 at level 4 (6) = 1006, then 10 % more: 1107.
        QCOMPARE(r.wins[0].tenPercent, 101);
        QCOMPARE(r.tenPercent, 101);
        QCOMPARE(r.payouts, 6 + payoutFor(8, 2, 10, 4));
        QCOMPARE(s.Money, 1000 + r.payouts + r.tenPercent);
        QCOMPARE(r.stakeTaken, 0);
        QCOMPARE(r.huntStarts, 2);
        QCOMPARE(r.hunt.symbol, int16_t(8));
        QCOMPARE(r.hunt.ticks, int16_t(80));
        QCOMPARE(r.hunt.intervalMs, int16_t(420));

        // A tenth win at level 1: the second group is paid from the level-2 table.
        GameState t = newGame();
        t.WinCount = 9;
        const Reels two = {17, 17, 16, 16, 2};
        std::copy(two.begin(), two.end(), t.ReelSymbol);
        const SpinSettlement u = settleSpin(t);
        QCOMPARE(u.payouts, payoutFor(17, 2, 10, 1) + payoutFor(16, 2, 10, 2));
        QCOMPARE(u.tenPercent, 0);
        QCOMPARE(u.huntStarts, 0);

        // A tenth loss at level 1 with 1000: 10 % less, then the stake.
        GameState l = newGame();
        l.LossCount = 9;
        l.Money = 1000;
        const Reels none = {1, 2, 3, 4, 5};
        std::copy(none.begin(), none.end(), l.ReelSymbol);
        const SpinSettlement v = settleSpin(l);
        QVERIFY(!v.won);
        QVERIFY(v.loss.belowBottom);
        QCOMPARE(v.tenPercent, -100);
        QCOMPARE(v.stakeTaken, 10);
        QCOMPARE(v.levelSteps, -1);
        QCOMPARE(l.Money, 890);
        QVERIFY(!v.moneyGone);

        // The last stake taken: the money is gone and the stake falls to
        // the smallest one, not to the money left.
        GameState m = newGame();
        m.Money = 10;
        std::copy(none.begin(), none.end(), m.ReelSymbol);
        const SpinSettlement w = settleSpin(m);
        QVERIFY(w.stakeLowered);
        QVERIFY(w.moneyGone);
        QCOMPARE(m.Money, 0);
        QCOMPARE(m.Bet, int16_t(1));
    }

    // The offer opens at the first paying group with none open, lasts through
    // lost spins and closes at the end of the next winning settlement.
    void holdOfferFollowsWinningSettlements()
    {
        GameState s = newGame();
        // A winning settlement with two groups opens the offer once.
        QVERIFY(payGroup(s, 5, 2).holdsOffered);
        QVERIFY(!payGroup(s, 8, 2).holdsOffered);
        QVERIFY(!countHoldTurn(s));
        QCOMPARE(s.HoldTurns, int16_t(2));
        QCOMPARE(s.HoldTurnCount, int16_t(1));
        QCOMPARE(s.WinCount, int16_t(2));

        s.Hold[0] = s.Hold[3] = 1;
        countLoss(s);  // lost spins leave the offer alone
        QCOMPARE(s.HoldTurns, int16_t(2));
        QCOMPARE(s.HoldTurnCount, int16_t(1));

        QVERIFY(!payGroup(s, 2, 3).holdsOffered);
        QVERIFY(countHoldTurn(s));  // withdrawn: every hold released
        QCOMPARE(s.HoldTurns, int16_t(0));
        QCOMPARE(s.HoldTurnCount, int16_t(0));
        QCOMPARE(s.Hold[0] + s.Hold[3], 0);

        // The third winning settlement offers again.
        QVERIFY(payGroup(s, 2, 2).holdsOffered);
        QVERIFY(!countHoldTurn(s));
    }

    void aPairOfOnesPaysNothingYetCountsAsAWin()
    {
        GameState s = newGame();
        const GroupWin w = payGroup(s, 1, 2);
        QCOMPARE(s.Money, 100);
        QCOMPARE(s.WinCount, int16_t(1));
        QVERIFY(w.holdsOffered);
        QCOMPARE(w.winBar(), 10.0);
    }

    void huntsFollowMiddleSymbolsOnly()
    {
        for (int16_t sym = 1; sym <= 17; ++sym)
            QCOMPARE(startsHunt(sym), sym >= 5 && sym <= 13);
    }

    void everySymbolHasItsOwnName()
    {
        // A screen reader tells the reels apart only by these names.
        QSet<QString> seen;
        for (int n = 1; n <= 17; ++n) {
            const QString name = QString::fromUtf8(symbolName(n).data(), qsizetype(symbolName(n).size()));
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(QString::number(n)));
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
        }
        for (int none : {0, -1, 18, 32767})
            QVERIFY(symbolName(none).empty());
        QCOMPARE(symbolName(7), std::string_view("lampadina"));
        QCOMPARE(symbolName(17), std::string_view("razzo"));
    }

    void stakeFallsToTheMoneyLeft_data()
    {
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("bet");
        QTest::addColumn<bool>("lowered");
        QTest::addColumn<int>("newBet");
        QTest::newRow("enough") << 50 << 50 << false << 50;
        QTest::newRow("below") << 30 << 50 << true << 30;
        QTest::newRow("one dollar left") << 1 << 10 << true << 1;
        // With the money gone the game is over: the board shows the smallest
        // stake, never a stake or a paytable below it.
        QTest::newRow("nothing left") << 0 << 10 << true << 1;
        QTest::newRow("in debt") << -23 << 25 << true << 1;
        QTest::newRow("far in debt") << -1000000 << 10 << true << 1;
        QTest::newRow("in debt at the smallest stake") << std::numeric_limits<int32_t>::min() << 1 << false << 1;
    }
    void stakeFallsToTheMoneyLeft()
    {
        QFETCH(int, money);
        QFETCH(int, bet);
        QFETCH(bool, lowered);
        QFETCH(int, newBet);
        GameState s;
        s.Money = money;
        s.Bet = int16_t(bet);
        QCOMPARE(lowerStakeToMoney(s), lowered);
        QCOMPARE(int(s.Bet), newBet);
    }

    void moneyStaysInsideItsRange()
    {
        constexpr int32_t lo = std::numeric_limits<int32_t>::min();
        constexpr int32_t hi = std::numeric_limits<int32_t>::max();
        QCOMPARE(addMoney(100, -10), 90);
        QCOMPARE(addMoney(lo + 5, -100), lo);
        QCOMPARE(addMoney(hi - 5, 100), hi);
    }
    // What a spin says, piece by piece: the group in lower case with its
    // symbol and payout, a level's move with the money beyond either end.
    void spinWords_data()
    {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("expected");
        const auto q = [](const std::string &s) { return QString::fromStdString(s); };
        QTest::newRow("pair") << q(groupPaidText(8, 2, 2)) << "coppia di domino, vinti 2$";
        QTest::newRow("strike") << q(groupPaidText(17, 5, 1500)) << "strike di razzo, vinti 1500$";
        QTest::newRow("loss") << q(spinLostText(10)) << "nessuna combinazione, persi 10$";
        QTest::newRow("level up") << q(levelMovedText(true, 2, 0)) << "bonus aumentato al livello 2";
        QTest::newRow("beyond the top") << q(levelMovedText(true, 4, 11)) << "bonus aumentato al livello 4, vinti 11$";
        QTest::newRow("below the bottom") << q(levelMovedText(false, 1, -7)) << "bonus diminuito al livello 1, persi 7$";
        QTest::newRow("spin without groups")
            << q(spinText({1, 2, 3, 4, 6}, {spinLostText(10)}, 90, ""))
            << "Rulli: lettera i, punto esclamativo, barra, teiera, orologio. nessuna combinazione, persi 10$, denaro 90$";
        QTest::newRow("spin with a hunt")
            << q(spinText({8, 8, 1, 2, 3}, {groupPaidText(8, 2, 2), kHoldsOfferedText}, 102,
                          "Caccia al simbolo: trova domino, 13 secondi"))
            << "Rulli: domino, domino, lettera i, punto esclamativo, barra. coppia di domino, vinti 2$, HOLD "
               "disponibili, denaro 102$. Caccia al simbolo: trova domino, 13 secondi";
    }
    void spinWords()
    {
        QFETCH(QString, said);
        QFETCH(QString, expected);
        QCOMPARE(said, expected);
    }
};

QTEST_APPLESS_MAIN(SlotRulesTest)
#include "test_slot_rules.moc"
