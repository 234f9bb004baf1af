#pragma once
// The game's own timeline without a window: the reels' 100 ms ticks and their
// staggered stops, the one-second flashes, the hunt's ticks and the five-second
// blocks after each of its outcomes, for a player who pulls the lever again as
// soon as it answers and so starts new hunts while one runs. A small
// discrete-event loop over the game's rules: the spin's start and steps, the
// settlement, the hunt's pop-ups, clicks and outcomes.
//
// Timers behave as the window's: a tick that comes due during a block or the
// reels' flash (which let no events run) is served once when it is over, and
// the next one follows a whole interval later; a timer started again counts
// its interval from then. The bonus label's one-second flash lets events run
// in every round, as the window does: hunt ticks that come due in it are
// served at their time, with their clicks and their five-second blocks, and
// the flash ends a second after it began or when what ran in it is over.

#include <array>
#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "odds/blocks.h"
#include "odds/odds.h"
#include "slot/settlement.h"

namespace borvantia {

struct TimelineOptions {
    uint64_t seed = 1;
    int stake = 10;
    int16_t pull = 20;  // how far the lever is pulled: all the way down
    HuntWay way = HuntWay::NoClick;
    // A player who reacts: each wanted symbol is clicked once, after a
    // reaction time drawn from a log-normal law of this median (ms) and
    // spread; the click counts only if it comes before the next hunt tick.
    // 0: the way's player, who is never late.
    int reactionMedianMs = 0;
    double reactionSpread = 0.25;  // the standard deviation of its logarithm
    // The 10 % steps beyond the ends of the level range depend on the money
    // held: left out unless asked for, and then the money is never put back.
    bool tenPercent = false;
    int32_t money = 1'000'000;
    int32_t secondsAtStart = 43200;  // the clock the generator is reseeded from
};

// What happened, for comparing a replay with the window.
struct TimelineMark {
    enum class Kind { Spin, HuntEnd } kind = Kind::Spin;
    int64_t ms = 0;
    int32_t money = 0;
    int16_t reels[kReels] = {};
    int16_t huntSymbol = 0;  // the hunt started by this spin, or the one that ended
};

class TimelineReplay {
public:
    // The game's generator seeded with options.seed, the reacting player's
    // chance from a generator of its own.
    explicit TimelineReplay(const TimelineOptions &options);
    // The game's generator and the reacting player's given (options.seed unused).
    TimelineReplay(const TimelineOptions &options, Random game, Random player);

    // Pulls the lever, and again each time the lever answers, until that many
    // more spins are settled; then lets a running hunt end. The money moved
    // is gathered in parts of partSpins settled spins.
    void run(uint64_t spins, uint64_t partSpins = 0);

    const GameState &state() const { return s_; }
    int64_t now() const { return now_; }
    uint64_t spins() const { return spins_; }
    int64_t change() const { return change_; }               // dollars, 10 % steps left out unless asked for
    const std::vector<int64_t> &parts() const { return parts_; }  // the change in each part
    // The spins of each part played at levels 1 to 4.
    const std::vector<std::array<uint64_t, kLevels>> &partLevels() const { return partLevels_; }
    bool recordMarks = false;
    std::vector<TimelineMark> marks;
    // Told of the spins as they are settled; once it says stop, the lever is
    // pulled no more and the run ends with the hunt that stands.
    const RunControl *control = nullptr;

private:
    struct Timer {
        bool active = false;
        int64_t due = 0;
        int interval = 0;
    };
    void start(Timer &t, int interval);
    void serve(Timer &t);
    void pull();
    void reelTick();
    void skipReelTicks(int ticks);
    int ticksToLastStop() const;
    void huntTick();
    void flash();
    void reactingClick();
    void gather(int32_t before, uint64_t spin);
    int32_t seconds() const;

    TimelineOptions o_;
    GameState s_;
    Random rng_;
    Random player_;  // the reacting player's own chance, apart from the game's generator
    bool settling_ = false;
    uint64_t huntSpin_ = 0;  // the spin that started the hunt that stands
    float huntTimeLeft_ = 0;
    int16_t lever_ = 5;
    Timer reels_, hunt_;
    int64_t now_ = 0;
    uint64_t spins_ = 0, target_ = 0, first_ = 0, partSpins_ = 0;
    int64_t change_ = 0;
    std::vector<int64_t> parts_;
    std::vector<std::array<uint64_t, kLevels>> partLevels_;
};

// The pull-at-once return per spin for each way of playing, with its standard
// error from the spread between ten parts of the run, each part's residual
// taken as it comes; the bonus level's share of the spread is taken out with
// its exact long-run shares. The parts are blocks (blocks.h): each a game of
// its own on streams of its own, played on from kReplayWarmUpSpins spins that
// are not counted; every player plays the same ten, and the forty play on as
// many threads as asked, with the same figures on any.
struct PullAtOnce {
    uint64_t spins = 0;
    uint64_t seed = 0;
    ByWay returnPerSpin;  // 1 + the mean change per spin / stake
    ByWay standardError;
    // The player who reacts in kReactionMedianMs (see TimelineOptions).
    double reactionReturn = 0;
    double reactionError = 0;
};
constexpr uint64_t kPullAtOnceSpins = 500'000;
constexpr int kReactionMedianMs = 350;
constexpr double kReactionSpread = 0.25;
constexpr uint64_t kReplayParts = 10;
constexpr uint64_t kReplayWarmUpSpins = 500;
// The players replayed: the ways of playing, then the one who reacts.
constexpr int kReplayPlayers = kHuntWays + 1;
// The generators of one part: the game's, and the reacting player's.
enum ReplayStream { kGameStream = 0, kPlayerStream = 1 };
Random replayStream(uint64_t seed, uint64_t part, ReplayStream stream);
// Spins played are told to control.done, counted once for each player (so
// kReplayPlayers x spins in all); a run that control.stop ends early returns
// partial figures.
PullAtOnce pullAtOnce(uint64_t seed, int stake, const LevelChain &level, uint64_t spins = kPullAtOnceSpins,
                      const RunControl &control = {});

}  // namespace borvantia
