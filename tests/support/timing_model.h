#pragma once
// An independent model of the game's timeline for a player who pulls the
// lever again as soon as it answers, written from the rules as a player reads
// them and sharing no code with the game: its own generator, grouping,
// paytable, bonus counts and hunt. It exists to check the game's own replay.
//
// Time in ms. The reels tick every 100 ms; reel i stops at tick (i + 1) x 20
// + 0..9 (the lever pulled all the way). The settlement flashes the reels one
// second per group (nothing else runs), pays the groups at the level in force
// or takes the stake, moves the level after ten wins or ten losses (the bonus
// label then flashes for a second, during which the hunt goes on), and starts
// a hunt for a group of symbols 5 to 13 (20 x level ticks, 700 - 70 x level
// ms apart; a new start replaces a running hunt, keeping its finds). A hunt
// tick pops up the wanted symbol one time in nine; three finds complete the
// hunt at the next tick, else the time may run out; either outcome blocks
// everything for five seconds. A timer that comes due while blocked is served
// once afterwards; the next tick keeps its place unless that too has passed.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace timing {

enum class Player { NoClick, OncePerAppearance, BestPlay };

struct Options {
    Player player = Player::NoClick;
    int stake = 10;
    bool flashServesHunt = true;   // false: the hunt stands still in the bonus label's flash
    bool timersKeepTheirPlace = true;  // false: a late tick puts the next a whole interval after it
};

class Model {
public:
    Model(uint64_t seed, const Options &o) : rng_(seed), o_(o) {}

    // Plays that many spins; returns the money moved in each part of partSpins.
    std::vector<double> play(uint64_t spins, uint64_t partSpins)
    {
        std::vector<double> parts((spins + partSpins - 1) / partSpins, 0.0);
        part_ = &parts;
        partSpins_ = partSpins;
        for (spin_ = 0; spin_ < spins; ++spin_) {
            // The reels run: each tick served in time order with the hunt's.
            int stop = 0;
            for (int i = 0; i < 5; ++i)
                stop = std::max(stop, (i + 1) * 20 + uniform(10));
            int64_t reelDue = now_ + 100;
            for (int tick = 1; tick <= stop; ++tick) {
                while (huntActive_ && huntDue_ < reelDue)
                    serveHunt();
                const int64_t due = reelDue;
                now_ = std::max(now_, due);
                reelDue = next(due, 100);
            }
            settle();
        }
        return parts;
    }

private:
    int uniform(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    void gain(double amount) { (*part_)[std::min<std::size_t>(spin_ / partSpins_, part_->size() - 1)] += amount; }

    // The next due time of a timer whose tick due at `due` is served now_.
    int64_t next(int64_t due, int interval) const
    {
        if (!o_.timersKeepTheirPlace)
            return now_ + interval;
        const int64_t following = due + interval;
        return following < now_ ? now_ + interval : following;
    }

    int16_t payout(int symbol, int size) const
    {
        static constexpr double factor[6] = {0, 0, 0.03, 0.3, 0.8, 1.4};
        return static_cast<int16_t>(std::nearbyint(((factor[size] * o_.stake) * symbol) * level_));
    }

    void settle()
    {
        std::array<int, 5> reels{};
        for (int &r : reels)
            r = 1 + uniform(17);
        // Groups, counted at their leftmost reel.
        std::array<int, 18> seen{};
        std::vector<std::pair<int, int>> groups;  // symbol, size, left to right
        for (int r : reels)
            ++seen[static_cast<std::size_t>(r)];
        std::array<bool, 18> done{};
        for (int r : reels) {
            if (seen[static_cast<std::size_t>(r)] >= 2 && !done[static_cast<std::size_t>(r)])
                groups.push_back({r, seen[static_cast<std::size_t>(r)]});
            done[static_cast<std::size_t>(r)] = true;
        }
        now_ += 1000 * static_cast<int64_t>(groups.size());  // the reels flash; nothing runs
        if (!groups.empty()) {
            for (const auto &[symbol, size] : groups) {
                gain(payout(symbol, size));
                if (++wins_ == 10) {
                    wins_ = 0;
                    level_ = std::min(level_ + 1, 4);
                    labelFlash();
                }
            }
        } else {
            if (++losses_ == 10) {
                losses_ = 0;
                level_ = std::max(level_ - 1, 1);
                labelFlash();
            }
            gain(-o_.stake);
        }
        for (const auto &[symbol, size] : groups) {
            if (symbol >= 5 && symbol <= 13) {
                huntActive_ = true;
                huntLeft_ = 20 * level_;
                huntInterval_ = 700 - 70 * level_;
                huntDue_ = now_ + huntInterval_;
            }
        }
    }

    void labelFlash()
    {
        const int64_t end = now_ + 1000;
        if (o_.flashServesHunt)
            while (huntActive_ && huntDue_ < end && now_ < end)
                serveHunt();
        now_ = std::max(now_, end);
    }

    void serveHunt()
    {
        const int64_t due = huntDue_;
        now_ = std::max(now_, due);
        huntDue_ = next(due, huntInterval_);
        const bool wanted = uniform(9) == 0;
        if (hits_ == 3) {
            gain(o_.stake * 3 * level_);
            endHunt();
            return;
        }
        if (--huntLeft_ == 0) {
            gain(hits_ > 0 ? o_.stake * hits_ * level_ : -o_.stake * 3 * level_);
            endHunt();
            return;
        }
        if (!wanted)
            return;
        if (o_.player == Player::OncePerAppearance)
            ++hits_;
        else if (o_.player == Player::BestPlay && hits_ < 3)
            hits_ = 3;
    }

    void endHunt()
    {
        now_ += 5000;
        huntActive_ = false;
        hits_ = 0;
    }

    std::mt19937_64 rng_;
    Options o_;
    int64_t now_ = 0;
    int level_ = 1, wins_ = 0, losses_ = 0;
    bool huntActive_ = false;
    int64_t huntDue_ = 0;
    int huntInterval_ = 0, huntLeft_ = 0, hits_ = 0;
    uint64_t spin_ = 0, partSpins_ = 1;
    std::vector<double> *part_ = nullptr;
};

// The return per spin (1 + change / spins / stake) and its standard error
// from the spread between the parts.
struct Estimate {
    double value = 0;
    double error = 0;
};
inline Estimate estimate(uint64_t seed, const Options &o, uint64_t spins)
{
    constexpr uint64_t kParts = 100;
    Model m(seed, o);
    const std::vector<double> parts = m.play(spins, spins / kParts);
    double sum = 0, squares = 0;
    for (double p : parts) {
        const double r = 1 + p / static_cast<double>(spins / kParts) / o.stake;
        sum += r;
        squares += r * r;
    }
    const double n = static_cast<double>(parts.size());
    const double mean = sum / n;
    return {mean, std::sqrt(std::max(0.0, (squares - n * mean * mean) / (n - 1)) / n)};
}

}  // namespace timing
