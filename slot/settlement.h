#pragma once
// The settlement of a spin: groups of equal symbols, the win and loss steps,
// the bonus level with its 10 % rule beyond either end, and the hold offer.
// The controller applies each result to the board between the steps.

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/game_state.h"
#include "core/numbers.h"
#include "core/rule_constants.h"

// The rules below are defined inline: the simulations settle hundreds of
// millions of spins, and each step is a few comparisons that cost less than
// a call.

namespace borvantia {

// GroupSize(k) for the start reels 0 to 3: the size of the group counted at
// reel k, its leftmost reel (2 to 5), or 1. Marks every reel counted into a
// group further left in ReelMatched.
struct Groups {
    int16_t size[4] = {1, 1, 1, 1};
    int count() const;  // groups of two or more
    bool won() const { return size[0] + size[1] + size[2] + size[3] > 4; }
    // The start reels of the groups, reel k at bit k: walked lowest bit first,
    // they come left to right, one step per group and no guess per reel.
    unsigned startReels() const
    {
        return unsigned(size[0] > 1) | unsigned(size[1] > 1) << 1 | unsigned(size[2] > 1) << 2 |
               unsigned(size[3] > 1) << 3;
    }
};
inline Groups groupReels(GameState &s)
{
    // Counting reel by reel, left to right, comes to this: a reel is marked
    // when a reel further left shows its symbol, and an unmarked reel is the
    // leftmost of its group, whose size is the count of its symbol from there
    // on. (A marked reel finds no unmarked partner and stays a group of one.)
    // Worked out without branches: the simulations group hundreds of
    // millions of random spins, where every branch would be a guess.
    const int16_t *r = s.ReelSymbol;
    const int e01 = r[1] == r[0], e02 = r[2] == r[0], e03 = r[3] == r[0], e04 = r[4] == r[0];
    const int e12 = r[2] == r[1], e13 = r[3] == r[1], e14 = r[4] == r[1];
    const int e23 = r[3] == r[2], e24 = r[4] == r[2];
    const int e34 = r[4] == r[3];
    const int m1 = e01, m2 = e02 | e12, m3 = e03 | e13 | e23, m4 = e04 | e14 | e24 | e34;
    s.ReelMatched[0] = 0;
    s.ReelMatched[1] = static_cast<int16_t>(m1);
    s.ReelMatched[2] = static_cast<int16_t>(m2);
    s.ReelMatched[3] = static_cast<int16_t>(m3);
    s.ReelMatched[4] = static_cast<int16_t>(m4);
    Groups g;
    g.size[0] = static_cast<int16_t>(1 + e01 + e02 + e03 + e04);
    g.size[1] = static_cast<int16_t>(1 + (e12 + e13 + e14) * (1 - m1));
    g.size[2] = static_cast<int16_t>(1 + (e23 + e24) * (1 - m2));
    g.size[3] = static_cast<int16_t>(1 + e34 * (1 - m3));
    return g;
}

// The 10 % beyond either end of the bonus level, rounded half to even.
inline int32_t tenPercentMore(int32_t money) { return toInt32(money + money / 10.0); }
inline int32_t tenPercentLess(int32_t money) { return toInt32(money - money / 10.0); }

// The ticker's note on a 10 % step: one tenth of the new balance after its
// sign ("E +110$", "E 90$"), or nothing without the step.
std::string tenthNote(bool stepped, const char *sign, int32_t money);
// A progress bar's value for a count of wins or losses.
inline double bonusBarValue(int16_t steps, int16_t count) { return (100.0 / steps) * count; }

// What one paying group did, for the controller to show.
struct GroupWin {
    int16_t symbol = 0;
    int16_t size = 0;
    bool holdsOffered = false;  // the HOLD labels open, the stake buttons close
    int16_t barSteps = 0;       // the "+" bar: BonusSteps and the win count
    int16_t barCount = 0;       // before a level-up resets it
    bool levelUp = false;       // redraw the board, flash the label, announce it
    bool beyondTop = false;     // a level-up at level 4: 10 % more money instead
    int32_t tenPercent = 0;     // the money that 10 % added
    int32_t moneyAfter = 0;     // the balance after this group's payout and 10 %
    // "E +110$" beyond the top level, else empty.
    std::string note() const { return tenthNote(beyondTop, "E +", moneyAfter); }
    double winBar() const { return bonusBarValue(barSteps, barCount); }
};
// Pays a group of size equal symbols from the paytable, offers holds if none
// are offered, counts the win and, at the tenth, raises the bonus level.
inline GroupWin payGroup(GameState &s, int16_t symbol, int16_t size)
{
    GroupWin w;
    w.symbol = symbol;
    w.size = size;
    if (symbol >= 1 && symbol <= kSymbols && size >= 2 && size <= 5)
        s.Money = addMoney(s.Money, s.Payout[symbol][size]);
    if (s.HoldTurns == 0) {
        s.HoldTurns = kHoldTurnsOffered;
        w.holdsOffered = true;
    }
    s.WinCount = static_cast<int16_t>(s.WinCount + 1);
    w.barSteps = s.BonusSteps;
    w.barCount = s.WinCount;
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
        }
    }
    w.moneyAfter = s.Money;
    return w;
}

