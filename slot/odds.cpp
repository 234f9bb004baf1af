#include "slot/odds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "bonus/hunt_rules.h"
#include "slot/paytable.h"
#include "slot/reels.h"

namespace borvantia {

SpinKind spinKind(const Groups &groups)
{
    // Each of the four start reels counts 1, or n when it is the leftmost reel
    // of a group of n; the sum of their squares tells the kinds apart without
    // a branch: none 4, pair 7, two pairs 10, three 12, three and pair 15,
    // four 19, five 28. No other sum can come out of the grouping.
    static constexpr std::array<int, 29> kBySquares = [] {
        std::array<int, 29> t{};
        t[4] = static_cast<int>(SpinKind::None);
        t[7] = static_cast<int>(SpinKind::Pair);
        t[10] = static_cast<int>(SpinKind::TwoPairs);
        t[12] = static_cast<int>(SpinKind::Three);
        t[15] = static_cast<int>(SpinKind::ThreeAndPair);
        t[19] = static_cast<int>(SpinKind::Four);
        t[28] = static_cast<int>(SpinKind::Five);
        return t;
    }();
    int squares = 0;
    for (int16_t n : groups.size)
        squares += n * n;
    if (squares < 0 || squares >= static_cast<int>(kBySquares.size()))
        return SpinKind::None;
    return static_cast<SpinKind>(kBySquares[static_cast<std::size_t>(squares)]);
}

double ReelCounts::probability(SpinKind k) const
{
    return static_cast<double>(kinds[static_cast<std::size_t>(k)]) / static_cast<double>(results);
}
double ReelCounts::winProbability() const { return static_cast<double>(wins) / static_cast<double>(results); }
double ReelCounts::huntProbability() const { return static_cast<double>(hunts) / static_cast<double>(results); }

ReelCounts countReelResults()
{
    ReelCounts c;
    GameState s;
    int16_t *r = s.ReelSymbol;
    for (r[0] = 1; r[0] <= kSymbols; ++r[0])
        for (r[1] = 1; r[1] <= kSymbols; ++r[1])
            for (r[2] = 1; r[2] <= kSymbols; ++r[2])
                for (r[3] = 1; r[3] <= kSymbols; ++r[3])
                    for (r[4] = 1; r[4] <= kSymbols; ++r[4]) {
                        ++c.results;
                        const Groups g = groupReels(s);
                        ++c.kinds[static_cast<std::size_t>(spinKind(g))];
                        if (!g.won())
                            continue;
                        ++c.wins;
                        (g.count() == 1 ? c.oneGroup : c.twoGroups) += 1;
                        bool hunt = false;
                        for (int k = 0; k < 4; ++k) {
                            if (g.size[k] < 2)
                                continue;
                            ++c.groups[r[k]][g.size[k]];
                            hunt = hunt || startsHunt(r[k]);
                        }
                        c.hunts += hunt ? 1 : 0;
                    }
    return c;
}

ReturnRow paytableReturn(const ReelCounts &counts, int stake, int level)
{
    // The payouts summed exactly over all results, then divided once.
    int64_t total = 0;
    for (int s = 1; s <= kSymbols; ++s)
        for (int n = 2; n <= 5; ++n)
            total += counts.groups[s][n] *
                     payoutFor(s, n, static_cast<int16_t>(stake), static_cast<int16_t>(level));
    ReturnRow row;
    row.stake = stake;
    row.level = level;
    const long double payout = static_cast<long double>(total) / static_cast<long double>(counts.results);
    row.expectedPayout = static_cast<double>(payout);
    row.returnToPlayer = static_cast<double>(
        (payout + static_cast<long double>(counts.wins) / static_cast<long double>(counts.results) * stake) / stake);
    return row;
}

HuntOdds huntOdds(int level)
{
    // The hunt's own outcome rules decide what each end pays; the amounts are
    // proportional to the stake, so any stake gives the same ratio.
    constexpr int16_t stake = 10;
    GameState base;
    base.Bet = stake;
    base.BonusLevel = static_cast<int16_t>(level);
    auto paid = [&](int hits, bool completed) {
        GameState s = base;
        s.HuntHits = static_cast<int16_t>(hits);
        if (completed)
            payCompletedHunt(s);
        else
            huntTimeUp(s);
        return static_cast<long double>(s.Money) / stake;
    };

    auto expected = [&](long double findChance) {
        // The chance of each number of finds so far, while the hunt runs.
        std::array<long double, 3> running = {1, 0, 0};
        long double money = 0;
        float timeLeft = static_cast<float>(20 * level);
        for (int tick = 0; tick < 32767; ++tick) {
            // The pop-up, and a click on it when it is the wanted symbol.
            std::array<long double, 4> now = {};
            for (int h = 0; h < 3; ++h) {
                now[h + 1] += running[h] * findChance;
                now[h] += running[h] * (1 - findChance);
            }
            // Three finds complete the hunt on this very tick.
            money += now[3] * paid(3, true);
            if (countDownHunt(timeLeft)) {
                for (int h = 0; h < 3; ++h)
                    money += now[h] * paid(h, false);
                break;
            }
            std::copy_n(now.begin(), 3, running.begin());
        }
        return static_cast<double>(money);
    };

    HuntOdds odds;
    odds.level = level;
    odds.noClick = expected(0);
    odds.perfect = expected(1.0L / 9);  // HuntShown is one of the nine middle symbols
    return odds;
}

namespace {

constexpr int kCounts = kBonusSteps;  // a count runs 0 to 9 and is reset at the tenth
constexpr int kChainStates = kLevels * kCounts * kCounts;

int chainIndex(int level, int wins, int losses) { return ((level - 1) * kCounts + wins) * kCounts + losses; }

struct ChainStep {
    int next = 0;
    bool beyondTop = false;
    bool belowBottom = false;
};

// One spin's effect on the level and the two counts, through the settlement's
// own steps: a loss, or one or two paying groups counted in order.
ChainStep chainStep(int level, int wins, int losses, int groups)
{
    GameState s;
    s.BonusSteps = kBonusSteps;
    s.BonusLevel = static_cast<int16_t>(level);
    s.WinCount = static_cast<int16_t>(wins);
    s.LossCount = static_cast<int16_t>(losses);
    s.Money = 1000;
    ChainStep step;
    if (groups == 0) {
        step.belowBottom = !countLoss(s).note.empty();
    } else {
        for (int g = 0; g < groups; ++g)
            step.beyondTop = !payGroup(s, 1, 2).note.empty() || step.beyondTop;
    }
    step.next = chainIndex(s.BonusLevel, s.WinCount, s.LossCount);
    return step;
}

// Solves x A = b for the stationary row vector: A is (I - P) with its last
// column replaced by ones, b is (0, ..., 0, 1). Gaussian elimination with
// partial pivoting on the transpose, in long double.
std::vector<long double> stationaryOf(const std::vector<std::array<std::pair<int, long double>, 3>> &moves)
{
    const int n = kChainStates;
    std::vector<long double> a(static_cast<std::size_t>(n * n), 0.0L);  // row r: equation for state r
    auto at = [&](int r, int c) -> long double & { return a[static_cast<std::size_t>(r * n + c)]; };
    for (int i = 0; i < n; ++i) {
        at(i, i) += 1;
        for (const auto &[to, p] : moves[static_cast<std::size_t>(i)])
            at(to, i) -= p;  // transposed: sum_i x_i P(i, to) = x_to
    }
    std::vector<long double> b(static_cast<std::size_t>(n), 0.0L);
    for (int c = 0; c < n; ++c)
        at(n - 1, c) = 1;  // the shares add up to one
    b[static_cast<std::size_t>(n - 1)] = 1;

    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(at(r, col)) > std::fabs(at(pivot, col)))
                pivot = r;
        if (pivot != col) {
            for (int c = 0; c < n; ++c)
                std::swap(at(col, c), at(pivot, c));
            std::swap(b[static_cast<std::size_t>(col)], b[static_cast<std::size_t>(pivot)]);
        }
        const long double d = at(col, col);
        for (int r = col + 1; r < n; ++r) {
            const long double f = at(r, col) / d;
            if (f == 0)
                continue;
            for (int c = col; c < n; ++c)
                at(r, c) -= f * at(col, c);
            b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(col)];
        }
    }
    std::vector<long double> x(static_cast<std::size_t>(n), 0.0L);
    for (int r = n - 1; r >= 0; --r) {
        long double v = b[static_cast<std::size_t>(r)];
        for (int c = r + 1; c < n; ++c)
            v -= at(r, c) * x[static_cast<std::size_t>(c)];
        x[static_cast<std::size_t>(r)] = v / at(r, r);
    }
    return x;
}

}  // namespace

