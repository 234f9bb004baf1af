#pragma once
// The machine's odds sheet, worked out from the game's own rules: the same
// reel draw, grouping, paytable, win and loss counting and symbol hunt the
// play uses, called here over every possible result instead of one.
//
// - the 17^5 equally likely results of the five reels, counted one by one;
// - the expected payout and the return to the player for every stake and level;
// - what a symbol hunt brings, per level, for each way of playing it, tick by
//   tick in the game's order;
// - the whole game in the long run (bonus level, return with and without the
//   hunt), for play that never holds a reel and waits for each hunt to end;
// - the same game for a player who pulls again as soon as the lever answers,
//   replayed on the game's own timeline (timeline.h);
// - which reels to hold after a win, with and without the hunt;
// - a simulation that plays the settlement's rules spin after spin.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/rule_constants.h"
#include "bonus/hunt_rules.h"
#include "core/random.h"
#include "odds/blocks.h"
#include "slot/settlement.h"
#include "slot/spin_kind.h"

namespace borvantia {

// The ways of playing a symbol hunt that the sheet works out.
enum class HuntWay {
    NoClick,            // never clicks
    OncePerAppearance,  // one click on every wanted symbol that can be clicked
    BestPlay,           // the clicks still missing (three in a new hunt) on the first wanted symbol
};
constexpr int kHuntWays = 3;
constexpr std::array<HuntWay, kHuntWays> kAllHuntWays = {HuntWay::NoClick, HuntWay::OncePerAppearance,
                                                         HuntWay::BestPlay};
// The JSON keys of the ways, in the order above.
constexpr std::array<const char *, kHuntWays> kHuntWayKeys = {"no_click", "once_per_appearance", "best_play"};
// One figure for each way of playing, indexed by HuntWay.
struct ByWay {
    std::array<double, kHuntWays> value{};
    double &operator[](HuntWay w) { return value[static_cast<std::size_t>(w)]; }
    double operator[](HuntWay w) const { return value[static_cast<std::size_t>(w)]; }
};

// One class of reel results: the groups the settlement finds, in order, with
// one arrangement that shows them and how many of the 17^5 results do.
struct ReelClass {
    std::array<int16_t, kReels> reels{};
    int64_t count = 0;
};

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
    // Every result by the groups it shows (symbol and size, left to right);
    // the lost spins are the first class.
    std::vector<ReelClass> classes;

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

// ---- The symbol hunt, tick by tick ------------------------------------------

// The clicks of a player who plays `way`, on the symbol popped up now, made
// before the next tick; through the surface's own click rule.
void playerClicks(GameState &s, HuntWay way);

// One whole tick of a running hunt for a model, in the game's order (the
// pop-up chosen: the wanted symbol or another, at a fixed spot), then the
// player's clicks if the hunt goes on. The symbol popped up on the tick that ends the hunt is never
// clicked: that same tick hides it.
HuntTickEnd modelHuntTick(GameState &s, float &timeLeft, HuntWay way, bool wanted);

// An ordinary player catches a wanted symbol only now and then: each wanted
// symbol that can be clicked is clicked once with this chance, the others let
// go (never a wrong click). 100 % is "one click per appearance".
constexpr int kCatchChances = 2;
constexpr std::array<int, kCatchChances> kCatchPercents = {50, 80};

// The money of one symbol hunt, started afresh and run to its end, divided by
// the stake, at one bonus level, for each way of playing it, and for the
// players who catch half and four fifths of the wanted symbols.
struct HuntOdds {
    int level = 0;
    ByWay stakes;
    std::array<double, kCatchChances> caught{};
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

// The whole game at one stake, in the long run, for a player who never holds
// a reel and waits for each hunt to end before pulling again: a Markov chain
// over level x win count x loss count, each spin settled by the settlement
// itself over every class of reel results, the hunt at the level after the
// spin. Returns are what comes back per dollar staked: 1 + the mean change of
// money per spin / stake. The 10 % steps beyond the ends of the level range
// (they depend on the money held) and game over are left out.
struct WholeGame {
    int stake = 0;
    LevelChain level;              // the same chain's shares and 10 % steps
    double returnWithoutHunt = 0;
    ByWay returnWithHunt;
    std::array<double, kCatchChances> returnCaught{};  // the players who catch 50 % and 80 %
};
WholeGame wholeGame(const ReelCounts &counts, int stake, const std::array<HuntOdds, kLevels> &hunt);

// One way of holding reels for the next spin, and the expected change of the
// money on it: its payouts, or minus the stake if it loses; and the same with
// the hunt that spin may start, at the given level and run to its end.
struct HoldChoice {
    std::vector<int> held;  // reel indexes 0 to 4
    double expectedChange = 0;
    double huntChance = 0;  // the chance that the spin starts a hunt
    ByWay withHunt;
    std::array<double, kCatchChances> withHuntCaught{};
};
// All 32 ways, best first by the change without the hunt (ties: fewer reels
// held first, then the leftmost reels).
std::vector<HoldChoice> holdAdvice(const std::array<int16_t, kReels> &reels, int stake, int level);
// The best of the choices for a player who plays the hunt `way` (ties as above).
const HoldChoice &bestHold(const std::vector<HoldChoice> &choices, HuntWay way);

struct OddsSheet {
    ReelCounts reels;
    std::vector<ReturnRow> returns;  // stakes 1..100, each with levels 1..4
    std::array<HuntOdds, kLevels> hunt{};
    LevelChain level;
    WholeGame whole;

