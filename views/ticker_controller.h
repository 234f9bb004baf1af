#pragma once
// The message ticker under the board: a grey frame in which a strip carrying
// one message rises into view and then slides out to the right, one tick of
// its timer at a time. It owns the frame, the strip and the timer; the
// blinking choice of the message in play is the game state's TickerLamp.

#include <QObject>
#include <QString>

#include <cstdint>

#include "bonus/ticker_motion.h"
#include "core/game_state.h"

class QTimer;
class QWidget;

namespace borvantia {

class GameSession;
class PictureBox;

class TickerController : public QObject {
    Q_OBJECT
public:
    TickerController(GameSession &session, QWidget *client);

    // Starts a message in colour `color`, blinking or steady, cutting short
    // the one under way.
    void PrintScroll(const QString &text, int32_t color, int16_t blinking);
    // One tick of the motion (what the timer runs).
    void tick();
    // A new game or a load: the strip empty and still.
    void draw();

    PictureBox *frame() const { return frame_; }
    // The ticker stacked above whatever was raised before.
    void raiseWidgets();
    PictureBox *strip() const { return strip_; }
    QTimer *timer() const { return timer_; }
    const TickerMotion &motion() const { return motion_; }

    // The design interval is 1 ms; a tick is delivered about every 15 ms,
    // which keeps a message of 382 ticks readable for about six seconds.
    static constexpr int kIntervalMs = 15;

private:
    GameSession &session_;
    const GameState &state_;
    PictureBox *frame_ = nullptr;
    PictureBox *strip_ = nullptr;
    QTimer *timer_ = nullptr;
    TickerMotion motion_;  // TickerState, TickerPos, TickerBlink: they outlive a game and are not saved
};

}  // namespace borvantia
