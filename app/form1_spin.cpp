// The lever, the reels and the hold toggles.

#include <QScrollBar>
#include <QTimer>

#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "slot/reels.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

namespace borvantia {

void Form1::Lancio_Change()
{
    if (settling_) {
        // The settlement still reads the reels: the pull waits until it returns.
        leverPulledWhileSettling_ = true;
        return;
    }
    if (reelTimer->isActive() || LaunchPower != 5)
        return;
    LaunchPower = static_cast<int16_t>(Lancio->value());
    HeldAtPull = 0;
    for (int i = 0; i < kReels; ++i)
        HeldAtPull |= Hold[i] != 0 ? 1u << i : 0u;
    startSpin(*this, Rng, LaunchPower, [this] { return platform_.secondsSinceMidnight(); });
    for (int i = 0; i < kReels; ++i) {
        if (ReelStopped[i] == 0)
            nameReel(i, true);
    }
    FramePuntata->setEnabled(false);
    reelTimer->start();
    // Told once; the notches the lever springs back are not.
    speech().say(QStringLiteral("Leva tirata, rulli in movimento"));
}

void Form1::reelTick()
{
    if (gameOver_)
        return;
    // The lever springs back one notch per tick; that change starts nothing,
    // since the reels are running.
    if (Lancio->value() > 5)
        Lancio->setValue(Lancio->value() - 1);
    else
        LaunchPower = 5;

    int16_t wasStopped[kReels];
    std::copy(std::begin(ReelStopped), std::end(ReelStopped), wasStopped);
    const ReelTick tick = stepReels(*this);
    for (int i = 0; i < kReels; ++i) {
        if (tick.advanced[i])
            reelCells[i]->setPicture(symbolImages.picture(ReelSymbol[i], reelCells[i]->devicePixelRatioF()));
        else if (ReelStopped[i] != 0 && wasStopped[i] == 0)
            nameReel(i, false);  // named once, when it comes to rest
    }
    if (!tick.allStopped)
        return;

    settling_ = true;
    settleSpin();
    settling_ = false;
    if (leverPulledWhileSettling_) {
        leverPulledWhileSettling_ = false;
        Lancio_Change();
    }
}

void Form1::LabHOLD_Click(int Index)
{
    // Hold tells whether the reel is held; the label shows it.
    Hold[Index] = Hold[Index] != 0 ? 0 : 1;
    drawHolds();
}

}  // namespace borvantia