LevelChain levelWithoutHolds(const ReelCounts &counts)
{
    const long double all = static_cast<long double>(counts.results);
    const std::array<long double, 3> chance = {
        static_cast<long double>(counts.results - counts.wins) / all,
        static_cast<long double>(counts.oneGroup) / all,
        static_cast<long double>(counts.twoGroups) / all,
    };
    std::vector<std::array<std::pair<int, long double>, 3>> moves(kChainStates);
    std::vector<long double> beyond(kChainStates, 0.0L), below(kChainStates, 0.0L);
    for (int level = 1; level <= kLevels; ++level)
        for (int w = 0; w < kCounts; ++w)
            for (int l = 0; l < kCounts; ++l) {
                const auto i = static_cast<std::size_t>(chainIndex(level, w, l));
                for (int groups = 0; groups < 3; ++groups) {
                    const ChainStep step = chainStep(level, w, l, groups);
                    moves[i][static_cast<std::size_t>(groups)] = {step.next, chance[static_cast<std::size_t>(groups)]};
                    if (step.beyondTop)
                        beyond[i] += chance[static_cast<std::size_t>(groups)];
                    if (step.belowBottom)
                        below[i] += chance[static_cast<std::size_t>(groups)];
                }
            }

    const std::vector<long double> x = stationaryOf(moves);
    std::array<long double, kLevels> share = {};
    long double up = 0, down = 0;
    for (int level = 1; level <= kLevels; ++level)
        for (int w = 0; w < kCounts; ++w)
            for (int l = 0; l < kCounts; ++l) {
                const auto i = static_cast<std::size_t>(chainIndex(level, w, l));
                share[static_cast<std::size_t>(level - 1)] += x[i];
                up += x[i] * beyond[i];
                down += x[i] * below[i];
            }
    LevelChain chain;
    for (std::size_t k = 0; k < share.size(); ++k)
        chain.stationary[k] = static_cast<double>(share[k]);
    chain.beyondTopPerSpin = static_cast<double>(up);
    chain.belowBottomPerSpin = static_cast<double>(down);
    return chain;
}

