// The odds model's fast checks, for the quick loop: the simulation's tables
// and a short run of it against the exact sheet, and the timeline replay's
// bookkeeping of the money and of its timers. The long runs are the odds suite's.

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "odds/blocks.h"
#include "odds/odds.h"
#include "odds/odds_cli.h"
#include "slot/paytable.h"
#include "slot/reels.h"
#include "slot/settlement.h"
#include "odds/timeline.h"

using namespace borvantia;

Q_DECLARE_METATYPE(HuntWay)

namespace {

int64_t choose(int n, int k)
{
    int64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// The parts of the sheet the simulation is held against: the reels, every
// level's hunt.
OddsSheet reelsAndHunts()
{
    OddsSheet sheet;
    sheet.reels = countReelResults();
    for (int level = 1; level <= kLevels; ++level)
        sheet.hunt[static_cast<std::size_t>(level - 1)] = huntOdds(level);
    return sheet;
}

}  // namespace

class OddsQuickTest : public QObject {
    Q_OBJECT

    OddsSheet sheet;

private slots:
    void initTestCase() { sheet = reelsAndHunts(); }

    // The simulation's hunt: the pop-up of the tick that runs the time out
    // cannot be clicked, so 20 x level - 1 pop-ups count, each wanted one
    // time in nine.
    void simulationCountsTheClickablePopUps()
    {
        const Simulation sim(1);
        for (int level = 1; level <= kLevels; ++level) {
            const int pops = 20 * level - 1;
            double below = 0;
            for (int k = 0; k < 3; ++k) {
                below += double(choose(pops, k)) * std::pow(1.0 / 9, k) * std::pow(8.0 / 9, pops - k);
                QVERIFY2(std::fabs(sim.findsBelow(level, k + 1) - below) < 1e-12,
                         qPrintable(QStringLiteral("X %1, fewer than %2").arg(level).arg(k + 1)));
            }
        }
        // None in the 19 pop-ups of level 1: (8/9)^19.
        QVERIFY(std::fabs(sim.findsBelow(1, 1) - 0.10668468358918906) < 1e-12);
    }

    // The simulation looks up what each spin does; settling every spin, as
    // the game does, must give the same tallies draw for draw, at every stake
    // (the paytable and the 10 % steps differ) and through many level changes.
    void simulationSettlesAsEverySpinSettled()
    {
        constexpr uint64_t kSpins = 200'000;
        for (int stake : {1, 10, 100}) {
            Simulation sim(99, stake);
            sim.run(kSpins / 2);
            sim.run(kSpins / 2);

            Random rng = simulationStream(99, 0, kReelStream), huntRng = simulationStream(99, 0, kHuntStream);
            GameState s;
            resetForNewGame(s);
            s.Bet = static_cast<int16_t>(stake);
            s.Money = 1'000'000;
            computePayouts(s);
            SimulationTally t;
            for (uint64_t n = 0; n < kSpins; ++n) {
                ++t.levelSpins[static_cast<std::size_t>(s.BonusLevel - 1)];
                for (int16_t &symbol : s.ReelSymbol)
                    symbol = drawReelSymbol(rng);
                const SpinSettlement r = settleSpin(s);
                ++t.kinds[static_cast<std::size_t>(spinKind(r.groups))];
                t.beyondTop += (r.wins[0].beyondTop || r.wins[1].beyondTop) ? 1 : 0;
                t.belowBottom += r.loss.belowBottom ? 1 : 0;
                t.changeWithoutHunt += r.payouts - r.stakeTaken;
                if (r.huntStarts > 0) {
                    ++t.hunts;
                    const double u = huntRng.next();
                    int finds = 0;
                    while (finds < 3 && u >= sim.findsBelow(s.BonusLevel, finds + 1))
                        ++finds;
                    for (HuntWay way : kAllHuntWays)
                        t.huntChange[static_cast<std::size_t>(way)] += sim.huntMoney(s.BonusLevel, way, finds);
                }
                s.Money = 1'000'000;
            }
            const SimulationTally &seen = sim.tally();
            QCOMPARE(seen.spins, kSpins);
            QCOMPARE(seen.kinds, t.kinds);
            QCOMPARE(seen.levelSpins, t.levelSpins);
            QCOMPARE(seen.beyondTop, t.beyondTop);
            QCOMPARE(seen.belowBottom, t.belowBottom);
            QCOMPARE(seen.hunts, t.hunts);
            QCOMPARE(seen.changeWithoutHunt, t.changeWithoutHunt);
            QCOMPARE(seen.huntChange, t.huntChange);
            // The run went through every level and both 10 % steps.
            for (uint64_t l : t.levelSpins)
                QVERIFY(l > 0);
            QVERIFY(t.beyondTop > 0 && t.belowBottom > 0);
        }
    }


