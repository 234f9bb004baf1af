/*
 * Draws the start of a spin and steps the running reels, one tick per call. startSpin gives each
 * reel that is not held a start symbol, a zeroed step count and a stopping tick. stepReels then
 * counts steps until every reel has reached its stopping tick, and the caller settles the spin on
 * the tick that reports all five stopped.
 */
#include "slot/reels.h"

#include "core/numbers.h"
#include "slot/reel_draw.h"

namespace borvantia {

int16_t drawReelSymbol(Random &rng) { return drawReelSymbolInline(rng); }

void startSpin(GameState &s, Random &rng, int16_t power, const std::function<int32_t()> &secondsSinceMidnight)
{
    for (int i = 0; i < kReels; ++i) {
        if (s.Hold[i] != 0)
            continue;
        rng.reseed(secondsSinceMidnight());
        s.ReelSymbol[i] = drawReelSymbol(rng);
        s.ReelStopped[i] = 0;
        s.ReelStep[i] = 0;
        // The product is 16-bit arithmetic; the lever keeps it small (at most 5 x 20).
        const int16_t base = static_cast<int16_t>((i + 1) * power);
        // The stopping tick grows with the reel's position, so reels to the right stop later: at
        // power 20, reel 1 (i = 0) stops on tick 20 to 29 and reel 5 on tick 100 to 109.
        s.ReelStopAt[i] = static_cast<int16_t>(base + floorToInt(10 * rng.next()));
    }
}

ReelTick stepReels(GameState &s)
{
    ReelTick tick;
    int stopped = 0;
    for (int i = 0; i < kReels; ++i) {
        // The cap keeps the 16-bit step count from wrapping round to a negative value.
        if (s.ReelStep[i] < INT16_MAX)
            s.ReelStep[i] = static_cast<int16_t>(s.ReelStep[i] + 1);
        // The step is clamped to the stopping tick, so a stopped reel stays stopped on later ticks
        // and its symbol no longer changes.
        if (s.ReelStep[i] >= s.ReelStopAt[i]) {
            s.ReelStopped[i] = 1;
            s.ReelStep[i] = s.ReelStopAt[i];
        }
        if (s.ReelStopped[i] == 0) {
            s.ReelSymbol[i] = static_cast<int16_t>(s.ReelSymbol[i] + 1);
            if (s.ReelSymbol[i] == 18)
                s.ReelSymbol[i] = 1;
            tick.advanced[i] = true;
        }
        stopped += s.ReelStopped[i];
    }
    tick.allStopped = stopped == kReels;
    return tick;
}

}  // namespace borvantia
