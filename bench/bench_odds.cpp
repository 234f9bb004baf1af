// The odds sheet's cost: the exact sheet, the default timeline replay of a
// player who pulls again at once, and the simulation held against its floor, a
// bare loop that only draws five reel symbols a spin from the same generator
// and tallies them. Usage: bench_odds [SPINS] (10^8 by default).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/random.h"
#include "odds/odds.h"
#include "slot/reels.h"
#include "odds/timeline.h"
#include "support/timing_model.h"

using namespace borvantia;

namespace {

// Processor time of this thread: the machine may be shared, wall time is not
// the loop's own.
double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename Work>
double seconds(Work &&work)
{
    const double start = cpuNow();
    work();
    return cpuNow() - start;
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

    PullAtOnce pull;
    const double replay = seconds([&] { pull = pullAtOnce(seed, 10, computeOddsSheet().level); });

    // The floor: five draws a spin, tallied by symbol. The machine may be
    // shared: the floor and the simulation take turns, three rounds, and
    // each keeps its best round.
    std::array<uint64_t, kSymbols + 1> tally{};
    double floor = 1e9;
    double simulated = 1e9;
    uint64_t levelFour = 0;
    for (int round = 0; round < 3; ++round) {
        tally = {};
        floor = std::min(floor, seconds([&] {
            Random rng(seed);
            for (uint64_t n = 0; n < spins; ++n)
                for (int reel = 0; reel < kReels; ++reel)
                    ++tally[static_cast<std::size_t>(drawReelSymbol(rng))];
        }));
        Simulation sim(seed);
        simulated = std::min(simulated, seconds([&] { sim.run(spins); }));
        levelFour = sim.tally().levelSpins[3];
    }

    uint64_t drawn = 0;
    for (uint64_t t : tally)
        drawn += t;
    std::printf("exact sheet (best of 5)          %10.1f ms CPU\n", sheetBest * 1e3);
    std::printf("pull at once, %llu spins x 4 players %5.2f s CPU  (largest standard error %.4f)\n",
                static_cast<unsigned long long>(pull.spins), replay,
                std::max({pull.standardError.value[0], pull.standardError.value[1], pull.standardError.value[2],
                          pull.reactionError}));
    std::printf("bare loop, %llu spins       %10.2f s CPU  (%llu symbols drawn; best of 3)\n",
                static_cast<unsigned long long>(spins), floor, static_cast<unsigned long long>(drawn));
    std::printf("simulation, %llu spins      %10.2f s CPU  (%llu spins at level 4; best of 3)\n",
                static_cast<unsigned long long>(spins), simulated, static_cast<unsigned long long>(levelFour));
    std::printf("simulation / bare loop           %10.2f\n", simulated / floor);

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
