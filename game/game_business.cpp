// The game's business: the property menu's choices, purchases, sales,
// works, the bank's moves and the business clock with its inspections and
// permit expiries.

#include "game/game.h"

#include <string>

#include "business/bank_rules.h"
#include "business/catalogue.h"
#include "business/clock.h"
#include "business/fine_report.h"
#include "business/permits.h"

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

void Game::drawCatalogue()
{
    initCatalogue(state_, rng_, host_.secondsSinceMidnight());
    host_.changedState(changed::Properties | changed::Works);
}

void Game::chooseProperty(int p)
{
    if (p < 0 || p >= kProperties)
        return;
    state_.SelKind = static_cast<int16_t>(p / kClasses);
    state_.SelClass = static_cast<int16_t>(p % kClasses);
    host_.changedState(changed::Properties);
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
    chooseProperty(p);
    if (state_.owned(p) == 1) {
        host_.ask("Immobile gia' Acquistato", BoxButtons::Ok, BoxIcon::Error);
        return Purchase::AlreadyOwned;
    }
    // Money may have dropped since the buttons were enabled.
    if (purchaseEndsGame(state_.Money, state_.PropertyPrice[p])) {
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
            said = "Prelevati " + dollars(withdrawFromBank(state_));
            break;
        case BankRefusal::SourceTooLow: said = "Prelievo rifiutato: in banca devono restare almeno " + dollars(kBankStep); break;
        case BankRefusal::DestinationFull: said = "Prelievo rifiutato: il denaro non puo' crescere oltre"; break;
        }
        break;
    case BankButton::Deposit:
        switch (depositRefusal(state_)) {
        case BankRefusal::None:
            said = "Versati " + dollars(depositToBank(state_));
            break;
        case BankRefusal::SourceTooLow: said = "Versamento rifiutato: il denaro deve restare di almeno " + dollars(kBankStep); break;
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
            host_.tellPlayer("Ispezione: multa di " + dollars(report.fine) + ", denaro insufficiente");
            gameOver();
        } else {
            payFine(state_, report.fine);
            refreshPaytable();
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

std::string Game::clockOutlook() const
{
    return "Prossima ispezione tra " + clockText(state_.InspectionPeriod - state_.InspectionTicks)
           + ", multa prevista " + dollars(inspectProperties(state_).fine) + "; permessi in scadenza tra "
           + clockText(state_.PermitPeriod - state_.PermitTicks);
}

}  // namespace borvantia