    const ReturnRow &row(int stake, int bonusLevel) const;
};
// Everything exact, the whole game at the given stake.
OddsSheet computeOddsSheet(int stake = 10);

// Spins played through the settlement with the game's generator at one stake:
// no holds, the bonus level moving as in play, each hunt run to its end before
// the next spin (the number of wanted symbols among those that can be clicked
// drawn from a generator of the hunts, the money of each way of playing from
// the hunt's tick order), money not limiting (the 10 % steps counted, not
// applied). Run it in parts to look at the spread between them.
//
// Every spin is drawn, grouped and moved along the level and counts; what a
// spin does is the same for all the results of one class of groups from one
// level and pair of counts, so the settlement works each of those out once
// (SimulationRules), and the spins look it up.
struct SimulationTally {
    uint64_t spins = 0;
    std::array<uint64_t, kSpinKinds> kinds{};
    std::array<uint64_t, kLevels> levelSpins{};  // spins played at levels 1 to 4
    uint64_t beyondTop = 0;
    uint64_t belowBottom = 0;
    uint64_t hunts = 0;
    int64_t changeWithoutHunt = 0;   // the money the spins moved, in dollars
    std::array<int64_t, kHuntWays> huntChange{};  // the hunts' money, in dollars, per way

    // 1 + the mean change per spin / stake.
    double returnWithoutHunt(int stake) const;
    double returnWithHunt(int stake, HuntWay way) const;
    // The tallies of two stretches of play, added.
    SimulationTally &operator+=(const SimulationTally &other);
    bool operator==(const SimulationTally &) const = default;
};

// What a spin does at one stake, for every class of reel results from every
// level and pair of counts, and what a hunt brings: worked out once through
// the settlement and the hunt's ticks, then only read, by every stretch of
// play at that stake at once.
class SimulationRules {
public:
    explicit SimulationRules(int stake);
    int stake() const { return stake_; }
    // The chance that fewer than `finds` (1 to 3) wanted symbols that can be
    // clicked pop up in a hunt at this level.
    double findsBelow(int level, int finds) const
    {
        return findsBelow_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(finds - 1)];
    }
    // The money of a hunt at this level, played `way`, with this many wanted
    // symbols that can be clicked (3 for three or more).
    int32_t huntMoney(int level, HuntWay way, int finds) const
    {
        return huntMoney_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(way)]
                         [static_cast<std::size_t>(finds)];
    }

private:
    friend class Simulation;
    // What a spin did, for one class of reel results settled from one level
    // and pair of counts.
    struct Move {
        uint16_t next = 0;    // the level and counts after the spin
        uint8_t outcome = 0;  // the spin's kind, 10 % step, hunt and level after, as one number (outcomeOf)
        uint8_t hunt = 0;     // 1 when the spin starts a hunt
        int32_t change = 0;   // payouts less the stake taken
    };
    // The 10 % step beyond either end of the level range that a spin took.
    enum TenPercent { kNoStep, kBeyondTop, kBelowBottom, kTenPercentSteps };
    // Spins are counted by outcome, and by the hunt's wanted symbols (0 to 3)
    // within it; the level after the spin is the outcome's lowest digit.
    static constexpr int outcomeOf(int kind, int step, int hunt, int levelAfter)
    {
        return ((kind * kTenPercentSteps + step) * 2 + hunt) * kLevels + levelAfter - 1;
    }
    static constexpr int kOutcomes = kSpinKinds * kTenPercentSteps * 2 * kLevels;
    // For each way the five reels can match (which pairs of reels show the
    // same symbol, one bit per pair): the start reels of the groups, left to
    // right (5 for none), what the first group's symbol is multiplied by in
    // the key of the groups, and the part of the key their sizes make.
    struct Shape {
        uint16_t first = kReels, second = kReels;
        int16_t firstScale = 0, sizes = 0;
        // The key of the groups, from the symbols on the two start reels.
        int keyOf(int16_t firstSymbol, int16_t secondSymbol) const
        {
            return firstSymbol * firstScale + secondSymbol * 6 + sizes;
        }
    };
    // One bit for each pair of reels that shows the same symbol.
    static uint16_t matchingPairs(int16_t r0, int16_t r1, int16_t r2, int16_t r3, int16_t r4)
    {
        return static_cast<uint16_t>((r0 == r1) | (r0 == r2) << 1 | (r0 == r3) << 2 | (r0 == r4) << 3 | (r1 == r2) << 4 |
                                     (r1 == r3) << 5 | (r1 == r4) << 6 | (r2 == r3) << 7 | (r2 == r4) << 8 |
                                     (r3 == r4) << 9);
    }

