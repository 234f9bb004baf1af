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
#include "slot/odds.h"
#include "slot/reels.h"
#include "slot/timeline.h"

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

    // The floor: five draws a spin, tallied by symbol.
    std::array<uint64_t, kSymbols + 1> tally{};
    const double floor = seconds([&] {
        Random rng(seed);
        for (uint64_t n = 0; n < spins; ++n)
            for (int reel = 0; reel < kReels; ++reel)
                ++tally[static_cast<std::size_t>(drawReelSymbol(rng))];
    });

    Simulation sim(seed);
    const double simulated = seconds([&] { sim.run(spins); });

    uint64_t drawn = 0;
    for (uint64_t t : tally)
        drawn += t;
    std::printf("exact sheet (best of 5)          %10.1f ms CPU\n", sheetBest * 1e3);
    std::printf("pull at once, %llu spins x 3 ways %7.2f s CPU  (largest standard error %.4f)\n",
                static_cast<unsigned long long>(pull.spins), replay,
                std::max({pull.standardError.value[0], pull.standardError.value[1], pull.standardError.value[2]}));
    std::printf("bare loop, %llu spins       %10.2f s CPU  (%llu symbols drawn)\n",
                static_cast<unsigned long long>(spins), floor, static_cast<unsigned long long>(drawn));
    std::printf("simulation, %llu spins      %10.2f s CPU  (%llu spins at level 4)\n",
                static_cast<unsigned long long>(spins), simulated,
                static_cast<unsigned long long>(sim.tally().levelSpins[3]));
    std::printf("simulation / bare loop           %10.2f\n", simulated / floor);
    return 0;
}
