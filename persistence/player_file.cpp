/*
 * Converts a GameState to the fixed-layout little-endian player file and back. forEachScalar lists
 * every scalar field with its byte offset. Encoding passes it a lambda that writes through Writer,
 * and decoding one that reads through Reader, so both directions share one field list. Each
 * field's size, 2 or 4 bytes, picks the width. After reading, decoding runs invalidField and
 * returns the state only if every value passes.
 */
#include "persistence/player_file.h"

#include <algorithm>

#include "core/rule_constants.h"

namespace borvantia {

namespace {

class Writer {
public:
    explicit Writer(PlayerBytes &b) : b_(b) {}
    // Stores the two's-complement bits low byte first, so -2 becomes FE FF.
    void i16(std::size_t at, int16_t v)
    {
        const auto u = static_cast<uint16_t>(v);
        b_[at] = static_cast<uint8_t>(u & 0xFF);
        b_[at + 1] = static_cast<uint8_t>(u >> 8);
    }
    void i32(std::size_t at, int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            b_[at + k] = static_cast<uint8_t>((u >> (8 * k)) & 0xFF);
    }

private:
    PlayerBytes &b_;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : b_(b) {}
    // Joins the low and high bytes and casts back to signed, so FE FF reads as -2. at + 1 must lie
    // inside the span.
    int16_t i16(std::size_t at) const
    {
        return static_cast<int16_t>(static_cast<uint16_t>(b_[at] | (b_[at + 1] << 8)));
    }
    // Builds the value from four bytes, least significant first, then reinterprets it as signed.
    int32_t i32(std::size_t at) const
    {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(b_[at + k]) << (8 * k);
        return static_cast<int32_t>(u);
    }

private:
    std::span<const uint8_t> b_;
};

// Every scalar field with its offset, so that encoding and decoding walk one table.
template <typename State, typename Fn>
void forEachScalar(State &s, Fn &&fn)
{
    using namespace offsets;
    fn(Money, s.Money);
    fn(LossCount, s.LossCount);
    fn(BonusSteps, s.BonusSteps);
    fn(WinCount, s.WinCount);
    fn(BonusLevel, s.BonusLevel);
    fn(Bet, s.Bet);
    fn(NormalBackColor, s.NormalBackColor);
    fn(NormalForeColor, s.NormalForeColor);
    fn(HoldTurns, s.HoldTurns);
    fn(HoldTurnCount, s.HoldTurnCount);
    fn(LaunchPower, s.LaunchPower);
    fn(TickerLamp, s.TickerLamp);
    fn(HuntX, s.HuntX);
    fn(HuntY, s.HuntY);
    fn(HuntSymbol, s.HuntSymbol);
    fn(HuntShown, s.HuntShown);
    fn(HuntHits, s.HuntHits);
    fn(BankBalance, s.BankBalance);
    fn(InspectionTicks, s.InspectionTicks);
    fn(InspectionPeriod, s.InspectionPeriod);
    fn(PermitTicks, s.PermitTicks);
    fn(PermitPeriod, s.PermitPeriod);
    fn(SelClass, s.SelClass);
    fn(SelKind, s.SelKind);
    // Each reel takes 12 bytes, six 2-byte fields in a row, so reel 1 starts at 9 + 12 = 21.
    for (int r = 0; r < kReels; ++r) {
        const std::size_t at = Reels + 12 * r;
        fn(at, s.ReelSymbol[r]);
        fn(at + 2, s.ReelStopped[r]);
        fn(at + 4, s.ReelStep[r]);
        fn(at + 6, s.ReelStopAt[r]);
        fn(at + 8, s.Hold[r]);
        fn(at + 10, s.ReelMatched[r]);
    }
    // The offset comes from offsets::propertyState. For example, item 2, class 1, kind 0 lands at
    // 121 + 2 * ((0 * 4 + 1) * 7 + 2) = 139.
    for (int kind = 0; kind < kKinds; ++kind)
        for (int cls = 0; cls < kClasses; ++cls)
            for (int item = 0; item < kItems; ++item)
                fn(propertyState(item, cls, kind), s.PropertyState[item][cls][kind]);
    for (int p = 0; p < kProperties; ++p)
        fn(PropertyPrice + 2 * p, s.PropertyPrice[p]);
    for (int p = 0; p < kProperties; ++p)
        for (int w = 0; w < kWorks; ++w)
            fn(workCost(w, p), s.WorkCost[w][p]);
    // Payouts are kept for runs of 2 to 5, with symbols numbered from 1. Symbol 1 with n = 3 sits
    // at 601 + 2 * (17 * 1 + 0) = 635.
    for (int n = 2; n <= 5; ++n)
        for (int sym = 1; sym <= kSymbols; ++sym)
            fn(payout(sym, n), s.Payout[sym][n]);
}

bool inRange(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }
bool isFlag(int16_t v) { return v == 0 || v == 1; }

}  // namespace

// Bytes past five are dropped, and a shorter name is padded with spaces, so an empty input gives
// five spaces.
SlotName slotName(std::span<const uint8_t> text)
{
    SlotName name;
    name.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), kNameSize), name.begin());
    return name;
}

