/*
 * Carries out a permit expiry: it restarts the permit counter, draws one work item, clears it on
 * all twelve properties and builds the text.
 */
#include "business/permits.h"

#include "business/fine_report.h"
#include "core/numbers.h"

namespace borvantia {

PermitExpiry expirePermits(GameState &s, Random &rng)
{
    PermitExpiry e;
    s.PermitTicks = 0;
    e.text = "Sono Scaduti alcuni Permessi:";
    e.text += kLineBreak;
    // next() is below 1, so the floor of five times it is 0..4 and the item 1..5.
    e.item = floorToInt(rng.next() * 5) + 1;
    for (int p = 0; p < kProperties; ++p) {
        int16_t &flag = s.PropertyState[e.item][p % kClasses][p / kClasses];
        if (flag == 1) {
            flag = 0;
            e.effective = true;
        }
        if (s.owned(p) == 1)
            e.text += kindPhrase(p / kClasses);
    }
    return e;
}

}  // namespace borvantia
