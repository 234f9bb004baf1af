/*
 * Works out exact odds by running through every result of the reels that are not held, and keeps a
 * running record of played spins to compare with them. tallyOutcomes counts results by their
 * paying groups and spin kind. spinMoments turns a tally into the mean and variance of the money a
 * spin gives back. PlayHistory counts spins with no held reel and an in-range stake and level,
 * leaving their odds to expected(), and works out other spins at once. It also keeps a thinned
 * curve of money over spins.
 */
#include "slot/play_history.h"

#include <algorithm>
#include <cmath>

#include "slot/paytable.h"
#include "slot/settlement.h"

namespace borvantia {

OutcomeTally tallyOutcomes(const std::array<int16_t, kReels> &reels, unsigned heldMask)
{
    // Counted by group (symbol x size, 0 for none) and kind in a flat table,
    // then kept only where something was counted.
    constexpr int kGroupKeys = (kSymbols + 1) * 6;
    std::vector<int64_t> counts(static_cast<std::size_t>(kGroupKeys * kGroupKeys * kSpinKinds), 0);
    GameState s;
    std::vector<int> free;
    int64_t results = 1;
    for (int i = 0; i < kReels; ++i) {
        if (heldMask & (1u << i)) {
            s.ReelSymbol[i] = reels[static_cast<std::size_t>(i)];
        } else {
            // Reels not held start at symbol 1, and each one multiplies the count by kSymbols. Two
            // free reels give 289 results; with every reel held there is exactly one.
            s.ReelSymbol[i] = 1;
            free.push_back(i);
            results *= kSymbols;
        }
    }
    for (int64_t o = 0; o < results; ++o) {
        const Groups g = groupReels(s);
        int keys[2] = {0, 0};
        int found = 0;
        // At most two groups are kept: the first two entries of g, among its first four, whose
        // size is above one. The symbol is read from the reel at the same position.
        for (int k = 0; k < 4 && found < 2; ++k) {
            if (g.size[k] > 1)
                keys[found++] = s.ReelSymbol[k] * 6 + g.size[k];
        }
        const auto kind = static_cast<int>(spinKind(g));
        ++counts[static_cast<std::size_t>((keys[0] * kGroupKeys + keys[1]) * kSpinKinds + kind)];
        // The reels not held run through every combination, like an odometer.
        for (int i : free) {
            // The first free reel steps on. When it passes kSymbols it goes back to 1 and the next
            // free reel steps, so every combination comes exactly once.
            if (++s.ReelSymbol[i] <= kSymbols)
                break;
            s.ReelSymbol[i] = 1;
        }
    }
    OutcomeTally tally;
    tally.results = results;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        const int kind = static_cast<int>(i % kSpinKinds);
        const int pair = static_cast<int>(i / kSpinKinds);
        const int keys[2] = {pair / kGroupKeys, pair % kGroupKeys};
        OutcomeTally::Entry e;
        for (int j = 0; j < 2; ++j) {
            e.symbol[j] = static_cast<int8_t>(keys[j] / 6);
            e.size[j] = static_cast<int8_t>(keys[j] % 6);
        }
        e.kind = static_cast<SpinKind>(kind);
        e.count = counts[i];
        tally.entries.push_back(e);
    }
    return tally;
}

SpinMoments spinMoments(const OutcomeTally &tally, int stake, int level)
{
    SpinMoments m;
    if (tally.results == 0)
        return m;
    const auto bet = static_cast<int16_t>(stake);
    const auto bonus = static_cast<int16_t>(level);
    long double sum = 0;
    long double squares = 0;
    for (const OutcomeTally::Entry &e : tally.entries) {
        long double back = 0;
        // A result with no group gives nothing back, because the stake is lost. With a group, the
        // stake comes back plus each group's payout. At stake 10 and level 1 a pair of 1 pays 0.03
        // * 10 = 0.3, which rounds to 0, so back is 10.
        if (e.symbol[0] != 0) {
            back = stake;
            for (int j = 0; j < 2; ++j)
                if (e.symbol[j] != 0)
                    back += payoutFor(e.symbol[j], e.size[j], bet, bonus);
        }
        const auto n = static_cast<long double>(e.count);
        sum += n * back;
        squares += n * back * back;
        m.kinds[static_cast<std::size_t>(e.kind)] += static_cast<double>(e.count);
    }
    const auto results = static_cast<long double>(tally.results);
    const long double mean = sum / results;
    m.mean = static_cast<double>(mean);
    // E[x²] − mean² can come out a hair below zero from rounding, so it is clamped at 0.
    m.variance = static_cast<double>(std::max<long double>(0, squares / results - mean * mean));
    for (double &k : m.kinds)
        k /= static_cast<double>(tally.results);
    return m;
}