std::vector<HoldChoice> holdAdvice(const std::array<int16_t, kReels> &reels, int stake, int level)
{
    GameState s;
    s.Bet = static_cast<int16_t>(stake);
    s.BonusLevel = static_cast<int16_t>(level);
    computePayouts(s);

    struct Sum {
        int mask = 0;
        int held = 0;
        int64_t total = 0;    // the change of money summed over the outcomes
        int64_t outcomes = 1;  // 17 for every reel not held
    };
    std::vector<Sum> sums;
    for (int mask = 0; mask < (1 << kReels); ++mask) {
        Sum sum;
        sum.mask = mask;
        std::vector<int> free;
        for (int i = 0; i < kReels; ++i) {
            if (mask & (1 << i)) {
                s.ReelSymbol[i] = reels[static_cast<std::size_t>(i)];
                ++sum.held;
            } else {
                s.ReelSymbol[i] = 1;
                free.push_back(i);
                sum.outcomes *= kSymbols;
            }
        }
        for (int64_t o = 0; o < sum.outcomes; ++o) {
            const Groups g = groupReels(s);
            if (g.won()) {
                for (int k = 0; k < 4; ++k)
                    if (g.size[k] > 1)
                        sum.total += s.Payout[s.ReelSymbol[k]][g.size[k]];
            } else {
                sum.total -= stake;
            }
            // The reels not held run through every combination, like an odometer.
            for (int i : free) {
                if (++s.ReelSymbol[i] <= kSymbols)
                    break;
                s.ReelSymbol[i] = 1;
            }
        }
        sums.push_back(sum);
    }
    // Best first, compared exactly: a/b > c/d as a*d > c*b (both fit in 64 bits).
    std::sort(sums.begin(), sums.end(), [](const Sum &a, const Sum &b) {
        const int64_t left = a.total * b.outcomes, right = b.total * a.outcomes;
        if (left != right)
            return left > right;
        return a.held != b.held ? a.held < b.held : a.mask < b.mask;
    });
    std::vector<HoldChoice> choices;
    for (const Sum &sum : sums) {
        HoldChoice c;
        for (int i = 0; i < kReels; ++i)
            if (sum.mask & (1 << i))
                c.held.push_back(i);
        c.expectedChange = static_cast<double>(static_cast<long double>(sum.total) / sum.outcomes);
        choices.push_back(std::move(c));
    }
    return choices;
}

