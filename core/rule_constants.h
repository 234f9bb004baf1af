#pragma once
// The numbers the rules are made of, each in one place: the rules, the checks
// of a loaded player file and the odds all read them from here.

#include <array>
#include <cstdint>
#include <string_view>

namespace borvantia {

// The groups of equal symbols, by size 2 to 5, as the board names them.
constexpr int kMinGroup = 2;
constexpr int kMaxGroup = 5;
constexpr std::array<std::string_view, 4> kGroupNames = {"COPPIA", "TRIS", "POKER", "STRIKE"};
constexpr std::string_view groupName(int size)
{
    return size >= kMinGroup && size <= kMaxGroup ? kGroupNames[size_t(size - kMinGroup)] : std::string_view();
}

// The lever: it rests at 5 and is pulled down to at most 20; the pull's depth
// is the launch power.
constexpr int16_t kLeverRest = 5;
constexpr int16_t kLeverBottom = 20;

// The business clock ticks once a second; a player file stores this interval.
constexpr int32_t kBusinessClockMs = 1000;

// The stake: the stake buttons keep it from 1 to 100.
constexpr int16_t kMinStake = 1;
constexpr int16_t kMaxStake = 100;

// The bonus level runs from 1 to 4; ten paying groups raise it, ten lost
// spins lower it (a new game's BonusSteps).
constexpr int16_t kMinLevel = 1;
constexpr int16_t kMaxLevel = 4;
constexpr int kLevels = kMaxLevel - kMinLevel + 1;
constexpr int16_t kBonusSteps = 10;

// The symbol hunt. A group of a middle symbol starts it; it lasts 20 ticks
// per bonus level, 700 - 70 x level ms apart; each tick pops up one of the
// middle symbols with its top-left corner at x 40 to 239, y 0 to 99.
constexpr int16_t kFirstHuntSymbol = 5;
constexpr int16_t kLastHuntSymbol = 13;
constexpr int kHuntSymbols = kLastHuntSymbol - kFirstHuntSymbol + 1;
constexpr int16_t kHuntLeft = 40;
constexpr int kHuntWidth = 200;  // HuntX from kHuntLeft to kHuntLeft + kHuntWidth - 1
constexpr int kHuntHeight = 100;  // HuntY from 0 to kHuntHeight - 1
constexpr int kHuntFinds = 3;     // finds that complete a hunt
constexpr bool isHuntSymbol(int symbol) { return symbol >= kFirstHuntSymbol && symbol <= kLastHuntSymbol; }
constexpr int16_t huntTicks(int level) { return static_cast<int16_t>(20 * level); }
constexpr int16_t huntIntervalMs(int level) { return static_cast<int16_t>(700 - 70 * level); }
// After a hunt's outcome, and after a wrong click in it, the window stands still this long.
constexpr int kHuntPauseMs = 5000;

// A new game: its money and stake, and the business clock's periods in its
// one-second ticks (an inspection every 20 minutes, a permit expiry every 2000 s).
constexpr int32_t kNewGameMoney = 100;
constexpr int16_t kNewGameStake = 10;
// A win offers the holds for this many winning settlements (0: none offered).
constexpr int16_t kHoldTurnsOffered = 2;
constexpr int16_t kInspectionPeriod = 1200;
constexpr int16_t kPermitPeriod = 2000;

// The property catalogue, p = kind x 4 + class: the price (p + 1) x 100, and
// each work's cost 100 + k x (p + 1) (drawnWorkCost) with k drawn from 0 to 99.
constexpr int16_t propertyPrice(int p) { return static_cast<int16_t>((p + 1) * 100); }
constexpr int32_t kWorkCostBase = 100;
constexpr int kWorkCostDraws = 100;  // k from 0 to kWorkCostDraws - 1
constexpr int32_t drawnWorkCost(int p, int k) { return kWorkCostBase + k * (p + 1); }
// Whether `cost` is one that drawnWorkCost(p, k) gives for some k.
constexpr bool isDrawnWorkCost(int p, int64_t cost)
{
    const int64_t extra = cost - kWorkCostBase;
    return extra >= 0 && extra % (p + 1) == 0 && extra / (p + 1) <= kWorkCostDraws - 1;
}
// The three kinds of property, as the property menu names them.
constexpr std::array<std::string_view, 3> kPropertyGroupNames = {"Uffici", "Alberghi", "Negozzi"};

}  // namespace borvantia
