#pragma once
// The settlement of a spin: groups of equal symbols, the win and loss steps,
// the bonus level with its 10 % rule beyond either end, and the hold offer.
// The controller applies each result to the board between the steps.

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/game_state.h"
#include "core/numbers.h"
#include "core/rule_constants.h"

namespace borvantia {

// GroupSize(k) for the start reels 0 to 3: the size of the group counted at
// reel k, its leftmost reel (2 to 5), or 1. Marks every reel counted into a
// group further left in ReelMatched.
struct Groups {
    int16_t size[4] = {1, 1, 1, 1};
    int count() const;  // groups of two or more
    bool won() const { return size[0] + size[1] + size[2] + size[3] > 4; }
};
Groups groupReels(GameState &s);

// What one paying group did, for the controller to show.
struct GroupWin {
    int16_t symbol = 0;
    int16_t size = 0;
    bool holdsOffered = false;  // the HOLD labels open, the stake buttons close
    double winBar = 0;          // the "+" bar
    bool levelUp = false;       // redraw the board, flash the label, announce it
    bool beyondTop = false;     // a level-up at level 4: 10 % more money instead
    int32_t tenPercent = 0;     // the money that 10 % added
    std::string note;           // "E +110$" beyond the top level, else empty
};
// Pays a group of size equal symbols from the paytable, offers holds if none
// are offered, counts the win and, at the tenth, raises the bonus level.
GroupWin payGroup(GameState &s, int16_t symbol, int16_t size);

// After the groups of a won spin: the offer counts one more winning settlement
// and is withdrawn at the second, releasing every hold. True when withdrawn.
bool countHoldTurn(GameState &s);

struct SpinLoss {
    double lossBar = 0;  // the "-" bar
    bool levelDown = false;
    bool belowBottom = false;  // a level-down at level 1: 10 % less money instead
    int32_t tenPercent = 0;    // the money that 10 % took (zero or negative)
    std::string note;          // "E 90$" below the bottom level, else empty
};
// Counts a lost spin and, at the tenth, lowers the bonus level. The stake is
// taken afterwards, once the board has been redrawn.
SpinLoss countLoss(GameState &s);

// The 10 % beyond either end of the bonus level, rounded half to even.
int32_t tenPercentMore(int32_t money);
int32_t tenPercentLess(int32_t money);

// A symbol hunt follows a group of a middle symbol, 5 to 13.
inline bool startsHunt(int16_t symbol) { return isHuntSymbol(symbol); }

// The hunt a settlement starts: the symbol to find, the ticks it may last and
// the time between them, all from the bonus level after the spin's counts.
struct HuntStart {
    int16_t symbol = 0;
    int16_t ticks = 0;
    int16_t intervalMs = 0;
};
HuntStart huntStartFor(int16_t symbol, int16_t bonusLevel);

// A lost spin's stake, the only place where a spin takes it.
void takeStake(GameState &s);

// The stake falls to the money left when the money is below it. The stake is
// 16 bits wide: a balance beyond its range gives its nearest end. True when
// the stake was lowered.
bool lowerStakeToMoney(GameState &s);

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
    for (int k = 0; k < 4; ++k)
        if (r.groups.size[k] > 1)
            steps.groupFlashed();
    if (steps.ended())
        return r;
    steps.paytableHidden();

    r.won = r.groups.won();
    if (r.won) {
        for (int k = 0; k < 4; ++k) {
            const int16_t symbol = s.ReelSymbol[k];
            if (r.groups.size[k] <= 1 || symbol == 0)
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

    for (int k = 0; k < 4; ++k) {
        if (r.groups.size[k] > 1 && startsHunt(s.ReelSymbol[k])) {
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
    if (s.Money <= 0) {
        r.moneyGone = true;
        steps.moneyGone();
    }
    return r;
}

// The settlement with nothing between its steps.
SpinSettlement settleSpin(GameState &s);

}  // namespace borvantia
