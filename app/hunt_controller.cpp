// The symbol hunt: find the wanted symbol where it pops up, three times,
// before the time runs out.

#include "app/hunt_controller.h"

#include <QString>
#include <QTimer>

#include <algorithm>

#include "app/game_session.h"
#include "app/view_services.h"
#include "app/panel_focus.h"
#include "app/slow_hunt.h"
#include "bonus/hunt_rules.h"
#include "bonus/hunt_speech.h"
#include "bonus/ticker_motion.h"
#include "core/colors.h"
#include "core/game_state.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/rule_constants.h"
#include "slot/play_history.h"
#include "slot/settlement.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"
#include "ui/instant_words.h"
#include "ui/picture_box.h"

namespace borvantia {

namespace {

void printAt(PictureBox *surface, double x, double y, const QString &text)
{
    surface->CurrentX = x;
    surface->CurrentY = y;
    surface->Print(text);
}

}  // namespace

HuntController::HuntController(ViewServices &services, QWidget *client)
    : QObject(client), services_(services), session_(services.session()), state_(session_.state())
{
    surface_ = new PictureBox(client, QRect(256, 0, 377, 129), PictureBox::Options{true, true, false});
    surface_->setFont(comicFont(14.25));
    surface_->hide();
    timeLabel_ = new ClassicLabel(surface_, QRect(32, 0, 28, 23), QStringLiteral("60"), comicFont(9.75), true, true);
    instantWords_ = new access::InstantWords(surface_);
    connect(surface_, &PictureBox::mouseDown, this,
            [this](int b, int s, float x, float y) { huntSurfaceClicked(b, s, x, y); });

    spriteBuffer_ = new PictureBox(surface_, QRect(0, 0, 41, 33), PictureBox::Options{true, true, true});
    spriteBuffer_->hide();

    timer_ = new QTimer(this);
    timer_->setInterval(1100);
    connect(timer_, &QTimer::timeout, this, &HuntController::huntTick);

    connect(&session_, &GameSession::huntStarted, this, &HuntController::startHunt);
    connect(&session_, &GameSession::gameEnding, this, &HuntController::stop);
    connect(&session_, &GameSession::gameBegan, this, [this] {
        stop();
        draw();
    });
    connect(&session_, &GameSession::gameLoaded, this, &HuntController::draw);
    // A question the player must answer holds the hunt's time.
    connect(&session_, &GameSession::questionOpened, this, [this] {
        if (!timer_->isActive())
            return;
        timer_->stop();
        pausedInGame_ = session_.gameNumber();
    });
    connect(&session_, &GameSession::questionClosed, this, [this] {
        if (pausedInGame_ == 0)
            return;
        const bool sameGame = pausedInGame_ == session_.gameNumber();
        pausedInGame_ = 0;
        if (sameGame && !session_.gameIsOver())
            timer_->start();
    });
}

void HuntController::Sprite(int16_t x, int16_t y, int16_t symbol)
{
    if (symbol == 0)
        return;
    spriteBuffer_->setPicture(symbols_.picture(symbol, spriteBuffer_->devicePixelRatioF()));
    surface_->blitFrom(*spriteBuffer_, QRect(0, 0, 31, 31), x, y);
    session_.platform().doEvents();
}

bool HuntController::running() const
{
    return timer_->isActive() || pausedInGame_ != 0;
}

void HuntController::startHunt(int16_t symbol, int16_t ticks, int16_t intervalMs)
{
    // Nothing is drawn until the first tick, which takes the focus.
    pausedInGame_ = 0;
    if (!timer_->isActive()) {
        origin_ = services_.focusedControl();
        // Nothing said before the hunt holds up its words.
        services_.speech().dropWaiting();
    }
    takesFocus_ = true;
    state_.HuntSymbol = symbol;
    timeLeft_ = ticks;
    timer_->setInterval(huntTickMs(intervalMs));
    timer_->start();
}

void HuntController::advanceHunt()
{
    // One tick in the hunt's order; the surface follows each step. A game
    // over or a new game while the tick let events run ends the tick there:
    // nothing of the old hunt reaches the new game.
    struct Surface final : HuntTickSteps {
        HuntController &f;
        const unsigned game;
        explicit Surface(HuntController &hunt) : f(hunt), game(hunt.session_.gameNumber()) {}
        int32_t clockSeconds() override { return f.session_.platform().secondsSinceMidnight(); }
        bool ended() const override { return f.session_.gameNumber() != game; }
        void findsDrawn() override
        {
            // Redrawn in place, the last picture standing until the new one is
            // whole: the surface keeps the keyboard focus, and clicks meanwhile
            // count for nothing, as on a hidden surface.
            f.redrawing_ = true;
            f.surface_->setUpdatesEnabled(false);
            f.surface_->Cls();
            for (int copy = 0; copy <= std::min<int>(f.state_.HuntHits, 3); ++copy)
                f.Sprite(1, static_cast<int16_t>(copy == 0 ? 1 : 32 * copy), f.state_.HuntSymbol);
        }
        void poppedUp() override
        {
            f.Sprite(f.state_.HuntX, f.state_.HuntY, f.state_.HuntShown);
            f.surface_->show();
            f.surface_->setUpdatesEnabled(true);
            f.redrawing_ = false;
            f.onScreen_ = f.state_.HuntShown;
            // Said and cued at once, before anything else of the tick: the
            // player has until the next tick to press.
            if (f.state_.HuntShown == f.state_.HuntSymbol)
                f.session_.platform().huntCue();
            // At once, cutting short what the screen reader is saying, where
            // it can be (from the focused surface: the first tick takes the
            // focus first); announced otherwise.
            f.takeHuntFocus();
            const QString word = QString::fromStdString(huntTickText(f.state_.HuntShown, f.state_.HuntSymbol));
            if (f.instantWords_->say(word))
                f.services_.speech().dropTicks();
            else
                f.services_.speech().say(word, AnnouncementQueue::Kind::Tick);
            f.session_.platform().doEvents();
        }
        void outcomeShown(const QString &second)
        {
            // The last symbol goes before the outcome is printed: the words
            // stand on the plain surface, not over a picture.
            f.surface_->eraseBlock(f.state_.HuntX, f.state_.HuntY, 31, 31);
            printAt(f.surface_, 100, 10, QStringLiteral("EXTRA BONUS"));
            printAt(f.surface_, 100, 40, second);
            f.nameHuntSurface(QStringLiteral("EXTRA BONUS ") + second);  // said once, after the block
            f.session_.platform().doEvents();
            f.session_.platform().blockWindow(kHuntPauseMs);
        }
        void completedShown(int64_t change) override
        {
            f.session_.history().recordHuntEnd(true, change);
            outcomeShown(QStringLiteral("COMPLETATO"));
        }
        void completedAnnounced() override
        {
            won = huntAmount(f.state_);
            f.session_.printScroll(QString::fromStdString(completedMessage(f.state_)), colors::Red, kTickerSteady);
        }
        void countedDown(bool) override
        {
            f.timeLabel_->setText(QString::number(static_cast<double>(f.timeLeft_)));
            access::setName(f.timeLabel_,
                            QStringLiteral("Tempo rimasto: %1 secondi")
                                .arg(huntSecondsLeft(f.timeLeft_, f.timer_->interval())));
            // Read with the focus, not aloud: the state, once a tick.
            f.nameHuntSurface();
            f.session_.showStatus(QString::fromStdString(
                huntTaskText(f.state_.HuntSymbol, huntSecondsLeft(f.timeLeft_, f.timer_->interval()),
                             f.state_.HuntHits, f.state_.Bet, f.state_.BonusLevel)));
            f.takeHuntFocus();
        }
        void timeUpShown() override { outcomeShown(QStringLiteral("INCOMPLETO")); }
        void timeUpAnnounced(const HuntOutcome &outcome, int16_t hits, int64_t change) override
        {
            f.session_.history().recordHuntEnd(false, change);
            f.session_.printScroll(QString::fromStdString(outcome.ticker), outcome.color, kTickerSteady);
            timeUp = true;
            paid = hits > 0;
            won = static_cast<int32_t>(change < 0 ? -change : change);
        }
        void huntEnded() override
        {
            // Nothing of the hunt still waiting is said after it.
            f.services_.speech().dropWaiting();
            // Told with the money as the hunt left it, before a game over
            // begins the next game. Said, not left on a description: the end
            // of the hunt gives the focus back to the lever, and a screen
            // reader would read a description there a second time.
            const QString told = QString::fromStdString(timeUp ? huntTimeUpText(paid, won, f.state_.Money)
                                                               : huntCompletedText(won, f.state_.Money));
            if (outOfMoney(f.state_)) {
                f.services_.speech().say(told);
                f.session_.showStatus(told);
                f.endHunt();
                return;
            }
            f.endHunt();
            if (f.session_.gameNumber() == game) {
                f.services_.speech().say(told);
                f.session_.showStatus(told);
            }
        }
        bool timeUp = false;
        bool paid = false;
        int32_t won = 0;
    } surface(*this);
    runHuntTick(state_, session_.rng(), timeLeft_, surface);
}

void HuntController::endHunt()
{
    const unsigned game = session_.gameNumber();
    giveHuntFocusBack();
    instantWords_->clear();
    onScreen_ = 0;
    surface_->hide();
    timer_->stop();
    state_.HuntHits = 0;
    const bool lowered = lowerStakeToMoney(state_);
    if (outOfMoney(state_))
        session_.beginGameOver();  // before the redraw lets events run
    session_.endHunt();
    if (lowered)
        session_.changed(changed::Money | changed::Paytable | changed::Hunt);
    if (session_.gameNumber() != game)
        return;
    if (outOfMoney(state_))
        session_.gameOver();
    session_.changed(changed::Money | changed::Paytable | changed::Hunt);
}

void HuntController::huntTick()
{
    if (!session_.gameIsOver())
        advanceHunt();
}

void HuntController::huntSurfaceClicked(int, int, float X, float Y)
{
    // Only a running hunt counts a click.
    if (redrawing_ || !timer_->isActive())
        return;
    const int32_t before = state_.Money;
    huntClicked(clickHunt(state_, X, Y), before);
}

void HuntController::huntSurfaceKey(int KeyCode)
{
    // Only while a hunt runs and a symbol stands on the surface.
    if (!timer_->isActive() || onScreen_ == 0)
        return;
    if (KeyCode == Qt::Key_T) {
        services_.speech().say(huntState().left(1).toUpper() + huntState().mid(1));
        return;
    }
    const int32_t before = state_.Money;
    huntClicked(pressHunt(state_, onScreen_), before);
}

void HuntController::huntClicked(HuntClick judged, int32_t moneyBefore)
{
    if (judged == HuntClick::Wrong)
        session_.history().recordWrongClick(int64_t{state_.Money} - moneyBefore);
    switch (judged) {
    case HuntClick::Miss:
        return;
    case HuntClick::Hit:
        // The copy in the left column is drawn at the next tick.
        session_.platform().beep();
        services_.speech().say(QString::fromStdString(
            huntFindText(state_.HuntSymbol, huntSecondsLeft(timeLeft_, timer_->interval()), state_.HuntHits)));
        return;
    case HuntClick::Wrong:
        const QString wrong = QStringLiteral("ERRATO PERDI ") + QString::number(state_.Bet) + QStringLiteral("$");
        printAt(surface_, 100, 10, wrong);
        nameHuntSurface(wrong);
        session_.platform().doEvents();
        session_.platform().blockWindow(kHuntPauseMs);
        // Said once the window is free again: a screen reader asks the
        // window about a new notification, and a frozen window cannot answer.
        services_.speech().say(QString::fromStdString(huntWrongText(state_.Bet, state_.Money)));
        session_.showStatus(QString::fromStdString(huntWrongText(state_.Bet, state_.Money)));
        session_.changed(changed::Money | changed::Paytable);
        return;
    }
}

void HuntController::stop()
{
    timer_->stop();
    pausedInGame_ = 0;
}

void HuntController::draw()
{
    if (running())
        return;  // a running hunt draws itself at its next tick
    giveHuntFocusBack();
    instantWords_->clear();
    onScreen_ = 0;
    takesFocus_ = false;
    surface_->hide();
    surface_->Cls();
    access::setName(surface_, QStringLiteral("Caccia al simbolo"));
}

// ---- What a screen reader is told, and the focus ------------------------------

void HuntController::raiseWidgets()
{
    surface_->raise();
}

void HuntController::nameWidgets()
{
    access::setRole(surface_, QAccessible::Canvas);
    surface_->setAccessibleName(QStringLiteral("Caccia al simbolo"));
    surface_->setAccessibleDescription(QStringLiteral(
        "Premi Spazio o Invio, o clicca il simbolo, quando compare quello da trovare: tre volte prima che scada il "
        "tempo. Un simbolo sbagliato costa la puntata. T legge lo stato della caccia"));
    access::setCaption(timeLabel_, QStringLiteral("Tempo rimasto"));
    // Reached by the keyboard while a hunt runs; a click gives it no focus.
    surface_->setFocusPolicy(Qt::TabFocus);
    connect(surface_, &PictureBox::keyDown, this, [this](int key) { huntSurfaceKey(key); });
    // Beneath every panel: covered, it takes no focus.
    services_.panels().watch(surface_);
}

QString HuntController::huntState() const
{
    return QString::fromStdString(
        huntStateText(state_.HuntSymbol, huntSecondsLeft(timeLeft_, timer_->interval()), state_.HuntHits));
}

void HuntController::nameHuntSurface(const QString &outcome)
{
    // The surface's name is the hunt's state, read with the focus; what a
    // tick says aloud is only the symbol that popped up (see the hunt).
    access::setName(surface_, outcome.isEmpty() ? QStringLiteral("Caccia al simbolo: ") + huntState()
                                                : QStringLiteral("Caccia al simbolo: ") + outcome);
}

void HuntController::takeHuntFocus()
{
    if (!takesFocus_)
        return;
    takesFocus_ = false;
    if (PanelFocus::canTakeFocus(surface_))
        surface_->setFocus(Qt::OtherFocusReason);
}

void HuntController::giveHuntFocusBack()
{
    QWidget *origin = origin_;
    origin_ = nullptr;
    if (!surface_->hasFocus() && services_.focusedControl() != surface_)
        return;
    if (!PanelFocus::canTakeFocus(origin) || origin == surface_)
        origin = services_.panels().home();
    origin->setFocus(Qt::OtherFocusReason);
}

}  // namespace borvantia
