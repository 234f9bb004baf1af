// The symbol hunt through the controller: its start and ticks, the surface,
// hits and wrong clicks, completion and time-up with their texts, blocks and
// ticker messages, and the end steps.

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <array>

#include "core/colors.h"
#include "support/game_fixture.h"
#include "support/printed_text.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

// Puts the popped-up symbol at (100, 50) after a tick.
void popUp(Form1 &f, int16_t symbol)
{
    f.state().HuntX = 100;
    f.state().HuntY = 50;
    f.state().HuntShown = symbol;
}

void click(Form1 &f, int x = 110, int y = 60)
{
    QTest::mouseClick(f.hunt().huntSurface(), Qt::LeftButton, {}, QPoint(x, y) + f.hunt().huntSurface()->contentsRect().topLeft());
}

// The rows of a symbol at (x, 96) that the surface shows: the lowest copy is
// cut off by its bottom edge.
int visibleRows(Form1 &f) { return std::min(31, f.hunt().huntSurface()->image().height() - 96); }

// The 31 x rows block at (x, y) of the surface.
QImage block(Form1 &f, int x, int y) { return f.hunt().huntSurface()->image().copy(x, y, 31, visibleRows(f)); }

bool blank(Form1 &f, int x, int y)
{
    QImage b(31, visibleRows(f), f.hunt().huntSurface()->image().format());
    b.fill(toQColor(f.hunt().huntSurface()->BackColor()));
    return block(f, x, y) == b;
}

void tickerShows(Form1 &f, const QString &text, int32_t color)
{
    QVERIFY(f.ticker().timer()->isActive());
    QCOMPARE(f.state().TickerLamp, int16_t(0));
    QCOMPARE(f.ticker().strip()->image(), printedOnBlank(*f.ticker().strip(), 0, 0, text, color));
}


}  // namespace

class HuntTest : public QObject {
    Q_OBJECT
private slots:
    // "Caccia lenta" in the "?" menu: a hunt's ticks last twice as long, the
    // same number of them, and the choice is kept for the next run.
    void slowHuntIsChosenFromTheMenu()
    {
        QTemporaryDir settingsDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        GameFixture f;
        QAction *entry = nullptr;
        for (QAction *a : f->menus().helpMenu->actions())
            if (a->text() == QStringLiteral("Caccia lenta"))
                entry = a;
        QVERIFY(entry);
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->isChecked());
        f->session().startHunt(7, 20, 630);
        QCOMPARE(f->session().huntTimer()->interval(), 630);
        f->session().huntTimer()->stop();

