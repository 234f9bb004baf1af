#pragma once
// What `borvantia --odds` asks for, and everything it needs worked out from
// the model before a word is written: the rows the page and the JSON show.
// The writers (odds_report.h) only format these rows.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "odds/odds.h"
#include "odds/timeline.h"

namespace borvantia {

// What the command line asked for, already checked.
struct OddsRequest {
    int stake = 10;  // the row the page details, and the stake of the hold advice
    int level = 1;
    std::optional<std::array<int16_t, kReels>> hold;  // the reels after a win
    std::optional<uint64_t> simulate;                 // spins to simulate
    uint64_t seed = 1;                                // of the simulation and of the timeline replay
    uint64_t replaySpins = kPullAtOnceSpins;          // spins of each replayed way of playing
    int threads = 0;                                  // the simulation's and the replay's; 0: one per core
    bool json = false;
    bool pullAtOnce = true;                           // replay the game's timeline (about a second)
};

// One kind of the five reels' results: how many of the 17^5 give it, and its chance.
struct KindRow {
    SpinKind kind = SpinKind::None;
    int64_t results = 0;
    double probability = 0;
};

// Everything the request needs, worked out: the sheet's own tables and the
// rows picked or derived from it for the request.
struct OddsReport {
    OddsRequest request;
    OddsSheet sheet;
    std::array<KindRow, kSpinKinds> kinds{};
    double winProbability = 0;   // at least one group
    double huntProbability = 0;  // a group of a middle symbol
    ReturnRow played;                             // at the request's stake and level
    std::array<ReturnRow, kLevels> stakeLevels{};  // at the request's stake, levels 1 to 4
    std::vector<HoldChoice> hold;                  // empty without a hold request
    std::array<HoldChoice, kHuntWays> bestHold{};  // by HuntWay, with a hold request
    std::optional<PullAtOnce> pull;                // replayed when asked for
    std::optional<SimulationCheck> simulation;     // played when asked for
    bool simulationAgrees = false;                 // every simulated figure within the tolerance
};
OddsReport makeOddsReport(const OddsRequest &request);

}  // namespace borvantia
