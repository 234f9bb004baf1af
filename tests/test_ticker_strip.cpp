// The ticker on the board: PrintScroll prints the message on the strip below
// the frame, Timer2 moves it tick by tick, and a new message cuts the running
// one short and always starts from the bottom, shown.

#include <QTimer>
#include <QtTest>

#include "core/colors.h"
#include "support/game_fixture.h"
#include "support/printed_text.h"
#include "ui/picture_box.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

// The strip's place inside the frame's border.
QPoint stripPos(Form1 &f)
{
    return f.PicMove->pos() - f.PicScroll->contentsRect().topLeft();
}

void ticks(Form1 &f, int n)
{
    for (int i = 0; i < n; ++i)
        f.Timer2_Timer();
}

}  // namespace

class TickerStripTest : public QObject {
    Q_OBJECT
private slots:
    void aMessageRisesThenSlidesOut()
    {
        GameFixture f;
        const QString text = QStringLiteral("OK.. EXTRA BONUS COMPLETATO VINCI 30$");
        f->PrintScroll(text, colors::Red, 0);
        QVERIFY(f->Timer2->isActive());
        QCOMPARE(f->Timer2->interval(), Form1::kTickerIntervalMs);
        QCOMPARE(f->PicMove->image(), printedOnBlank(*f->PicMove, 0, 0, text, colors::Red));
        QCOMPARE(stripPos(*f), QPoint(0, 33));  // just below the frame's inside

        ticks(*f, 1);
        QCOMPARE(stripPos(*f), QPoint(0, 32));  // 32.5
        ticks(*f, 60);
        QCOMPARE(stripPos(*f), QPoint(0, 2));   // 2.5 at tick 61
        ticks(*f, 1);
        QCOMPARE(stripPos(*f), QPoint(0, 2));   // tick 62: risen, not moved
        ticks(*f, 1);
        QCOMPARE(stripPos(*f), QPoint(2, 2));   // tick 63: the slide begins
        ticks(*f, 318);
        QCOMPARE(stripPos(*f), QPoint(638, 2)); // tick 381
        QVERIFY(f->Timer2->isActive());
        ticks(*f, 1);
        QVERIFY(!f->Timer2->isActive());        // tick 382: the end
        QCOMPARE(stripPos(*f), QPoint(638, 2));
        QVERIFY(!f->PicMove->isHidden());
    }

    void blinkingMessageEndsShown()
    {
        GameFixture f;
        f->PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 1);
        QVERIFY(f->PicMove->isHidden());
        ticks(*f, 1);
        QVERIFY(!f->PicMove->isHidden());
        ticks(*f, 380);
        QVERIFY(!f->Timer2->isActive());
        QVERIFY(!f->PicMove->isHidden());
        // A steady message after it is shown throughout.
        f->PrintScroll(QStringLiteral("OOOHH.. HAI PERSO UN BONUS "), colors::Red, 0);
        for (int i = 0; i < 382; ++i) {
            f->Timer2_Timer();
            QVERIFY(!f->PicMove->isHidden());
        }
    }

    // Cut short on a tick that hid the strip: the new message is shown all
    // the same and starts its course from the bottom.
    void newMessageCutsABlinkingOneShort()
    {
        GameFixture f;
        f->PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 101);
        QVERIFY(f->PicMove->isHidden());
        const QString text = QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$");
        f->PrintScroll(text, colors::DarkRed, 0);
        QVERIFY(f->Timer2->isActive());
        QCOMPARE(f->TickerLamp, int16_t(0));
        QVERIFY(!f->PicMove->isHidden());
        QCOMPARE(f->PicMove->image(), printedOnBlank(*f->PicMove, 0, 0, text, colors::DarkRed));
        QCOMPARE(stripPos(*f), QPoint(0, 33));
        ticks(*f, 1);
        QCOMPARE(stripPos(*f), QPoint(0, 32));
        QVERIFY(!f->PicMove->isHidden());
    }

    // A new game stops the ticker half-way through its slide; the next message
    // still rises from the bottom into view.
    void messageAfterANewGameStartsFromTheBottom()
    {
        GameFixture f;
        f->PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 151);  // sliding, hidden by a blink
        f->RestartGame();
        QVERIFY(!f->Timer2->isActive());
        f->PrintScroll(QStringLiteral("OK.. EXTRA BONUS COMPLETATO VINCI 30$"), colors::Red, 0);
        QCOMPARE(f->Ticker.TickerState, int16_t(0));
        QCOMPARE(f->Ticker.TickerBlink, int16_t(0));
        QVERIFY(!f->PicMove->isHidden());
        ticks(*f, 61);
        QCOMPARE(stripPos(*f), QPoint(0, 2));
        // A blinking message after it hides on odd ticks again.
        f->PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 1);
        QVERIFY(f->PicMove->isHidden());
    }

    void emptyTextMovesAGrayStrip()
    {
        GameFixture f;
        f->PrintScroll(QString(), colors::Yellow, 0);
        QCOMPARE(f->PicMove->image(), printedOnBlank(*f->PicMove, 0, 0, QString(), colors::Yellow));
        int n = 0;
        while (f->Timer2->isActive() && n < 1000) {
            f->Timer2_Timer();
            ++n;
        }
        QCOMPARE(n, 382);
    }
};

QTEST_MAIN(TickerStripTest)
#include "test_ticker_strip.moc"
