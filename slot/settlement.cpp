#include "slot/settlement.h"

#include <algorithm>

#include "core/numbers.h"
#include "slot/paytable.h"

namespace borvantia {

namespace {
// The ticker's note on a 10 % step: one tenth of the new balance, after its sign.
std::string tenthNote(const char *sign, int32_t money)
{
    std::string note = sign;
    note += std::to_string(money / 10);
    note += '$';
    return note;
}
}  // namespace

int Groups::count() const
{
    return static_cast<int>(std::count_if(std::begin(size), std::end(size), [](int16_t n) { return n > 1; }));
}

Groups groupReels(GameState &s)
{
    Groups g;
    for (int16_t &m : s.ReelMatched)
        m = 0;
    for (int k = 0; k < 4; ++k) {
        // ReelMatched(k) itself is not asked: a reel already counted further
        // left finds no unmatched partner and stays a group of one.
        for (int i = k + 1; i < kReels; ++i) {
            if (s.ReelSymbol[i] == s.ReelSymbol[k] && s.ReelMatched[i] == 0) {
                g.size[k] = static_cast<int16_t>(g.size[k] + 1);
                s.ReelMatched[i] = 1;
            }
        }
    }
    return g;
}

namespace {
double barValue(int16_t steps, int16_t count) { return (100.0 / steps) * count; }
}  // namespace

GroupWin payGroup(GameState &s, int16_t symbol, int16_t size)
{
    GroupWin w;
    w.symbol = symbol;
    w.size = size;
    if (symbol >= 1 && symbol <= kSymbols && size >= 2 && size <= 5)
        s.Money = addMoney(s.Money, s.Payout[symbol][size]);
    if (s.HoldTurns == 0) {
        s.HoldTurns = 2;
        w.holdsOffered = true;
    }
    s.WinCount = static_cast<int16_t>(s.WinCount + 1);
    w.winBar = barValue(s.BonusSteps, s.WinCount);
    if (s.WinCount == s.BonusSteps) {
        w.levelUp = true;
        s.WinCount = 0;
        s.BonusLevel = static_cast<int16_t>(s.BonusLevel + 1);
        if (s.BonusLevel > kMaxLevel) {
            s.BonusLevel = kMaxLevel;
            const int32_t before = s.Money;
            s.Money = tenPercentMore(s.Money);
            w.beyondTop = true;
            w.tenPercent = s.Money - before;
            // One tenth of the new balance, not the amount added.
            w.note = tenthNote("E +", s.Money);
        }
    }
    return w;
}

bool countHoldTurn(GameState &s)
{
    if (s.HoldTurns == 0)
        return false;
    s.HoldTurnCount = static_cast<int16_t>(s.HoldTurnCount + 1);
    if (s.HoldTurnCount < s.HoldTurns)
        return false;
    s.HoldTurnCount = 0;
    s.HoldTurns = 0;
    for (int16_t &h : s.Hold)
        h = 0;
    return true;
}

SpinLoss countLoss(GameState &s)
{
    SpinLoss l;
    s.LossCount = static_cast<int16_t>(s.LossCount + 1);
    l.lossBar = barValue(s.BonusSteps, s.LossCount);
    if (s.LossCount == s.BonusSteps) {
        l.levelDown = true;
        s.LossCount = 0;
        s.BonusLevel = static_cast<int16_t>(s.BonusLevel - 1);
        if (s.BonusLevel < kMinLevel) {
            s.BonusLevel = kMinLevel;
            const int32_t before = s.Money;
            s.Money = tenPercentLess(s.Money);
            l.belowBottom = true;
            l.tenPercent = s.Money - before;
            l.note = tenthNote("E ", s.Money);
        }
    }
    return l;
}

int32_t tenPercentMore(int32_t money) { return toInt32(money + money / 10.0); }
int32_t tenPercentLess(int32_t money) { return toInt32(money - money / 10.0); }

void takeStake(GameState &s) { s.Money = addMoney(s.Money, -static_cast<int64_t>(s.Bet)); }

bool lowerStakeToMoney(GameState &s)
{
    if (s.Money >= s.Bet)
        return false;
    s.Bet = toInt16(static_cast<double>(s.Money));
    return true;
}

HuntStart huntStartFor(int16_t symbol, int16_t bonusLevel)
{
    HuntStart h;
    h.symbol = symbol;
    h.ticks = huntTicks(bonusLevel);
    h.intervalMs = huntIntervalMs(bonusLevel);
    return h;
}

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
