#pragma once
// The game itself, apart from any window: the state, the one random
// generator, the history of the game in play, the count of games begun, and
// the commands a player gives and the clock ticks, each applied by the rules
// and followed by a word to whoever runs the game (its host) about what
// changed. A new game, a game over and a load are here too; the game over is
// one function. A test plays whole games with it and a scripted host.

#include <cstdint>
#include <span>
#include <string>

#include "core/game_state.h"
#include "core/message_box.h"
#include "core/random.h"
#include "persistence/player_file.h"
#include "persistence/slot_files.h"
#include "game/board_host.h"
#include "slot/play_history.h"

namespace borvantia {

// What a change touched, so that each view redraws what it shows of it.
namespace changed {
constexpr unsigned Money = 1u << 0;
constexpr unsigned Stake = 1u << 1;
constexpr unsigned Bonus = 1u << 2;       // the level and its two counts
constexpr unsigned Reels = 1u << 3;
constexpr unsigned Holds = 1u << 4;
constexpr unsigned Properties = 1u << 5;  // owned, prices, the property chosen
constexpr unsigned Works = 1u << 6;       // works done and their costs
constexpr unsigned Bank = 1u << 7;
constexpr unsigned Hunt = 1u << 8;
constexpr unsigned Clock = 1u << 9;       // the seconds toward the next inspection and permit expiry
constexpr unsigned Paytable = 1u << 10;   // the board refreshed: paytable, money, stake and level
constexpr unsigned Everything = ~0u;
}  // namespace changed

// What the game needs of whoever runs it: a modal box, the clock, letting
// the window's events run, and to be told of every change. Texts are UTF-8.
class GameHost {
public:
    virtual BoxAnswer ask(const std::string &text, BoxButtons buttons, BoxIcon icon,
                          const std::string &spoken = std::string()) = 0;
    virtual int32_t secondsSinceMidnight() = 0;
    virtual void letEventsRun() = 0;
    // The state changed; `what` is a set of `changed` flags.
    virtual void changedState(unsigned what) = 0;
    // A new game has been set up; everything of the game before is gone.
    virtual void newGameBegan() = 0;
    // A saved game has become the state.
    virtual void savedGameLoaded() = 0;
    // The money is gone: everything that could change it stops at once.
    virtual void moneyRanOut() = 0;
    // A sentence for the player on what just happened.
    virtual void tellPlayer(const std::string &sentence) = 0;
    // What the game that has just given way to a new one leaves to say before
    // the new game's line (its place among the best games); asked once.
    virtual std::string gameEndNote() { return std::string(); }
    // The game in play is about to give way to a new one or to a loaded one:
    // its history still holds all it played (the player's record counts it).
    virtual void closingGame() {}
    // A game over has been told and the next game set up.
    virtual void gameOverTold() {}
    // An inspection came, with the fine it imposes (0: every work done).
    virtual void inspectionMade(int32_t /*fine*/) {}
    // A game is about to be loaded from `slot`, whose file holds `bytes`.
    virtual void loadingFromSlot(int /*slot*/, std::span<const uint8_t> /*bytes*/) {}
    // The game in play was written into `slot` as `bytes`.
    virtual void savedToSlot(int /*slot*/, std::span<const uint8_t> /*bytes*/) {}

protected:
    ~GameHost() = default;
};

// How a purchase, a sale, a work or a bank move went.
enum class Purchase { NotAsked, Declined, AlreadyOwned, GameLost, Bought };
enum class Sale { NotOwned, Declined, BankFull, Sold };
enum class Work { NotOwned, AlreadyDone, TooDear, Done };
enum class BankButton { Withdraw = 0, Deposit = 1, Close = 2 };

// How a save into a slot went: the bytes written, and what the write did.
struct SlotSave {
    enum class Outcome { Saved, Declined, Failed } outcome = Outcome::Failed;
    SlotWrite write;
    PlayerBytes bytes{};
};
// How a load from a slot went: what was read, and why it was not loaded.
struct SlotLoad {
    enum class Outcome { Loaded, Unusable, Unreadable, TooShort, Damaged } outcome = Outcome::Unreadable;
    SlotRead read;
    std::string field;  // Damaged: the first value no running game can hold
};

// The name a player file holds, as typed (UTF-8, without the padding spaces).
std::string storedSlotName(std::span<const uint8_t> bytes);

// "100$".
std::string dollars(int64_t amount);

enum class HuntClick;

class Game {
public:
    explicit Game(GameHost &host);
    // With a board that draws the spin and the hunt step by step.
    Game(GameHost &host, BoardHost &board);
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    GameState &state() { return state_; }
    const GameState &state() const { return state_; }
    Random &rng() { return rng_; }
    PlayHistory &history() { return history_; }
    const PlayHistory &history() const { return history_; }
    // Counts the games begun (a new game, a load): a step that let events
    // run sees whether the game it was playing has ended meanwhile.
    unsigned number() const { return number_; }
    // The money is gone and the next game has not begun.
    bool isOver() const { return over_; }

