// The keys every desktop program answers to, the rules one key away ("Come si
// gioca", F1) and offered once at the first start, and the stake buttons that
// step on while held.

#include <QtTest>

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleInterface>
#include <QDirIterator>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <functional>

#include "session/game_settings.h"
#include "session/slow_hunt.h"
#include "ui/slot_text_box.h"
#include "views/help_window.h"
#include "support/game_fixture.h"

using namespace borvantia;
using borvantia::test::GameFixture;

namespace {

void showActive(GameFixture &f)
{
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
}

borvantia::HelpWindow *helpOf(GameFixture &f) { return qobject_cast<borvantia::HelpWindow *>(f->helpWindow()); }

// The whole text a screen reader reads from a widget.
QString readAloud(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    if (!a || !a->textInterface())
        return {};
    return a->textInterface()->text(0, a->textInterface()->characterCount());
}

}  // namespace

class DesktopKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        borvantia::test::installDefaultsOnce();
        // The game's settings live in this test's own folder, never the user's.
        QVERIFY(settingsDir_.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    // Every figure the rules give is the game's: written out here as the
    // player reads them, not taken from the constants the help is printed from.
    void rulesGiveTheGamesFigures_data()
    {
        QTest::addColumn<QString>("says");
        const char *const figures[] = {
            "Si comincia con 100$ di denaro e una puntata di 10$.",
            "da 1$ a 100$ (tenendo premuto",
            "una colonna per ciascuno dei 17 simboli, numerati da 1 a 17",
            "<li>COPPIA, 2 simboli uguali: 0,03</li>",
            "<li>TRIS, 3 simboli uguali: 0,3</li>",
            "<li>POKER, 4 simboli uguali: 0,8</li>",
            "<li>STRIKE, 5 simboli uguali: 1,4</li>",
            "da X 1 a X 4, moltiplica",
            "Ogni 10 gruppi pagati il livello sale di uno; ogni 10 giri persi scende di uno.",
            "Già al livello 4, un altro salto in su aggiunge il 10 % del tuo denaro; già al livello 1,",
            "dal 5 al 13 della tabella",
            "Trovato 3 volte, la caccia è completata e vinci puntata × 3 × livello.",
            "perdi puntata × 3 × livello. Non fare nulla costa quindi 3 puntate.",
            "<li>livello 1: 20 scatti, 12,6 secondi</li>",
            "<li>livello 2: 40 scatti, 22,4 secondi</li>",
            "<li>livello 3: 60 scatti, 29,4 secondi</li>",
            "<li>livello 4: 80 scatti, 33,6 secondi</li>",
            "il gioco resta fermo per 5 secondi",
            "in quattro classi ciascuno, da 100$ a 1200$.",
            "Ogni immobile ha 6 lavori di manutenzione, uno per scheda: Arredo, Ristrutturare, Impianti, Igene, "
            "Contabilita' e Pubblicita'.",
            "100$ più un multiplo del numero dell'immobile (da 1 a 12), fino a 1288$.",
            "Ogni 20 minuti di gioco arriva un'ispezione",
            "Ogni 2000 secondi (circa 33 minuti) scadono dei permessi",
            "«Preleva 100$» e «Versa 100$» spostano 100$ alla volta",
            "ne devono restare almeno 100$.",
            "10 slot, ognuno con un nome di al massimo 5 lettere",
        };
        for (const char *figure : figures)
            QTest::newRow(figure) << QString::fromUtf8(figure);
    }
    void rulesGiveTheGamesFigures()
    {
        QFETCH(QString, says);
        const QString html = howToPlayHtml();
        QVERIFY2(html.contains(says), qPrintable(html));
    }

    // F1 opens the rules in a window of their own, read whole by a screen
    // reader; Tab reaches "Chiudi"; Escape closes the window.
    void rulesOpenWithF1()
    {
        GameFixture f;
        showActive(f);
        QTest::keyClick(f.form.get(), Qt::Key_F1);
        borvantia::HelpWindow *help = helpOf(f);
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        QVERIFY(!help->isModal());
        QTRY_COMPARE(QApplication::focusWidget(), help->text());
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(help->text());
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Come si gioca"));
        QVERIFY(a->state().readOnly);
        const QString read = readAloud(help->text());
        // The parts of the game, and figures taken from the rules themselves.
        for (const char *words : {"La leva e i rulli", "HOLD", "COPPIA", "STRIKE", "0,03", "1,4", "Il livello bonus",
                                  "Ogni 10 gruppi pagati", "La caccia al simbolo", "Spazio o Invio",
                                  "puntata × 3 × livello", "livello 1: 20 scatti, 12,6 secondi",
                                  "livello 4: 80 scatti, 33,6 secondi", "5 secondi", "da 100$ a 1200$",
                                  "Ogni 20 minuti", "Ogni 2000 secondi", "Preleva 100$", "10 slot", "al massimo 5",
                                  "Ctrl+Q"})
            QVERIFY2(read.contains(QString::fromUtf8(words)), words);

        QTest::keyClick(help->text(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), help->closeButton());
        QTest::keyClick(help->closeButton(), Qt::Key_Escape);
        QVERIFY(help->isHidden());
        // Opened again, the same window comes back.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::keyClick(f.form.get(), Qt::Key_F1);
        QCOMPARE(helpOf(f), help);
        QVERIFY(help->isVisible());
        QTest::mouseClick(help->closeButton(), Qt::LeftButton);
        QVERIFY(help->isHidden());
    }

    // "Come si gioca" opens beside the board, on the board's screen, where
    // the screen leaves room. While the player is in it during a hunt the
    // hunt's time stands still; it runs on once the board is the active
    // window again, or the rules are closed.
    void rulesStandBesideTheBoardAndHoldTheHunt()
    {
        GameFixture f;
        const QRect area = f->screen()->availableGeometry();
        f->move(area.topLeft());
        showActive(f);
        f->session().game().startHunt(8, 80, 630);
        f->session().game().huntTick();
        QVERIFY(f->session().huntTicking());

        QTest::keyClick(f.form.get(), Qt::Key_F1);
        borvantia::HelpWindow *help = helpOf(f);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        help->activateWindow();  // as the window manager does with a new window
        QTRY_VERIFY(help->isActiveWindow());
        QVERIFY(!f->session().huntTicking());
        const float left = f->session().game().huntTimeLeft();
        QCoreApplication::processEvents();
        QCOMPARE(f->session().game().huntTimeLeft(), left);
        QVERIFY(f->session().game().huntRunning());
        QCOMPARE(help->screen(), f->screen());
        const QRect board = f->frameGeometry();
        if (area.right() - board.right() >= help->frameGeometry().width()
            || area.bottom() - board.bottom() >= 240) {
            QVERIFY(!help->frameGeometry().intersects(board));
            QVERIFY(area.contains(help->frameGeometry()));
        }

        // Back on the board, with the rules still open beside it: the hunt runs on.
        f->activateWindow();
        QTRY_VERIFY(f->isActiveWindow());
        QVERIFY(help->isVisible());
        QVERIFY(f->session().huntTicking());
        // In the rules again, then closed with Escape.
        help->activateWindow();
        QTRY_VERIFY(help->isActiveWindow());
        QVERIFY(!f->session().huntTicking());
        QTest::keyClick(help->text(), Qt::Key_Escape);
        QVERIFY(help->isHidden());
        QTRY_VERIFY(f->session().huntTicking());
        f->session().huntTimer()->stop();
    }

    // Each menu command reached by its key, as the menu does it.
    void menuKeys()
    {
        GameFixture f;
        showActive(f);
        const auto key = [&](Qt::Key k) { QTest::keyClick(f.form.get(), k, Qt::ControlModifier); };

        key(Qt::Key_S);
        QVERIFY(f->savePanel().FrameSavePlayer()->isVisible());
        QVERIFY(f->savePanel().ButPlay()[1]->isVisible());
        QVERIFY(f->savePanel().ButPlay()[0]->isHidden());
        f->savePanel().ButPlay_Click(2);

        key(Qt::Key_O);
        QVERIFY(f->savePanel().FrameSavePlayer()->isVisible());
        QVERIFY(f->savePanel().ButPlay()[0]->isVisible());
        QVERIFY(f->savePanel().ButPlay()[1]->isHidden());
        f->savePanel().ButPlay_Click(2);

        f->state().Money = 555;
        f.platform.answers = {BoxAnswer::No};
        key(Qt::Key_N);
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("Avviare una Nuova Partita?")});
        QCOMPARE(f->state().Money, 555);
        f.platform.answers = {BoxAnswer::Yes};
        key(Qt::Key_N);
        QCOMPARE(f->state().Money, 100);

        QCOMPARE(f->menus().Quit->text(), QStringLiteral("Esci"));
        QVERIFY(f->menus().fileMenu->actions().contains(f->menus().Quit));
        key(Qt::Key_Q);
        QVERIFY(!f->isVisible());
    }

    // Return, or the keypad's Enter, on a panel's focused button presses it
    // as Space does, and the result is said; with a modifier held it does
    // nothing.
    void enterPressesAPanelsButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Versa 100$, Return") << "deposit" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Versa 100$, Enter") << "deposit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Versa 100$, Ctrl+Return") << "deposit" << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("Acquista, an option") << "buy mode" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("the property menu's Esci") << "menu exit" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("the save panel's Esci") << "save exit" << int(Qt::Key_Return) << int(Qt::NoModifier);
    }
    void enterPressesAPanelsButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        GameFixture f;
        showActive(f);
        const bool pressed = modifiers != Qt::ControlModifier;
        QAbstractButton *target = nullptr;
        std::function<bool()> done;
        if (button == QLatin1String("deposit")) {
            f->state().Money = 250;
            f->business().ContoBanca_Click();
            target = f->business().ButBanca()[1];
            const int32_t money = f->state().Money;
            done = [&f, money] { return f->state().BankBalance == 1100 && f->state().Money == money - 100; };
            f->state().BankBalance = 1000;
        } else if (button == QLatin1String("buy mode")) {
            f->business().ManControl_Click();
            target = f->business().OptionIMM()[1];
            done = [&f] { return f->business().OptionIMM()[1]->isChecked(); };
        } else if (button == QLatin1String("menu exit")) {
            f->business().ManControl_Click();
            target = f->business().EsciMenuIMM();
            done = [&f] { return f->business().FrameMenuIMM()->isHidden(); };
        } else {
            f->savePanel().SaveGame_Click();
            target = f->savePanel().ButPlay()[2];
            done = [&f] { return f->savePanel().FrameSavePlayer()->isHidden(); };
        }
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(!done());
        const QString before = f->speech().notifier() ? f->speech().notifier()->accessibleName() : QString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(done(), pressed);
        if (button == QLatin1String("deposit") && pressed) {
            // Said, as a press with Space is.
            QVERIFY(f->speech().notifier());
            QVERIFY2(f->speech().notifier()->accessibleName() != before, qPrintable(before));
            QVERIFY2(f->speech().notifier()->accessibleName().contains(QStringLiteral("1100$")),
                     qPrintable(f->speech().notifier()->accessibleName()));
        }
    }

    // Ctrl+O with the save panel open for saving makes it the load panel
    // (both buttons hidden, as the menu leaves them), says so, and Return in
    // a name box then loads; Ctrl+S back again, and Return saves.
    void loadAndSaveKeysSwitchTheOpenSavePanel()
    {
        GameFixture f;
        showActive(f);
        QStringList said;
        connect(&f->speech(), &AnnouncementQueue::spoken, &f->speech(), [&said](const QString &t) { said << t; });
        const auto ctrl = [&](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier); };
        SavePanel &panel = f->savePanel();
        ctrl(Qt::Key_S);
        QVERIFY(panel.FrameSavePlayer()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // slot 3
        QCOMPARE(int(panel.PlayerSlot()), 2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ORSO"));
        f->state().Money = 321;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(said.last(), SavePanel::actionText(SavePanel::SlotAction::Saved, 2, QStringLiteral("ORSO"), 321));
        said.clear();

        f->state().Money = 50;
        ctrl(Qt::Key_O);
        QVERIFY(panel.ButPlay()[0]->isHidden());
        QVERIFY(panel.ButPlay()[1]->isHidden());
        QCOMPARE(said, QStringList{QStringLiteral("Carica una Partita: Invio carica la partita 3")});
        QCOMPARE(QApplication::focusWidget(), panel.TextPlay()[2]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f->state().Money, 321);
        QCOMPARE(said.last(), SavePanel::actionText(SavePanel::SlotAction::Loaded, 2, QStringLiteral("ORSO"), 321));

        // The same entry again says nothing new.
        said.clear();
        ctrl(Qt::Key_O);
        QVERIFY(said.isEmpty());
        ctrl(Qt::Key_S);
        QCOMPARE(said, QStringList{QStringLiteral("Salva la Tua Partita: Invio salva nella partita 3")});
        f->state().Money = 77;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(said.last(), SavePanel::actionText(SavePanel::SlotAction::Saved, 2, QStringLiteral("ORSO"), 77));
        // "Esci" shows both buttons again; opened anew, nothing is a switch.
        panel.ButPlay_Click(2);
        said.clear();
        ctrl(Qt::Key_O);
        QVERIFY(panel.ButPlay()[0]->isVisible());
        QVERIFY(said.isEmpty());
    }

    // Held down, "+1 $" and "-1 $" step on until let go. A screen reader is
    // not told every step, one after another: each gives way to the next, and
    // the stake it ends on is said.
    void stakeButtonsRepeatWhileHeld()
    {
        GameFixture f;
        showActive(f);
        f->speech().setPace(60000, 0);  // a word takes longer than the whole hold
        QSignalSpy said(&f->speech(), &AnnouncementQueue::spoken);
        QPushButton *up = f->board().Punta()[1];
        QVERIFY(up->autoRepeat());
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f->state().Bet >= 14, 20000);
        QTest::mouseRelease(up, Qt::LeftButton);
        const int16_t held = f->state().Bet;
        QCOMPARE(f->board().LabConti()[1]->text(), QString::number(held));
        QCOMPARE(said.last()[0].toString(), QStringLiteral("Puntata %1$").arg(held));
        QVERIFY(f->speech().waiting().isEmpty());
        QPushButton *down = f->board().Punta()[0];
        QTest::mousePress(down, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f->state().Bet <= held - 3, 20000);
        QTest::mouseRelease(down, Qt::LeftButton);
    }

    // The first start points to the rules once: a line on the ticker and to
    // a screen reader. Every later start says nothing of it.
    void rulesOfferedOnlyOnce()
    {
        QSettings(QStringLiteral("Quercetta Soft"), QStringLiteral("Borvantia")).clear();
        for (int start = 1; start <= 2; ++start) {
            GameFixture f;
            QSignalSpy said(&f->speech(), &AnnouncementQueue::spoken);
            f->ticker().timer()->stop();
            f->offerHowToPlayOnce();
            if (start == 1) {
                QVERIFY(f->ticker().timer()->isActive());
                QCOMPARE(said.size(), 1);
                QCOMPARE(said[0][0].toString(), QStringLiteral("Benvenuto! Premi F1 per leggere come si gioca"));
            } else {
                QVERIFY(!f->ticker().timer()->isActive());
                QCOMPARE(said.size(), 0);
            }
        }
        QVERIFY(QFileInfo::exists(settingsDir_.filePath(QStringLiteral("Quercetta Soft/Borvantia.conf"))));
    }

    // Every setting of the game goes to one file under the maker's name: the
    // rules offered and the slower hunt side by side. What an earlier run
    // left under "Unknown Organization" is read once into it and removed; a
    // choice already made in the game's file wins.
    void settingsInOneFileUnderTheMakersName()
    {
        QSettings(QStringLiteral("Quercetta Soft"), QStringLiteral("Borvantia")).clear();
        {
            QSettings old(QStringLiteral("Unknown Organization"), QStringLiteral("Borvantia"));
            old.setValue(QStringLiteral("caccia/lenta"), true);
            old.setValue(QStringLiteral("aiuto/offerto"), false);
        }
        openGameSettings()->setValue(QStringLiteral("aiuto/offerto"), true);
        QVERIFY(moveOldSettings());
        QVERIFY(!QFileInfo::exists(settingsDir_.filePath(QStringLiteral("Unknown Organization"))));
        QVERIFY(slowHuntChosen());
        QCOMPARE(openGameSettings()->value(QStringLiteral("aiuto/offerto")).toBool(), true);
        QVERIFY(!moveOldSettings());  // read once

        {
            GameFixture f;
            f->ticker().timer()->stop();
            f->offerHowToPlayOnce();
            for (QAction *a : f->menus().helpMenu->actions())
                if (a->text() == QStringLiteral("Caccia lenta"))
                    a->setChecked(false);
        }
        QVERIFY(!slowHuntChosen());
        QDirIterator files(settingsDir_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList written;
        while (files.hasNext())
            written << QDir(settingsDir_.path()).relativeFilePath(files.next());
        QCOMPARE(written, QStringList{QStringLiteral("Quercetta Soft/Borvantia.conf")});
        QSettings(QStringLiteral("Quercetta Soft"), QStringLiteral("Borvantia")).clear();
    }

private:
    QTemporaryDir settingsDir_;
};

QTEST_MAIN(DesktopKeysTest)
#include "test_desktop_keys.moc"
