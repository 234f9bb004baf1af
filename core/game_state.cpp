#include "core/game_state.h"

#include "core/rule_constants.h"

namespace borvantia {

void resetForNewGame(GameState &s)
{
    const int32_t back = s.NormalBackColor;
    const int32_t fore = s.NormalForeColor;
    s = GameState{};
    s.NormalBackColor = back;
    s.NormalForeColor = fore;
    s.Money = 100;
    s.BonusLevel = 1;
    s.LaunchPower = 5;
    s.BonusSteps = kBonusSteps;
    s.Bet = 10;
    s.InspectionPeriod = 1200;
    s.PermitPeriod = 2000;
}

}  // namespace borvantia
