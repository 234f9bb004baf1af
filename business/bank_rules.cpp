/*
 * Moves cash between Money and BankBalance one step at a time. transferRefusal refuses a move, and
 * a step is clipped to what the receiving side can hold, so a transfer keeps the sum of the two.
 */
#include "business/bank_rules.h"

#include <algorithm>

#include "core/numbers.h"

namespace borvantia {

namespace {

// The part of a step that a balance can still take: the step, or less near the
// top of the range.
int32_t roomFor(int32_t balance, int32_t step)
{
    // For example, a balance 30 below INT32_MAX takes only 30.
    return static_cast<int32_t>(std::min<int64_t>(step, int64_t{INT32_MAX} - balance));
}

int32_t moveStep(int32_t &from, int32_t &to)
{
    if (transferRefusal(from, to) != BankRefusal::None)
        return 0;
    const int32_t moved = roomFor(to, kBankStep);
    from -= moved;
    to += moved;
    return moved;
}

}  // namespace

BankRefusal transferRefusal(int32_t from, int32_t to)
{
    // Worked in 64 bits so that a negative source cannot wrap: 199 is refused and 200 is allowed.
    if (static_cast<int64_t>(from) - kBankStep < kBankStep)
        return BankRefusal::SourceTooLow;
    if (roomFor(to, kBankStep) <= 0)
        return BankRefusal::DestinationFull;
    return BankRefusal::None;
}

int32_t withdrawFromBank(GameState &s) { return moveStep(s.BankBalance, s.Money); }

int32_t depositToBank(GameState &s) { return moveStep(s.Money, s.BankBalance); }

void closeBankAccount(GameState &s)
{
    const int64_t sum = static_cast<int64_t>(s.Money) + s.BankBalance;
    s.Money = clampToInt32(sum);
    // Whatever exceeds the 32-bit cash stays as balance, which keeps the sum.
    s.BankBalance = static_cast<int32_t>(sum - s.Money);
}

bool bankCanTake(int32_t balance, int32_t amount)
{
    return static_cast<int64_t>(balance) + amount <= INT32_MAX;
}

}  // namespace borvantia
