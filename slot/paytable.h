#pragma once
// The paytable: the win for a group of n equal symbols s at a stake and bonus level.

#include <cstdint>

#include "core/game_state.h"
#include "core/rule_constants.h"

namespace borvantia {

// Payout factor of a group of n equal symbols (2 COPPIA, 3 TRIS, 4 POKER, 5 STRIKE).
double payoutFactor(int n);

// ((f * Bet) * s) * BonusLevel in double precision, in that order, rounded half to even.
int16_t payoutFor(int s, int n, int16_t bet, int16_t bonusLevel);

// Fills Payout[1..17][2..5] for the state's Bet and BonusLevel.
void computePayouts(GameState &s);

// The stake after a click on "-1 $" (down) or "+1 $": one less but never
// below kMinStake, or one more but never above kMaxStake.
int16_t stakeAfterButton(int16_t bet, bool up);

}  // namespace borvantia
