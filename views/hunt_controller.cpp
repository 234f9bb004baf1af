// The symbol hunt: find the wanted symbol where it pops up, three times,
// before the time runs out.

#include "views/hunt_controller.h"

#include <QAccessible>
#include <QString>

#include <algorithm>
#include <utility>

#include "session/game_session.h"
#include "views/view_services.h"
#include "views/panel_focus.h"
#include "bonus/hunt_speech.h"
#include "core/game_state.h"
#include "core/platform.h"
#include "core/rule_constants.h"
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

    connect(&session_, &GameSession::huntStarted, this, &HuntController::prepareHunt);
    connect(&session_, &GameSession::gameBegan, this, &HuntController::draw);
    connect(&session_, &GameSession::gameLoaded, this, &HuntController::draw);
    // The hunt as the game plays it, each step drawn at once.
    connect(&session_, &GameSession::huntFindsDrawn, this, &HuntController::drawFinds);
    connect(&session_, &GameSession::huntPoppedUp, this, &HuntController::popUp);
    connect(&session_, &GameSession::huntCountedDown, this, &HuntController::countDown);
    connect(&session_, &GameSession::huntOutcomeShown, this, &HuntController::showOutcome);
    // Nothing of the hunt still waiting is said after it.
    connect(&session_, &GameSession::huntFinishing, this, [this] { services_.speech().dropWaiting(); });
    connect(&session_, &GameSession::huntSurfaceCleared, this, [this] {
        giveHuntFocusBack();
        instantWords_->clear();
        onScreen_ = 0;
        surface_->hide();
    });
    // Said, not left on a description: the end of the hunt gives the focus
    // back to the lever, and a screen reader would read a description there
    // a second time. A wrong press is said once the window is free again: a
    // screen reader asks the window about a new notification, and a frozen
    // window cannot answer.
    connect(&session_, &GameSession::huntSaid, this, [this](const QString &sentence) {
        if (std::exchange(wrongPressSaid_, false))
            sayWhole(sentence);
        else
            services_.speech().say(sentence);
        session_.showStatus(sentence);
    });
    connect(&session_, &GameSession::huntFound, this, [this](const QString &sentence) {
        // The copy in the left column is drawn at the next tick.
        session_.platform().beep();
        sayWhole(sentence);
    });
    connect(&session_, &GameSession::huntWrongShown, this, [this](const QString &wrong) {
        printAt(surface_, 100, 10, wrong);
        nameHuntOutcome(wrong);
        // What it cost is said once the window is free again (huntSaid).
        wrongPressSaid_ = true;
        session_.platform().doEvents();
        session_.platform().blockWindow(kHuntPauseMs);
    });
}

void HuntController::sayWhole(const QString &sentence)
{
    // At once from the surface, cutting short the symbol's word the player
    // has acted on, and heard to its end before the next symbol is said.
    services_.speech().say(sentence, AnnouncementQueue::Kind::Now);
    holdForWords(sentence);
}

void HuntController::holdForWords(const QString &sentence)
{
    // Only a player who listens waits; a sighted player's hunt keeps its pace.
    if (QAccessible::isActive())
        session_.holdHuntTick(huntWordsMs(sentence.toStdString()));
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
    return session_.game().huntRunning();
}

void HuntController::prepareHunt()
{
    // Nothing is drawn until the first tick, which takes the focus.
    if (!session_.huntTicking()) {
        origin_ = services_.focusedControl();
        // Nothing said before the hunt holds up its words.
        services_.speech().dropWaiting();
    }
    takesFocus_ = true;
}

void HuntController::drawFinds()
{
    // Redrawn in place, the last picture standing until the new one is
    // whole: the surface keeps the keyboard focus, and clicks meanwhile
    // count for nothing, as on a hidden surface.
    redrawing_ = true;
    surface_->setUpdatesEnabled(false);
    surface_->Cls();
    for (int copy = 0; copy <= std::min<int>(state_.HuntHits, 3); ++copy)
        Sprite(1, static_cast<int16_t>(copy == 0 ? 1 : 32 * copy), state_.HuntSymbol);
}

