#pragma once
// The property catalogue: prices, drawn work costs, the first property, and the
// bank's valuation of a property for sale.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/random.h"
#include "core/rule_constants.h"

namespace borvantia {

// propertyPrice(p), (p + 1) x 100: offices 100..400, hotels 500..800, shops
// 900..1200 (core/rule_constants.h).

// The property as the player reads it: "Uffici Classe 2".
std::string propertyName(int p);
// The six works as each place names them.
struct WorkNames {
    std::string_view tab;     // the status panel's tab
    std::string_view label;   // the label on the tab; its runs of spaces wrap it into a heading and two items
    std::string_view title;   // as the player is told of it
    std::string_view report;  // in the inspection report, with the report's trailing space
};
inline constexpr std::array<WorkNames, kWorks> kWorkNames = {{
    {"Arredo", "Arredamento", "Arredamento", "Arredamento "},
    {"Ristrutturare", "Ristrutturazione Completa", "Ristrutturazione Completa", "Ristrutturazione "},
    {"Impianti", "Impianti:      Elettrici  Telefonoci", "Impianti", "Impianti "},
    {"Igene", "Igene:         Dipendenti   Ambienti", "Igene", "Igene "},
    {"Contabilita'", "Contabilita':       Generale      Tasse", "Contabilita'", "Contabilita' "},
    {"Pubblicita'", "Pubblicita':       Cartelloni     Spot TV", "Pubblicita'", "Pubblicita' "},
}};
// The work as the player is told of it: "Arredamento", "Ristrutturazione
// Completa", "Impianti", "Igene", "Contabilita'", "Pubblicita'".
std::string_view workTitle(int w);

// 100 + Int(r x 100) x (p + 1) for a fresh uniform r.
int32_t drawWorkCost(int p, Random &rng);

// The data half of opening the catalogue: the first property owned, the prices,
// and all 72 work costs drawn anew (after reseeding from the clock).
void initCatalogue(GameState &s, Random &rng, int32_t secondsSinceMidnight);

// A property button is enabled for purchase when its price is strictly below the money.
constexpr bool affordable(int16_t price, int32_t money) { return price < money; }

// Half the drawn costs of the works done on property p, by integer division.
int32_t saleValuation(const GameState &s, int p);

// A purchase that would leave no money ends the game instead of being refused.
constexpr bool purchaseEndsGame(int32_t money, int16_t price) { return static_cast<int64_t>(money) - price <= 0; }

// A work needs strictly more money than it costs.
constexpr bool canPayWork(int32_t money, int32_t cost)
{
    return !(static_cast<int64_t>(money) - cost <= 0 || money < cost);
}

// A sold property: its six works undone and its owned flag cleared.
void releaseProperty(GameState &s, int p);

// A purchase the money covers: the price taken, the property owned.
void buyProperty(GameState &s, int p);

// A work the money covers: its cost taken, the work done.
void payWork(GameState &s, int w, int p);

// The proceeds of a sale: the valuation credited to the bank. When the account
// cannot hold it, nothing changes and the result is false; the property is
// then not to be released.
bool creditSale(GameState &s, int p);

}  // namespace borvantia
