// Every view drawn from the game state. The handlers change the state and
// update what they touch as they go; a new game, a game over and a load draw
// everything again from here, so nothing of the game before stays on the
// board, in a panel or in what a screen reader is told.

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "app/form1.h"
#include "app/slot_board.h"
#include "app/hunt_controller.h"
#include "app/business_panels.h"
#include "app/panel_focus.h"
#include "app/result_speech.h"
#include "app/save_panel.h"
#include "app/ticker_controller.h"
#include "business/catalogue.h"
#include "ui/accessibility.h"
#include "ui/classic_widgets.h"
#include "ui/picture_box.h"

namespace borvantia {

void Form1::redrawEveryView()
{
    board_->draw();
    hunt_->draw();
    ticker_->draw();
    business_->draw();
    savePanel_->draw();
    results_->forgetResults();
    // A focus left on a control that is gone goes back to the lever.
    if (QWidget *w = focusWidget(); !w || !w->isVisibleTo(this))
        board_->Lancio()->setFocus(Qt::OtherFocusReason);
}

void Form1::closeEveryPanel()
{
    // The panel that holds the focus gives it back where it came from; the
    // others just go.
    business_->closePanels();
    savePanel_->close();
    panels_->updateCover();
}

void Form1::gameLoaded()
{
    // The history is the loaded game's from here on, before the redraw lets events run.
    History.reset(Money);
    // A handler of the game before that let events run stops where it is.
    const unsigned game = ++gameNumber_;
    board_->InitScreen();
    if (gameNumber_ == game)
        redrawEveryView();
}

}  // namespace borvantia
