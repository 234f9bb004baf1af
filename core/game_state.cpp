/*
 * Puts a game state back to a new game's values, except the two normal colours, which survive the
 * reset.
 */
#include "core/game_state.h"

#include "core/rule_constants.h"

namespace borvantia {

void resetForNewGame(GameState &s)
{
    const int32_t back = s.NormalBackColor;
    const int32_t fore = s.NormalForeColor;
    // Assigning a default GameState zeroes every counter, flag and array in one step.
    s = GameState{};
    s.NormalBackColor = back;
    s.NormalForeColor = fore;
    s.Money = kNewGameMoney;
    s.BonusLevel = 1;
    s.LaunchPower = 5;
    s.BonusSteps = kBonusSteps;
    s.Bet = kNewGameStake;
    s.InspectionPeriod = kInspectionPeriod;
    s.PermitPeriod = kPermitPeriod;
}

}  // namespace borvantia
