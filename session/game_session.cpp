/*
 * Connects the game to the Qt window: GameSession owns the Game, acts as its GameHost, and hands
 * it a Board that turns each drawing step into a signal. Three timers drive the game: a business
 * clock started here, a 100 ms reel timer and a hunt timer that the game starts and stops through
 * the Board. Open yes-or-no questions and other holds stop the clock and the hunt; counters make
 * nested holds take effect only on the first and last, and huntHeldInGame_ remembers whose hunt
 * was stopped so that a later game never gets it restarted. The origin of a load is kept for the
 * player's record while gameLoaded is emitted.
 */
#include "session/game_session.h"

#include <QTimer>

#include <algorithm>
#include <utility>

#include "session/slow_hunt.h"
#include "core/platform.h"
#include "core/rule_constants.h"
#include "persistence/player_file.h"
#include "record/record.h"

namespace borvantia {

// The spin's and the hunt's steps, each passed on as the session's signal
// (connected directly, so each is drawn before the game goes on), and the
// two timers the game starts and stops.
class GameSession::Board final : public BoardHost {
public:
    // Keeps a reference to its session; the session owns the Board through board_, so the Board
    // never outlives it.
    explicit Board(GameSession &session) : s(session) {}

    void startReelTimer() override { s.reelTimer_->start(); }
    void stopReelTimer() override { s.reelTimer_->stop(); }
    // A hunt that starts while a hold is open gets its interval but stays stopped; huntHeldInGame_
    // takes the current game's number so that the last holdHunt(false) starts it. Any pace saved
    // after an earlier held tick is dropped, since the new interval replaces it.
    void startHuntTimer(int intervalMs) override
    {
        s.huntHeldInGame_ = 0;
        s.huntIntervalAfterHold_ = 0;
        s.huntTimer_->setInterval(intervalMs);
        if (s.huntHolds_ > 0)
            s.huntHeldInGame_ = s.game_.number();  // it starts when the hold is let go
        else
            s.huntTimer_->start();
    }
    void stopHuntTimer() override
    {
        // Clearing the held game keeps a later release of a hold from restarting a hunt that has
        // ended.
        s.huntTimer_->stop();
        s.huntHeldInGame_ = 0;
        s.huntIntervalAfterHold_ = 0;
    }
    int huntTickMs(int intervalMs) override { return borvantia::huntTickMs(intervalMs); }

    void leverPulled() override { emit s.leverPulled(); }
    void leverMoved(int position) override { emit s.leverMoved(position); }
    void reelAdvanced(int reel) override { emit s.reelAdvanced(reel); }
    void reelCameToRest(int reel) override { emit s.reelCameToRest(reel); }
    void reelsStopped() override { emit s.reelsStopped(); }
    void groupFlashed() override { emit s.groupFlashed(); }
    void paytableHidden() override { emit s.paytableHidden(); }
    void groupPaid(double winBar, bool holdsOffered) override { emit s.groupPaid(winBar, holdsOffered); }
    void paytableRedrawn() override { emit s.paytableRedrawn(); }
    void bonusLabelFlashed(int32_t color) override { emit s.bonusLabelFlashed(color); }
    void cellPaid(int16_t symbol, int16_t size) override { emit s.cellPaid(symbol, size); }
    void groupsPaid() override { emit s.groupsPaid(); }
    void holdsWithdrawn() override { emit s.holdsWithdrawn(); }
    void spinLost(double lossBar) override { emit s.spinLost(lossBar); }
    void stakeButtonsFreed() override { emit s.stakeButtonsFreed(); }
    void settlementShown() override { emit s.settlementShown(); }
    void spinTold(const std::string &sentence, const std::string &spoken) override
    {
        emit s.told(QString::fromStdString(sentence), QString::fromStdString(spoken));
    }
    void spinSettled() override { emit s.spinSettled(); }
    void tickerMessage(const std::string &text, int32_t color, int16_t blinking) override
    {
        emit s.tickerMessage(QString::fromStdString(text), color, blinking);
    }

