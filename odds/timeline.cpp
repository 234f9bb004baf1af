#include "odds/timeline.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "bonus/hunt_rules.h"
#include "slot/paytable.h"
#include "slot/reels.h"

namespace borvantia {

namespace {
constexpr int kReelTickMs = 100;
constexpr int kFlashMs = 1000;
constexpr int kBlockMs = 5000;
// The spins played are told to the run's control this many at a time.
constexpr uint64_t kToldEvery = 1024;
}  // namespace

TimelineReplay::TimelineReplay(const TimelineOptions &options)
    : TimelineReplay(options, Random(options.seed), Random(options.seed ^ 0x5DEECE66Dull))
{
}

TimelineReplay::TimelineReplay(const TimelineOptions &options, Random game, Random player)
    : o_(options), rng_(game), player_(player)
{
    resetForNewGame(s_);
    s_.Bet = static_cast<int16_t>(o_.stake);
    s_.Money = o_.money;
    computePayouts(s_);
}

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
    t.due += t.interval;
    if (t.due < now_)
        t.due = now_ + t.interval;
}

void TimelineReplay::gather(int32_t before, uint64_t spin)
{
    const int64_t moved = static_cast<int64_t>(s_.Money) - before;
    change_ += moved;
    if (partSpins_ > 0 && spin >= first_) {
        const uint64_t index = (spin - first_) / partSpins_;
        const std::size_t part = static_cast<std::size_t>(std::min<uint64_t>(index, parts_.size() - 1));
        parts_[part] += moved;
    }
    if (!o_.tenPercent)
        s_.Money = o_.money;  // never limiting, never gone
}

void TimelineReplay::pull()
{
    // The lever, dragged down: it answers only between spins.
    lever_ = o_.pull;
    if (reels_.active || s_.LaunchPower != 5)
        return;
    s_.LaunchPower = lever_;
    startSpin(s_, rng_, s_.LaunchPower, [this] { return seconds(); });
    start(reels_, kReelTickMs);
}

void TimelineReplay::skipReelTicks(int ticks)
{
    // What that many ticks of reelTick do when none of them is the last.
    const int lowered = std::min<int>(ticks, std::max(0, lever_ - 5));
    lever_ = static_cast<int16_t>(lever_ - lowered);
    if (ticks > lowered)
        s_.LaunchPower = 5;
    for (int i = 0; i < kReels; ++i) {
        if (s_.ReelStopped[i] != 0)
            continue;
        const int left = s_.ReelStopAt[i] - s_.ReelStep[i];
        const int moved = ticks < left ? ticks : left - 1;
        s_.ReelSymbol[i] = static_cast<int16_t>((s_.ReelSymbol[i] - 1 + moved) % kSymbols + 1);
        if (ticks < left) {
            s_.ReelStep[i] = static_cast<int16_t>(s_.ReelStep[i] + ticks);
        } else {
            s_.ReelStep[i] = s_.ReelStopAt[i];
            s_.ReelStopped[i] = 1;
        }
    }
}

int TimelineReplay::ticksToLastStop() const
{
    int last = 1;
    for (int i = 0; i < kReels; ++i)
        if (s_.ReelStopped[i] == 0)
            last = std::max(last, s_.ReelStopAt[i] - s_.ReelStep[i]);
    return last;
}

void TimelineReplay::reelTick()
{
    if (lever_ > 5)
        --lever_;
    else
        s_.LaunchPower = 5;
    if (!stepReels(s_).allStopped)
        return;

    struct Steps final : SettlementSteps {
        TimelineReplay &t;
        Steps(TimelineReplay &replay) : SettlementSteps(replay.s_), t(replay) {}
        void spinEnded() override { t.reels_.active = false; }
        void groupFlashed() override { t.now_ += kFlashMs; }
        void levelRose(const GroupWin &) override
        {
            computePayouts(s);
            t.flash();
        }
        void levelFell(const SpinLoss &) override
        {
            computePayouts(s);
            t.flash();
        }
        void huntStarted(const HuntStart &h) override
        {
            t.huntSpin_ = t.spins_;
            s.HuntSymbol = h.symbol;
            t.huntTimeLeft_ = h.ticks;
            t.start(t.hunt_, h.intervalMs);
        }
        void stakeLowered() override { computePayouts(s); }
    } steps(*this);

    const int32_t before = s_.Money;
    if (partSpins_ > 0)
        ++partLevels_[std::min(static_cast<std::size_t>((spins_ - first_) / partSpins_), partLevels_.size() - 1)]
                     [static_cast<std::size_t>(s_.BonusLevel - 1)];
    settling_ = true;
    const SpinSettlement r = settleSpin(s_, steps);
    settling_ = false;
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
    gather(before, spins_);  // in the part of the spin just settled
    ++spins_;
    if (control != nullptr && (spins_ - first_) % kToldEvery == 0) {
        control->played(kToldEvery);
        if (control->stopped())
            target_ = spins_;
    }
    if (spins_ < target_)
        pull();
}