        entry->setChecked(true);
        QVERIFY(QSettings().value(QStringLiteral("caccia/lenta")).toBool());
        f->session().startHunt(7, 20, 630);
        QCOMPARE(f->session().huntTimer()->interval(), 1260);
        QCOMPARE(f->session().game().huntTimeLeft(), 20.0f);
        f->session().huntTimer()->stop();
        // A new window (the next run) starts with the choice made.
        GameFixture next;
        bool checked = false;
        for (QAction *a : next->menus().helpMenu->actions())
            checked = checked || (a->text() == QStringLiteral("Caccia lenta") && a->isChecked());
        QVERIFY(checked);
        entry->setChecked(false);
        QVERIFY(!QSettings().value(QStringLiteral("caccia/lenta")).toBool());
    }

    void startThenFirstTickShowsTheSurface()
    {
        GameFixture f;
        f->session().startHunt(8, 20, 630);
        QCOMPARE(f->state().HuntSymbol, int16_t(8));
        QCOMPARE(f->session().game().huntTimeLeft(), 20.0f);
        QVERIFY(f->session().huntTimer()->isActive());
        QCOMPARE(f->session().huntTimer()->interval(), 630);
        QVERIFY(f->hunt().huntSurface()->isHidden());  // nothing shown before the first tick
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("60"));

        f->session().game().huntTick();
        QVERIFY(!f->hunt().huntSurface()->isHidden());
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("19"));
        QVERIFY(f->state().HuntX >= 40 && f->state().HuntX <= 239);
        QVERIFY(f->state().HuntY >= 0 && f->state().HuntY <= 99);
        QVERIFY(f->state().HuntShown >= 5 && f->state().HuntShown <= 13);
        QVERIFY(!blank(*f, 1, 1));  // the symbol to find
        QVERIFY(f.platform.blocks.empty());
    }

    // A second winning spin during a hunt starts it again: the symbol to find,
    // the time and the interval are the new ones; the finds so far, the
    // popped-up symbol and the surface carry over.
    void aStartWhileOneRunsKeepsTheFinds()
    {
        GameFixture f;
        f->session().startHunt(8, 20, 630);
        f->session().game().huntTick();
        popUp(*f, 8);
        click(*f);
        const QImage surface = f->hunt().huntSurface()->image();
        f->session().startHunt(11, 60, 490);
        QCOMPARE(f->state().HuntSymbol, int16_t(11));
        QCOMPARE(f->session().game().huntTimeLeft(), 60.0f);
        QCOMPARE(f->session().huntTimer()->interval(), 490);
        QVERIFY(f->session().huntTimer()->isActive());
        QCOMPARE(f->state().HuntHits, int16_t(1));
        QCOMPARE(f->state().HuntShown, int16_t(8));
        QCOMPARE(QPoint(f->state().HuntX, f->state().HuntY), QPoint(100, 50));
        QVERIFY(!f->hunt().huntSurface()->isHidden());
        QCOMPARE(f->hunt().huntSurface()->image(), surface);
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("19"));

        // The next tick shows the new symbol with the one find beneath it.
        f->session().game().huntTick();
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("59"));
        QVERIFY(block(*f, 1, 1) != surface.copy(1, 1, 31, visibleRows(*f)));
        QCOMPARE(block(*f, 1, 32), block(*f, 1, 1));
        QVERIFY(blank(*f, 1, 64));
    }

    void twoHitsBeforeATickDrawTwoCopies()
    {
        GameFixture f;
        f->session().startHunt(8, 20, 630);
        f->session().game().huntTick();
        popUp(*f, 8);
        click(*f);
        click(*f);
        QCOMPARE(f->state().HuntHits, int16_t(2));
        QCOMPARE(f.platform.beeps, 2);
        QCOMPARE(f->state().Money, 100);
        f->session().game().huntTick();
        const QImage wanted = block(*f, 1, 1);
        QCOMPARE(block(*f, 1, 32), wanted);
        QCOMPARE(block(*f, 1, 64), wanted);
        QVERIFY(blank(*f, 1, 96));
        QVERIFY(f->session().huntTimer()->isActive());
    }

    void clickOnTheBorderDoesNothing()
    {
        GameFixture f;
        f->session().startHunt(8, 20, 630);
        f->session().game().huntTick();
        popUp(*f, 9);  // a wrong symbol: a counted click would cost the stake
        for (QPoint p : {QPoint(100, 60), QPoint(132, 60), QPoint(110, 50), QPoint(110, 82)})
            click(*f, p.x(), p.y());
        QCOMPARE(f->state().Money, 100);
        QVERIFY(f.platform.blocks.empty());
        popUp(*f, 8);
        click(*f, 101, 51);
        QCOMPARE(f->state().HuntHits, int16_t(1));
    }

    // From two hits to four between two completion tests: no completion; the
    // hunt runs until the time is up and pays for the four.
    void skippingThreeRunsToTheTimeUp()
    {
        GameFixture f;
        f->session().startHunt(8, 20, 630);
        f->session().game().huntTick();
        popUp(*f, 8);
        click(*f);
        click(*f);
        f->session().game().huntTick();
        popUp(*f, 8);
        click(*f);
        click(*f);
        QCOMPARE(f->state().HuntHits, int16_t(4));
        f->session().game().huntTick();
        QVERIFY(f->session().huntTimer()->isActive());
        QCOMPARE(block(*f, 1, 96), block(*f, 1, 1));  // three copies at most
        int tick = 3;
        while (f->session().huntTimer()->isActive() && tick < 50) {
            f->session().game().huntTick();
            ++tick;
        }
        QCOMPARE(tick, 20);
        QCOMPARE(f->state().Money, 140);
        QCOMPARE(f.platform.blocks, std::vector<int>{5000});
        tickerShows(*f, QStringLiteral("OPS.. TEMPO SCADUTO PRENDI 40$"), colors::Red);
        QVERIFY(showsText(*f->hunt().huntSurface(), 100, 40, QStringLiteral("INCOMPLETO"), f->hunt().huntSurface()->ForeColor()));
        QVERIFY(f->hunt().huntSurface()->isHidden());
        QCOMPARE(f->state().HuntHits, int16_t(0));
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("0"));
    }

    void completionOnTheLastTickIsACompletion()
    {
        GameFixture f;
        f->state().BonusLevel = 2;
        f->session().startHunt(6, 1, 560);
        f->state().HuntHits = 3;
        f->session().game().huntTick();
        QCOMPARE(f->state().Money, 160);
        QVERIFY(showsText(*f->hunt().huntSurface(), 100, 10, QStringLiteral("EXTRA BONUS"), f->hunt().huntSurface()->ForeColor()));
        QVERIFY(showsText(*f->hunt().huntSurface(), 100, 40, QStringLiteral("COMPLETATO"), f->hunt().huntSurface()->ForeColor()));
        QCOMPARE(f.platform.blocks, std::vector<int>{5000});
        tickerShows(*f, QStringLiteral("OK.. EXTRA BONUS COMPLETATO VINCI 60$"), colors::Red);
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("60"));  // no countdown on that tick
        QCOMPARE(f->session().game().huntTimeLeft(), 1.0f);
        QVERIFY(!f->session().huntTimer()->isActive());
        QVERIFY(f->hunt().huntSurface()->isHidden());
        QCOMPARE(f->state().HuntHits, int16_t(0));
        QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("160$"));
    }

    // The outcome stands on the plain surface: the last symbol that popped up
    // is gone from under it, wherever it stood.
    void outcomeNotCoveredByTheLastSymbol()
    {
        GameFixture f;
        f->session().startHunt(6, 1, 560);
        f->state().HuntHits = 3;
        f->session().game().huntTick();
        const PictureBox &surface = *f->hunt().huntSurface();
        const int32_t ink = surface.ForeColor();
        QImage expected = printedOnBlank(surface, 100, 10, QStringLiteral("EXTRA BONUS"), ink);
        {
            QPainter p(&expected);
            p.setFont(surface.font());
            p.setPen(toQColor(ink));
            p.drawText(QPointF(100, 40 + QFontMetrics(surface.font()).ascent()), QStringLiteral("COMPLETATO"));
        }
        const qreal r = surface.image().devicePixelRatio();
        const QRect spot = QRectF(f->state().HuntX * r, f->state().HuntY * r, 31 * r, 31 * r).toRect() & surface.image().rect();
        QVERIFY(!spot.isEmpty());
        QCOMPARE(surface.image().copy(spot), expected.copy(spot));
    }

    void timeUp_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("money");
        QTest::addColumn<QString>("ticker");
        QTest::addColumn<int>("color");
        QTest::newRow("no find") << 0 << 70 << "OPS.. TEMPO SCADUTO PERDI 30$" << int(colors::DarkRed);
        QTest::newRow("one find") << 1 << 110 << "OPS.. TEMPO SCADUTO PRENDI 10$" << int(colors::Red);
        QTest::newRow("two finds") << 2 << 120 << "OPS.. TEMPO SCADUTO PRENDI 20$" << int(colors::Red);
    }
    void timeUp()
    {
        QFETCH(int, hits);
        QFETCH(int, money);
        QFETCH(QString, ticker);
        QFETCH(int, color);
        GameFixture f;
        f->session().startHunt(12, 3, 630);
        f->state().HuntHits = int16_t(hits);
        f->session().game().huntTick();
        f->session().game().huntTick();
        QVERIFY(f->session().huntTimer()->isActive());
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("1"));
        f->session().game().huntTick();  // tick number 3 of 3
        QVERIFY(!f->session().huntTimer()->isActive());
        QCOMPARE(f->state().Money, money);
        tickerShows(*f, ticker, color);
        QVERIFY(showsText(*f->hunt().huntSurface(), 100, 40, QStringLiteral("INCOMPLETO"), f->hunt().huntSurface()->ForeColor()));
        QVERIFY(!showsText(*f->hunt().huntSurface(), 100, 40, QStringLiteral("COMPLETATO"), f->hunt().huntSurface()->ForeColor()));
        QCOMPARE(f.platform.blocks, std::vector<int>{5000});
    }

    // A wrong click takes the money to 0: the hunt goes on, and only its end
    // lowers the stake (to the smallest, never below it) and ends the game.
    void wrongClickTakingTheMoneyToZero()
    {
        GameFixture f;
        f->state().Money = 10;
        f->session().startHunt(8, 2, 630);
        f->session().game().huntTick();
        popUp(*f, 5);
        click(*f);
        QCOMPARE(f->state().Money, 0);
        QCOMPARE(f.platform.blocks, std::vector<int>{5000});
        QVERIFY(showsText(*f->hunt().huntSurface(), 100, 10, QStringLiteral("ERRATO PERDI 10$"), f->hunt().huntSurface()->ForeColor()));
        QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("0$"));
        QVERIFY(f.platform.boxes.empty());
        QVERIFY(f->session().huntTimer()->isActive());
        int16_t betAtGameOver = 0;
        f.platform.onBox = [&](const ShownBox &) { betAtGameOver = f->state().Bet; };
        f->session().game().huntTick();  // time up without a find: 30 more taken
        QCOMPARE(betAtGameOver, int16_t(1));
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("HAI FINITO I TUOI SOLDI!!")});
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().Bet, int16_t(10));
        QVERIFY(f->hunt().huntSurface()->isHidden());
    }

    void huntEndingBelowTheStakeLowersIt()
    {
        GameFixture f;
        f->state().Money = 35;
        f->state().Bet = 20;
        f->board().InitScreen();
        f->session().startHunt(8, 1, 630);
        f->state().HuntHits = 1;
        f->session().game().huntTick();
        QCOMPARE(f->state().Money, 55);
        QCOMPARE(f->state().Bet, int16_t(20));
        f->state().Money = 15;
        f->session().startHunt(8, 1, 630);
        f->session().game().huntTick();  // no find: 60 taken
        QCOMPARE(f.platform.boxes.size(), size_t(1));
        QCOMPARE(f->state().Money, 100);  // a new game
    }

    // No click sequence crashes the game: with the money near the bottom of
    // its range, wrong clicks and the end of the hunt stay in range.
    void moneyAtTheBottomOfItsRange()
    {
        GameFixture f;
        f->state().Money = std::numeric_limits<int32_t>::min() + 15;
        f->session().startHunt(8, 1, 630);
        popUp(*f, 9);
        f->hunt().huntSurface()->show();
        click(*f);
        click(*f);
        QCOMPARE(f->state().Money, std::numeric_limits<int32_t>::min());
        int16_t betAtGameOver = 0;
        f.platform.onBox = [&](const ShownBox &) { betAtGameOver = f->state().Bet; };
        f->session().game().huntTick();
        QCOMPARE(betAtGameOver, int16_t(1));
        QCOMPARE(f->state().Money, 100);
    }

    // Clicks handled where the tick lets events run are judged against the
    // spot drawn in that tick.
    void clicksDuringTheTickSeeItsSpot()
    {
        GameFixture f;
        f->session().startHunt(8, 20, 630);
        f.platform.onEvents = [&] {
            if (f->hunt().huntSurface()->isHidden())
                return;  // still being redrawn
            f.platform.onEvents = nullptr;
            f->state().HuntShown = f->state().HuntSymbol;
            f->hunt().huntSurfaceClicked(1, 0, float(f->state().HuntX + 5), float(f->state().HuntY + 5));
        };
        f->session().game().huntTick();
        QCOMPARE(f->state().HuntHits, int16_t(1));
    }

    // A hunt runs and the last dollar is lost on a spin: the game over stops
    // the hunt, the reels and the business clock before its box opens. Their
    // ticks still delivered under the box change nothing, no second box opens,
    // and the new game starts with the clock running and no trace of the hunt.
    void gameOverStopsTheHuntAndTheClocks()
    {
        GameFixture f;
        f->state().Money = 10;
        f->session().businessClock().start();
        f->session().startHunt(8, 2, 630);
        f->session().game().huntTick();  // one tick left
        stopOn(*f, {1, 2, 3, 4, 6});
        bool underBox = false;
        bool huntRan = true, clockRan = true;
        int32_t moneyAtBox = -1, moneyAfterTicks = -1;
        f.platform.onBox = [&](const ShownBox &) {
            if (underBox)
                return;
            underBox = true;
            huntRan = f->session().huntTimer()->isActive();
            clockRan = f->session().businessClock().isActive();
            moneyAtBox = f->state().Money;
            for (int k = 0; k < 3; ++k) {
                f->session().game().huntTick();
                f->session().game().reelTick();
                f->session().game().clockTick();
            }
            moneyAfterTicks = f->state().Money;
            underBox = false;
        };
        f->session().game().reelTick();

        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("HAI FINITO I TUOI SOLDI!!")});
        QVERIFY(!huntRan);
        QVERIFY(!clockRan);
        QCOMPARE(moneyAtBox, 0);
        QCOMPARE(moneyAfterTicks, 0);
        QVERIFY(f.platform.blocks.empty());
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().Bet, int16_t(10));
        QVERIFY(!f->session().huntTimer()->isActive());
        QVERIFY(!f->ticker().timer()->isActive());  // no ticker message of the old hunt
        QVERIFY(f->session().businessClock().isActive());
    }

    // A game lost elsewhere (a purchase, an inspection) while a hunt tick lets
    // events run: the new game begins there, and the rest of that tick, its
    // time-up and its penalty, belong to the old game and do not happen.
    void newGameInsideAHuntTickEndsThatTick()
    {
        GameFixture f;
        f->session().startHunt(8, 1, 630);
        f.platform.onEvents = [&] {
            if (f->hunt().huntSurface()->isHidden())
                return;
            f.platform.onEvents = nullptr;
            f->state().Money = 0;
            f->session().gameOver();
        };
        f->session().game().huntTick();
        QCOMPARE(f.platform.boxes.size(), std::size_t(1));
        QVERIFY(f.platform.blocks.empty());
        QCOMPARE(f->state().Money, 100);
        QVERIFY(!f->ticker().timer()->isActive());
        QVERIFY(!f->session().huntTimer()->isActive());
    }

    // A game saved with its money below zero (wrong clicks can leave it so) and
    // loaded while a hunt runs: the next lost spin ends the game. The stake,
    // lowered to that money under the game-over box, is never used: a hunt
    // tick delivered while the board is redrawn neither ends the hunt nor turns
    // the negative stake's penalty into a gain.
    void negativeMoneySaveEndsTheGame()
    {
        GameFixture f;
        f->state().Money = -1000;
        f->savePanel().TextPlay_Click(0);
        f->savePanel().ButPlay_Click(1);
        f->RestartGame();
        f->session().startHunt(8, 1, 630);
        f->savePanel().ButPlay_Click(0);
        QCOMPARE(f->state().Money, -1000);
        QCOMPARE(f->state().Bet, int16_t(10));
        QVERIFY(f->session().huntTimer()->isActive());

        stopOn(*f, {1, 2, 3, 4, 6});
        f.platform.onEvents = [&] {
            f.platform.onEvents = nullptr;
            f->session().game().huntTick();
        };
        int32_t moneyAtBox = 0;
        f.platform.onBox = [&](const ShownBox &) {
            moneyAtBox = f->state().Money;
            f->session().game().huntTick();
        };
        f->session().game().reelTick();
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("HAI FINITO I TUOI SOLDI!!")});
        QCOMPARE(moneyAtBox, -1010);
        QVERIFY(f.platform.blocks.empty());
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().Bet, int16_t(10));
        QVERIFY(!f->ticker().timer()->isActive());
    }
};

QTEST_MAIN(HuntTest)
#include "test_hunt.moc"
