#pragma once
// The inspection: a report of the works missing on every owned property and a
// fine of twice their drawn costs.

#include <cstdint>
#include <string>

#include "core/game_state.h"

namespace borvantia {

// Line breaks in the business clock's texts are a carriage return alone.
constexpr char kLineBreak = '\r';

// "Negli Uffici ", "Negli Alberghi ", "Nei Negozzi " (kind 0..2).
const char *kindPhrase(int kind);
// "Arredamento " .. "Pubblicita' " (work 0..5), as the report names them.
const char *workName(int w);

struct InspectionReport {
    std::string text;   // heading, one block per owned property, "Totale Multa N$"
    int32_t fine = 0;   // 2 x the cost of every missing work of every owned property
};

InspectionReport inspectProperties(const GameState &s);

// The fine is taken only when the money covers it strictly; otherwise the game is lost.
bool fineEndsGame(int32_t money, int32_t fine);
// A fine the money covers, taken from it.
void payFine(GameState &s, int32_t fine);

}  // namespace borvantia
