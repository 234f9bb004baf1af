#pragma once
// Transfers between cash and the bank account, in steps of 100 dollars. A
// transfer needs 200 in its source, so at least 100 stays there; below that it
// is refused silently. A transfer keeps the sum of cash and balance: where the
// other side cannot hold all of it, only what fits moves (or nothing).

#include "core/game_state.h"

namespace borvantia {

constexpr int32_t kBankStep = 100;

// Why a transfer of a step from one side to the other would not take place.
enum class BankRefusal {
    None,            // it takes place
    SourceTooLow,    // the source would keep less than a step
    DestinationFull, // the other side is at the top of its range
};
BankRefusal transferRefusal(int32_t from, int32_t to);
inline BankRefusal withdrawalRefusal(const GameState &s) { return transferRefusal(s.BankBalance, s.Money); }
inline BankRefusal depositRefusal(const GameState &s) { return transferRefusal(s.Money, s.BankBalance); }

// "Preleva 100$": the dollars moved, a step or, near the top of the cash's
// range, what still fits; 0 when refused.
int32_t withdrawFromBank(GameState &s);
// "Versa 100$": the same, from cash to the account.
int32_t depositToBank(GameState &s);
// "Estingui": the whole balance to cash, with no minimum. Whatever the cash
// cannot hold stays in the account.
void closeBankAccount(GameState &s);

// True when the account can take amount more without passing the top of its range.
bool bankCanTake(int32_t balance, int32_t amount);

}  // namespace borvantia
