// The reels of one spin are drawn independently and uniformly, even when every
// reseed reads the same second of the clock; and the reels step and stop on
// their own ticks.

#include <QtTest>

#include <array>
#include <cmath>

#include "core/game_state.h"
#include "core/random.h"
#include "slot/reels.h"

using namespace borvantia;

namespace {

// Pearson's statistic of observed counts against equal expected counts.
double chiSquare(const std::vector<long> &counts, double expected)
{
    double chi = 0;
    for (long c : counts)
        chi += (double(c) - expected) * (double(c) - expected) / expected;
    return chi;
}

}  // namespace

class ReelsRandomTest : public QObject {
    Q_OBJECT
private slots:
    void fiveReelsAreUniformAndIndependentWithAFrozenClock()
    {
        // The clock reads the same second at every reseed, as within one spin.
        constexpr int kSpins = 60000;
        Random rng;
        GameState s;
        std::array<std::vector<long>, kReels> perReel;
        for (auto &v : perReel)
            v.assign(17, 0);
        std::vector<long> pair01(17 * 17, 0), pair34(17 * 17, 0);
        std::vector<long> stopTerm(10, 0);
        long strikes = 0, equalNeighbours = 0;
        for (int n = 0; n < kSpins; ++n) {
            startSpin(s, rng, 5, [] { return 43200; });
            for (int i = 0; i < kReels; ++i) {
                QVERIFY(s.ReelSymbol[i] >= 1 && s.ReelSymbol[i] <= 17);
                ++perReel[i][s.ReelSymbol[i] - 1];
                const int term = s.ReelStopAt[i] - (i + 1) * 5;
                QVERIFY(term >= 0 && term <= 9);
                ++stopTerm[term];
                if (i > 0 && s.ReelSymbol[i] == s.ReelSymbol[i - 1])
                    ++equalNeighbours;
            }
            ++pair01[(s.ReelSymbol[0] - 1) * 17 + s.ReelSymbol[1] - 1];
            ++pair34[(s.ReelSymbol[3] - 1) * 17 + s.ReelSymbol[4] - 1];
            if (std::all_of(std::begin(s.ReelSymbol), std::end(s.ReelSymbol),
                            [&](int16_t x) { return x == s.ReelSymbol[0]; }))
                ++strikes;
        }
        // 16 degrees of freedom: 39.25 is the 0.1 % point.
        for (int i = 0; i < kReels; ++i)
            QVERIFY2(chiSquare(perReel[i], kSpins / 17.0) < 39.25, qPrintable(QStringLiteral("reel %1").arg(i)));
        // 9 degrees of freedom: 27.88.
        QVERIFY(chiSquare(stopTerm, kSpins * kReels / 10.0) < 27.88);
        // 288 degrees of freedom for a pair of reels: 367 is beyond the 0.1 % point.
        QVERIFY(chiSquare(pair01, kSpins / 289.0) < 367);
        QVERIFY(chiSquare(pair34, kSpins / 289.0) < 367);
        // Neighbours agree about once in seventeen; five of a kind is rare.
        const double neighbourRate = double(equalNeighbours) / (kSpins * 4.0);
        QVERIFY2(std::abs(neighbourRate - 1.0 / 17) < 0.005, qPrintable(QString::number(neighbourRate)));
        QVERIFY(strikes < 10);  // about 0.7 expected
    }

    void heldReelsKeepTheirValues()
    {
        Random rng;
        GameState s;
        s.Hold[1] = 1;
        s.Hold[4] = 1;
        s.ReelSymbol[1] = 9;
        s.ReelStep[1] = s.ReelStopAt[1] = 17;
        s.ReelStopped[1] = 1;
        s.ReelSymbol[4] = 2;
        s.ReelStep[4] = s.ReelStopAt[4] = 33;
        s.ReelStopped[4] = 1;
        int clockReads = 0;
        startSpin(s, rng, 12, [&] { ++clockReads; return 100; });
        QCOMPARE(clockReads, 3);  // one reseed per reel that is drawn
        QCOMPARE(s.ReelSymbol[1], int16_t(9));
        QCOMPARE(s.ReelStopAt[1], int16_t(17));
        QCOMPARE(s.ReelStopped[1], int16_t(1));
        QCOMPARE(s.ReelSymbol[4], int16_t(2));
        for (int i : {0, 2, 3}) {
            QCOMPARE(s.ReelStopped[i], int16_t(0));
            QCOMPARE(s.ReelStep[i], int16_t(0));
            QVERIFY(s.ReelStopAt[i] >= (i + 1) * 12 && s.ReelStopAt[i] <= (i + 1) * 12 + 9);
        }
        // The held reels are stopped at their first tick.
        const ReelTick t = stepReels(s);
        QVERIFY(!t.advanced[1] && !t.advanced[4]);
        QCOMPARE(s.ReelStep[1], int16_t(17));
    }

    void aReelAdvancesUntilItsStoppingTick()
    {
        GameState s;
        const int16_t stopAt[kReels] = {7, 3, 12, 1, 20};
        for (int i = 0; i < kReels; ++i) {
            s.ReelSymbol[i] = int16_t(13 + i);  // 13 to 17: most wrap past 17
            s.ReelStopAt[i] = stopAt[i];
        }
        int16_t start[kReels];
        std::copy(std::begin(s.ReelSymbol), std::end(s.ReelSymbol), start);
        for (int tick = 1; tick <= 20; ++tick) {
            const ReelTick t = stepReels(s);
            for (int i = 0; i < kReels; ++i) {
                QCOMPARE(t.advanced[i], tick < stopAt[i]);
                QCOMPARE(s.ReelStopped[i], int16_t(tick >= stopAt[i] ? 1 : 0));
                QCOMPARE(s.ReelStep[i], int16_t(std::min<int>(tick, stopAt[i])));
            }
            QCOMPARE(t.allStopped, tick == 20);
        }
        // Each reel moved on stopAt - 1 times, 17 wrapping round to 1.
        for (int i = 0; i < kReels; ++i)
            QCOMPARE(int(s.ReelSymbol[i]), (start[i] - 1 + stopAt[i] - 1) % 17 + 1);
        QCOMPARE(s.ReelSymbol[3], int16_t(16));  // stopped at once, never moved
    }
};

QTEST_APPLESS_MAIN(ReelsRandomTest)
#include "test_reels_random.moc"
