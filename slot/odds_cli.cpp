/*
 * Recognises and reads the --odds command line, then writes the odds sheet it asks for.
 * isOddsCommand only decides whether the arguments belong to this path. runOddsCommand calls
 * parseOddsOptions, which checks every option in one pass and stops at the first bad one with an
 * Italian message followed by the usage text. A valid request goes to makeOddsReport and is
 * written as text or as JSON, while --help or -h prints the usage and the option list instead. The
 * exit status is 0, kOddsUsageError for a bad option, or 1 when the output stream fails.
 */
#include "slot/odds_cli.h"

#include <charconv>
#include <set>

namespace borvantia {

namespace {

// Upper bound accepted by --simulate; the error message prints it with std::to_string, so the text
// follows any change here.
constexpr uint64_t kMaxSimulatedSpins = 1'000'000'000'000ull;

// Appended to every error message by the fail lambda below, and printed first for --help.
const char *const kUsage =
    "Uso: borvantia --odds [--stake B] [--level L] [--hold a,b,c,d,e] [--simulate N] [--seed S]\n"
    "                      [--replay-spins N] [--json]\n";
constexpr uint64_t kMaxReplaySpins = 1'000'000'000ull;

// The option's text as typed, with control characters made harmless for the terminal.
std::string quoted(const std::string &text)
{
    std::string s;
    for (char c : text)
        s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return "«" + s + "»";
}

// A whole decimal number, digits only, inside [low, high].
std::optional<uint64_t> wholeNumber(const std::string &text, uint64_t low, uint64_t high)
{
    // Only the digits 0-9 pass, so an empty text, a sign or a space is rejected before parsing.
    // Leading zeros are allowed, so "007" reads as 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for uint64_t makes from_chars report an error, so an overlong run of
    // digits fails here instead of wrapping; the range check comes after.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Reads exactly five comma-separated symbols, each from 1 to kSymbols, such as "7,7,3,12,7". An
// empty field, a missing or sixth field, or a space makes it fail.
std::optional<std::array<int16_t, kReels>> fiveSymbols(const std::string &text)
{
    std::array<int16_t, kReels> reels{};
    std::size_t start = 0;
    for (int i = 0; i < kReels; ++i) {
        const std::size_t comma = text.find(',', start);
        const bool last = i == kReels - 1;
        // The first four fields must each end at a comma and the fifth must not. So "1,2,3,4"
        // fails at its fourth field, and "1,2,3,4,5," fails at the fifth.
        if (last != (comma == std::string::npos))
            return std::nullopt;
        const auto symbol = wholeNumber(text.substr(start, last ? std::string::npos : comma - start), 1, kSymbols);
        if (!symbol)
            return std::nullopt;
        reels[static_cast<std::size_t>(i)] = static_cast<int16_t>(*symbol);
        start = comma + 1;
    }
    return reels;
}

}  // namespace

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
    std::set<std::string> seen;
    // Sets the message and returns the partly filled result, whose request stays empty, so the
    // caller must check error before using request.
    auto fail = [&](const std::string &message) {
        result.error = "borvantia: " + message + "\n" + kUsage;
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // "--name=value" is split at the first '=' into a name and an inline value. Only arguments
        // beginning with "--" are split, so "-h=1" is an unknown option.
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const bool takesValue =
            name == "--stake" || name == "--level" || name == "--hold" || name == "--simulate" || name == "--seed" ||
                                name == "--replay-spins";
        const bool isFlag = name == "--odds" || name == "--json" || name == "--help" || name == "-h";
        if (!takesValue && !isFlag)
            return fail("opzione sconosciuta " + quoted(args[i]));
        // Keyed on the name without its value, so "--seed 1 --seed=2" counts as a repeat. "--help"
        // and "-h" are different names, so both may appear.
        if (!seen.insert(name).second)
            return fail(name + " è data due volte");
        if (isFlag) {
            if (value)
                return fail(name + " non vuole un valore");
            request.json = request.json || name == "--json";
            result.help = result.help || name == "--help" || name == "-h";
            continue;
        }
        // Without an inline value the next argument is taken whatever it looks like, so "--seed
        // --json" reads "--json" as the seed and fails as not a number.
        if (!value) {
            if (i + 1 >= args.size())
                return fail(name + " vuole un valore");
            value = args[++i];
        }
        if (name == "--stake") {
            const auto v = wholeNumber(*value, kMinStake, kMaxStake);
            if (!v)
                return fail("la puntata --stake va da 1 a 100, non " + quoted(*value));
            request.stake = static_cast<int>(*v);
        } else if (name == "--level") {
            const auto v = wholeNumber(*value, 1, kLevels);
            if (!v)
                return fail("il livello del bonus --level va da 1 a 4, non " + quoted(*value));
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
        } else {
            // The last branch is --seed, the only value-taking name left. Every uint64_t is
            // allowed, including 0.
            const auto v = wholeNumber(*value, 0, UINT64_MAX);
            if (!v)
                return fail("il seme --seed è un numero intero da 0 a " + std::to_string(UINT64_MAX) + ", non " +
                            quoted(*value));
            request.seed = *v;
        }
    }
    result.request = request;
    return result;
}

std::string oddsOptionsHelp()
{
    return "  --odds               stampa la tabella delle probabilità ed esce; con --odds:\n"
           "  --stake B            la puntata da 1 a 100 (10 se non data)\n"
           "  --level L            il livello del bonus da 1 a 4 (1 se non dato)\n"
           "  --hold a,b,c,d,e     i cinque simboli dei rulli (da 1 a 17): quali tenere\n"
           "  --simulate N         gioca N giri e li confronta con le cifre esatte\n"
           "  --seed S             il seme del generatore per --simulate e per il gioco\n"
           "                       rigiocato (1 se non dato)\n"
           "  --replay-spins N     i giri del gioco rigiocato per ogni modo di giocare\n"
           "                       (640000 se non dato)\n"
           "  --json               tutta la tabella in JSON\n";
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
    // Flushing first makes a write failure still held in the buffer show up in the stream state
    // tested below.
    out.flush();
    if (!out) {
        err << "borvantia: impossibile scrivere la tabella delle probabilità\n";
        return 1;
    }
    return 0;
}

}  // namespace borvantia
