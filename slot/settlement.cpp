/*
 * Holds the out-of-line parts of settlement: the ticker's 10 % note, the count of real groups, the
 * default level hooks and the settlement run with no hooks.
 */
#include "slot/settlement.h"

#include <algorithm>

#include "slot/paytable.h"

namespace borvantia {

std::string tenthNote(bool stepped, const char *sign, int32_t money)
{
    if (!stepped)
        return {};
    std::string note = sign;
    // Integer division drops the remainder: a balance of 1105 with sign "E +" gives "E +110$".
    note += std::to_string(money / 10);
    note += '$';
    return note;
}

int Groups::count() const
{
    return static_cast<int>(std::count_if(std::begin(size), std::end(size), [](int16_t n) { return n > 1; }));
}

// The payout table follows the bonus level, so both default hooks recompute it as soon as the
// level moves.
void SettlementSteps::levelRose(const GroupWin &) { computePayouts(s); }
void SettlementSteps::levelFell(const SpinLoss &) { computePayouts(s); }

SpinSettlement settleSpin(GameState &s)
{
    struct Defaults final : SettlementSteps {
        using SettlementSteps::SettlementSteps;
    } steps(s);
    return settleSpin(s, steps);
}

}  // namespace borvantia
