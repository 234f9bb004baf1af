#pragma once
// The odds sheet written out: a page in Italian for the player, or the whole
// sheet as JSON for a program.

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "slot/odds.h"

namespace borvantia {

// What the command line asked for, already checked.
struct OddsRequest {
    int stake = 10;  // the row the page details, and the stake of the hold advice
    int level = 1;
    std::optional<std::array<int16_t, kReels>> hold;  // the reels after a win
    std::optional<uint64_t> simulate;                 // spins to simulate
    uint64_t seed = 1;
    bool json = false;
};

// Everything the request needs, worked out.
struct OddsReport {
    OddsRequest request;
    OddsSheet sheet;
    std::vector<HoldChoice> hold;              // empty without a hold request
    std::optional<Simulation> simulation;      // played when asked for
};
OddsReport makeOddsReport(const OddsRequest &request);

// The page's way of writing numbers, for every place that shows the sheet.
std::string decimals(double value, int places);        // "70,03", Italian decimal comma
std::string signedDecimals(double value, int places);  // "+1,5681"
std::string percent(double share, int places);         // "12,34 %" for 0.1234
std::string grouped(uint64_t n);                       // "1.419.857"
std::string oneEvery(double chance);                   // "una volta ogni 1.044 giri"
const char *spinKindName(SpinKind kind);               // "COPPIA", "nessun gruppo"

void writeOddsText(std::ostream &out, const OddsReport &report);
void writeOddsJson(std::ostream &out, const OddsReport &report);

// A JSON number with at least 12 significant digits and no more than a
// double's shortest exact form needs ("-3.00000000000", "0.0823451234560917").
std::string jsonNumber(double value);

}  // namespace borvantia
