// The status line and what it says at each step: the window keeps its size
// whatever is said, a line too long is cut on screen and whole for the
// tooltip and a screen reader; the hunt's outcome and a wrong press shown with
// the money as the game leaves it before the window stands still; a game
// lost to a fine or a purchase says why; the business clock ticks in view;
// a property that cannot be bought says what it needs; a game over from a
// stake above the money shows no stake below 1 and no negative payout.

#include <QAccessible>
#include <QRadioButton>
#include <QMouseEvent>
#include <QtTest>

#include <algorithm>
#include <numeric>

#include "business/catalogue.h"
#include "business/fine_report.h"
#include "support/game_fixture.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// Every process of events a layout change needs has run.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Twice the cost of every work of property p not yet done.
int32_t fineOf(const GameState &s, int p)
{
    int32_t fine = 0;
    for (int w = 0; w < kWorks; ++w)
        if (s.workDone(w, p) == 0)
            fine += 2 * s.WorkCost[w][p];
    return fine;
}

QString clockLine(const QString &time, int32_t fine, bool newCosts = false)
{
    return QStringLiteral("Ispezione tra %1, multa %2$%3")
        .arg(time)
        .arg(fine)
        .arg(newCosts ? QStringLiteral(" (costi nuovi)") : QString());
}

}  // namespace

class StatusLineTest : public QObject {
    Q_OBJECT
private slots:
    // The longest lines the game says (a spin that offers holds, raises the
    // level and starts a hunt; the hunt's task and outcome; a save) leave the
    // window at the size it had at start. Each is cut on screen with "…" and
    // whole in the tooltip and for a screen reader's "read the status bar".
    void theWindowKeepsItsSizeWhateverIsSaid()
    {
        GameFixture f;
        f->resize(643, 355);  // the game's size
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        settle();
        const QSize atStart = f->frameGeometry().size();
        StatusLine &status = f->statusLine();

        QStringList said;
        const auto check = [&](const char *step) {
            settle();
            QCOMPARE(f->frameGeometry().size(), atStart);
            QVERIFY2(f->minimumSizeHint().width() <= atStart.width(), step);
            const QString line = status.text();
            said << line;
            QCOMPARE(status.lineLabel()->toolTip(), line);
            QCOMPARE(accessibleName(status.lineLabel()), line);
            const QString shown = status.shownText();
            QVERIFY2(status.lineLabel()->fontMetrics().horizontalAdvance(shown)
                         <= status.lineLabel()->contentsRect().width(),
                     step);
            if (shown != line)
                QVERIFY2(shown.endsWith(QChar(0x2026)) && line.startsWith(shown.chopped(1)),
                         qPrintable(QStringLiteral("%1: \"%2\"").arg(QLatin1String(step), shown)));
        };

        // A pair of light bulbs: the tenth win raises the level (which closes
        // the holds it offered) and a hunt starts.
        f->state().WinCount = 9;
        spinTo(*f, {7, 7, 1, 2, 3});
        QVERIFY(!status.text().contains(QStringLiteral("HOLD disponibili")));
        QVERIFY(status.text().contains(QStringLiteral("bonus aumentato al livello 2")));
        check("spin");
        QVERIFY(status.shownText().endsWith(QChar(0x2026)));  // longer than the window
        f->session().game().huntTick();
        QVERIFY(status.text().startsWith(QStringLiteral("Trova lampadina")));
        check("hunt's task");
        f->session().game().startHunt(7, 1, 560);
        f->session().game().huntTick();
        QVERIFY(status.text().contains(QStringLiteral("tempo scaduto")));
        check("hunt's outcome");
        f->savePanel().SaveGame_Click();
        f->savePanel().TextPlay_Click(3);
        f->savePanel().ButPlay_Click(1);
        QVERIFY(status.text().startsWith(QStringLiteral("Partita salvata")));
        check("save");
        QCOMPARE(said.size(), 4);
    }

