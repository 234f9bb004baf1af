// The game's timeline replay held against an independent timing model of
// the game (tests/support/timing_model.h), for each way of playing the hunt,
// and the replay's standard errors held against the spread of its figures
// over many seeds. bench/bench_odds measures on the same model which timing
// details move the figures.

#include <QtTest>

#include <array>
#include <cmath>

#include "odds/odds.h"
#include "odds/timeline.h"
#include "support/timing_model.h"

using namespace borvantia;

namespace {

#ifdef BORVANTIA_SANITIZED_BUILD
constexpr uint64_t kSpins = 60'000;
constexpr bool kSpreadJudged = false;  // the spread over seeds takes long runs: judged in the plain build
constexpr int kSeeds = 2;
constexpr uint64_t kSeedSpins = 1'000;
#else
constexpr uint64_t kSpins = 400'000;
constexpr bool kSpreadJudged = true;
constexpr int kSeeds = 100;
constexpr uint64_t kSeedSpins = 32'000;
#endif

timing::Player playerOf(HuntWay way)
{
    switch (way) {
    case HuntWay::NoClick: return timing::Player::NoClick;
    case HuntWay::OncePerAppearance: return timing::Player::OncePerAppearance;
    case HuntWay::BestPlay: return timing::Player::BestPlay;
    }
    return timing::Player::NoClick;
}

const LevelChain &levelChain()
{
    static const LevelChain chain = levelWithoutHolds(countReelResults());
    return chain;
}

}  // namespace

class TestOddsTiming : public QObject {
    Q_OBJECT
private slots:
    void replayAgreesWithAnIndependentModel()
    {
        const PullAtOnce replay = pullAtOnce(11, 10, levelChain(), kSpins);
        for (HuntWay way : kAllHuntWays) {
            timing::Options o;
            o.player = playerOf(way);
            const timing::Estimate model = timing::estimate(20261213, o, kSpins);
            const double se = std::hypot(model.error, replay.standardError[way]);
            const double gap = replay.returnPerSpin[way] - model.value;
            qInfo("%s: replay %.4f ± %.4f, model %.4f ± %.4f, gap %.2f standard errors",
                  kHuntWayKeys[static_cast<std::size_t>(way)], replay.returnPerSpin[way], replay.standardError[way],
                  model.value, model.error, gap / se);
            QVERIFY(se > 0);
            QVERIFY2(std::fabs(gap) < 4 * se, qPrintable(QStringLiteral("%1 standard errors").arg(gap / se)));
        }
    }

    // The standard error the replay reports is the spread its figure has
    // from one seed to another.
    void standardErrorsHoldOverSeeds()
    {
        if (!kSpreadJudged)
            QSKIP("the sanitizers slow the replay tenfold: the spread over seeds is judged in the plain build");
        std::array<double, kHuntWays + 1> sum{}, squares{}, reported{};
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const PullAtOnce p = pullAtOnce(static_cast<uint64_t>(seed) * 7919, 10, levelChain(), kSeedSpins);
            for (std::size_t w = 0; w <= kHuntWays; ++w) {
                const double value = w < kHuntWays ? p.returnPerSpin.value[w] : p.reactionReturn;
                const double error = w < kHuntWays ? p.standardError.value[w] : p.reactionError;
                sum[w] += value;
                squares[w] += value * value;
                reported[w] += error * error;
            }
        }
        for (std::size_t w = 0; w <= kHuntWays; ++w) {
            const double mean = sum[w] / kSeeds;
            const double spread = std::sqrt((squares[w] - kSeeds * mean * mean) / (kSeeds - 1));
            const double error = std::sqrt(reported[w] / kSeeds);
            const char *name = w < kHuntWays ? kHuntWayKeys[w] : "reaction";
            qInfo("%s: spread over %d seeds %.5f, reported %.5f", name, kSeeds, spread, error);
            QVERIFY2(std::fabs(error / spread - 1) < 0.2,
                     qPrintable(QStringLiteral("%1: spread %2, reported %3").arg(name).arg(spread).arg(error)));
        }
    }
};

QTEST_APPLESS_MAIN(TestOddsTiming)
#include "test_odds_timing.moc"
