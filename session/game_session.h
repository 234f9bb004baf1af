#pragma once
// The game in play, for the window: it owns the game and the timers of its
// reels, its hunt and its business clock, and announces every change of it
// with signals, which each view follows to draw itself from the state it
// reads here (read only); a view changes the game only by the game's
// commands. The steps of a spin and of a hunt come one signal each, drawn
// before the game takes its next step. Message boxes go through the
// platform; while a question the player must answer is open, what costs
// money (the hunt's time, the business clock) stands still.

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

#include "core/message_box.h"
#include "game/game.h"
#include "record/record.h"

class QTimer;

namespace borvantia {

class Platform;

class GameSession : public QObject, private GameHost {
    Q_OBJECT
public:
    explicit GameSession(Platform &platform, QObject *parent = nullptr);
    ~GameSession() override;

    // The game's commands; what it holds is read through state() and history().
    Game &game() { return game_; }
    const Game &game() const { return game_; }
    const GameState &state() const { return game_.state(); }
    const PlayHistory &history() const { return game_.history(); }
    Platform &platform() { return platform_; }
    bool gameIsOver() const { return game_.isOver(); }
    // The hunt's time stands still while held (the player reads the rules),
    // and runs on when the last hold is let go; the business clock runs on.
    // A hunt that starts while held waits too.
    void holdHunt(bool hold);
    // The business clock: a tick a second while a game is played; it stands
    // still while a question is open and from a game over to the next game.
    QTimer &businessClock() { return clock_; }

    // ---- Where a loaded game comes from ------------------------------------
    // A game read from a save slot: its slot, the name stored with it and the
    // fingerprint of the file's bytes, which the player's record reads
    // (loadOrigin()) to tell a game continued from one begun anew.
    struct SlotOrigin {
        int slot = -1;  // -1: not from a slot
        QString name;
        uint64_t fingerprint = 0;
        // Resumed: the game kept when the program last closed (or before it
        // was killed), with its entry in the record it was played in.
        bool resumed = false;
        GameEntry kept;
        int64_t recordBegun = 0;
    };
    // The kept game becomes the state, as a load from a slot would; the
    // record goes on with it as the same game.
    void resumeKept(const GameState &saved, const GameEntry &kept, int64_t recordBegun);
    // Where the game being loaded comes from, while gameLoaded() is emitted.
    const SlotOrigin &loadOrigin() const { return loadOrigin_; }

    // ---- What the views report -------------------------------------------
    // A sentence for the player on what just happened: shown on the status
    // line and told to a screen reader through the focused control.
    // `spoken`, when given, is said instead of the whole sentence (a few words
    // before a hunt that must not wait for them).
    void tell(const QString &sentence, const QString &spoken = QString()) { emit told(sentence, spoken); }
    // A line for the status line alone, not said: the hunt's task and time.
    void showStatus(const QString &line) { emit status(line); }
    // A sentence about the game giving way to a new one (its place among the
    // best games), told before the new game's line, in the same sentence.
    void leaveGameEndNote(const QString &note) { gameEndNote_ = note; }
    void printScroll(const QString &text, int32_t color, int16_t blinking) { emit tickerMessage(text, color, blinking); }
    // A modal box; a yes-or-no question holds the hunt and the clock while open.
    BoxAnswer messageBox(const QString &text, BoxButtons buttons, BoxIcon icon, const QString &spoken = QString());

signals:
    // `what` is a set of borvantia::changed flags.
    void stateChanged(unsigned what);
    // A new game has been set up: each view lets go of the game before.
    void gameBegan();
    // A saved game has become the state.
    void gameLoaded();
    // The money is gone: nothing of this game is left to take up again.
    void gameEnding();
    void told(const QString &sentence, const QString &spoken);
    void status(const QString &line);
    void tickerMessage(const QString &text, int32_t color, int16_t blinking);
    void huntStarted(int16_t symbol, int16_t ticks, int16_t intervalMs);
    void huntEnded();
    void spinSettled();
    // The game in play is about to give way to another (a new game, a load):
    // the history still holds all it played.
    void gameClosing();
    // A game over has been told and the next game set up.
    void gameOverDone();
    // An inspection came, imposing `fine` (0 when every work was done).
    void inspection(int fine);
    // The game in play was saved into `slot` (0 to 9).
    void gameSaved(int slot, const QString &name, quint64 fingerprint);

