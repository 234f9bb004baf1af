// The paytable formula over every stake and bonus level, held against exact
// rational arithmetic.

#include <QtTest>

#include <cstdlib>

#include "core/game_state.h"
#include "slot/paytable.h"

using namespace borvantia;

namespace {

// Factor of a group size as an exact fraction over 100.
int factorPercent(int n) { return n == 2 ? 3 : n == 3 ? 30 : n == 4 ? 80 : 140; }

// k * bet * s * level / 100 rounded half to even, in integers only.
int exactPayout(int s, int n, int bet, int level)
{
    // The product is kept in long before the division; the largest cell is 140 × 100 × 17 × 4 =
    // 952 000, which is 9520 after dividing by 100.
    const long num = long(factorPercent(n)) * bet * s * level;
    long q = num / 100;
    const long r = num % 100;
    // Rounds half to even: a remainder above 50 rounds up, and exactly 50 rounds up only from an
    // odd quotient. Stake 3, three of symbol 15 gives 1350, so q is 13 and r is 50, which rounds
    // to 14. knownCells pins payoutFor at 13 for that cell, so it is one of the differing halves.
    if (r > 50 || (r == 50 && (q % 2) != 0))
        ++q;
    return int(q);
}

// Only these exactly half-way products may make payoutFor and exactPayout disagree, and the sweep
// below demands this of every difference.
bool isExactHalf(int s, int n, int bet, int level)
{
    return (long(factorPercent(n)) * bet * s * level) % 100 == 50;
}

}  // namespace

class PaytableTest : public QObject {
    Q_OBJECT
private slots:
    // Sweeps 100 stakes × 4 levels × 17 symbols × 4 group sizes, 27 200 cells. Each difference
    // must be an exact half and off by one, and there must be exactly 24 of them.
    void doubleOrderDiffersFromExactOnlyAtTwentyFourHalves()
    {
        int differing = 0;
        for (int bet = 1; bet <= 100; ++bet)
            for (int level = 1; level <= 4; ++level)
                for (int s = 1; s <= 17; ++s)
                    for (int n = 2; n <= 5; ++n) {
                        const int got = payoutFor(s, n, int16_t(bet), int16_t(level));
                        const int exact = exactPayout(s, n, bet, level);
                        if (got == exact)
                            continue;
                        // A difference may only come from a product that is
                        // exactly half-way and lands a hair off it in doubles.
                        QVERIFY2(isExactHalf(s, n, bet, level),
                                 qPrintable(QStringLiteral("bet %1 level %2 s %3 n %4").arg(bet).arg(level).arg(s).arg(n)));
                        QCOMPARE(std::abs(got - exact), 1);
                        ++differing;
                    }
        QCOMPARE(differing, 24);
    }

    void knownCells_data()
    {
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("payout");
        QTest::newRow("stake 3, three of symbol 15 is 13, not 14") << 3 << 1 << 15 << 3 << 13;
        QTest::newRow("largest of all") << 100 << 4 << 17 << 5 << 9520;
        QTest::newRow("stake 1 pair of 17 rounds 0.51 up") << 1 << 1 << 17 << 2 << 1;
        QTest::newRow("stake 1 pair of 16 rounds 0.48 down") << 1 << 1 << 16 << 2 << 0;
        // Zero and negative stakes go through the formula unchecked: −5 × 140 × 10 / 100 = −70.
        QTest::newRow("zero stake pays nothing") << 0 << 1 << 17 << 5 << 0;
        QTest::newRow("negative stake pays negative") << -5 << 1 << 10 << 5 << -70;
    }
    void knownCells()
    {
        QFETCH(int, bet);
        QFETCH(int, level);
        QFETCH(int, symbol);
        QFETCH(int, size);
        QFETCH(int, payout);
        QCOMPARE(int(payoutFor(symbol, size, int16_t(bet), int16_t(level))), payout);
    }

    // The expected rows are the formula with stake times level equal to 10. A pair is 0.3 × symbol
    // rounded half to even, so symbol 5 gives 1.5 → 2 and symbol 15 gives 4.5 → 4.
    void newGameRows()
    {
        GameState s;
        resetForNewGame(s);
        computePayouts(s);
        const int pairs[17] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5};
        for (int sym = 1; sym <= 17; ++sym) {
            QCOMPARE(int(s.Payout[sym][2]), pairs[sym - 1]);
            QCOMPARE(int(s.Payout[sym][3]), 3 * sym);
            QCOMPARE(int(s.Payout[sym][4]), 8 * sym);
            QCOMPARE(int(s.Payout[sym][5]), 14 * sym);
        }
    }
};

QTEST_APPLESS_MAIN(PaytableTest)
#include "test_paytable.moc"
