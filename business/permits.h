#pragma once
// The permit expiry: one kind of work (never advertising) is undone on every property.

#include <string>

#include "core/game_state.h"
#include "core/random.h"

namespace borvantia {

struct PermitExpiry {
    int item = 0;            // PropertyState item cleared, 1..5 (works 0..4)
    bool effective = false;  // at least one property lost that work
    std::string text;        // heading and one kind phrase per owned property
};

// Restarts the permit period, draws the item (without reseeding), clears it on
// every property, owned or not, and builds the text.
PermitExpiry expirePermits(GameState &s, Random &rng);

}  // namespace borvantia
