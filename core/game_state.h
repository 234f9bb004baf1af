#pragma once
// Every variable of a running game, with the widths the player file stores
// (int16_t for counters and flags, int32_t for money and colours).

#include <cstdint>

namespace borvantia {

constexpr int kReels = 5;
constexpr int kSymbols = 17;
constexpr int kKinds = 3;      // 0 offices, 1 hotels, 2 shops
constexpr int kClasses = 4;    // "Classe 1" .. "Classe 4"
constexpr int kProperties = kKinds * kClasses;
constexpr int kWorks = 6;
constexpr int kItems = kWorks + 1;  // item 0 owned, item w + 1 work w done

struct GameState {
    // Reels
    int16_t ReelSymbol[kReels] = {};
    int16_t ReelStopped[kReels] = {};
    int16_t ReelStep[kReels] = {};
    int16_t ReelStopAt[kReels] = {};
    int16_t Hold[kReels] = {};
    int16_t ReelMatched[kReels] = {};

    // Slot machine
    int32_t Money = 0;
    int16_t Bet = 0;
    int16_t BonusLevel = 0;
    int16_t BonusSteps = 0;
    int16_t WinCount = 0;
    int16_t LossCount = 0;
    int16_t HoldTurns = 0;
    int16_t HoldTurnCount = 0;
    int16_t LaunchPower = 0;
    int16_t Payout[kSymbols + 1][6] = {};  // [symbol 1..17][group size 2..5]
    int32_t NormalBackColor = 0;
    int32_t NormalForeColor = 0;

    // Ticker and symbol hunt
    int16_t TickerLamp = 0;
    int16_t HuntSymbol = 0;
    int16_t HuntShown = 0;
    int16_t HuntX = 0;
    int16_t HuntY = 0;
    int16_t HuntHits = 0;

    // Business
    int16_t PropertyState[kItems][kClasses][kKinds] = {};  // (item, class, kind)
    int16_t PropertyPrice[kProperties] = {};
    int32_t WorkCost[kWorks][kProperties] = {};             // (work, property)
    int16_t SelKind = 0;
    int16_t SelClass = 0;
    int32_t BankBalance = 0;
    int16_t InspectionTicks = 0;
    int16_t InspectionPeriod = 0;
    int16_t PermitTicks = 0;
    int16_t PermitPeriod = 0;

    int16_t &owned(int p) { return PropertyState[0][p % kClasses][p / kClasses]; }
    int16_t owned(int p) const { return PropertyState[0][p % kClasses][p / kClasses]; }
    int16_t &workDone(int w, int p) { return PropertyState[w + 1][p % kClasses][p / kClasses]; }
    int16_t workDone(int w, int p) const { return PropertyState[w + 1][p % kClasses][p / kClasses]; }

    bool operator==(const GameState &) const = default;
};

// The money is gone: the game is lost.
constexpr bool outOfMoney(int32_t money) { return money <= 0; }
inline bool outOfMoney(const GameState &s) { return outOfMoney(s.Money); }

// The variable half of a new game: everything to its new-game value, except the
// two captured colours, which a new game leaves alone. Prices, work costs and the
// first property come from the property catalogue afterwards.
void resetForNewGame(GameState &s);

}  // namespace borvantia
