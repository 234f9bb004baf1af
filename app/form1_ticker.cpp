// The message ticker under the board: a strip that rises into view and then
// slides out to the right, one tick of tickerTimer at a time.

#include <QTimer>

#include <cmath>

#include "app/form1.h"
#include "ui/accessibility.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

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

void Form1::PrintScroll(const QString &ST, int32_t Cl1, int16_t LampTrueFalse)
{
    if (tickerTimer->isActive()) {
        // Cut the running message short.
        TickerLamp = kTickerStop;
        tickerTick();
        tickerTimer->stop();
        placeStrip(tickerStrip, 0, tickerFrame->height());
        tickerStrip->Cls();
    }
    tickerStrip->Cls();
    tickerStrip->setForeColor(Cl1);
    tickerStrip->Print(ST);
    // Named, not announced: the result that brought the message says it.
    access::setName(tickerFrame, ST);
    placeStrip(tickerStrip, 0, tickerFrame->height());
    // Every message starts from the bottom with the strip shown, whatever the
    // one before it left behind (cut short hidden by a blink, or stopped
    // half-way by a new game).
    Ticker = TickerMotion{};
    tickerStrip->show();
    tickerTimer->start();
    TickerLamp = LampTrueFalse;
}

void Form1::tickerTick()
{
    TickerFrame frame;
    frame.frameLeft = static_cast<float>(tickerFrame->x());
    frame.frameWidth = static_cast<float>(tickerFrame->width());
    frame.stripHeight = static_cast<float>(tickerStrip->height());

    const TickerStep step = tickTicker(Ticker, TickerLamp, frame);
    if (step.visibility == TickerStep::Show::Hide)
        tickerStrip->hide();
    else if (step.visibility == TickerStep::Show::Show)
        tickerStrip->show();
    if (step.moveTop)
        placeStrip(tickerStrip, stripLeft(tickerStrip), step.top);
    if (step.moveLeft)
        placeStrip(tickerStrip, step.left, stripTop(tickerStrip));
    if (step.stopTimer)
        tickerTimer->stop();
}

}  // namespace borvantia