void HuntController::popUp()
{
    Sprite(state_.HuntX, state_.HuntY, state_.HuntShown);
    surface_->show();
    surface_->setUpdatesEnabled(true);
    redrawing_ = false;
    onScreen_ = state_.HuntShown;
    endingTick_ = session_.game().huntTickEnds();
    if (endingTick_) {
        // The outcome follows at once and takes this symbol away: no word
        // or cue invites a press that would only land after it.
        services_.speech().dropTicks();
        takeHuntFocus();
        session_.platform().doEvents();
        return;
    }
    // Said and cued at once, before anything else of the tick: the player
    // has until the next tick to press.
    if (state_.HuntShown == state_.HuntSymbol)
        session_.platform().huntCue();
    // The surface's name starts with the symbol, so that the first tick,
    // which takes the focus, is heard with the focus; the state in it is
    // the one this tick's countdown leaves.
    nameHuntSurface(session_.game().huntTimeLeft() - 1);
    takeHuntFocus();
    // At once, cutting short what the screen reader is saying, where it can
    // be (from the focused surface); announced otherwise.
    const QString word = QString::fromStdString(huntTickText(state_.HuntShown, state_.HuntSymbol));
    if (instantWords_->say(word))
        services_.speech().dropTicks();
    else
        services_.speech().say(word, AnnouncementQueue::Kind::Tick);
    session_.platform().doEvents();
}

void HuntController::countDown(const QString &status)
{
    const float timeLeft = session_.game().huntTimeLeft();
    timeLabel_->setText(QString::number(static_cast<double>(timeLeft)));
    access::setName(timeLabel_, QStringLiteral("Tempo rimasto: %1 secondi")
                                    .arg(huntSecondsLeft(timeLeft, session_.game().huntIntervalMs())));
    // Read with the focus, not aloud: the state, once a tick.
    nameHuntSurface(timeLeft);
    if (!status.isEmpty())
        session_.showStatus(status);
    takeHuntFocus();
}

void HuntController::showOutcome(const QString &second)
{
    // The last symbol goes before the outcome is printed: the words stand on
    // the plain surface, not over a picture.
    surface_->eraseBlock(state_.HuntX, state_.HuntY, 31, 31);
    printAt(surface_, 100, 10, QStringLiteral("EXTRA BONUS"));
    printAt(surface_, 100, 40, second);
    nameHuntOutcome(QStringLiteral("EXTRA BONUS ") + second);  // said once, after the block
    session_.platform().doEvents();
    session_.platform().blockWindow(kHuntPauseMs);
}

void HuntController::huntSurfaceClicked(int, int, float X, float Y)
{
    // Clicks while the surface is redrawn count for nothing.
    if (!redrawing_)
        session_.game().clickHunt(X, Y);
}

void HuntController::huntSurfaceKey(int KeyCode)
{
    // Only while a hunt runs and a symbol stands on the surface.
    if (!session_.huntTicking() || onScreen_ == 0)
        return;
    if (KeyCode == Qt::Key_T) {
        const QString state = huntState(session_.game().huntTimeLeft());
        services_.speech().say(state.left(1).toUpper() + state.mid(1));
        return;
    }
    session_.game().pressHunt(onScreen_);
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
    // The task of a hunt that starts, said by the spin that starts it, is
    // heard before the first symbol: for a player who plays by ear the
    // first tick waits for it.
    connect(&services_.speech(), &AnnouncementQueue::spoken, this, [this](const QString &text) {
        if (session_.huntTicking() && isHuntStartText(text.toStdString()))
            holdForWords(text);
    });
}

QString HuntController::huntState(float ticksLeft) const
{
    return QString::fromStdString(huntStateText(
        state_.HuntSymbol, huntSecondsLeft(ticksLeft, session_.game().huntIntervalMs()), state_.HuntHits));
}

void HuntController::nameHuntSurface(float ticksLeft)
{
    // Read with the focus: the symbol standing, then the hunt's state. What
    // a tick says aloud is only the symbol (see popUp).
    const QString shown =
        onScreen_ == 0 || endingTick_
            ? QString()
            : QString::fromStdString(huntTickText(onScreen_, state_.HuntSymbol)) + QStringLiteral(". ");
    access::setName(surface_, shown + QStringLiteral("Caccia al simbolo: ") + huntState(ticksLeft));
}

void HuntController::nameHuntOutcome(const QString &outcome)
{
    access::setName(surface_, QStringLiteral("Caccia al simbolo: ") + outcome);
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
