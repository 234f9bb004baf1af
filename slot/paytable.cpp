#include "slot/paytable.h"

#include "core/numbers.h"

namespace borvantia {

double payoutFactor(int n)
{
    switch (n) {
    case 2: return 0.03;
    case 3: return 0.3;
    case 4: return 0.8;
    case 5: return 1.4;
    default: return 0.0;
    }
}

int16_t payoutFor(int s, int n, int16_t bet, int16_t bonusLevel)
{
    // Each product rounds to double on its own; the order decides the exact halves
    // (stake 3, symbol 15, three of a kind is 13.499999999999998 and pays 13).
    double v = payoutFactor(n) * bet;
    v = v * s;
    v = v * bonusLevel;
    return toInt16(v);
}

void computePayouts(GameState &st)
{
    for (int s = 1; s <= kSymbols; ++s)
        for (int n = 2; n <= 5; ++n)
            st.Payout[s][n] = payoutFor(s, n, st.Bet, st.BonusLevel);
}

int16_t stakeAfterButton(int16_t bet, bool up)
{
    if (up) {
        const auto raised = static_cast<int16_t>(bet + 1);
        return raised > kMaxStake ? kMaxStake : raised;
    }
    const auto lowered = static_cast<int16_t>(bet - 1);
    return lowered < kMinStake ? kMinStake : lowered;
}

}  // namespace borvantia