    // ---- The lifecycle ------------------------------------------------------
    // Every variable to its new-game value (the captured colours stay), the
    // catalogue drawn anew, the paytable for the new stake and level.
    void newGame();
    // The money is gone: the host stops what could change it. Once per game.
    void beginGameOver();
    // "HAI FINITO I TUOI SOLDI!!", then a new game. One box at a time: a game
    // already ending gets its new game when that box is closed.
    void gameOver();
    // "Avviare una Nuova Partita?"; true when a new game began.
    bool offerNewGame();
    // A game read from a player file becomes the state.
    void load(const GameState &saved);

    // ---- The player's commands ---------------------------------------------
    // The property menu opened: prices, the first property and fresh work costs.
    void drawCatalogue();
    void changeStake(bool up);
    void toggleHold(int reel);
    // Property p bought, after the player's yes.
    Purchase buy(int p);
    // Why property p cannot be bought with the money there is, or nothing
    // when it can (or is the player's already): "Negozzi Classe 4 costa
    // 1200$: servono almeno 1201$, denaro 250$".
    std::string purchaseRefusal(int p) const;
    // Property p sold to the bank, after the player's yes.
    Sale sell(int p);
    // Work w on the property chosen last.
    Work doWork(int w);
    // "Preleva 100$", "Versa 100$", "Estingui": the sentence that says how it went.
    std::string bank(BankButton button);
    // The game written into `slot` of `folder` under `name`. A slot that
    // holds a game saved under another name is overwritten only after the
    // player's yes; bytes past the player file that the slot held are kept.
    SlotSave save(const std::string &folder, int slot, const SlotName &name, int32_t clockIntervalMs);
    // The game saved in `slot` of `folder` becomes the state, when the file
    // is a whole game; otherwise the game in play goes on unchanged.
    SlotLoad loadSlot(const std::string &folder, int slot);
    // One second of the business clock; a minute before an inspection the
    // player is told what it would fine.
    void clockTick();
    // What the business clock has in store: the seconds to the next
    // inspection and permit expiry and what an inspection would fine now.
    std::string clockOutlook() const;
    // The time to the next inspection and the fine it would take now:
    // "Ispezione tra 19:12, multa 640$", with " (costi nuovi)" while that
    // fine is the one the works' costs drawn anew at the menu's opening made.
    std::string inspectionClock() const;
    // The predicted fine is the one the costs drawn anew made.
    bool fineFromNewCosts() const;

    // ---- The spin and the hunt ---------------------------------------------
    // The lever moved to `power` (5 to 20). With the reels still and the lever
    // at rest before, a spin starts; a pull while a spin settles is served
    // once the settlement has returned.
    void pull(int power);
    // One tick of the reel timer: the reels step on; the last one to stop
    // settles the spin.
    void reelTick();
    // A hunt for `symbol` over `ticks` ticks of `intervalMs`; its first tick draws it.
    void startHunt(int16_t symbol, int16_t ticks, int16_t intervalMs);
    // One tick of the hunt timer.
    void huntTick();
    // Space or Return on the surface: a click on `shown`, the symbol the
    // player saw popped up (0 for none).
    HuntClick pressHunt(int16_t shown);
    // A click on the surface at (x, y).
    HuntClick clickHunt(float x, float y);
    // The reels held when the lever was last pulled, reel i at bit i.
    unsigned heldAtPull() const { return spin_.heldAtPull; }
    // A spin has been pulled and not yet settled.
    bool spinning() const { return spin_.running; }
    // A hunt has started and not yet ended (its time may stand still while
    // a question is open).
    bool huntRunning() const { return hunt_.running; }
    // The ticks the hunt has left; they outlive a game and are not saved.
    float huntTimeLeft() const { return hunt_.timeLeft; }
    // The tick under way ends the hunt (asked once its symbol has popped
    // up): what it shows is gone with the outcome.
    bool huntTickEnds() const;
    // The time between the hunt's ticks, as the player has chosen it.
    int huntIntervalMs() const { return hunt_.intervalMs; }

private:
    void settleSpin();
    // "Nuova partita, denaro 100$", after what the game before left to say.
    void tellNewGame();
    void endHunt();
    void judgeHunt(HuntClick judged, int32_t moneyBefore);
    // A new game or the end of the money: the reels and the hunt stop.
    void stopSpinAndHunt();

    BoardHost &board_;
    struct Spin {
        bool running = false;
        unsigned heldAtPull = 0;
        int lever = 5;               // where the lever stands
        bool settling = false;       // a settlement is under way: the lever waits
        bool pulledWhileSettling = false;
    } spin_;
    struct Hunt {
        bool running = false;
        float timeLeft = 0;
        int intervalMs = 0;
    } hunt_;

    GameHost &host_;
    GameState state_;
    Random rng_;
    PlayHistory history_;
    unsigned number_ = 0;
    bool over_ = false;
    bool overBoxOpen_ = false;      // "HAI FINITO I TUOI SOLDI!!" is on screen
    bool clockTickRunning_ = false; // a clock tick and its box are under way
    // The menu's opening drew the works' costs anew and moved the predicted
    // fine from the one to the other.
    bool fineFromNewCosts_ = false;
    int32_t fineBeforeNewCosts_ = 0;
    int32_t fineAfterNewCosts_ = 0;
};

}  // namespace borvantia