    // ---- The spin and the hunt, step by step -------------------------------
    // Each is drawn at once, before the game goes on to its next step.
    void leverPulled();
    void leverMoved(int position);
    void reelAdvanced(int reel);
    void reelCameToRest(int reel);
    void reelsStopped();
    void groupFlashed();
    void paytableHidden();
    void groupPaid(double winBar, bool holdsOffered);
    void paytableRedrawn();
    void bonusLabelFlashed(int32_t color);
    void cellPaid(int16_t symbol, int16_t size);
    void groupsPaid();
    void holdsWithdrawn();
    void spinLost(double lossBar);
    void stakeButtonsFreed();
    void settlementShown();
    void huntFindsDrawn();
    void huntPoppedUp();
    void huntCountedDown(const QString &status);
    void huntOutcomeShown(const QString &outcome);
    void huntFinishing();
    void huntSurfaceCleared();
    void huntSaid(const QString &sentence);
    void huntFound(const QString &sentence);
    void huntWrongShown(const QString &shown);

public:
    // ---- The spin and the hunt ----------------------------------------------
    // The reel timer (100 ms) and the hunt timer run the game's ticks; the
    // game starts and stops them. While a question is open the hunt's stands.
    QTimer *reelTimer() const { return reelTimer_; }
    QTimer *huntTimer() const { return huntTimer_; }
    // The reels are running.
    bool spinning() const;
    // The hunt's time is running (not held by a question).
    bool huntTicking() const { return huntTimer_->isActive(); }
    // The hunt's next tick comes no sooner than `ms` from now, then the ticks
    // go on at their own pace: words a player must hear whole are not cut
    // short by the next symbol. The hunt keeps its ticks, finds and payments.
    void holdHuntTick(int ms);

private:
    // What the game needs of its host.
    BoxAnswer ask(const std::string &text, BoxButtons buttons, BoxIcon icon, const std::string &spoken) override;
    int32_t secondsSinceMidnight() override;
    void letEventsRun() override;
    void changedState(unsigned what) override { emit stateChanged(what); }
    void newGameBegan() override;
    void savedGameLoaded() override;
    void loadingFromSlot(int slot, std::span<const uint8_t> bytes) override;
    void savedToSlot(int slot, std::span<const uint8_t> bytes) override;
    void moneyRanOut() override;
    void tellPlayer(const std::string &sentence) override { emit told(QString::fromStdString(sentence), QString()); }
    std::string gameEndNote() override;
    void closingGame() override { emit gameClosing(); }
    void gameOverTold() override { emit gameOverDone(); }
    void inspectionMade(int32_t fine) override { emit inspection(fine); }

    // What the game needs drawn of the spin and the hunt, passed on as signals.
    class Board;
    std::unique_ptr<Board> board_;

    Platform &platform_;
    Game game_;
    int questionsOpen_ = 0;
    QTimer clock_;
    bool clockHeldByQuestion_ = false;
    bool clockStoppedByGameOver_ = false;
    SlotOrigin loadOrigin_;
    QString gameEndNote_;
    QTimer *reelTimer_ = nullptr;
    QTimer *huntTimer_ = nullptr;
    unsigned huntHeldInGame_ = 0;  // the game whose hunt a hold stands still, 0 for none
    int huntHolds_ = 0;            // the questions open and the other holds of the hunt's time
    int huntIntervalAfterHold_ = 0;  // the pace the hunt's ticks go back to after a held one, 0 for none
};

}  // namespace borvantia