void TimelineReplay::flash()
{
    // The bonus label's flash lets events run in every round: the hunt ticks
    // due in its second are served at their time. One that ends the hunt
    // blocks the window for five seconds, and the flash is over after it.
    const int64_t end = now_ + kFlashMs;
    while (hunt_.active && hunt_.due < end && now_ < end) {
        serve(hunt_);
        huntTick();
    }
    now_ = std::max(now_, end);
}

void TimelineReplay::reactingClick()
{
    // Once per wanted symbol, after a reaction time; too late once the next
    // tick has taken the symbol away.
    const double u1 = std::max(player_.next(), 1e-300), u2 = player_.next();
    const double normal = std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    const double reaction = o_.reactionMedianMs * std::exp(o_.reactionSpread * normal);
    if (static_cast<double>(now_) + reaction < static_cast<double>(hunt_.due))
        clickHunt(s_, static_cast<float>(s_.HuntX + 16), static_cast<float>(s_.HuntY + 16));
}

void TimelineReplay::huntTick()
{
    // The window's own tick, with the replay's clock and no surface.
    struct Clock final : HuntTickSteps {
        TimelineReplay &t;
        explicit Clock(TimelineReplay &replay) : t(replay) {}
        int32_t clockSeconds() override { return t.seconds(); }
        void completedShown(int64_t) override { t.now_ += kBlockMs; }
        void timeUpShown() override { t.now_ += kBlockMs; }
        void huntEnded() override
        {
            GameState &s = t.s_;
            t.hunt_.active = false;
            s.HuntHits = 0;
            if (lowerStakeToMoney(s))
                computePayouts(s);
            computePayouts(s);
            if (t.recordMarks) {
                TimelineMark m;
                m.kind = TimelineMark::Kind::HuntEnd;
                m.ms = t.now_;
                m.money = s.Money;
                m.huntSymbol = s.HuntSymbol;
                t.marks.push_back(m);
            }
        }
    } clock(*this);
    const int32_t before = s_.Money;
    if (runHuntTick(s_, rng_, huntTimeLeft_, clock) == HuntTickEnd::Running) {
        // The player clicks what popped up before the next tick.
        if (o_.reactionMedianMs <= 0)
            playerClicks(s_, o_.way);
        else if (s_.HuntShown == s_.HuntSymbol)
            reactingClick();
    }
    // Inside a settlement its money is gathered with the spin's; else in the
    // part of the spin that started the hunt, so that a part's money follows
    // the levels it was played at.
    if (!settling_)
        gather(before, huntSpin_);
}

void TimelineReplay::run(uint64_t spins, uint64_t partSpins)
{
    target_ = spins_ + spins;
    partSpins_ = partSpins;
    parts_.assign(partSpins > 0 ? static_cast<std::size_t>((spins + partSpins - 1) / partSpins) : 0, 0);
    partLevels_.assign(parts_.size(), {});
    first_ = spins_;
    pull();
    while (reels_.active || hunt_.active) {
        if (reels_.active && now_ <= reels_.due) {
            // The reel ticks before the hunt's next one and before the last
            // stop change nothing but the reels: taken in one go.
            int64_t ticks = ticksToLastStop() - 1;
            if (hunt_.active)
                ticks = std::min<int64_t>(ticks, hunt_.due >= reels_.due ? (hunt_.due - reels_.due) / kReelTickMs + 1 : 0);
            if (ticks > 0) {
                skipReelTicks(static_cast<int>(ticks));
                now_ = reels_.due + (ticks - 1) * kReelTickMs;
                reels_.due += ticks * kReelTickMs;
            }
        }
        // The timer due first; the reels' first when both are.
        Timer &next = !hunt_.active || (reels_.active && reels_.due <= hunt_.due) ? reels_ : hunt_;
        serve(next);
        if (&next == &reels_)
            reelTick();
        else
            huntTick();
    }
    if (control != nullptr)
        control->played((spins_ - first_) % kToldEvery);
}

