/*
 * Builds the odds report for a checked request and writes it as an Italian page or as JSON.
 * makeOddsReport always computes the full odds sheet. It adds hold advice only when reels to hold
 * were given, and plays a simulation only when a spin count was given. writeOddsText and
 * writeOddsJson then write the sheet's sections, including the hold and simulation parts only when
 * the report carries them. The page writes numbers the Italian way, with a decimal comma and a
 * thousands point, and pads columns by character count rather than by bytes. The JSON writer gives
 * every floating value at least twelve significant digits.
 */
#include "slot/odds_report.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "slot/symbol_names.h"

namespace borvantia {

OddsReport makeOddsReport(const OddsRequest &request)
{
    OddsReport report;
    report.request = request;
    report.sheet = computeOddsSheet();
    // The advice uses the request's stake and level, the same ones the page's return section
    // details.
    if (request.hold)
        report.hold = holdAdvice(*request.hold, request.stake, request.level);
    if (request.simulate) {
        // Built in place with the request's seed and stake, then run for the requested number of
        // spins.
        report.simulation.emplace(request.seed, request.stake);
        report.simulation->run(*request.simulate);
    }
    return report;
}

namespace {

// The JSON keys and the page names are both indexed by the integer value of SpinKind, so their
// order must follow that enumeration.
constexpr std::array<const char *, kSpinKinds> kKindKeys = {
    "none", "pair", "two_pairs", "three", "three_and_pair", "four", "five",
};
constexpr std::array<const char *, kSpinKinds> kKindNames = {
    "nessun gruppo", "COPPIA", "DOPPIA COPPIA", "TRIS", "TRIS E COPPIA", "POKER", "STRIKE",
};

// std::to_chars with no format writes the shortest text that reads back as the same double, such
// as "0.1" or "1e-20"; 64 bytes hold any double.
std::string shortest(double value)
{
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

}  // namespace

// ---- Numbers -----------------------------------------------------------------

const char *spinKindName(SpinKind kind)
{
    const auto k = static_cast<std::size_t>(kind);
    // A kind outside the table yields an empty name instead of reading past the array.
    return k < kKindNames.size() ? kKindNames[k] : "";
}

// Fixed decimals with the Italian decimal comma: 70,03.
std::string decimals(double value, int places)
{
    char buf[64];
    // to_chars writes '.' whatever the locale, so the point is swapped for a comma afterwards.
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, places).ptr;
    std::string s(buf, end);
    for (char &c : s)
        if (c == '.')
            c = ',';
    // Drops the sign when only zeros are left after rounding: -0.0004 at two places gives "-0.00",
    // then "-0,00", and ends as "0,00".
    if (s[0] == '-' && s.find_first_not_of("0,", 1) == std::string::npos)
        s.erase(0, 1);  // no "-0,00"
    return s;
}

std::string signedDecimals(double value, int places)
{
    std::string s = decimals(value, places);
    // A plus sign goes in front unless the text is already negative or is all zeros. So 1.56814 at
    // four places gives "+1,5681", while 0 gives "0,0000".
    return s[0] == '-' || s.find_first_not_of("0,") == std::string::npos ? s : "+" + s;
}

std::string percent(double share, int places) { return decimals(100 * share, places) + " %"; }

// A whole number with the Italian thousands point: 1.419.857.
std::string grouped(uint64_t n)
{
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes before each digit that starts a group of three counted from the right. For
        // 1419857 (seven digits) it lands before index 1 and index 4, giving "1.419.857".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

// "una volta ogni 1.044 giri" for a chance per spin.
std::string oneEvery(double chance)
{
    // A chance of zero or below reads as never.
    if (chance <= 0)
        return "mai";
    const double spins = 1 / chance;
    // Below 100 spins one decimal is shown, so 0.25 gives "una volta ogni 4,0 giri". From 100 up
    // the count is rounded and grouped, so a chance of about 1/1044 gives "1.044".
    return "una volta ogni " + (spins < 100 ? decimals(spins, 1) : grouped(static_cast<uint64_t>(std::llround(spins)))) +
           " giri";
}

namespace {

// Text padded to a width in characters (UTF-8 letters such as "à" count one).
std::size_t characters(const std::string &s)
{
    std::size_t chars = 0;
    for (unsigned char c : s)
        chars += (c & 0xC0) != 0x80 ? 1 : 0;
    return chars;
}
std::string padRight(const std::string &s, std::size_t width)
{
    const std::size_t chars = characters(s);
    // Text already at or over the width comes back unchanged and is never cut, so a long cell
    // pushes the rest of its row to the right.
    return chars >= width ? s : s + std::string(width - chars, ' ');
}
std::string padLeft(const std::string &s, std::size_t width)
{
    const std::size_t chars = characters(s);
    return chars >= width ? s : std::string(width - chars, ' ') + s;
}

std::string symbolText(int n) { return std::to_string(n) + " (" + std::string(symbolName(n)) + ")"; }

std::string heldText(const std::vector<int> &held)
{
    if (held.empty())
        return "nessuno";
    std::string s;
    // held holds 0-based reel indices and is shown 1-based, so {0, 3} prints "1 4".
    for (int i : held)
        s += (s.empty() ? "" : " ") + std::to_string(i + 1);
    return s;
}

// ---- The page ------------------------------------------------------------------

void writeKinds(std::ostream &out, const ReelCounts &c)
{
    out << "COMBINAZIONI DEI CINQUE RULLI\n"
        << "Ogni rullo si ferma su uno dei 17 simboli, tutti ugualmente probabili: i cinque\n"
        << "rulli danno " << grouped(static_cast<uint64_t>(c.results))
        << " risultati (17^5), contati qui uno per uno. I gruppi di\n"
        << "simboli uguali valgono anche se non sono vicini.\n\n"
        << "  " << padRight("Combinazione", 16) << padLeft("Risultati", 11) << padLeft("Probabilità", 14) << "   Frequenza\n";
    for (int k = 0; k < kSpinKinds; ++k) {
        const auto kind = static_cast<SpinKind>(k);
        out << "  " << padRight(kKindNames[static_cast<std::size_t>(k)], 16)
            << padLeft(grouped(static_cast<uint64_t>(c.kinds[static_cast<std::size_t>(k)])), 11)
            << padLeft(percent(c.probability(kind), 3), 14) << "   " << oneEvery(c.probability(kind)) << '\n';
    }
    out << "\n  Giro vinto (almeno un gruppo):  " << percent(c.winProbability(), 3) << ", "
        << oneEvery(c.winProbability()) << "\n"
        << "  (anche una COPPIA di 1, che paga 0, vince: la puntata non viene presa)\n"
        << "  Bonus extra (un gruppo di un simbolo dal 5 al 13):  " << percent(c.huntProbability(), 3) << ", "
        << oneEvery(c.huntProbability()) << "\n\n";
}

void writeReturn(std::ostream &out, const OddsSheet &sheet, int stake, int level)
{
    // sheet.row picks the return row for this stake and level; the loop below reads every level at
    // the same stake.
    const ReturnRow &row = sheet.row(stake, level);
    out << "PUNTATA " << stake << "$, BONUS X " << level << "\n"
        << "  Vincita media per giro (somma delle vincite dei gruppi):  " << decimals(row.expectedPayout, 4) << "$\n"
        << "  Ritorno al giocatore:  " << percent(row.returnToPlayer, 2) << " di quanto si punta\n"
        << "  (un giro vinto restituisce la puntata e paga i gruppi; uno perso la prende)\n\n"
        << "  Ritorno al giocatore alla puntata di " << stake << "$, per livello del bonus:\n";
    for (int l = 1; l <= kLevels; ++l) {
        const double rtp = sheet.row(stake, l).returnToPlayer;
        out << "    BONUS X " << l << "   " << padLeft(percent(rtp, 2), 9) << "   "
            << (rtp > 1 ? "la macchina restituisce più di quanto prende" : "la macchina trattiene " +
                                                                                 decimals(100 * (1 - rtp), 2) +
                                                                                 "$ ogni 100$ puntati")
            << '\n';
    }
    out << "  Il bonus extra non è compreso in queste cifre.\n\n";
}

void writeHunt(std::ostream &out, const OddsSheet &sheet)
{
    out << "BONUS EXTRA (CACCIA AL SIMBOLO)\n"
        << "Soldi vinti o persi in una caccia, in puntate, per chi non clicca mai e per chi\n"
        << "clicca ogni volta che compare il simbolo cercato (ogni comparsa lo è con\n"
        << "probabilità 1 su 9; 20 comparse per livello del bonus):\n\n"
        << "  " << padRight("Bonus", 10) << padLeft("Senza cliccare", 16) << padLeft("Cliccando sempre", 20) << '\n';
    for (const HuntOdds &h : sheet.hunt)
        out << "  " << padRight("X " + std::to_string(h.level), 10) << padLeft(signedDecimals(h.noClick, 4), 16)
            << padLeft(signedDecimals(h.perfect, 4), 20) << '\n';
    out << '\n';
}

void writeLevel(std::ostream &out, const LevelChain &chain)
{
    out << "IL LIVELLO DEL BONUS A LUNGO ANDARE (SENZA MAI TENERE UN RULLO)\n"
        << "Dieci gruppi pagati alzano il bonus di un livello, dieci giri persi lo\n"
        << "abbassano. Quota dei giri giocati a ogni livello:\n";
    for (int l = 1; l <= kLevels; ++l)
        out << "    BONUS X " << l << "   " << padLeft(percent(chain.stationary[static_cast<std::size_t>(l - 1)], 3), 9)
            << '\n';
    out << "  10 % in più oltre il livello 4:  " << oneEvery(chain.beyondTopPerSpin) << "\n"
        << "  10 % in meno sotto il livello 1: " << oneEvery(chain.belowBottomPerSpin) << "\n\n";
}

void writeHold(std::ostream &out, const OddsReport &report)
{
    // Dereferences the hold without a check, so this is called only when the request has one, as
    // writeOddsText makes sure.
    const auto &reels = *report.request.hold;
    out << "QUALI RULLI TENERE (HOLD)\n" << "Rulli: ";
    for (std::size_t i = 0; i < reels.size(); ++i)
        out << (i ? ", " : "") << symbolText(reels[i]);
    out << "\nPuntata " << report.request.stake << "$, bonus X " << report.request.level
        << ". Variazione media dei soldi al prossimo giro\n"
        << "(le vincite, o la puntata persa; il bonus extra escluso), dalla scelta migliore.\n"
        << "I rulli sono contati da sinistra, da 1 a 5.\n\n"
        << "  " << padRight("Rulli tenuti", 16) << padLeft("Variazione", 12) << '\n';
    for (const HoldChoice &c : report.hold)
        out << "  " << padRight(heldText(c.held), 16) << padLeft(signedDecimals(c.expectedChange, 4) + "$", 12) << '\n';
    out << '\n';
}

void writeSimulation(std::ostream &out, const OddsReport &report)
{
    const Simulation &sim = *report.simulation;
    const SimulationTally &t = sim.tally();
    const ReelCounts &c = report.sheet.reels;
    // Each share below divides a counted tally by the number of spins played, and is set beside
    // the exact figure from the sheet.
    const double n = static_cast<double>(t.spins);
    out << "SIMULAZIONE\n"
        << grouped(t.spins) << " giri giocati con le regole del gioco e il suo generatore (seme " << sim.seed()
        << "),\nsenza HOLD e senza caccia al simbolo, con il bonus che sale e scende come nel gioco.\n\n"
        << "  " << padRight("Combinazione", 16) << padLeft("Giri", 16) << padLeft("Simulata", 12)
        << padLeft("Esatta", 12) << '\n';
    for (int k = 0; k < kSpinKinds; ++k) {
        const auto i = static_cast<std::size_t>(k);
        out << "  " << padRight(kKindNames[i], 16) << padLeft(grouped(t.kinds[i]), 16)
            << padLeft(percent(static_cast<double>(t.kinds[i]) / n, 3), 12)
            << padLeft(percent(c.probability(static_cast<SpinKind>(k)), 3), 12) << '\n';
    }
    for (int l = 1; l <= kLevels; ++l) {
        const auto i = static_cast<std::size_t>(l - 1);
        out << "  " << padRight("BONUS X " + std::to_string(l), 16) << padLeft(grouped(t.levelSpins[i]), 16)
            << padLeft(percent(static_cast<double>(t.levelSpins[i]) / n, 3), 12)
            << padLeft(percent(report.sheet.level.stationary[i], 3), 12) << '\n';
    }
    out << "  " << padRight("10 % in più", 16) << padLeft(grouped(t.beyondTop), 16) << "   "
        << oneEvery(static_cast<double>(t.beyondTop) / n) << "\n"
        << "  " << padRight("10 % in meno", 16) << padLeft(grouped(t.belowBottom), 16) << "   "
        << oneEvery(static_cast<double>(t.belowBottom) / n) << "\n\n";
}

}  // namespace

void writeOddsText(std::ostream &out, const OddsReport &report)
{
    out << "BORVANTIA: LE PROBABILITÀ DELLA SLOT MACHINE\n"
        << "Calcolate esattamente dalle regole con cui si gioca.\n\n";
    writeKinds(out, report.sheet.reels);
    writeReturn(out, report.sheet, report.request.stake, report.request.level);
    writeHunt(out, report.sheet);
    writeLevel(out, report.sheet.level);
    // Sections are written in a fixed order; hold and simulation appear only when the report
    // carries them.
    if (report.request.hold)
        writeHold(out, report);
    if (report.simulation)
        writeSimulation(out, report);
}

// ---- JSON ------------------------------------------------------------------------

std::string jsonNumber(double value)
{
    // JSON has no literal for infinity or NaN, so those values are written as null.
    if (!std::isfinite(value))
        return "null";
    constexpr int kDigits = 12;
    std::string s = shortest(value);
    // The exponent is set aside so that padding zeros go into the mantissa only: 1e-20 becomes
    // "1.00000000000e-20".
    const std::size_t e = s.find_first_of("eE");
    std::string mantissa = s.substr(0, e);
    const std::string exponent = e == std::string::npos ? "" : s.substr(e);
    int significant = 0;
    bool leading = true;
    // Counts significant digits, skipping the sign, the point and any leading zeros, so "0.0823"
    // counts three.
    for (char c : mantissa) {
        if (c < '0' || c > '9')
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++significant;
    }
    // Zero has no nonzero digit, so it is counted as one digit and comes out as "0.00000000000".
    if (value == 0)
        significant = 1;
    // Short forms are padded with zeros up to twelve significant digits, adding a point where
    // there is none, so -3 becomes "-3.00000000000". Forms that are already longer are kept in
    // full.
    if (significant < kDigits) {
        if (mantissa.find('.') == std::string::npos)
            mantissa += '.';
        mantissa.append(static_cast<std::size_t>(kDigits - significant), '0');
    }
    return mantissa + exponent;
}

namespace {

// counts may be any indexable sequence with at least one entry per kind key, such as the sheet's
// kind counts or the simulation's.
void writeKindObject(std::ostream &out, const auto &counts)
{
    out << '{';
    for (std::size_t k = 0; k < kKindKeys.size(); ++k)
        out << (k ? ", " : "") << '"' << kKindKeys[k] << "\": " << counts[k];
    out << '}';
}

}  // namespace

void writeOddsJson(std::ostream &out, const OddsReport &report)
{
    const OddsSheet &sheet = report.sheet;
    const ReelCounts &c = sheet.reels;
    out << "{\n  \"reel_results\": " << c.results << ",\n  \"kinds\": ";
    writeKindObject(out, c.kinds);
    out << ",\n  \"win_probability\": " << jsonNumber(c.winProbability())
        << ",\n  \"hunt_probability\": " << jsonNumber(c.huntProbability()) << ",\n  \"paytable_return\": [";
    for (std::size_t i = 0; i < sheet.returns.size(); ++i) {
        const ReturnRow &r = sheet.returns[i];
        // A comma goes before each element except the first, so the arrays stay valid JSON with no
        // trailing comma.
        out << (i ? "," : "") << "\n    {\"stake\": " << r.stake << ", \"level\": " << r.level
            << ", \"expected_payout\": " << jsonNumber(r.expectedPayout)
            << ", \"return_to_player\": " << jsonNumber(r.returnToPlayer) << '}';
    }
    out << "\n  ],\n  \"hunt\": [";
    for (std::size_t i = 0; i < sheet.hunt.size(); ++i) {
        const HuntOdds &h = sheet.hunt[i];
        out << (i ? "," : "") << "\n    {\"level\": " << h.level << ", \"no_click\": " << jsonNumber(h.noClick)
            << ", \"perfect\": " << jsonNumber(h.perfect) << '}';
    }
    out << "\n  ],\n  \"level_without_holds\": {\"stationary\": [";
    for (std::size_t i = 0; i < sheet.level.stationary.size(); ++i)
        out << (i ? ", " : "") << jsonNumber(sheet.level.stationary[i]);
    out << "], \"beyond_top_per_spin\": " << jsonNumber(sheet.level.beyondTopPerSpin)
        << ", \"below_bottom_per_spin\": " << jsonNumber(sheet.level.belowBottomPerSpin) << '}';

    // The hold and simulation objects are written only when present, each with its own leading
    // comma after the level object.
    if (report.request.hold) {
        out << ",\n  \"hold\": {\"stake\": " << report.request.stake << ", \"level\": " << report.request.level
            << ", \"reels\": [";
        for (std::size_t i = 0; i < report.request.hold->size(); ++i)
            out << (i ? ", " : "") << (*report.request.hold)[i];
        out << "], \"choices\": [";
        for (std::size_t i = 0; i < report.hold.size(); ++i) {
            const HoldChoice &h = report.hold[i];
            out << (i ? "," : "") << "\n    {\"held\": [";
            for (std::size_t j = 0; j < h.held.size(); ++j)
                out << (j ? ", " : "") << h.held[j];
            out << "], \"expected_change\": " << jsonNumber(h.expectedChange) << '}';
        }
        out << "\n  ]}";
    }
    if (report.simulation) {
        const SimulationTally &t = report.simulation->tally();
        out << ",\n  \"simulation\": {\"spins\": " << t.spins << ", \"seed\": " << report.simulation->seed()
            << ", \"kinds\": ";
        writeKindObject(out, t.kinds);
        out << ", \"level_share\": [";
        for (std::size_t i = 0; i < t.levelSpins.size(); ++i)
            out << (i ? ", " : "")
                << jsonNumber(t.spins ? static_cast<double>(t.levelSpins[i]) / static_cast<double>(t.spins) : 0.0);
        out << "]}";
    }
    out << "\n}\n";
}

}  // namespace borvantia
