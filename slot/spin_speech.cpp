/*
 * Builds the Italian sentences a player who plays by ear hears: a paid group, a lost spin and a
 * move of the bonus level. These become the parts that spinText joins after the five symbol names,
 * followed by the money and any hunt text.
 */
#include "slot/spin_speech.h"

#include <cctype>

#include "core/rule_constants.h"
#include "core/symbol_names.h"

namespace borvantia {

namespace {

std::string dollars(int64_t amount) { return std::to_string(amount) + "$"; }

// "coppia", "tris", "poker" or "strike"; a size without a name as its number.
std::string groupWord(int size)
{
    const std::string_view name = groupName(size);
    // A size that groupName leaves empty is spoken as its digits.
    if (name.empty())
        return std::to_string(size);
    std::string word(name);
    // Each character is cast to unsigned char before tolower, which keeps the call defined for
    // bytes above 127.
    for (char &c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace

std::string groupPaidText(int16_t symbol, int16_t size, int32_t paid)
{
    return groupWord(size) + " di " + std::string(symbolName(symbol)) + ", vinti " + dollars(paid);
}

std::string spinLostText(int32_t stake)
{
    return "nessuna combinazione, persi " + dollars(stake);
}

std::string levelMovedText(bool rose, int16_t level, int32_t moved)
{
    return std::string(rose ? "bonus aumentato" : "bonus diminuito") + " al livello " + std::to_string(level)
           + (moved > 0 ? ", vinti " + dollars(moved) : moved < 0 ? ", persi " + dollars(-int64_t{moved}) : std::string());
}

std::string spinText(const std::array<int16_t, 5> &reels, const std::vector<std::string> &parts, int32_t money,
                     const std::string &hunt)
{
    std::string text = "Rulli: ";
    for (size_t i = 0; i < reels.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::string(symbolName(reels[i]));
    text += ". ";
    // Each part ends with ", " so the money follows the last part directly: "..., coppia di
    // domino, vinti 4$, denaro 95$".
    for (const std::string &part : parts)
        text += part + ", ";
    text += "denaro " + dollars(money);
    if (!hunt.empty())
        text += ". " + hunt;
    return text;
}

}  // namespace borvantia