// After the groups of a won spin: the offer counts one more winning settlement
// and is withdrawn at the second, releasing every hold. True when withdrawn.
inline bool countHoldTurn(GameState &s)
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

struct SpinLoss {
    int16_t barSteps = 0;      // the "-" bar: BonusSteps and the loss count
    int16_t barCount = 0;      // before a level-down resets it
    bool levelDown = false;
    bool belowBottom = false;  // a level-down at level 1: 10 % less money instead
    int32_t tenPercent = 0;    // the money that 10 % took (zero or negative)
    int32_t moneyAfter = 0;    // the balance after the 10 %, before the stake
    // "E 90$" below the bottom level, else empty.
    std::string note() const { return tenthNote(belowBottom, "E ", moneyAfter); }
    double lossBar() const { return bonusBarValue(barSteps, barCount); }
};
// Counts a lost spin and, at the tenth, lowers the bonus level. The stake is
// taken afterwards, once the board has been redrawn.
inline SpinLoss countLoss(GameState &s)
{
    SpinLoss l;
    s.LossCount = static_cast<int16_t>(s.LossCount + 1);
    l.barSteps = s.BonusSteps;
    l.barCount = s.LossCount;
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
        }
    }
    l.moneyAfter = s.Money;
    return l;
}

// A symbol hunt follows a group of a middle symbol, 5 to 13.
inline bool startsHunt(int16_t symbol) { return isHuntSymbol(symbol); }

// The hunt a settlement starts: the symbol to find, the ticks it may last and
// the time between them, all from the bonus level after the spin's counts.
struct HuntStart {
    int16_t symbol = 0;
    int16_t ticks = 0;
    int16_t intervalMs = 0;
};
inline HuntStart huntStartFor(int16_t symbol, int16_t bonusLevel)
{
    HuntStart h;
    h.symbol = symbol;
    h.ticks = huntTicks(bonusLevel);
    h.intervalMs = huntIntervalMs(bonusLevel);
    return h;
}

// A lost spin's stake, the only place where a spin takes it.
inline void takeStake(GameState &s) { s.Money = addMoney(s.Money, -static_cast<int64_t>(s.Bet)); }

// The stake falls to the money left when the money is below it, but never
// below the smallest stake: with the money gone the game is over, and the
// board shows a stake and a paytable a player could play, not a negative
// one. True when the stake was lowered.
inline bool lowerStakeToMoney(GameState &s)
{
    const int32_t floor = s.Money < kMinStake ? kMinStake : s.Money;
    if (floor >= s.Bet)
        return false;
    s.Bet = static_cast<int16_t>(floor);
    return true;
}

// ---- A whole settlement, in the game's order ---------------------------------

// What one settlement did, as values.
struct SpinSettlement {
    Groups groups;
    bool won = false;
    int paidGroups = 0;
    GroupWin wins[2];           // the paying groups, left to right
    SpinLoss loss;              // on a lost spin
    bool holdsWithdrawn = false;
    int32_t payouts = 0;        // the groups' payouts, summed
    int32_t stakeTaken = 0;     // the stake a lost spin took
    int32_t tenPercent = 0;     // money moved beyond the ends of the level range
    int levelSteps = 0;         // up (1 or 2) or down (-1), 10 % steps included
    int huntStarts = 0;         // 0, 1 or 2: a second start replaces the first
    HuntStart hunt;             // the start that stands
    bool stakeLowered = false;
    bool moneyGone = false;     // the money is gone: game over
};

