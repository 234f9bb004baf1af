// What a player hears, in order and once: announcements queue behind one
// another instead of cutting each other short, a hunt tick's word gives way
// to anything newer, nothing talks over a question box; a spin is said with
// its five symbols, a game over with the new game; Escape leaves every panel
// as its "Esci" does; the paytable is read cell by cell.

#include <QAccessible>
#include <QDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <array>
#include <functional>

#include "about/about_window.h"
#include "bonus/hunt_speech.h"
#include "core/symbol_names.h"
#include "support/game_fixture.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/tab_strip.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

using Kind = AnnouncementQueue::Kind;

struct Said {
    const char *text;
    Kind kind;
};

QStringList spokenTexts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toString();
    return out;
}


void showWindow(Form1 &f)
{
    f.resize(643, 355);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

}  // namespace

class AnnouncementsTest : public QObject {
    Q_OBJECT

private slots:
    // With a long pace, what goes out at once and what waits.
    void queueSendsOneAtATime_data()
    {
        QTest::addColumn<QList<Said>>("said");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("waiting");
        QTest::newRow("results wait their turn")
            << QList<Said>{{"uno", Kind::Result}, {"due", Kind::Result}, {"tre", Kind::Result}}
            << QStringList{"uno"} << QStringList{"due", "tre"};
        QTest::newRow("a tick does not wait for a result being spoken")
            << QList<Said>{{"uno", Kind::Result}, {"domino", Kind::Tick}, {"Eccolo, atomo", Kind::Tick}}
            << QStringList{"uno", "domino", "Eccolo, atomo"} << QStringList{};
        QTest::newRow("a tick goes ahead of the results waiting")
            << QList<Said>{{"uno", Kind::Result}, {"due", Kind::Result}, {"domino", Kind::Tick}, {"tre", Kind::Result}}
            << QStringList{"uno", "domino"} << QStringList{"due", "tre"};
        QTest::newRow("a reply to a key goes out at once")
            << QList<Said>{{"uno", Kind::Result}, {"due", Kind::Result}, {"Puntata 11$", Kind::Reply},
                           {"Puntata 12$", Kind::Reply}}
            << QStringList{"uno", "Puntata 11$", "Puntata 12$"} << QStringList{"due"};
        QTest::newRow("a tick being spoken gives way to the next tick")
            << QList<Said>{{"domino", Kind::Tick}, {"atomo", Kind::Tick}} << QStringList{"domino", "atomo"}
            << QStringList{};
        QTest::newRow("a tick being spoken gives way to a result")
            << QList<Said>{{"domino", Kind::Tick}, {"Trovato!", Kind::Result}, {"tre", Kind::Result}}
            << QStringList{"domino", "Trovato!"} << QStringList{"tre"};
        QTest::newRow("nothing empty is said")
            << QList<Said>{{"", Kind::Result}, {"", Kind::Tick}} << QStringList{} << QStringList{};
    }
    void queueSendsOneAtATime()
    {
        QFETCH(QList<Said>, said);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, waiting);
        QWidget parent;
        AnnouncementQueue queue(&parent);
        queue.setPace(60000, 0);
        QSignalSpy spoken(&queue, &AnnouncementQueue::spoken);
        for (const Said &s : said)
            queue.say(QString::fromUtf8(s.text), s.kind);
        QCOMPARE(spokenTexts(spoken), atOnce);
        QCOMPARE(queue.waiting(), waiting);
        if (!atOnce.isEmpty())
            QCOMPARE(queue.notifier()->accessibleName(), atOnce.last());
    }

    void queueGivesEachItsTimeThenTheNext()
    {
        QWidget parent;
        AnnouncementQueue queue(&parent);
        queue.setPace(30, 2);
        QCOMPARE(queue.timeFor(QStringLiteral("abcde")), 40);
        QSignalSpy spoken(&queue, &AnnouncementQueue::spoken);
        queue.say(QStringLiteral("Rulli: domino"));
        queue.say(QStringLiteral("Caccia al simbolo"));
        queue.say(QStringLiteral("atomo"), Kind::Tick);
        QCOMPARE(spoken.size(), 2);  // the tick at once
        QTRY_COMPARE(spokenTexts(spoken), (QStringList{"Rulli: domino", "atomo", "Caccia al simbolo"}));
        QTRY_VERIFY(!queue.busy());
    }

    // A hunt's start and end drop what waits; a new game keeps no notification.
    void whatWaitsCanBeDropped()
    {
        QWidget parent;
        AnnouncementQueue queue(&parent);
        queue.setPace(60000, 0);
        QSignalSpy spoken(&queue, &AnnouncementQueue::spoken);
        queue.say(QStringLiteral("Leva tirata, rulli in movimento"));
        queue.say(QStringLiteral("Puntata 11$"));
        queue.dropWaiting();
        QVERIFY(queue.waiting().isEmpty());
        QVERIFY(!queue.busy());
        queue.say(QStringLiteral("Caccia al simbolo: trova atomo, 13 secondi"));
        queue.say(QStringLiteral("Trovato!"));
        queue.say(QStringLiteral("atomo"), Kind::Tick);
        QCOMPARE(queue.waiting(), QStringList{"Trovato!"});
        // The tick being spoken gives way to what waits.
        queue.dropTicks();
        QCOMPARE(spokenTexts(spoken).last(), QStringLiteral("Trovato!"));
        QVERIFY(queue.notifier());
        QVERIFY(!parent.findChildren<access::Announcer *>().isEmpty());
        queue.clear();
        QVERIFY(!queue.notifier());
        QVERIFY(parent.findChildren<access::Announcer *>().isEmpty());
        QVERIFY(queue.waiting().isEmpty());
    }

    void nothingTalksOverAQuestionBox()
    {
        QWidget parent;
        AnnouncementQueue queue(&parent);
        queue.setPace(0, 0);
        QSignalSpy spoken(&queue, &AnnouncementQueue::spoken);
        QDialog box;
        box.setModal(true);
        box.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &box);
        queue.say(QStringLiteral("domino"), Kind::Tick);   // let go: the symbol will be gone
        queue.say(QStringLiteral("Nuova partita, denaro 100$"));  // waits for the box
        queue.say(QStringLiteral("atomo"), Kind::Tick);
        QCOMPARE(spoken.size(), 0);
        QCOMPARE(queue.waiting(), QStringList{"Nuova partita, denaro 100$"});
        box.close();
        QTRY_COMPARE(spokenTexts(spoken), QStringList{"Nuova partita, denaro 100$"});
    }

    void startUpSaysNothing()
    {
        GameFixture f;
        QCOMPARE(f->speech().notifier(), nullptr);
        QVERIFY(f->speech().waiting().isEmpty());
        // No empty notification for a screen reader to say as the window shows.
        for (QWidget *w : f->findChildren<QWidget *>())
            QVERIFY2(w->isHidden() || QAccessible::queryAccessibleInterface(w)->role() != QAccessible::Notification,
                     qPrintable(w->metaObject()->className()));
        f->speech().say(QStringLiteral("Puntata 11$"));
        QWidget *first = f->speech().notifier();
        QVERIFY(first && !first->isHidden());
        QCOMPARE(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Notification);
        QCOMPARE(first->accessibleName(), QStringLiteral("Puntata 11$"));
        // The next one is a notification of its own; the first keeps its words
        // for a screen reader that reads it late.
        f->speech().say(QStringLiteral("Puntata 12$"));
        QVERIFY(f->speech().notifier() != first);
        QCOMPARE(first->accessibleName(), QStringLiteral("Puntata 11$"));
    }

    void spinSaysItsSymbolsAndGameOverTheNewGame()
    {
        GameFixture f;
        QSignalSpy spoken(&f->speech(), &AnnouncementQueue::spoken);
        spinTo(*f, {8, 8, 1, 2, 3});
        const int pair = f->state().Payout[8][2];
        // A spin that starts a hunt says the hunt alone: its ticks come next.
        // The whole result stays on the lever.
        QCOMPARE(spokenTexts(spoken).last(), QStringLiteral("Caccia al simbolo: trova domino, 13 secondi"));
        QCOMPARE(f->board().Lancio()->accessibleDescription(),
                 QStringLiteral("Rulli: domino, domino, lettera i, punto esclamativo, barra. coppia di domino, vinti "
                                "%1$, HOLD disponibili, denaro %2$. Caccia al simbolo: trova domino, 13 secondi")
                     .arg(pair)
                     .arg(100 + pair));
        // The holds name the symbols they would keep.
        QCOMPARE(f->board().LabHOLD()[0]->accessibleName(), QStringLiteral("HOLD rullo 1, domino"));
        QCOMPARE(f->board().LabHOLD()[4]->accessibleName(), QStringLiteral("HOLD rullo 5, barra"));
        f->session().huntTimer()->stop();
        f->state().HuntHits = 0;

        // A stake change says the stake.
        f->board().FramePuntata()->setEnabled(true);
        f->board().Punta_Click(1);
        QCOMPARE(spokenTexts(spoken).last(), QStringLiteral("Puntata 11$"));

        // The last money lost: the spin with the money it left, then the box,
        // then the new game.
        spoken.clear();
        f->state().Money = 11;
        f->state().HoldTurns = 0;
        for (auto &h : f->state().Hold)
            h = 0;
        QStringList heardAtTheBox;
        f.platform.onBox = [&](const ShownBox &) { heardAtTheBox = spokenTexts(spoken); };
        spinTo(*f, {1, 2, 3, 4, 6});
        QCOMPARE(f.platform.boxTexts().last(), QStringLiteral("HAI FINITO I TUOI SOLDI!!"));
        QCOMPARE(heardAtTheBox, QStringList{QStringLiteral("Rulli: lettera i, punto esclamativo, barra, teiera, "
                                                           "orologio. nessuna combinazione, persi 11$, denaro 0$")});
        // The lost game is the first of the player's record (the most it had: 102$ earlier in the
        // test): its place is told once, before the new game, in the same sentence.
        QCOMPARE(spokenTexts(spoken).mid(1),
                 QStringList{QStringLiteral("Nuovo record: 1° tra le migliori partite, 102$. Nuova partita, denaro 100$")});
    }

    // A level change is one sentence: the new level and, beyond either end,
    // the money the 10 % moved.
    void levelChangeIsSaidWithTheNewLevel_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        QTest::newRow("up to 2") << true << 1 << QStringLiteral("bonus aumentato al livello 2");
        QTest::newRow("up beyond 4") << true << 4 << QStringLiteral("bonus aumentato al livello 4, vinti 10[0-9]\\$");
        QTest::newRow("down to 1") << false << 2 << QStringLiteral("bonus diminuito al livello 1");
        QTest::newRow("down beyond 1") << false << 1 << QStringLiteral("bonus diminuito al livello 1, persi 101\\$");
    }
    void levelChangeIsSaidWithTheNewLevel()
    {
        QFETCH(bool, up);
        QFETCH(int, level);
        QFETCH(QString, expected);
        GameFixture f;
        f->state().BonusLevel = int16_t(level);
        f->board().InitScreen();
        QSignalSpy spoken(&f->speech(), &AnnouncementQueue::spoken);
        if (up) {
            // A pair of the first symbol pays little: the 10 % is of about 1000$.
            f->state().Money = 1000;
            f->state().WinCount = 9;
            f->state().Bet = 1;
            spinTo(*f, {1, 1, 2, 3, 4});
        } else {
            f->state().Money = 1010;  // the stake goes after the level
            f->state().LossCount = 9;
            spinTo(*f, {1, 2, 3, 4, 6});
        }
        QVERIFY2(spokenTexts(spoken).last().contains(QRegularExpression(expected + QStringLiteral(", denaro "))),
                 qPrintable(spokenTexts(spoken).last()));
        // Said once: the ticker's own message is not a second announcement.
        QCOMPARE(spoken.size(), 1);
    }

    // A hunt starting drops what waits; its tick's word goes out at once; its
    // end drops every word of it still waiting, and its outcome is said.
    void huntWordsComeFirstAndGoWithTheHunt()
    {
        GameFixture f;
        f->speech().setPace(60000, 0);
        QSignalSpy spoken(&f->speech(), &AnnouncementQueue::spoken);
        f->speech().say(QStringLiteral("Leva tirata, rulli in movimento"));
        f->speech().say(QStringLiteral("Puntata 11$"));
        f->session().startHunt(5, 2, 630);
        QVERIFY(f->speech().waiting().isEmpty());
        f->speech().say(QStringLiteral("Caccia al simbolo: trova cassetta postale, 2 secondi"));
        f->session().game().huntTick();
        QCOMPARE(spoken.size(), 3);  // the pull, the hunt, the tick's word at once
        // A find said over the tick's word, a second one left waiting.
        f->speech().say(QStringLiteral("Trovato! trova cassetta postale, 1 secondo, trovati 1 di 3"));
        f->speech().say(QStringLiteral("Trovato! trova cassetta postale, 1 secondo, trovati 2 di 3"));
        QCOMPARE(f->speech().waiting().size(), 1);
        f->session().game().huntTick();  // the time is up
        QVERIFY(f->speech().waiting().isEmpty());
        QVERIFY2(spokenTexts(spoken).last().startsWith(QStringLiteral("Caccia al simbolo, tempo scaduto")),
                 qPrintable(spokenTexts(spoken).join(QLatin1Char('|'))));
        QVERIFY(!spokenTexts(spoken).join(QLatin1Char('|')).contains(QStringLiteral("trovati 2 di 3")));
        QVERIFY(!spokenTexts(spoken).contains(QStringLiteral("Puntata 11$")));
    }

    void huntWordsFollowTheHunt_data()
    {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("expected");
        QTest::newRow("another symbol") << QString::fromStdString(huntTickText(8, 5)) << "domino";
        QTest::newRow("the wanted one") << QString::fromStdString(huntTickText(5, 5)) << "Eccolo, cassetta postale";
        QTest::newRow("state") << QString::fromStdString(huntStateText(5, 1, 2))
                               << "trova cassetta postale, 1 secondo, trovati 2 di 3";
        QTest::newRow("seconds, rounded up")
            << QString::number(huntSecondsLeft(19, 630)) + QLatin1Char(' ') + QString::number(huntSecondsLeft(1, 420))
                   + QLatin1Char(' ') + QString::number(huntSecondsLeft(0, 420))
            << "12 1 0";
        QTest::newRow("time up, finds paid") << QString::fromStdString(huntTimeUpText(true, 20, 130))
                                              << "Caccia al simbolo, tempo scaduto: presi 20$, denaro 130$";
        QTest::newRow("time up, penalty") << QString::fromStdString(huntTimeUpText(false, 30, 70))
                                           << "Caccia al simbolo, tempo scaduto: persi 30$, denaro 70$";
    }
    void huntWordsFollowTheHunt()
    {
        QFETCH(QString, said);
        QFETCH(QString, expected);
        QCOMPARE(said, expected);
    }

    // Escape leaves each panel as its "Esci" does, the focus back where it was.
    void escapeClosesEveryPanel_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::newRow("save") << "save";
        QTest::newRow("load") << "load";
        QTest::newRow("property menu") << "menu";
        QTest::newRow("property status") << "status";
        QTest::newRow("bank") << "bank";
    }
    void escapeClosesEveryPanel()
    {
        QFETCH(QString, panel);
        GameFixture f;
        showWindow(*f);
        f->board().Lancio()->setFocus(Qt::TabFocusReason);
        QWidget *frame = nullptr;
        QWidget *expectFocus = f->board().Lancio();
        if (panel == QLatin1String("save")) {
            f->menus().SaveGame->trigger();
            frame = f->savePanel().FrameSavePlayer();
            QCOMPARE(f->savePanel().FrameSavePlayer()->accessibleName(), QStringLiteral("Salva la Tua Partita"));
        } else if (panel == QLatin1String("load")) {
            f->menus().LoadGame->trigger();
            frame = f->savePanel().FrameSavePlayer();
            QCOMPARE(f->savePanel().FrameSavePlayer()->accessibleName(), QStringLiteral("Carica una Partita"));
        } else if (panel == QLatin1String("menu")) {
            f->menus().ManControl->trigger();
            frame = f->business().FrameMenuIMM();
        } else if (panel == QLatin1String("status")) {
            f->menus().ManControl->trigger();
            f->business().OptionIMM()[0]->click();
            f->business().ClasseIMM()[0]->setFocus();
            f->business().ClasseIMM()[0]->click();  // the office owned from the start
            frame = f->business().FrameImm();
            expectFocus = nullptr;  // back in the menu, wherever its "Esci" puts it
        } else {
            f->menus().ContoBanca->trigger();
            frame = f->business().FrameBanca();
        }
        QVERIFY(frame->isVisible());
        QWidget *inside = QApplication::focusWidget();
        QVERIFY2(inside && frame->isAncestorOf(inside), qPrintable(panel));
        QTest::keyClick(inside, Qt::Key_Escape);
        QTRY_VERIFY(frame->isHidden());
        if (expectFocus)
            QCOMPARE(QApplication::focusWidget(), expectFocus);
        // Nothing else moved: an Escape with no panel open does nothing.
        QTest::keyClick(f->board().Lancio(), Qt::Key_Escape);
        QVERIFY(f->isVisible());
    }

    void bankSaysCashAndBalance()
    {
        GameFixture f;
        QSignalSpy spoken(&f->speech(), &AnnouncementQueue::spoken);
        f->state().BankBalance = 250;
        f->menus().ContoBanca->trigger();
        QCOMPARE(spokenTexts(spoken).last(), QStringLiteral("Conto in banca 250$, denaro 100$"));
    }

    void worksTabChangeIsSaid()
    {
        GameFixture f;
        showWindow(*f);
        f->menus().ManControl->trigger();
        f->business().OptionIMM()[0]->click();
        f->business().ClasseIMM()[0]->click();
        QVERIFY(f->business().FrameImm()->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(f->business().SSTabImm())->role(), QAccessible::PageTabList);
        QSignalSpy spoken(&f->speech(), &AnnouncementQueue::spoken);
        f->business().SSTabImm()->setFocus();
        QTest::keyClick(f->business().SSTabImm(), Qt::Key_Right);
        QCOMPARE(f->business().SSTabImm()->currentIndex(), 1);
        QCOMPARE(spoken.size(), 1);
        QVERIFY2(spokenTexts(spoken).last().contains(f->business().SSTabImm()->tabText(1)), qPrintable(spokenTexts(spoken).last()));
    }

    void paytableIsReadCellByCell()
    {
        GameFixture f;
        showWindow(*f);
        QSignalSpy spoken(&f->speech(), &AnnouncementQueue::spoken);
        f->board().paytableBox()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f->board().paytableBox());
        // The cell in front is said after the table has been read with the focus.
        QCOMPARE(spoken.size(), 0);
        QTRY_COMPARE(spoken.size(), 1);
        const auto cell = [&f](const char *row, int symbol, int size) {
            return QString::fromLatin1(row) + QStringLiteral(" di ")
                   + QString::fromUtf8(symbolName(symbol).data(), qsizetype(symbolName(symbol).size()))
                   + QLatin1Char(' ') + QString::number(f->state().Payout[symbol][size]);
        };
        QCOMPARE(spokenTexts(spoken).last(), cell("COPPIA", 1, 2));
        const std::pair<Qt::Key, QString> moves[] = {
            {Qt::Key_Right, cell("COPPIA", 2, 2)}, {Qt::Key_Down, cell("TRIS", 2, 3)},
            {Qt::Key_End, cell("TRIS", 17, 3)},    {Qt::Key_Right, cell("TRIS", 17, 3)},  // at the edge
            {Qt::Key_Down, cell("POKER", 17, 4)},  {Qt::Key_Down, cell("STRIKE", 17, 5)},
            {Qt::Key_Down, cell("STRIKE", 17, 5)}, {Qt::Key_Home, cell("STRIKE", 1, 5)},
            {Qt::Key_Up, cell("POKER", 1, 4)},
        };
        for (const auto &[key, expected] : moves) {
            QTest::keyClick(f->board().paytableBox(), key);
            QCOMPARE(spokenTexts(spoken).last(), expected);
        }
    }

    void aboutLinksTakeTheFocusAndOpenWithReturn()
    {
        installDefaultsOnce();
        ScriptedPlatform platform;
        FrmAbout about(platform);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QSet<QWidget *> reached;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QVERIFY(reached.contains(about.webLink));
        QVERIFY(reached.contains(about.mailLink));
        about.webLink->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about.webLink, Qt::Key_Return);
        about.mailLink->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about.mailLink, Qt::Key_Enter);
        QCOMPARE(platform.openedUrls, QStringList({QStringLiteral("http://") + about.webLink->text(),
                                                   QStringLiteral("mailto:") + about.mailLink->text()}));
        QVERIFY(about.isVisible());  // Return on a link is not "Continua"
    }
};

QTEST_MAIN(AnnouncementsTest)
#include "test_announcements.moc"