const OutcomeTally &freeReelOutcomes()
{
    // Built once on first use, over all 17^5 results, and shared by every later call.
    static const OutcomeTally tally = tallyOutcomes({1, 1, 1, 1, 1}, 0);
    return tally;
}

void PlayHistory::reset(int32_t money)
{
    *this = PlayHistory();
    addPoint(0, money);
}

void PlayHistory::recordSpin(const PlayedSpin &spin)
{
    ++spins_;
    const auto kind = static_cast<std::size_t>(spin.kind);
    if (kind < kinds_.size())
        ++kinds_[kind];
    staked_ += spin.stake;
    if (spin.won) {
        ++wins_;
        returned_ += int64_t{spin.stake} + spin.paid;
    }
    huntsStarted_ += static_cast<uint64_t>(std::max(spin.huntsStarted, 0));

    const unsigned held = spin.heldMask & ((1u << kReels) - 1);
    // Only the five reel bits count as held. Free spins at a stake and level the sheet has are
    // only counted here, and their odds are added up in expected().
    if (held == 0 && spin.stake >= kMinStake && spin.stake <= kMaxStake && spin.level >= 1 && spin.level <= kLevels) {
        ++freeSpins_[static_cast<std::size_t>(spin.stake - 1)][static_cast<std::size_t>(spin.level - 1)];
    } else {
        // Held reels, or a stake or level outside the sheet's rows (a player
        // file may carry one): worked out now, over the reels that ran.
        if (held != 0)
            ++heldSpins_;
        // Free spins at an out-of-range stake or level reuse the shared all-free tally. Held spins
        // enumerate only the reels that ran, at most 17^4 results.
        const SpinMoments m = spinMoments(held == 0 ? freeReelOutcomes() : tallyOutcomes(spin.reels, held),
                                          spin.stake, spin.level);
        heldMean_ += m.mean;
        heldVariance_ += m.variance;
        for (std::size_t k = 0; k < heldKinds_.size(); ++k)
            heldKinds_[k] += m.kinds[k];
    }
    addPoint(spins_, spin.moneyAfter);
}

void PlayHistory::recordHuntEnd(bool completed, int64_t change)
{
    ++huntsEnded_;
    if (completed)
        ++huntsCompleted_;
    huntMoney_ += change;
}

void PlayHistory::recordWrongClick(int64_t change)
{
    ++wrongClicks_;
    huntMoney_ += change;
}

double PlayHistory::returnSoFar() const
{
    return staked_ > 0 ? static_cast<double>(returned_) / static_cast<double>(staked_) : 0.0;
}

PlayHistory::Expected PlayHistory::expected() const
{
    Expected e;
    double mean = heldMean_;
    double variance = heldVariance_;
    e.kinds = heldKinds_;
    bool anyFree = false;
    for (const auto &byLevel : freeSpins_)
        for (uint32_t n : byLevel)
            anyFree = anyFree || n != 0;
    // Skipping the loop when no free spin was counted avoids building the all-free tally at all.
    if (anyFree) {
        const OutcomeTally &free = freeReelOutcomes();
        for (int stake = kMinStake; stake <= kMaxStake; ++stake)
            for (int level = 1; level <= kLevels; ++level) {
                const uint32_t n = freeSpins_[static_cast<std::size_t>(stake - 1)][static_cast<std::size_t>(level - 1)];
                if (n == 0)
                    continue;
                const SpinMoments m = spinMoments(free, stake, level);
                mean += n * m.mean;
                variance += n * m.variance;
                for (std::size_t k = 0; k < e.kinds.size(); ++k)
                    e.kinds[k] += n * m.kinds[k];
            }
    }
    e.returned = mean;
    e.variance = variance;
    if (staked_ > 0) {
        const auto staked = static_cast<double>(staked_);
        e.returnToPlayer = mean / staked;
        // The band is two standard deviations of the total expected return, as a share of the
        // money staked. With nothing staked, returnToPlayer, low and high keep their defaults.
        const double spread = 2 * std::sqrt(variance) / staked;
        e.low = e.returnToPlayer - spread;
        e.high = e.returnToPlayer + spread;
    }
    return e;
}

void PlayHistory::addPoint(uint64_t spin, int32_t money)
{
    points_.push_back({spin, money});
    if (points_.size() <= kMaxPoints)
        return;
    // Every second point of the older half goes; the first point (the start)
    // and the newer half stay as they are.
    const std::size_t half = points_.size() / 2;
    // With 9 points, for instance, half is 4: point 0 stays, 1 and 3 go, 2 stays, and 4 to 8 stay,
    // which leaves 7.
    std::size_t out = 1;
    for (std::size_t i = 1; i < points_.size(); ++i)
        if (i >= half || i % 2 == 0)
            points_[out++] = points_[i];
    points_.resize(out);
}

}  // namespace borvantia
