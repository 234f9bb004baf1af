// The message ticker under the board.

#include "views/ticker_controller.h"

#include "session/game_session.h"

#include <QTimer>

#include <cmath>

#include "core/colors.h"
#include "ui/accessibility.h"
#include "ui/classic_widgets.h"
#include "ui/picture_box.h"

namespace borvantia {

namespace {

// The strip's place, in the frame's own pixels; half pixels fall to the whole
// pixel above or to the left.
int stripLeft(const PictureBox *strip)
{
    return strip->x() - strip->parentWidget()->contentsRect().left();
}
int stripTop(const PictureBox *strip)
{
    return strip->y() - strip->parentWidget()->contentsRect().top();
}
void placeStrip(PictureBox *strip, double left, double top)
{
    placeAt(strip, static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), strip->width(),
            strip->height());
}

}  // namespace

TickerController::TickerController(GameSession &session, QWidget *client)
    : QObject(client), session_(session), state_(session.state())
{
    const QFont cs1425 = comicFont(14.25);
    frame_ = new PictureBox(client, QRect(0, 264, 633, 33), PictureBox::Options{true, true, false});
    frame_->setFont(cs1425);
    frame_->setBackColor(colors::rgb(128, 128, 128));
    frame_->Cls();
    strip_ = new PictureBox(frame_, QRect(0, 24, 633, 33), PictureBox::Options{false, true, false});
    strip_->setFont(cs1425);
    strip_->setBackColor(colors::rgb(128, 128, 128));
    strip_->setForeColor(colors::rgb(255, 255, 0));
    strip_->Cls();
    // Its messages are said with the results that bring them, once: the
    // frame is plain text named after its message.
    access::setRole(frame_, QAccessible::StaticText);

    timer_ = new QTimer(this);
    timer_->setInterval(kIntervalMs);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &TickerController::tick);

    connect(&session, &GameSession::tickerMessage, this, &TickerController::PrintScroll);
    connect(&session, &GameSession::gameBegan, this, &TickerController::draw);
    connect(&session, &GameSession::gameLoaded, this, &TickerController::draw);
}

void TickerController::PrintScroll(const QString &text, int32_t color, int16_t blinking)
{
    if (timer_->isActive()) {
        // Cut the running message short.
        session_.game().setTickerLamp(kTickerStop);
        tick();
        timer_->stop();
        placeStrip(strip_, 0, frame_->height());
        strip_->Cls();
    }
    strip_->Cls();
    strip_->setForeColor(color);
    strip_->Print(text);
    // Named, not announced: the result that brought the message says it.
    access::setName(frame_, text);
    placeStrip(strip_, 0, frame_->height());
    // Every message starts from the bottom with the strip shown, whatever the
    // one before it left behind (cut short hidden by a blink, or stopped
    // half-way by a new game).
    motion_ = TickerMotion{};
    strip_->show();
    timer_->start();
    session_.game().setTickerLamp(blinking);
}

void TickerController::tick()
{
    TickerFrame frame;
    frame.frameLeft = static_cast<float>(frame_->x());
    frame.frameWidth = static_cast<float>(frame_->width());
    frame.stripHeight = static_cast<float>(strip_->height());

    const TickerStep step = tickTicker(motion_, state_.TickerLamp, frame);
    if (step.visibility == TickerStep::Show::Hide)
        strip_->hide();
    else if (step.visibility == TickerStep::Show::Show)
        strip_->show();
    if (step.moveTop)
        placeStrip(strip_, stripLeft(strip_), step.top);
    if (step.moveLeft)
        placeStrip(strip_, step.left, stripTop(strip_));
    if (step.stopTimer)
        timer_->stop();
}

void TickerController::draw()
{
    // A message is news of the moment it was sent: the game that follows
    // starts with an empty strip.
    timer_->stop();
    motion_ = TickerMotion{};
    strip_->Cls();
    strip_->hide();
    access::setName(frame_, QString());
}

void TickerController::raiseWidgets()
{
    frame_->raise();
}

}  // namespace borvantia
