// The main window, a new game, the stake buttons and the save slots, driven
// through the controller with a scripted platform.

#include <QtTest>

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include "core/colors.h"
#include "persistence/player_file.h"
#include "support/game_fixture.h"
#include "support/slot_file_io.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using borvantia::test::GameFixture;
using borvantia::test::readFile;
using borvantia::test::writeFile;

namespace {

// A widget's place in its container's client area.
QRect placeOf(QWidget *w)
{
    // Subtracting the parent's contentsRect origin measures the widget from the inside of any
    // frame border, not from the parent's outer corner. For example, a child at pos (2, 10) inside
    // a parent whose contents start at (2, 2) gives (0, 8). The parent must exist, so this is only
    // called on widgets that sit inside a container.
    const QPoint offset = w->parentWidget()->contentsRect().topLeft();
    return QRect(w->pos() - offset, w->size());
}

// Returns the GameState by value, so callers hold a snapshot taken before an action. They can then
// compare it with operator== against the state afterwards to prove that nothing changed.
GameState stateOf(Form1 &f) { return f.state(); }

}  // namespace

// Every private slot is a separate QtTest case run in declaration order. Most cases build a fresh
// GameFixture or Form1 with a ScriptedPlatform, so no game state carries over from one case to the
// next. Message boxes are recorded in platform.boxes and answered from platform.answers instead of
// being shown.
class GameWindowTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once, before the first test function and before any fixture or
    // form is built below.
    void initTestCase() { borvantia::test::installDefaultsOnce(); }

    // A fresh fixture must hold the starting values of a new game, and the widgets must already
    // mirror them. The values checked include money, stake, bonus, bank, timers' periods, property
    // prices and the visibility of every side panel.
    void newGameValues()
    {
        GameFixture f;
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(int(f->state().Bet), 10);
        QCOMPARE(int(f->state().BonusLevel), 1);
        QCOMPARE(int(f->state().BonusSteps), 10);
        QCOMPARE(int(f->state().LaunchPower), 5);
        QCOMPARE(f->state().BankBalance, 0);
        QCOMPARE(int(f->state().InspectionPeriod), 1200);
        QCOMPARE(int(f->state().PermitPeriod), 2000);
        // Both bars start at the same fractional value and are compared as doubles.
        QCOMPARE(f->board().ProgressBar()[0]->value(), 0.1);
        QCOMPARE(f->board().ProgressBar()[1]->value(), 0.1);
        // Twelve properties are checked. Only property 0 starts owned, and the state, the price
        // label and the button colour must all agree on that.
        for (int p = 0; p < 12; ++p) {
            QCOMPARE(int(f->state().owned(p)), p == 0 ? 1 : 0);
            // Prices rise by 100 per index, so p = 0 costs 100 and p = 11 costs 1200.
            QCOMPARE(int(f->state().PropertyPrice[p]), (p + 1) * 100);
            QCOMPARE(f->business().PrezzoClasse()[p]->text(), QString::number((p + 1) * 100));
            // The button shows whether the property is the player's.
            QCOMPARE(f->business().ClasseIMM()[p]->BackColor(), p == 0 ? colors::Red : f->state().NormalBackColor);
            for (int w = 0; w < 6; ++w) {
                // Work costs are only checked for shape, not exact values. Each must be 100 plus a
                // multiple of (p + 1), with at most 99 steps. For p = 2 that admits 100, 103, ...
                // up to 397.
                const int extra = f->state().WorkCost[w][p] - 100;
                QVERIFY(extra >= 0 && extra % (p + 1) == 0 && extra / (p + 1) <= 99);
            }
        }
        QCOMPARE(f->state().NormalBackColor, colors::ButtonFace);
        QCOMPARE(f->state().NormalForeColor, colors::ButtonText);
        QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("100$"));
        QCOMPARE(f->board().LabConti()[1]->text(), QStringLiteral("10"));
        QCOMPARE(f->board().LabBonus()->text(), QStringLiteral(" BONUS     X 1"));
        // These two paytable entries are pinned for the starting stake of 10. The stake test
        // further down shows that they are recomputed whenever the stake changes.
        QCOMPARE(f->state().Payout[5][2], int16_t(2));
        QCOMPARE(f->state().Payout[15][2], int16_t(4));
        // The five side panels all start hidden. The casts give the initializer list a single
        // element type.
        for (QWidget *panel : {(QWidget *)f->business().FrameMenuIMM(), (QWidget *)f->business().FrameImm(), (QWidget *)f->savePanel().FrameSavePlayer(),
                               (QWidget *)f->business().FrameBanca(), (QWidget *)f->hunt().huntSurface()})
            QVERIFY(panel->isHidden());
        // At the start the stake can be changed while none of the hold labels respond.
        QVERIFY(f->board().FramePuntata()->isEnabled());
        for (auto *hold : f->board().LabHOLD())
            QVERIFY(!hold->isEnabled());
        // The row labels stand one under another from the top-left corner.
        QVERIFY(f->board().groupNamesBox()->CurrentY > 0);
    }

    // A bare Form1 is used here instead of the fixture, so the timers are seen exactly as the
    // constructor leaves them.
    void timersAtStart()
    {
        borvantia::test::ScriptedPlatform platform;
        Form1 form(platform);
        QVERIFY(form.session().businessClock().isActive());
        // The business clock ticks every 1000 ms from construction onward. The reel, ticker and
        // hunt timers stay idle until something starts them.
        QCOMPARE(form.session().businessClock().interval(), 1000);
        // The reel timer already has its 100 ms interval but is not running yet.
        QCOMPARE(form.session().reelTimer()->interval(), 100);
        QVERIFY(!form.session().reelTimer()->isActive());
        QVERIFY(!form.ticker().timer()->isActive());
        QVERIFY(!form.session().huntTimer()->isActive());
    }

    // Each row pairs a lookup name with the widget's expected rectangle, measured by placeOf from
    // its parent's client area. Indexed names like "reelCells(3)" select one element of a control
    // array.
    void boardLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("reelPanel") << "reelPanel" << QRect(0, 0, 217, 81);
        QTest::newRow("reelCells(3)") << "reelCells(3)" << QRect(128, 8, 33, 33);
        QTest::newRow("LabHOLD(4)") << "LabHOLD(4)" << QRect(168, 48, 33, 17);
        QTest::newRow("FramePuntata") << "FramePuntata" << QRect(0, 80, 129, 49);
        QTest::newRow("Punta(1)") << "Punta(1)" << QRect(80, 16, 41, 25);
        QTest::newRow("LabConti(1)") << "LabConti(1)" << QRect(48, 16, 33, 25);
        QTest::newRow("moneyCaption") << "moneyCaption" << QRect(136, 80, 81, 25);
        QTest::newRow("LabConti(0)") << "LabConti(0)" << QRect(136, 104, 81, 25);
        // Lancio has a negative y: it reaches 16 pixels above its parent's client area, and
        // placeOf reports that unchanged.
        QTest::newRow("Lancio") << "Lancio" << QRect(224, -16, 25, 145);
        QTest::newRow("huntSurface") << "huntSurface" << QRect(256, 0, 377, 129);
        QTest::newRow("LabCasTime") << "LabCasTime" << QRect(32, 0, 28, 23);
        QTest::newRow("barsCaption") << "barsCaption" << QRect(0, 136, 32, 23);
        QTest::newRow("LabBonus") << "LabBonus" << QRect(32, 136, 65, 41);
        QTest::newRow("ProgressBar(0)") << "ProgressBar(0)" << QRect(0, 160, 17, 97);
        QTest::newRow("ProgressBar(1)") << "ProgressBar(1)" << QRect(16, 160, 17, 97);
        QTest::newRow("groupNamesBox") << "groupNamesBox" << QRect(32, 176, 65, 81);
        QTest::newRow("paytableBox") << "paytableBox" << QRect(96, 136, 537, 121);
        QTest::newRow("tickerFrame") << "tickerFrame" << QRect(0, 264, 633, 33);
        // This is the panel's position at construction. Opening the save panel moves it to (256,
        // 0), as openingThePanelCreatesEmptyFiles checks.
        QTest::newRow("FrameSavePlayer") << "FrameSavePlayer" << QRect(0, 304, 377, 137);
        // Three business panels share x = 632, stacked 136 or 137 pixels apart. They sit to the
        // right of the 633-wide ticker strip.
        QTest::newRow("FrameBanca") << "FrameBanca" << QRect(632, 272, 377, 137);
        QTest::newRow("FrameMenuIMM") << "FrameMenuIMM" << QRect(632, 136, 377, 137);
        QTest::newRow("FrameImm") << "FrameImm" << QRect(632, 0, 377, 137);
        QTest::newRow("TextPlay(7)") << "TextPlay(7)" << QRect(200, 56, 41, 19);
        QTest::newRow("LabPlay(2)") << "LabPlay(2)" << QRect(72, 56, 113, 17);
        QTest::newRow("ButPlay(2)") << "ButPlay(2)" << QRect(320, 112, 49, 17);
    }
    // Every row name from boardLayout_data must be a key in the hash below, because the widget is
    // found by that name.
    void boardLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        borvantia::test::ScriptedPlatform platform;
        Form1 f(platform);
        const QHash<QString, QWidget *> widgets = {
            {"reelPanel", f.board().reelPanel()}, {"reelCells(3)", f.board().reelCells()[3]}, {"LabHOLD(4)", f.board().LabHOLD()[4]},
            {"FramePuntata", f.board().FramePuntata()}, {"Punta(1)", f.board().Punta()[1]}, {"LabConti(1)", f.board().LabConti()[1]},
            {"moneyCaption", f.board().moneyCaption()}, {"LabConti(0)", f.board().LabConti()[0]}, {"Lancio", f.board().Lancio()}, {"huntSurface", f.hunt().huntSurface()},
            {"LabCasTime", f.hunt().LabCasTime()}, {"barsCaption", f.board().barsCaption()}, {"LabBonus", f.board().LabBonus()},
            {"ProgressBar(0)", f.board().ProgressBar()[0]}, {"ProgressBar(1)", f.board().ProgressBar()[1]}, {"groupNamesBox", f.board().groupNamesBox()},
            {"paytableBox", f.board().paytableBox()}, {"tickerFrame", f.ticker().frame()}, {"FrameSavePlayer", f.savePanel().FrameSavePlayer()},
            {"FrameBanca", f.business().FrameBanca()}, {"FrameMenuIMM", f.business().FrameMenuIMM()}, {"FrameImm", f.business().FrameImm()},
            {"TextPlay(7)", f.savePanel().TextPlay()[7]}, {"LabPlay(2)", f.savePanel().LabPlay()[2]}, {"ButPlay(2)", f.savePanel().ButPlay()[2]}};
        QCOMPARE(placeOf(widgets.value(name)), place);
    }

    void leverAndStacking()
    {
        borvantia::test::ScriptedPlatform platform;
        Form1 f(platform);
        // The lever's range runs from 5 to 20, starting at 5, which matches the starting
        // LaunchPower. singleStep and pageStep are pinned exactly as configured, with singleStep
        // larger than pageStep.
        QCOMPARE(f.board().Lancio()->minimum(), 5);
        QCOMPARE(f.board().Lancio()->maximum(), 20);
        QCOMPARE(f.board().Lancio()->singleStep(), 20);
        QCOMPARE(f.board().Lancio()->pageStep(), 1);
        QCOMPARE(f.board().Lancio()->value(), 5);
        QCOMPARE(f.board().Lancio()->orientation(), Qt::Vertical);
        // Front to back, as children are painted last-on-top.
        const QObjectList kids = f.client()->children();
        auto depth = [&](QWidget *w) { return kids.indexOf(w); };
        const QList<QWidget *> frontToBack = {f.savePanel().FrameSavePlayer(), f.business().FrameBanca(), f.business().FrameMenuIMM(), f.business().FrameImm(),
                                              f.hunt().huntSurface(), f.ticker().frame(), f.board().ProgressBar()[1], f.board().reelPanel(), f.board().groupNamesBox(),
                                              f.board().paytableBox(), f.board().ProgressBar()[0], f.board().Lancio(), f.board().FramePuntata(),
                                              f.board().LabBonus()};
        // Each adjacent pair must appear in strictly descending index order. The failure message
        // carries i, so a failure points to the pair that is out of order.
        for (int i = 1; i < frontToBack.size(); ++i)
            QVERIFY2(depth(frontToBack[i - 1]) > depth(frontToBack[i]), qPrintable(QString::number(i)));
    }

    void menus()
    {
        borvantia::test::ScriptedPlatform platform;
        Form1 f(platform);
        QStringList titles;
        // Only top-level menu titles are collected here. The '&' in "&File" is the mnemonic marker
        // and is kept in the text.
        for (QAction *a : f.menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "Averi", "?"}));
        QStringList file;
        for (QAction *a : f.menus().fileMenu->actions())
            file << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(file, QStringList({"Nuova Partita", "Carica Partita", "-", "Salva Partita", "-", "Esci"}));
        QCOMPARE(f.menus().ManControl->text(), QStringLiteral("Manutenzione e Controllo"));
        QCOMPARE(f.menus().ContoBanca->text(), QStringLiteral("Conto in Banca"));
        QCOMPARE(f.menus().About->text(), QStringLiteral("About"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Borvantia"));
        // The window offers minimizing but not maximizing.
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    // The stake buttons stop at 1 and at 100. A click at a limit still redraws the paytable,
    // re-enables FramePuntata and disables the hold labels, as if the stake had changed.
    void stakeButtonsAtTheirLimits()
    {
        GameFixture f;
        f->state().Bet = 1;
        f->board().FramePuntata()->setEnabled(false);
        f->board().LabHOLD()[2]->setEnabled(true);
        // Punta_Click(0) lowers the stake. At 1 the stake stays at 1, but the label and the
        // payouts are still refreshed.
        f->board().Punta_Click(0);
        QCOMPARE(int(f->state().Bet), 1);
        QCOMPARE(f->board().LabConti()[1]->text(), QStringLiteral("1"));
        QCOMPARE(int(f->state().Payout[17][2]), 1);  // redrawn for stake 1
        QCOMPARE(int(f->state().Payout[16][2]), 0);
        QVERIFY(f->board().FramePuntata()->isEnabled());
        QVERIFY(!f->board().LabHOLD()[2]->isEnabled());
        f->state().Bet = 100;
        // Punta_Click(1) raises the stake. At 100 it stays at 100.
        f->board().Punta_Click(1);
        QCOMPARE(int(f->state().Bet), 100);
        f->board().Punta_Click(0);
        // One step down from 100 gives 99, and the paytable is redrawn for that stake.
        QCOMPARE(int(f->state().Bet), 99);
        QCOMPARE(int(f->state().Payout[17][5]), 2356);
        // The stake may stand above the money; only a spin lowers it.
        f->state().Money = 5;
        f->board().Punta_Click(1);
        QCOMPARE(int(f->state().Bet), 100);
    }

    // The paytable image is read pixel by pixel. Logical coordinates are scaled by the image's
    // device pixel ratio, so with a ratio of 2 the logical point (0, 10) is read at pixel (0, 20).
    void spriteCopiesAnOpaqueBlock()
    {
        GameFixture f;
        const QImage &img = f->board().paytableBox()->image();
        const qreal r = img.devicePixelRatio();
        const QColor face = toQColor(colors::ButtonFace);
        // Symbol 1 fills (0,10)-(30,40); its transparent corner comes out in the
        // button face, and nothing is drawn in the row below the block.
        QCOMPARE(img.pixelColor(QPoint(0, int(10 * r))), face);
        QCOMPARE(img.pixelColor(QPoint(int(15 * r), int(41 * r))), face);
        // The drawing pumps events through the platform, and the scripted platform counts these
        // calls. At least 17 are required.
        QVERIFY(f.platform.doEventsCalls >= 17);
    }

    // The new-game question must accept only Yes. A No keeps the current game. A Yes resets the
    // money but keeps the slot chosen on the save panel.
    void newGameQuestion()
    {
        GameFixture f;
        f->state().Money = 555;
        f->savePanel().TextPlay_Click(4);  // slot 4 chosen
        // The answers list feeds the next message box. Here it makes the first question come back
        // No.
        f.platform.answers = {BoxAnswer::No};
        f->NewGame_Click();
        QCOMPARE(f.platform.boxes.back().text, QStringLiteral("Avviare una Nuova Partita?"));
        QCOMPARE(int(f.platform.boxes.back().icon), int(BoxIcon::Error));
        QCOMPARE(int(f.platform.boxes.back().buttons), int(BoxButtons::YesNo));
        QCOMPARE(f->state().Money, 555);
        f.platform.answers = {BoxAnswer::Yes};
        f->NewGame_Click();
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(int(f->savePanel().PlayerSlot()), 4);
    }

    // gameOver must restart the game. It resets both money and bank balance to the new-game
    // values, hides the bank panel and shows its message with no icon.
    void gameOverRestarts()
    {
        GameFixture f;
        f->state().Money = -3;
        f->state().BankBalance = 900;
        f->business().FrameBanca()->show();
        f->session().game().gameOver();
        QCOMPARE(f.platform.boxes.back().text, QStringLiteral("HAI FINITO I TUOI SOLDI!!"));
        QCOMPARE(int(f.platform.boxes.back().icon), int(BoxIcon::None));
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().BankBalance, 0);
        QVERIFY(f->business().FrameBanca()->isHidden());
    }

    // Opening the save panel on an empty folder creates ten zero-length files, Player0 to Player9.
    // Each row then shows an empty name and the text "vuoto", and no message box appears.
    void openingThePanelCreatesEmptyFiles()
    {
        GameFixture f;
        f->savePanel().SaveGame_Click();
        // In save mode ButPlay[0] is hidden, while the panel itself becomes visible at its
        // run-time place.
        QVERIFY(f->savePanel().ButPlay()[0]->isHidden());
        QVERIFY(!f->savePanel().FrameSavePlayer()->isHidden());
        QCOMPARE(f->savePanel().FrameSavePlayer()->pos(), QPoint(256, 0));
        for (int i = 0; i < 10; ++i) {
            const QFileInfo info(QDir(f.dir.path()).filePath(QStringLiteral("Player%1").arg(i)));
            QVERIFY(info.exists());
            QCOMPARE(info.size(), 0);
            QCOMPARE(f->savePanel().TextPlay()[i]->text(), QString());
            QCOMPARE(f->savePanel().LabPlay()[i]->text(), QStringLiteral("vuoto"));
        }
        f->savePanel().LoadGame_Click();
        // After LoadGame_Click both ButPlay[0] and ButPlay[1] must be hidden.
        QVERIFY(f->savePanel().ButPlay()[0]->isHidden() && f->savePanel().ButPlay()[1]->isHidden());
        // ButPlay_Click(2) closes the panel and makes both action buttons visible again.
        f->savePanel().ButPlay_Click(2);
        QVERIFY(!f->savePanel().ButPlay()[0]->isHidden() && !f->savePanel().ButPlay()[1]->isHidden());
        QVERIFY(f->savePanel().FrameSavePlayer()->isHidden());
        QVERIFY(f.platform.boxes.empty());
    }

    // Save and load are a round trip. Every field written to a slot must come back equal after a
    // new game, compared through GameState's operator==.
    void saveThenLoadRestoresEveryField()
    {
        GameFixture f;
        f->state().Money = 777;
        f->state().Bet = 42;
        f->state().BonusLevel = 3;
        f->state().WinCount = 7;
        f->state().BankBalance = 300;
        // The fields changed here span several parts of the state, so the round trip covers the
        // nested property array, the reels, the hunt and the inspection counters.
        f->state().PropertyState[0][2][1] = 1;
        f->state().PropertyState[4][2][1] = 1;
        f->state().ReelSymbol[2] = 11;
        f->state().HuntHits = 2;
        f->state().InspectionTicks = 900;
        f->session().game().refreshBoard();  // a load recomputes the paytable, so save a consistent one
        f->savePanel().SaveGame_Click();
        f->savePanel().TextPlay()[3]->setText(QStringLiteral("Gio"));
        // TextPlay_Click(3) chooses slot 3, and ButPlay_Click(1) then saves into it.
        f->savePanel().TextPlay_Click(3);
        f->savePanel().ButPlay_Click(1);
        const GameState saved = stateOf(*f);
        const QString path = QDir(f.dir.path()).filePath(QStringLiteral("Player3"));
        const QByteArray bytes = readFile(path);
        // A saved slot is 741 bytes long. The name takes the first five bytes, and "Gio" is padded
        // with spaces to fill them.
        QCOMPARE(bytes.size(), 741);
        QCOMPARE(bytes.left(5), QByteArray("Gio  "));
        QVERIFY(f.platform.boxes.empty());
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("777"));  // the row follows the save at once

        f.platform.answers = {BoxAnswer::Yes};
        f->NewGame_Click();
        QCOMPARE(f->state().Money, 100);
        f->savePanel().TextPlay()[3]->setText(QStringLiteral("Other"));
        // The new game kept slot 3 chosen, so ButPlay_Click(0) loads from Player3. The name typed
        // into the box before loading does not affect which file is read.
        f->savePanel().ButPlay_Click(0);
        QVERIFY(stateOf(*f) == saved);
        QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("777$"));
        QCOMPARE(f->board().LabConti()[1]->text(), QStringLiteral("42"));
        QCOMPARE(f->board().LabBonus()->text(), QStringLiteral(" BONUS     X 3"));
        QCOMPARE(f->savePanel().TextPlay()[3]->text(), QStringLiteral("Other"));  // the stored name is not used

        // ShowPlayerSlots re-reads every file, and only then does the box show the stored name
        // again.
        f->savePanel().ShowPlayerSlots();
        QCOMPARE(f->savePanel().TextPlay()[3]->text(), QStringLiteral("Gio"));
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("777"));
    }

    // Saving over a file longer than 741 bytes rewrites only the first 741 bytes and keeps the
    // remaining 59 unchanged. Slot 0 is used because no slot was chosen.
    void savingKeepsBytesPastTheLayout()
    {
        GameFixture f;
        const QString path = QDir(f.dir.path()).filePath(QStringLiteral("Player0"));
        writeFile(path, QByteArray(800, 'x'));
        f->savePanel().ButPlay_Click(1);
        const QByteArray bytes = readFile(path);
        QCOMPARE(bytes.size(), 800);
        QCOMPARE(bytes.mid(741), QByteArray(59, 'x'));
        QCOMPARE(bytes.left(5), QByteArray("QVR27"));
    }

    void damagedFileRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        // This row is a full-length file that is all zeros except offset 75, which holds 9. The
        // decoder must reject this value as impossible.
        QByteArray badLevel(741, '\0');
        badLevel[75] = 9;
        // Each row gives the file content and a piece of text that the error message must contain.
        // For short files that text is the byte count.
        QTest::newRow("never saved") << QByteArray() << QStringLiteral("0 byte");
        QTest::newRow("cut short") << QByteArray(300, '\1') << QStringLiteral("300 byte");
        QTest::newRow("impossible values") << badLevel << QStringLiteral("danneggiato");
    }
    void damagedFileRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        GameFixture f;
        writeFile(QDir(f.dir.path()).filePath(QStringLiteral("Player6")), content);
        // Slot 6 is chosen, and the money is changed so that the snapshot differs from a new game.
        // That way a partial load would show up as a difference.
        f->savePanel().TextPlay_Click(6);
        f->state().Money = 321;
        const GameState before = stateOf(*f);
        f->savePanel().ButPlay_Click(0);
        QVERIFY(stateOf(*f) == before);
        // A refused load must leave the state as it was and raise exactly one error box. The box
        // names the problem and says the game has not changed.
        QCOMPARE(f.platform.boxes.size(), std::size_t(1));
        QVERIFY2(f.platform.boxes[0].text.contains(says), qPrintable(f.platform.boxes[0].text));
        QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("non è cambiata")));
        QCOMPARE(int(f.platform.boxes[0].icon), int(BoxIcon::Error));
    }

    void unwritableFolderSaysSoAndLosesNothing()
    {
        GameFixture f;
        // A folder below a plain file can be neither created nor written, even as root.
        const QString blocker = QDir(f.dir.path()).filePath(QStringLiteral("blocker"));
        writeFile(blocker, "x");
        // Pointing the platform's folder below a plain file makes every slot operation fail at the
        // file system.
        f.platform.folder = blocker + QStringLiteral("/slots");
        f->savePanel().ShowPlayerSlots();
        // Listing the slots raises one "Impossibile aprire" box. The save and load attempts that
        // follow each add a box of their own.
        QCOMPARE(f.platform.boxes.size(), std::size_t(1));
        QVERIFY(f.platform.boxes[0].text.startsWith(QStringLiteral("Impossibile aprire")));
        f->state().Money = 250;
        const GameState before = stateOf(*f);
        f->savePanel().ButPlay_Click(1);
        QVERIFY(f.platform.boxes.back().text.startsWith(QStringLiteral("Impossibile salvare")));
        f->savePanel().ButPlay_Click(0);
        QVERIFY(f.platform.boxes.back().text.startsWith(QStringLiteral("Impossibile leggere")));
        // Neither the failed save nor the failed load touches the game state.
        QVERIFY(stateOf(*f) == before);
    }

    // The arrows of the numeric keypad move between the name boxes as the
    // others do.
    void keypadArrowsChooseTheSlot()
    {
        // The window must be shown and active, so that key clicks reach the focus widget.
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // Opening the panel puts focus on the box of the chosen slot, which is slot 0 by default.
        f->savePanel().SaveGame_Click();
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[0]);
        const struct {
            Qt::Key key;
            int slot;
        } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
        for (const auto &step : steps) {
            // KeypadModifier makes the arrow come from the numeric keypad. Each step must move
            // focus and the chosen slot together.
            QTest::keyClick(QApplication::focusWidget(), step.key, Qt::KeypadModifier);
            QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[size_t(step.slot)]);
            QCOMPARE(int(f->savePanel().PlayerSlot()), step.slot);
        }
    }

    // The save panel from the keyboard alone: the ten name boxes are one stop
    // of the Tab chain. Up, Down, Page Up and Page Down move between them and
    // choose the slot, as a click does, and the screen and a screen reader
    // show which; Return in a name box does what the panel's visible button does.
    // The mouse chooses as before.
    void keyboardChoosesTheSlot()
    {
        // This test drives the save panel by keyboard and mouse alike. Slot numbers in the code
        // are zero-based, while the texts read by a screen reader and shown in the boxes count
        // from 1.
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, mods);
        };
        f->savePanel().SaveGame_Click();
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[0]);
        for (int k = 0; k < 3; ++k)
            press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[3]);
        QCOMPARE(int(f->savePanel().PlayerSlot()), 3);
        // Only the chosen box is white. The rest keep the button face, so the choice is visible on
        // screen.
        QCOMPARE(f->savePanel().TextPlay()[3]->BackColor(), colors::White);
        QCOMPARE(f->savePanel().TextPlay()[0]->BackColor(), colors::ButtonFace);
        // The chosen box alone carries the accessible description. The save button's description
        // names the chosen slot counted from 1, so slot 3 reads "partita 4".
        QCOMPARE(f->savePanel().TextPlay()[3]->accessibleDescription(), QStringLiteral("Slot scelto"));
        QVERIFY(f->savePanel().TextPlay()[0]->accessibleDescription().isEmpty());
        QCOMPARE(f->savePanel().ButPlay()[1]->accessibleDescription(), QStringLiteral("Salva nella partita 4"));

        // Return in the box saves into its slot while "Salva" shows.
        QTest::keyClicks(f->savePanel().TextPlay()[3], QStringLiteral("Gio"));  // the arrows select the old name
        f->state().Money = 333;
        // Return in the name box acts like the visible "Salva" button. It writes Player3 with the
        // typed name and the current money, and leaves Player0 at zero bytes.
        press(Qt::Key_Return);
        const QByteArray slot3 = readFile(QDir(f.dir.path()).filePath(QStringLiteral("Player3")));
        QCOMPARE(slot3.size(), 741);
        QCOMPARE(slot3.left(5), QByteArray("Gio  "));
        QCOMPARE(QFileInfo(QDir(f.dir.path()).filePath(QStringLiteral("Player0"))).size(), 0);

        // The group's ends: Up stops at the first box, Down at the last; Page
        // Up and Page Down go straight there.
        const struct {
            Qt::Key key;
            int slot;
        } steps[] = {{Qt::Key_PageDown, 9}, {Qt::Key_Down, 9}, {Qt::Key_Up, 8}, {Qt::Key_PageUp, 0}, {Qt::Key_Up, 0}};
        for (const auto &step : steps) {
            press(step.key);
            QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[size_t(step.slot)]);
            QCOMPARE(int(f->savePanel().PlayerSlot()), step.slot);
        }

        // ...and loads from the chosen slot while "Carica" shows; the panel
        // opens on the slot chosen.
        for (int k = 0; k < 3; ++k)
            press(Qt::Key_Down);
        // ButPlay_Click(2) closes the panel. Reopening it for loading puts focus back on slot 3,
        // the slot chosen by the three Down presses.
        f->savePanel().ButPlay_Click(2);
        f->savePanel().LoadGame_Click();
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[3]);
        QCOMPARE(int(f->savePanel().PlayerSlot()), 3);
        // A screen reader hears each row in order, name and money from its
        // box; the money column is left out of its line-by-line reading, which
        // would take the two columns crosswise (1, 6, 2, 7, ...).
        QCOMPARE(f->savePanel().TextPlay()[3]->accessibleName(), QStringLiteral("Nome della partita 4, denaro 333$"));
        QCOMPARE(f->savePanel().TextPlay()[0]->accessibleName(), QStringLiteral("Nome della partita 1, vuoto"));
        // Every money label is marked invisible to accessibility while staying visible on screen,
        // and every name box stays accessible. kSlotCount is the number of rows checked.
        for (int i = 0; i < kSlotCount; ++i) {
            QAccessibleInterface *money = QAccessible::queryAccessibleInterface(f->savePanel().LabPlay()[size_t(i)]);
            QVERIFY(money && money->state().invisible);
            QVERIFY(!QAccessible::queryAccessibleInterface(f->savePanel().TextPlay()[size_t(i)])->state().invisible);
        }
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("333"));
        QCOMPARE(f->savePanel().TextPlay()[3]->BackColor(), colors::White);
        // The money is changed just before Return, so the load is proven by the saved value 333
        // coming back.
        f->state().Money = 1;
        press(Qt::Key_Return);
        QCOMPARE(f->state().Money, 333);
        QCOMPARE(f->savePanel().ButPlay()[0]->accessibleDescription(), QStringLiteral("Carica la partita 4"));

        // A mouse click chooses the slot and moves the highlight the same way the keys do.
        QTest::mouseClick(f->savePanel().TextPlay()[8], Qt::LeftButton);
        QCOMPARE(int(f->savePanel().PlayerSlot()), 8);
        QCOMPARE(f->savePanel().TextPlay()[8]->BackColor(), colors::White);
        QCOMPARE(f->savePanel().TextPlay()[3]->BackColor(), colors::ButtonFace);
        // The name box accepts at most five characters, matching the five-byte name field of a
        // saved slot.
        QCOMPARE(f->savePanel().TextPlay()[8]->maxLength(), 5);
        QVERIFY(f.platform.boxes.empty());
    }

    // The path every keyboard user takes: choose the fourth name box, type a
    // name, Tab on to the action button, Space. Tab passes no other box, so
    // the fourth slot is written with that name and every other slot keeps
    // its bytes; Shift+Tab comes back to the chosen box. Loading by the same
    // path reads the slot chosen, whichever box was clicked before.
    void tabToTheButtonActsOnTheChosenSlot()
    {
        // Keyboard users reach the action button with Tab. The save must overwrite only the chosen
        // slot, and the load must read only the chosen slot.
        GameFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const QDir dir(f.dir.path());
        const auto slotPath = [&](int i) { return dir.filePath(QStringLiteral("Player%1").arg(i)); };
        // Ten kept games, each with its own money.
        for (int i = 0; i < 10; ++i) {
            f->state().Money = 1000 + i;
            f->savePanel().TextPlay_Click(i);
            f->savePanel().TextPlay()[i]->setText(QStringLiteral("G%1").arg(i));
            f->savePanel().ButPlay_Click(1);
        }
        QList<QByteArray> kept;
        for (int i = 0; i < 10; ++i)
            kept << readFile(slotPath(i));
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, mods);
        };

        f->state().Money = 4321;
        // The choice is reset to slot 0 before the panel opens, so three Down presses land on slot
        // 3.
        f->savePanel().TextPlay_Click(0);
        f->savePanel().SaveGame_Click();
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[0]);
        for (int k = 0; k < 3; ++k)
            press(Qt::Key_Down);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ANNA"));
        // A single Tab leaves the group of name boxes for the visible save button, ButPlay[1]. The
        // chosen slot stays at 3.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->savePanel().ButPlay()[1]);
        QCOMPARE(int(f->savePanel().PlayerSlot()), 3);
        QCOMPARE(f->savePanel().TextPlay()[3]->BackColor(), colors::White);
        // Slot 4 holds G3: the save asks first.
        f.platform.answers = {BoxAnswer::Yes};
        press(Qt::Key_Space);
        // The question counts slots from 1 and quotes the stored name and money, here G3 with
        // 1003.
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("Lo slot 4 contiene G3, 1003$: sovrascrivere?")});
        // The recorded boxes are cleared, so the check at the end of this part covers only what
        // happens after the save.
        f.platform.boxes.clear();
        for (int i = 0; i < 10; ++i) {
            const QByteArray now = readFile(slotPath(i));
            if (i != 3) {
                QVERIFY2(now == kept[i], qPrintable(QStringLiteral("slot %1 changed").arg(i)));
                continue;
            }
            QCOMPARE(now.size(), 741);
            QCOMPARE(now.left(5), QByteArray("ANNA "));
            // The written slot is decoded back to confirm that it holds the money set before the
            // save.
            QCOMPARE(decodePlayerFile(std::vector<uint8_t>(now.begin(), now.end())).state.Money, 4321);
        }
        // Shift+Tab goes back from the button to the chosen box, not to the first box.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[3]);
        QVERIFY(f.platform.boxes.empty());

        // Loading: the seventh box, Tab to "Carica", Space.
        kept[3] = readFile(slotPath(3));
        f->savePanel().ButPlay_Click(2);
        f->savePanel().LoadGame_Click();
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[3]);
        // Three Down presses from slot 3 choose slot 6.
        for (int k = 0; k < 3; ++k)
            press(Qt::Key_Down);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->savePanel().ButPlay()[0]);
        press(Qt::Key_Space);
        // The load reads slot 6, whose money is 1000 + 6.
        QCOMPARE(f->state().Money, 1006);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[6]);
        // Loading must not write any of the ten slot files.
        for (int i = 0; i < 10; ++i)
            QVERIFY2(readFile(slotPath(i)) == kept[i], qPrintable(QStringLiteral("slot %1 changed").arg(i)));
        QVERIFY(f.platform.boxes.empty());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot of
// GameWindowTest. Including the generated .moc file is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(GameWindowTest)
#include "test_game_window.moc"
