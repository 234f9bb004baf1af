#pragma once
// The counting half of a tick of the business clock, and the completion check.

#include "core/game_state.h"

namespace borvantia {

enum class ClockEvent {
    None,          // counted; only the completion check follows
    PermitExpiry,  // the permit period is over: the tick does nothing else
    Inspection,    // the inspection period is over; the completion check follows it
};

// Counts one second toward the permit expiry and, on any other tick, toward the
// inspection; the inspection counter restarts here, the permit counter in
// expirePermits.
ClockEvent countClockTick(GameState &s);

// Every work of every property done (72 flags, ownership not looked at).
bool allWorksDone(const GameState &s);

}  // namespace borvantia
