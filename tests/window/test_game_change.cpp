// A new game, a game over and a load: nothing of the game before reaches the
// next one, neither a handler that was under way nor what the board, the
// panels and a screen reader show.

#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <array>

#include "core/colors.h"
#include "support/game_fixture.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"

// Everything a screen reader was told or is still to be told.
static QStringList heardAndWaiting(const QSignalSpy &spoken, const borvantia::AnnouncementQueue &queue)
{
    QStringList all;
    for (const QList<QVariant> &call : spoken)
        all << call.at(0).toString();
    return all + queue.waiting();
}

using namespace borvantia;
using namespace borvantia::test;

namespace {

GameState stateOf(Form1 &f) { return f.state(); }


// The game in play kept in slot `slot` with the form's own save, then a new game.
void keepGame(GameFixture &f, int slot)
{
    f->savePanel().TextPlay_Click(slot);
    f->savePanel().ButPlay_Click(1);
    f->RestartGame();
}

}  // namespace

class GameChangeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installDefaultsOnce(); }

    // "Sei Sicuro di Voler Acquistare" is open when the game is lost (an
    // inspection fine, say): the answer Yes buys nothing in the new game.
    void purchaseAnsweredAfterTheGameWasLost()
    {
        GameFixture f;
        f->state().Money = 1000;
        f->business().ManControl_Click();
        f->business().OptionIMM()[1]->click();
        f.platform.answers = {BoxAnswer::Yes};
        f.platform.onBox = [&](const ShownBox &box) {
            if (!box.text.startsWith(QStringLiteral("Sei Sicuro")))
                return;
            f->state().Money = 0;
            f->session().game().gameOver();
        };
        f->business().ClasseIMM_Click(4);
        QCOMPARE(f.platform.boxTexts(), (QStringList{QStringLiteral("Sei Sicuro di Voler Acquistare Questo Immobile?"),
                                                     QStringLiteral("HAI FINITO I TUOI SOLDI!!")}));
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().owned(4), int16_t(0));
        QCOMPARE(f->business().ClasseIMM()[4]->BackColor(), f->state().NormalBackColor);
    }

    // A new game begins while a hunt's outcome stands on the surface, inside
    // its five-second block: the rest of that outcome (its money, its ticker
    // message, its end steps) belongs to the old game.
    void huntOutcomeAfterItsBlock_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("ticks");
        QTest::newRow("completed") << 3 << 20;
        QTest::newRow("time up without finds") << 0 << 1;
        QTest::newRow("time up with finds") << 2 << 1;
    }
    void huntOutcomeAfterItsBlock()
    {
        QFETCH(int, hits);
        QFETCH(int, ticks);
        GameFixture f;
        f->state().Money = 500;
        f->session().game().startHunt(8, int16_t(ticks), 630);
        f->state().HuntHits = int16_t(hits);
        f.platform.onEvents = [&] {
            if (!f->hunt().huntSurface()->accessibleName().contains(QStringLiteral("EXTRA BONUS")))
                return;
            f.platform.onEvents = nullptr;
            f->RestartGame();
        };
        QSignalSpy spoken(&f->speech(), &borvantia::AnnouncementQueue::spoken);
        f->session().game().huntTick();
        QCOMPARE(f.platform.blocks, std::vector<int>{5000});
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().Bet, int16_t(10));
        QVERIFY(!f->ticker().timer()->isActive());  // no ticker message of the old hunt
        QCOMPARE(f->session().history().huntsEnded(), uint64_t(0));
        QVERIFY(f->hunt().huntSurface()->isHidden());
        for (const QString &said : heardAndWaiting(spoken, f->speech())) {
            QVERIFY2(!said.contains(QStringLiteral("completata")) && !said.contains(QStringLiteral("tempo scaduto")),
                     qPrintable(said));
        }
    }

    // The last spin of a game changes the bonus level; during the label's
    // flash the game is lost elsewhere. The spin is not the new game's: not in
    // its history, not on its ticker, not told to a screen reader.
    void spinLostDuringTheLevelFlash()
    {
        GameFixture f;
        f->state().Money = 500;
        f->state().LossCount = 9;  // this loss takes the level down
        f->state().BonusLevel = 2;
        stopOn(*f, {1, 2, 3, 4, 6});
        f.platform.onEvents = [&] {
            if (f->board().LabBonus()->BackColor() != colors::Red)
                return;  // not yet in the flash
            f.platform.onEvents = nullptr;
            f->state().Money = 0;
            f->session().game().gameOver();
        };
        QSignalSpy spoken(&f->speech(), &borvantia::AnnouncementQueue::spoken);
        f->session().game().reelTick();
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("HAI FINITO I TUOI SOLDI!!")});
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->session().history().spins(), uint64_t(0));
        QCOMPARE(f->session().history().points().size(), std::size_t(1));  // the new game's start alone
        QVERIFY(!f->ticker().timer()->isActive());
        for (const QString &said : heardAndWaiting(spoken, f->speech()))
            QVERIFY2(!said.contains(QStringLiteral("nessuna combinazione")), qPrintable(said));
        QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("100$"));
    }

    // Under the game-over box the reels, the business clock and the hunt stand
    // still: ticks delivered there change nothing of the game at all.
    void ticksUnderTheGameOverBoxChangeNothing()
    {
        GameFixture f;
        f->state().Money = 10;
        f->state().PermitTicks = 5;
        f->state().InspectionTicks = 7;
        f->session().businessClock().start();
        f->session().game().startHunt(8, 20, 630);
        f->session().game().huntTick();
        stopOn(*f, {1, 2, 3, 4, 6});
        bool same = false;
        int lever = -1;
        f.platform.onBox = [&](const ShownBox &) {
            f->board().Lancio()->setValue(12);  // a pull under the box, in the old game
            f->state().ReelStopped[2] = 0;  // a reel the tick would move
            const GameState before = stateOf(*f);
            for (int k = 0; k < 3; ++k) {
                f->session().game().reelTick();
                f->session().game().huntTick();
                f->session().game().clockTick();
            }
            same = stateOf(*f) == before;
            lever = f->board().Lancio()->value();
        };
        f->session().game().reelTick();
        QVERIFY(same);
        QCOMPARE(lever, 12);
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().PermitTicks, int16_t(0));
    }

    // A new game during a hunt: the surface goes, the focus goes back to the
    // lever, and a click where the surface was counts no find in the new game.
    void newGameDuringAHuntLeavesNoSurfaceAndNoFind()
    {
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f->board().Lancio()->setFocus();
        f->session().game().startHunt(8, 20, 630);
        f->session().game().huntTick();
        QVERIFY(!f->hunt().huntSurface()->isHidden());
        QCOMPARE(QApplication::focusWidget(), f->hunt().huntSurface());
        f.platform.answers = {BoxAnswer::Yes};
        f->NewGame_Click();
        QVERIFY(f->hunt().huntSurface()->isHidden());
        QCOMPARE(QApplication::focusWidget(), f->board().Lancio());
        // The hunt's spot is (0, 0) in the new game: a click inside it.
        f->hunt().huntSurfaceClicked(1, 0, 10, 10);
        f->hunt().huntSurfaceKey(Qt::Key_Space);
        QCOMPARE(f->state().HuntHits, int16_t(0));
        QCOMPARE(f.platform.beeps, 0);
        QCOMPARE(f->state().Money, 100);
    }

    // A load shows the loaded game everywhere: reels, holds, bonus bars,
    // property buttons and the bank. A property of the game before that the
    // loaded one does not own cannot be opened nor worked on, and the status
    // panel open on it goes.
    void loadShowsTheLoadedGame()
    {
        GameFixture f;
        f->state().Money = 900;
        f->state().ReelSymbol[0] = 7;
        f->state().ReelSymbol[4] = 12;
        f->state().Hold[1] = 1;
        f->state().Hold[3] = 1;
        f->state().HoldTurns = 2;
        f->state().HoldTurnCount = 1;
        f->state().WinCount = 4;
        f->state().LossCount = 7;
        f->state().BankBalance = 1234;
        f->state().SelKind = 1;  // the hotel last looked at, since sold
        f->session().game().refreshBoard();
        keepGame(f, 2);

        // The game in play: a hotel owned and its status panel open, the bank open.
        f->state().Money = 5000;
        f->state().owned(4) = 1;
        f->business().ManControl_Click();
        f->business().ClasseIMM_Click(4);
        QVERIFY(!f->business().FrameImm()->isHidden());
        f->business().ContoBanca_Click();
        f->state().ReelSymbol[0] = 3;
        f->board().reelCells()[0]->setPicture(borvantia::test::symbolPicture(3, f->board().reelCells()[0]->devicePixelRatioF()));
        f->savePanel().LoadGame_Click();
        f->savePanel().TextPlay_Click(2);
        f->savePanel().ButPlay_Click(0);
        QCOMPARE(f->state().Money, 900);

        QCOMPARE(f->board().reelCells()[0]->picture(), borvantia::test::symbolPicture(7, f->board().reelCells()[0]->devicePixelRatioF()));
        QCOMPARE(f->board().reelCells()[4]->picture(), borvantia::test::symbolPicture(12, f->board().reelCells()[4]->devicePixelRatioF()));
        QVERIFY(f->board().reelCells()[1]->picture().isNull());
        for (int i = 0; i < 5; ++i) {
            const bool held = i == 1 || i == 3;
            QCOMPARE(f->board().LabHOLD()[i]->BackColor(), held ? colors::Black : f->state().NormalBackColor);
            QCOMPARE(f->board().LabHOLD()[i]->ForeColor(), held ? colors::White : f->state().NormalForeColor);
        }
        QCOMPARE(f->board().ProgressBar()[1]->value(), 40.0);
        QCOMPARE(f->board().ProgressBar()[0]->value(), 70.0);
        QCOMPARE(f->business().LabBanca()->text(), QStringLiteral("1234$"));
        QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("900$"));
        QCOMPARE(f->business().LabMyMoney()->text(), QStringLiteral("900$"));
        QCOMPARE(f->business().ClasseIMM()[4]->BackColor(), f->state().NormalBackColor);
        QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), colors::Red);
        QVERIFY(f->business().FrameImm()->isHidden());

        // The hotel is not the player's: check mode opens nothing, and a work
        // ordered on it (the status panel's last choice) is not paid.
        f->business().ClasseIMM_Click(4);
        QVERIFY(f->business().FrameImm()->isHidden());
        f->business().ImmButton_Click(0);
        QCOMPARE(f->state().Money, 900);
        QCOMPARE(f->state().PropertyState[1][0][1], int16_t(0));
        QVERIFY(f.platform.boxes.empty());

        // A hold label shows Hold, and a click on it follows Hold.
        f->board().LabHOLD()[1]->setEnabled(true);
        QTest::mouseClick(f->board().LabHOLD()[1], Qt::LeftButton);
        QCOMPARE(f->state().Hold[1], int16_t(0));
        QCOMPARE(f->board().LabHOLD()[1]->BackColor(), f->state().NormalBackColor);
    }

    // "La tua partita" is the loaded game's from the load on: the spins of
    // the game before are not in it.
    void loadStartsTheHistoryAgain()
    {
        GameFixture f;
        f->state().Money = 640;
        keepGame(f, 5);
        stopOn(*f, {1, 2, 3, 4, 6});
        f->session().game().reelTick();
        QCOMPARE(f->session().history().spins(), uint64_t(1));
        f->savePanel().TextPlay_Click(5);
        f->savePanel().ButPlay_Click(0);
        QCOMPARE(f->session().history().spins(), uint64_t(0));
        QCOMPARE(f->session().history().points().size(), std::size_t(1));
        QCOMPARE(f->session().history().points().front().money, 640);
    }

    // A result told through the focused control is not read again as current:
    // a load gives every control its own description back, also the one that
    // keeps the focus, and so does the focus leaving a control, however many
    // results it carried. A new game says its own words, and nothing of the
    // game before is left to read: no description, no notification.
    void noDescriptionKeepsAnEarlierResult_data()
    {
        QTest::addColumn<bool>("byLoad");
        QTest::newRow("new game") << false;
        QTest::newRow("load") << true;
    }
    void noDescriptionKeepsAnEarlierResult()
    {
        QFETCH(bool, byLoad);
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f->state().Money = 4;
        keepGame(f, 1);
        if (byLoad) {
            // The slot chosen on the panel, the focus back on the lever.
            f->savePanel().LoadGame_Click();
            f->savePanel().TextPlay_Click(1);
        }
        f->board().Lancio()->setFocus();
        QCOMPARE(QApplication::focusWidget(), f->board().Lancio());
        f->state().Money = 100;
        stopOn(*f, {1, 2, 3, 4, 6});
        f->session().game().reelTick();
        const QString result = f->board().Lancio()->accessibleDescription();
        QVERIFY2(result.contains(QStringLiteral("denaro 90$")), qPrintable(result));
        if (byLoad) {
            f->savePanel().ButPlay_Click(0);
            QCOMPARE(f->state().Money, 4);
        } else {
            f.platform.answers = {BoxAnswer::Yes};
            f->NewGame_Click();
        }
        QCOMPARE(QApplication::focusWidget(), f->board().Lancio());
        const QString now = f->board().Lancio()->accessibleDescription();
        QVERIFY2(!now.contains(QStringLiteral("Rulli:")), qPrintable(now));
        if (!byLoad) {
            QCOMPARE(now, QStringLiteral("Nuova partita, denaro 100$"));
            // The old game's notifications are gone from the window.
            for (const auto *note : f->findChildren<access::Announcer *>())
                QVERIFY2(!note->accessibleName().contains(QStringLiteral("Rulli:")), qPrintable(note->accessibleName()));
        } else {
            // The load says its own words, nothing of the spin before it.
            QVERIFY2(now.startsWith(QStringLiteral("Partita caricata dallo slot 2")), qPrintable(now));
        }

        // The bank's button: two results on it, and its own help once the
        // focus leaves it and comes back.
        f->state().Money = 500;
        f->business().ContoBanca_Click();
        f->business().ButBanca()[1]->setFocus();
        const QString own = f->business().ButBanca()[1]->accessibleDescription();
        f->business().ButBanca_Click(1);
        f->business().ButBanca_Click(1);
        QVERIFY(f->business().ButBanca()[1]->accessibleDescription().contains(QStringLiteral("conto 200$")));
        f->business().ButBanca()[0]->setFocus();
        QCOMPARE(f->business().ButBanca()[1]->accessibleDescription(), own);
        f->business().ButBanca()[1]->setFocus();
        QCOMPARE(f->business().ButBanca()[1]->accessibleDescription(), own);
    }

    // A result told while the window is away (behind a message box, the About
    // window) is said once and not left on the focused control: coming back,
    // the window's focus is read again and would say it a second time, or
    // an earlier result with it. Once the player is at the window again
    // (a key, a click), results are carried on the focus again.
    void aResultToldWhileTheWindowIsAwayIsSaidOnce()
    {
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QStringList said;
        connect(&f->speech(), &AnnouncementQueue::spoken, &f->speech(), [&said](const QString &t) { said << t; });
        QScrollBar *lever = f->board().Lancio();
        lever->setFocus();
        const QString leverHelp = lever->accessibleDescription();
        f->state().Money = 100;
        stopOn(*f, {1, 2, 3, 4, 6});
        f->session().game().reelTick();
        QVERIFY2(lever->accessibleDescription().contains(QStringLiteral("denaro 90$")), qPrintable(lever->accessibleDescription()));

        // Another window of the game's own in front: the board is away.
        QWidget away;
        away.resize(100, 100);
        away.show();
        away.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&away));
        QVERIFY(!f->isActiveWindow());
        said.clear();
        f->session().tell(QStringLiteral("Acquistato Uffici Classe 2 per 600$, denaro 90$"));
        QCOMPARE(said, QStringList{QStringLiteral("Acquistato Uffici Classe 2 per 600$, denaro 90$")});
        QCOMPARE(lever->accessibleDescription(), leverHelp);  // not the spin's result either

        // Back at the window, the player's first key: results are on the focus again.
        away.hide();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f->session().tell(QStringLiteral("Nuova partita, denaro 100$"));
        QCOMPARE(lever->accessibleDescription(), leverHelp);
        QTest::keyClick(lever, Qt::Key_Shift);
        f->session().tell(QStringLiteral("Puntata 11$"));
        QCOMPARE(lever->accessibleDescription(), QStringLiteral("Puntata 11$"));
    }
};

QTEST_MAIN(GameChangeTest)
#include "test_game_change.moc"
