#pragma once
// The symbol hunt's rules: where the next symbol pops up, what a click on the
// surface does, and what the hunt pays or costs when it ends.

#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/random.h"

namespace borvantia {

// A new spot and symbol for this tick, each from a fresh random number: HuntX
// 40 to 239, HuntY 0 to 99, HuntShown 5 to 13.
void drawHuntSpot(GameState &s, Random &rng);

// The popped-up symbol's hit square: strictly inside on all four sides.
bool onHitSquare(int16_t huntX, int16_t huntY, float x, float y);

enum class HuntClick { Miss, Hit, Wrong };
// A click on the surface at (x, y): a hit counts one more find, a wrong symbol
// costs the stake at once.
HuntClick clickHunt(GameState &s, float x, float y);
// A key on the surface: a click on the popped-up symbol `shown`, the one the
// player saw when the key went down.
HuntClick pressHunt(GameState &s, int16_t shown);

// Bet x HuntHits x BonusLevel, held inside the 32-bit range.
int32_t huntAmount(const GameState &s);

// Three finds complete the hunt: the bonus is added to the money.
void payCompletedHunt(GameState &s);
// Its ticker message, worked out anew when it is shown, after the block.
std::string completedMessage(const GameState &s);

struct HuntOutcome {
    std::string ticker;  // the ticker message
    int32_t color = 0;   // its colour
};
// The time is up: the finds so far are paid, or with none the penalty taken.
HuntOutcome huntTimeUp(GameState &s);

// One tick of the countdown; true when the time has just run out.
bool countDownHunt(float &timeLeft);

}  // namespace borvantia
