// The player's history: what a spin gives back on average and how widely,
// against the odds sheet and the hold advice; the totals and money points
// after a sequence of spins and hunts; a long game thinned to a bounded line
// with its totals exact.

#include <QtTest>

#include <cmath>

#include "odds/odds.h"
#include "slot/paytable.h"
#include "slot/play_history.h"
#include "slot/settlement.h"

using namespace borvantia;

namespace {

// What one spin of these five reels gives back: 0 lost, else the stake and the payouts.
double givenBack(const std::array<int16_t, kReels> &reels, int stake, int level)
{
    GameState s;
    std::copy(reels.begin(), reels.end(), s.ReelSymbol);
    const Groups g = groupReels(s);
    if (!g.won())
        return 0;
    double back = stake;
    for (int k = 0; k < 4; ++k)
        if (g.size[k] > 1)
            back += payoutFor(s.ReelSymbol[k], g.size[k], static_cast<int16_t>(stake), static_cast<int16_t>(level));
    return back;
}

PlayedSpin spin(int16_t stake, int16_t level, bool won, int32_t paid, int32_t moneyAfter, SpinKind kind,
                int hunts = 0)
{
    PlayedSpin p;
    p.stake = stake;
    p.level = level;
    p.won = won;
    p.paid = paid;
    p.moneyAfter = moneyAfter;
    p.kind = kind;
    p.huntsStarted = hunts;
    return p;
}

}  // namespace

class TestPlayHistory : public QObject {
    Q_OBJECT
private slots:
    void freeReelsGiveTheSheetsReturnAndKinds()
    {
        const ReelCounts counts = countReelResults();
        const OutcomeTally &free = freeReelOutcomes();
        QCOMPARE(free.results, counts.results);
        for (const auto &[stake, level] : {std::pair{1, 1}, {10, 1}, {25, 3}, {100, 4}}) {
            const SpinMoments m = spinMoments(free, stake, level);
            QVERIFY(std::abs(m.mean / stake - paytableReturn(counts, stake, level).returnToPlayer) < 1e-12);
            QVERIFY(m.variance > 0);
        }
        const SpinMoments m = spinMoments(free, 10, 1);
        for (int k = 0; k < kSpinKinds; ++k)
            QVERIFY(std::abs(m.kinds[static_cast<std::size_t>(k)] - counts.probability(static_cast<SpinKind>(k)))
                    < 1e-15);
    }

    // With reels held, the mean less the stake is the hold advice's expected
    // change; mean and variance agree with the results counted one by one.
    void heldReelsAgreeWithTheAdviceAndABruteForce()
    {
        const std::array<int16_t, kReels> hand = {5, 5, 8, 8, 1};
        const int stake = 25;
        const int level = 3;
        const std::vector<HoldChoice> advice = holdAdvice(hand, stake, level);
        for (const HoldChoice &choice : advice) {
            unsigned mask = 0;
            for (int i : choice.held)
                mask |= 1u << i;
            if (mask == 0 || choice.held.size() < 3)
                continue;  // the brute force below stays small
            const SpinMoments m = spinMoments(tallyOutcomes(hand, mask), stake, level);
            QVERIFY2(std::abs(m.mean - stake - choice.expectedChange) < 1e-9, qPrintable(QString::number(mask)));

            // Every result of the free reels, one by one.
            double sum = 0;
            double squares = 0;
            int results = 0;
            std::array<int16_t, kReels> reels = hand;
            std::vector<int> free;
            for (int i = 0; i < kReels; ++i)
                if (!(mask & (1u << i)))
                    free.push_back(i);
            const int total = static_cast<int>(std::pow(kSymbols, free.size()));
            for (int o = 0; o < total; ++o) {
                int rest = o;
                for (int i : free) {
                    reels[static_cast<std::size_t>(i)] = static_cast<int16_t>(rest % kSymbols + 1);
                    rest /= kSymbols;
                }
                const double back = givenBack(reels, stake, level);
                sum += back;
                squares += back * back;
                ++results;
            }
            const double mean = sum / results;
            QVERIFY(std::abs(m.mean - mean) < 1e-9);
            QVERIFY(std::abs(m.variance - (squares / results - mean * mean)) < 1e-6);
        }
    }