    int stake_;
    uint16_t newGameState_ = 0;  // the level and counts of a new game
    std::array<Shape, 1024> shapes_{};
    std::vector<uint32_t> classRow_;  // for each key of groups, where its class starts in moves_
    std::vector<Move> moves_;         // [class][chain state]: the lost spins' moves first, side by side
    // Per level: the chance of 0, 1, 2 wanted symbols among those that can be
    // clicked (cumulative), and each way's money for 0, 1, 2, 3 or more.
    std::array<std::array<double, 3>, kLevels> findsBelow_{};
    std::array<std::array<std::array<int32_t, 4>, kHuntWays>, kLevels> huntMoney_{};
};

// One stretch of play from a new game: its reels drawn from one generator,
// its hunts from another.
class Simulation {
public:
    Simulation(const SimulationRules &rules, Random reels, Random hunts);
    // The streams of the first block of `seed` (simulationStream), with rules of its own.
    explicit Simulation(uint64_t seed, int stake = 10);
    Simulation(const Simulation &) = delete;
    Simulation &operator=(const Simulation &) = delete;

    void run(uint64_t spins);
    int stake() const { return rules_->stake(); }
    const SimulationRules &rules() const { return *rules_; }
    const SimulationTally &tally() const { return tally_; }
    // The tally so far, and a new one from here on.
    SimulationTally takeTally();
    // The generators as they stand.
    const Random &reelStream() const { return rng_; }
    const Random &huntStream() const { return huntRng_; }
    double findsBelow(int level, int finds) const { return rules_->findsBelow(level, finds); }
    int32_t huntMoney(int level, HuntWay way, int finds) const { return rules_->huntMoney(level, way, finds); }

private:
    std::unique_ptr<const SimulationRules> own_;  // made from a seed alone
    const SimulationRules *rules_;
    Random rng_;
    SimulationTally tally_;
    uint16_t chainState_ = 0;  // level, win count and loss count now
    Random huntRng_;
    // The hunts' draws, drawn ahead a batch at a time and taken in turn.
    static constexpr std::size_t kHuntDraws = 1024;
    std::array<double, kHuntDraws> huntDraws_{};
    uint64_t huntDrawn_ = 0, huntUsed_ = 0;
};

// The streams of a simulation's block (blocks.h): the reels', and the hunts'.
enum SimulationStream { kReelStream = 0, kHuntStream = 1 };
Random simulationStream(uint64_t seed, uint64_t block, SimulationStream stream);

// A long simulation in blocks of kSimulationBlockSpins spins (the last may
// be shorter), each a game of its own played on from kWarmUpSpins spins that
// are not counted, so that it starts as a game long under way does; the
// blocks play on as many threads as asked, with the same figures on any.
constexpr uint64_t kSimulationBlockSpins = 1ull << 20;
constexpr uint64_t kWarmUpSpins = 2'000;
uint64_t simulationBlocks(uint64_t spins);
// The run, whole and in `parts` parts of consecutive spins (as even as can
// be: the first spins % parts parts one spin longer).
struct SimulationRun {
    SimulationTally total;
    std::vector<SimulationTally> parts;
    bool stopped = false;  // control.stop ended it early: the tallies are partial
};
SimulationRun simulateInBlocks(const SimulationRules &rules, uint64_t seed, uint64_t spins, uint64_t parts,
                               const RunControl &control = {});

// A simulation held against the exact sheet: each figure with its standard
// error (binomial for the kinds, from the spread between 100 parts of the run
// for the rest, whose spins hang together) and whether it lies within
// kSimulationTolerance standard errors of the exact figure.
constexpr double kSimulationTolerance = 4;
struct CheckedFigure {
    std::string key;  // "none" ... "five", "level_1" ... "level_4", "return_without_hunt", the ways
    double simulated = 0;
    double exact = 0;
    double standardError = 0;
    bool agrees = false;
};
struct SimulationCheck {
    uint64_t seed = 0;
    int stake = 0;
    SimulationTally tally;
    std::vector<CheckedFigure> figures;
    bool allAgree() const;
};
SimulationCheck checkSimulation(const OddsSheet &sheet, uint64_t seed, int stake, uint64_t spins,
                                const RunControl &control = {});

}  // namespace borvantia
