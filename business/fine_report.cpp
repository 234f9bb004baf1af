/*
 * Builds the inspection's report text and fine from the game state. Separately, it decides whether
 * a fine loses the game and takes a fine from the money. inspectProperties walks properties 0 to
 * 11 in order and adds each owned one's missing works to both the text and the fine. payFine
 * subtracts through addMoney, which stops at the bottom of the range instead of wrapping.
 */
#include "business/fine_report.h"

#include "business/catalogue.h"
#include "core/numbers.h"

namespace borvantia {

const char *kindPhrase(int kind)
{
    static const char *const phrases[kKinds] = {"Negli Uffici ", "Negli Alberghi ", "Nei Negozzi "};
    // kind must be 0..2; p / kClasses gives that for every p from 0 to 11.
    return phrases[kind];
}

const char *workName(int w)
{
    return kWorkNames[size_t(w)].report.data();
}

InspectionReport inspectProperties(const GameState &s)
{
    std::string text = "Sono State Trovate Irregolarita':";
    text += kLineBreak;
    int64_t fine = 0;
    for (int p = 0; p < kProperties; ++p) {
        // Any ownership flag other than 1 skips the property entirely.
        if (s.owned(p) != 1)
            continue;
        bool missing = false;
        for (int w = 0; w < kWorks; ++w)
            missing = missing || s.workDone(w, p) == 0;
        if (missing)
            text += kindPhrase(p / kClasses);
        text += "Nei Rami:";
        text += kLineBreak;
        for (int w = 0; w < kWorks; ++w)
            if (s.workDone(w, p) == 0) {
                text += workName(w);
                // Each missing work costs twice its drawn cost: a cost of 150 adds 300.
                fine += 2 * static_cast<int64_t>(s.WorkCost[w][p]);
            }
        text += kLineBreak;
    }
    // Costs are at most 1288, so the sum stays far inside 32 bits; clamp all
    // the same so that a stray value from a player file cannot wrap.
    const auto total = clampToInt32(fine);
    text += "Totale Multa " + std::to_string(total) + "$";
    return {text, total};
}

bool fineEndsGame(int32_t money, int32_t fine)
{
    // Widened to 64 bits so the subtraction cannot overflow; money 50 and fine 50 give 0, which
    // ends the game.
    return static_cast<int64_t>(money) - fine <= 0;
}

void payFine(GameState &s, int32_t fine) { s.Money = addMoney(s.Money, -static_cast<int64_t>(fine)); }

}  // namespace borvantia
