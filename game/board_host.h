#pragma once
// What the game needs of the board and the hunt surface while a spin runs
// and settles and while a hunt runs: its two timers started and stopped, and
// each step drawn the moment it happens, for the settlement and the hunt
// flash, redraw and let events run between their rules. No call returns
// before its step is on screen. Texts are UTF-8. Every step has a default
// that does nothing, so a host draws only what it shows.

#include <cstdint>
#include <string>

namespace borvantia {

class BoardHost {
public:
    // ---- The timers ---------------------------------------------------------
    // The reel timer: one reelTick() every 100 ms while it runs.
    virtual void startReelTimer() {}
    virtual void stopReelTimer() {}
    // The hunt timer: one huntTick() every `intervalMs` while it runs.
    virtual void startHuntTimer(int /*intervalMs*/) {}
    virtual void stopHuntTimer() {}
    // The time between a hunt's ticks as the player has chosen it.
    virtual int huntTickMs(int intervalMs) { return intervalMs; }

    // ---- The spin -----------------------------------------------------------
    // The lever pulled: the reels that run are named as running, the stake frozen.
    virtual void leverPulled() {}
    // The lever sprang back to `position`.
    virtual void leverMoved(int /*position*/) {}
    // Reel `reel` shows its next symbol; or it has just come to rest.
    virtual void reelAdvanced(int /*reel*/) {}
    virtual void reelCameToRest(int /*reel*/) {}
    // The last reel stopped: the settlement begins (the bell).
    virtual void reelsStopped() {}
    // One second of flashing over the reels, for one group.
    virtual void groupFlashed() {}
    virtual void paytableHidden() {}
    // A group paid: the wins bar at `winBar`; the holds offered with it.
    virtual void groupPaid(double /*winBar*/, bool /*holdsOffered*/) {}
    // The paytable drawn anew for the new level (events run).
    virtual void paytableRedrawn() {}
    // One second of the bonus label flashing in `color` (events run).
    virtual void bonusLabelFlashed(int32_t /*color*/) {}
    // The paid cell of the paytable boxed.
    virtual void cellPaid(int16_t /*symbol*/, int16_t /*size*/) {}
    virtual void groupsPaid() {}
    virtual void holdsWithdrawn() {}
    // A lost spin: the losses bar at `lossBar`.
    virtual void spinLost(double /*lossBar*/) {}
    virtual void stakeButtonsFreed() {}
    // The settlement is over: the money and the paytable shown as they stand.
    virtual void settlementShown() {}
    // What the spin did, in words; `spoken`, when given, is said instead.
    virtual void spinTold(const std::string & /*sentence*/, const std::string & /*spoken*/) {}
    // The spin is settled and in the history.
    virtual void spinSettled() {}
    // A message for the ticker.
    virtual void tickerMessage(const std::string & /*text*/, int32_t /*color*/, int16_t /*blinking*/) {}

    // ---- The hunt -----------------------------------------------------------
    // A hunt for `symbol` begins (or replaces the one running); nothing is
    // drawn until its first tick.
    virtual void huntStarting(int16_t /*symbol*/, int16_t /*ticks*/, int16_t /*intervalMs*/) {}
    // The surface cleared, the wanted symbol drawn with one copy per find.
    virtual void huntFindsDrawn() {}
    // The new symbol popped up at its spot and said (events run).
    virtual void huntPoppedUp() {}
    // The count-down moved on; `status` is the hunt's task for the status line.
    virtual void huntCountedDown(const std::string & /*status*/) {}
    // "EXTRA BONUS" and `outcome` shown, then the window blocked five seconds.
    virtual void huntOutcomeShown(const std::string & /*outcome*/) {}
    // The hunt is over: nothing of it still waiting to be said is said.
    virtual void huntFinishing() {}
    // The surface hidden and emptied, the focus given back.
    virtual void huntSurfaceCleared() {}
    // The hunt has ended (after its surface is cleared and the stake lowered).
    virtual void huntEnded() {}
    // A sentence on the hunt, said and shown on the status line.
    virtual void huntSaid(const std::string & /*sentence*/) {}
    // A line for the status line alone, not said: the hunt's outcome or a
    // wrong press as the surface shows it, before the window stands still.
    virtual void huntStatus(const std::string & /*line*/) {}
    // A find: the bell and `sentence` said.
    virtual void huntFound(const std::string & /*sentence*/) {}
    // A wrong symbol: `shown` printed on the surface, the window blocked five seconds.
    virtual void huntWrongShown(const std::string & /*shown*/) {}

protected:
    ~BoardHost() = default;
};

}  // namespace borvantia
