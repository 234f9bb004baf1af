#pragma once
// The symbol hunt: a surface over the right of the board on which the wanted
// symbol pops up among others; three finds before the time runs out win. It
// owns the surface and its time label; what to find, where and
// how many were found are the game state's Hunt* variables. The game plays
// the hunt; this draws each of its steps and passes on the player's clicks
// and keys.

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

#include "ui/symbols.h"

class QWidget;

namespace borvantia::access {
class InstantWords;
}

namespace borvantia {

class ClassicLabel;
class GameSession;
class ViewServices;
class PictureBox;
struct GameState;

class HuntController : public QObject {
    Q_OBJECT
public:
    // The surface is made hidden in `client`.
    HuntController(ViewServices &services, QWidget *client);

    void huntSurfaceClicked(int Button, int Shift, float X, float Y);
    // Space or Return on the hunt surface: one click on the symbol that was
    // popped up when the key went down. T reads out what to find, the seconds
    // left and the finds.
    void huntSurfaceKey(int KeyCode);

    // No hunt running: the surface hidden and empty, the focus given back.
    void draw();
    void nameWidgets();
    // The hunt's surface stacked above whatever was raised before.
    void raiseWidgets();

    // A hunt is under way (its time may stand still while a question is open).
    bool running() const;
    PictureBox *huntSurface() const { return surface_; }
    ClassicLabel *LabCasTime() const { return timeLabel_; }

private:
    // Symbol `symbol` copied onto the surface with its top left at (x, y).
    void Sprite(int16_t x, int16_t y, int16_t symbol);
    // A hunt begins: the focus it will give back remembered.
    void prepareHunt();
    void drawFinds();
    void popUp();
    void countDown(const QString &status);
    void showOutcome(const QString &second);
    // The surface named with the symbol standing and the hunt's state with
    // `ticksLeft` ticks to go, or with an outcome.
    void nameHuntSurface(float ticksLeft);
    void nameHuntOutcome(const QString &outcome);
    // What the hunt has left and found, in words.
    QString huntState(float ticksLeft) const;
    // A find or what a wrong press cost: said at once and heard whole.
    void sayWhole(const QString &sentence);
    // With a screen reader listening, the hunt's next tick waits until
    // `sentence` has been said.
    void holdForWords(const QString &sentence);
    void takeHuntFocus();
    void giveHuntFocusBack();

    ViewServices &services_;
    GameSession &session_;
    const GameState &state_;
    PictureBox *surface_ = nullptr;
    ClassicLabel *timeLabel_ = nullptr;
    PictureBox *spriteBuffer_ = nullptr;  // where a symbol is drawn before it is copied
    ImageList symbols_;
    access::InstantWords *instantWords_ = nullptr;  // the ticks' words, said at once

    QPointer<QWidget> origin_;  // where the focus was when the hunt started
    bool takesFocus_ = false;   // a hunt has started: its first tick takes the focus
    bool redrawing_ = false;    // the surface is being redrawn: clicks on it count for nothing
    int16_t onScreen_ = 0;      // the popped-up symbol the player sees, which a key is judged against
    bool endingTick_ = false;   // the tick under way ends the hunt: its symbol is not named
    bool wrongPressSaid_ = false;  // the hunt's next sentence is what a wrong press cost
};

}  // namespace borvantia
