// The game's timeline replay held against an independent timing model of
// the game (tests/support/timing_model.h), for each way of playing the hunt,
// and the replay's standard errors held against the spread of its figures
// over many seeds.

#include <QtTest>

#include <cmath>

#include "slot/odds.h"
#include "slot/timeline.h"
#include "support/timing_model.h"

using namespace borvantia;

namespace {

#ifdef BORVANTIA_SANITIZED_BUILD
constexpr uint64_t kSpins = 60'000;
constexpr int kSeeds = 24;
constexpr uint64_t kSeedSpins = 6'400;
#else
constexpr uint64_t kSpins = 400'000;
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

    // Which details of the timing move the figure of the player who never
    // clicks, measured on the independent model: the hunt standing still in
    // the bonus label's flash would lift it by over a point, as a replay that
    // froze the flash once did.
    void theFlashDecidesNeverClicking()
    {
        timing::Options served;
        timing::Options frozen;
        frozen.flashServesHunt = false;
        timing::Options late;
        late.timersKeepTheirPlace = false;
        const timing::Estimate a = timing::estimate(7, served, kSpins);
        const timing::Estimate b = timing::estimate(7, frozen, kSpins);
        const timing::Estimate c = timing::estimate(7, late, kSpins);
        qInfo("never clicking: flash served %.4f ± %.4f, flash frozen %.4f ± %.4f, late ticks restart %.4f ± %.4f",
              a.value, a.error, b.value, b.error, c.value, c.error);
        QVERIFY2(b.value - a.value > 4 * std::hypot(a.error, b.error),
                 qPrintable(QStringLiteral("%1 vs %2").arg(a.value).arg(b.value)));
    }

    // The standard error the replay reports is the spread its figure has
    // from one seed to another.
    void standardErrorsHoldOverSeeds()
    {
        for (HuntWay way : kAllHuntWays) {
            double sum = 0, squares = 0, reported = 0;
            for (int seed = 1; seed <= kSeeds; ++seed) {
                TimelineOptions o;
                o.seed = static_cast<uint64_t>(seed) * 7919;
                o.way = way;
                const PullAtOnce p = pullAtOnce(o.seed, 10, levelChain(), kSeedSpins);
                sum += p.returnPerSpin[way];
                squares += p.returnPerSpin[way] * p.returnPerSpin[way];
                reported += p.standardError[way] * p.standardError[way];
            }
            const double mean = sum / kSeeds;
            const double spread = std::sqrt((squares - kSeeds * mean * mean) / (kSeeds - 1));
            const double error = std::sqrt(reported / kSeeds);
            qInfo("%s: spread over %d seeds %.5f, reported %.5f", kHuntWayKeys[static_cast<std::size_t>(way)], kSeeds,
                  spread, error);
            QVERIFY2(std::fabs(error / spread - 1) < 0.2,
                     qPrintable(QStringLiteral("spread %1, reported %2").arg(spread).arg(error)));
        }
    }
};

QTEST_APPLESS_MAIN(TestOddsTiming)
#include "test_odds_timing.moc"