    // A hunt's money by the wanted symbols that can be clicked, weighted by
    // how often that many pop up, is the sheet's hunt worked out tick by tick:
    // for every level, way and stake.
    void simulatedHuntsAreTheSheetsHunts_data()
    {
        QTest::addColumn<int>("stake");
        QTest::newRow("puntata 1") << 1;
        QTest::newRow("puntata 10") << 10;
        QTest::newRow("puntata 100") << 100;
    }
    void simulatedHuntsAreTheSheetsHunts()
    {
        QFETCH(int, stake);
        const Simulation sim(1, stake);
        for (int level = 1; level <= kLevels; ++level) {
            // The chance of 0, 1, 2, and 3 or more wanted symbols.
            std::array<double, 4> chance{};
            double below = 0;
            for (int k = 0; k < 3; ++k) {
                chance[static_cast<std::size_t>(k)] = sim.findsBelow(level, k + 1) - below;
                below = sim.findsBelow(level, k + 1);
            }
            chance[3] = 1 - below;
            for (HuntWay way : kAllHuntWays) {
                double money = 0;
                for (int finds = 0; finds < 4; ++finds)
                    money += chance[static_cast<std::size_t>(finds)] * sim.huntMoney(level, way, finds);
                const double exact = sheet.hunt[static_cast<std::size_t>(level - 1)].stakes[way];
                QVERIFY2(std::fabs(money / stake - exact) < 1e-9,
                         qPrintable(QStringLiteral("X %1, way %2: %3 vs %4")
                                        .arg(level)
                                        .arg(int(way))
                                        .arg(money / stake, 0, 'g', 12)
                                        .arg(exact, 0, 'g', 12)));
            }
        }
        // Never clicking loses three stakes a level; three finds complete it.
        QCOMPARE(sim.huntMoney(2, HuntWay::NoClick, 3), -3 * stake * 2);
        QCOMPARE(sim.huntMoney(4, HuntWay::BestPlay, 1), 3 * stake * 4);
    }

    // A short run against the exact sheet: the kinds of spin, the shares of
    // the levels and the returns with and without the hunt, each within the
    // simulation's tolerance of its standard error.
    void shortRunAgreesWithTheSheet_data()
    {
        QTest::addColumn<int>("stake");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("puntata 10") << 10 << quint64(20261214);
        QTest::newRow("puntata 1") << 1 << quint64(7);
    }
    void shortRunAgreesWithTheSheet()
    {
        QFETCH(int, stake);
        QFETCH(quint64, seed);
        constexpr uint64_t kSpins = 300'000;
        const SimulationCheck check = checkSimulation(sheet, seed, stake, kSpins);
        QCOMPARE(check.tally.spins, kSpins);
        QCOMPARE(check.figures.size(), size_t(kSpinKinds + kLevels + 1 + kHuntWays));
        for (const CheckedFigure &f : check.figures) {
            QVERIFY2(f.agrees && f.standardError > 0,
                     qPrintable(QStringLiteral("%1: %2 vs %3 (se %4)")
                                    .arg(QString::fromStdString(f.key))
                                    .arg(f.simulated, 0, 'g', 8)
                                    .arg(f.exact, 0, 'g', 8)
                                    .arg(f.standardError)));
        }
        // Every spin is counted once, by its kind and by its level.
        uint64_t kinds = 0, levels = 0;
        for (uint64_t n : check.tally.kinds)
            kinds += n;
        for (uint64_t n : check.tally.levelSpins)
            levels += n;
        QCOMPARE(kinds, kSpins);
        QCOMPARE(levels, kSpins);
        const double huntChance = sheet.reels.huntProbability();
        const double se = std::sqrt(huntChance * (1 - huntChance) / kSpins);
        QVERIFY2(std::fabs(double(check.tally.hunts) / kSpins - huntChance) < 5 * se,
                 qPrintable(QStringLiteral("hunts %1 vs %2").arg(double(check.tally.hunts) / kSpins).arg(huntChance)));
    }

