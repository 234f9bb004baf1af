// The business clock: permit expiries, inspections and the congratulation.

#include "business/clock.h"
#include "business/fine_report.h"
#include "business/permits.h"
#include "app/form1.h"
#include "core/platform.h"

namespace borvantia {

void Form1::clockTick()
{
    // A box of the clock is modal, and the window keeps delivering ticks while
    // it is open. Those ticks are let go: one box stays open, not one more every
    // second, and the clock counts on from the tick after the box is closed.
    // The guard spans the whole tick, so the game over or the board refresh
    // that follows an inspection cannot start a second tick inside the first.
    if (clockTickRunning_ || gameOver_)
        return;
    clockTickRunning_ = true;
    struct Release {
        bool &flag;
        ~Release() { flag = false; }
    } release{clockTickRunning_};

    switch (countClockTick(*this)) {
    case ClockEvent::PermitExpiry: {
        // Neither the board nor the status panel is refreshed.
        const PermitExpiry expiry = expirePermits(*this, Rng);
        if (expiry.effective)
            platform_.messageBox(QString::fromLatin1(expiry.text), BoxButtons::Ok, BoxIcon::None);
        return;
    }
    case ClockEvent::Inspection: {
        const InspectionReport report = inspectProperties(*this);
        const unsigned game = gameNumber_;
        platform_.messageBox(QString::fromLatin1(report.text), BoxButtons::Ok, BoxIcon::None);
        // The fine of a game that ended while the report was open is not
        // taken from the next one.
        if (gameNumber_ != game)
            return;
        // Money as it stands once the report is closed.
        if (fineEndsGame(Money, report.fine))
            gameOver();
        else
            payFine(*this, report.fine);
        InitScreen();
        break;
    }
    case ClockEvent::None: break;
    }

    if (allWorksDone(*this))
        platform_.messageBox(QStringLiteral("BRAVO HAI FINITO IL GIOCO"), BoxButtons::Ok, BoxIcon::None);
}

}  // namespace borvantia
