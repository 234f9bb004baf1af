#include "business/bank_rules.h"

namespace borvantia {

bool withdrawFromBank(GameState &s)
{
    if (static_cast<int64_t>(s.BankBalance) - kBankStep < kBankStep)
        return false;
    s.BankBalance -= kBankStep;
    s.Money += kBankStep;
    return true;
}

bool depositToBank(GameState &s)
{
    if (static_cast<int64_t>(s.Money) - kBankStep < kBankStep)
        return false;
    s.BankBalance += kBankStep;
    s.Money -= kBankStep;
    return true;
}

void closeBankAccount(GameState &s)
{
    s.Money += s.BankBalance;
    s.BankBalance = 0;
}

}  // namespace borvantia
