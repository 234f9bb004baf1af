// What a screen reader is told about the board and the panels: names in
// Italian for everything that shows the game's state, the roles of the game's
// own widget kinds, and the keyboard's reading order. Names change when the
// state does (a reel stops, a message starts, a hunt ticks), never with the
// animation in between.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

#include "desktop/form1.h"
#include "session/game_session.h"
#include "views/slot_board.h"
#include "views/hunt_controller.h"
#include "views/ticker_controller.h"
#include "views/business_panels.h"
#include "views/panel_focus.h"
#include "views/result_speech.h"
#include "views/save_panel.h"
#include "bonus/hunt_speech.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/panel_keys.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/tab_strip.h"
#include "ui/classic_widgets.h"

namespace borvantia {

void Form1::nameWidgets()
{
    // ---- The slot machine ----------------------------------------------------
    board_->nameWidgets();

    // Results and the hunt's ticks are spoken as notifications: a screen reader
    // speaks a notification that shows, but not a change of the focused
    // control's description, nor of a canvas's name.
    results_ = new ResultSpeech(this, Client);
    connect(session_, &GameSession::told, results_,
            [this](const QString &sentence, const QString &spoken) { results_->tellResult(sentence, spoken); });

    hunt_->nameWidgets();

    // "Caccia lenta" is heard checked or not, and a change of it is said.
    access::tellAsCheckBox(menus_.SlowHunt);
    connect(menus_.SlowHunt, &QAction::toggled, this, [this](bool slow) {
        results_->queue().say(slow ? QStringLiteral("Caccia lenta attivata") : QStringLiteral("Caccia lenta disattivata"));
    });

    // ---- The panels ----------------------------------------------------------
    savePanel_->nameWidgets();
    business_->nameWidgets();
}

AnnouncementQueue &Form1::speech()
{
    return results_->queue();
}

}  // namespace borvantia
