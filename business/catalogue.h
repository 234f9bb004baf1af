#pragma once
// The property catalogue: prices, drawn work costs, the first property, and the
// bank's valuation of a property for sale.

#include <cstdint>

#include "core/game_state.h"
#include "core/random.h"

namespace borvantia {

// (p + 1) x 100: offices 100..400, hotels 500..800, shops 900..1200.
constexpr int16_t propertyPrice(int p) { return static_cast<int16_t>((p + 1) * 100); }

// 100 + Int(r x 100) x (p + 1) for a fresh uniform r.
int32_t drawWorkCost(int p, Random &rng);

// The data half of opening the catalogue: the first property owned, the prices,
// and all 72 work costs drawn anew (after reseeding from the clock).
void initCatalogue(GameState &s, Random &rng, int32_t secondsSinceMidnight);

// A property button is enabled for purchase when its price is strictly below the money.
constexpr bool affordable(int16_t price, int32_t money) { return price < money; }

// Half the drawn costs of the works done on property p, by integer division.
int32_t saleValuation(const GameState &s, int p);

}  // namespace borvantia
