// The game's symbol hunt: started by a spin, ticked by its timer, clicked
// or pressed by the player, and ended with its outcome.

#include "game/game.h"

#include <string>

#include "bonus/hunt_rules.h"
#include "bonus/hunt_speech.h"
#include "bonus/ticker_motion.h"
#include "core/colors.h"

namespace borvantia {

void Game::startHunt(int16_t symbol, int16_t ticks, int16_t intervalMs)
{
    // Nothing is drawn until the first tick.
    board_.huntStarting(symbol, ticks, intervalMs);
    hunt_.running = true;
    state_.HuntSymbol = symbol;
    hunt_.timeLeft = ticks;
    hunt_.intervalMs = board_.huntTickMs(intervalMs);
    board_.startHuntTimer(hunt_.intervalMs);
}

void Game::huntTick()
{
    if (over_)
        return;
    // One tick in the hunt's order; the surface draws each step. A game over
    // or a new game while the tick let events run ends the tick there:
    // nothing of the old hunt reaches the new game.
    struct Steps final : HuntTickSteps {
        Game &g;
        const unsigned game;
        bool timeUp = false;
        bool paid = false;
        int32_t won = 0;
        explicit Steps(Game &owner) : g(owner), game(owner.number_) {}
        int32_t clockSeconds() override { return g.host_.secondsSinceMidnight(); }
        bool ended() const override { return g.number_ != game; }
        void findsDrawn() override { g.board_.huntFindsDrawn(); }
        void poppedUp() override { g.board_.huntPoppedUp(); }
        void completedShown(int64_t change) override
        {
            g.history_.recordHuntEnd(true, change);
            g.board_.huntOutcomeShown("COMPLETATO");
        }
        void completedAnnounced() override
        {
            won = huntAmount(g.state_);
            g.board_.tickerMessage(completedMessage(g.state_), colors::Red, kTickerSteady);
        }
        void countedDown(bool) override
        {
            const GameState &s = g.state_;
            g.board_.huntCountedDown(huntTaskText(s.HuntSymbol, huntSecondsLeft(g.hunt_.timeLeft, g.hunt_.intervalMs),
                                                  s.HuntHits, s.Bet, s.BonusLevel));
        }
        void timeUpShown() override { g.board_.huntOutcomeShown("INCOMPLETO"); }
        void timeUpAnnounced(const HuntOutcome &outcome, int16_t hits, int64_t change) override
        {
            g.history_.recordHuntEnd(false, change);
            g.board_.tickerMessage(outcome.ticker, outcome.color, kTickerSteady);
            timeUp = true;
            paid = hits > 0;
            won = static_cast<int32_t>(change < 0 ? -change : change);
        }
        void huntEnded() override
        {
            g.board_.huntFinishing();
            // Told with the money as the hunt left it, before the surface
            // gives the focus back (a screen reader then says the outcome
            // first, and where the focus went after it) and before a game
            // over, or a new game chosen while the end lets events run,
            // begins the next game.
            g.board_.huntSaid(timeUp ? huntTimeUpText(paid, won, g.state_.Money)
                                     : huntCompletedText(won, g.state_.Money));
            g.endHunt();
        }
    } steps(*this);
    runHuntTick(state_, rng_, hunt_.timeLeft, steps);
}

bool Game::huntTickEnds() const
{
    return hunt_.running && borvantia::huntTickEnds(state_, hunt_.timeLeft);
}

void Game::endHunt()
{
    const unsigned game = number_;
    board_.huntSurfaceCleared();
    hunt_.running = false;
    board_.stopHuntTimer();
    state_.HuntHits = 0;
    const bool lowered = lowerStakeToMoney(state_);
    refreshPaytable();
    if (outOfMoney(state_))
        beginGameOver();  // before the redraw lets events run
    board_.huntEnded();
    if (lowered)
        host_.changedState(changed::Money | changed::Paytable | changed::Hunt);
    if (number_ != game)
        return;
    if (outOfMoney(state_))
        gameOver();
    host_.changedState(changed::Money | changed::Paytable | changed::Hunt);
}

HuntClick Game::clickHunt(float x, float y)
{
    // Only a running hunt counts a click.
    if (!hunt_.running)
        return HuntClick::Miss;
    const int32_t before = state_.Money;
    const HuntClick judged = borvantia::clickHunt(state_, x, y);
    judgeHunt(judged, before);
    return judged;
}

HuntClick Game::pressHunt(int16_t shown)
{
    // Only while a hunt runs and a symbol stands on the surface.
    if (!hunt_.running || shown == 0)
        return HuntClick::Miss;
    const int32_t before = state_.Money;
    const HuntClick judged = borvantia::pressHunt(state_, shown);
    judgeHunt(judged, before);
    return judged;
}

void Game::judgeHunt(HuntClick judged, int32_t moneyBefore)
{
    switch (judged) {
    case HuntClick::Miss:
        return;
    case HuntClick::Hit:
        // The copy in the left column is drawn at the next tick.
        board_.huntFound(huntFindText(state_.HuntSymbol, huntSecondsLeft(hunt_.timeLeft, hunt_.intervalMs),
                                      state_.HuntHits));
        return;
    case HuntClick::Wrong:
        history_.recordWrongClick(int64_t{state_.Money} - moneyBefore);
        board_.huntWrongShown("ERRATO PERDI " + std::to_string(state_.Bet) + "$");
        board_.huntSaid(huntWrongText(state_.Bet, state_.Money));
        refreshPaytable();
        host_.changedState(changed::Money | changed::Paytable);
        return;
    }
}

}  // namespace borvantia
