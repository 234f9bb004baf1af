// The symbol hunt: find the wanted symbol where it pops up, three times,
// before the time runs out.

#include <QString>
#include <QTimer>

#include "bonus/hunt_rules.h"
#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "slot/settlement.h"
#include "ui/accessibility.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

namespace borvantia {

namespace {

void printAt(PictureBox *surface, double x, double y, const QString &text)
{
    surface->CurrentX = x;
    surface->CurrentY = y;
    surface->Print(text);
}

}  // namespace

void Form1::BonusCasuale(int16_t NSC, int16_t TPC, int16_t TM, int16_t Sw)
{
    if (Sw == 0) {
        // A start: nothing is drawn until the first tick, which takes the focus.
        if (!Timer3->isActive())
            huntOrigin_ = focusWidget();
        huntTakesFocus_ = true;
        HuntSymbol = NSC;
        HuntTimeLeft = TPC;
        Timer3->setInterval(TM);
        Timer3->start();
        return;
    }

    // A game over or a new game while this tick let events run ends the tick
    // there: nothing of the old hunt reaches the new game.
    const unsigned game = gameNumber_;
    Rng.reseed(platform_.secondsSinceMidnight());
    // Redrawn in place, the last picture standing until the new one is whole:
    // the surface keeps the keyboard focus, and clicks meanwhile count for
    // nothing, as on a hidden surface.
    huntRedrawing_ = true;
    Casuale->setUpdatesEnabled(false);
    Casuale->Cls();
    Sprite(Casuale, 1, 1, HuntSymbol);
    if (HuntHits >= 1)
        Sprite(Casuale, 1, 32, HuntSymbol);
    if (HuntHits >= 2)
        Sprite(Casuale, 1, 64, HuntSymbol);
    if (HuntHits >= 3)
        Sprite(Casuale, 1, 96, HuntSymbol);
    drawHuntSpot(*this, Rng);
    Sprite(Casuale, HuntX, HuntY, HuntShown);
    Casuale->show();
    Casuale->setUpdatesEnabled(true);
    huntRedrawing_ = false;
    huntOnScreen_ = HuntShown;
    platform_.doEvents();
    if (gameNumber_ != game)
        return;

    if (HuntHits == 3) {
        const int32_t before = Money;
        payCompletedHunt(*this);
        History.recordHuntEnd(true, int64_t{Money} - before);
        printAt(Casuale, 100, 10, QStringLiteral("EXTRA BONUS"));
        printAt(Casuale, 100, 40, QStringLiteral("COMPLETATO"));
        nameHuntSurface(QStringLiteral("EXTRA BONUS COMPLETATO"));
        platform_.doEvents();
        platform_.blockWindow(5000);
        if (gameNumber_ != game)
            return;
        const QString won = QString::number(huntAmount(*this));
        PrintScroll(QString::fromStdString(completedMessage(*this)), colors::Red, kTickerSteady);
        endHunt();
        tellResult(QStringLiteral("Caccia al simbolo completata, vinti ") + won + QStringLiteral("$, denaro ")
                   + moneyText(Money));
        return;
    }

    const bool timeUp = countDownHunt(HuntTimeLeft);
    LabCasTime->setText(QString::number(static_cast<double>(HuntTimeLeft)));
    // Once a tick: what to find, what shows, the time left and the finds.
    nameHuntSurface();
    takeHuntFocus();
    if (!timeUp)
        return;
    printAt(Casuale, 100, 10, QStringLiteral("EXTRA BONUS"));
    printAt(Casuale, 100, 40, QStringLiteral("INCOMPLETO"));
    nameHuntSurface(QStringLiteral("EXTRA BONUS INCOMPLETO"));
    platform_.doEvents();
    platform_.blockWindow(5000);
    if (gameNumber_ != game)
        return;
    const int32_t before = Money;
    const int16_t hits = HuntHits;
    const HuntOutcome outcome = huntTimeUp(*this);
    History.recordHuntEnd(false, int64_t{Money} - before);
    PrintScroll(QString::fromStdString(outcome.ticker), outcome.color, kTickerSteady);
    const QString amount = QString::fromStdString(outcome.ticker).section(QLatin1Char(' '), -1);
    endHunt();
    tellResult(QStringLiteral("Caccia al simbolo, tempo scaduto: ")
               + (hits > 0 ? QStringLiteral("presi ") : QStringLiteral("persi ")) + amount
               + QStringLiteral(", denaro ") + moneyText(Money));
}

void Form1::endHunt()
{
    const unsigned game = gameNumber_;
    giveHuntFocusBack();
    huntOnScreen_ = 0;
    Casuale->hide();
    Timer3->stop();
    HuntHits = 0;
    const bool lowered = lowerStakeToMoney(*this);
    if (Money <= 0)
        beginGameOver();  // before the redraw lets events run
    if (lowered)
        InitScreen();
    if (gameNumber_ != game)
        return;
    if (Money <= 0)
        FineGame();
    InitScreen();
}

void Form1::Timer3_Timer()
{
    if (!gameOver_)
        BonusCasuale(0, 0, 0, 1);
}

void Form1::Casuale_MouseDown(int, int, float X, float Y)
{
    if (huntRedrawing_)
        return;
    const int32_t before = Money;
    huntClicked(clickHunt(*this, X, Y), before);
}

void Form1::Casuale_KeyDown(int)
{
    // Only while a hunt runs and a symbol stands on the surface.
    if (!Timer3->isActive() || huntOnScreen_ == 0)
        return;
    const int32_t before = Money;
    huntClicked(pressHunt(*this, huntOnScreen_), before);
}

void Form1::huntClicked(HuntClick judged, int32_t moneyBefore)
{
    if (judged == HuntClick::Wrong)
        History.recordWrongClick(int64_t{Money} - moneyBefore);
    switch (judged) {
    case HuntClick::Miss:
        return;
    case HuntClick::Hit:
        // The copy in the left column is drawn at the next tick.
        platform_.beep();
        return;
    case HuntClick::Wrong:
        const QString wrong = QStringLiteral("ERRATO PERDI ") + QString::number(Bet) + QStringLiteral("$");
        printAt(Casuale, 100, 10, wrong);
        nameHuntSurface(wrong);
        platform_.doEvents();
        platform_.blockWindow(5000);
        InitScreen();
        return;
    }
}

}  // namespace borvantia
