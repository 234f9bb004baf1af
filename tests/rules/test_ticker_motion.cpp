// The ticker's course counted in ticks: half a pixel up per tick, then two
// pixels right per tick, 382 ticks in all; blinking on odd ticks; the stop
// request of a message cut short.

#include <QtTest>

#include "bonus/ticker_motion.h"

using namespace borvantia;

namespace {
// One expected step of a course: top and left are checked only when their move flag is set, and
// phaseAfter is the TickerState the step must leave.
struct Landmark {
    int tick;
    bool moveTop;
    float top;
    bool moveLeft;
    float left;
    bool stop;
    int16_t phaseAfter;
};
}  // namespace

class TickerMotionTest : public QObject {
    Q_OBJECT
private slots:
    void courseOfAMessage()
    {
        // The top falls half a pixel per tick from 33, so tick 61 gives 33 - 30.5 = 2.5. From tick
        // 63 the left is 2 × (tick - 62), so tick 381 gives 638.
        const Landmark landmarks[] = {
            {1, true, 32.5f, false, 0, false, 1},   {2, true, 32.0f, false, 0, false, 1},
            {60, true, 3.0f, false, 0, false, 1},   {61, true, 2.5f, false, 0, false, 1},
            {62, false, 0, false, 0, false, 2},     // risen; the strip stays at 2.5
            {63, false, 0, true, 2.0f, false, 3},   {64, false, 0, true, 4.0f, false, 3},
            {380, false, 0, true, 636.0f, false, 3}, {381, false, 0, true, 638.0f, false, 3},
            {382, false, 0, false, 0, true, 0},
        };
        TickerMotion m;
        const TickerFrame frame;
        int next = 0;
        int moves = 0;
        // 382 ticks is one whole course, from rising to the stop request.
        for (int tick = 1; tick <= 382; ++tick) {
            const TickerStep step = tickTicker(m, kTickerSteady, frame);
            QCOMPARE(step.visibility, TickerStep::Show::Keep);
            QCOMPARE(step.stopTimer, tick == 382);
            moves += step.moveTop || step.moveLeft;
            // The landmarks are in tick order, so one forward index finds each of them.
            if (next < int(std::size(landmarks)) && landmarks[next].tick == tick) {
                const Landmark &l = landmarks[next++];
                const QString at = QStringLiteral("tick %1").arg(tick);
                QVERIFY2(step.moveTop == l.moveTop, qPrintable(at));
                QVERIFY2(step.moveLeft == l.moveLeft, qPrintable(at));
                if (l.moveTop)
                    QVERIFY2(step.top == l.top, qPrintable(at));
                if (l.moveLeft)
                    QVERIFY2(step.left == l.left, qPrintable(at));
                QVERIFY2(m.TickerState == l.phaseAfter, qPrintable(at));
            }
        }
        // Every landmark must have come up once.
        QCOMPARE(next, int(std::size(landmarks)));
        // The 61 rising ticks plus the 319 sliding ticks from 63 to 381 make 380 of the 382 ticks.
        QCOMPARE(moves, 61 + 319);  // every tick moves the strip but the 62nd and the last
        // The course leaves the position back at 0.
        QCOMPARE(m.TickerPos, 0.0f);
        // The ticks after the end would start a new course: the timer stops here.
    }

    void blinkingHidesOnOddTicksAndEndsShown()
    {
        TickerMotion m;
        const TickerFrame frame;
        for (int tick = 1; tick <= 382; ++tick) {
            const TickerStep step = tickTicker(m, kTickerBlinking, frame);
            // Odd ticks hide and even ticks show; tick 382 is even, so the strip ends shown.
            QCOMPARE(step.visibility, tick % 2 == 1 ? TickerStep::Show::Hide : TickerStep::Show::Show);
        }
        // Blinking and phase both come back to 0 after a whole course.
        QCOMPARE(m.TickerBlink, int16_t(0));
        QCOMPARE(m.TickerState, int16_t(0));
    }

    void steadyModesLeaveVisibilityAlone_data()
    {
        // None of these lamp values is the blinking mode or the stop request.
        QTest::addColumn<int>("lamp");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("-1") << -1;
    }
    void steadyModesLeaveVisibilityAlone()
    {
        QFETCH(int, lamp);
        TickerMotion m;
        // The blink is set beforehand to show that a steady mode leaves it untouched.
        m.TickerBlink = 1;
        for (int tick = 1; tick <= 5; ++tick)
            QCOMPARE(tickTicker(m, int16_t(lamp), TickerFrame{}).visibility, TickerStep::Show::Keep);
        QCOMPARE(m.TickerBlink, int16_t(1));
        // Five ticks of rising from 33 give 33 - 5 × 0.5 = 30.5.
        QCOMPARE(m.TickerPos, 30.5f);
    }

    void stopRequestResetsPhaseAndBlinkOnly()
    {
        // The motion starts in phase 3 (sliding) at position 120, with blink 1.
        TickerMotion m{3, 120.0f, 1};
        const TickerStep step = tickTicker(m, kTickerStop, TickerFrame{});
        QVERIFY(!step.moveTop && !step.moveLeft && !step.stopTimer);
        QCOMPARE(step.visibility, TickerStep::Show::Keep);
        QCOMPARE(m.TickerState, int16_t(0));
        QCOMPARE(m.TickerBlink, int16_t(0));
        // The stop request leaves the position where it was.
        QCOMPARE(m.TickerPos, 120.0f);
    }

    void endIsMeasuredFromTheFrameWidth()
    {
        // A narrower frame ends the slide earlier: 100 + 5 is passed at Left 106.
        TickerMotion m{3, 100.0f, 0};
        TickerFrame frame;
        frame.frameWidth = 100;
        // Lamp 0 is a steady mode, so each call is an ordinary sliding tick of 2 pixels.
        QVERIFY(!tickTicker(m, 0, frame).stopTimer);  // 102
        QVERIFY(!tickTicker(m, 0, frame).stopTimer);  // 104
        QVERIFY(tickTicker(m, 0, frame).stopTimer);   // 106 > 105
    }
};

QTEST_APPLESS_MAIN(TickerMotionTest)
#include "test_ticker_motion.moc"