    // A jump lands where as many draws would have taken the generator, and
    // the blocks' streams of a run never share a draw: each starts at least
    // a block's budget of draws after every other one, across the largest run
    // the command line takes, and a whole simulated block stays within its
    // budget.
    void blockStreamsNeverOverlap()
    {
        for (const uint64_t draws : {uint64_t(0), uint64_t(1), uint64_t(2), uint64_t(1000), uint64_t(12345)}) {
            Random jumped(77), drawn(77);
            jumped.jump(draws);
            for (uint64_t i = 0; i < draws; ++i)
                drawn.next();
            QCOMPARE(jumped.state(), drawn.state());
            QCOMPARE(drawsBetween(Random(77), drawn), draws);
        }

        // Where every stream of every block starts on the seed's cycle.
        constexpr uint64_t seed = 20261215;
        const uint64_t blocks = simulationBlocks(1'000'000'000'000ull);
        QVERIFY(blocks <= kMostBlocks);
        QVERIFY(simulationBlocks(kSimulationBlockSpins) == 1 && simulationBlocks(kSimulationBlockSpins + 1) == 2);
        std::vector<uint64_t> starts;
        starts.reserve(static_cast<std::size_t>(blocks * 2));
        for (uint64_t b = 0; b < blocks; ++b)
            for (SimulationStream stream : {kReelStream, kHuntStream})
                starts.push_back(drawsBetween(Random(seed), simulationStream(seed, b, stream)));
        std::sort(starts.begin(), starts.end());
        for (std::size_t i = 1; i < starts.size(); ++i)
            QVERIFY2(starts[i] - starts[i - 1] >= kBlockDraws, qPrintable(QString::number(i)));
        QVERIFY(starts.front() - starts.back() >= kBlockDraws);  // around the cycle

        // A whole block, its warm-up included, draws less than its budget.
        const SimulationRules rules(10);
        const Random reels = simulationStream(seed, 3, kReelStream), hunts = simulationStream(seed, 3, kHuntStream);
        Simulation sim(rules, reels, hunts);
        sim.run(kWarmUpSpins + kSimulationBlockSpins);
        QCOMPARE(drawsBetween(reels, sim.reelStream()), (kWarmUpSpins + kSimulationBlockSpins) * kReels);
        QVERIFY(drawsBetween(hunts, sim.huntStream()) <= kWarmUpSpins + kSimulationBlockSpins + 1024);
        QVERIFY((kWarmUpSpins + kSimulationBlockSpins) * kReels < kBlockDraws);
    }

    // The same seed gives the same figures, digit for digit, on one thread or
    // many: the tallies of the whole run and of each of its parts (which
    // straddle the blocks), and the sheet the command line prints from them,
    // the replay's figures included.
    void sameFiguresOnAnyNumberOfThreads()
    {
        const SimulationRules rules(10);
        constexpr uint64_t kSpins = 2 * kSimulationBlockSpins + 12'345;
        constexpr uint64_t kParts = 7;
        std::vector<SimulationRun> runs;
        for (int threads : {1, 2, 3}) {
            RunControl control;
            control.threads = threads;
            std::atomic<uint64_t> done{0};
            control.done = &done;
            runs.push_back(simulateInBlocks(rules, 5, kSpins, kParts, control));
            QCOMPARE(done.load(), kSpins);
        }
        const SimulationRun &one = runs.front();
        QCOMPARE(one.total.spins, kSpins);
        QVERIFY(!one.stopped);
        SimulationTally sum;
        for (std::size_t p = 0; p < kParts; ++p) {
            QCOMPARE(one.parts[p].spins, kSpins / kParts + (p < kSpins % kParts ? 1 : 0));
            sum += one.parts[p];
        }
        QVERIFY(sum == one.total);
        for (const SimulationRun &other : runs) {
            QVERIFY(other.total == one.total);
            QVERIFY(other.parts == one.parts);
        }
        QVERIFY(!(simulateInBlocks(rules, 6, kSpins, kParts).total == one.total));

        std::vector<std::string> sheets;
        for (const char *threads : {"1", "2", "3"})
            for (bool json : {false, true}) {
                std::vector<std::string> args = {"--odds",  "--simulate", "2500000", "--seed",   "11",
                                                 "--replay-spins", "3000",  "--threads",  threads};
                if (json)
                    args.push_back("--json");
                std::ostringstream out, err;
                QCOMPARE(runOddsCommand(args, out, err), 0);
                QVERIFY(err.str().empty());
                sheets.push_back(out.str());
            }
        QVERIFY(sheets[1].find("\"simulation\"") != std::string::npos);
        for (std::size_t i = 2; i < sheets.size(); ++i)
            QVERIFY2(sheets[i] == sheets[i % 2], qPrintable(QStringLiteral("sheet %1").arg(i)));
    }

