// The game's spin: the lever pulled, the reels stepped and the settlement,
// each step drawn by the board as it happens.

#include "game/game.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "bonus/hunt_rules.h"
#include "bonus/hunt_speech.h"
#include "bonus/ticker_motion.h"
#include "core/colors.h"
#include "slot/paytable.h"
#include "slot/reels.h"
#include "slot/settlement.h"
#include "slot/spin_kind.h"
#include "slot/spin_speech.h"

namespace borvantia {

void Game::stopSpinAndHunt()
{
    spin_.running = false;
    spin_.pulledWhileSettling = false;  // a pull in the old game starts no spin in the new one
    board_.stopReelTimer();
    hunt_.running = false;
    board_.stopHuntTimer();
}

void Game::pull(int power)
{
    spin_.lever = power;
    if (spin_.settling) {
        // The settlement still reads the reels: the pull waits until it returns.
        spin_.pulledWhileSettling = true;
        return;
    }
    if (spin_.running || state_.LaunchPower != kLeverRest)
        return;
    state_.LaunchPower = static_cast<int16_t>(power);
    spin_.heldAtPull = 0;
    for (int i = 0; i < kReels; ++i)
        spin_.heldAtPull |= state_.Hold[i] != 0 ? 1u << i : 0u;
    startSpin(state_, rng_, state_.LaunchPower, [this] { return host_.secondsSinceMidnight(); });
    spin_.running = true;
    stakeButtonsOpen_ = false;
    board_.startReelTimer();
    board_.leverPulled();
}

void Game::reelTick()
{
    if (over_)
        return;
    // The lever springs back one notch per tick; that move starts nothing,
    // since the reels are running.
    if (spin_.lever > kLeverRest)
        board_.leverMoved(--spin_.lever);
    else
        state_.LaunchPower = kLeverRest;

    int16_t wasStopped[kReels];
    std::copy(std::begin(state_.ReelStopped), std::end(state_.ReelStopped), wasStopped);
    const ReelTick tick = stepReels(state_);
    for (int i = 0; i < kReels; ++i) {
        if (tick.advanced[i])
            board_.reelAdvanced(i);
        else if (state_.ReelStopped[i] != 0 && wasStopped[i] == 0)
            board_.reelCameToRest(i);
    }
    if (!tick.allStopped)
        return;

    spin_.settling = true;
    settleSpin();
    spin_.settling = false;
    if (spin_.pulledWhileSettling) {
        spin_.pulledWhileSettling = false;
        pull(spin_.lever);
    }
}

void Game::settleSpin()
{
    // The settlement's rules in their order; the board draws each step.
    struct Steps final : SettlementSteps {
        Game &g;
        // Where events run (the flashes, a redraw), a game over may start a
        // new game: nothing more of this spin reaches it.
        const unsigned game;
        explicit Steps(Game &owner) : SettlementSteps(owner.state_), g(owner), game(owner.number_) {}
        bool ended() const override { return g.number_ != game; }
        // What the spin did, in words.
        std::vector<std::string> said;
        std::string huntSaid;
        bool moneyRanOut = false;

        void spinEnded() override
        {
            g.spin_.running = false;
            g.board_.stopReelTimer();
            g.board_.reelsStopped();
        }
        void groupFlashed() override { g.board_.groupFlashed(); }
        void paytableHidden() override { g.board_.paytableHidden(); }
        void groupPaid(const GroupWin &win) override
        {
            said.push_back(groupPaidText(win.symbol, win.size, s.Payout[win.symbol][win.size]));
            if (win.holdsOffered) {
                g.holdTogglesOpen_ = true;
                g.stakeButtonsOpen_ = false;
                holdsOfferedAt = said.size();
                said.emplace_back(kHoldsOfferedText);
            }
            g.board_.groupPaid(win.winBar(), win.holdsOffered);
        }
        // Where the words of the holds offered stand in `said`, if they do.
        std::size_t holdsOfferedAt = std::string::npos;
        void levelRose(const GroupWin &win) override
        {
            levelChanged(true, win.note(), win.beyondTop ? win.tenPercent : 0, colors::White,
                         "WOW.. INCREMENTO DI UN BONUS ", colors::Yellow, kTickerBlinking);
        }
        void cellPaid(const GroupWin &win) override { g.board_.cellPaid(win.symbol, win.size); }
        void groupsPaid() override { g.board_.groupsPaid(); }
        void holdsWithdrawn() override
        {
            g.holdTogglesOpen_ = false;
            g.stakeButtonsOpen_ = true;
            g.board_.holdsWithdrawn();
        }
        void spinLost(const SpinLoss &loss) override
        {
            said.push_back(spinLostText(s.Bet));
            g.board_.spinLost(loss.lossBar());
        }
        void levelFell(const SpinLoss &loss) override
        {
            levelChanged(false, loss.note(), loss.belowBottom ? loss.tenPercent : 0, colors::Red,
                         "OOOHH.. HAI PERSO UN BONUS ", colors::Red, kTickerSteady);
        }
        // A level up or down: the board redrawn at the new level, said, the
        // bonus label flashed and, if the game goes on, the ticker's news.
        void levelChanged(bool rose, const std::string &note, int32_t moved, int32_t flash, const char *news,
                          int32_t newsColor, int16_t newsStyle)
        {
            g.refreshPaytable();
            g.board_.paytableRedrawn();
            said.push_back(levelMovedText(rose, s.BonusLevel, moved));
            g.board_.bonusLabelFlashed(flash);
            if (ended())
                return;
            g.board_.tickerMessage(news + note, newsColor, newsStyle);
        }
        void stakeButtonsFreed() override
        {
            g.stakeButtonsOpen_ = true;
            g.board_.stakeButtonsFreed();
        }
        void huntStarted(const HuntStart &hunt) override
        {
            g.startHunt(hunt.symbol, hunt.ticks, hunt.intervalMs);
            // A second hunt of the same spin replaces the first: only the one
            // that runs is said, after the money.
            huntSaid = huntStartText(hunt.symbol, huntSecondsLeft(hunt.ticks, g.hunt_.intervalMs));
        }
        void stakeLowered() override
        {
            if (outOfMoney(s))
                g.beginGameOver();  // before the redraw lets events run
            g.refreshPaytable();
            g.board_.paytableRedrawn();
        }
        // The game ends once the spin is in the game's history.
        void moneyGone() override { moneyRanOut = true; }
    };

    PlayedSpin played;
    played.stake = state_.Bet;
    played.level = state_.BonusLevel;
    played.heldMask = spin_.heldAtPull;
    std::copy(std::begin(state_.ReelSymbol), std::end(state_.ReelSymbol), played.reels.begin());
    Steps steps(*this);
    const SpinSettlement settled = borvantia::settleSpin(state_, steps);
    if (steps.ended() && !settled.moneyGone)
        return;
    played.kind = spinKind(settled.groups);
    played.won = settled.won;
    played.paid = settled.payouts;
    played.huntsStarted = settled.huntStarts;
    played.moneyAfter = state_.Money;
    history_.recordSpin(played);
    // Holds offered by a group and then closed by a redraw of the same
    // settlement (a level step, the stake lowered) are not there to click.
    if (!holdTogglesOpen_ && steps.holdsOfferedAt < steps.said.size())
        steps.said.erase(steps.said.begin() + std::ptrdiff_t(steps.holdsOfferedAt));
    // The five symbols first, then the groups and what they paid, the money,
    // and the hunt that runs. Told before a game over begins the next game.
    const std::string told = spinText(played.reels, steps.said, state_.Money, steps.huntSaid);
    if (steps.moneyRanOut) {
        board_.spinTold(told, std::string());
        gameOver();
    }
    board_.settlementShown();
    // A spin that starts a hunt says only the hunt: its ticks come at once.
    if (!steps.moneyRanOut)
        board_.spinTold(told, steps.huntSaid);
    host_.changedState(changed::Money | changed::Bonus | changed::Reels);
    board_.spinSettled();
}

}  // namespace borvantia
