// Start-up and the new-game command. The game's lifecycle itself (a new
// game, a game over, a load) is the game's own (game/game.h); the window
// follows it through the session's signals (desktop/form1_redraw.cpp).

#include <QScreen>

#include "views/business_panels.h"
#include "desktop/form1.h"
#include "session/game_session.h"
#include "views/slot_board.h"
#include "ui/classic_widgets.h"

namespace borvantia {

void Form1::Form_Load()
{
    sizeOuterWindow(643, 355);
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    RestartGame();
    show();
    sizeOuterWindow(643, 355);  // now that the window manager's frame is known
    About_Click();
    offerHowToPlayOnce();
}

void Form1::RestartGame()
{
    session_->game().newGame();
}

void Form1::NewGame_Click()
{
    session_->game().offerNewGame();
}

GameState &Form1::state()
{
    return session_->game().state();
}

}  // namespace borvantia