    // The hunt's outcome, and a wrong press, stand on the status line with
    // the money the board shows while the window stands still, before the
    // five seconds: the bonus of three finds and the lost stake are already
    // taken; the time-up's payment or penalty comes after them.
    void huntOutcomeIsShownBeforeItsPause_data()
    {
        QTest::addColumn<int>("finds");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("wrongPress");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("money");
        QTest::addColumn<int>("moneyAfter");
        QTest::newRow("completed") << 3 << 20 << false
                                   << "Caccia al simbolo completata, vinti 30$, denaro 130$" << "130$" << 130;
        QTest::newRow("time up with a find") << 1 << 1 << false << "Caccia al simbolo, tempo scaduto: prendi 10$"
                                             << "100$" << 110;
        QTest::newRow("time up with none") << 0 << 1 << false << "Caccia al simbolo, tempo scaduto: perdi 30$"
                                           << "100$" << 70;
        QTest::newRow("wrong press") << 0 << 20 << true << "Sbagliato, persi 10$, denaro 90$" << "90$" << 90;
    }
    void huntOutcomeIsShownBeforeItsPause()
    {
        QFETCH(int, finds);
        QFETCH(int, ticks);
        QFETCH(bool, wrongPress);
        QFETCH(QString, line);
        QFETCH(QString, money);
        QFETCH(int, moneyAfter);
        GameFixture f;
        f->session().game().startHunt(7, int16_t(ticks), 630);
        f->state().HuntHits = int16_t(finds);
        QString statusAtPause, moneyAtPause;
        f.platform.onEvents = [&] {
            if (!f.platform.blocks.empty())
                return;  // the last events before the pause are what it shows
            statusAtPause = f->statusLine().text();
            moneyAtPause = f->board().LabConti()[0]->text();
        };
        if (wrongPress) {
            f->session().game().huntTick();
            f->state().HuntShown = 8;
            f->session().game().pressHunt(8);
        } else {
            f->session().game().huntTick();
        }
        QCOMPARE(f.platform.blocks.size(), std::size_t(1));
        QCOMPARE(statusAtPause, line);
        QCOMPARE(moneyAtPause, money);
        QCOMPARE(f->state().Money, moneyAfter);
        QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("%1$").arg(moneyAfter));
    }

    // A game lost to an inspection's fine, or to a purchase the money no
    // longer covers, says why while "HAI FINITO I TUOI SOLDI!!" is open.
    void aGameLostSaysWhy()
    {
        GameFixture f;
        f->state().Money = 5;
        f->state().InspectionTicks = int16_t(f->state().InspectionPeriod - 1);
        const int32_t fine = inspectProperties(f->state()).fine;
        QVERIFY(fine > 5);
        QString atGameOver;
        f.platform.onBox = [&](const ShownBox &box) {
            if (box.text == QStringLiteral("HAI FINITO I TUOI SOLDI!!"))
                atGameOver = f->statusLine().text();
        };
        f->session().game().clockTick();
        QCOMPARE(atGameOver, QStringLiteral("Multa di %1$ con 5$: partita persa").arg(fine));
        QCOMPARE(f->state().Money, 100);

        atGameOver.clear();
        f->state().Money = 250;
        f.platform.answers.push_back(BoxAnswer::Yes);
        QCOMPARE(int(f->session().game().buy(2)), int(Purchase::GameLost));
        QCOMPARE(atGameOver, QStringLiteral("Acquisto di Uffici Classe 3 per 300$ con 250$: partita persa"));
    }

    // The business clock's part of the status line: the time to the next
    // inspection and the fine it would take now, each second and at every
    // change of works or ownership; the fine the menu's new work costs made
    // says so, until something else moves it.
    void theClockTicksInView()
    {
        GameFixture f;
        StatusLine &status = f->statusLine();
        GameState &s = f->state();
        int32_t fine = fineOf(s, 0);
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("20:00"), fine));
        QCOMPARE(accessibleName(status.clockLabel()), status.clockText());
        f->session().game().clockTick();
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("19:59"), fine));
        for (int i = 0; i < 59; ++i)
            f->session().game().clockTick();
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("19:00"), fine));

        // A purchase adds the missing works of the property bought.
        s.Money = 1000;
        f.platform.answers.push_back(BoxAnswer::Yes);
        QCOMPARE(int(f->session().game().buy(1)), int(Purchase::Bought));
        fine += fineOf(s, 1);
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("19:00"), fine));
        // A work done takes its part away.
        s.SelKind = 0;
        s.SelClass = 0;
        fine -= 2 * s.WorkCost[0][0];
        QCOMPARE(int(f->session().game().doWork(0)), int(Work::Done));
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("19:00"), fine));

        // The menu opened: its new work costs move the fine, and the clock says why.
        for (int tries = 0; tries < 50 && fineOf(s, 0) + fineOf(s, 1) == fine; ++tries)
            f->business().ManControl_Click();
        const int32_t redrawn = fineOf(s, 0) + fineOf(s, 1);
        QVERIFY(redrawn != fine);
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("19:00"), redrawn, true));
        QVERIFY(status.text().startsWith(
            QStringLiteral("Costi dei lavori estratti di nuovo: multa prevista da %1$ a %2$. ").arg(fine).arg(redrawn)));
        f->session().game().clockTick();
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("18:59"), redrawn, true));
        // A work done moves it again: the note goes.
        QCOMPARE(int(f->session().game().doWork(1)), int(Work::Done));
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("18:59"), redrawn - 2 * s.WorkCost[1][0]));

        // With every work done the costs drawn anew move nothing, and nothing is said of them.
        for (int p : {0, 1})
            for (int w = 0; w < kWorks; ++w)
                s.workDone(w, p) = 1;
        f->business().ManControl_Click();
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("18:59"), 0));
        QVERIFY(status.text().startsWith(QStringLiteral("Prossima ispezione")));
        // A new game starts the count again.
        f->RestartGame();
        QCOMPARE(status.clockText(), clockLine(QStringLiteral("20:00"), fineOf(s, 0)));
    }

    // A property the money does not buy is greyed, and says why: its
    // tooltip and its name for a screen reader give the money it needs, and
    // a click on it puts the reason on the status line. One it can buy says nothing of it.
    void aPropertyThatCannotBeBoughtSaysWhy()
    {
        GameFixture f;
        f->state().Money = 250;
        f->business().ManControl_Click();
        f->business().OptionIMM()[1]->click();
        ClassicButton *dear = f->business().ClasseIMM()[2];  // Uffici Classe 3, 300$
        ClassicButton *cheap = f->business().ClasseIMM()[1];  // Uffici Classe 2, 200$
        QVERIFY(!dear->isEnabled());
        QVERIFY(cheap->isEnabled());
        const QString why = QStringLiteral("Uffici Classe 3 costa 300$: servono almeno 301$, denaro 250$");
        QCOMPARE(dear->toolTip(), why);
        QCOMPARE(dear->accessibleDescription(), why);
        QVERIFY(accessibleName(dear).endsWith(QStringLiteral(", servono almeno 301$")));
        QVERIFY(cheap->toolTip().isEmpty());
        QVERIFY(!accessibleName(cheap).contains(QStringLiteral("servono")));

        QTest::mouseClick(dear, Qt::LeftButton);
        QCOMPARE(f->statusLine().text(), why);
        QVERIFY(f.platform.boxes.empty());

        // More money: the reason goes with the grey.
        f->state().Money = 301;
        emit f->session().stateChanged(changed::Money);
        QVERIFY(dear->isEnabled());
        QVERIFY(dear->toolTip().isEmpty());
        QVERIFY(dear->accessibleDescription().isEmpty());
    }

    // A lost spin at a stake above the money left: the money stays as the
    // rules leave it (below zero), but the board shows no stake below 1 and
    // no negative payout under "HAI FINITO I TUOI SOLDI!!"; the new game
    // restores 100$ and 10.
    void aGameOverShowsNoStakeBelowOne()
    {
        GameFixture f;
        f->state().Money = 2;
        f->state().Bet = 25;
        QString stakeAtBox, moneyAtBox;
        int lowestPayout = 1;
        f.platform.onBox = [&](const ShownBox &) {
            stakeAtBox = f->board().LabConti()[1]->text();
            moneyAtBox = f->board().LabConti()[0]->text();
            for (int s = 1; s <= kSymbols; ++s)
                for (int n = 2; n <= 5; ++n)
                    lowestPayout = std::min<int>(lowestPayout, f->state().Payout[s][n]);
        };
        spinTo(*f, {1, 2, 3, 4, 6});
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("HAI FINITO I TUOI SOLDI!!")});
        QCOMPARE(stakeAtBox, QStringLiteral("1"));
        QCOMPARE(moneyAtBox, QStringLiteral("-23$"));
        QCOMPARE(lowestPayout, 0);
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(int(f->state().Bet), 10);
        QCOMPARE(f->board().LabConti()[1]->text(), QStringLiteral("10"));
    }
};

QTEST_MAIN(StatusLineTest)
#include "test_status_line.moc"
