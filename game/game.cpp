// The game's lifecycle (a new game, the game over, a load), its save slots,
// and the board it keeps: the paytable, the stake and the HOLD toggles. The
// business, the spin and the hunt each have a file of their own
// (game_business.cpp, game_spin.cpp, game_hunt.cpp).

#include "game/game.h"

#include <algorithm>
#include <string>

#include "business/catalogue.h"
#include "core/game_state.h"
#include "persistence/cp1252.h"
#include "slot/paytable.h"
#include "slot/reels.h"
#include "slot/settlement.h"

namespace borvantia {

std::string dollars(int64_t amount)
{
    return std::to_string(amount) + "$";
}

std::string storedSlotName(std::span<const uint8_t> bytes)
{
    const SlotName padded = slotName(bytes.first(std::min(bytes.size(), kNameSize)));
    std::string name;
    for (const char16_t c : decodeCp1252(padded)) {
        // Every character of the code page lies below U+10000.
        if (c < 0x80) {
            name += char(c);
        } else if (c < 0x800) {
            name += char(0xC0 | (c >> 6));
            name += char(0x80 | (c & 0x3F));
        } else {
            name += char(0xE0 | (c >> 12));
            name += char(0x80 | ((c >> 6) & 0x3F));
            name += char(0x80 | (c & 0x3F));
        }
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

namespace {

// A board that draws nothing.
struct NoBoard final : BoardHost {};
NoBoard noBoard;

}  // namespace

Game::Game(GameHost &host) : Game(host, noBoard) {}

Game::Game(GameHost &host, BoardHost &board) : board_(board), host_(host) {}

// ---- The lifecycle -----------------------------------------------------------------

void Game::newGame()
{
    host_.closingGame();
    ++number_;
    over_ = false;
    stopSpinAndHunt();
    resetForNewGame(state_);
    initCatalogue(state_, rng_, host_.secondsSinceMidnight());
    refreshPaytable();
    history_.reset(state_.Money);
    host_.newGameBegan();
    host_.changedState(changed::Everything);
    host_.letEventsRun();
}

void Game::beginGameOver()
{
    if (over_)
        return;
    over_ = true;
    stopSpinAndHunt();
    host_.moneyRanOut();
}

void Game::gameOver()
{
    if (overBoxOpen_)
        return;
    beginGameOver();
    overBoxOpen_ = true;
    host_.ask("HAI FINITO I TUOI SOLDI!!", BoxButtons::Ok, BoxIcon::None);
    overBoxOpen_ = false;
    newGame();
    host_.tellPlayer("Nuova partita, denaro " + dollars(state_.Money));
    host_.gameOverTold();
}

bool Game::offerNewGame()
{
    if (host_.ask("Avviare una Nuova Partita?", BoxButtons::YesNo, BoxIcon::Error) != BoxAnswer::Yes)
        return false;
    newGame();
    host_.tellPlayer("Nuova partita, denaro " + dollars(state_.Money));
    return true;
}

void Game::load(const GameState &saved)
{
    host_.closingGame();
    state_ = saved;
    // The stored paytable gives way to the one the loaded stake and level make.
    refreshPaytable();
    // The history is the loaded game's from here on; a step of the game
    // before that let events run stops where it is.
    history_.reset(state_.Money);
    ++number_;
    over_ = false;
    host_.savedGameLoaded();
    host_.changedState(changed::Everything);
}

// ---- The save slots ------------------------------------------------------------------

SlotSave Game::save(const std::string &folder, int slot, const SlotName &name, int32_t clockIntervalMs)
{
    SlotSave result;
    // A game kept in the slot under another name is not overwritten unasked.
    if (const SlotRead there = readSlotFile(folder, slot, kPlayerFileSize, false); there.ok() && !there.bytes.empty()) {
        const DecodeResult kept = decodePlayerFile(there.bytes);
        if (kept.status == DecodeStatus::Ok && !std::equal(name.begin(), name.end(), there.bytes.begin())) {
            const std::string keptName = storedSlotName(there.bytes);
            const std::string question = "Lo slot " + std::to_string(slot + 1) + " contiene "
                                         + (keptName.empty() ? std::string(kUnnamedSlot) : keptName) + ", "
                                         + dollars(kept.state.Money) + ": sovrascrivere?";
            if (host_.ask(question, BoxButtons::YesNo, BoxIcon::Warning) != BoxAnswer::Yes) {
                result.outcome = SlotSave::Outcome::Declined;
                return result;
            }
        }
    }
    result.bytes = encodePlayerFile(name, state_, clockIntervalMs);
    result.write = writeSlotFile(folder, slot, result.bytes);
    if (unusableSlot(result.write.entry))
        result.outcome = SlotSave::Outcome::Unusable;
    else if (result.write.ok())
        result.outcome = SlotSave::Outcome::Saved;
    // Written but not confirmed on the disk is a save all the same.
    else if (result.write.failedAt == SaveStep::SyncFolder)
        result.outcome = SlotSave::Outcome::Unconfirmed;
    else
        result.outcome = SlotSave::Outcome::Failed;
    if (result.written())
        host_.savedToSlot(slot, result.bytes);
    return result;
}

SlotLoad Game::loadSlot(const std::string &folder, int slot)
{
    SlotLoad result;
    result.read = readSlotFile(folder, slot, kPlayerFileSize, true);
    if (unusableSlot(result.read.entry)) {
        result.outcome = SlotLoad::Outcome::Unusable;
        return result;
    }
    if (!result.read.ok()) {
        result.outcome = SlotLoad::Outcome::Unreadable;
        return result;
    }
    const DecodeResult loaded = decodePlayerFile(result.read.bytes);
    if (loaded.status == DecodeStatus::TooShort) {
        result.outcome = SlotLoad::Outcome::TooShort;
        return result;
    }
    if (loaded.status == DecodeStatus::InvalidValue) {
        result.outcome = SlotLoad::Outcome::Damaged;
        result.field = loaded.field;
        return result;
    }
    result.outcome = SlotLoad::Outcome::Loaded;
    host_.loadingFromSlot(slot, result.read.bytes);
    load(loaded.state);
    return result;
}

// ---- The board: the paytable, the stake and the holds ------------------------------

void Game::refreshPaytable()
{
    computePayouts(state_);
    holdTogglesOpen_ = false;
    stakeButtonsOpen_ = true;
}

void Game::refreshBoard()
{
    refreshPaytable();
    host_.changedState(changed::Paytable);
}

void Game::changeStake(bool up)
{
    state_.Bet = stakeAfterButton(state_.Bet, up);
    refreshPaytable();
    host_.changedState(changed::Stake | changed::Paytable);
}

void Game::toggleHold(int reel)
{
    if (reel < 0 || reel >= kReels)
        return;
    state_.Hold[reel] = state_.Hold[reel] != 0 ? 0 : 1;
    host_.changedState(changed::Holds);
}

void Game::setTickerLamp(int16_t lamp)
{
    state_.TickerLamp = lamp;
}

void Game::captureNormalColors(int32_t back, int32_t fore)
{
    state_.NormalBackColor = back;
    state_.NormalForeColor = fore;
}

}  // namespace borvantia
