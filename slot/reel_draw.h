#pragma once
// One reel's symbol from the generator, written inline for the loops that
// draw billions of them (the odds' simulation): drawReelSymbol is this.

#include <cstdint>

#include "core/numbers.h"
#include "core/random_inline.h"

namespace borvantia {

// 1 to 17, all equally likely.
inline int16_t drawReelSymbolInline(Random &rng) { return static_cast<int16_t>(floorToInt(17 * nextDraw(rng)) + 1); }

}  // namespace borvantia
