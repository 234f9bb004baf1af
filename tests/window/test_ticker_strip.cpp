// The ticker on the board: PrintScroll prints the message on the strip below
// the frame, tickerTimer moves it tick by tick, and a new message cuts the running
// one short and always starts from the bottom, shown.

#include <QElapsedTimer>
#include <QFile>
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
    return f.ticker().strip()->pos() - f.ticker().frame()->contentsRect().topLeft();
}

// How long this thread has waited, runnable, for a processor (Linux
// scheduler statistics; 0 where they are missing).
qint64 processorWaitNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() >= 2 ? fields[1].toLongLong() : 0;
}

void ticks(Form1 &f, int n)
{
    for (int i = 0; i < n; ++i)
        f.ticker().tick();
}

}  // namespace

class TickerStripTest : public QObject {
    Q_OBJECT
private slots:
    void aMessageRisesThenSlidesOut()
    {
        GameFixture f;
        const QString text = QStringLiteral("OK.. EXTRA BONUS COMPLETATO VINCI 30$");
        f->ticker().PrintScroll(text, colors::Red, 0);
        QVERIFY(f->ticker().timer()->isActive());
        QCOMPARE(f->ticker().timer()->interval(), TickerController::kIntervalMs);
        QCOMPARE(f->ticker().strip()->image(), printedOnBlank(*f->ticker().strip(), 0, 0, text, colors::Red));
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
        QVERIFY(f->ticker().timer()->isActive());
        ticks(*f, 1);
        QVERIFY(!f->ticker().timer()->isActive());        // tick 382: the end
        QCOMPARE(stripPos(*f), QPoint(638, 2));
        QVERIFY(!f->ticker().strip()->isHidden());
    }

    void blinkingMessageEndsShown()
    {
        GameFixture f;
        f->ticker().PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 1);
        QVERIFY(f->ticker().strip()->isHidden());
        ticks(*f, 1);
        QVERIFY(!f->ticker().strip()->isHidden());
        ticks(*f, 380);
        QVERIFY(!f->ticker().timer()->isActive());
        QVERIFY(!f->ticker().strip()->isHidden());
        // A steady message after it is shown throughout.
        f->ticker().PrintScroll(QStringLiteral("OOOHH.. HAI PERSO UN BONUS "), colors::Red, 0);
        for (int i = 0; i < 382; ++i) {
            f->ticker().tick();
            QVERIFY(!f->ticker().strip()->isHidden());
        }
    }

    // Cut short on a tick that hid the strip: the new message is shown all
    // the same and starts its course from the bottom.
    void newMessageCutsABlinkingOneShort()
    {
        GameFixture f;
        f->ticker().PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 101);
        QVERIFY(f->ticker().strip()->isHidden());
        const QString text = QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$");
        f->ticker().PrintScroll(text, colors::DarkRed, 0);
        QVERIFY(f->ticker().timer()->isActive());
        QCOMPARE(f->state().TickerLamp, int16_t(0));
        QVERIFY(!f->ticker().strip()->isHidden());
        QCOMPARE(f->ticker().strip()->image(), printedOnBlank(*f->ticker().strip(), 0, 0, text, colors::DarkRed));
        QCOMPARE(stripPos(*f), QPoint(0, 33));
        ticks(*f, 1);
        QCOMPARE(stripPos(*f), QPoint(0, 32));
        QVERIFY(!f->ticker().strip()->isHidden());
    }

    // A new game stops the ticker half-way through its slide; the next message
    // still rises from the bottom into view.
    void messageAfterANewGameStartsFromTheBottom()
    {
        GameFixture f;
        f->ticker().PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 151);  // sliding, hidden by a blink
        f->RestartGame();
        QVERIFY(!f->ticker().timer()->isActive());
        f->ticker().PrintScroll(QStringLiteral("OK.. EXTRA BONUS COMPLETATO VINCI 30$"), colors::Red, 0);
        QCOMPARE(f->ticker().motion().TickerState, int16_t(0));
        QCOMPARE(f->ticker().motion().TickerBlink, int16_t(0));
        QVERIFY(!f->ticker().strip()->isHidden());
        ticks(*f, 61);
        QCOMPARE(stripPos(*f), QPoint(0, 2));
        // A blinking message after it hides on odd ticks again.
        f->ticker().PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        ticks(*f, 1);
        QVERIFY(f->ticker().strip()->isHidden());
    }

    // The real timer: a message of 382 ticks is readable, about six seconds
    // from the first tick to the last. Ticks never come early, so the course
    // takes at least 5.5 seconds; on a busy machine ticks also wait for the
    // processor, and that wait is not counted against the 6.5 seconds.
    void aMessageTakesAboutSixSecondsOnTheRealTimer()
    {
        GameFixture f;
        QElapsedTimer clock;
        const qint64 waitedBefore = processorWaitNs();
        f->ticker().PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, 1);
        clock.start();
        int delivered = 0;
        connect(f->ticker().timer(), &QTimer::timeout, [&delivered] { ++delivered; });
        QTRY_VERIFY_WITH_TIMEOUT(!f->ticker().timer()->isActive(), 30000);
        const qint64 ms = clock.elapsed();
        const qint64 waitedMs = (processorWaitNs() - waitedBefore) / 1000000;
        qInfo("382 ticks in %lld ms, %lld ms of them waiting for the processor", ms, waitedMs);
        QCOMPARE(delivered, 382);
        QVERIFY2(ms >= 5500, qPrintable(QString::number(ms)));
        QVERIFY2(ms - waitedMs <= 6500, qPrintable(QString::number(ms - waitedMs)));
    }

    void emptyTextMovesAGrayStrip()
    {
        GameFixture f;
        f->ticker().PrintScroll(QString(), colors::Yellow, 0);
        QCOMPARE(f->ticker().strip()->image(), printedOnBlank(*f->ticker().strip(), 0, 0, QString(), colors::Yellow));
        int n = 0;
        while (f->ticker().timer()->isActive() && n < 1000) {
            f->ticker().tick();
            ++n;
        }
        QCOMPARE(n, 382);
    }
};

QTEST_MAIN(TickerStripTest)
#include "test_ticker_strip.moc"
