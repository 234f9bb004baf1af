#pragma once
// What the window lends each of its controllers: the one game state, the
// platform, the one random generator, the game's history, and the few steps
// that belong to the whole window (a game over, the board's refresh, a result
// told to the screen reader). The controllers share nothing else: none of
// them sees another's widgets.

#include <QString>

#include <cstdint>

class QWidget;

namespace borvantia {

class AnnouncementQueue;
class PanelFocus;
class PictureBox;
class Platform;
class PlayHistory;
class Random;
struct GameState;

class GameServices {
public:
    virtual GameState &state() = 0;
    virtual Platform &platform() = 0;
    virtual Random &rng() = 0;
    virtual PlayHistory &history() = 0;

    // Counts the games begun (a new game, a load): a handler that let events
    // run sees whether the game it was playing has ended meanwhile.
    virtual unsigned gameNumber() const = 0;
    // The money is gone and the new game has not begun.
    virtual bool gameIsOver() const = 0;
    // The money is gone: the timers that can change it stop at once.
    virtual void beginGameOver() = 0;
    // "HAI FINITO I TUOI SOLDI!!", then a new game.
    virtual void gameOver() = 0;
    // The paytable, the money, the stake and the bonus label drawn anew.
    virtual void refreshBoard() = 0;
    // Symbol `symbol` (1 to 17) drawn on `surface` with its top left at (x, y).
    virtual void Sprite(PictureBox *surface, int16_t x, int16_t y, int16_t symbol) = 0;
    // A message on the ticker, in colour `color`, blinking or steady.
    virtual void PrintScroll(const QString &text, int32_t color, int16_t blinking) = 0;
    // A hunt for `symbol` over `ticks` ticks of `intervalMs`.
    virtual void startHunt(int16_t symbol, int16_t ticks, int16_t intervalMs) = 0;
    // A starting hunt is shown where the business panels are: they go.
    virtual void huntCoversPanels() = 0;
    // A game read from a player file is now the state: every view follows it.
    virtual void gameLoaded() = 0;

    virtual AnnouncementQueue &speech() = 0;
    // `spoken`, when given, is said instead of the whole summary (a few words
    // before a hunt that must not wait for them).
    virtual void tellResult(const QString &summary, const QString &spoken = QString()) = 0;
    virtual PanelFocus &panels() = 0;
    virtual QWidget *focusedControl() const = 0;

protected:
    ~GameServices() = default;
};

}  // namespace borvantia
