#pragma once
// The machine's odds sheet, worked out from the game's own rules: the same
// reel draw, grouping, paytable, win and loss counting and symbol hunt the
// play uses, called here over every possible result instead of one.
//
// - the 17^5 equally likely results of the five reels, counted one by one;
// - the expected payout and the return to the player for every stake and level;
// - what a symbol hunt brings, per level, for a player who never clicks and
//   for one who clicks the wanted symbol every time it pops up;
// - the bonus level in the long run, for play that never holds a reel;
// - which reels to hold after a win;
// - a simulation that plays the settlement's rules spin after spin.

#include <array>
#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "slot/settlement.h"

namespace borvantia {

constexpr int kMinStake = 1;
constexpr int kMaxStake = 100;
constexpr int kLevels = 4;
constexpr int kBonusSteps = 10;  // a new game's BonusSteps

// What five reels show, by the groups the settlement finds in them.
enum class SpinKind { None, Pair, TwoPairs, Three, ThreeAndPair, Four, Five };
constexpr int kSpinKinds = 7;
SpinKind spinKind(const Groups &groups);

// Exact tallies over all 17^5 results of the five reels.
struct ReelCounts {
    int64_t results = 0;
    std::array<int64_t, kSpinKinds> kinds{};  // by SpinKind
    int64_t wins = 0;                         // at least one group
    int64_t hunts = 0;                        // a group of a middle symbol, 5 to 13
    int64_t oneGroup = 0;                     // spins that count one win
    int64_t twoGroups = 0;                    // spins that count two
    // Groups of symbol s and size n over all results ([s][n], s 1..17, n 2..5).
    int64_t groups[kSymbols + 1][6] = {};

    double probability(SpinKind k) const;
    double winProbability() const;
    double huntProbability() const;
};
ReelCounts countReelResults();

// One row of the paytable's return: the expected sum of one spin's payouts,
// and (expected payout + win probability x stake) / stake, as if every spin
// staked the stake and a won spin gave it back with its payouts.
struct ReturnRow {
    int stake = 0;
    int level = 0;
    double expectedPayout = 0;
    double returnToPlayer = 0;
};
ReturnRow paytableReturn(const ReelCounts &counts, int stake, int level);

// The money of one symbol hunt divided by the stake, at one bonus level.
struct HuntOdds {
    int level = 0;
    double noClick = 0;  // never clicks: the time runs out with no find
    double perfect = 0;  // clicks every time the wanted symbol pops up
};
HuntOdds huntOdds(int level);

// The bonus level in the long run, for play that never holds a reel: a
// Markov chain over level x win count x loss count.
struct LevelChain {
    std::array<double, kLevels> stationary{};  // share of spins played at levels 1 to 4
    double beyondTopPerSpin = 0;                // the 10 % gain beyond level 4
    double belowBottomPerSpin = 0;              // the 10 % loss below level 1
};
LevelChain levelWithoutHolds(const ReelCounts &counts);

// One way of holding reels for the next spin, and the expected change of the
// money on it: its payouts, or minus the stake if it loses (the hunt left out).
struct HoldChoice {
    std::vector<int> held;  // reel indexes 0 to 4
    double expectedChange = 0;
};
// All 32 ways, best first (ties: fewer reels held first).
std::vector<HoldChoice> holdAdvice(const std::array<int16_t, kReels> &reels, int stake, int level);

struct OddsSheet {
    ReelCounts reels;
    std::vector<ReturnRow> returns;  // stakes 1..100, each with levels 1..4
    std::array<HuntOdds, kLevels> hunt{};
    LevelChain level;

    const ReturnRow &row(int stake, int bonusLevel) const;
};
OddsSheet computeOddsSheet();

// Spins played through the settlement's rules with the game's generator:
// no holds, the bonus level moving as in play, hunts not played, money not
// limiting. Run it in parts to look at the spread between them.
struct SimulationTally {
    uint64_t spins = 0;
    std::array<uint64_t, kSpinKinds> kinds{};
    std::array<uint64_t, kLevels> levelSpins{};  // spins played at levels 1 to 4
    uint64_t beyondTop = 0;
    uint64_t belowBottom = 0;
};

class Simulation {
public:
    explicit Simulation(uint64_t seed, int stake = 10);
    void run(uint64_t spins);
    uint64_t seed() const { return seed_; }
    const SimulationTally &tally() const { return tally_; }

private:
    void redrawPaytable();

    uint64_t seed_;
    Random rng_;
    GameState state_;
    SimulationTally tally_;
    int16_t paytables_[kLevels][kSymbols + 1][6] = {};
};

}  // namespace borvantia
