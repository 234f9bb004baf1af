#pragma once
// The odds sheet written out: a page in Italian for the player, or the whole
// sheet as JSON for a program. The report's rows are all worked out first
// (makeOddsReport, odds_request.h); the writers here only format them.

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "odds/odds.h"
#include "odds/odds_request.h"
#include "odds/timeline.h"

namespace borvantia {

// The page's way of writing numbers, for every place that shows the sheet.
std::string decimals(double value, int places);        // "70,03", Italian decimal comma
std::string signedDecimals(double value, int places);  // "+1,5681"
std::string percent(double share, int places);         // "12,34 %" for 0.1234
std::string grouped(uint64_t n);                       // "1.419.857"
std::string oneEvery(double chance);                   // "una volta ogni 1.044 giri"
const char *spinKindName(SpinKind kind);               // "COPPIA", "nessun gruppo"

void writeOddsText(std::ostream &out, const OddsReport &report);
void writeOddsJson(std::ostream &out, const OddsReport &report);

// The page's sections one by one, for a window that shows some of them.
void writeHuntText(std::ostream &out, const OddsSheet &sheet);
void writeWholeGameText(std::ostream &out, const OddsSheet &sheet);
void writePullAtOnceText(std::ostream &out, const PullAtOnce &pull, int stake);
void writeHoldText(std::ostream &out, const OddsReport &report);        // with a hold request
void writeSimulationText(std::ostream &out, const OddsReport &report);  // with a simulation

// The Italian name of a way of playing the hunt.
const char *huntWayName(HuntWay way);
// "Ne prende 1 su 2", "Ne prende 4 su 5": the players who catch some of the wanted symbols.
const char *catchName(std::size_t q);
// The reacting player of the replay, with the law of the reaction time.
std::string reactionName();

// A JSON number with at least 12 significant digits and no more than a
// double's shortest exact form needs ("-3.00000000000", "0.0823451234560917").
std::string jsonNumber(double value);

}  // namespace borvantia