    void aSequenceOfSpinsAndHunts()
    {
        PlayHistory h;
        h.reset(100);
        h.recordSpin(spin(10, 1, false, 0, 90, SpinKind::None));
        h.recordSpin(spin(10, 1, true, 3, 93, SpinKind::Pair));
        h.recordSpin(spin(10, 1, true, 0, 93, SpinKind::Pair));          // a pair of 1 pays nothing but wins
        h.recordSpin(spin(5, 2, true, 24, 117, SpinKind::Three, 1));
        h.recordHuntEnd(false, -15);
        h.recordWrongClick(-5);
        h.recordSpin(spin(5, 2, true, 40, 152, SpinKind::ThreeAndPair, 2));
        h.recordHuntEnd(true, 30);

        QCOMPARE(h.spins(), 5u);
        QCOMPARE(h.wins(), 4u);
        QCOMPARE(h.heldSpins(), 0u);
        QCOMPARE(h.kinds(), (std::array<uint64_t, kSpinKinds>{1, 2, 0, 1, 1, 0, 0}));
        QCOMPARE(h.huntsStarted(), 3u);
        QCOMPARE(h.huntsEnded(), 2u);
        QCOMPARE(h.huntsCompleted(), 1u);
        QCOMPARE(h.wrongClicks(), 1u);
        QCOMPARE(h.huntMoney(), int64_t{10});
        QCOMPARE(h.staked(), int64_t{40});
        QCOMPARE(h.returned(), int64_t{10 + 3 + 10 + 0 + 5 + 24 + 5 + 40});
        QCOMPARE(h.returnSoFar(), 97.0 / 40.0);
        const std::vector<MoneyPoint> expectedPoints = {{0, 100}, {1, 90}, {2, 93}, {3, 93}, {4, 117}, {5, 152}};
        QCOMPARE(h.points().size(), expectedPoints.size());
        for (std::size_t i = 0; i < expectedPoints.size(); ++i) {
            QCOMPARE(h.points()[i].spin, expectedPoints[i].spin);
            QCOMPARE(h.points()[i].money, expectedPoints[i].money);
        }

        // The machine's figures at the stakes and levels played: three spins
        // at 10$ and level 1, two at 5$ and level 2.
        const SpinMoments a = spinMoments(freeReelOutcomes(), 10, 1);
        const SpinMoments b = spinMoments(freeReelOutcomes(), 5, 2);
        const PlayHistory::Expected e = h.expected();
        QVERIFY(std::abs(e.returnToPlayer - (3 * a.mean + 2 * b.mean) / 40) < 1e-12);
        const double spread = 2 * std::sqrt(3 * a.variance + 2 * b.variance) / 40;
        QVERIFY(std::abs(e.high - e.returnToPlayer - spread) < 1e-12);
        QVERIFY(std::abs(e.returnToPlayer - e.low - spread) < 1e-12);
        for (std::size_t k = 0; k < e.kinds.size(); ++k)
            QVERIFY(std::abs(e.kinds[k] - (3 * a.kinds[k] + 2 * b.kinds[k])) < 1e-12);

        h.reset(250);
        QCOMPARE(h.spins(), 0u);
        QCOMPARE(h.staked(), int64_t{0});
        QCOMPARE(h.expected().returnToPlayer, 0.0);
        QCOMPARE(h.points().size(), std::size_t{1});
        QCOMPARE(h.points()[0].money, 250);
    }

    void aHeldSpinCountsItsOwnOdds()
    {
        PlayHistory h;
        h.reset(100);
        PlayedSpin p = spin(25, 3, true, 90, 190, SpinKind::TwoPairs);
        p.reels = {5, 5, 8, 8, 1};
        p.heldMask = 0b01111;
        h.recordSpin(p);
        QCOMPARE(h.heldSpins(), 1u);
        const SpinMoments m = spinMoments(tallyOutcomes(p.reels, p.heldMask), 25, 3);
        QVERIFY(std::abs(h.expected().returnToPlayer - m.mean / 25) < 1e-12);
    }

    // A long game: the line stays bounded, starts at the start, ends at the
    // last spin, keeps its newest points one by one, and the totals count
    // every spin.
    void aLongGameKeepsMemoryBoundedAndTotalsExact()
    {
        PlayHistory h;
        h.reset(100);
        constexpr int kSpins = 100000;
        for (int i = 1; i <= kSpins; ++i)
            h.recordSpin(spin(1, 1, i % 2 == 0, 1, 100 + i, i % 2 == 0 ? SpinKind::Pair : SpinKind::None));
        QCOMPARE(h.spins(), uint64_t{kSpins});
        QCOMPARE(h.wins(), uint64_t{kSpins / 2});
        QCOMPARE(h.staked(), int64_t{kSpins});
        QCOMPARE(h.returned(), int64_t{kSpins});
        const auto &points = h.points();
        QVERIFY(points.size() <= PlayHistory::kMaxPoints);
        QVERIFY(points.size() >= PlayHistory::kMaxPoints / 2);
        QCOMPARE(points.front().spin, 0u);
        QCOMPARE(points.front().money, 100);
        QCOMPARE(points.back().spin, uint64_t{kSpins});
        for (std::size_t i = 1; i < points.size(); ++i) {
            QVERIFY(points[i].spin > points[i - 1].spin);
            QCOMPARE(points[i].money, static_cast<int32_t>(100 + points[i].spin));
        }
        // The newest quarter of the line is every spin.
        for (std::size_t i = points.size() - points.size() / 4; i < points.size(); ++i)
            QCOMPARE(points[i].spin, points[i - 1].spin + 1);
    }
};

QTEST_GUILESS_MAIN(TestPlayHistory)
#include "test_play_history.moc"
