/*
 * Formats an OddsReport as an Italian text page or as a JSON document, with the number helpers
 * both use. writeOddsText prints the fixed sections in order: combinations, return by level, hunt,
 * level chain and whole game. It adds the pull-at-once, hold and simulation sections only when the
 * report carries them. writeOddsJson writes the same content under snake_case keys. Text numbers
 * use the Italian decimal comma and thousands point, and JSON numbers are padded to twelve
 * significant digits. The kind keys and names are looked up by the SpinKind value, and the way
 * names by the HuntWay value.
 */
#include "odds/odds_report.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/rule_constants.h"
#include "core/symbol_names.h"

namespace borvantia {

namespace {

// Aligned by index with kKindNames. The JSON uses these keys, and the simulation section uses them
// to map figure keys back to display names.
constexpr std::array<const char *, kSpinKinds> kKindKeys = {
    "none", "pair", "two_pairs", "three", "three_and_pair", "four", "five",
};
// The kinds of spin in the groups' own names: "COPPIA", "DOPPIA COPPIA", ...
const std::array<std::string, kSpinKinds> kKindNames = [] {
    // Runs once during static initialisation; every kind name is built from groupName's words.
    const std::string pair(groupName(2)), three(groupName(3));
    return std::array<std::string, kSpinKinds>{
        "nessun gruppo", pair, "DOPPIA " + pair, three, three + " E " + pair, std::string(groupName(4)),
        std::string(groupName(5)),
    };
}();

std::string shortest(double value)
{
    char buf[64];
    // Without a format, to_chars writes the shortest text that reads back as the same double. 64
    // bytes hold any such text.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

}  // namespace

// ---- Numbers -----------------------------------------------------------------

const char *spinKindName(SpinKind kind)
{
    const auto k = static_cast<std::size_t>(kind);
    // A kind outside the table gives an empty name.
    return k < kKindNames.size() ? kKindNames[k].c_str() : "";
}

// Fixed decimals with the Italian decimal comma: 70,03.
std::string decimals(double value, int places)
{
    char buf[64];
    // Rounds to places decimals, e.g. 70.031 with 2 places gives "70.03", then "70,03" after the
    // swap below.
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, places).ptr;
    std::string s(buf, end);
    for (char &c : s)
        if (c == '.')
            c = ',';
    // A small negative value that rounds to zero, e.g. -0.001 with 2 places, would read "-0,00".
    // The sign is dropped.
    if (s[0] == '-' && s.find_first_not_of("0,", 1) == std::string::npos)
        s.erase(0, 1);  // no "-0,00"
    return s;
}

std::string signedDecimals(double value, int places)
{
    std::string s = decimals(value, places);
    // "+" goes only on a value that is neither negative nor all zeros: 1.5 gives "+1,50", while 0
    // stays "0,00".
    return s[0] == '-' || s.find_first_not_of("0,") == std::string::npos ? s : "+" + s;
}

// share is a fraction: 0.7003 with 2 places gives "70,03 %".
std::string percent(double share, int places) { return decimals(100 * share, places) + " %"; }

// A whole number with the Italian thousands point: 1.419.857.
std::string grouped(uint64_t n)
{
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes before each group of three digits counted from the right. For 1419857 (7
        // digits) points go before i = 1 and i = 4, giving "1.419.857".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

// "una volta ogni 1.044 giri" for a chance per spin.
std::string oneEvery(double chance)
{
    // A zero or negative chance reads "never" rather than dividing by zero.
    if (chance <= 0)
        return "mai";
    const double spins = 1 / chance;
    // Under 100 spins one decimal is kept (chance 0.3 gives "3,3"). From 100 up the count is
    // rounded and grouped (chance 0.000958 gives about 1043.8, shown as "1.044").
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
    // Text already at or beyond width is returned whole, never cut.
    return chars >= width ? s : s + std::string(width - chars, ' ');
}
std::string padLeft(const std::string &s, std::size_t width)
{
    const std::size_t chars = characters(s);
    return chars >= width ? s : std::string(width - chars, ' ') + s;
}

std::string symbolText(int n) { return std::to_string(n) + " (" + std::string(symbolName(n)) + ")"; }

// held holds 0-based reel indices and prints them 1-based: {0, 3} gives "1 4", and none gives
// "nessuno".
std::string heldText(const std::vector<int> &held)
{
    if (held.empty())
        return "nessuno";
    std::string s;
    for (int i : held) {
        if (!s.empty())
            s += ' ';
        s += std::to_string(i + 1);
    }
    return s;
}

// ---- The page ------------------------------------------------------------------

void writeKinds(std::ostream &out, const OddsReport &report)
{
    // The header widths (16, 11, 14) match the row widths below, so the columns line up.
    out << "COMBINAZIONI DEI CINQUE RULLI\n"
        << "Ogni rullo si ferma su uno dei 17 simboli, tutti ugualmente probabili: i cinque\n"
        << "rulli danno " << grouped(static_cast<uint64_t>(report.sheet.reels.results))
        << " risultati (17^5), contati qui uno per uno. I gruppi di\n"
        << "simboli uguali valgono anche se non sono vicini.\n\n"
        << "  " << padRight("Combinazione", 16) << padLeft("Risultati", 11) << padLeft("Probabilità", 14) << "   Frequenza\n";
    for (const KindRow &row : report.kinds) {
        out << "  " << padRight(kKindNames[static_cast<std::size_t>(row.kind)], 16)
            << padLeft(grouped(static_cast<uint64_t>(row.results)), 11) << padLeft(percent(row.probability, 3), 14)
            << "   " << oneEvery(row.probability) << '\n';
    }
    // Both probabilities come from the report, not from the kind rows.
    out << "\n  Giro vinto (almeno un gruppo):  " << percent(report.winProbability, 3) << ", "
        << oneEvery(report.winProbability) << "\n"
        << "  (anche una COPPIA di 1, che paga 0, vince: la puntata non viene presa)\n"
        << "  Bonus extra (un gruppo di un simbolo dal 5 al 13):  " << percent(report.huntProbability, 3) << ", "
        << oneEvery(report.huntProbability) << "\n\n";
}

void writeReturn(std::ostream &out, const OddsReport &report)
{
    const ReturnRow &row = report.played;
    out << "PUNTATA " << row.stake << "$, BONUS X " << row.level << "\n"
        << "  Vincita media per giro (somma delle vincite dei gruppi):  " << decimals(row.expectedPayout, 4) << "$\n"
        << "  Ritorno al giocatore:  " << percent(row.returnToPlayer, 2) << " di quanto si punta\n"
        << "  (un giro vinto restituisce la puntata e paga i gruppi; uno perso la prende)\n\n"
        << "  Ritorno al giocatore alla puntata di " << row.stake << "$, per livello del bonus:\n";
    for (const ReturnRow &level : report.stakeLevels) {
        const double rtp = level.returnToPlayer;
        // Above 100 % a sentence says the machine gives back more than it takes. Otherwise it
        // shows what is kept per 100 $: an rtp of 0.9512 gives "4,88$".
        out << "    BONUS X " << level.level << "   " << padLeft(percent(rtp, 2), 9) << "   "
            << (rtp > 1 ? "prima del bonus extra la macchina restituisce più di quanto prende" : "la macchina trattiene " +
                                                                                 decimals(100 * (1 - rtp), 2) +
                                                                                 "$ ogni 100$ puntati")
            << '\n';
    }
    out << "  Il bonus extra non è compreso in queste cifre.\n\n";
}

void writeLevel(std::ostream &out, const LevelChain &chain)
{
    out << "IL LIVELLO DEL BONUS A LUNGO ANDARE (SENZA MAI TENERE UN RULLO)\n"
        << "Dieci gruppi pagati alzano il bonus di un livello, dieci giri persi lo\n"
        << "abbassano. Quota dei giri giocati a ogni livello:\n";
    // stationary is 0-based, so level l reads element l - 1.
    for (int l = 1; l <= kLevels; ++l)
        out << "    BONUS X " << l << "   " << padLeft(percent(chain.stationary[static_cast<std::size_t>(l - 1)], 3), 9)
            << '\n';
    out << "  10 % in più oltre il livello 4:  " << oneEvery(chain.beyondTopPerSpin) << "\n"
        << "  10 % in meno sotto il livello 1: " << oneEvery(chain.belowBottomPerSpin) << "\n\n";
}

// Indexed by the HuntWay value, so the order must follow the enum.
constexpr std::array<const char *, kHuntWays> kWayNames = {"Senza cliccare", "Un clic per comparsa",
                                                           "Tre clic sul primo"};

}  // namespace

const char *huntWayName(HuntWay way) { return kWayNames[static_cast<std::size_t>(way)]; }

const char *catchName(std::size_t q)
{
    static constexpr std::array<const char *, kCatchChances> kNames = {"Ne prende 1 su 2", "Ne prende 4 su 5"};
    // An index past the table gives an empty name.
    return q < kNames.size() ? kNames[q] : "";
}

std::string reactionName()
{
    // kReactionMedianMs is in milliseconds and is shown in seconds with two decimals.
    return "Reazione in " + decimals(kReactionMedianMs / 1000.0, 2) + " s";
}

void writeHuntText(std::ostream &out, const OddsSheet &sheet)
{
    out << "BONUS EXTRA (CACCIA AL SIMBOLO)\n"
        << "Soldi vinti o persi in una caccia, in puntate, per una caccia giocata fino alla\n"
        << "fine, in tre modi. A ogni scatto del tempo compare un simbolo, quello cercato\n"
        << "con probabilità 1 su 9: 20 comparse per livello del bonus, ma quella dello\n"
        << "scatto che fa finire il tempo chiude la caccia e non si fa in tempo a cliccarla.\n"
        << "  Senza cliccare:        non clicca mai; il tempo finisce senza trovarne nessuno.\n"
        << "  Un clic per comparsa:  un clic ogni volta che compare il simbolo cercato.\n"
        << "  Tre clic sul primo:    tre clic sul primo simbolo cercato che compare: ogni\n"
        << "                         clic conta, e tre completano la caccia allo scatto dopo.\n"
        << "I due modi che cliccano sono quelli di un giocatore perfetto: prende ogni\n"
        << "simbolo cercato nei 0,42-0,63 secondi in cui resta sullo schermo e non sbaglia\n"
        << "mai. Un giocatore comune ne perde qualcuno: le ultime due colonne sono per chi\n"
        << "prende ogni simbolo cercato con probabilità 1 su 2 o 4 su 5 (un clic, mai un\n"
        << "clic sbagliato) e lascia andare gli altri.\n\n"
        << "  " << padRight("Bonus", 8);
    // The header and row widths (8, 22 and 18) are the same, keeping each figure under its way or
    // catch column.
    for (HuntWay way : kAllHuntWays)
        out << padLeft(huntWayName(way), 22);
    for (std::size_t q = 0; q < kCatchChances; ++q)
        out << padLeft(catchName(q), 18);
    out << '\n';
    for (const HuntOdds &h : sheet.hunt) {
        out << "  " << padRight("X " + std::to_string(h.level), 8);
        for (HuntWay way : kAllHuntWays)
            out << padLeft(signedDecimals(h.stakes[way], 4), 22);
        for (std::size_t q = 0; q < kCatchChances; ++q)
            out << padLeft(signedDecimals(h.caught[q], 4), 18);
        out << '\n';
    }
    out << "  Un clic sul simbolo sbagliato costa una puntata.\n\n";
}

void writeWholeGameText(std::ostream &out, const OddsSheet &sheet)
{
    const WholeGame &w = sheet.whole;
    out << "IL GIOCO INTERO A LUNGO ANDARE, PUNTATA " << w.stake << "$\n"
        << "Per chi non tiene mai un rullo e aspetta la fine di ogni caccia prima di tirare\n"
        << "di nuovo la leva; i gruppi si pagano uno dopo l'altro al livello in vigore, la\n"
        << "caccia al livello dopo il giro. Non contano il 10 % in più o in meno oltre i due\n"
        << "estremi del livello (dipende dai soldi che si hanno) né la fine della partita.\n"
        << "Ritorno al giocatore (quanto torna per ogni dollaro puntato):\n"
        << "    " << padRight("Senza il bonus extra", 28) << padLeft(percent(w.returnWithoutHunt, 2), 10) << '\n';
    // One row per way, then one per catch chance, all padded to the same 28 and 10 characters.
    for (HuntWay way : kAllHuntWays)
        out << "    " << padRight(std::string("Caccia: ") + huntWayName(way), 28)
            << padLeft(percent(w.returnWithHunt[way], 2), 10) << '\n';
    for (std::size_t q = 0; q < kCatchChances; ++q)
        out << "    " << padRight(std::string("Caccia: ") + catchName(q), 28)
            << padLeft(percent(w.returnCaught[q], 2), 10) << '\n';
    out << "  \"Un clic per comparsa\" e \"Tre clic sul primo\" sono giocatori perfetti;\n"
        << "  \"Ne prende 1 su 2\" e \"4 su 5\" sono giocatori comuni.\n";
    out << "  Quota dei giri giocati a ogni livello del bonus:";
    // Every level after the first gets a comma, giving "X 1 a %, X 2 b %, …".
    for (int l = 1; l <= kLevels; ++l)
        out << (l > 1 ? ", " : " ") << "X " << l << " " << percent(w.level.stationary[static_cast<std::size_t>(l - 1)], 2);
    out << "\n\n";
}

void writePullAtOnceText(std::ostream &out, const PullAtOnce &pull, int stake)
{
    out << "TIRARE DI NUOVO SUBITO (PUNTATA " << stake << "$)\n"
        << "Chi tira la leva fino in fondo appena risponde fa partire nuove cacce mentre\n"
        << "una è in corso, e ogni nuova partenza prende il posto di quella in corso (i\n"
        << "simboli trovati restano). Nessun calcolo esatto lo copre: il tempo del gioco\n"
        << "(scatti dei rulli, lampeggi, scatti della caccia, i 5 secondi di blocco) è\n"
        << "rigiocato per " << grouped(pull.spins) << " giri (seme " << pull.seed
        << "), senza HOLD, senza il 10 % oltre gli estremi.\n"
        << "Durante il lampeggio di un secondo del bonus la caccia va avanti, come nel\n"
        << "gioco. I clic arrivano prima dello scatto dopo; \"" << reactionName() << "\" è un\n"
        << "giocatore comune che clicca ogni simbolo cercato una volta, con un tempo di\n"
        << "reazione a metà sotto e a metà sopra " << decimals(kReactionMedianMs / 1000.0, 2)
        << " s (log-normale, 9 volte su 10 fra\n"
        << decimals(kReactionMedianMs * std::exp(-1.645 * kReactionSpread) / 1000, 2) << " e "
        << decimals(kReactionMedianMs * std::exp(1.645 * kReactionSpread) / 1000, 2)
        << " s): il clic conta solo se arriva prima che il simbolo sparisca.\n"
        << "Ritorno al giocatore, con il suo errore standard:\n";
    for (HuntWay way : kAllHuntWays)
        out << "    " << padRight(std::string("Caccia: ") + huntWayName(way), 28)
            << padLeft(percent(pull.returnPerSpin[way], 2), 10) << "  ± " << percent(pull.standardError[way], 2)
            << '\n';
    out << "    " << padRight("Caccia: " + reactionName(), 28) << padLeft(percent(pull.reactionReturn, 2), 10)
        << "  ± " << percent(pull.reactionError, 2) << '\n';
    out << '\n';
}

void writeHoldText(std::ostream &out, const OddsReport &report)
{
    // Called only when the request holds reels; writeOddsText checks this first.
    const std::array<int16_t, kReels> &reels = *report.request.hold;
    const int stake = report.request.stake, level = report.request.level;
    const std::vector<HoldChoice> &choices = report.hold;
    out << "QUALI RULLI TENERE (HOLD)\n" << "Rulli: ";
    for (std::size_t i = 0; i < reels.size(); ++i)
        out << (i ? ", " : "") << symbolText(reels[i]);
    out << "\nPuntata " << stake << "$, bonus X " << level
        << ". Variazione media dei soldi al prossimo giro: le vincite, o la\n"
        << "puntata persa; poi con la caccia che quel giro può far partire, al bonus X " << level << "\n"
        << "e giocata fino alla fine, nei tre modi: per chi aspetta la fine di quella\n"
        << "caccia prima di tirare di nuovo la leva. Dalla scelta migliore senza caccia.\n"
        << "I rulli sono contati da sinistra, da 1 a 5.\n\n"
        << "  " << padRight("Rulli tenuti", 14) << padLeft("Senza caccia", 14) << padLeft("Caccia", 9);
    for (HuntWay way : kAllHuntWays)
        out << padLeft(huntWayName(way), 22);
    out << '\n';
    for (const HoldChoice &c : choices) {
        out << "  " << padRight(heldText(c.held), 14) << padLeft(signedDecimals(c.expectedChange, 2) + "$", 14)
            << padLeft(percent(c.huntChance, 1), 9);
        for (HuntWay way : kAllHuntWays)
            out << padLeft(signedDecimals(c.withHunt[way], 2) + "$", 22);
        out << '\n';
    }
    out << "\n  La scelta migliore, per chi gioca la caccia:\n";
    for (HuntWay way : kAllHuntWays) {
        // bestHold is indexed by the HuntWay value, one best choice per way.
        const HoldChoice &best = report.bestHold[static_cast<std::size_t>(way)];
        out << "    " << padRight(std::string(huntWayName(way)) + ":", 24) << padRight(heldText(best.held), 12)
            << padLeft(signedDecimals(best.withHunt[way], 2) + "$", 10) << '\n';
    }
    out << '\n';
}

void writeSimulationText(std::ostream &out, const OddsReport &report)
{
    // Called only when the report carries a simulation.
    const SimulationCheck &check = *report.simulation;
    const SimulationTally &t = check.tally;
    out << "SIMULAZIONE\n"
        << grouped(t.spins) << " giri giocati alla puntata di " << check.stake
        << "$ con le regole del gioco e il suo generatore (seme " << check.seed << "),\n"
        << "senza HOLD, con il bonus che sale e scende come nel gioco e ogni caccia giocata\n"
        << "fino alla fine prima del giro dopo (senza il 10 % oltre gli estremi).\n"
        << "Ogni cifra accanto alla sua esatta, con l'errore standard della simulazione.\n\n"
        << "  " << padRight("Cifra", 30) << padLeft("Simulata", 12) << padLeft("Esatta", 12)
        << padLeft("Errore std.", 13) << "  D'accordo\n";
    // Maps a figure key to a display name in this order: kind keys, "level_N" as "giri a BONUS X
    // N", "return_without_hunt", then the hunt-way keys. Any other key is shown as it stands.
    auto name = [](const std::string &key) -> std::string {
        for (std::size_t k = 0; k < kKindKeys.size(); ++k)
            if (key == kKindKeys[k])
                return kKindNames[k];
        if (key.rfind("level_", 0) == 0)
            return "giri a BONUS X " + key.substr(6);
        if (key == "return_without_hunt")
            return "ritorno senza bonus extra";
        for (HuntWay way : kAllHuntWays)
            if (key == kHuntWayKeys[static_cast<std::size_t>(way)])
            {
                std::string lower = huntWayName(way);
                // The ASCII shift is valid because every entry of kWayNames starts with an ASCII
                // capital.
                lower[0] = static_cast<char>(lower[0] - 'A' + 'a');  // "Senza cliccare": the names start with a capital
                return "ritorno, " + lower;
            }
        return key;
    };
    for (const CheckedFigure &f : check.figures) {
        // Keys starting with "return" and the three named keys get two decimals of percent, and
        // the rest get three. The standard error always gets one more.
        const int places = f.key.rfind("return", 0) == 0 || f.key == "no_click" || f.key == "best_play" ||
                                   f.key == "once_per_appearance"
                               ? 2
                               : 3;
        out << "  " << padRight(name(f.key), 30) << padLeft(percent(f.simulated, places), 12)
            << padLeft(percent(f.exact, places), 12) << padLeft(percent(f.standardError, places + 1), 13) << "  "
            << (f.agrees ? "sì" : "NO") << '\n';
    }
    out << "  10 % in più: " << grouped(t.beyondTop) << " volte, 10 % in meno: " << grouped(t.belowBottom)
        << " volte\n\n";
    if (report.simulationAgrees)
        out << "Tutte le cifre simulate stanno entro " << kSimulationTolerance
            << " errori standard da quelle esatte.\n\n";
    else
        out << "ATTENZIONE: non tutte le cifre simulate stanno entro " << kSimulationTolerance
            << " errori standard da quelle esatte.\n\n";
}

void writeOddsText(std::ostream &out, const OddsReport &report)
{
    // The three optional sections follow the fixed ones, in the same order as in the JSON.
    out << "BORVANTIA: LE PROBABILITÀ DELLA SLOT MACHINE\n"
        << "Calcolate esattamente dalle regole con cui si gioca.\n\n";
    writeKinds(out, report);
    writeReturn(out, report);
    writeHuntText(out, report.sheet);
    writeLevel(out, report.sheet.level);
    writeWholeGameText(out, report.sheet);
    if (report.pull)
        writePullAtOnceText(out, *report.pull, report.request.stake);
    if (report.request.hold)
        writeHoldText(out, report);
    if (report.simulation)
        writeSimulationText(out, report);
}

// ---- JSON ------------------------------------------------------------------------

std::string jsonNumber(double value)
{
    // JSON has no NaN or infinity, so those become null.
    if (!std::isfinite(value))
        return "null";
    constexpr int kDigits = 12;
    std::string s = shortest(value);
    const std::size_t e = s.find_first_of("eE");
    std::string mantissa = s.substr(0, e);
    const std::string exponent = e == std::string::npos ? "" : s.substr(e);
    // Counts mantissa digits from the first non-zero digit. For "0.0012" the zeros and the point
    // are skipped, giving 2.
    int significant = 0;
    bool leading = true;
    for (char c : mantissa) {
        if (c < '0' || c > '9')
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++significant;
    }
    // Zero, including "-0", counts as one significant digit.
    if (value == 0)
        significant = 1;
    // Pads with zeros up to kDigits, adding a point if there is none. 0.25 gives "0.250000000000",
    // 3 gives "3.00000000000", and 1e-05 gives "1.00000000000e-05". Longer mantissas are left as
    // they are.
    if (significant < kDigits) {
        if (mantissa.find('.') == std::string::npos)
            mantissa += '.';
        mantissa.append(static_cast<std::size_t>(kDigits - significant), '0');
    }
    return mantissa + exponent;
}

namespace {

// The counts only need indexing by kind, so the reel counts and the simulated tallies share this
// writer. They are streamed directly, not through jsonNumber.
void writeKindObject(std::ostream &out, const auto &counts)
{
    out << '{';
    for (std::size_t k = 0; k < kKindKeys.size(); ++k)
        out << (k ? ", " : "") << '"' << kKindKeys[k] << "\": " << counts[k];
    out << '}';
}

// {"50": x, "80": y}: the players who catch that many wanted symbols in a hundred.
void writeCaught(std::ostream &out, const std::array<double, kCatchChances> &caught)
{
    out << '{';
    for (std::size_t q = 0; q < kCatchChances; ++q)
        out << (q ? ", " : "") << '"' << kCatchPercents[q] << "\": " << jsonNumber(caught[q]);
    out << '}';
}

void writeWays(std::ostream &out, const ByWay &figures, const std::array<double, kCatchChances> *caught = nullptr)
{
    out << '{';
    for (HuntWay way : kAllHuntWays)
        out << (way == HuntWay::NoClick ? "" : ", ") << '"' << kHuntWayKeys[static_cast<std::size_t>(way)]
            << "\": " << jsonNumber(figures[way]);
    // The "catch" member is added only when a catch array is passed.
    if (caught) {
        out << ", \"catch\": ";
        writeCaught(out, *caught);
    }
    out << '}';
}

}  // namespace

void writeOddsJson(std::ostream &out, const OddsReport &report)
{
    const OddsSheet &sheet = report.sheet;
    out << "{\n  \"reel_results\": " << sheet.reels.results << ",\n  \"kinds\": ";
    writeKindObject(out, sheet.reels.kinds);
    out << ",\n  \"win_probability\": " << jsonNumber(report.winProbability)
        << ",\n  \"hunt_probability\": " << jsonNumber(report.huntProbability) << ",\n  \"paytable_return\": [";
    // Every row in sheet.returns is written, not only the played stake and level the text shows.
    for (std::size_t i = 0; i < sheet.returns.size(); ++i) {
        const ReturnRow &r = sheet.returns[i];
        out << (i ? "," : "") << "\n    {\"stake\": " << r.stake << ", \"level\": " << r.level
            << ", \"expected_payout\": " << jsonNumber(r.expectedPayout)
            << ", \"return_to_player\": " << jsonNumber(r.returnToPlayer) << '}';
    }
    out << "\n  ],\n  \"hunt\": [";
    for (std::size_t i = 0; i < sheet.hunt.size(); ++i) {
        const HuntOdds &h = sheet.hunt[i];
        out << (i ? "," : "") << "\n    {\"level\": " << h.level;
        for (HuntWay way : kAllHuntWays)
            out << ", \"" << kHuntWayKeys[static_cast<std::size_t>(way)] << "\": " << jsonNumber(h.stakes[way]);
        out << ", \"catch\": ";
        writeCaught(out, h.caught);
        out << '}';
    }
    out << "\n  ],\n  \"level_without_holds\": {\"stationary\": [";
    for (std::size_t i = 0; i < sheet.level.stationary.size(); ++i)
        out << (i ? ", " : "") << jsonNumber(sheet.level.stationary[i]);
    out << "], \"beyond_top_per_spin\": " << jsonNumber(sheet.level.beyondTopPerSpin)
        << ", \"below_bottom_per_spin\": " << jsonNumber(sheet.level.belowBottomPerSpin) << '}';

    const WholeGame &whole = sheet.whole;
    out << ",\n  \"whole_game\": {\"stake\": " << whole.stake << ", \"stationary\": [";
    for (std::size_t i = 0; i < whole.level.stationary.size(); ++i)
        out << (i ? ", " : "") << jsonNumber(whole.level.stationary[i]);
    out << "], \"return_without_hunt\": " << jsonNumber(whole.returnWithoutHunt) << ", \"return\": ";
    writeWays(out, whole.returnWithHunt, &whole.returnCaught);
    out << '}';
    // pull_at_once is present only when the report has it. Its return and standard error leave out
    // the catch member.
    if (report.pull) {
        out << ",\n  \"pull_at_once\": {\"spins\": " << report.pull->spins << ", \"seed\": " << report.pull->seed
            << ", \"return\": ";
        writeWays(out, report.pull->returnPerSpin);
        out << ", \"standard_error\": ";
        writeWays(out, report.pull->standardError);
        out << ", \"reaction\": {\"median_ms\": " << kReactionMedianMs
            << ", \"log_spread\": " << jsonNumber(kReactionSpread) << ", \"return\": " << jsonNumber(report.pull->reactionReturn)
            << ", \"standard_error\": " << jsonNumber(report.pull->reactionError) << "}}";
    }

    if (report.request.hold) {
        out << ",\n  \"hold\": {\"stake\": " << report.request.stake << ", \"level\": " << report.request.level
            << ", \"reels\": [";
        for (std::size_t i = 0; i < report.request.hold->size(); ++i)
            out << (i ? ", " : "") << (*report.request.hold)[i];
        out << "], \"choices\": [";
        for (std::size_t i = 0; i < report.hold.size(); ++i) {
            const HoldChoice &h = report.hold[i];
            out << (i ? "," : "") << "\n    {\"held\": [";
            // held indices are written 0-based here, while the text page shows them from 1.
            for (std::size_t j = 0; j < h.held.size(); ++j)
                out << (j ? ", " : "") << h.held[j];
            out << "], \"expected_change\": " << jsonNumber(h.expectedChange) << ", \"with_hunt\": ";
            writeWays(out, h.withHunt, &h.withHuntCaught);
            out << '}';
        }
        out << "\n  ]}";
    }
    if (report.simulation) {
        const SimulationCheck &check = *report.simulation;
        const SimulationTally &t = check.tally;
        out << ",\n  \"simulation\": {\"spins\": " << t.spins << ", \"seed\": " << check.seed
            << ", \"stake\": " << check.stake << ", \"kinds\": ";
        writeKindObject(out, t.kinds);
        out << ", \"level_share\": [";
        for (std::size_t i = 0; i < t.levelSpins.size(); ++i)
            out << (i ? ", " : "")
                << jsonNumber(t.spins ? static_cast<double>(t.levelSpins[i]) / static_cast<double>(t.spins) : 0.0);
        out << "], \"checks\": [";
        for (std::size_t i = 0; i < check.figures.size(); ++i) {
            const CheckedFigure &f = check.figures[i];
            out << (i ? "," : "") << "\n    {\"figure\": \"" << f.key << "\", \"simulated\": " << jsonNumber(f.simulated)
                << ", \"exact\": " << jsonNumber(f.exact) << ", \"standard_error\": " << jsonNumber(f.standardError)
                << ", \"agrees\": " << (f.agrees ? "true" : "false") << '}';
        }
        out << "\n  ], \"all_agree\": " << (report.simulationAgrees ? "true" : "false") << '}';
    }
    out << "\n}\n";
}

}  // namespace borvantia
