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
#include "slot/timeline.h"

namespace borvantia {

// What the command line asked for, already checked.
struct OddsRequest {
    int stake = 10;  // the row the page details, and the stake of the hold advice
    int level = 1;
    std::optional<std::array<int16_t, kReels>> hold;  // the reels after a win
    std::optional<uint64_t> simulate;                 // spins to simulate
    uint64_t seed = 1;                                // of the simulation and of the timeline replay
    uint64_t replaySpins = kPullAtOnceSpins;          // spins of each replayed way of playing
    bool json = false;
    bool pullAtOnce = true;                           // replay the game's timeline (about a second)
};

// Everything the request needs, worked out.
struct OddsReport {
    OddsRequest request;
    OddsSheet sheet;
    std::vector<HoldChoice> hold;              // empty without a hold request
    std::optional<PullAtOnce> pull;            // replayed when asked for
    std::optional<SimulationCheck> simulation;  // played when asked for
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

// The page's sections one by one, for a window that shows some of them.
void writeHuntText(std::ostream &out, const OddsSheet &sheet);
void writeWholeGameText(std::ostream &out, const OddsSheet &sheet);
void writePullAtOnceText(std::ostream &out, const PullAtOnce &pull, int stake);
void writeHoldText(std::ostream &out, const std::array<int16_t, kReels> &reels, int stake, int level,
                   const std::vector<HoldChoice> &choices);
void writeSimulationText(std::ostream &out, const SimulationCheck &check);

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
