/*
 * Advances the business clock by one tick, reporting which period ran out, and checks whether
 * every property has all its works done.
 */
#include "business/clock.h"

namespace borvantia {

ClockEvent countClockTick(GameState &s)
{
    s.PermitTicks = static_cast<int16_t>(s.PermitTicks + 1);
    if (s.PermitTicks >= s.PermitPeriod)
        return ClockEvent::PermitExpiry;
    // A permit-expiry tick returns first, so the inspection counter does not advance on that tick.
    s.InspectionTicks = static_cast<int16_t>(s.InspectionTicks + 1);
    if (s.InspectionTicks >= s.InspectionPeriod) {
        s.InspectionTicks = 0;
        return ClockEvent::Inspection;
    }
    return ClockEvent::None;
}

bool allWorksDone(const GameState &s)
{
    for (int p = 0; p < kProperties; ++p)
        for (int w = 0; w < kWorks; ++w)
            if (s.workDone(w, p) != 1)
                return false;
    return true;
}

}  // namespace borvantia
