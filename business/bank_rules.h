#pragma once
// Transfers between cash and the bank account, in steps of 100 dollars. A
// transfer needs 200 in its source, so at least 100 stays there; below that it
// is refused silently.

#include "core/game_state.h"

namespace borvantia {

constexpr int32_t kBankStep = 100;

// "Preleva 100$": true when it took place.
bool withdrawFromBank(GameState &s);
// "Versa 100$": true when it took place.
bool depositToBank(GameState &s);
// "Estingui": the whole balance to cash, with no minimum.
void closeBankAccount(GameState &s);

}  // namespace borvantia