// What runs between the settlement's steps. The window flashes, redraws and
// announces there, and lets events run; a model needs no more than the
// paytable kept in step with the level, which these defaults do. Each hook is
// declared here and overridden with `override` in a final class: a misspelt
// hook does not compile, and every call is bound at compile time.
struct SettlementSteps {
    GameState &s;
    explicit SettlementSteps(GameState &state) : s(state) {}
    virtual void spinEnded() {}
    virtual void groupFlashed() {}
    virtual void paytableHidden() {}
    virtual void groupPaid(const GroupWin &) {}
    virtual void levelRose(const GroupWin &);
    virtual void cellPaid(const GroupWin &) {}
    virtual void groupsPaid() {}
    virtual void holdsWithdrawn() {}
    virtual void spinLost(const SpinLoss &) {}
    virtual void levelFell(const SpinLoss &);
    virtual void stakeButtonsFreed() {}
    virtual void huntStarted(const HuntStart &) {}
    virtual void stakeLowered() {}
    virtual void moneyGone() {}
    // True once the game this spin belongs to has ended while a step let
    // events run: the settlement stops there.
    virtual bool ended() const { return false; }

protected:
    ~SettlementSteps() = default;
};

// Settles the spin the five reels show, in the game's order: the groups, their
// flashes, every group paid at the level in force (a tenth win raises the level
// before the next group is paid), or the loss counted and the stake taken; the
// hunts started at the level after those counts; the stake lowered to the money
// left; the end of the money. The window, the odds sheet's exact model and its
// simulations all settle through here. Steps reads and hooks the steps above.
template <typename Steps>
SpinSettlement settleSpin(GameState &s, Steps &steps)
{
    static_assert(std::is_final_v<Steps>, "the hooks are bound at compile time in a final class");
    SpinSettlement r;
    s.LaunchPower = 5;
    steps.spinEnded();
    r.groups = groupReels(s);
    for (unsigned m = r.groups.startReels(); m != 0; m &= m - 1)
        steps.groupFlashed();
    if (steps.ended())
        return r;
    steps.paytableHidden();

    r.won = r.groups.won();
    if (r.won) {
        for (unsigned m = r.groups.startReels(); m != 0; m &= m - 1) {
            const int k = std::countr_zero(m);
            const int16_t symbol = s.ReelSymbol[k];
            if (symbol == 0)
                continue;
            const int32_t before = s.Money;
            GroupWin &win = r.wins[r.paidGroups++];
            win = payGroup(s, symbol, r.groups.size[k]);
            r.payouts = addMoney(r.payouts, static_cast<int64_t>(s.Money) - before - win.tenPercent);
            r.tenPercent = addMoney(r.tenPercent, win.tenPercent);
            steps.groupPaid(win);
            if (win.levelUp) {
                ++r.levelSteps;
                steps.levelRose(win);
                if (steps.ended())
                    return r;
            }
            steps.cellPaid(win);
        }
        steps.groupsPaid();
        if (countHoldTurn(s)) {
            r.holdsWithdrawn = true;
            steps.holdsWithdrawn();
        }
    } else {
        r.loss = countLoss(s);
        r.tenPercent = r.loss.tenPercent;
        steps.spinLost(r.loss);
        if (r.loss.levelDown) {
            --r.levelSteps;
            steps.levelFell(r.loss);
            if (steps.ended())
                return r;
        }
        steps.stakeButtonsFreed();
        const int32_t before = s.Money;
        takeStake(s);
        r.stakeTaken = before - s.Money;
    }

    for (unsigned m = r.groups.startReels(); m != 0; m &= m - 1) {
        const int k = std::countr_zero(m);
        if (startsHunt(s.ReelSymbol[k])) {
            r.hunt = huntStartFor(s.ReelSymbol[k], s.BonusLevel);
            ++r.huntStarts;
            steps.huntStarted(r.hunt);
        }
    }

    if (lowerStakeToMoney(s)) {
        r.stakeLowered = true;
        steps.stakeLowered();
        if (steps.ended())
            return r;
    }
    if (outOfMoney(s)) {
        r.moneyGone = true;
        steps.moneyGone();
    }
    return r;
}

// The settlement with nothing between its steps.
SpinSettlement settleSpin(GameState &s);

}  // namespace borvantia
