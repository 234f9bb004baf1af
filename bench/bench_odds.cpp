// The odds sheet's cost: the exact sheet, the default timeline replay of a
// player who pulls again at once, and the simulation held against its floor, a
// bare loop that only draws five reel symbols a spin from the same generator
// and tallies them; the simulation and the replay on one thread and on every
// core. Usage: bench_odds [SPINS] (10^8 by default).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "core/random.h"
#include "odds/blocks.h"
#include "odds/odds.h"
#include "slot/reel_draw.h"
#include "slot/reels.h"
#include "odds/timeline.h"
#include "support/timing_model.h"

using namespace borvantia;

namespace {

double clockNow(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor time of this thread (the machine may be shared, wall time is not
// the loop's own), of the whole process (every thread's), and wall time.
struct Cost {
    double thread = 1e9, process = 1e9, wall = 1e9;
    void keepBest(const Cost &c)
    {
        thread = std::min(thread, c.thread);
        process = std::min(process, c.process);
        wall = std::min(wall, c.wall);
    }
};

template <typename Work>
Cost cost(Work &&work)
{
    const double t = clockNow(CLOCK_THREAD_CPUTIME_ID), p = clockNow(CLOCK_PROCESS_CPUTIME_ID),
                 w = clockNow(CLOCK_MONOTONIC);
    work();
    return {clockNow(CLOCK_THREAD_CPUTIME_ID) - t, clockNow(CLOCK_PROCESS_CPUTIME_ID) - p, clockNow(CLOCK_MONOTONIC) - w};
}

template <typename Work>
double seconds(Work &&work)
{
    return cost(work).thread;
}

}  // namespace

int main(int argc, char *argv[])
{
    const uint64_t spins = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000'000ull;
    constexpr uint64_t seed = 1;

    double sheetBest = 1e9;
    for (int i = 0; i < 5; ++i) {
        OddsSheet sheet;
        sheetBest = std::min(sheetBest, seconds([&] { sheet = computeOddsSheet(); }));
        if (sheet.reels.results != 1419857)
            return 1;
    }

    const int cores = threadsFor(0);
    const LevelChain level = computeOddsSheet().level;
    RunControl one, every;
    one.threads = 1;
    PullAtOnce pull;
    const Cost replayOne = cost([&] { pull = pullAtOnce(seed, 10, level, kPullAtOnceSpins, one); });
    const Cost replayEvery = cost([&] { pull = pullAtOnce(seed, 10, level, kPullAtOnceSpins, every); });

    // The floor: five draws a spin, tallied by symbol. The machine may be
    // shared: the floor, the simulation on one thread and on every core take
    // turns, three rounds, and each keeps its best round.
    const SimulationRules rules(10);
    std::array<uint64_t, kSymbols + 1> tally{};
    Cost floor, floorInline, stretch, simulatedOne, simulatedEvery;
    SimulationRun runOne, runEvery;
    for (int round = 0; round < 3; ++round) {
        tally = {};
        floor.keepBest(cost([&] {
            Random rng(seed);
            for (uint64_t n = 0; n < spins; ++n)
                for (int reel = 0; reel < kReels; ++reel)
                    ++tally[static_cast<std::size_t>(drawReelSymbol(rng))];
        }));
        // The same with the draw written inline, as the simulation draws.
        tally = {};
        floorInline.keepBest(cost([&] {
            Random rng(seed);
            for (uint64_t n = 0; n < spins; ++n)
                for (int reel = 0; reel < kReels; ++reel)
                    ++tally[static_cast<std::size_t>(drawReelSymbolInline(rng))];
        }));
        Simulation sim(rules, simulationStream(seed, 0, kReelStream), simulationStream(seed, 0, kHuntStream));
        stretch.keepBest(cost([&] { sim.run(spins); }));
        simulatedOne.keepBest(cost([&] { runOne = simulateInBlocks(rules, seed, spins, 100, one); }));
        simulatedEvery.keepBest(cost([&] { runEvery = simulateInBlocks(rules, seed, spins, 100, every); }));
    }

    uint64_t drawn = 0;
    for (uint64_t t : tally)
        drawn += t;
    std::printf("cores                            %10d\n", cores);
    std::printf("exact sheet (best of 5)          %10.1f ms CPU\n", sheetBest * 1e3);
    std::printf("pull at once, %llu spins x 4 players: 1 thread %.2f s wall, %d threads %.2f s wall (%.2f s CPU)  "
                "(largest standard error %.4f)\n",
                static_cast<unsigned long long>(pull.spins), replayOne.wall, cores, replayEvery.wall,
                replayEvery.process,
                std::max({pull.standardError.value[0], pull.standardError.value[1], pull.standardError.value[2],
                          pull.reactionError}));
    std::printf("bare loop, %llu spins       %10.2f s CPU  %6.2f s wall  (%llu symbols drawn; best of 3)\n",
                static_cast<unsigned long long>(spins), floor.thread, floor.wall, static_cast<unsigned long long>(drawn));
    std::printf("bare loop, draws inline          %10.2f s CPU  %6.2f s wall\n", floorInline.thread, floorInline.wall);
    std::printf("one stretch, no blocks           %10.2f s CPU  %6.2f s wall\n", stretch.thread, stretch.wall);
    std::printf("simulation, 1 thread             %10.2f s CPU  %6.2f s wall  (%llu spins at level 4; best of 3)\n",
                simulatedOne.thread, simulatedOne.wall, static_cast<unsigned long long>(runOne.total.levelSpins[3]));
    std::printf("simulation, %d threads           %10.2f s CPU  %6.2f s wall  (%s figures as on 1 thread)\n", cores,
                simulatedEvery.process, simulatedEvery.wall, runEvery.total == runOne.total ? "the same" : "OTHER");
    std::printf("simulation 1 thread / bare loop  %10.2f (processor time; one stretch without blocks %.2f; "
                "against the bare loop drawing inline %.2f)\n",
                simulatedOne.thread / floor.thread, stretch.thread / floor.thread,
                simulatedOne.thread / floorInline.thread);
    std::printf("simulation %d threads / 1 thread  %10.2f (wall time)\n", cores, simulatedEvery.wall / simulatedOne.wall);

    // Which timing details move the player who never clicks, on the
    // independent timing model of the tests (the replay follows the game).
    constexpr uint64_t kModelSpins = 2'000'000;
    timing::Options served, frozen, restarted;
    frozen.flashServesHunt = false;
    restarted.timersKeepTheirPlace = false;
    const timing::Estimate a = timing::estimate(seed, served, kModelSpins);
    const timing::Estimate b = timing::estimate(seed, frozen, kModelSpins);
    const timing::Estimate c = timing::estimate(seed, restarted, kModelSpins);
    std::printf("never clicking, independent model, %llu spins:\n", static_cast<unsigned long long>(kModelSpins));
    std::printf("  as the game (hunt served in the flash)  %7.2f %% +- %.2f\n", 100 * a.value, 100 * a.error);
    std::printf("  hunt frozen in the bonus label's flash  %7.2f %% +- %.2f\n", 100 * b.value, 100 * b.error);
    std::printf("  a late tick restarts its timer          %7.2f %% +- %.2f\n", 100 * c.value, 100 * c.error);
    return 0;
}
