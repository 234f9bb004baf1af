#pragma once
// The seventeen symbols named after their pictures, in Italian: the one list
// every place that names a symbol uses (screen-reader names of the reels, the
// paytable and the symbol hunt, and the odds sheet).

#include <array>
#include <string_view>

#include "core/game_state.h"

namespace borvantia {

inline constexpr std::array<std::string_view, kSymbols + 1> kSymbolNames = {
    "",                   // 0: no symbol
    "lettera i",          // a ball above a pillar on a square foot
    "punto esclamativo",  // a wedge above a ball
    "barra",              // an upright square bar with a zigzag band
    "teiera",
    "cassetta postale",
    "orologio",
    "lampadina",
    "domino",
    "aereo",
    "mappamondo",         // a written sheet in front of a globe
    "atomo",
    "stivaletto",
    "cubo magico",
    "trombetta",          // a bulb horn
    "lettera A",
    "lettera X",
    "razzo",
};

// The name of symbol n (1 to 17); empty for 0 (no symbol) and anything outside.
constexpr std::string_view symbolName(int n)
{
    return n >= 1 && n <= kSymbols ? kSymbolNames[static_cast<std::size_t>(n)] : std::string_view{};
}

}  // namespace borvantia
