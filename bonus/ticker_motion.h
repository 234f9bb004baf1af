#pragma once
// The moving ticker message, counted in ticks: it rises half a pixel per tick
// into the strip, then slides out to the right two pixels per tick.

#include <cstdint>

namespace borvantia {

// The tick handler's own variables; they survive new games and are not saved.
struct TickerMotion {
    int16_t TickerState = 0;  // phase 0 idle, 1 rising, 2 risen, 3 sliding
    float TickerPos = 0;      // Top while rising, Left while sliding
    int16_t TickerBlink = 0;  // 0: the next blinking tick hides the strip
};

}  // namespace borvantia
