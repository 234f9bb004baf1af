#include "game/game.h"

#include <algorithm>
#include <vector>

#include "business/bank_rules.h"
#include "business/catalogue.h"
#include "business/clock.h"
#include "business/fine_report.h"
#include "business/permits.h"
#include "persistence/cp1252.h"
#include "bonus/hunt_rules.h"
#include "bonus/hunt_speech.h"
#include "bonus/ticker_motion.h"
#include "core/colors.h"
#include "slot/paytable.h"
#include "slot/reels.h"
#include "slot/settlement.h"
#include "slot/spin_speech.h"

namespace borvantia {

namespace {

constexpr int kInspectionWarningSeconds = 60;

// "12:05": minutes and seconds.
std::string clockText(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    const int m = seconds / 60;
    const int s = seconds % 60;
    return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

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
    fineFromNewCosts_ = false;
    computePayouts(state_);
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
    tellNewGame();
    host_.gameOverTold();
}

bool Game::offerNewGame()
{
    if (host_.ask("Avviare una Nuova Partita?", BoxButtons::YesNo, BoxIcon::Error) != BoxAnswer::Yes)
        return false;
    newGame();
    tellNewGame();
    return true;
}

void Game::tellNewGame()
{
    // What the game before left to say (its place among the best games)
    // comes first, in the same sentence: it is about that game, not this one.
    std::string note = host_.gameEndNote();
    if (!note.empty())
        note += ". ";
    host_.tellPlayer(note + "Nuova partita, denaro " + dollars(state_.Money));
}

void Game::load(const GameState &saved)
{
    host_.closingGame();
    state_ = saved;
    fineFromNewCosts_ = false;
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
                                         + (keptName.empty() ? std::string("senza nome") : keptName) + ", "
                                         + dollars(kept.state.Money) + ": sovrascrivere?";
            if (host_.ask(question, BoxButtons::YesNo, BoxIcon::Warning) != BoxAnswer::Yes) {
                result.outcome = SlotSave::Outcome::Declined;
                return result;
            }
        }
    }
    result.bytes = encodePlayerFile(name, state_, clockIntervalMs);
    result.write = writeSlotFile(folder, slot, result.bytes);
    // Written but not confirmed on the disk is a save all the same.
    const bool written = result.write.ok() || result.write.failedAt == SaveStep::SyncFolder;
    result.outcome = written ? SlotSave::Outcome::Saved : SlotSave::Outcome::Failed;
    if (written)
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

// ---- The player's commands -----------------------------------------------------------

void Game::drawCatalogue()
{
    const int32_t before = inspectProperties(state_).fine;
    initCatalogue(state_, rng_, host_.secondsSinceMidnight());
    const int32_t after = inspectProperties(state_).fine;
    // The works' costs drawn anew move the fine an inspection would take:
    // the clock says why until something else moves it.
    if (after != before) {
        fineFromNewCosts_ = true;
        fineBeforeNewCosts_ = before;
        fineAfterNewCosts_ = after;
    }
    host_.changedState(changed::Properties | changed::Works);
}

void Game::changeStake(bool up)
{
    state_.Bet = stakeAfterButton(state_.Bet, up);
    host_.changedState(changed::Stake | changed::Paytable);
}

void Game::toggleHold(int reel)
{
    if (reel < 0 || reel >= kReels)
        return;
    state_.Hold[reel] = state_.Hold[reel] != 0 ? 0 : 1;
    host_.changedState(changed::Holds);
}

Purchase Game::buy(int p)
{
    if (p < 0 || p >= kProperties)
        return Purchase::NotAsked;
    const unsigned game = number_;
    const std::string name = propertyName(p);
    if (host_.ask("Sei Sicuro di Voler Acquistare Questo Immobile?", BoxButtons::YesNo, BoxIcon::Warning,
                  "Sei Sicuro di Voler Acquistare " + name + " per " + dollars(state_.PropertyPrice[p]) + "?")
        != BoxAnswer::Yes)
        return Purchase::Declined;
    // A game lost while the question was open buys nothing in the next one.
    if (number_ != game)
        return Purchase::Declined;
    state_.SelKind = static_cast<int16_t>(p / kClasses);
    state_.SelClass = static_cast<int16_t>(p % kClasses);
    host_.changedState(changed::Properties);
    if (state_.owned(p) == 1) {
        host_.ask("Immobile gia' Acquistato", BoxButtons::Ok, BoxIcon::Error);
        return Purchase::AlreadyOwned;
    }
    // Money may have dropped since the buttons were enabled.
    if (purchaseEndsGame(state_.Money, state_.PropertyPrice[p])) {
        host_.tellPlayer("Acquisto di " + name + " per " + dollars(state_.PropertyPrice[p]) + " con "
                         + dollars(state_.Money) + ": partita persa");
        gameOver();
        return Purchase::GameLost;
    }
    buyProperty(state_, p);
    host_.changedState(changed::Money | changed::Properties);
    host_.ask("Immobile Acquistato", BoxButtons::Ok, BoxIcon::Information);
    host_.tellPlayer("Acquistato " + name + " per " + dollars(state_.PropertyPrice[p]) + ", denaro "
               + dollars(state_.Money));
    return Purchase::Bought;
}

std::string Game::purchaseRefusal(int p) const
{
    if (p < 0 || p >= kProperties || state_.owned(p) != 0 || affordable(state_.PropertyPrice[p], state_.Money))
        return std::string();
    // The price must stay below the money: one dollar more than the price.
    return propertyName(p) + " costa " + dollars(state_.PropertyPrice[p]) + ": servono almeno "
           + dollars(int64_t{state_.PropertyPrice[p]} + 1) + ", denaro " + dollars(state_.Money);
}

Sale Game::sell(int p)
{
    if (p < 0 || p >= kProperties || state_.owned(p) == 0)
        return Sale::NotOwned;
    const unsigned game = number_;
    const std::string name = propertyName(p);
    const int32_t valuation = saleValuation(state_, p);
    const std::string question =
        "Questo Immobile viene valutato dalla Banca " + dollars(valuation) + "   \rVuoi Vendere? ";
    const std::string spoken = name + " viene valutato dalla Banca " + dollars(valuation) + ". Vuoi Vendere?";
    if (host_.ask(question, BoxButtons::YesNo, BoxIcon::None, spoken) != BoxAnswer::Yes)
        return Sale::Declined;
    // A game lost while the question was open sells nothing of the next one.
    if (number_ != game || state_.owned(p) == 0)
        return Sale::Declined;
    // Proceeds the account cannot hold would be lost: the property stays the
    // player's, and the player is told why.
    if (!creditSale(state_, p)) {
        host_.ask("Il Conto in Banca non puo' ricevere altri Soldi:\rL'Immobile non e' stato Venduto", BoxButtons::Ok,
                  BoxIcon::Warning);
        return Sale::BankFull;
    }
    host_.changedState(changed::Bank);
    host_.ask("Immobile Venduto, L'Importo e' stato Accreditato alla Banca", BoxButtons::Ok, BoxIcon::None);
    releaseProperty(state_, p);
    host_.changedState(changed::Properties | changed::Works);
    host_.tellPlayer("Venduto " + name + ", accreditati " + dollars(valuation) + " in banca, conto "
               + dollars(state_.BankBalance));
    return Sale::Sold;
}

Work Game::doWork(int w)
{
    const int p = state_.SelKind * kClasses + state_.SelClass;
    if (w < 0 || w >= kWorks || p < 0 || p >= kProperties || state_.owned(p) == 0)
        return Work::NotOwned;
    if (state_.workDone(w, p) != 0)
        return Work::AlreadyDone;
    const int32_t cost = state_.WorkCost[w][p];
    if (!canPayWork(state_.Money, cost)) {
        host_.ask("Non hai Abbastanza Money per fare altre Manutenzioni", BoxButtons::Ok, BoxIcon::None);
        return Work::TooDear;
    }
    payWork(state_, w, p);
    host_.changedState(changed::Money | changed::Works);
    host_.tellPlayer(std::string(workTitle(w)) + " eseguito per " + dollars(cost) + ", denaro " + dollars(state_.Money));
    return Work::Done;
}

std::string Game::bank(BankButton button)
{
    std::string said;
    switch (button) {
    case BankButton::Withdraw:
        switch (withdrawalRefusal(state_)) {
        case BankRefusal::None:
            withdrawFromBank(state_);
            said = "Prelevati 100$";
            break;
        case BankRefusal::SourceTooLow: said = "Prelievo rifiutato: in banca devono restare almeno 100$"; break;
        case BankRefusal::DestinationFull: said = "Prelievo rifiutato: il denaro non puo' crescere oltre"; break;
        }
        break;
    case BankButton::Deposit:
        switch (depositRefusal(state_)) {
        case BankRefusal::None:
            depositToBank(state_);
            said = "Versati 100$";
            break;
        case BankRefusal::SourceTooLow: said = "Versamento rifiutato: il denaro deve restare di almeno 100$"; break;
        case BankRefusal::DestinationFull: said = "Versamento rifiutato: il conto non puo' crescere oltre"; break;
        }
        break;
    case BankButton::Close:
        closeBankAccount(state_);
        said = "Conto estinto";
        break;
    }
    host_.changedState(changed::Money | changed::Bank);
    said += ", conto " + dollars(state_.BankBalance) + ", denaro " + dollars(state_.Money);
    host_.tellPlayer(said);
    return said;
}

void Game::clockTick()
{
    // A box of the clock is modal, and the window keeps delivering ticks while
    // it is open. Those ticks are let go: one box stays open, not one more every
    // second, and the clock counts on from the tick after the box is closed.
    // The guard spans the whole tick, so the game over or the board refresh
    // that follows an inspection cannot start a second tick inside the first.
    if (clockTickRunning_ || over_)
        return;
    clockTickRunning_ = true;
    struct Release {
        bool &flag;
        ~Release() { flag = false; }
    } release{clockTickRunning_};

    switch (countClockTick(state_)) {
    case ClockEvent::PermitExpiry: {
        const PermitExpiry expiry = expirePermits(state_, rng_);
        host_.changedState(changed::Clock | changed::Works);
        if (expiry.effective) {
            host_.tellPlayer("Permessi scaduti: lavori da rifare");
            host_.ask(expiry.text, BoxButtons::Ok, BoxIcon::None);
        }
        return;
    }
    case ClockEvent::Inspection: {
        const InspectionReport report = inspectProperties(state_);
        const unsigned game = number_;
        host_.inspectionMade(report.fine);
        host_.changedState(changed::Clock);
        host_.ask(report.text, BoxButtons::Ok, BoxIcon::None);
        // The fine of a game that ended while the report was open is not
        // taken from the next one.
        if (number_ != game)
            return;
        // Money as it stands once the report is closed.
        if (fineEndsGame(state_.Money, report.fine)) {
            host_.tellPlayer("Multa di " + dollars(report.fine) + " con " + dollars(state_.Money) + ": partita persa");
            gameOver();
        } else {
            payFine(state_, report.fine);
            host_.changedState(changed::Money | changed::Paytable);
            host_.tellPlayer("Ispezione: multa di " + dollars(report.fine) + ", denaro " + dollars(state_.Money));
        }
        break;
    }
    case ClockEvent::None:
        host_.changedState(changed::Clock);
        if (state_.InspectionPeriod - state_.InspectionTicks == kInspectionWarningSeconds)
            host_.tellPlayer("Tra un minuto l'ispezione: multa prevista " + dollars(inspectProperties(state_).fine)
                             + ", denaro " + dollars(state_.Money));
        break;
    }

    if (allWorksDone(state_))
        host_.ask("BRAVO HAI FINITO IL GIOCO", BoxButtons::Ok, BoxIcon::None);
}

bool Game::fineFromNewCosts() const
{
    return fineFromNewCosts_ && inspectProperties(state_).fine == fineAfterNewCosts_;
}

std::string Game::inspectionClock() const
{
    return "Ispezione tra " + clockText(state_.InspectionPeriod - state_.InspectionTicks) + ", multa "
           + dollars(inspectProperties(state_).fine) + (fineFromNewCosts() ? " (costi nuovi)" : "");
}

std::string Game::clockOutlook() const
{
    const std::string newCosts = fineFromNewCosts() ? "Costi dei lavori estratti di nuovo: multa prevista da "
                                                          + dollars(fineBeforeNewCosts_) + " a "
                                                          + dollars(fineAfterNewCosts_) + ". "
                                                    : std::string();
    return newCosts + "Prossima ispezione tra " + clockText(state_.InspectionPeriod - state_.InspectionTicks)
           + ", multa prevista " + dollars(inspectProperties(state_).fine) + "; permessi in scadenza tra "
           + clockText(state_.PermitPeriod - state_.PermitTicks);
}

// ---- The spin ------------------------------------------------------------------------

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
            if (win.holdsOffered)
                said.emplace_back(kHoldsOfferedText);
            g.board_.groupPaid(win.winBar(), win.holdsOffered);
        }
        void levelRose(const GroupWin &win) override
        {
            levelChanged(true, win.note(), win.beyondTop ? win.tenPercent : 0, colors::White,
                         "WOW.. INCREMENTO DI UN BONUS ", colors::Yellow, kTickerBlinking);
        }
        void cellPaid(const GroupWin &win) override { g.board_.cellPaid(win.symbol, win.size); }
        void groupsPaid() override { g.board_.groupsPaid(); }
        void holdsWithdrawn() override { g.board_.holdsWithdrawn(); }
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
            computePayouts(s);
            g.board_.paytableRedrawn();
            said.push_back(levelMovedText(rose, s.BonusLevel, moved));
            g.board_.bonusLabelFlashed(flash);
            if (ended())
                return;
            g.board_.tickerMessage(news + note, newsColor, newsStyle);
        }
        void stakeButtonsFreed() override { g.board_.stakeButtonsFreed(); }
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
            computePayouts(s);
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

