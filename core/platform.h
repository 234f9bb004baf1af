#pragma once
// Everything that blocks, waits or reaches outside the game goes through this
// interface, so that tests can script it and make time pass instantly.

#include <QString>

#include <cstdint>

#include "core/message_box.h"

namespace borvantia {

class Platform {
public:
    virtual ~Platform() = default;

    // Modal message box titled "Borvantia"; a carriage return in text is a line
    // break. A screen reader reads `spoken` in place of the text where one is given.
    virtual BoxAnswer messageBox(const QString &text, BoxButtons buttons, BoxIcon icon,
                                 const QString &spoken = QString()) = 0;
    virtual void beep() = 0;
    // The symbol hunt's cue: the wanted symbol has just popped up. A short
    // sound unlike the beep, for a player who plays by ear.
    virtual void huntCue() {}
    // Freezes the whole window for ms milliseconds: it stays painted as it is,
    // handles no input and runs no timer; input made meanwhile is handled after.
    virtual void blockWindow(int ms) = 0;
    // Lets pending window events run (clicks, timer ticks, repaints).
    virtual void doEvents() = 0;
    // Wall clock, for reseeding the random generator.
    virtual int32_t secondsSinceMidnight() = 0;
    // Monotonic milliseconds, for the one-second flashes.
    virtual int64_t monotonicMs() = 0;
    // Opens a web or mail address with the desktop's default handler.
    virtual void openUrl(const QString &url) = 0;
    // The folder that holds the player files.
    virtual QString playerFolder() = 0;
    // The folder of the player's record of every game, never the player
    // files' own; empty: the record is kept for this run only, in memory.
    virtual QString recordFolder() { return QString(); }
};

}  // namespace borvantia