// Starts from all-zero bytes and copies the name into bytes 0 to 4 before the fields are written.
// The clock interval comes from the caller rather than the state, so it is written last on its
// own.
PlayerBytes encodePlayerFile(const SlotName &name, const GameState &s, int32_t clockInterval)
{
    PlayerBytes bytes{};
    std::copy(name.begin(), name.end(), bytes.begin());
    Writer w(bytes);
    // The value arrives by copy, and sizeof chooses i16 or i32 at compile time, so each field's
    // declared type fixes its width in the file.
    forEachScalar(s, [&w](std::size_t at, auto value) {
        if constexpr (sizeof(value) == 2)
            w.i16(at, value);
        else
            w.i32(at, value);
    });
    w.i32(offsets::ClockInterval, clockInterval);
    return bytes;
}

// Works on partial files. The name comes from however many bytes exist, padded with spaces, and
// money is read only when all kSlotSummarySize bytes are present.
SlotSummary readSlotSummary(std::span<const uint8_t> bytes)
{
    SlotSummary row;
    row.name = slotName(bytes.first(std::min(bytes.size(), kNameSize)));
    if (bytes.size() >= kSlotSummarySize)
        row.money = Reader(bytes).i32(offsets::Money);
    return row;
}

// Checks run in a fixed order and the first failure's name is returned. A bound that depends on
// another field is checked after that field's own check, such as ReelStep after ReelStopAt.
std::string invalidField(const GameState &s)
{
    for (int r = 0; r < kReels; ++r) {
        if (!inRange(s.ReelSymbol[r], 0, kSymbols)) return "ReelSymbol";
        if (!isFlag(s.ReelStopped[r])) return "ReelStopped";
        // The latest stop: the last reel at the deepest pull, plus 9.
        if (!inRange(s.ReelStopAt[r], 0, kReels * kLeverBottom + 9)) return "ReelStopAt";
        if (!inRange(s.ReelStep[r], 0, s.ReelStopAt[r])) return "ReelStep";
        if (!isFlag(s.Hold[r])) return "Hold";
        if (!isFlag(s.ReelMatched[r])) return "ReelMatched";
    }
    // BonusSteps of at least 1 keeps the ranges below non-empty; with BonusSteps 4, both counters
    // may be 0 to 3.
    if (s.BonusSteps < 1) return "BonusSteps";
    if (!inRange(s.WinCount, 0, s.BonusSteps - 1)) return "WinCount";
    if (!inRange(s.LossCount, 0, s.BonusSteps - 1)) return "LossCount";
    if (!inRange(s.BonusLevel, kMinLevel, kMaxLevel)) return "BonusLevel";
    if (!inRange(s.Bet, kMinStake, kMaxStake)) return "Bet";
    if (s.HoldTurns != 0 && s.HoldTurns != kHoldTurnsOffered) return "HoldTurns";
    if (!inRange(s.HoldTurnCount, 0, 1)) return "HoldTurnCount";
    if (!inRange(s.LaunchPower, kLeverRest, kLeverBottom)) return "LaunchPower";
    if (!inRange(s.TickerLamp, 0, 2)) return "TickerLamp";
    // For HuntX, HuntSymbol and HuntShown, zero is accepted as well as the hunt values.
    if (s.HuntX != 0 && !inRange(s.HuntX, kHuntLeft, kHuntLeft + kHuntWidth - 1)) return "HuntX";
    if (!inRange(s.HuntY, 0, kHuntHeight - 1)) return "HuntY";
    if (s.HuntSymbol != 0 && !isHuntSymbol(s.HuntSymbol)) return "HuntSymbol";
    if (s.HuntShown != 0 && !isHuntSymbol(s.HuntShown)) return "HuntShown";
    if (s.HuntHits < 0) return "HuntHits";
    if (s.BankBalance < 0) return "BankBalance";
    if (s.InspectionPeriod < 1) return "InspectionPeriod";
    if (!inRange(s.InspectionTicks, 0, s.InspectionPeriod - 1)) return "InspectionTicks";
    if (s.PermitPeriod < 1) return "PermitPeriod";
    if (!inRange(s.PermitTicks, 0, s.PermitPeriod - 1)) return "PermitTicks";
    if (!inRange(s.SelClass, 0, kClasses - 1)) return "SelClass";
    if (!inRange(s.SelKind, 0, kKinds - 1)) return "SelKind";
    for (int p = 0; p < kProperties; ++p) {
        for (int item = 0; item < kItems; ++item)
            if (!isFlag(s.PropertyState[item][p % kClasses][p / kClasses])) return "PropertyState";
        // A price must equal what propertyPrice gives, so any altered price is rejected.
        if (s.PropertyPrice[p] != propertyPrice(p)) return "PropertyPrice";
        for (int w = 0; w < kWorks; ++w) {
            if (!isDrawnWorkCost(p, s.WorkCost[w][p])) return "WorkCost";
        }
    }
    return {};
}

DecodeResult decodePlayerFile(std::span<const uint8_t> bytes)
{
    DecodeResult result;
    // The size check comes first so every Reader access below stays inside the span; bytes beyond
    // the layout are ignored.
    if (bytes.size() < kPlayerFileSize) {
        result.status = DecodeStatus::TooShort;
        return result;
    }
    GameState s;
    const Reader r(bytes);
    // Here the value is a reference, so the same field list that wrote a field now fills it.
    forEachScalar(s, [&r](std::size_t at, auto &value) {
        if constexpr (sizeof(value) == 2)
            value = r.i16(at);
        else
            value = r.i32(at);
    });
    result.field = invalidField(s);
    if (!result.field.empty()) {
        result.status = DecodeStatus::InvalidValue;
        return result;
    }
    // The state is set only after every check passes; on any failure it stays default-constructed.
    result.state = s;
    return result;
}

}  // namespace borvantia
