#pragma once
// The player's own game since it started or was loaded, as the odds window
// shows it beside the machine's exact figures: exact totals of the spins and
// hunts, and the money after each spin as a line of points that stays bounded
// in a long game (older points are thinned, the newest kept). It lives only
// while the game runs: nothing of it is saved.

#include <array>
#include <cstdint>
#include <vector>

#include "core/rule_constants.h"
#include "slot/spin_kind.h"

namespace borvantia {

// The results of the reels not held, by what they pay: the groups they make
// (at most two per spin) and their kind, with how many of the 17^k results of
// the k free reels give each.
struct OutcomeTally {
    struct Entry {
        int8_t symbol[2] = {0, 0};  // 0: no group
        int8_t size[2] = {0, 0};
        SpinKind kind = SpinKind::None;
        int64_t count = 0;
    };
    std::vector<Entry> entries;
    int64_t results = 0;
};
// heldMask bit i: reel i keeps reels[i]; the others run through all 17 symbols.
OutcomeTally tallyOutcomes(const std::array<int16_t, kReels> &reels, unsigned heldMask);

// What one spin gives back, as the odds sheet counts it: nothing when it is
// lost (the stake is taken), the stake and the groups' payouts when it is won.
// Its mean and variance at a stake and level, and the chance of each kind.
struct SpinMoments {
    double mean = 0;
    double variance = 0;
    std::array<double, kSpinKinds> kinds{};
};
SpinMoments spinMoments(const OutcomeTally &tally, int stake, int level);
// The same for five free reels, tallied once on first use.
const OutcomeTally &freeReelOutcomes();

// One settlement as the controller saw it.
struct PlayedSpin {
    int16_t stake = 0;                 // the stake in play when the lever was pulled
    int16_t level = 0;                 // the bonus level when the first group was paid
    unsigned heldMask = 0;             // reels held through the spin
    std::array<int16_t, kReels> reels{};
    SpinKind kind = SpinKind::None;
    bool won = false;
    int32_t paid = 0;                  // the groups' payouts
    int huntsStarted = 0;
    int32_t moneyAfter = 0;
};

struct MoneyPoint {
    uint64_t spin = 0;  // 0: the start of the game
    int32_t money = 0;
};

class PlayHistory {
public:
    static constexpr std::size_t kMaxPoints = 1000;

    void reset(int32_t money);
    void recordSpin(const PlayedSpin &spin);
    // A hunt that ended, and what it changed of the money.
    void recordHuntEnd(bool completed, int64_t change);
    // A wrong click during a hunt, and what it cost.
    void recordWrongClick(int64_t change);

    uint64_t spins() const { return spins_; }
    uint64_t wins() const { return wins_; }
    uint64_t heldSpins() const { return heldSpins_; }
    const std::array<uint64_t, kSpinKinds> &kinds() const { return kinds_; }
    uint64_t huntsStarted() const { return huntsStarted_; }
    uint64_t huntsEnded() const { return huntsEnded_; }
    uint64_t huntsCompleted() const { return huntsCompleted_; }
    uint64_t wrongClicks() const { return wrongClicks_; }
    int64_t huntMoney() const { return huntMoney_; }  // hunts' endings and wrong clicks
    int64_t staked() const { return staked_; }
    int64_t returned() const { return returned_; }
    double returnSoFar() const;  // returned / staked, 0 before the first spin
    const std::vector<MoneyPoint> &points() const { return points_; }

    // The machine's exact figures for the spins actually played (their
    // stakes, levels and holds), hunts left out as on the odds sheet.
    struct Expected {
        double returnToPlayer = 0;
        double low = 0;   // the likely range of the return so far: two
        double high = 0;  // standard deviations on either side
        std::array<double, kSpinKinds> kinds{};  // expected spins of each kind
        double returned = 0;  // in dollars: what the spins are expected to give back
        double variance = 0;  // and its variance
    };
    Expected expected() const;

private:
    void addPoint(uint64_t spin, int32_t money);

    uint64_t spins_ = 0;
    uint64_t wins_ = 0;
    uint64_t heldSpins_ = 0;
    std::array<uint64_t, kSpinKinds> kinds_{};
    uint64_t huntsStarted_ = 0;
    uint64_t huntsEnded_ = 0;
    uint64_t huntsCompleted_ = 0;
    uint64_t wrongClicks_ = 0;
    int64_t huntMoney_ = 0;
    int64_t staked_ = 0;
    int64_t returned_ = 0;
    // Spins without holds by stake and level, worked out when asked; spins
    // with holds are worked out as they are played (at most 17^4 results).
    std::array<std::array<uint32_t, kLevels>, kMaxStake> freeSpins_{};
    double heldMean_ = 0;
    double heldVariance_ = 0;
    std::array<double, kSpinKinds> heldKinds_{};
    std::vector<MoneyPoint> points_;
};

}  // namespace borvantia
