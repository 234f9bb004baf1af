// Start-up, a new game and the end of a game.

#include <QScreen>
#include <QTimer>

#include "core/colors.h"
#include "app/form1.h"
#include "app/slot_board.h"
#include "app/hunt_controller.h"
#include "app/business_panels.h"
#include "app/ticker_controller.h"
#include "core/platform.h"
#include "ui/picture_box.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"

namespace borvantia {

void Form1::Form_Load()
{
    sizeOuterWindow(643, 355);
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // The hold labels still carry their design colours: the system's button
    // face and button text.
    NormalBackColor = board_->LabHOLD()[0]->BackColor();
    NormalForeColor = board_->LabHOLD()[0]->ForeColor();
    RestartGame();
    show();
    sizeOuterWindow(643, 355);  // now that the window manager's frame is known
    About_Click();
    offerHowToPlayOnce();
}

void Form1::RestartGame()
{
    ++gameNumber_;
    resetForNewGame(*this);
    board_->newGame();
    ticker_->timer()->stop();
    hunt_->stop();
    business_->InitMenuControll();
    closeEveryPanel();
    if (gameOver_) {
        gameOver_ = false;
        if (clockStoppedByGameOver_)
            business_->clock()->start();
        clockStoppedByGameOver_ = false;
    }
    board_->InitScreen();
    redrawEveryView();
    History.reset(Money);
    platform_.doEvents();
}

void Form1::beginGameOver()
{
    if (gameOver_)
        return;
    gameOver_ = true;
    board_->stop();
    hunt_->stop();
    clockStoppedByGameOver_ = business_->clock()->isActive();
    business_->clock()->stop();
}

void Form1::gameOver()
{
    // One box at a time: a game already over gets its new game when that box
    // is closed.
    if (gameOverBoxOpen_)
        return;
    beginGameOver();
    gameOverBoxOpen_ = true;
    platform_.messageBox(QStringLiteral("HAI FINITO I TUOI SOLDI!!"), BoxButtons::Ok, BoxIcon::None);
    gameOverBoxOpen_ = false;
    RestartGame();
    tellResult(QStringLiteral("Nuova partita, denaro ") + moneyText(Money));
}

void Form1::NewGame_Click()
{
    if (platform_.messageBox(QStringLiteral("Avviare una Nuova Partita?"), BoxButtons::YesNo, BoxIcon::Error)
        == BoxAnswer::Yes) {
        RestartGame();
        tellResult(QStringLiteral("Nuova partita, denaro ") + moneyText(Money));
    }
}

}  // namespace borvantia
