#pragma once
// What a player who plays by ear hears of a spin: plain words, no widgets.
// The five symbols first, then each group and what it paid (or the loss),
// the bonus level's moves, the money, and the hunt the spin started.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace borvantia {

// "coppia di domino, vinti 4$": a group of `size` equal symbols and its payout.
std::string groupPaidText(int16_t symbol, int16_t size, int32_t paid);

// Said with the first paying group that opens the holds.
inline constexpr char kHoldsOfferedText[] = "HOLD disponibili";

// "nessuna combinazione, persi 10$".
std::string spinLostText(int32_t stake);

// "bonus aumentato al livello 2", "bonus diminuito al livello 1, persi 7$":
// a level beyond either end moves money (`moved`, signed) instead.
std::string levelMovedText(bool rose, int16_t level, int32_t moved);

// The whole spin: "Rulli: domino, aereo, .... coppia di ..., denaro 95$",
// and ". <hunt>" when a hunt started.
std::string spinText(const std::array<int16_t, 5> &reels, const std::vector<std::string> &parts, int32_t money,
                     const std::string &hunt);

}  // namespace borvantia
