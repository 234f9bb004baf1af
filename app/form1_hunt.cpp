// The symbol hunt: find the wanted symbol where it pops up, three times,
// before the time runs out.

#include <QString>
#include <QTimer>

#include <algorithm>

#include "bonus/hunt_rules.h"
#include "bonus/hunt_speech.h"
#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "slot/settlement.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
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

    // One tick in the hunt's order; the surface follows each step. A game
    // over or a new game while the tick let events run ends the tick there:
    // nothing of the old hunt reaches the new game.
    struct Surface final : HuntTickSteps {
        Form1 &f;
        const unsigned game;
        explicit Surface(Form1 &form) : f(form), game(form.gameNumber_) {}
        int32_t clockSeconds() override { return f.platform_.secondsSinceMidnight(); }
        bool ended() const override { return f.gameNumber_ != game; }
        void findsDrawn() override
        {
            // Redrawn in place, the last picture standing until the new one is
            // whole: the surface keeps the keyboard focus, and clicks meanwhile
            // count for nothing, as on a hidden surface.
            f.huntRedrawing_ = true;
            f.Casuale->setUpdatesEnabled(false);
            f.Casuale->Cls();
            for (int copy = 0; copy <= std::min<int>(f.HuntHits, 3); ++copy)
                f.Sprite(f.Casuale, 1, static_cast<int16_t>(copy == 0 ? 1 : 32 * copy), f.HuntSymbol);
        }
        void poppedUp() override
        {
            f.Sprite(f.Casuale, f.HuntX, f.HuntY, f.HuntShown);
            f.Casuale->show();
            f.Casuale->setUpdatesEnabled(true);
            f.huntRedrawing_ = false;
            f.huntOnScreen_ = f.HuntShown;
            // Said and cued at once, before anything else of the tick: the
            // player has until the next tick to press.
            if (f.HuntShown == f.HuntSymbol)
                f.platform_.huntCue();
            f.Speech->say(QString::fromStdString(huntTickText(f.HuntShown, f.HuntSymbol)),
                          AnnouncementQueue::Kind::Tick);
            f.platform_.doEvents();
        }
        void outcomeShown(const QString &second)
        {
            printAt(f.Casuale, 100, 10, QStringLiteral("EXTRA BONUS"));
            printAt(f.Casuale, 100, 40, second);
            f.nameHuntSurface(QStringLiteral("EXTRA BONUS ") + second);  // said once, after the block
            f.platform_.doEvents();
            f.platform_.blockWindow(5000);
        }
        void completedShown(int64_t change) override
        {
            f.History.recordHuntEnd(true, change);
            outcomeShown(QStringLiteral("COMPLETATO"));
        }
        void completedAnnounced() override
        {
            won = huntAmount(f);
            f.PrintScroll(QString::fromStdString(completedMessage(f)), colors::Red, kTickerSteady);
        }
        void countedDown(bool) override
        {
            f.LabCasTime->setText(QString::number(static_cast<double>(f.HuntTimeLeft)));
            access::setName(f.LabCasTime,
                            QStringLiteral("Tempo rimasto: %1 secondi")
                                .arg(huntSecondsLeft(f.HuntTimeLeft, f.Timer3->interval())));
            // Read with the focus, not aloud: the state, once a tick.
            f.nameHuntSurface();
            f.takeHuntFocus();
        }
        void timeUpShown() override { outcomeShown(QStringLiteral("INCOMPLETO")); }
        void timeUpAnnounced(const HuntOutcome &outcome, int16_t hits, int64_t change) override
        {
            f.History.recordHuntEnd(false, change);
            f.PrintScroll(QString::fromStdString(outcome.ticker), outcome.color, kTickerSteady);
            timeUp = true;
            paid = hits > 0;
            won = static_cast<int32_t>(change < 0 ? -change : change);
        }
        void huntEnded() override
        {
            // Told with the money as the hunt left it, before a game over
            // begins the next game. Said, not left on a description: the end
            // of the hunt gives the focus back to the lever, and a screen
            // reader would read a description there a second time.
            const QString told = QString::fromStdString(timeUp ? huntTimeUpText(paid, won, f.Money)
                                                               : huntCompletedText(won, f.Money));
            if (f.Money <= 0) {
                f.Speech->say(told);
                f.endHunt();
                return;
            }
            f.endHunt();
            if (f.gameNumber_ == game)
                f.Speech->say(told);
        }
        bool timeUp = false;
        bool paid = false;
        int32_t won = 0;
    } surface(*this);
    runHuntTick(*this, Rng, HuntTimeLeft, surface);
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
    // Only a running hunt counts a click.
    if (huntRedrawing_ || !Timer3->isActive())
        return;
    const int32_t before = Money;
    huntClicked(clickHunt(*this, X, Y), before);
}

void Form1::Casuale_KeyDown(int KeyCode)
{
    // Only while a hunt runs and a symbol stands on the surface.
    if (!Timer3->isActive() || huntOnScreen_ == 0)
        return;
    if (KeyCode == Qt::Key_T) {
        Speech->say(huntState().left(1).toUpper() + huntState().mid(1));
        return;
    }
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
        Speech->say(QString::fromStdString(
            huntFindText(HuntSymbol, huntSecondsLeft(HuntTimeLeft, Timer3->interval()), HuntHits)));
        return;
    case HuntClick::Wrong:
        const QString wrong = QStringLiteral("ERRATO PERDI ") + QString::number(Bet) + QStringLiteral("$");
        printAt(Casuale, 100, 10, wrong);
        nameHuntSurface(wrong);
        platform_.doEvents();
        platform_.blockWindow(5000);
        // Said once the window is free again: a screen reader asks the
        // window about a new notification, and a frozen window cannot answer.
        Speech->say(QString::fromStdString(huntWrongText(Bet, Money)));
        InitScreen();
        return;
    }
}

}  // namespace borvantia
