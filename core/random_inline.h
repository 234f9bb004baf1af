#pragma once
// The generator's draw written inline, for the loops that draw billions of
// times (the odds' simulation): Random::next() is this same function.

#include <cstdint>

#include "core/random.h"

namespace borvantia {

// The state's bits, mixed: each of the 64 input bits moves about half of the output's.
inline uint64_t mixedBits(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The next draw of `rng`, uniform in [0, 1): 53 random bits make a double.
inline double nextDraw(Random &rng)
{
    rng.jump(1);
    return static_cast<double>(mixedBits(rng.state()) >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace borvantia
