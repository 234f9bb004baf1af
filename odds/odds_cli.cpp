/*
 * Turns the arguments of the odds mode into an OddsRequest, prints the help table for those
 * options, and runs the mode from start to finish. runOddsCommand parses with parseOddsOptions,
 * then either prints the usage with oddsOptionsHelp or builds the report with makeOddsReport and
 * writes it as text or JSON. Parsing stops at the first bad argument and returns only its Italian
 * message followed by the usage. The help table is built once from a default OddsRequest, so the
 * defaults it shows are the request's own.
 */
#include "odds/odds_cli.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace borvantia {

namespace {

constexpr uint64_t kMaxSimulatedSpins = 1'000'000'000'000ull;

// Appended to every parse error and printed first by the help.
const char *const kUsage =
    "Uso: borvantia --odds [--stake B] [--level L] [--hold a,b,c,d,e] [--simulate N] [--seed S]\n"
    "                      [--replay-spins N] [--threads N] [--json]\n";
constexpr uint64_t kMaxReplaySpins = 1'000'000'000ull;
constexpr uint64_t kMostThreads = 256;

// The option's text as typed, with control characters made harmless for the terminal.
std::string quoted(const std::string &text)
{
    // Only bytes below 0x20 and DEL become '?'. Bytes from 0x80 up pass through, so UTF-8 letters
    // in the option survive.
    std::string s;
    for (char c : text)
        s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return "«" + s + "»";
}

// A whole decimal number, digits only, inside [low, high].
std::optional<uint64_t> wholeNumber(const std::string &text, uint64_t low, uint64_t high)
{
    // The digit check rejects the empty string, signs and spaces before from_chars runs. Leading
    // zeros are accepted ("007" is 7). A value above UINT64_MAX makes from_chars report out of
    // range, so it is rejected like any value outside [low, high].
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Exactly kReels fields separated by commas, each a symbol from 1 to kSymbols, e.g. "7,7,3,12,7".
// An empty field fails in wholeNumber.
std::optional<std::array<int16_t, kReels>> fiveSymbols(const std::string &text)
{
    std::array<int16_t, kReels> reels{};
    std::size_t start = 0;
    for (int i = 0; i < kReels; ++i) {
        const std::size_t comma = text.find(',', start);
        const bool last = i == kReels - 1;
        // Every field but the last must end at a comma, and the last must have none after it. For
        // example, "1,2,3,4" fails on its fourth field, which finds no comma, and "1,2,3,4,5,6"
        // fails on the fifth, which finds one.
        if (last != (comma == std::string::npos))
            return std::nullopt;
        const auto symbol = wholeNumber(text.substr(start, last ? std::string::npos : comma - start), 1, kSymbols);
        if (!symbol)
            return std::nullopt;
        reels[static_cast<std::size_t>(i)] = static_cast<int16_t>(*symbol);
        // On the last field comma is npos, so start wraps to 0, but the loop ends and start is not
        // read again.
        start = comma + 1;
    }
    return reels;
}

}  // namespace

// Only arguments before a "--" are looked at, so an "--odds" after it does not select the mode.
bool isOddsCommand(const std::vector<std::string> &args)
{
    for (const std::string &a : args) {
        if (a == "--")
            return false;  // what follows is not an option
        if (a == "--odds")
            return true;
    }
    return false;
}

OddsOptions parseOddsOptions(const std::vector<std::string> &args)
{
    OddsOptions result;
    OddsRequest request;
    // Names are stored without any "=value", so "--stake=5 --stake 6" counts as the same option
    // given twice.
    std::set<std::string> seen;
    // Returns a copy of result with only the error set; request stays empty.
    auto fail = [&](const std::string &message) {
        result.error = "borvantia: " + message + "\n" + kUsage;
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only an argument starting with "--" is split, at its first '='. The value keeps anything
        // after that, and "-h=x" stays whole and is unknown.
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const bool takesValue =
            name == "--stake" || name == "--level" || name == "--hold" || name == "--simulate" || name == "--seed" ||
                                name == "--replay-spins" || name == "--threads";
        const bool isFlag = name == "--odds" || name == "--json" || name == "--help" || name == "-h";
        if (!takesValue && !isFlag)
            return fail("opzione sconosciuta " + quoted(args[i]));
        if (!seen.insert(name).second)
            return fail(name + " è data due volte");
        if (isFlag) {
            if (value)
                return fail(name + " non vuole un valore");
            // Flags accumulate; each can appear once, as checked above.
            request.json = request.json || name == "--json";
            result.help = result.help || name == "--help" || name == "-h";
            continue;
        }
        // The next argument is taken as the value even if it looks like an option. "--stake
        // --json" takes "--json" as the stake and fails its digit check.
        if (!value) {
            if (i + 1 >= args.size())
                return fail(name + " vuole un valore");
            value = args[++i];
        }
        if (name == "--stake") {
            const auto v = wholeNumber(*value, kMinStake, kMaxStake);
            if (!v)
                return fail("la puntata --stake va da " + std::to_string(kMinStake) + " a " + std::to_string(kMaxStake) +
                            ", non " + quoted(*value));
            request.stake = static_cast<int>(*v);
        } else if (name == "--level") {
            const auto v = wholeNumber(*value, 1, kLevels);
            if (!v)
                return fail("il livello del bonus --level va da 1 a " + std::to_string(kLevels) + ", non " + quoted(*value));
            request.level = static_cast<int>(*v);
        } else if (name == "--hold") {
            request.hold = fiveSymbols(*value);
            if (!request.hold)
                return fail("--hold vuole i cinque simboli dei rulli, da 1 a 17, separati da virgole "
                            "(per esempio 7,7,3,12,7), non " +
                            quoted(*value));
        } else if (name == "--simulate") {
            request.simulate = wholeNumber(*value, 1, kMaxSimulatedSpins);
            if (!request.simulate)
                return fail("--simulate vuole un numero di giri da 1 a " + std::to_string(kMaxSimulatedSpins) +
                            ", non " + quoted(*value));
        } else if (name == "--replay-spins") {
            const auto v = wholeNumber(*value, 1, kMaxReplaySpins);
            if (!v)
                return fail("--replay-spins vuole un numero di giri da 1 a " + std::to_string(kMaxReplaySpins) +
                            ", non " + quoted(*value));
            request.replaySpins = *v;
        } else if (name == "--threads") {
            const auto v = wholeNumber(*value, 1, kMostThreads);
            if (!v)
                return fail("--threads vuole un numero di thread da 1 a " + std::to_string(kMostThreads) + ", non " +
                            quoted(*value));
            request.threads = static_cast<int>(*v);
        } else {
            const auto v = wholeNumber(*value, 0, UINT64_MAX);
            if (!v)
                return fail("il seme --seed è un numero intero da 0 a " + std::to_string(UINT64_MAX) + ", non " +
                            quoted(*value));
            request.seed = *v;
        }
    }
    // The request is set only when every argument was accepted, and it is set even when help was
    // asked for.
    result.request = request;
    return result;
}

const std::vector<OddsOptionHelp> &oddsOptionTable()
{
    // Built on first use. given supplies the same defaults that parseOddsOptions starts from.
    static const std::vector<OddsOptionHelp> table = [] {
        const OddsRequest given;
        const std::string to = " a ";
        return std::vector<OddsOptionHelp>{
            {"--odds", "", "stampa la tabella delle probabilità ed esce; con --odds:", std::nullopt, ""},
            {"--stake", "B", "la puntata da " + std::to_string(kMinStake) + to + std::to_string(kMaxStake),
             static_cast<uint64_t>(given.stake), "se non data"},
            {"--level", "L", "il livello del bonus da 1" + to + std::to_string(kLevels),
             static_cast<uint64_t>(given.level), "se non dato"},
            {"--hold", "a,b,c,d,e", "i cinque simboli dei rulli (da 1" + to + std::to_string(kSymbols) + "): quali tenere",
             std::nullopt, ""},
            {"--simulate", "N", "gioca N giri e li confronta con le cifre esatte", std::nullopt, ""},
            {"--seed", "S", "il seme del generatore per --simulate e per il gioco\nrigiocato", given.seed, "se non dato"},
            {"--replay-spins", "N", "i giri del gioco rigiocato per ogni modo di giocare", given.replaySpins,
             "se non dato"},
            {"--threads", "N",
             "i thread che giocano --simulate e il gioco rigiocato (uno per processore se non dato); le cifre "
             "sono le stesse con qualunque numero",
             std::nullopt, ""},
            {"--json", "", "tutta la tabella in JSON", std::nullopt, ""},
        };
    }();
    return table;
}

std::string oddsOptionsHelp()
{
    // Two spaces, the option in a column of 21 characters, then its help; a
    // line longer than 80 characters goes on under the help.
    constexpr std::size_t kColumn = 21;
    constexpr std::size_t kWidth = 80;
    // Counts every byte that is not a UTF-8 continuation byte, so the width is in visible
    // characters.
    auto characters = [](const std::string &s) {  // UTF-8: "à" is one
        return static_cast<std::size_t>(
            std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    const std::string indent(2 + kColumn, ' ');
    std::string text;
    for (const OddsOptionHelp &option : oddsOptionTable()) {
        std::string column = option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        // The option gets at least one space after it and fills at least kColumn characters.
        // "--stake B" (9 characters) is padded to 21, so every help starts 23 characters in.
        column.resize(std::max(column.size() + 1, kColumn), ' ');
        std::string help = option.help;
        if (option.byDefault)
            help += " (" + std::to_string(*option.byDefault) + " " + option.notGiven + ")";
        std::string line = "  " + column;
        std::size_t start = 0;
        // Each '\n' in the help starts a new line. Later lines use indent so they line up under
        // the first.
        while (start < help.size()) {
            std::size_t end = help.find('\n', start);
            if (end == std::string::npos)
                end = help.size();
            std::string piece = help.substr(start, end - start);
            // A piece that does not fit goes on, from its last word that does, on the next line.
            while (characters(line) + characters(piece) > kWidth) {
                std::size_t cut = piece.rfind(' ');
                // Moves left space by space until the prefix fits in kWidth. If no space works,
                // the line is written over width rather than cutting a word.
                while (cut != std::string::npos && cut > 0 && characters(line) + characters(piece.substr(0, cut)) > kWidth)
                    cut = piece.rfind(' ', cut - 1);
                if (cut == std::string::npos || cut == 0)
                    break;
                text += line + piece.substr(0, cut) + "\n";
                line = indent;
                piece = piece.substr(cut + 1);
            }
            text += line + piece + "\n";
            line = indent;
            // Steps past the newline. When end reached help.size() the loop stops.
            start = end + 1;
        }
    }
    return text;
}

int runOddsCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const OddsOptions options = parseOddsOptions(args);
    if (!options.error.empty()) {
        err << options.error;
        return kOddsUsageError;
    }
    if (options.help) {
        out << kUsage << '\n' << oddsOptionsHelp();
    } else {
        const OddsReport report = makeOddsReport(*options.request);
        if (options.request->json)
            writeOddsJson(out, report);
        else
            writeOddsText(out, report);
    }
    // The flush comes before the check so that a write failure in either branch turns into
    // kOddsWriteError.
    out.flush();
    if (!out) {
        err << "borvantia: impossibile scrivere la tabella delle probabilità\n";
        return kOddsWriteError;
    }
    return 0;
}

}  // namespace borvantia
