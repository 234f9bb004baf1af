#include "odds/odds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "bonus/hunt_rules.h"
#include "slot/paytable.h"
#include "slot/reel_draw.h"
#include "slot/reels.h"

namespace borvantia {

double ReelCounts::probability(SpinKind k) const
{
    return static_cast<double>(kinds[static_cast<std::size_t>(k)]) / static_cast<double>(results);
}
double ReelCounts::winProbability() const { return static_cast<double>(wins) / static_cast<double>(results); }
double ReelCounts::huntProbability() const { return static_cast<double>(hunts) / static_cast<double>(results); }

namespace {
// A class of results by its groups, left to right: (symbol, size) twice, 0 for none.
int classKey(const GameState &s, const Groups &g)
{
    int key = 0;
    for (int k = 0; k < 4; ++k)
        if (g.size[k] > 1)
            key = key * (18 * 6) + s.ReelSymbol[k] * 6 + g.size[k];
    return key;
}
constexpr int kClassKeys = 18 * 6 * 18 * 6;

// Calls `visit` with the five reels showing each result of symbols 1 to
// `symbols` in turn, the last reel turning fastest.
template <typename Visit>
void forEachResult(GameState &s, int symbols, Visit &&visit)
{
    int16_t *r = s.ReelSymbol;
    for (r[0] = 1; r[0] <= symbols; ++r[0])
        for (r[1] = 1; r[1] <= symbols; ++r[1])
            for (r[2] = 1; r[2] <= symbols; ++r[2])
                for (r[3] = 1; r[3] <= symbols; ++r[3])
                    for (r[4] = 1; r[4] <= symbols; ++r[4])
                        visit();
}
}  // namespace

ReelCounts countReelResults()
{
    ReelCounts c;
    std::vector<int> classOf(kClassKeys, -1);
    GameState s;
    const int16_t *r = s.ReelSymbol;
    forEachResult(s, kSymbols, [&] {
        ++c.results;
        const Groups g = groupReels(s);
        ++c.kinds[static_cast<std::size_t>(spinKind(g))];
        int &cls = classOf[static_cast<std::size_t>(classKey(s, g))];
        if (cls < 0) {
            cls = static_cast<int>(c.classes.size());
            ReelClass rc;
            std::copy(std::begin(s.ReelSymbol), std::end(s.ReelSymbol), rc.reels.begin());
            c.classes.push_back(rc);
        }
        ++c.classes[static_cast<std::size_t>(cls)].count;
        if (!g.won())
            return;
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
    });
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

void playerClicks(GameState &s, HuntWay way)
{
    if (way == HuntWay::NoClick || s.HuntShown != s.HuntSymbol)
        return;
    // In the middle of the popped-up symbol's hit square.
    const float x = static_cast<float>(s.HuntX + 16), y = static_cast<float>(s.HuntY + 16);
    int clicks = 1;
    if (way == HuntWay::BestPlay)
        clicks = s.HuntHits < kHuntFinds ? kHuntFinds - s.HuntHits : 0;
    for (int i = 0; i < clicks; ++i)
        clickHunt(s, x, y);
}

HuntTickEnd modelHuntTick(GameState &s, float &timeLeft, HuntWay way, bool wanted)
{
    // The game's tick with the pop-up chosen rather than drawn.
    struct Chosen final : HuntTickSteps {
        GameState &s;
        bool wanted;
        Chosen(GameState &state, bool w) : s(state), wanted(w) {}
        int32_t clockSeconds() override { return 0; }
        void poppedUp() override
        {
            s.HuntX = 100;
            s.HuntY = 50;
            s.HuntShown = wanted ? s.HuntSymbol : static_cast<int16_t>(s.HuntSymbol == 5 ? 6 : 5);
        }
        void huntEnded() override { s.HuntHits = 0; }
    } chosen(s, wanted);
    Random unused;
    const HuntTickEnd end = runHuntTick(s, unused, timeLeft, chosen);
    if (end == HuntTickEnd::Running)
        playerClicks(s, way);
    return end;
}

namespace {

// The money of a hunt played `way`, in stakes, when the symbol that pops up
// and can be clicked is a wanted one with this chance per tick.
double huntChain(int level, HuntWay way, long double wantedChance)
{
    // Every tick splits each way the hunt can stand (by its finds so far) in
    // two: a wanted symbol the player clicks, or not. The amounts are
    // proportional to the stake, so any stake gives the same ratio.
    constexpr int16_t stake = 10;
    GameState base;
    base.Bet = stake;
    base.BonusLevel = static_cast<int16_t>(level);
    base.HuntSymbol = 9;
    std::array<long double, 4> running = {1, 0, 0, 0};  // by HuntHits, 0 to 3
    long double money = 0;
    float timeLeft = static_cast<float>(huntTicks(level));
    bool live = true;
    for (int tick = 0; tick < 32767 && live; ++tick) {
        std::array<long double, 4> next = {};
        live = false;
        for (int h = 0; h < 4; ++h) {
            if (running[static_cast<std::size_t>(h)] == 0)
                continue;
            for (bool wanted : {true, false}) {
                const long double p = running[static_cast<std::size_t>(h)] * (wanted ? wantedChance : 1 - wantedChance);
                GameState g = base;
                g.HuntHits = static_cast<int16_t>(h);
                float left = timeLeft;
                if (modelHuntTick(g, left, way, wanted) == HuntTickEnd::Running) {
                    // These ways never take the finds past three.
                    next[static_cast<std::size_t>(std::min<int>(g.HuntHits, 3))] += p;
                    live = true;
                } else {
                    money += p * g.Money;
                }
            }
        }
        countDownHunt(timeLeft);  // the same countdown for every hunt still running
        running = next;
    }
    return static_cast<double>(money / stake);
}

}  // namespace

HuntOdds huntOdds(int level)
{
    // HuntShown is one of the nine middle symbols: the wanted one pops up one
    // tick in nine. A player who catches it with chance q and lets the rest
    // go plays "one click per appearance" on q/9 of the ticks.
    constexpr long double wantedChance = 1.0L / kHuntSymbols;
    HuntOdds odds;
    odds.level = level;
    for (HuntWay way : kAllHuntWays)
        odds.stakes[way] = huntChain(level, way, wantedChance);
    for (std::size_t q = 0; q < kCatchChances; ++q)
        odds.caught[q] = huntChain(level, HuntWay::OncePerAppearance, wantedChance * kCatchPercents[q] / 100);
    return odds;
}

namespace {

constexpr int kCounts = kBonusSteps;  // a count runs 0 to 9 and is reset at the tenth
constexpr int kChainStates = kLevels * kCounts * kCounts;

int chainIndex(int level, int wins, int losses) { return ((level - 1) * kCounts + wins) * kCounts + losses; }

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

namespace {

// The paytable of each level at one stake, worked out once: a change of level
// copies its table, as the board's redraw would compute it.
struct Paytables {
    int16_t table[kLevels][kSymbols + 1][6] = {};
    explicit Paytables(int stake)
    {
        GameState s;
        s.Bet = static_cast<int16_t>(stake);
        for (int level = 1; level <= kLevels; ++level) {
            s.BonusLevel = static_cast<int16_t>(level);
            computePayouts(s);
            std::memcpy(table[level - 1], s.Payout, sizeof s.Payout);
        }
    }
    void copyTo(GameState &s) const { std::memcpy(s.Payout, table[s.BonusLevel - 1], sizeof s.Payout); }
};

// The settlement with the paytable copied rather than worked out again.
struct ModelSteps final : SettlementSteps {
    const Paytables &tables;
    ModelSteps(GameState &state, const Paytables &t) : SettlementSteps(state), tables(t) {}
    void levelRose(const GroupWin &) override { tables.copyTo(s); }
    void levelFell(const SpinLoss &) override { tables.copyTo(s); }
};

// Money far from both ends of its range, so that it never limits the play.
constexpr int32_t kModelMoney = 1'000'000;

// Settles the five reels shown from a level and pair of counts, with money
// to spare and no hold offered.
SpinSettlement settleFrom(GameState &g, ModelSteps &steps, int level, int wins, int losses,
                          const std::array<int16_t, kReels> &reels)
{
    g.BonusLevel = static_cast<int16_t>(level);
    g.WinCount = static_cast<int16_t>(wins);
    g.LossCount = static_cast<int16_t>(losses);
    g.Money = kModelMoney;
    g.HoldTurns = g.HoldTurnCount = 0;
    steps.tables.copyTo(g);
    std::copy(reels.begin(), reels.end(), std::begin(g.ReelSymbol));
    return settleSpin(g, steps);
}

}  // namespace

WholeGame wholeGame(const ReelCounts &counts, int stake, const std::array<HuntOdds, kLevels> &hunt)
{
    const Paytables tables(stake);
    const long double all = static_cast<long double>(counts.results);
    std::vector<std::array<std::pair<int, long double>, 3>> moves(kChainStates);
    std::vector<long double> beyond(kChainStates, 0.0L), below(kChainStates, 0.0L), spin(kChainStates, 0.0L);
    std::vector<std::array<long double, kHuntWays>> hunted(kChainStates);
    std::vector<std::array<long double, kCatchChances>> huntedCaught(kChainStates);

    GameState g;
    g.BonusSteps = kBonusSteps;
    g.Bet = static_cast<int16_t>(stake);
    ModelSteps steps(g, tables);
    for (int level = 1; level <= kLevels; ++level)
        for (int w = 0; w < kCounts; ++w)
            for (int l = 0; l < kCounts; ++l) {
                const auto i = static_cast<std::size_t>(chainIndex(level, w, l));
                int used = 0;
                for (const ReelClass &rc : counts.classes) {
                    const SpinSettlement r = settleFrom(g, steps, level, w, l, rc.reels);

                    const long double p = static_cast<long double>(rc.count) / all;
                    const int next = chainIndex(g.BonusLevel, g.WinCount, g.LossCount);
                    int slot = 0;
                    while (slot < used && moves[i][static_cast<std::size_t>(slot)].first != next)
                        ++slot;
                    if (slot == used)
                        moves[i][static_cast<std::size_t>(used++)] = {next, 0.0L};  // at most loss, one or two groups
                    moves[i][static_cast<std::size_t>(slot)].second += p;
                    spin[i] += p * (r.payouts - r.stakeTaken);
                    if (r.wins[0].beyondTop || r.wins[1].beyondTop)
                        beyond[i] += p;
                    if (r.loss.belowBottom)
                        below[i] += p;
                    if (r.huntStarts > 0) {
                        const HuntOdds &h = hunt[static_cast<std::size_t>(g.BonusLevel - 1)];
                        for (HuntWay way : kAllHuntWays)
                            hunted[i][static_cast<std::size_t>(way)] += p * stake * h.stakes[way];
                        for (std::size_t q = 0; q < kCatchChances; ++q)
                            huntedCaught[i][q] += p * stake * h.caught[q];
                    }
                }
                for (int k = used; k < 3; ++k)
                    moves[i][static_cast<std::size_t>(k)] = {static_cast<int>(i), 0.0L};
            }

    const std::vector<long double> x = stationaryOf(moves);
    std::array<long double, kLevels> share = {};
    long double up = 0, down = 0, change = 0;
    std::array<long double, kHuntWays> huntChange = {};
    std::array<long double, kCatchChances> caughtChange = {};
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t q = 0; q < kCatchChances; ++q)
            caughtChange[q] += x[i] * huntedCaught[i][q];
        share[i / (kCounts * kCounts)] += x[i];
        up += x[i] * beyond[i];
        down += x[i] * below[i];
        change += x[i] * spin[i];
        for (std::size_t w = 0; w < huntChange.size(); ++w)
            huntChange[w] += x[i] * hunted[i][w];
    }
    WholeGame whole;
    whole.stake = stake;
    for (std::size_t k = 0; k < share.size(); ++k)
        whole.level.stationary[k] = static_cast<double>(share[k]);
    whole.level.beyondTopPerSpin = static_cast<double>(up);
    whole.level.belowBottomPerSpin = static_cast<double>(down);
    whole.returnWithoutHunt = static_cast<double>(1 + change / stake);
    for (HuntWay way : kAllHuntWays)
        whole.returnWithHunt[way] =
            static_cast<double>(1 + (change + huntChange[static_cast<std::size_t>(way)]) / stake);
    for (std::size_t q = 0; q < kCatchChances; ++q)
        whole.returnCaught[q] = static_cast<double>(1 + (change + caughtChange[q]) / stake);
    return whole;
}

LevelChain levelWithoutHolds(const ReelCounts &counts)
{
    // The level's moves do not depend on the stake nor on the hunt.
    std::array<HuntOdds, kLevels> noHunt{};
    return wholeGame(counts, 10, noHunt).level;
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
        int64_t hunts = 0;     // outcomes that start a hunt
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
                bool hunt = false;
                for (int k = 0; k < 4; ++k)
                    if (g.size[k] > 1) {
                        sum.total += s.Payout[s.ReelSymbol[k]][g.size[k]];
                        hunt = hunt || startsHunt(s.ReelSymbol[k]);
                    }
                sum.hunts += hunt ? 1 : 0;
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
    const HuntOdds hunt = huntOdds(level);
    std::vector<HoldChoice> choices;
    for (const Sum &sum : sums) {
        HoldChoice c;
        for (int i = 0; i < kReels; ++i)
            if (sum.mask & (1 << i))
                c.held.push_back(i);
        const long double change = static_cast<long double>(sum.total) / sum.outcomes;
        const long double chance = static_cast<long double>(sum.hunts) / sum.outcomes;
        c.expectedChange = static_cast<double>(change);
        c.huntChance = static_cast<double>(chance);
        for (HuntWay way : kAllHuntWays)
            c.withHunt[way] = static_cast<double>(change + chance * stake * hunt.stakes[way]);
        for (std::size_t q = 0; q < kCatchChances; ++q)
            c.withHuntCaught[q] = static_cast<double>(change + chance * stake * hunt.caught[q]);
        choices.push_back(std::move(c));
    }
    return choices;
}

const HoldChoice &bestHold(const std::vector<HoldChoice> &choices, HuntWay way)
{
    auto mask = [](const HoldChoice &c) {
        int m = 0;
        for (int i : c.held)
            m |= 1 << i;
        return m;
    };
    const HoldChoice *best = &choices.front();
    for (const HoldChoice &c : choices) {
        const double a = c.withHunt[way], b = best->withHunt[way];
        if (a > b || (a == b && (c.held.size() < best->held.size() ||
                                 (c.held.size() == best->held.size() && mask(c) < mask(*best)))))
            best = &c;
    }
    return *best;
}

const ReturnRow &OddsSheet::row(int stake, int bonusLevel) const
{
    return returns[static_cast<std::size_t>((stake - kMinStake) * kLevels + (bonusLevel - 1))];
}

OddsSheet computeOddsSheet(int stake)
{
    OddsSheet sheet;
    sheet.reels = countReelResults();
    for (int b = kMinStake; b <= kMaxStake; ++b)
        for (int level = 1; level <= kLevels; ++level)
            sheet.returns.push_back(paytableReturn(sheet.reels, b, level));
    for (int level = 1; level <= kLevels; ++level)
        sheet.hunt[static_cast<std::size_t>(level - 1)] = huntOdds(level);
    sheet.whole = wholeGame(sheet.reels, stake, sheet.hunt);
    sheet.level = sheet.whole.level;  // the level's moves do not depend on the stake
    return sheet;
}

double SimulationTally::returnWithoutHunt(int stake) const
{
    return spins ? 1 + static_cast<double>(changeWithoutHunt) / static_cast<double>(spins) / stake : 0;
}

double SimulationTally::returnWithHunt(int stake, HuntWay way) const
{
    const int64_t change = changeWithoutHunt + huntChange[static_cast<std::size_t>(way)];
    return spins ? 1 + static_cast<double>(change) / static_cast<double>(spins) / stake : 0;
}

SimulationTally &SimulationTally::operator+=(const SimulationTally &o)
{
    spins += o.spins;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        kinds[k] += o.kinds[k];
    for (std::size_t l = 0; l < levelSpins.size(); ++l)
        levelSpins[l] += o.levelSpins[l];
    beyondTop += o.beyondTop;
    belowBottom += o.belowBottom;
    hunts += o.hunts;
    changeWithoutHunt += o.changeWithoutHunt;
    for (std::size_t w = 0; w < huntChange.size(); ++w)
        huntChange[w] += o.huntChange[w];
    return *this;
}

SimulationRules::SimulationRules(int stake) : stake_(stake)
{
    GameState g;
    resetForNewGame(g);
    newGameState_ = static_cast<uint16_t>(chainIndex(g.BonusLevel, g.WinCount, g.LossCount));

    // How the five reels match, as one bit for each pair of reels that shows
    // the same symbol, tells where the groups start and how big they are: the
    // game's grouping of one arrangement for each way of matching (five
    // symbols are enough to make them all).
    const int16_t *r = g.ReelSymbol;
    forEachResult(g, kReels, [&] {
        const Groups groups = groupReels(g);
        const unsigned starts = groups.startReels();
        const unsigned rest = starts & (starts - 1);
        Shape &sh = shapes_[matchingPairs(r[0], r[1], r[2], r[3], r[4])];
        sh.first = static_cast<uint16_t>(starts != 0 ? std::countr_zero(starts) : kReels);
        sh.second = static_cast<uint16_t>(rest != 0 ? std::countr_zero(rest) : kReels);
        // The key's layout is classKey's: (symbol x 6 + size) of the first
        // group, times 108 when a second follows, plus the second's.
        const int scale = rest != 0 ? 18 * 6 : 1;
        sh.firstScale = static_cast<int16_t>(6 * scale);
        sh.sizes = static_cast<int16_t>((starts != 0 ? groups.size[sh.first] * scale : 0) +
                                        (rest != 0 ? groups.size[sh.second] : 0));
    });

    // The classes of results, each with one arrangement that shows it: the
    // results of one class settle alike from any level and counts. Every
    // result is looked at once, and its key from the ways of matching must
    // be the key the grouping gives.
    classRow_.assign(kClassKeys, 0);
    std::vector<bool> seen(kClassKeys, false);
    std::vector<std::array<int16_t, kReels>> shown;
    forEachResult(g, kSymbols, [&] {
        const auto key = static_cast<std::size_t>(classKey(g, groupReels(g)));
        const int16_t column[kReels + 1] = {r[0], r[1], r[2], r[3], r[4], 0};
        const Shape &sh = shapes_[matchingPairs(r[0], r[1], r[2], r[3], r[4])];
        if (sh.keyOf(column[sh.first], column[sh.second]) != static_cast<int>(key))
            throw std::logic_error("the ways of matching disagree with the grouping");
        if (!seen[key]) {
            seen[key] = true;
            classRow_[key] = static_cast<uint32_t>(shown.size() * kChainStates);
            shown.push_back({r[0], r[1], r[2], r[3], r[4]});
        }
    });

    // Each class settled once from every level and pair of counts, through
    // the settlement the game plays.
    const Paytables tables(stake);
    g.BonusSteps = kBonusSteps;
    g.Bet = static_cast<int16_t>(stake);
    ModelSteps steps(g, tables);
    moves_.resize(static_cast<std::size_t>(kChainStates) * shown.size());
    for (int level = 1; level <= kLevels; ++level)
        for (int w = 0; w < kCounts; ++w)
            for (int l = 0; l < kCounts; ++l)
                for (std::size_t c = 0; c < shown.size(); ++c) {
                    const SpinSettlement s = settleFrom(g, steps, level, w, l, shown[c]);
                    Move &m = moves_[c * kChainStates + static_cast<std::size_t>(chainIndex(level, w, l))];
                    m.next = static_cast<uint16_t>(chainIndex(g.BonusLevel, g.WinCount, g.LossCount));
                    const bool beyond = s.wins[0].beyondTop || s.wins[1].beyondTop;
                    const int step = beyond ? kBeyondTop : s.loss.belowBottom ? kBelowBottom : kNoStep;
                    m.hunt = s.huntStarts > 0 ? 1 : 0;
                    m.outcome = static_cast<uint8_t>(
                        outcomeOf(static_cast<int>(spinKind(s.groups)), step, m.hunt, g.BonusLevel));
                    m.change = s.payouts - s.stakeTaken;
                }

    for (int level = 1; level <= kLevels; ++level) {
        const auto l = static_cast<std::size_t>(level - 1);
        // The wanted symbol pops up one tick in nine; the one on the last tick
        // cannot be clicked.
        const int clickable = huntTicks(level) - 1;
        double below = 0;
        for (int k = 0; k < 3; ++k) {
            below += std::exp(std::lgamma(clickable + 1.0) - std::lgamma(k + 1.0) - std::lgamma(clickable - k + 1.0) +
                              k * std::log(1.0 / kHuntSymbols) +
                              (clickable - k) * std::log(1 - 1.0 / kHuntSymbols));
            findsBelow_[l][static_cast<std::size_t>(k)] = below;
        }
        // Each way's money for a hunt with 0, 1, 2, or 3 and more wanted
        // symbols that can be clicked, played tick by tick: they come first.
        for (HuntWay way : kAllHuntWays)
            for (int finds = 0; finds < 4; ++finds) {
                GameState hunt;
                hunt.Bet = static_cast<int16_t>(stake);
                hunt.BonusLevel = static_cast<int16_t>(level);
                hunt.HuntSymbol = 9;
                float timeLeft = static_cast<float>(huntTicks(level));
                for (int tick = 0; modelHuntTick(hunt, timeLeft, way, tick < finds) == HuntTickEnd::Running; ++tick) {
                }
                huntMoney_[l][static_cast<std::size_t>(way)][static_cast<std::size_t>(finds)] = hunt.Money;
            }
    }
}

Simulation::Simulation(const SimulationRules &rules, Random reels, Random hunts)
    : rules_(&rules), rng_(reels), chainState_(rules.newGameState_), huntRng_(hunts)
{
}

Simulation::Simulation(uint64_t seed, int stake)
    : own_(std::make_unique<const SimulationRules>(stake)), rules_(own_.get()),
      rng_(simulationStream(seed, 0, kReelStream)), chainState_(own_->newGameState_),
      huntRng_(simulationStream(seed, 0, kHuntStream))
{
}

SimulationTally Simulation::takeTally() { return std::exchange(tally_, SimulationTally{}); }

void Simulation::run(uint64_t spins)
{
    using Move = SimulationRules::Move;
    using Shape = SimulationRules::Shape;
    const SimulationRules &rules = *rules_;
    // Spins go in batches: the reels of a batch are drawn first, in the
    // game's order, then compared side by side, then settled one after the
    // other along the chain of levels and counts.
    constexpr std::size_t kBatch = kHuntDraws / 2;
    // The reels' symbols by reel, then spin; a sixth row of zeros stands for
    // "no group".
    alignas(64) int16_t reels[kReels + 1][kBatch] = {};
    alignas(64) uint16_t equal[kBatch];
    // One count a spin, by outcome and wanted symbols, turned into the
    // tallies at the end.
    std::array<uint64_t, SimulationRules::kOutcomes * 4> counts{};
    uint64_t huntUsed = huntUsed_;
    int64_t change = 0;
    const uint16_t startState = chainState_;
    uint16_t state = startState;
    const Move *moves = rules.moves_.data();
    const uint32_t *classRow = rules.classRow_.data();
    for (uint64_t done = 0; done < spins;) {
        const std::size_t batch = static_cast<std::size_t>(std::min<uint64_t>(kBatch, spins - done));
        for (std::size_t i = 0; i < batch; ++i)
            for (int reel = 0; reel < kReels; ++reel)
                reels[reel][i] = drawReelSymbolInline(rng_);
        // Enough of the hunts' draws for a batch of hunts, taken in turn.
        for (; huntDrawn_ < huntUsed + kBatch; ++huntDrawn_)
            huntDraws_[huntDrawn_ % kHuntDraws] = nextDraw(huntRng_);
        // Side by side, many spins to an instruction.
        for (std::size_t i = 0; i < batch; ++i)
            equal[i] = SimulationRules::matchingPairs(reels[0][i], reels[1][i], reels[2][i], reels[3][i], reels[4][i]);
        const int16_t *column = &reels[0][0];
        for (std::size_t i = 0; i < batch; ++i) {
            const Shape sh = rules.shapes_[equal[i]];
            const Move m = moves[classRow[sh.keyOf(column[sh.first * kBatch + i], column[sh.second * kBatch + i])] + state];
            change += m.change;
            // The hunt that stands runs to its end before the next spin, at
            // the level after the spin. Without a branch (a spin starts one
            // about one time in four, beyond any guess): a spin without a
            // hunt looks at the next draw and leaves it for the next hunt.
            const double u = huntDraws_[huntUsed % kHuntDraws];
            huntUsed += m.hunt;
            const auto &below = rules.findsBelow_[m.outcome % kLevels];
            const std::size_t finds = std::size_t{u >= below[0]} + std::size_t{u >= below[1]} + std::size_t{u >= below[2]};
            ++counts[std::size_t{m.outcome} * 4 + finds];
            state = m.next;
        }
        done += batch;
    }

    SimulationTally &t = tally_;
    for (int kind = 0; kind < kSpinKinds; ++kind)
        for (int step = 0; step < SimulationRules::kTenPercentSteps; ++step)
            for (int hunt = 0; hunt < 2; ++hunt)
                for (int level = 1; level <= kLevels; ++level)
                    for (std::size_t finds = 0; finds < 4; ++finds) {
                        const uint64_t n = counts[static_cast<std::size_t>(SimulationRules::outcomeOf(kind, step, hunt, level)) * 4 + finds];
                        const auto l = static_cast<std::size_t>(level - 1);
                        t.kinds[static_cast<std::size_t>(kind)] += n;
                        t.beyondTop += step == SimulationRules::kBeyondTop ? n : 0;
                        t.belowBottom += step == SimulationRules::kBelowBottom ? n : 0;
                        // Each spin is played at the level the one before
                        // left (the first at the level the run began at).
                        t.levelSpins[l] += n;
                        if (hunt == 0)
                            continue;
                        t.hunts += n;
                        for (std::size_t w = 0; w < kHuntWays; ++w)
                            t.huntChange[w] += static_cast<int64_t>(n) * rules.huntMoney_[l][w][finds];
                    }
    if (spins > 0) {
        ++t.levelSpins[static_cast<std::size_t>(startState / (kCounts * kCounts))];
        --t.levelSpins[static_cast<std::size_t>(state / (kCounts * kCounts))];
    }
    t.changeWithoutHunt += change;
    t.spins += spins;
    huntUsed_ = huntUsed;
    chainState_ = state;
}

bool SimulationCheck::allAgree() const
{
    return std::all_of(figures.begin(), figures.end(), [](const CheckedFigure &f) { return f.agrees; });
}

Random simulationStream(uint64_t seed, uint64_t block, SimulationStream stream)
{
    return blockStream(seed, block, static_cast<int>(stream));
}

uint64_t simulationBlocks(uint64_t spins) { return spins / kSimulationBlockSpins + (spins % kSimulationBlockSpins ? 1 : 0); }

SimulationRun simulateInBlocks(const SimulationRules &rules, uint64_t seed, uint64_t spins, uint64_t parts,
                               const RunControl &control)
{
    // Part p starts at p x (spins / parts), plus one spin for each longer part before it.
    parts = std::max<uint64_t>(parts, 1);
    const uint64_t even = spins / parts, longer = spins % parts;
    auto partStart = [&](uint64_t p) { return p * even + std::min(p, longer); };
    auto partOf = [&](uint64_t spin) {
        return spin < longer * (even + 1) ? spin / (even + 1) : longer + (spin - longer * (even + 1)) / even;
    };

    // Each thread adds its blocks' parts into tallies of its own; whole
    // numbers, so the sum is the same whichever thread played which block.
    const auto threads = static_cast<std::size_t>(threadsFor(control.threads));
    std::vector<std::vector<SimulationTally>> byThread(threads, std::vector<SimulationTally>(parts));
    const uint64_t blocks = simulationBlocks(spins);
    playBlocks(blocks, control, [&](uint64_t block, int thread) {
        std::vector<SimulationTally> &mine = byThread[static_cast<std::size_t>(thread)];
        Simulation sim(rules, simulationStream(seed, block, kReelStream), simulationStream(seed, block, kHuntStream));
        sim.run(kWarmUpSpins);
        sim.takeTally();
        const uint64_t end = std::min(spins, (block + 1) * kSimulationBlockSpins);
        for (uint64_t at = block * kSimulationBlockSpins; at < end && !control.stopped();) {
            const uint64_t part = partOf(at);
            const uint64_t to = std::min(end, partStart(part + 1));
            sim.run(to - at);
            mine[static_cast<std::size_t>(part)] += sim.takeTally();
            control.played(to - at);
            at = to;
        }
    });

    SimulationRun run;
    run.parts.assign(parts, SimulationTally{});
    for (const std::vector<SimulationTally> &mine : byThread)
        for (std::size_t p = 0; p < parts; ++p)
            run.parts[p] += mine[p];
    for (const SimulationTally &part : run.parts)
        run.total += part;
    run.stopped = run.total.spins < spins;
    return run;
}

SimulationCheck checkSimulation(const OddsSheet &sheet, uint64_t seed, int stake, uint64_t spins,
                                const RunControl &control)
{
    // Figures whose spins hang together (the level, the returns it moves)
    // get their standard error from the spread between the parts of the run.
    constexpr uint64_t kParts = 100;
    const SimulationRules rules(stake);
    const SimulationRun run = simulateInBlocks(rules, seed, spins, kParts, control);
    constexpr std::size_t kSpread = kLevels + 1 + kHuntWays;
    std::array<double, kSpread> sum{}, squares{};
    uint64_t parts = 0;
    for (const SimulationTally &t : run.parts) {
        const uint64_t n = t.spins;
        if (n == 0)
            continue;
        std::array<double, kSpread> v{};
        for (std::size_t l = 0; l < kLevels; ++l)
            v[l] = static_cast<double>(t.levelSpins[l]) / static_cast<double>(n);
        const double base = static_cast<double>(t.changeWithoutHunt);
        v[kLevels] = 1 + base / static_cast<double>(n) / stake;
        for (std::size_t w = 0; w < kHuntWays; ++w)
            v[kLevels + 1 + w] = 1 + (base + static_cast<double>(t.huntChange[w])) / static_cast<double>(n) / stake;
        for (std::size_t f = 0; f < kSpread; ++f) {
            sum[f] += v[f];
            squares[f] += v[f] * v[f];
        }
        ++parts;
    }

    SimulationCheck check;
    check.seed = seed;
    check.stake = stake;
    check.tally = run.total;
    const SimulationTally &t = check.tally;
    const double n = static_cast<double>(t.spins);
    auto add = [&](std::string key, double simulated, double exact, double se) {
        CheckedFigure f{std::move(key), simulated, exact, se, false};
        f.agrees = std::fabs(simulated - exact) <= kSimulationTolerance * se;
        check.figures.push_back(std::move(f));
    };
    static constexpr std::array<const char *, kSpinKinds> kKindKeys = {"none",           "pair", "two_pairs", "three",
                                                                     "three_and_pair", "four", "five"};
    for (int k = 0; k < kSpinKinds; ++k) {
        const double p = sheet.reels.probability(static_cast<SpinKind>(k));
        add(kKindKeys[static_cast<std::size_t>(k)], static_cast<double>(t.kinds[static_cast<std::size_t>(k)]) / n, p,
            std::sqrt(p * (1 - p) / n));
    }
    const WholeGame exact = wholeGame(sheet.reels, stake, sheet.hunt);
    auto spread = [&](std::size_t f) {
        if (parts < 2)
            return 0.0;
        const double mean = sum[f] / static_cast<double>(parts);
        const double var = std::max(0.0, (squares[f] - static_cast<double>(parts) * mean * mean) / static_cast<double>(parts - 1));
        return std::sqrt(var / static_cast<double>(parts));
    };
    for (std::size_t l = 0; l < kLevels; ++l)
        add("level_" + std::to_string(l + 1), static_cast<double>(t.levelSpins[l]) / n, exact.level.stationary[l],
            spread(l));
    add("return_without_hunt", t.returnWithoutHunt(stake), exact.returnWithoutHunt, spread(kLevels));
    for (HuntWay way : kAllHuntWays) {
        const auto w = static_cast<std::size_t>(way);
        add(kHuntWayKeys[w], t.returnWithHunt(stake, way), exact.returnWithHunt[way], spread(kLevels + 1 + w));
    }
    return check;
}

}  // namespace borvantia
