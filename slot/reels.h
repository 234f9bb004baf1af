#pragma once
// The reels of the slot machine: drawing the start of a spin and stepping the
// running reels, one 100 ms tick at a time.

#include <cstdint>
#include <functional>

#include "core/game_state.h"
#include "core/random.h"

namespace borvantia {

// One reel's symbol from the generator: 1 to 17, all equally likely.
int16_t drawReelSymbol(Random &rng);

// Every reel that is not held draws its start symbol (1 to 17) and the tick on
// which it stops: (i + 1) x power plus 0 to 9. The generator is reseeded from
// the clock before each reel's draw. Held reels keep all four of their values.
void startSpin(GameState &s, Random &rng, int16_t power, const std::function<int32_t()> &secondsSinceMidnight);

struct ReelTick {
    bool advanced[kReels] = {};  // the reel moved on to a new symbol this tick
    bool allStopped = false;     // the spin is over: settle it in this same tick
};

// One tick for the five reels, left to right: each runs one step; a reel that
// reaches its stopping tick stops where it is, the others advance one symbol
// (17 wraps round to 1).
ReelTick stepReels(GameState &s);

}  // namespace borvantia
