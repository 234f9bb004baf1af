#pragma once
// A game as start-up leaves it, without showing any window: the colours
// captured from the first hold label, then a new game. The business clock is
// stopped so that tests drive every tick themselves.

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

#include "views/business_panels.h"
#include "desktop/form1.h"
#include "session/game_session.h"
#include "views/status_line.h"
#include "views/hunt_controller.h"
#include "views/save_panel.h"
#include "views/slot_board.h"
#include "views/ticker_controller.h"
#include "views/business_panels.h"
#include "support/scripted_platform.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"
#include "ui/symbols.h"

namespace borvantia::test {

inline void installDefaultsOnce()
{
    static bool done = false;
    if (!done) {
        installAppDefaults(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        done = true;
    }
}

struct GameFixture {
    QTemporaryDir dir;
    ScriptedPlatform platform;
    std::unique_ptr<Form1> form;

    GameFixture()
    {
        installDefaultsOnce();
        platform.folder = dir.path();
        form = std::make_unique<Form1>(platform);
        form->speech().setPace(0, 0);  // each announcement goes out at once
        form->session().businessClock().stop();
        form->state().NormalBackColor = form->board().LabHOLD()[0]->BackColor();
        form->state().NormalForeColor = form->board().LabHOLD()[0]->ForeColor();
        form->RestartGame();
    }
    Form1 &operator*() { return *form; }
    Form1 *operator->() { return form.get(); }
};

// Symbol n's picture as the board draws it, at the pixel ratio `dpr`.
inline QImage symbolPicture(int n, qreal dpr)
{
    static ImageList images;
    return images.picture(n, dpr);
}

// The reels stop on `symbols` at the next tick of the reel timer, which
// settles the spin.
inline void stopOn(Form1 &f, const std::array<int16_t, 5> &symbols)
{
    for (int i = 0; i < 5; ++i) {
        f.state().ReelSymbol[i] = symbols[size_t(i)];
        f.state().ReelStep[i] = 0;
        f.state().ReelStopAt[i] = 1;
        f.state().ReelStopped[i] = 0;
    }
    f.session().reelTimer()->start();
}

// The same, and that tick comes now.
inline void spinTo(Form1 &f, const std::array<int16_t, 5> &symbols)
{
    stopOn(f, symbols);
    f.session().game().reelTick();
}

}  // namespace borvantia::test
