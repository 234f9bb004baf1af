#pragma once
// The symbol hunt's rules: where the next symbol pops up, what a click on the
// surface does, and what the hunt pays or costs when it ends.

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/game_state.h"
#include "core/random.h"
#include "core/rule_constants.h"

namespace borvantia {

// A new spot and symbol for this tick, each from a fresh random number: HuntX
// 40 to 239, HuntY 0 to 99, HuntShown 5 to 13.
void drawHuntSpot(GameState &s, Random &rng);

// The popped-up symbol's hit square: strictly inside on all four sides.
bool onHitSquare(int16_t huntX, int16_t huntY, float x, float y);

enum class HuntClick { Miss, Hit, Wrong };
// A click on the surface at (x, y): a hit counts one more find, a wrong symbol
// costs the stake at once.
HuntClick clickHunt(GameState &s, float x, float y);
// A key on the surface: a click on the popped-up symbol `shown`, the one the
// player saw when the key went down.
HuntClick pressHunt(GameState &s, int16_t shown);

// Bet x HuntHits x BonusLevel, held inside the 32-bit range.
int32_t huntAmount(const GameState &s);

// Three finds complete the hunt: the bonus is added to the money.
void payCompletedHunt(GameState &s);
// Its ticker message, worked out anew when it is shown, after the block.
std::string completedMessage(const GameState &s);

struct HuntOutcome {
    std::string ticker;  // the ticker message
    int32_t color = 0;   // its colour
};
// The time is up: the finds so far are paid, or with none the penalty taken.
HuntOutcome huntTimeUp(GameState &s);

// One tick of the countdown; true when the time has just run out.
bool countDownHunt(float &timeLeft);
// The tick about to run ends the hunt: three finds complete it, or its
// countdown runs the time out. The symbol it pops up is taken away by the
// outcome at once, before anyone could catch it.
bool huntTickEnds(const GameState &s, float timeLeft);

// ---- One tick of a running hunt, in the game's order ------------------------

// How a hunt tick ended: still running, completed, the time up, or left where
// the game it belonged to ended while the tick let events run.
enum class HuntTickEnd { Running, Completed, TimeUp, Abandoned };

// What runs between the steps of a hunt tick. The window draws, lets events
// run (clicks are judged there) and blocks for five seconds; a model moves its
// clock. Each hook is declared here and overridden with `override` in a final
// class, so that a misspelt hook does not compile and every call is bound at
// compile time.
struct HuntTickSteps {
    // The seconds since midnight that the generator is reseeded from.
    virtual int32_t clockSeconds() = 0;
    // The surface cleared, the wanted symbol and one copy per find drawn.
    virtual void findsDrawn() {}
    // The new symbol popped up at its spot and the surface shown; events run.
    virtual void poppedUp() {}
    // True once the game this hunt belongs to has ended while events ran.
    virtual bool ended() const { return false; }
    // Three finds: the bonus is paid (change), the outcome shown, events run
    // and the window blocked.
    virtual void completedShown(int64_t /*change*/) {}
    // After the block: the ticker's message, worked out anew.
    virtual void completedAnnounced() {}
    // The countdown moved on; timeUp when it has just reached 0.
    virtual void countedDown(bool /*timeUp*/) {}
    // The time is up: the outcome shown, events run and the window blocked.
    virtual void timeUpShown() {}
    // After the block: the finds paid or the penalty taken (change), with the
    // finds the hunt had.
    virtual void timeUpAnnounced(const HuntOutcome &, int16_t /*hits*/, int64_t /*change*/) {}
    // The end of the hunt: surface hidden, timer stopped, finds back to 0,
    // the stake lowered to the money left, the end of the money.
    virtual void huntEnded() {}

protected:
    ~HuntTickSteps() = default;
};

// One tick of a running hunt: the generator reseeded, the finds drawn, a new
// spot and symbol, the pop-up; three finds complete the hunt, else the
// countdown runs and may end it. The window's hunt timer and the odds
// replay both run their ticks through here.
template <typename Steps>
HuntTickEnd runHuntTick(GameState &s, Random &rng, float &timeLeft, Steps &steps)
{
    static_assert(std::is_final_v<Steps>, "the hooks are bound at compile time in a final class");
    rng.reseed(steps.clockSeconds());
    steps.findsDrawn();
    drawHuntSpot(s, rng);
    steps.poppedUp();
    if (steps.ended())
        return HuntTickEnd::Abandoned;

    if (s.HuntHits == kHuntFinds) {
        const int32_t before = s.Money;
        payCompletedHunt(s);
        steps.completedShown(int64_t{s.Money} - before);
        if (steps.ended())
            return HuntTickEnd::Abandoned;
        steps.completedAnnounced();
        steps.huntEnded();
        return HuntTickEnd::Completed;
    }

    const bool timeUp = countDownHunt(timeLeft);
    steps.countedDown(timeUp);
    if (!timeUp)
        return HuntTickEnd::Running;
    steps.timeUpShown();
    if (steps.ended())
        return HuntTickEnd::Abandoned;
    const int32_t before = s.Money;
    const int16_t hits = s.HuntHits;
    const HuntOutcome outcome = huntTimeUp(s);
    steps.timeUpAnnounced(outcome, hits, int64_t{s.Money} - before);
    steps.huntEnded();
    return HuntTickEnd::TimeUp;
}

}  // namespace borvantia