    void huntStarting(int16_t symbol, int16_t ticks, int16_t intervalMs) override
    {
        emit s.huntStarted(symbol, ticks, intervalMs);
    }
    void huntFindsDrawn() override { emit s.huntFindsDrawn(); }
    void huntPoppedUp() override { emit s.huntPoppedUp(); }
    void huntCountedDown(const std::string &status) override { emit s.huntCountedDown(QString::fromStdString(status)); }
    void huntOutcomeShown(const std::string &outcome) override
    {
        emit s.huntOutcomeShown(QString::fromStdString(outcome));
    }
    void huntFinishing() override { emit s.huntFinishing(); }
    void huntSurfaceCleared() override { emit s.huntSurfaceCleared(); }
    void huntEnded() override { emit s.huntEnded(); }
    void huntSaid(const std::string &sentence) override { emit s.huntSaid(QString::fromStdString(sentence)); }
    void huntStatus(const std::string &line) override { emit s.status(QString::fromStdString(line)); }
    void huntFound(const std::string &sentence) override { emit s.huntFound(QString::fromStdString(sentence)); }
    void huntWrongShown(const std::string &shown) override { emit s.huntWrongShown(QString::fromStdString(shown)); }

private:
    GameSession &s;
};

// board_ is declared before game_, so the Board exists when game_ is built with it; the cast picks
// the GameHost base that the session inherits privately.
GameSession::GameSession(Platform &platform, QObject *parent)
    : QObject(parent), board_(std::make_unique<Board>(*this)), platform_(platform),
      game_(static_cast<GameHost &>(*this), *board_)
{
    // The clock runs from the start; moneyRanOut stops it and newGameBegan starts it again.
    clock_.setInterval(kBusinessClockMs);
    connect(&clock_, &QTimer::timeout, this, [this] { game_.clockTick(); });
    clock_.start();
    // The timers are children of the session, which deletes them; the hunt's 1100 ms is only a
    // first value, since startHuntTimer sets each hunt's interval.
    reelTimer_ = new QTimer(this);
    reelTimer_->setInterval(100);
    connect(reelTimer_, &QTimer::timeout, this, [this] { game_.reelTick(); });
    huntTimer_ = new QTimer(this);
    huntTimer_->setInterval(1100);
    connect(huntTimer_, &QTimer::timeout, this, [this] {
        // A tick held back for words gives way to the hunt's own pace again.
        if (huntIntervalAfterHold_ != 0)
            huntTimer_->setInterval(std::exchange(huntIntervalAfterHold_, 0));
        game_.huntTick();
    });
}

void GameSession::holdHuntTick(int ms)
{
    // Only a running hunt, and only when its next tick would come sooner.
    if (!huntTimer_->isActive() || ms <= huntTimer_->remainingTime())
        return;
    // Only the first held tick saves the pace: a second hold before the tick must not save the
    // stretched interval as the one to go back to. With a pace of 1100 ms, 300 ms left and a hold
    // of 2000 ms, the tick comes in 2000 ms, and then the timeout handler puts 1100 back.
    if (huntIntervalAfterHold_ == 0)
        huntIntervalAfterHold_ = huntTimer_->interval();
    // start(ms) sets the interval to ms as well as restarting the countdown, which is why the
    // timeout handler restores the saved pace.
    huntTimer_->start(ms);
}

GameSession::~GameSession() = default;

bool GameSession::spinning() const
{
    return reelTimer_->isActive();
}

void GameSession::newGameBegan()
{
    // The clock a game over stopped starts again with the new game.
    if (clockStoppedByGameOver_)
        clock_.start();
    clockStoppedByGameOver_ = false;
    emit gameBegan();
}

void GameSession::moneyRanOut()
{
    // The money is gone: the clock stops until the next game.
    clockStoppedByGameOver_ = clock_.isActive() || clockHeldByQuestion_;
    clockHeldByQuestion_ = false;
    clock_.stop();
    emit gameEnding();
}

BoxAnswer GameSession::messageBox(const QString &text, BoxButtons buttons, BoxIcon icon, const QString &spoken)
{
    // A question the player must answer holds the clock and the hunt's time.
    const bool question = buttons == BoxButtons::YesNo;
    // questionsOpen_ counts nested questions: only the first stops the clock and holds the hunt,
    // and only the last undoes it, so a question asked while another is open does not release them
    // early.
    if (question && questionsOpen_++ == 0) {
        if (clock_.isActive()) {
            clock_.stop();
            clockHeldByQuestion_ = true;
        }
        holdHunt(true);
    }
    const BoxAnswer answer = platform_.messageBox(text, buttons, icon, spoken);
    if (question && --questionsOpen_ == 0) {
        if (clockHeldByQuestion_) {
            clockHeldByQuestion_ = false;
            // The clock restarts only if this question stopped it and the game is not over.
            if (!game_.isOver())
                clock_.start();
        }
        holdHunt(false);
    }
    return answer;
}

void GameSession::holdHunt(bool hold)
{
    if (hold) {
        // Holds nest: only the first stops a running hunt and remembers its game's number, and
        // only the last release restarts it.
        if (huntHolds_++ == 0 && huntTimer_->isActive()) {
            huntTimer_->stop();
            huntHeldInGame_ = game_.number();
        }
        return;
    }
    // A release with no hold open is ignored, so the count never goes below zero; nothing restarts
    // while holds remain or when no hunt was stopped.
    if (huntHolds_ == 0 || --huntHolds_ > 0 || huntHeldInGame_ == 0)
        return;
    // A hunt of a game that has ended meanwhile stays stopped.
    const bool sameGame = huntHeldInGame_ == game_.number();
    huntHeldInGame_ = 0;
    if (sameGame && !game_.isOver() && game_.huntRunning())
        huntTimer_->start();
}

void GameSession::loadingFromSlot(int slot, std::span<const uint8_t> bytes)
{
    // The game's own bytes, as a save writes them: what lies past them is not the game's.
    const std::span<const uint8_t> game = bytes.first(std::min(bytes.size(), kPlayerFileSize));
    // The origin is reset first so that nothing of an earlier resume carries over, and the
    // fingerprint covers the game's bytes alone, so bytes past kPlayerFileSize do not change it.
    loadOrigin_ = SlotOrigin();
    loadOrigin_.slot = slot;
    loadOrigin_.name = QString::fromStdString(storedSlotName(game));
    loadOrigin_.fingerprint = fingerprint(game);
}

void GameSession::resumeKept(const GameState &saved, const GameEntry &kept, int64_t recordBegun)
{
    // Set before game_.load so the origin is already in place for whatever reads loadOrigin()
    // while the game is loaded.
    loadOrigin_ = SlotOrigin();
    loadOrigin_.resumed = true;
    loadOrigin_.kept = kept;
    loadOrigin_.recordBegun = recordBegun;
    game_.load(saved);
}

std::string GameSession::gameEndNote()
{
    // Handed over once and cleared, so a later game's line does not carry it again.
    const std::string note = gameEndNote_.toStdString();
    gameEndNote_.clear();
    return note;
}

void GameSession::savedGameLoaded()
{
    gameEndNote_.clear();  // a loaded game is told as such, not as a new one
    emit gameLoaded();
    // Reset only after the signal, since the handlers of gameLoaded read it through loadOrigin().
    loadOrigin_ = SlotOrigin();
}

void GameSession::savedToSlot(int slot, std::span<const uint8_t> bytes)
{
    // The name and fingerprint are read from the saved bytes, as loadingFromSlot reads them on a
    // load.
    emit gameSaved(slot, QString::fromStdString(storedSlotName(bytes)), fingerprint(bytes));
}

BoxAnswer GameSession::ask(const std::string &text, BoxButtons buttons, BoxIcon icon, const std::string &spoken)
{
    return messageBox(QString::fromStdString(text), buttons, icon, QString::fromStdString(spoken));
}

int32_t GameSession::secondsSinceMidnight()
{
    return platform_.secondsSinceMidnight();
}

void GameSession::letEventsRun()
{
    platform_.doEvents();
}

}  // namespace borvantia
