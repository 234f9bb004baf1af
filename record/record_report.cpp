/*
 * Turns a Record into the two forms the player's record is printed in: an aligned Italian text
 * report of totals followed by a table of the best games, and a JSON object with the same figures.
 * Both take the odds figures from luckAgainstOdds on the totals and the ranked games from
 * bestGames, so the two forms list the same games in the same order. The text shows local dates;
 * the JSON gives UTC timestamps, and its small helpers escape strings and print numbers at a fixed
 * six decimals.
 */
#include "record/record_report.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "odds/odds_report.h"

namespace borvantia {

namespace {

// Whole minutes with the remainder dropped (125 seconds gives 2), then grouped as the other counts
// are.
std::string minutes(uint64_t seconds) { return grouped(seconds / 60); }

// A negative slot prints as a dash; any other slot is shown counted from one, so slot 0 prints as
// 1 followed by its quoted name.
std::string slotText(const GameEntry &g)
{
    if (g.slot < 0)
        return "-";
    return std::to_string(g.slot + 1) + " \"" + g.slotName + "\"";
}

// UTC with a trailing Z, unlike localDate, so the JSON reads the same on every machine; 0 gives
// 1970-01-01T00:00:00Z, 20 characters, which fits the 32-byte buffer.
std::string isoDate(int64_t t)
{
    const auto when = static_cast<std::time_t>(t);
    std::tm utc = {};
    gmtime_r(&when, &utc);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return out;
}

std::string jsonString(const std::string &s)
{
    std::string out = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Fixed six decimals and never exponent form, so 0.95 prints as 0.950000.
std::string number(double v)
{
    char out[40];
    std::snprintf(out, sizeof out, "%.6f", v);
    return out;
}

}  // namespace

// Zero or a negative time counts as no date and is shown as a dash, which is also what the
// best-games table shows for a game with no start.
std::string localDate(int64_t secondsSince1970)
{
    if (secondsSince1970 <= 0)
        return "-";
    const auto when = static_cast<std::time_t>(secondsSince1970);
    std::tm local = {};
    localtime_r(&when, &local);
    char out[32];
    std::strftime(out, sizeof out, "%d/%m/%Y %H:%M", &local);
    return out;
}

std::string dollarsText(int64_t amount)
{
    return std::to_string(amount) + "$";
}

std::string recordText(const Record &r)
{
    const Figures &t = r.totals;
    // Worked out once from the totals; the text shows these figures only when something was
    // staked.
    const LuckAgainstOdds luck = luckAgainstOdds(t);
    std::ostringstream out;
    out << "Registro delle partite di Borvantia";
    if (r.begun > 0)
        out << ", dal " << localDate(r.begun);
    out << "\n\n";
    const auto line = [&](const std::string &what, const std::string &value) {
        std::string padded = what;
        // Columns by characters, not bytes: the accented letters take two.
        std::size_t width = 0;
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per character:
        // "più" has four bytes but a width of 3, so it gets 37 spaces to reach column 40.
        for (const char c : what)
            width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // A label of 40 characters or more gets no padding, and its value follows it directly.
        if (width < 40)
            padded.append(40 - width, ' ');
        out << "  " << padded << value << '\n';
    };
    line("Partite giocate", grouped(r.games));
    line("Giri", grouped(t.spins));
    line("Giri vinti", grouped(t.wins));
    line("Puntato nei giri", dollarsText(t.staked));
    line("Restituito dai giri", dollarsText(t.returned));
    // The return figures need a stake to divide by; with nothing staked these three lines are left
    // out.
    if (t.staked > 0) {
        line("Ritorno dei giri, bonus extra escluso", percent(luck.returnToPlayer, 2));
        line("Ritorno esatto della macchina", percent(luck.exactReturn, 2));
        // The low end is shown as no less than zero percent here; the JSON prints it as computed.
        line("Intervallo probabile (19 volte su 20)",
             "da " + percent(luck.low < 0 ? 0 : luck.low, 1) + " a " + percent(luck.high, 1));
    }
    line("Cacce al simbolo giocate", grouped(t.hunts));
    line("Cacce vinte", grouped(t.huntsWon));
    // Positive hunt money gets an explicit plus sign; a negative amount already carries its minus
    // from dollarsText, and zero is shown bare.
    line("Soldi dalle cacce", std::string(t.huntMoney > 0 ? "+" : "") + dollarsText(t.huntMoney));
    line("Ispezioni", grouped(t.inspections));
    line("Ispezioni con multa", grouped(t.fined));
    line("Multe", dollarsText(t.fines));
    line("Soldi più alti raggiunti", dollarsText(r.bestMoney));
    line("Partita più lunga in giri", grouped(r.longestSpins));
    line("Partita più lunga in minuti", minutes(r.longestSeconds));

    const std::vector<GameEntry> best = bestGames(r);
    out << "\nLe " << kBestGames << " migliori partite, per i soldi più alti raggiunti\n\n";
    // With no games the report ends after a single line saying so, with no table header.
    if (best.empty()) {
        out << "  Nessuna partita ancora.\n";
        return out.str();
    }
    char head[160];
    // The header and the rows use the same column widths, so the titles line up over the values.
    std::snprintf(head, sizeof head, "  %5s %12s  %-11s %-16s %9s %7s  %s\n", "Posto", "Soldi", "Slot", "Iniziata",
                  "Giri", "Minuti", "Come è finita");
    out << head;
    int place = 0;
    for (const GameEntry &g : best) {
        char row[200];
        // Places count from 1; snprintf cuts a row longer than the 200-byte buffer rather than
        // write past it.
        std::snprintf(row, sizeof row, "  %5d %12s  %-11s %-16s %9s %7s  %s\n", ++place, dollarsText(g.bestMoney).c_str(),
                      slotText(g).c_str(), localDate(g.started).c_str(), grouped(g.spins).c_str(),
                      minutes(g.seconds).c_str(), gameEndText(g.end));
        out << row;
    }
    return out.str();
}

std::string recordJson(const Record &r)
{
    const Figures &t = r.totals;
    const LuckAgainstOdds luck = luckAgainstOdds(t);
    std::ostringstream out;
    out << "{\n";
    // The record's version constant, not a figure of this record.
    out << "  \"format\": " << kRecordVersion << ",\n";
    // A record with no game yet has no date it began.
    out << "  \"begun\": " << (r.begun > 0 ? jsonString(isoDate(r.begun)) : std::string("null")) << ",\n";
    out << "  \"games\": " << r.games << ",\n";
    out << "  \"spins\": " << t.spins << ",\n";
    out << "  \"spins_won\": " << t.wins << ",\n";
    out << "  \"staked\": " << t.staked << ",\n";
    out << "  \"returned\": " << t.returned << ",\n";
    // The four odds figures are printed even when nothing was staked, unlike in the text.
    out << "  \"return_to_player\": " << number(luck.returnToPlayer) << ",\n";
    out << "  \"exact_return\": " << number(luck.exactReturn) << ",\n";
    out << "  \"exact_return_low\": " << number(luck.low) << ",\n";
    out << "  \"exact_return_high\": " << number(luck.high) << ",\n";
    out << "  \"hunts\": " << t.hunts << ",\n";
    out << "  \"hunts_won\": " << t.huntsWon << ",\n";
    out << "  \"hunt_money\": " << t.huntMoney << ",\n";
    out << "  \"inspections\": " << t.inspections << ",\n";
    out << "  \"inspections_fined\": " << t.fined << ",\n";
    out << "  \"fines\": " << t.fines << ",\n";
    out << "  \"best_money\": " << r.bestMoney << ",\n";
    out << "  \"longest_game_spins\": " << r.longestSpins << ",\n";
    out << "  \"longest_game_seconds\": " << r.longestSeconds << ",\n";
    out << "  \"best_games\": [";
    const std::vector<GameEntry> best = bestGames(r);
    for (std::size_t i = 0; i < best.size(); ++i) {
        const GameEntry &g = best[i];
        // The first entry opens with a newline and each later one with a comma and a newline, so
        // the array never ends in a comma; slot and slot_name are both null for a negative slot.
        out << (i ? ",\n" : "\n") << "    {\"place\": " << i + 1 << ", \"best_money\": " << g.bestMoney
            << ", \"slot\": " << (g.slot < 0 ? std::string("null") : std::to_string(g.slot + 1))
            << ", \"slot_name\": " << (g.slot < 0 ? std::string("null") : jsonString(g.slotName))
            << ", \"started\": " << jsonString(isoDate(g.started)) << ", \"spins\": " << g.spins
            << ", \"seconds\": " << g.seconds << ", \"ended\": " << jsonString(gameEndKey(g.end)) << "}";
    }
    // An empty list closes as [] on the same line; a list with entries closes on its own indented
    // line.
    out << (best.empty() ? "]\n" : "\n  ]\n") << "}\n";
    return out.str();
}

}  // namespace borvantia
