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

// The sizes the ticker reads from its widgets, in pixels.
struct TickerFrame {
    float frameLeft = 0;     // Left of the frame in the window
    float frameWidth = 633;  // outer width of the frame
    float stripHeight = 33;  // height of the moving strip
};

// What one tick does to the moving strip.
struct TickerStep {
    enum class Show { Keep, Hide, Show };
    Show visibility = Show::Keep;
    bool moveTop = false;
    float top = 0;
    bool moveLeft = false;
    float left = 0;
    bool stopTimer = false;  // the message has ended
};

// Ticker modes (TickerLamp): 1 blinking, 2 a request to stop the running
// message, anything else steady.
constexpr int16_t kTickerSteady = 0;
constexpr int16_t kTickerBlinking = 1;
constexpr int16_t kTickerStop = 2;

// One tick of the moving message.
TickerStep tickTicker(TickerMotion &m, int16_t lamp, const TickerFrame &frame);

}  // namespace borvantia
