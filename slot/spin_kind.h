#pragma once
// What five reels show, by the groups the settlement finds in them: the kind
// of a spin, as the game's history and the odds count it.

#include <array>
#include <cstdint>

#include "slot/settlement.h"

namespace borvantia {

// What five reels show, by the groups the settlement finds in them.
enum class SpinKind { None, Pair, TwoPairs, Three, ThreeAndPair, Four, Five };
constexpr int kSpinKinds = 7;
// Inline: the simulation asks it of every spin.
inline SpinKind spinKind(const Groups &groups)
{
    // Each of the four start reels counts 1, or n when it is the leftmost reel
    // of a group of n; the sum of their squares tells the kinds apart without
    // a branch: none 4, pair 7, two pairs 10, three 12, three and pair 15,
    // four 19, five 28. No other sum can come out of the grouping.
    static constexpr std::array<int, 29> kBySquares = [] {
        std::array<int, 29> t{};
        t[4] = static_cast<int>(SpinKind::None);
        t[7] = static_cast<int>(SpinKind::Pair);
        t[10] = static_cast<int>(SpinKind::TwoPairs);
        t[12] = static_cast<int>(SpinKind::Three);
        t[15] = static_cast<int>(SpinKind::ThreeAndPair);
        t[19] = static_cast<int>(SpinKind::Four);
        t[28] = static_cast<int>(SpinKind::Five);
        return t;
    }();
    int squares = 0;
    for (int16_t n : groups.size)
        squares += n * n;
    if (squares < 0 || squares >= static_cast<int>(kBySquares.size()))
        return SpinKind::None;
    return static_cast<SpinKind>(kBySquares[static_cast<std::size_t>(squares)]);
}

}  // namespace borvantia
