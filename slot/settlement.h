#pragma once
// The settlement of a spin: groups of equal symbols, the win and loss steps,
// the bonus level with its 10 % rule beyond either end, and the hold offer.
// The controller applies each result to the board between the steps.

#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/numbers.h"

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
    std::string note;    // "E 90$" below the bottom level, else empty
};
// Counts a lost spin and, at the tenth, lowers the bonus level. The stake is
// taken afterwards, once the board has been redrawn.
SpinLoss countLoss(GameState &s);

// The 10 % beyond either end of the bonus level, rounded half to even.
int32_t tenPercentMore(int32_t money);
int32_t tenPercentLess(int32_t money);

// A symbol hunt follows a group of a middle symbol, 5 to 13.
inline bool startsHunt(int16_t symbol) { return symbol > 4 && symbol < 14; }

// A lost spin's stake, the only place where a spin takes it.
void takeStake(GameState &s);

// The stake falls to the money left when the money is below it. The stake is
// 16 bits wide: a balance beyond its range gives its nearest end. True when
// the stake was lowered.
bool lowerStakeToMoney(GameState &s);

}  // namespace borvantia
