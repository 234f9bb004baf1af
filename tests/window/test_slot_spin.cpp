// The lever and the reels through the controller: a pull starts the reels,
// they run and stop on their own ticks with their pictures, held reels stay,
// the lever springs back, and a pull while the reels run or while a spin is
// being settled starts nothing until the settlement has returned.

#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <array>

#include "core/colors.h"
#include "support/game_fixture.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {
QImage symbolPicture(Form1 &f, int i)
{
    return borvantia::test::symbolPicture(f.state().ReelSymbol[i], f.board().reelCells()[i]->devicePixelRatioF());
}
}  // namespace

class SlotSpinTest : public QObject {
    Q_OBJECT
private slots:
    void pullRunsTheReelsToTheirStops()
    {
        GameFixture f;
        QVERIFY(f->board().reelCells()[0]->picture().isNull());  // empty until the first spin
        f->board().Lancio()->setValue(20);  // the lower arrow takes the lever to the bottom
        QVERIFY(f->session().reelTimer()->isActive());
        QCOMPARE(f->state().LaunchPower, int16_t(20));
        QVERIFY(!f->board().FramePuntata()->isEnabled());
        std::array<int16_t, 5> start{}, stopAt{};
        for (int i = 0; i < 5; ++i) {
            start[i] = f->state().ReelSymbol[i];
            stopAt[i] = f->state().ReelStopAt[i];
            QVERIFY(start[i] >= 1 && start[i] <= 17);
            QVERIFY(stopAt[i] >= (i + 1) * 20 && stopAt[i] <= (i + 1) * 20 + 9);
            QCOMPARE(f->state().ReelStopped[i], int16_t(0));
            QVERIFY(f->board().reelCells()[i]->picture().isNull());  // not drawn before the first tick
        }
        int ticks = 0;
        while (f->session().reelTimer()->isActive() && ticks < 200) {
            f->session().game().reelTick();
            ++ticks;
            QCOMPARE(f->board().Lancio()->value(), std::max(5, 20 - ticks));
            if (ticks == 15)
                QCOMPARE(f->state().LaunchPower, int16_t(20));  // the lever just reached 5
            if (ticks == 16)
                QCOMPARE(f->state().LaunchPower, int16_t(5));
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(f->state().ReelStopped[i], int16_t(ticks >= stopAt[i] ? 1 : 0));
                if (ticks < stopAt[i])
                    QCOMPARE(f->board().reelCells()[i]->picture(), symbolPicture(*f, i));
            }
        }
        QCOMPARE(ticks, int(*std::max_element(stopAt.begin(), stopAt.end())));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(int(f->state().ReelSymbol[i]), (start[i] - 1 + stopAt[i] - 1) % 17 + 1);
            QCOMPARE(f->board().reelCells()[i]->picture(), symbolPicture(*f, i));
        }
        QCOMPARE(f.platform.beeps, 1);  // settled once
    }

    void leverMovedWhileTheReelsRunStartsNothing()
    {
        GameFixture f;
        f->board().Lancio()->setValue(10);
        std::array<int16_t, 5> stopAt{};
        std::copy(std::begin(f->state().ReelStopAt), std::end(f->state().ReelStopAt), stopAt.begin());
        f->session().game().reelTick();
        f->session().game().reelTick();
        f->board().Lancio()->setValue(20);
        QCOMPARE(f->state().LaunchPower, int16_t(10));
        QVERIFY(std::equal(stopAt.begin(), stopAt.end(), std::begin(f->state().ReelStopAt)));
        QCOMPARE(f->state().ReelStep[0], int16_t(2));
        f->session().game().reelTick();
        QCOMPARE(f->board().Lancio()->value(), 19);  // it keeps springing back
        while (f->session().reelTimer()->isActive()) {
            // Pulled again three ticks before the last reel stops.
            if (f->state().ReelStep[4] == f->state().ReelStopAt[4] - 3)
                f->board().Lancio()->setValue(20);
            f->session().game().reelTick();
        }
        // The spin ended before the lever was home: it stays where it is,
        // and LaunchPower 5 lets the next movement pull again.
        QCOMPARE(f->board().Lancio()->value(), 17);
        QCOMPARE(f->state().LaunchPower, int16_t(5));
        f->board().Lancio()->setValue(f->board().Lancio()->value() + 1);
        QVERIFY(f->session().reelTimer()->isActive());
    }

    void heldReelKeepsSymbolAndPicture()
    {
        GameFixture f;
        f->state().ReelSymbol[2] = 7;
        f->state().ReelStopAt[2] = f->state().ReelStep[2] = 15;
        f->state().ReelStopped[2] = 1;
        f->board().reelCells()[2]->setPicture(borvantia::test::symbolPicture(7, f->board().reelCells()[2]->devicePixelRatioF()));
        const QImage held = f->board().reelCells()[2]->picture();
        f->state().Hold[2] = 1;
        f->board().Lancio()->setValue(6);
        while (f->session().reelTimer()->isActive()) {
            f->session().game().reelTick();
            QCOMPARE(f->state().ReelSymbol[2], int16_t(7));
            QCOMPARE(f->state().ReelStopped[2], int16_t(1));
            QCOMPARE(f->board().reelCells()[2]->picture(), held);
        }
        QCOMPARE(f->state().ReelStopAt[2], int16_t(15));
    }

    void pullOfFiveIsTheShortestSpin()
    {
        GameFixture f;
        QCOMPARE(f->board().Lancio()->value(), 5);
        f->board().Lancio_Change();  // the lever pushed back up to 5
        QVERIFY(f->session().reelTimer()->isActive());
        for (int i = 0; i < 5; ++i)
            QVERIFY(f->state().ReelStopAt[i] >= (i + 1) * 5 && f->state().ReelStopAt[i] <= (i + 1) * 5 + 9);
    }

    // The settlement lets events run (here while the board is redrawn for a new
    // bonus level); a pull made then waits until the settlement has returned,
    // so the reels it settles stay as they stopped.
    void pullDuringTheSettlementWaitsForItsEnd()
    {
        GameFixture f;
        f->state().WinCount = 9;
        for (int i = 0; i < 5; ++i) {
            f->state().ReelSymbol[i] = int16_t(std::array{3, 1, 3, 2, 4}[i]);
            f->state().ReelStopAt[i] = 1;
        }
        f->session().reelTimer()->start();
        bool pulled = false, spunInside = false;
        f.platform.onEvents = [&] {
            if (pulled)
                return;
            pulled = true;
            f->board().Lancio()->setValue(15);
            spunInside = f->session().reelTimer()->isActive() || f->state().ReelSymbol[1] != 1 || f->state().ReelStep[0] != 1;
        };
        f->session().game().reelTick();
        QVERIFY(pulled);
        QVERIFY(!spunInside);
        // Settled on 3, 1, 3, 2, 4: the pair of threes paid and boxed at level 1.
        QCOMPARE(f->state().Money, 101);
        QCOMPARE(f->state().BonusLevel, int16_t(2));
        // Then the pull started the next spin.
        QVERIFY(f->session().reelTimer()->isActive());
        QCOMPARE(f->state().LaunchPower, int16_t(15));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(f->state().ReelStep[i], int16_t(0));
            QVERIFY(f->state().ReelStopAt[i] >= (i + 1) * 15);
        }
    }

    // A click on a HOLD label turns Hold over, whatever the label showed, and
    // the label then shows Hold: black with white text while held.
    void holdLabelsToggleHold_data()
    {
        QTest::addColumn<bool>("startBlack");
        QTest::addColumn<int>("startHold");
        QTest::addColumn<int>("endHold");
        QTest::newRow("free: held") << false << 0 << 1;
        QTest::newRow("held: released") << true << 1 << 0;
        // A label out of step with Hold does not decide.
        QTest::newRow("black with Hold cleared: held") << true << 0 << 1;
        QTest::newRow("normal with Hold set: released") << false << 1 << 0;
    }
    void holdLabelsToggleHold()
    {
        QFETCH(bool, startBlack);
        QFETCH(int, startHold);
        QFETCH(int, endHold);
        GameFixture f;
        ClassicLabel *label = f->board().LabHOLD()[3];
        if (startBlack) {
            label->setBackColor(colors::Black);
            label->setForeColor(colors::White);
        }
        f->state().Hold[3] = int16_t(startHold);
        label->setEnabled(true);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(int(f->state().Hold[3]), endHold);
        QCOMPARE(label->BackColor(), endHold ? colors::Black : f->state().NormalBackColor);
        QCOMPARE(label->ForeColor(), endHold ? colors::White : f->state().NormalForeColor);
    }

    void disabledHoldLabelIgnoresClicks()
    {
        GameFixture f;
        QVERIFY(!f->board().LabHOLD()[0]->isEnabled());
        QTest::mouseClick(f->board().LabHOLD()[0], Qt::LeftButton);
        QCOMPARE(f->state().Hold[0], int16_t(0));
        QCOMPARE(f->board().LabHOLD()[0]->BackColor(), f->state().NormalBackColor);
    }

    void troughClickPullsOneNotch()
    {
        GameFixture f;
        f->board().Lancio()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(f->session().reelTimer()->isActive());
        QCOMPARE(f->state().LaunchPower, int16_t(6));
    }
};

QTEST_MAIN(SlotSpinTest)
#include "test_slot_spin.moc"
