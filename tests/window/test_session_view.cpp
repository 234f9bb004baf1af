// A view that only listens to the game session hears of every change, and the
// board and the panels show each change at once; a question the player must
// answer holds what costs money.

#include <QtTest>

#include <QSignalSpy>

#include "app/game_session.h"
#include "app/status_line.h"
#include "support/game_fixture.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"

using namespace borvantia;
using borvantia::test::GameFixture;
using borvantia::test::spinTo;

namespace {

// What a view made of the session's signals alone sees.
struct ListeningView : QObject {
    unsigned changes = 0;
    int began = 0, loaded = 0, settled = 0, huntsEnded = 0;
    QStringList told;
    explicit ListeningView(GameSession &session)
    {
        connect(&session, &GameSession::stateChanged, this, [this](unsigned what) { changes |= what; });
        connect(&session, &GameSession::gameBegan, this, [this] { ++began; });
        connect(&session, &GameSession::gameLoaded, this, [this] { ++loaded; });
        connect(&session, &GameSession::spinSettled, this, [this] { ++settled; });
        connect(&session, &GameSession::huntEnded, this, [this] { ++huntsEnded; });
        connect(&session, &GameSession::told, this, [this](const QString &s) { told << s; });
    }
    bool saw(unsigned flag)
    {
        const bool seen = (changes & flag) == flag;
        changes = 0;
        return seen;
    }
};

QString boardMoney(GameFixture &f)
{
    return f->board().LabConti()[0]->text();
}

}  // namespace

class SessionView : public QObject {
    Q_OBJECT
private slots:
    void everyChangeIsAnnouncedAndShownAtOnce()
    {
        GameFixture f;
        ListeningView view(f->session());
        f->state().Money = 1000;

        // A purchase.
        f.platform.answers = {BoxAnswer::Yes};
        QCOMPARE(f->session().game().buy(1), Purchase::Bought);
        QVERIFY(view.saw(changed::Money | changed::Properties));
        QCOMPARE(boardMoney(f), QStringLiteral("800$"));
        QCOMPARE(f->business().LabMyMoney()->text(), QStringLiteral("800$"));

        // A work on the property just bought.
        f->state().WorkCost[0][1] = 150;
        QCOMPARE(f->session().game().doWork(0), Work::Done);
        QVERIFY(view.saw(changed::Money | changed::Works));
        QCOMPARE(boardMoney(f), QStringLiteral("650$"));

        // A deposit.
        f->session().game().bank(BankButton::Deposit);
        QVERIFY(view.saw(changed::Money | changed::Bank));
        QCOMPARE(boardMoney(f), QStringLiteral("550$"));
        QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("550$"));
        QCOMPARE(f->business().LabBanca()->text(), QStringLiteral("100$"));
        QCOMPARE(f->statusLine().text(), QStringLiteral("Versati 100$, conto 100$, denaro 550$"));

        // A fine.
        f->state().Money = 100000;
        f->state().InspectionTicks = static_cast<int16_t>(f->state().InspectionPeriod - 1);
        f->session().game().clockTick();
        QVERIFY(view.saw(changed::Money));
        QVERIFY(f->state().Money < 100000);
        QCOMPARE(boardMoney(f), QStringLiteral("%1$").arg(f->state().Money));

        // A spin.
        spinTo(*f, {1, 2, 3, 4, 6});
        QVERIFY(view.saw(changed::Money));
        QCOMPARE(view.settled, 1);
        QVERIFY2(f->statusLine().text().startsWith(QStringLiteral("Rulli: ")), qPrintable(f->statusLine().text()));

        // A hunt to its end.
        f->state().Money = 5000;
        f->session().startHunt(5, 1, 100);
        while (f->session().huntTimer()->isActive())
            f->session().game().huntTick();
        QCOMPARE(view.huntsEnded, 1);
        QVERIFY(view.saw(changed::Money));
        QCOMPARE(boardMoney(f), QStringLiteral("%1$").arg(f->state().Money));

        // A load and a new game: everything.
        GameState saved = f->state();
        saved.Money = 4321;
        f->session().load(saved);
        QCOMPARE(view.loaded, 1);
        QVERIFY(view.saw(changed::Everything));
        QCOMPARE(boardMoney(f), QStringLiteral("4321$"));
        f->RestartGame();
        QCOMPARE(view.began, 1);
        QVERIFY(view.saw(changed::Everything));
        QCOMPARE(boardMoney(f), QStringLiteral("100$"));
    }

    // While "Avviare una Nuova Partita?" is open, the hunt's time and the
    // business clock stand still; answered No, they go on.
    void aQuestionHoldsTheHuntAndTheClock()
    {
        GameFixture f;
        f->session().businessClock().start();
        f->session().startHunt(5, 20, 630);
        QVERIFY(f->session().huntTimer()->isActive());
        bool huntRan = true, clockRan = true;
        f.platform.onBox = [&](const borvantia::test::ShownBox &) {
            huntRan = f->session().huntTimer()->isActive();
            clockRan = f->session().businessClock().isActive();
        };
        f->NewGame_Click();  // answered No
        QVERIFY(!huntRan);
        QVERIFY(!clockRan);
        QVERIFY(f->session().huntTimer()->isActive());
        QVERIFY(f->session().businessClock().isActive());
        QVERIFY(f->hunt().running());
    }

    // The status line says what happened, in the words a screen reader hears.
    void theStatusLineSaysWhatHappened()
    {
        GameFixture f;
        f->state().Money = 150;
        f->state().BankBalance = 150;
        f->business().ButBanca_Click(0);
        QCOMPARE(f->statusLine().text(),
                 QStringLiteral("Prelievo rifiutato: in banca devono restare almeno 100$, conto 150$, denaro 150$"));
        // A save says so, with the slot, the name and the money.
        f->state().Money = 288;
        f->savePanel().SaveGame_Click();
        f->savePanel().TextPlay_Click(3);
        f->savePanel().TextPlay()[3]->setText(QStringLiteral("ANNA"));
        f->savePanel().ButPlay_Click(1);
        QCOMPARE(f->statusLine().text(), QStringLiteral("Partita salvata nello slot 4: ANNA, 288$"));
        // A hunt shows its task and seconds.
        f->session().startHunt(7, 20, 630);
        f->session().game().huntTick();
        QVERIFY2(f->statusLine().text().startsWith(QStringLiteral("Trova ")), qPrintable(f->statusLine().text()));
        QVERIFY2(f->statusLine().text().contains(QStringLiteral("3 volte")), qPrintable(f->statusLine().text()));
        QVERIFY2(f->statusLine().text().endsWith(QStringLiteral("o perdi 30$")), qPrintable(f->statusLine().text()));
        // The line sits under the ticker: the board keeps its pixels.
        QCOMPARE(f->ticker().frame()->geometry(), QRect(0, 264, 633, 33));
    }
};

QTEST_MAIN(SessionView)
#include "test_session_view.moc"
