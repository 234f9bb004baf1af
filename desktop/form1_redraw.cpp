// What the window itself does when the game changes as a whole: a new game
// or a load. Each view draws itself from the state on the session's signals;
// the window closes the panels of the game before, lets go of the results
// told of it, and puts a focus left on a control that is gone back on the
// lever.

#include <QScrollBar>

#include "views/business_panels.h"
#include "desktop/form1.h"
#include "views/panel_focus.h"
#include "views/result_speech.h"
#include "views/save_panel.h"
#include "views/slot_board.h"

namespace borvantia {

void Form1::gameChanged()
{
    results_->forgetResults();
    if (QWidget *w = focusWidget(); !w || !w->isVisibleTo(this))
        panels_->home()->setFocus(Qt::OtherFocusReason);
}

void Form1::closeEveryPanel()
{
    // The panel that holds the focus gives it back where it came from; the
    // others just go.
    business_->closePanels();
    savePanel_->close();
    panels_->updateCover();
}

}  // namespace borvantia