const ReturnRow &OddsSheet::row(int stake, int bonusLevel) const
{
    return returns[static_cast<std::size_t>((stake - kMinStake) * kLevels + (bonusLevel - 1))];
}

OddsSheet computeOddsSheet()
{
    OddsSheet sheet;
    sheet.reels = countReelResults();
    for (int stake = kMinStake; stake <= kMaxStake; ++stake)
        for (int level = 1; level <= kLevels; ++level)
            sheet.returns.push_back(paytableReturn(sheet.reels, stake, level));
    for (int level = 1; level <= kLevels; ++level)
        sheet.hunt[static_cast<std::size_t>(level - 1)] = huntOdds(level);
    sheet.level = levelWithoutHolds(sheet.reels);
    return sheet;
}

namespace {
// Money far from both ends of its range, put back after every spin so that it
// never limits the play nor saturates.
constexpr int32_t kSimulationMoney = 1'000'000;
}  // namespace

Simulation::Simulation(uint64_t seed, int stake) : seed_(seed), rng_(seed)
{
    resetForNewGame(state_);
    state_.Bet = static_cast<int16_t>(stake);
    state_.Money = kSimulationMoney;
    // The paytable of each level at this stake, worked out once: a change of
    // level copies its table, as the board's redraw would compute it.
    for (int level = 1; level <= kLevels; ++level) {
        state_.BonusLevel = static_cast<int16_t>(level);
        computePayouts(state_);
        std::memcpy(paytables_[level - 1], state_.Payout, sizeof state_.Payout);
    }
    state_.BonusLevel = 1;
    computePayouts(state_);
}

void Simulation::redrawPaytable()
{
    std::memcpy(state_.Payout, paytables_[state_.BonusLevel - 1], sizeof state_.Payout);
}

void Simulation::run(uint64_t spins)
{
    GameState &s = state_;
    for (uint64_t n = 0; n < spins; ++n) {
        ++tally_.levelSpins[static_cast<std::size_t>(s.BonusLevel - 1)];
        for (int16_t &symbol : s.ReelSymbol)
            symbol = drawReelSymbol(rng_);
        const Groups g = groupReels(s);
        ++tally_.kinds[static_cast<std::size_t>(spinKind(g))];
        if (g.won()) {
            for (int k = 0; k < 4; ++k) {
                if (g.size[k] <= 1 || s.ReelSymbol[k] == 0)
                    continue;
                const GroupWin win = payGroup(s, s.ReelSymbol[k], g.size[k]);
                tally_.beyondTop += win.note.empty() ? 0 : 1;
                if (win.levelUp)
                    redrawPaytable();  // the next group is paid at the new level
            }
            countHoldTurn(s);
        } else {
            const SpinLoss loss = countLoss(s);
            tally_.belowBottom += loss.note.empty() ? 0 : 1;
            if (loss.levelDown)
                redrawPaytable();
        }
        // The stake taken or the 10 % moved would only be undone here.
        s.Money = kSimulationMoney;
    }
    tally_.spins += spins;
}

}  // namespace borvantia
