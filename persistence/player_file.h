#pragma once
// The player file: 741 bytes of fixed layout, little-endian, no header.
//   0 name (5 bytes)   5 Money   9 reels (5 x 6 Integers)   69 LossCount ...
//   121 PropertyState  289 PropertyPrice  313 WorkCost  601 Payout  737 clock interval

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/game_state.h"

namespace borvantia {

constexpr std::size_t kPlayerFileSize = 741;
constexpr std::size_t kNameSize = 5;
using PlayerBytes = std::array<uint8_t, kPlayerFileSize>;
using SlotName = std::array<uint8_t, kNameSize>;

// Byte offsets of the layout.
namespace offsets {
constexpr std::size_t Name = 0, Money = 5, Reels = 9, LossCount = 69, BonusSteps = 71, WinCount = 73,
                      BonusLevel = 75, Bet = 77, NormalBackColor = 79, NormalForeColor = 83, HoldTurns = 87,
                      HoldTurnCount = 89, LaunchPower = 91, TickerLamp = 93, HuntX = 95, HuntY = 97,
                      HuntSymbol = 99, HuntShown = 101, HuntHits = 103, BankBalance = 105,
                      InspectionTicks = 109, InspectionPeriod = 111, PermitTicks = 113, PermitPeriod = 115,
                      SelClass = 117, SelKind = 119, PropertyState = 121, PropertyPrice = 289, WorkCost = 313,
                      Payout = 601, ClockInterval = 737;
constexpr std::size_t propertyState(int item, int cls, int kind)
{
    return PropertyState + 2 * ((kind * 4 + cls) * 7 + item);
}
constexpr std::size_t workCost(int w, int p) { return WorkCost + 4 * (6 * p + w); }
constexpr std::size_t payout(int s, int n) { return Payout + 2 * (17 * (n - 2) + s - 1); }
}  // namespace offsets

// What a slot row of the save panel reads of a file: the name and the money.
constexpr std::size_t kSlotSummarySize = offsets::Money + 4;

// The slot name as stored: filled up with spaces to five characters.
SlotName slotName(std::span<const uint8_t> text);
// How a slot saved under a blank name is named to the player.
inline constexpr char kUnnamedSlot[] = "senza nome";

PlayerBytes encodePlayerFile(const SlotName &name, const GameState &s, int32_t clockInterval);

// What a slot row shows: the stored name (five spaces where the file holds
// none) and money (0 where the file holds none).
struct SlotSummary {
    SlotName name;
    int32_t money = 0;
};
SlotSummary readSlotSummary(std::span<const uint8_t> bytes);

enum class DecodeStatus { Ok, TooShort, InvalidValue };
struct DecodeResult {
    DecodeStatus status = DecodeStatus::Ok;
    GameState state;
    std::string field;  // the first field whose value no running game can hold
};
// Reads a whole player file and checks that a running game could hold every
// value of it; on anything else the state is left default and the status says why.
DecodeResult decodePlayerFile(std::span<const uint8_t> bytes);

// Empty when every value is one a running game can hold, else the field's name.
std::string invalidField(const GameState &s);

}  // namespace borvantia