namespace {

// Solves the small symmetric system a x = b in place (Gaussian elimination).
template <std::size_t N>
bool solve(std::array<std::array<double, N>, N> a, std::array<double, N> &b)
{
    for (std::size_t c = 0; c < N; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < N; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        if (a[p][c] == 0)
            return false;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (std::size_t r = c + 1; r < N; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < N; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    for (std::size_t c = N; c-- > 0;) {
        for (std::size_t k = c + 1; k < N; ++k)
            b[c] -= a[c][k] * b[k];
        b[c] /= a[c][c];
    }
    return true;
}

}  // namespace

namespace {

// One part of a replay: the money its spins moved (their hunts' included),
// how many, and how many were played at each level.
struct ReplayPart {
    int64_t change = 0;
    uint64_t spins = 0;
    std::array<uint64_t, kLevels> levels{};
};

// Plays one part of one player's replay: a game of its own on the part's
// streams, played on from its warm-up.
ReplayPart replayPart(const TimelineOptions &o, uint64_t seed, uint64_t part, uint64_t spins, const RunControl &control)
{
    ReplayPart p;
    if (spins == 0)
        return p;
    TimelineReplay replay(o, replayStream(seed, part, kGameStream), replayStream(seed, part, kPlayerStream));
    replay.run(kReplayWarmUpSpins);
    if (control.stopped())
        return p;
    replay.control = &control;
    replay.run(spins, spins);
    p.change = replay.parts()[0];
    p.spins = replay.spins() - kReplayWarmUpSpins;
    p.levels = replay.partLevels()[0];
    return p;
}

// One replay's return per spin from its parts, read at the exact level
// shares, with its standard error.
std::pair<double, double> replayReturn(const std::vector<ReplayPart> &parts, int stake, const LevelChain &level)
{
    // The return of a part of the run leans on the bonus level it was played
    // at, whose long-run shares are known exactly (the level moves with the
    // reels alone, however fast the lever is pulled): the part's return is
    // regressed on its level shares and read where they are exact (a control
    // variate), which leaves the spread the hunts themselves bring.
    // Ten long parts: shorter ones would carry more of the start of their
    // game and of the hunts that run across their ends, and their spread
    // would misjudge the error (held against the spread over many seeds in
    // a test).
    constexpr std::size_t kTerms = kLevels;  // the constant and the shares of levels 1 to 3
    int64_t change = 0;
    uint64_t spins = 0;
    std::vector<const ReplayPart *> played;
    for (const ReplayPart &p : parts) {
        change += p.change;
        spins += p.spins;
        if (p.spins > 0)
            played.push_back(&p);
    }
    const double plain = spins > 0 ? 1 + static_cast<double>(change) / static_cast<double>(spins) / stake : 0;

    const std::size_t n = played.size();
    if (n <= kTerms + 1)
        return {plain, 0};
    std::vector<std::array<double, kTerms>> x(n);
    std::vector<double> y(n);
    std::array<std::array<double, kTerms>, kTerms> xtx{};
    std::array<double, kTerms> xty{};
    for (std::size_t i = 0; i < n; ++i) {
        const auto partSpins = static_cast<double>(played[i]->spins);
        x[i][0] = 1;
        for (std::size_t l = 0; l + 1 < kLevels; ++l)
            x[i][l + 1] = static_cast<double>(played[i]->levels[l]) / partSpins - level.stationary[l];
        y[i] = 1 + static_cast<double>(played[i]->change) / partSpins / stake;
        for (std::size_t a = 0; a < kTerms; ++a) {
            xty[a] += x[i][a] * y[i];
            for (std::size_t b = 0; b < kTerms; ++b)
                xtx[a][b] += x[i][a] * x[i][b];
        }
    }
    std::array<double, kTerms> beta = xty;
    std::array<double, kTerms> first{};
    first[0] = 1;
    if (!solve(xtx, beta) || !solve(xtx, first))
        return {plain, 0};
    // The intercept's variance from the residuals of each part as they come
    // (a sandwich): the parts played at high levels spread more than the
    // others, which one residual variance for all would not see.
    double variance = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double fit = 0, weight = 0;
        for (std::size_t a = 0; a < kTerms; ++a) {
            fit += beta[a] * x[i][a];
            weight += first[a] * x[i][a];
        }
        variance += (y[i] - fit) * (y[i] - fit) * weight * weight;
    }
    variance *= static_cast<double>(n) / static_cast<double>(n - kTerms);
    return {beta[0], std::sqrt(variance)};
}

}  // namespace

Random replayStream(uint64_t seed, uint64_t part, ReplayStream stream)
{
    return blockStream(seed, part, static_cast<int>(stream));
}

PullAtOnce pullAtOnce(uint64_t seed, int stake, const LevelChain &level, uint64_t spins, const RunControl &control)
{
    PullAtOnce p;
    p.spins = spins;
    p.seed = seed;
    std::array<TimelineOptions, kReplayPlayers> players;
    for (std::size_t i = 0; i < players.size(); ++i) {
        TimelineOptions &o = players[i];
        o.seed = seed;
        o.stake = stake;
        if (i < kHuntWays) {
            o.way = kAllHuntWays[i];
        } else {
            o.way = HuntWay::OncePerAppearance;
            o.reactionMedianMs = kReactionMedianMs;
            o.reactionSpread = kReactionSpread;
        }
    }
    // Every player's parts, player by player; the first spins % kReplayParts
    // parts one spin longer.
    std::vector<ReplayPart> parts(kReplayPlayers * kReplayParts);
    playBlocks(parts.size(), control, [&](uint64_t task, int) {
        const uint64_t part = task % kReplayParts;
        const uint64_t partSpins = spins / kReplayParts + (part < spins % kReplayParts ? 1 : 0);
        parts[static_cast<std::size_t>(task)] = replayPart(players[task / kReplayParts], seed, part, partSpins, control);
    });
    auto playerParts = [&](std::size_t player) {
        const auto first = parts.begin() + static_cast<std::ptrdiff_t>(player * kReplayParts);
        return std::vector<ReplayPart>(first, first + kReplayParts);
    };
    for (HuntWay way : kAllHuntWays)
        std::tie(p.returnPerSpin[way], p.standardError[way]) =
            replayReturn(playerParts(static_cast<std::size_t>(way)), stake, level);
    std::tie(p.reactionReturn, p.reactionError) = replayReturn(playerParts(kHuntWays), stake, level);
    return p;
}

}  // namespace borvantia
