#pragma once
// A game as start-up leaves it, without showing any window: the colours
// captured from the first hold label, then a new game. The business clock is
// stopped so that tests drive every tick themselves.

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "app/form1.h"
#include "support/scripted_platform.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"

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
        form->Speech->setPace(0, 0);  // each announcement goes out at once
        form->Timer4->stop();
        form->NormalBackColor = form->LabHOLD[0]->BackColor();
        form->NormalForeColor = form->LabHOLD[0]->ForeColor();
        form->RestartGame();
    }
    Form1 &operator*() { return *form; }
    Form1 *operator->() { return form.get(); }
};

}  // namespace borvantia::test
