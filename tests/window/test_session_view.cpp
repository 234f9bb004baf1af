// A view that only listens to the game session hears of every change, and the
// board and the panels show each change at once; a question the player must
// answer holds what costs money.

#include <QtTest>

#include <QSignalSpy>

#include <type_traits>
#include <utility>

#include "session/game_session.h"
#include "views/status_line.h"
#include "support/game_fixture.h"
#include "ui/classic_widgets.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"

using namespace borvantia;
using borvantia::test::GameFixture;
using borvantia::test::spinTo;

namespace {

// A view hands the session nothing but commands: what it reads is const.
static_assert(std::is_same_v<decltype(std::declval<GameSession &>().state()), const GameState &>);
static_assert(std::is_same_v<decltype(std::declval<GameSession &>().history()), const PlayHistory &>);

// What a view made of the session's signals alone sees.
struct ListeningView : QObject {
    const GameState &state;
    unsigned changes = 0;
    int began = 0, loaded = 0, settled = 0, huntsEnded = 0;
    QStringList told;
    // The stake and the paytable as the view read them at each change.
    int16_t stakeSeen = 0, topPayoutSeen = 0;
    explicit ListeningView(GameSession &session) : state(session.state())
    {
        connect(&session, &GameSession::stateChanged, this, [this] {
            stakeSeen = state.Bet;
            topPayoutSeen = state.Payout[17][5];
        });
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

        // A stake button: the paytable the view reads is the new stake's.
        for (int i = 0; i < 10; ++i)
            f->board().Punta_Click(1);
        QVERIFY(view.saw(changed::Stake | changed::Paytable));
        QCOMPARE(view.stakeSeen, int16_t(20));
        QCOMPARE(view.topPayoutSeen, int16_t(476));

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
        f->session().game().startHunt(5, 1, 100);
        while (f->session().huntTimer()->isActive())
            f->session().game().huntTick();
        QCOMPARE(view.huntsEnded, 1);
        QVERIFY(view.saw(changed::Money));
        QCOMPARE(boardMoney(f), QStringLiteral("%1$").arg(f->state().Money));

        // A load and a new game: everything.
        GameState saved = f->state();
        saved.Money = 4321;
        f->session().game().load(saved);
        QCOMPARE(view.loaded, 1);
        QVERIFY(view.saw(changed::Everything));
        QCOMPARE(boardMoney(f), QStringLiteral("4321$"));
        f->RestartGame();
        QCOMPARE(view.began, 1);
        QVERIFY(view.saw(changed::Everything));
        QCOMPARE(boardMoney(f), QStringLiteral("100$"));
    }

    // While "Avviare una Nuova Partita?" is open, the hunt's time and the
    // business clock stand still. Answered No, they go on; answered Yes, the
    // new game has no hunt; a game loaded while the question was open has
    // none of the old hunt's time either.
    void aQuestionHoldsTheHuntAndTheClock_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("loadWhileOpen");
        QTest::addColumn<bool>("huntGoesOn");
        QTest::newRow("No") << int(BoxAnswer::No) << false << true;
        QTest::newRow("Yes") << int(BoxAnswer::Yes) << false << false;
        QTest::newRow("No, a game loaded meanwhile") << int(BoxAnswer::No) << true << false;
    }
    void aQuestionHoldsTheHuntAndTheClock()
    {
        QFETCH(int, answer);
        QFETCH(bool, loadWhileOpen);
        QFETCH(bool, huntGoesOn);
        GameFixture f;
        f->session().businessClock().start();
        f->session().game().startHunt(5, 20, 630);
        QVERIFY(f->session().huntTimer()->isActive());
        bool huntRan = true, clockRan = true;
        const GameState saved = f->state();
        f.platform.answers = {BoxAnswer(answer)};
        f.platform.onBox = [&](const borvantia::test::ShownBox &) {
            huntRan = f->session().huntTimer()->isActive();
            clockRan = f->session().businessClock().isActive();
            if (loadWhileOpen)
                f->session().game().load(saved);
        };
        f->NewGame_Click();
        QVERIFY(!huntRan);
        QVERIFY(!clockRan);
        QCOMPARE(f->session().huntTimer()->isActive(), huntGoesOn);
        QVERIFY(f->session().businessClock().isActive());
        if (huntGoesOn)
            QVERIFY(f->hunt().running());
    }

    // The words about the holds and the HOLD toggles agree at the end of
    // every settlement: the labels are enabled exactly while the game has
    // them open, the status line says "HOLD disponibili" only then, and the
    // odds window's advice is given only then.
    void holdWordsAgreeWithTheToggles_data()
    {
        QTest::addColumn<int>("settlement");
        QTest::addColumn<bool>("open");
        QTest::newRow("offer made") << 0 << true;
        QTest::newRow("offer with a level change") << 1 << false;
        QTest::newRow("offer with a lowered stake") << 2 << false;
        QTest::newRow("offer withdrawn") << 3 << false;
        QTest::newRow("offer, then the property menu closed") << 4 << false;
    }
    void holdWordsAgreeWithTheToggles()
    {
        QFETCH(int, settlement);
        QFETCH(bool, open);
        GameFixture f;
        f->state().Money = 1000;
        switch (settlement) {
        case 0: spinTo(*f, {3, 3, 7, 1, 9}); break;
        case 1:
            f->state().WinCount = 9;
            spinTo(*f, {3, 3, 7, 1, 9});
            break;
        case 2:
            f->state().Money = 5;
            spinTo(*f, {1, 1, 7, 3, 9});
            break;
        case 3:
            spinTo(*f, {3, 3, 7, 1, 9});
            spinTo(*f, {3, 3, 7, 1, 9});
            break;
        case 4:
            spinTo(*f, {3, 3, 7, 1, 9});
            f->business().ManControl_Click();
            f->business().EsciMenuIMM_Click();
            break;
        }
        QCOMPARE(f->session().game().holdTogglesOpen(), open);
        for (ClassicLabel *label : f->board().LabHOLD())
            QCOMPARE(label->isEnabled(), open);
        QCOMPARE(f->board().FramePuntata()->isEnabled(), f->session().game().stakeButtonsOpen());
        QCOMPARE(f->board().FramePuntata()->isEnabled(), !open);
        if (settlement != 4)
            QCOMPARE(f->statusLine().text().contains(QStringLiteral("HOLD disponibili")), open);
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
        f->session().game().startHunt(7, 20, 630);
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