// ---- The symbol hunt -------------------------------------------------------------------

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
            // The bonus is paid before the outcome stands on the surface:
            // the money and the status line say so for its five seconds.
            g.host_.changedState(changed::Money);
            g.board_.huntStatus(huntCompletedText(static_cast<int32_t>(change), g.state_.Money));
            g.board_.huntOutcomeShown("COMPLETATO");
        }
        void completedAnnounced() override
        {
            won = huntAmount(g.state_);
            g.board_.tickerMessage(completedMessage(g.state_), colors::Red, kTickerSteady);
        }
        void countedDown(bool timeRanOut) override
        {
            const GameState &s = g.state_;
            // The task of a hunt whose time is up is not shown: its outcome is.
            g.board_.huntCountedDown(timeRanOut ? std::string()
                                            : huntTaskText(s.HuntSymbol,
                                                           huntSecondsLeft(g.hunt_.timeLeft, g.hunt_.intervalMs),
                                                           s.HuntHits, s.Bet, s.BonusLevel));
        }
        void timeUpShown() override
        {
            const GameState &s = g.state_;
            g.board_.huntStatus(huntTimeUpShownText(s.HuntHits, s.Bet, s.BonusLevel));
            g.board_.huntOutcomeShown("INCOMPLETO");
        }
        void timeUpAnnounced(const HuntOutcome &outcome, int16_t hits, int64_t change) override
        {
            g.history_.recordHuntEnd(false, change);
            g.host_.changedState(changed::Money);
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
        // The stake is gone before the window stands still: the money and
        // the status line show it for those five seconds.
        host_.changedState(changed::Money);
        board_.huntStatus(huntWrongText(state_.Bet, state_.Money));
        board_.huntWrongShown("ERRATO PERDI " + std::to_string(state_.Bet) + "$");
        board_.huntSaid(huntWrongText(state_.Bet, state_.Money));
        host_.changedState(changed::Money | changed::Paytable);
        return;
    }
}

}  // namespace borvantia
