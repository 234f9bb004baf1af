/*
 * Replays a game on a simulated clock with no window. Two timers, the reels' 100 ms tick and the
 * hunt's tick, are served in order of their due times. Reel ticks step the reels and settle the
 * spin once all of them stop; hunt ticks draw a spot and click by the chosen way. Flashes and the
 * block after a hunt only move the clock forward. Money moved is summed overall and per part of
 * the run, and pullAtOnce turns those sums into a return per spin and its standard error for each
 * hunt way.
 */
#include "slot/timeline.h"

#include <cmath>

#include "bonus/hunt_rules.h"
#include "slot/paytable.h"
#include "slot/reels.h"

namespace borvantia {

namespace {
constexpr int kReelTickMs = 100;
constexpr int kFlashMs = 1000;
constexpr int kBlockMs = 5000;
}  // namespace

// The replay starts from a fresh game with the chosen stake and money, and the payout table worked
// out for them.
TimelineReplay::TimelineReplay(const TimelineOptions &options) : o_(options), rng_(options.seed)
{
    resetForNewGame(s_);
    s_.Bet = static_cast<int16_t>(o_.stake);
    s_.Money = o_.money;
    computePayouts(s_);
}

// Seconds since midnight wrap at 86400: starting at 86399, after 2000 ms this gives 1.
int32_t TimelineReplay::seconds() const { return static_cast<int32_t>((o_.secondsAtStart + now_ / 1000) % 86400); }

void TimelineReplay::start(Timer &t, int interval)
{
    t.active = true;
    t.interval = interval;
    t.due = now_ + interval;
}

void TimelineReplay::serve(Timer &t)
{
    // The next tick is worked out before the handler runs: a whole interval
    // after this one was due, or after now if that is already past.
    now_ = std::max(now_, t.due);
    // For example, with interval 100 and due 300 served when now is already 500, the next due of
    // 400 is past, so it becomes 600.
    t.due += t.interval;
    if (t.due < now_)
        t.due = now_ + t.interval;
}

void TimelineReplay::gather(int32_t before)
{
    const int64_t moved = static_cast<int64_t>(s_.Money) - before;
    change_ += moved;
    if (partSpins_ > 0) {
        // Money goes to the part of the run the spin count has reached: with 10 spins per part,
        // the 25th spin lands in part 2. Hunt ticks after the last spin are clamped into the last
        // part.
        const uint64_t index = (spins_ - first_) / partSpins_;
        const std::size_t part = static_cast<std::size_t>(std::min<uint64_t>(index, parts_.size() - 1));
        parts_[part] += moved;
    }
    // Without the 10 % rule the money is put back after every gathering, while change_ keeps the
    // amount moved.
    if (!o_.tenPercent)
        s_.Money = o_.money;  // never limiting, never gone
}

void TimelineReplay::pull()
{
    // The lever, dragged down: it answers only between spins.
    lever_ = o_.pull;
    // A pull counts only when no reels run and the lever has wound back to 5, which reelTick
    // restores.
    if (reels_.active || s_.LaunchPower != 5)
        return;
    s_.LaunchPower = lever_;
    startSpin(s_, rng_, s_.LaunchPower, [this] { return seconds(); });
    start(reels_, kReelTickMs);
}

void TimelineReplay::reelTick()
{
    // The lever winds down by one on each reel tick, and LaunchPower returns to 5 once it reaches
    // 5.
    if (lever_ > 5)
        --lever_;
    else
        s_.LaunchPower = 5;
    if (!stepReels(s_).allStopped)
        return;

    struct Steps : SettlementSteps {
        TimelineReplay &t;
        Steps(TimelineReplay &replay) : SettlementSteps(replay.s_), t(replay) {}
        void spinEnded() { t.reels_.active = false; }
        // A flash costs no waiting, only 1000 ms added to the simulated clock.
        void groupFlashed() { t.now_ += kFlashMs; }
        void levelRose(const GroupWin &)
        {
            computePayouts(s);
            t.now_ += kFlashMs;
        }
        void levelFell(const SpinLoss &)
        {
            computePayouts(s);
            t.now_ += kFlashMs;
        }
        void huntStarted(const HuntStart &h)
        {
            s.HuntSymbol = h.symbol;
            t.huntTimeLeft_ = h.ticks;
            t.start(t.hunt_, h.intervalMs);
        }
        void stakeLowered() { computePayouts(s); }
    } steps(*this);

    const int32_t before = s_.Money;
    const SpinSettlement r = settleSpin(s_, steps);
    // With the 10 % rule off, its money is undone here, so only payouts and stakes count.
    if (!o_.tenPercent)
        s_.Money -= r.tenPercent;
    if (recordMarks) {
        TimelineMark m;
        m.ms = now_;
        m.money = s_.Money;
        std::copy(std::begin(s_.ReelSymbol), std::end(s_.ReelSymbol), m.reels);
        m.huntSymbol = r.huntStarts > 0 ? r.hunt.symbol : 0;
        marks.push_back(m);
    }
    gather(before);  // in the part of the spin just settled
    ++spins_;
    // The next pull keeps run's loop alive until the target count of spins has been settled.
    if (spins_ < target_)
        pull();
}

void TimelineReplay::huntTick()
{
    rng_.reseed(seconds());
    drawHuntSpot(s_, rng_);
    const int32_t before = s_.Money;
    const HuntTickEnd end = finishHuntTick(s_, huntTimeLeft_);
    if (end == HuntTickEnd::Running) {
        playerClicks(s_, o_.way);
    } else {
        // The end of a hunt blocks play for 5000 ms of simulated time.
        now_ += kBlockMs;
        hunt_.active = false;
        if (lowerStakeToMoney(s_))
            computePayouts(s_);
        computePayouts(s_);
        if (recordMarks) {
            TimelineMark m;
            m.kind = TimelineMark::Kind::HuntEnd;
            m.ms = now_;
            m.money = s_.Money;
            m.huntSymbol = s_.HuntSymbol;
            marks.push_back(m);
        }
    }
    gather(before);
}

void TimelineReplay::run(uint64_t spins, uint64_t partSpins)
{
    target_ = spins_ + spins;
    partSpins_ = partSpins;
    // The count of parts rounds up: 250 spins at 100 per part gives 3 parts, the last one short.
    parts_.assign(partSpins > 0 ? static_cast<std::size_t>((spins + partSpins - 1) / partSpins) : 0, 0);
    first_ = spins_;
    pull();
    // The loop ends when both timers are idle, which happens only after the last spin makes no
    // further pull and any hunt has finished.
    while (reels_.active || hunt_.active) {
        // The timer due first; the reels' first when both are.
        Timer &next = !hunt_.active || (reels_.active && reels_.due <= hunt_.due) ? reels_ : hunt_;
        serve(next);
        if (&next == &reels_)
            reelTick();
        else
            huntTick();
    }
}

PullAtOnce pullAtOnce(uint64_t seed, int stake, uint64_t spins)
{
    constexpr uint64_t kParts = 100;
    PullAtOnce p;
    p.spins = spins;
    p.seed = seed;
    // Each part holds at least one spin: 50 spins give 50 parts of 1.
    const uint64_t partSpins = std::max<uint64_t>(1, spins / kParts);
    for (HuntWay way : kAllHuntWays) {
        TimelineOptions o;
        o.seed = seed;
        o.stake = stake;
        o.way = way;
        TimelineReplay replay(o);
        replay.run(spins, partSpins);
        // For example, a change of -500 over 1000 spins at stake 10 gives 1 - 0.05 = 0.95.
        p.returnPerSpin[way] = 1 + static_cast<double>(replay.change()) / static_cast<double>(spins) / stake;
        // Whole parts only; the last may be short.
        const std::vector<int64_t> &parts = replay.parts();
        const std::size_t whole = static_cast<std::size_t>(spins / partSpins);
        double sum = 0, squares = 0;
        for (std::size_t i = 0; i < whole && i < parts.size(); ++i) {
            const double r = static_cast<double>(parts[i]) / static_cast<double>(partSpins) / stake;
            sum += r;
            squares += r * r;
        }
        const double n = static_cast<double>(std::min(whole, parts.size()));
        if (n > 1) {
            const double mean = sum / n;
            // This takes the sample variance of the part returns, divides it by n and takes the
            // square root to give the standard error of their mean. Clamping at zero guards
            // against rounding below zero, and it needs at least two whole parts.
            p.standardError[way] = std::sqrt(std::max(0.0, (squares - n * mean * mean) / (n - 1)) / n);
        }
    }
    return p;
}

}  // namespace borvantia
