#include "bonus/hunt_speech.h"

#include <cmath>

#include "core/rule_constants.h"
#include "core/symbol_names.h"

namespace borvantia {

namespace {

std::string name(int16_t symbol) { return std::string(symbolName(symbol)); }

std::string dollars(int32_t amount) { return std::to_string(amount) + "$"; }

}  // namespace

int huntSecondsLeft(float ticksLeft, int intervalMs)
{
    if (ticksLeft <= 0 || intervalMs <= 0)
        return 0;
    return static_cast<int>(std::ceil(double(ticksLeft) * intervalMs / 1000.0));
}

std::string huntTickText(int16_t shown, int16_t wanted)
{
    return shown == wanted ? "Eccolo, " + name(shown) : name(shown);
}

std::string huntStateText(int16_t wanted, int secondsLeft, int16_t finds)
{
    return "trova " + name(wanted) + ", " + std::to_string(secondsLeft)
           + (secondsLeft == 1 ? " secondo" : " secondi") + ", trovati " + std::to_string(finds) + " di " + std::to_string(kHuntFinds);
}

std::string huntStartText(int16_t wanted, int secondsLeft)
{
    return "Caccia al simbolo: trova " + name(wanted) + ", " + std::to_string(secondsLeft) + " secondi";
}

bool isHuntStartText(const std::string &text) { return text.starts_with("Caccia al simbolo: trova "); }

int huntWordsMs(const std::string &text)
{
    // Measured with espeak-ng's Italian voice at a screen reader's default
    // rate: about 43 ms a character, a number said in words (a digit counts
    // seven characters, "$" is " dollari") and a pause at each mark; the base
    // is the time the screen reader takes to begin, with room to spare: after
    // a find it first says the key that made it ("spazio"), which on a busy
    // machine took up to a second.
    constexpr int kBaseMs = 2600;
    constexpr int kPerCharMs = 43;
    constexpr int kPerMarkMs = 100;
    int chars = 0;
    int marks = 0;
    for (const unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue;  // one character, however many bytes
        chars += c >= '0' && c <= '9' ? 7 : c == '$' ? 8 : 1;
        marks += c == ',' || c == ':' || c == '!' || c == '.' || c == '?';
    }
    return kBaseMs + kPerCharMs * chars + kPerMarkMs * marks;
}

std::string huntFindText(int16_t wanted, int secondsLeft, int16_t finds)
{
    return "Trovato! " + huntStateText(wanted, secondsLeft, finds);
}

std::string huntWrongText(int32_t lost, int32_t money)
{
    return "Sbagliato, persi " + dollars(lost) + ", denaro " + dollars(money);
}

std::string huntCompletedText(int32_t won, int32_t money)
{
    return "Caccia al simbolo completata, vinti " + dollars(won) + ", denaro " + dollars(money);
}

std::string huntTimeUpText(bool paid, int32_t amount, int32_t money)
{
    return std::string("Caccia al simbolo, tempo scaduto: ") + (paid ? "presi " : "persi ") + dollars(amount)
           + ", denaro " + dollars(money);
}

std::string huntTimeUpShownText(int16_t finds, int16_t bet, int16_t level)
{
    const int64_t amount = int64_t{bet} * (finds > 0 ? finds : kHuntFinds) * level;
    return std::string("Caccia al simbolo, tempo scaduto: ") + (finds > 0 ? "prendi " : "perdi ")
           + std::to_string(amount) + "$";
}

std::string huntTaskText(int16_t wanted, int secondsLeft, int16_t finds, int16_t bet, int16_t level)
{
    const int left = finds >= kHuntFinds ? 0 : kHuntFinds - finds;
    const int64_t amount = int64_t{bet} * (finds > 0 ? finds : kHuntFinds) * level;
    return "Trova " + std::string(symbolName(wanted)) + ": " + std::to_string(left) + (left == 1 ? " volta" : " volte")
           + " in " + std::to_string(secondsLeft) + " s, o " + (finds > 0 ? "prendi " : "perdi ")
           + std::to_string(amount) + "$";
}

}  // namespace borvantia