    // A run told to stop plays no block it has not begun, and says so.
    void aStoppedRunSaysSo()
    {
        const SimulationRules rules(10);
        std::atomic<bool> stop{true};
        RunControl control;
        control.stop = &stop;
        const SimulationRun run = simulateInBlocks(rules, 5, 3 * kSimulationBlockSpins, 10, control);
        QVERIFY(run.stopped);
        QCOMPARE(run.total.spins, uint64_t(0));
        std::atomic<uint64_t> done{0};
        control.done = &done;
        pullAtOnce(1, 10, LevelChain{}, 50'000, control);
        QCOMPARE(done.load(), uint64_t(0));
    }

    // Each spin's part of the replay holds the spin's money and the money of
    // the hunt it started, wherever the hunt's ticks fall; only a hunt tick
    // served inside a settlement (the bonus label's flash lets it run) goes
    // with that settlement's spin. Never clicking, a hunt's money is its
    // time-up loss.
    void huntMoneyGoesToTheSpinThatStartedIt_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("stake");
        QTest::newRow("seme 5") << quint64(5) << 10;
        QTest::newRow("seme 6, puntata 3") << quint64(6) << 3;
    }
    void huntMoneyGoesToTheSpinThatStartedIt()
    {
        QFETCH(quint64, seed);
        QFETCH(int, stake);
        constexpr uint64_t kSpins = 2000;
        TimelineOptions o;
        o.seed = seed;
        o.stake = stake;
        o.way = HuntWay::NoClick;
        TimelineReplay replay(o);
        replay.recordMarks = true;
        replay.run(kSpins, 1);
        QCOMPARE(replay.parts().size(), size_t(kSpins));

        std::vector<int64_t> settled;  // each spin's own money, its settlement's
        std::vector<bool> startedHunt;
        int huntEnds = 0;
        for (const TimelineMark &m : replay.marks) {
            if (m.kind == TimelineMark::Kind::HuntEnd) {
                ++huntEnds;
                continue;
            }
            // The money is put back after each spin: what the mark shows
            // beyond it is the spin's.
            settled.push_back(int64_t(m.money) - o.money);
            startedHunt.push_back(m.huntSymbol != 0);
        }
        QCOMPARE(settled.size(), size_t(kSpins));
        int64_t total = 0, huntMoney = 0;
        for (std::size_t i = 0; i < kSpins; ++i) {
            const int64_t part = replay.parts()[i];
            total += part;
            if (!startedHunt[i])
                QVERIFY2(part == settled[i], qPrintable(QStringLiteral("spin %1 started no hunt: %2, its settlement %3")
                                                            .arg(i)
                                                            .arg(part)
                                                            .arg(settled[i])));
            else
                huntMoney += part - settled[i];
        }
        QCOMPARE(total, replay.change());
        // Most hunts end on their own ticks, each a loss.
        QVERIFY(huntEnds > 100);
        QVERIFY(huntMoney < 0);
    }

    // A timer served exactly one interval late (held by a five-second block
    // or a flash) comes due again at once, as the window's timers do; skipping
    // that tick would move every later one. This replay holds such a tick
    // before its 62nd mark, 629 200 ms in; its marks are the window's own
    // (the window's timeline suite plays the same seed against the window).
    void aTickOneIntervalLateIsFollowedAtOnce()
    {
        TimelineOptions o;
        o.seed = 52;
        o.stake = 10;
        o.way = HuntWay::NoClick;
        o.tenPercent = true;
        TimelineReplay replay(o);
        replay.recordMarks = true;
        replay.run(60);
        QCOMPARE(replay.marks.size(), size_t(71));
        QCOMPARE(replay.marks[61].ms, int64_t(629'200));
        QCOMPARE(replay.marks[61].money, 899'552);
        QCOMPARE(replay.now(), int64_t(747'200));
        QCOMPARE(replay.change(), int64_t(-100'629));
    }
};

QTEST_APPLESS_MAIN(OddsQuickTest)
#include "test_odds_quick.moc"
