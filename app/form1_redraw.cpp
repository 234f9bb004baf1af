// Every view drawn from the game state. The handlers change the state and
// update what they touch as they go; a new game, a game over and a load draw
// everything again from here, so nothing of the game before stays on the
// board, in a panel or in what a screen reader is told.

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "app/form1.h"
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
    drawReels();
    drawHolds();
    drawBonusBars();
    hunt_->draw();
    ticker_->draw();
    business_->draw();
    savePanel_->draw();
    results_->forgetResults();
    // A focus left on a control that is gone goes back to the lever.
    if (QWidget *w = focusWidget(); !w || !w->isVisibleTo(this))
        Lancio->setFocus(Qt::OtherFocusReason);
}

void Form1::drawReels()
{
    for (int i = 0; i < kReels; ++i) {
        reelCells[i]->setBackColor(NormalBackColor);
        reelCells[i]->setPicture(ReelSymbol[i] >= 1 && ReelSymbol[i] <= kSymbols
                                  ? symbolImages.picture(ReelSymbol[i], reelCells[i]->devicePixelRatioF())
                                  : QImage());
        nameReel(i, false);
    }
}

void Form1::drawHolds()
{
    for (int i = 0; i < kReels; ++i) {
        ClassicLabel *label = LabHOLD[i];
        const bool held = Hold[i] != 0;
        const bool wasHeld = label->BackColor() == colors::Black;
        label->setBackColor(held ? colors::Black : NormalBackColor);
        label->setForeColor(held ? colors::White : NormalForeColor);
        if (held != wasHeld)
            access::toggled(label);
    }
}

void Form1::drawBonusBars()
{
    // An empty count shows as 0.1 of the scale, as a new game leaves it.
    const auto bar = [this](int16_t count) {
        return count > 0 && BonusSteps > 0 ? (100.0 / BonusSteps) * count : 0.1;
    };
    ProgressBar[0]->setValue(bar(LossCount));
    ProgressBar[1]->setValue(bar(WinCount));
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
    InitScreen();
    if (gameNumber_ == game)
        redrawEveryView();
}

}  // namespace borvantia
