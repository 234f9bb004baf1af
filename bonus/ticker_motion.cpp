/*
 * Moves the ticker strip one timer tick at a time. The phase and position stay in the caller's
 * TickerMotion between calls, and each call returns a TickerStep telling the caller what to move,
 * show or stop. A message goes from rising to sliding and then back to idle.
 */
#include "bonus/ticker_motion.h"

namespace borvantia {

TickerStep tickTicker(TickerMotion &m, int16_t lamp, const TickerFrame &frame)
{
    TickerStep step;
    if (lamp == kTickerStop) {
        // The position and the strip stay as they are.
        m.TickerState = 0;
        m.TickerBlink = 0;
        return step;
    }
    if (lamp == kTickerBlinking) {
        if (m.TickerBlink == 0) {
            step.visibility = TickerStep::Show::Hide;
            m.TickerBlink = 1;
        } else {
            step.visibility = TickerStep::Show::Show;
            m.TickerBlink = 0;
        }
    }
    if (m.TickerState == 0) {
        // The strip starts at its own height: from 33 it reaches 2 on the 62nd tick, which moves
        // nothing.
        m.TickerPos = frame.stripHeight;
        m.TickerState = 1;
    }
    if (m.TickerState == 1) {
        m.TickerPos = static_cast<float>(static_cast<double>(m.TickerPos) - 0.5);
        if (m.TickerPos <= 2) {
            // Risen: the strip stays where the last tick put it.
            m.TickerState = 2;
            return step;
        }
        step.moveTop = true;
        step.top = m.TickerPos;
        return step;
    }
    if (m.TickerState == 2) {
        m.TickerPos = frame.frameLeft;
        m.TickerState = 3;
    }
    if (m.TickerState == 3) {
        m.TickerPos = static_cast<float>(static_cast<double>(m.TickerPos) + 2);
        const float end = frame.frameWidth + 5.0f;
        // With frameLeft 0 and frameWidth 633, the slide passes 638 at 640 after 320 ticks.
        // Together with the 62 rising ticks, that makes 382.
        if (m.TickerPos > end) {
            m.TickerPos = 0;
            m.TickerState = 0;
            step.stopTimer = true;
        } else {
            step.moveLeft = true;
            step.left = m.TickerPos;
        }
    }
    return step;
}

}  // namespace borvantia
