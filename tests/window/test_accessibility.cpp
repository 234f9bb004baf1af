// What a screen reader and a keyboard player get from the board: Italian names
// and roles that follow the game's state (reels, holds, paytable, money, ticker,
// symbol hunt) with one event per change and none per animation tick; the
// lever, the HOLD toggles and the symbol hunt played from the keyboard; the
// results told through the focused control; the focus through the panels;
// focus frames that move no pixel outside the focused widget.

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <array>
#include <vector>

#include "about/about_window.h"
#include "bonus/hunt_rules.h"
#include "bonus/hunt_speech.h"
#include "core/colors.h"
#include "core/random.h"
#include "core/symbol_names.h"
#include "support/game_fixture.h"
#include "ui/paytable_layout.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/tab_strip.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

struct Seen {
    QObject *object;
    QAccessible::Event type;
    bool told;  // passed on to a screen reader
    bool announcer = false;  // one of the game's announcements
    QString name;            // the new name, for a name change
};
std::vector<Seen> events;

void record(QAccessibleEvent *e)
{
    // A value change reaches a screen reader only from an object that offers
    // its value at that moment.
    bool told = true;
    if (e->type() == QAccessible::ValueChanged) {
        QAccessibleInterface *a = e->accessibleInterface();
        told = a && a->valueInterface();
    }
    QString name;
    if (QAccessibleInterface *a = e->accessibleInterface(); a && e->type() == QAccessible::NameChanged)
        name = a->text(QAccessible::Name);
    events.push_back({e->object(), e->type(), told,
                      e->object() && e->object()->inherits("borvantia::access::Announcer"), name});
}

int count(QObject *o, QAccessible::Event type)
{
    int n = 0;
    for (const Seen &s : events)
        n += s.object == o && s.type == type && s.told ? 1 : 0;
    return n;
}

QAccessibleInterface *iface(QObject *o) { return QAccessible::queryAccessibleInterface(o); }
// Announcements made: each is a notification of its own that shows.
int announced()
{
    int n = 0;
    for (const Seen &s : events)
        n += s.type == QAccessible::ObjectShow && s.announcer ? 1 : 0;
    return n;
}
QString nameOf(QObject *o) { return iface(o)->text(QAccessible::Name); }
QString symbol(int n) { return QString::fromUtf8(symbolName(n).data(), qsizetype(symbolName(n).size())); }


// The symbol a hunt's tick pops up when the generator starts from seed.
int16_t shownFrom(Form1 &f, uint64_t seed)
{
    GameState s;
    Random rng(seed);
    rng.reseed(f.session().platform().secondsSinceMidnight());
    drawHuntSpot(s, rng);
    return s.HuntShown;
}

// The widgets Tab visits, in order, from the window's start.
QList<QWidget *> tabChain(Form1 &f)
{
    QList<QWidget *> order;
    for (QWidget *w = f.nextInFocusChain(); w != &f && order.size() < 500; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&f))
            order << w;
    return order;
}

void showWindow(Form1 &f)
{
    f.resize(643, 355);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

QWidget *widgetNamed(Form1 &f, const QString &which)
{
    const std::pair<const char *, QWidget *> widgets[] = {
        {"Lancio", f.board().Lancio()},           {"LabConti0", f.board().LabConti()[0]},     {"LabConti1", f.board().LabConti()[1]},
        {"LabBonus", f.board().LabBonus()},       {"ProgressBar0", f.board().ProgressBar()[0]}, {"ProgressBar1", f.board().ProgressBar()[1]},
        {"Cella1_0", f.board().reelCells()[0]},      {"Cella1_4", f.board().reelCells()[4]},        {"LabHOLD2", f.board().LabHOLD()[2]},
        {"paytableBox", f.board().paytableBox()}, {"tickerFrame", f.ticker().frame()},       {"huntSurface", f.hunt().huntSurface()},
        {"LabCasTime", f.hunt().LabCasTime()},   {"FramePuntata", f.board().FramePuntata()}, {"FrameBanca", f.business().FrameBanca()},
        {"LabBanca", f.business().LabBanca()},       {"ClasseIMM5", f.business().ClasseIMM()[5]},   {"CheckEseguito1", f.business().CheckEseguito()[1]},
        {"TextPlay9", f.savePanel().TextPlay()[9]},   {"LabPlay0", f.savePanel().LabPlay()[0]},
    };
    for (const auto &[key, w] : widgets)
        if (which == QLatin1String(key))
            return w;
    return nullptr;
}

// Pixels of a grab that differ, outside the given rectangle.
int changedOutside(const QImage &a, const QImage &b, const QRect &inside)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return changed;
}
int changedInside(const QImage &a, const QImage &b, QRect inside)
{
    inside &= a.rect();  // the lever reaches above the window
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return changed;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installDefaultsOnce();
        // As a screen reader would: the platform's accessibility switched on,
        // its events recorded here.
        QAccessible::installUpdateHandler(record);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init() { events.clear(); }

    void widgetsTellWhatTheyShow_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("lever") << "Lancio" << int(QAccessible::ScrollBar) << "Leva";
        QTest::newRow("money") << "LabConti0" << int(QAccessible::StaticText) << "Denaro: 100$";
        QTest::newRow("stake") << "LabConti1" << int(QAccessible::StaticText) << "Puntata: 10";
        QTest::newRow("bonus level") << "LabBonus" << int(QAccessible::StaticText) << "Livello bonus: X 1";
        QTest::newRow("losses bar") << "ProgressBar0" << int(QAccessible::ProgressBar)
                                    << "Sconfitte verso il bonus, 0 di 10";
        QTest::newRow("wins bar") << "ProgressBar1" << int(QAccessible::ProgressBar) << "Vincite verso il bonus, 0 di 10";
        QTest::newRow("empty reel") << "Cella1_0" << int(QAccessible::Graphic) << "Rullo 1: vuoto";
        QTest::newRow("last reel") << "Cella1_4" << int(QAccessible::Graphic) << "Rullo 5: vuoto";
        QTest::newRow("hold toggle") << "LabHOLD2" << int(QAccessible::CheckBox) << "HOLD rullo 3";
        QTest::newRow("paytable") << "paytableBox" << int(QAccessible::Table) << "Tabella delle vincite";
        QTest::newRow("ticker before any message") << "tickerFrame" << int(QAccessible::StaticText) << "";
        QTest::newRow("hunt surface") << "huntSurface" << int(QAccessible::Canvas) << "Caccia al simbolo";
        QTest::newRow("hunt time") << "LabCasTime" << int(QAccessible::StaticText) << "Tempo rimasto: 60";
        QTest::newRow("stake frame") << "FramePuntata" << int(QAccessible::Grouping) << "Puntata";
        QTest::newRow("bank panel") << "FrameBanca" << int(QAccessible::Grouping) << "Conto in Banca";
        QTest::newRow("bank balance") << "LabBanca" << int(QAccessible::StaticText) << "Conto in banca: 0$";
        // Greyed, with 100$: it says what it needs.
        QTest::newRow("class button") << "ClasseIMM5" << int(QAccessible::Button)
                                      << "Alberghi Classe 2, prezzo 600$, non tuo, servono almeno 601$";
        QTest::newRow("work done box") << "CheckEseguito1" << int(QAccessible::CheckBox) << "Ristrutturazione Completa";
        QTest::newRow("slot name box") << "TextPlay9" << int(QAccessible::EditableText) << "Nome della partita 10";
        // Left out of the reading (its name box says it): nothing to read.
        QTest::newRow("slot money") << "LabPlay0" << int(QAccessible::StaticText) << "";
    }
    void widgetsTellWhatTheyShow()
    {
        QFETCH(QString, widget);
        QFETCH(int, role);
        QFETCH(QString, name);
        GameFixture f;
        QWidget *w = widgetNamed(*f, widget);
        QVERIFY(w);
        QAccessibleInterface *a = iface(w);
        QVERIFY(a);
        QCOMPARE(int(a->role()), role);
        QCOMPARE(a->text(QAccessible::Name), name);
    }

    // A value that its control already says is not read a second time when a
    // screen reader reads the panel: the prices (said by the property
    // buttons) and the slots' money (said by the name boxes). The rest of what
    // shows a value is read.
    void valuesSaidByTheirControlAreReadOnce()
    {
        GameFixture f;
        f->show();
        // Left out, with nothing to read, at every opening: a screen reader
        // may keep the state it learnt when a panel was shown before.
        const auto leftOut = [](QWidget *w) {
            QVERIFY(iface(w)->state().invisible);
            QVERIFY2(iface(w)->text(QAccessible::Name).isEmpty(), qPrintable(iface(w)->text(QAccessible::Name)));
        };
        for (int opening = 0; opening < 2; ++opening) {
            f->business().ManControl_Click();
            for (int p = 0; p < kProperties; ++p) {
                leftOut(f->business().PrezzoClasse()[size_t(p)]);
                QVERIFY(!iface(f->business().ClasseIMM()[size_t(p)])->state().invisible);
                QVERIFY(iface(f->business().ClasseIMM()[size_t(p)])->text(QAccessible::Name).contains(QStringLiteral(", prezzo ")));
            }
            QVERIFY(!iface(f->business().LabMyMoney())->state().invisible);
            f->business().EsciMenuIMM_Click();
            f->savePanel().SaveGame_Click();
            for (int i = 0; i < kSlotCount; ++i) {
                leftOut(f->savePanel().LabPlay()[size_t(i)]);
                QVERIFY(!iface(f->savePanel().TextPlay()[size_t(i)])->state().invisible);
            }
            f->savePanel().ButPlay_Click(2);
        }
        // The bank's two figures are read with their names, the captions
        // beside them not at all.
        f->business().ContoBanca_Click();
        for (QWidget *shown : {static_cast<QWidget *>(f->board().LabConti()[0]), static_cast<QWidget *>(f->board().LabConti()[1]),
                               static_cast<QWidget *>(f->business().LabBanca()), static_cast<QWidget *>(f->business().LabMonBanca())})
            QVERIFY2(!iface(shown)->state().invisible, qPrintable(shown->objectName()));
        QCOMPARE(nameOf(f->business().LabBanca()), QStringLiteral("Conto in banca: 0$"));
        QCOMPARE(nameOf(f->business().LabMonBanca()), QStringLiteral("Denaro: 100$"));
        for (QWidget *caption : f->business().bankCaptions())
            leftOut(caption);
    }

    // The stake buttons say the stake; the bonus bars count tenths.
    void stakeButtonsAndBarsSayTheirNumbers()
    {
        GameFixture f;
        QCOMPARE(nameOf(f->board().Punta()[0]), QStringLiteral("-1 $, puntata 10$"));
        f->board().Punta_Click(1);
        QCOMPARE(nameOf(f->board().Punta()[1]), QStringLiteral("+1 $, puntata 11$"));
        QCOMPARE(nameOf(f->board().Punta()[0]), QStringLiteral("-1 $, puntata 11$"));
        f->state().WinCount = 3;
        f->state().LossCount = 7;
        f->board().draw();
        QCOMPARE(nameOf(f->board().ProgressBar()[1]), QStringLiteral("Vincite verso il bonus, 3 di 10"));
        QCOMPARE(nameOf(f->board().ProgressBar()[0]), QStringLiteral("Sconfitte verso il bonus, 7 di 10"));
    }

    void worksTabsNameTheTabInFrontItsCostAndState()
    {
        GameFixture f;
        f->state().Money = 5000;
        f->business().ManControl_Click();
        f->business().ClasseIMM_Click(0);  // check mode: the offices' "Classe 1" works
        const auto tab = [&f](const char *caption, int w, const char *state) {
            return QStringLiteral("Lavori di Uffici Classe 1, scheda %1: costo %2, %3")
                .arg(QLatin1String(caption), QString::number(f->state().WorkCost[w][0]), QLatin1String(state));
        };
        QCOMPARE(nameOf(f->business().SSTabImm()), tab("Arredo", 0, "da eseguire"));
        QTest::keyClick(f->business().SSTabImm(), Qt::Key_Left);
        QCOMPARE(nameOf(f->business().SSTabImm()), tab("Pubblicita'", 5, "da eseguire"));
        QTest::keyClick(f->business().SSTabImm(), Qt::Key_Right);
        QTest::keyClick(f->business().SSTabImm(), Qt::Key_Right);
        QCOMPARE(nameOf(f->business().SSTabImm()), tab("Ristrutturare", 1, "da eseguire"));
        f->business().ImmButton_Click(0);
        QCOMPARE(nameOf(f->business().SSTabImm()), tab("Ristrutturare", 1, "eseguito"));
    }

    void propertiesSayPriceAndOwnerAndTheQuestionsNameThem()
    {
        GameFixture f;
        f->state().Money = 5000;
        f->business().ManControl_Click();
        QCOMPARE(nameOf(f->business().ClasseIMM()[0]), QStringLiteral("Uffici Classe 1, prezzo 100$, di tua proprietà"));
        QCOMPARE(nameOf(f->business().ClasseIMM()[6]), QStringLiteral("Alberghi Classe 3, prezzo 700$, non tuo"));

        // Buying: the question names the property and its price to a screen
        // reader, and shows its own text unchanged.
        f->business().OptionIMM()[1]->click();
        f.platform.answers = {BoxAnswer::Yes};
        f->business().ClasseIMM_Click(6);
        const ShownBox &question = f.platform.boxes.at(0);
        QCOMPARE(question.text, QStringLiteral("Sei Sicuro di Voler Acquistare Questo Immobile?"));
        QCOMPARE(question.spoken, QStringLiteral("Sei Sicuro di Voler Acquistare Alberghi Classe 3 per 700$?"));
        QCOMPARE(nameOf(f->business().ClasseIMM()[6]), QStringLiteral("Alberghi Classe 3, prezzo 700$, di tua proprietà"));

        // Selling: the valuation and the property, in words.
        f->state().WorkCost[2][6] = 301;
        f->state().workDone(2, 6) = 1;
        f->business().OptionIMM()[2]->click();
        f.platform.answers = {BoxAnswer::Yes};
        f->business().ClasseIMM_Click(6);
        const ShownBox &sale = f.platform.boxes.at(2);
        QVERIFY(sale.text.startsWith(QStringLiteral("Questo Immobile viene valutato dalla Banca 150$")));
        QCOMPARE(sale.spoken, QStringLiteral("Alberghi Classe 3 viene valutato dalla Banca 150$. Vuoi Vendere?"));
        QCOMPARE(nameOf(f->business().ClasseIMM()[6]), QStringLiteral("Alberghi Classe 3, prezzo 700$, non tuo"));
    }

    void reelsAreNamedWhenTheyComeToRest()
    {
        GameFixture f;
        f->state().Hold[1] = 1;  // a held reel keeps its symbol, its picture and its name
        f->state().ReelSymbol[1] = 4;
        f->state().ReelStopped[1] = 1;
        events.clear();
        f->board().Lancio()->setValue(8);
        QVERIFY(f->session().reelTimer()->isActive());
        for (int i : {0, 2, 3, 4})
            QCOMPARE(nameOf(f->board().reelCells()[i]), QStringLiteral("Rullo %1: in movimento").arg(i + 1));
        QCOMPARE(nameOf(f->board().reelCells()[1]), QStringLiteral("Rullo 2: vuoto"));

        int ticks = 0;
        while (f->session().reelTimer()->isActive() && ticks < 200) {
            f->session().game().reelTick();
            ++ticks;
            for (int i : {0, 2, 3, 4}) {
                const QString expected = f->state().ReelStopped[i] ? symbol(f->state().ReelSymbol[i]) : QStringLiteral("in movimento");
                QCOMPARE(nameOf(f->board().reelCells()[i]), QStringLiteral("Rullo %1: ").arg(i + 1) + expected);
            }
        }
        QVERIFY(!f->session().reelTimer()->isActive());
        // One name when the reel starts and one when it stops, whatever the ticks between.
        for (int i : {0, 2, 3, 4})
            QCOMPARE(count(f->board().reelCells()[i], QAccessible::NameChanged), 2);
        QCOMPARE(count(f->board().reelCells()[1], QAccessible::NameChanged), 0);
    }

    void holdLabelsAreCheckBoxesPlayedWithSpace()
    {
        GameFixture f;
        ClassicLabel *hold = f->board().LabHOLD()[3];
        QVERIFY(iface(hold)->state().disabled);
        QVERIFY(!iface(hold)->state().checked);

        spinTo(*f, {9, 9, 1, 2, 3});  // a win offers the holds
        QVERIFY(hold->isEnabled());
        QVERIFY(!iface(hold)->state().disabled);
        QVERIFY(iface(hold)->state().checkable);

        events.clear();
        QTest::keyClick(hold, Qt::Key_Space);
        QCOMPARE(f->state().Hold[3], int16_t(1));
        QVERIFY(iface(hold)->state().checked);
        QCOMPARE(count(hold, QAccessible::StateChanged), 1);

        // The screen reader's own toggle action does what a click does.
        QAccessibleActionInterface *actions = iface(hold)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f->state().Hold[3], int16_t(0));
        QVERIFY(!iface(hold)->state().checked);

        QTest::keyClick(hold, Qt::Key_Space);
        QCOMPARE(f->state().Hold[3], int16_t(1));
        // The next win withdraws the offer: released, unchecked, disabled again.
        spinTo(*f, {9, 9, 1, 2, 3});
        QCOMPARE(f->state().Hold[3], int16_t(0));
        QVERIFY(!iface(hold)->state().checked);
        QVERIFY(iface(hold)->state().disabled);
        // A disabled toggle ignores Space and the action.
        QTest::keyClick(hold, Qt::Key_Space);
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f->state().Hold[3], int16_t(0));
        QCOMPARE(hold->BackColor(), f->state().NormalBackColor);
    }

    void heldSpaceOnAHoldToggleCountsOnce()
    {
        GameFixture f;
        spinTo(*f, {9, 9, 1, 2, 3});  // holds offered
        ClassicLabel *hold = f->board().LabHOLD()[1];
        // Space held down: one press, then the keyboard's repeats, then the release.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(hold, &press);
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent again(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(hold, &again);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(hold, &release);
        QCOMPARE(f->state().Hold[1], int16_t(1));
        QCOMPARE(hold->BackColor(), colors::Black);
    }

    void tabFollowsTheReadingOrder()
    {
        GameFixture f;
        auto chain = [&f] { return tabChain(*f); };
        // Without a hold offer: the lever, the stake buttons, the paytable.
        QCOMPARE(chain(), (QList<QWidget *>{f->board().Lancio(), f->board().Punta()[0], f->board().Punta()[1], f->board().paytableBox()}));
        // While holds are offered the stake is locked: the five holds, the lever, the paytable.
        spinTo(*f, {9, 9, 1, 2, 3});
        QCOMPARE(chain(), (QList<QWidget *>{f->board().LabHOLD()[0], f->board().LabHOLD()[1], f->board().LabHOLD()[2], f->board().LabHOLD()[3],
                                            f->board().LabHOLD()[4], f->board().Lancio(), f->board().paytableBox()}));
        // An open panel follows the board.
        f->business().ContoBanca_Click();
        const QList<QWidget *> withBank = chain();
        QCOMPARE(withBank.mid(0, 7), (QList<QWidget *>{f->board().LabHOLD()[0], f->board().LabHOLD()[1], f->board().LabHOLD()[2], f->board().LabHOLD()[3],
                                                       f->board().LabHOLD()[4], f->board().Lancio(), f->board().paytableBox()}));
        QCOMPARE(withBank.mid(7), (QList<QWidget *>{f->business().ButBanca()[0], f->business().ButBanca()[1], f->business().ButBanca()[2], f->business().ButBanca()[3]}));
    }

    void leverKeysPullAsTheMouseDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("power");
        QTest::newRow("Down: the lower arrow, all the way") << int(Qt::Key_Down) << 20;
        QTest::newRow("Page Down: the trough, one notch") << int(Qt::Key_PageDown) << 6;
        QTest::newRow("End: the bottom") << int(Qt::Key_End) << 20;
        QTest::newRow("Up at rest: nothing") << int(Qt::Key_Up) << 0;
        QTest::newRow("Home at rest: nothing") << int(Qt::Key_Home) << 0;
    }
    void leverKeysPullAsTheMouseDoes()
    {
        QFETCH(int, key);
        QFETCH(int, power);
        GameFixture f;
        QCOMPARE(f->board().Lancio()->focusPolicy(), Qt::TabFocus);  // by Tab, not by a click
        events.clear();
        QTest::keyClick(f->board().Lancio(), Qt::Key(key));
        QCOMPARE(f->session().reelTimer()->isActive(), power != 0);
        if (power == 0)
            return;
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Leva tirata, rulli in movimento"));
        QCOMPARE(announced(), 1);
        QCOMPARE(f->state().LaunchPower, int16_t(power));
        QCOMPARE(f->board().Lancio()->value(), power);
        // Keys during the spin move the lever but start nothing.
        QTest::keyClick(f->board().Lancio(), Qt::Key_PageDown);
        QCOMPARE(f->state().LaunchPower, int16_t(power));
        int ticks = 0;
        while (f->session().reelTimer()->isActive() && ticks < 300) {
            f->session().game().reelTick();
            ++ticks;
        }
        QVERIFY(!f->session().reelTimer()->isActive());
        QCOMPARE(f.platform.beeps, 1);  // settled
        // The pull is told once, in words; the notches it springs back, and
        // the keys during the spin, are not told as values.
        QCOMPARE(count(f->board().Lancio(), QAccessible::ValueChanged), 0);
        QVERIFY(!iface(f->board().Lancio())->valueInterface());
        QCOMPARE(announced(), 2);  // the pull and the result
    }

    void focusFramesMoveNoPixelOutsideTheWidget()
    {
        GameFixture f;
        spinTo(*f, {9, 9, 1, 2, 3});  // holds offered, so the labels take the focus
        f->resize(643, 355);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QList<QRect> places;
        for (QWidget *w : f->client()->findChildren<QWidget *>())
            places << w->geometry();

        for (QWidget *focused : std::initializer_list<QWidget *>{f->board().Lancio(), f->board().LabHOLD()[2]}) {
            if (QWidget *w = QApplication::focusWidget())
                w->clearFocus();
            QApplication::processEvents();
            const QImage before = f->client()->grab().toImage();
            focused->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QVERIFY(focused->hasFocus());
            const QImage after = f->client()->grab().toImage();
            const qreal dpr = after.devicePixelRatio();
            const QRect inside(QPointF(focused->mapTo(f->client(), QPoint(0, 0))).toPoint() * dpr, focused->size() * dpr);
            QCOMPARE(changedOutside(before, after, inside), 0);
            QVERIFY2(changedInside(before, after, inside) > 0, focused->metaObject()->className());
        }
        QList<QRect> placesAfter;
        for (QWidget *w : f->client()->findChildren<QWidget *>())
            placesAfter << w->geometry();
        QCOMPARE(placesAfter, places);
    }

    void paytableReadsAsATableWithItsPaidCells()
    {
        GameFixture f;
        QAccessibleTableInterface *table = iface(f->board().paytableBox())->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 17);
        QCOMPARE(table->rowDescription(0), QStringLiteral("COPPIA"));
        QCOMPARE(table->rowDescription(3), QStringLiteral("STRIKE"));
        QCOMPARE(table->columnDescription(6), QStringLiteral("lampadina"));
        QCOMPARE(table->columnDescription(16), QStringLiteral("razzo"));
        QAccessibleInterface *trisOfBulbs = table->cellAt(1, 6);
        QCOMPARE(trisOfBulbs->text(QAccessible::Name), QStringLiteral("21"));
        QCOMPARE(trisOfBulbs->text(QAccessible::Description), QStringLiteral("TRIS di lampadina"));
        QCOMPARE(trisOfBulbs->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(trisOfBulbs->tableCellInterface()->columnIndex(), 6);
        QCOMPARE(trisOfBulbs->parent(), iface(f->board().paytableBox()));
        QCOMPARE(iface(f->board().paytableBox())->child(1 * 17 + 6), trisOfBulbs);
        QCOMPARE(iface(f->board().paytableBox())->indexOfChild(trisOfBulbs), 1 * 17 + 6);
        QVERIFY(!table->cellAt(4, 0));
        QVERIFY(!table->cellAt(0, 17));

        // Two groups paid: both cells named as won, and the table says what was won.
        events.clear();
        spinTo(*f, {7, 2, 7, 2, 7});
        QCOMPARE(trisOfBulbs->text(QAccessible::Name), QStringLiteral("21, vinto"));
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("1, vinto"));
        QCOMPARE(table->cellAt(0, 6)->text(QAccessible::Name), QStringLiteral("2"));
        QCOMPARE(iface(f->board().paytableBox())->text(QAccessible::Description),
                 QStringLiteral("Vinto: COPPIA di punto esclamativo 1, TRIS di lampadina 21"));
        QVERIFY(count(f->board().paytableBox(), QAccessible::DescriptionChanged) >= 1);

        // A new stake redraws the table: new numbers, no paid cell.
        f->board().Punta_Click(1);
        QCOMPARE(trisOfBulbs->text(QAccessible::Name), QStringLiteral("23"));
        QCOMPARE(iface(f->board().paytableBox())->text(QAccessible::Description), QString());
    }

    void moneyBarsAndBonusFollowTheSettlement()
    {
        GameFixture f;
        events.clear();
        spinTo(*f, {1, 2, 3, 4, 6});  // a loss
        QCOMPARE(nameOf(f->board().LabConti()[0]), QStringLiteral("Denaro: 90$"));
        QVERIFY(count(f->board().LabConti()[0], QAccessible::NameChanged) >= 1);
        QCOMPARE(iface(f->board().ProgressBar()[0])->valueInterface()->currentValue().toDouble(), 10.0);
        QCOMPARE(iface(f->board().ProgressBar()[0])->valueInterface()->maximumValue().toDouble(), 100.0);
        QCOMPARE(count(f->board().ProgressBar()[0], QAccessible::ValueChanged), 1);

        f->state().WinCount = 9;
        spinTo(*f, {3, 3, 1, 2, 4});  // the tenth win raises the level
        QCOMPARE(nameOf(f->board().LabBonus()), QStringLiteral("Livello bonus: X 2"));
        QCOMPARE(nameOf(f->board().LabConti()[1]), QStringLiteral("Puntata: 10"));
    }

    void tickerNamesEachMessageOnceAndLeavesTheSayingToTheResult()
    {
        GameFixture f;
        const QString text = QStringLiteral("WOW.. INCREMENTO DI UN BONUS ");
        f->ticker().PrintScroll(text, colors::Yellow, 1);
        QCOMPARE(nameOf(f->ticker().frame()), text);
        QCOMPARE(count(f->ticker().frame(), QAccessible::NameChanged), 1);
        // The spin's or the hunt's result says it: no second notification.
        QCOMPARE(count(f->ticker().frame(), QAccessible::ObjectShow), 0);
        QCOMPARE(announced(), 0);
        for (int tick = 0; tick < 382 && f->ticker().timer()->isActive(); ++tick)
            f->ticker().tick();
        QVERIFY(!f->ticker().timer()->isActive());
        QCOMPARE(count(f->ticker().frame(), QAccessible::NameChanged), 1);
        // A message cutting the running one short replaces the name at once.
        f->ticker().PrintScroll(text, colors::Yellow, 1);
        f->ticker().PrintScroll(QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$"), colors::DarkRed, 0);
        QCOMPARE(nameOf(f->ticker().frame()), QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$"));
        QCOMPARE(count(f->ticker().frame(), QAccessible::NameChanged), 2);
        QCOMPARE(count(f->ticker().frame(), QAccessible::ObjectShow), 0);
        // No "Messaggi" read after every message.
        QCOMPARE(iface(f->ticker().frame())->text(QAccessible::Description), QString());
        QVERIFY(!f->ticker().frame()->isHidden());
        // The moving strip is no second copy of the message in the tree.
        QCOMPARE(iface(f->ticker().frame())->childCount(), 0);
    }

    void huntSurfaceNamesTheSymbolsAndTheTimeLeft()
    {
        GameFixture f;
        f->session().game().startHunt(7, 20, 630);
        f->session().game().huntTick();
        // The symbol standing first, then the state in seconds, not ticks: 19
        // ticks of 630 ms.
        const QString standing = f->state().HuntShown == 7 ? QStringLiteral("Eccolo, lampadina") : symbol(f->state().HuntShown);
        QCOMPARE(nameOf(f->hunt().huntSurface()), standing + QStringLiteral(". Caccia al simbolo: trova lampadina, 12 secondi, trovati 0 di 3"));
        QCOMPARE(f->hunt().LabCasTime()->text(), QStringLiteral("19"));  // the surface still counts ticks
        QCOMPARE(nameOf(f->hunt().LabCasTime()), QStringLiteral("Tempo rimasto: 12 secondi"));
        QVERIFY(iface(f->hunt().huntSurface())->text(QAccessible::Description).contains(QStringLiteral("T legge")));

        // A wrong click: the surface shows what it cost, and it is said once.
        f->state().HuntShown = f->state().HuntSymbol == 5 ? 6 : 5;
        events.clear();
        f->hunt().huntSurfaceClicked(1, 0, float(f->state().HuntX + 5), float(f->state().HuntY + 5));
        QCOMPARE(nameOf(f->hunt().huntSurface()), QStringLiteral("Caccia al simbolo: ERRATO PERDI 10$"));
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Sbagliato, persi 10$, denaro 90$"));
        QCOMPARE(announced(), 1);

        // The time runs out: the outcome on the surface, the ticker's message.
        while (f->session().huntTimer()->isActive())
            f->session().game().huntTick();
        QCOMPARE(nameOf(f->hunt().huntSurface()), QStringLiteral("Caccia al simbolo: EXTRA BONUS INCOMPLETO"));
        QCOMPARE(nameOf(f->ticker().frame()), QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$"));
    }

    void huntIsPlayedFromTheKeyboard()
    {
        GameFixture f;
        showWindow(*f);
        f->board().Lancio()->setFocus(Qt::TabFocusReason);  // the player pulled the lever
        // Ticks that start from the first seed show the wanted symbol; the
        // others another one.
        const int16_t wanted = shownFrom(*f, 1);
        uint64_t otherSeed = 2;
        while (shownFrom(*f, otherSeed) == wanted)
            ++otherSeed;
        const auto tick = [&f](uint64_t seed) {
            f->session().game().rng() = Random(seed);
            events.clear();
            f->session().game().huntTick();
        };
        // The surface, once shown, stays shown while it is redrawn.
        bool hiddenMidTick = false;
        f->session().game().startHunt(wanted, 20, 630);
        tick(otherSeed);
        f.platform.onEvents = [&] { hiddenMidTick = hiddenMidTick || f->hunt().huntSurface()->isHidden(); };
        QCOMPARE(QApplication::focusWidget(), f->hunt().huntSurface());
        QCOMPARE(count(f->hunt().huntSurface(), QAccessible::NameChanged), 1);  // once a tick
        // Named before it takes the focus, so that the focus says the symbol.
        QCOMPARE(nameOf(f->hunt().huntSurface()), QStringLiteral("%1. Caccia al simbolo: trova %2, 12 secondi, trovati 0 di 3")
                                                      .arg(symbol(f->state().HuntShown), symbol(wanted)));
        // Aloud, only the symbol that popped up; no cue for another symbol.
        QCOMPARE(nameOf(f->speech().notifier()), symbol(f->state().HuntShown));
        QCOMPARE(announced(), 1);
        QCOMPARE(f.platform.cues, 0);
        // Space on another symbol is a wrong click: it costs the stake.
        QTest::keyClick(f->hunt().huntSurface(), Qt::Key_Space);
        QCOMPARE(f->state().Money, 90);
        QCOMPARE(nameOf(f->hunt().huntSurface()), QStringLiteral("Caccia al simbolo: ERRATO PERDI 10$"));
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Sbagliato, persi 10$, denaro 90$"));

        tick(1);
        QCOMPARE(count(f->hunt().huntSurface(), QAccessible::NameChanged), 1);
        QCOMPARE(announced(), 1);
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Eccolo, ") + symbol(wanted));
        QCOMPARE(f.platform.cues, 1);
        // T reads the state out.
        QTest::keyClick(f->hunt().huntSurface(), Qt::Key_T);
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Trova %1, 12 secondi, trovati 0 di 3").arg(symbol(wanted)));
        QCOMPARE(f->state().HuntHits, int16_t(0));
        QTest::keyClick(f->hunt().huntSurface(), Qt::Key_Return);
        QCOMPARE(f->state().HuntHits, int16_t(1));
        QCOMPARE(f.platform.beeps, 1);
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Trovato! trova %1, 12 secondi, trovati 1 di 3").arg(symbol(wanted)));
        // A key held down counts once.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(f->hunt().huntSurface(), &repeat);
        QCOMPARE(f->state().HuntHits, int16_t(1));

        // A key that goes down while the next tick redraws the surface is judged
        // against the symbol still shown, the wanted one; a click there counts
        // for nothing, as on the hidden surface of old.
        bool pressed = false;
        f.platform.onEvents = [&] {
            hiddenMidTick = hiddenMidTick || f->hunt().huntSurface()->isHidden();
            if (pressed || f->state().HuntShown == wanted)
                return;
            pressed = true;
            QTest::keyClick(f->hunt().huntSurface(), Qt::Key_Space);
            QTest::mouseClick(f->hunt().huntSurface(), Qt::LeftButton, {},
                              QPoint(f->state().HuntX + 16, f->state().HuntY + 16) + f->hunt().huntSurface()->contentsRect().topLeft());
        };
        tick(otherSeed);
        QVERIFY(pressed);
        QCOMPARE(f->state().HuntHits, int16_t(2));
        QCOMPARE(f->state().Money, 90);
        f.platform.onEvents = [&] { hiddenMidTick = hiddenMidTick || f->hunt().huntSurface()->isHidden(); };

        tick(1);
        QTest::keyClick(f->hunt().huntSurface(), Qt::Key_Space);
        QCOMPARE(f->state().HuntHits, int16_t(3));
        QVERIFY(!hiddenMidTick);

        // The next tick completes the hunt: the focus goes back to the lever
        // and the outcome is said, once: the lever keeps its own description,
        // which a screen reader reads with the focus.
        const QString leverHelp = iface(f->board().Lancio())->text(QAccessible::Description);
        tick(otherSeed);
        QCOMPARE(f->state().HuntHits, int16_t(0));
        QVERIFY(f->hunt().huntSurface()->isHidden());
        QCOMPARE(f->state().Money, 120);
        QCOMPARE(QApplication::focusWidget(), f->board().Lancio());
        QCOMPARE(iface(f->board().Lancio())->text(QAccessible::Description), leverHelp);
        QCOMPARE(count(f->board().Lancio(), QAccessible::DescriptionChanged), 0);
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Caccia al simbolo completata, vinti 30$, denaro 120$"));
        // Keys on a surface that no hunt uses count for nothing.
        QTest::keyClick(f->hunt().huntSurface(), Qt::Key_Space);
        QCOMPARE(f->state().HuntHits, int16_t(0));
    }

    // "Caccia lenta" is read as a check box, checked or not, and choosing it
    // says so.
    void slowHuntEntryIsHeardCheckedOrNot()
    {
        QTemporaryDir settingsDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        GameFixture f;
        QMenu *menu = f->menus().helpMenu;
        QAction *entry = f->menus().SlowHunt;
        QVERIFY(menu->actions().contains(entry));
        QStringList said;
        connect(&f->speech(), &AnnouncementQueue::spoken, &f->speech(), [&said](const QString &t) { said << t; });
        QAccessibleInterface *menuIface = iface(menu);
        QAccessibleInterface *item = nullptr;
        for (int i = 0; i < menuIface->childCount(); ++i)
            if (menuIface->child(i)->text(QAccessible::Name) == QStringLiteral("Caccia lenta"))
                item = menuIface->child(i);
        QVERIFY(item);
        QCOMPARE(item->object(), entry);
        QCOMPARE(item->role(), QAccessible::CheckBox);
        QCOMPARE(item->parent()->object(), menu);
        for (const bool slow : {false, true}) {
            QVERIFY(item->state().checkable);
            QCOMPARE(bool(item->state().checked), entry->isChecked());
            QVERIFY(item->actionInterface());
            item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(entry->isChecked(), !slow);
            QCOMPARE(bool(item->state().checked), !slow);
            QCOMPARE(said.last(), slow ? QStringLiteral("Caccia lenta disattivata") : QStringLiteral("Caccia lenta attivata"));
        }
        // Other entries stay plain menu items.
        for (int i = 0; i < menuIface->childCount(); ++i)
            if (menuIface->child(i)->object() != entry)
                QVERIFY(menuIface->child(i)->role() != QAccessible::CheckBox);
    }

    // A player who listens hears a hunt's task before its first symbol, and a
    // find and what a wrong press cost whole: the next tick, whose word
    // would cut them short, waits until they are said. A player who does not
    // listen plays the hunt at its own pace.
    void huntWaitsForTheWordsAListenerNeeds_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("listening");
        QTest::newRow("the task") << "task" << true;
        QTest::newRow("a find") << "find" << true;
        QTest::newRow("a wrong press") << "wrong" << true;
        QTest::newRow("a find, nobody listening") << "find" << false;
        QTest::newRow("a wrong press, nobody listening") << "wrong" << false;
    }
    void huntWaitsForTheWordsAListenerNeeds()
    {
        QFETCH(QString, what);
        QFETCH(bool, listening);
        GameFixture f;
        const auto listen = [](bool on) { QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on); };
        listen(listening);
        QString said;
        connect(&f->speech(), &AnnouncementQueue::spoken, &f->speech(), [&said](const QString &text) { said = text; });
        const int16_t wanted = shownFrom(*f, 1);
        if (what == QLatin1String("task")) {
            // A pair of the symbol starts the hunt; the spin says its task.
            f.platform.msPerClockRead = 100;
            spinTo(*f, {wanted, wanted, 1, 2, 3});
            QCOMPARE(said, QStringLiteral("Caccia al simbolo: trova %1, 13 secondi").arg(symbol(wanted)));
        } else {
            f->session().game().startHunt(wanted, 20, 630);
            uint64_t seed = 1;
            if (what == QLatin1String("wrong"))
                while (shownFrom(*f, seed) == wanted)
                    ++seed;
            f->session().game().rng() = Random(seed);
            f->session().game().huntTick();
            f->hunt().huntSurfaceClicked(1, 0, float(f->state().HuntX + 5), float(f->state().HuntY + 5));
            QVERIFY2(said.startsWith(what == QLatin1String("find") ? QStringLiteral("Trovato! ") : QStringLiteral("Sbagliato, ")),
                     qPrintable(said));
        }
        listen(true);
        QTimer *ticks = f->session().huntTimer();
        QVERIFY(ticks->isActive());
        const int words = huntWordsMs(said.toStdString());
        QVERIFY(words > 2 * 630);
        if (listening)
            QVERIFY2(ticks->remainingTime() > words - 500, qPrintable(QString::number(ticks->remainingTime())));
        else
            QVERIFY2(ticks->remainingTime() < 2 * 630, qPrintable(QString::number(ticks->remainingTime())));
    }

    // A tick held back for words is one tick: the ticks after it come at the
    // hunt's own pace again, and the hunt keeps its number of ticks.
    void aHeldTickGivesWayToTheHuntsPace()
    {
        GameFixture f;
        f->session().game().startHunt(7, 20, 40);
        QTimer *ticks = f->session().huntTimer();
        f->session().holdHuntTick(300);
        QVERIFY(ticks->remainingTime() > 40);
        f->session().holdHuntTick(10);  // sooner than the held tick: no change
        QVERIFY(ticks->remainingTime() > 40);
        // The pace after each tick, as the tick leaves it.
        QList<int> pace;
        connect(ticks, &QTimer::timeout, ticks, [&pace, ticks] { pace << ticks->interval(); });
        QTRY_VERIFY_WITH_TIMEOUT(!ticks->isActive(), 60000);  // 20 ticks and the outcome
        QCOMPARE(pace, QList<int>(20, 40));
        QCOMPARE(f->session().game().huntTimeLeft(), 0.0f);
        // Nothing is held while no hunt runs.
        f->session().holdHuntTick(300);
        QVERIFY(!ticks->isActive());
    }

    void huntTimedOutTellsItsOutcome()
    {
        GameFixture f;
        f->board().Lancio()->setFocus();
        // The only tick shows the symbol to find, and the time is up on it:
        // the outcome takes the symbol away at once, so neither its word nor
        // the cue invites a press that would land after it.
        const int16_t wanted = shownFrom(*f, 1);
        f->session().game().startHunt(wanted, 1, 630);
        f->session().game().rng() = Random(1);
        events.clear();
        // The outcome goes out while the surface still has the focus: a
        // screen reader says it first, and then the lever the focus goes
        // back to (it queues a focus change behind what it is saying).
        QWidget *focusWhenSaid = nullptr;
        connect(&f->speech(), &AnnouncementQueue::spoken, &f->speech(),
                [&focusWhenSaid, &f] { focusWhenSaid = f->focusWidget(); });
        f->session().game().huntTick();
        QCOMPARE(focusWhenSaid, f->hunt().huntSurface());
        QCOMPARE(f->state().HuntShown, wanted);
        for (const Seen &seen : events)
            if (seen.object == f->hunt().huntSurface() && seen.type == QAccessible::NameChanged)
                QVERIFY2(!seen.name.contains(QStringLiteral("Eccolo")), qPrintable(seen.name));
        QCOMPARE(f.platform.cues, 0);
        QCOMPARE(f->state().Money, 70);
        QCOMPARE(f->focusWidget(), f->board().Lancio());
        QCOMPARE(count(f->board().Lancio(), QAccessible::DescriptionChanged), 0);
        // Said once: not again by the ticker, nor by the surface.
        QCOMPARE(count(f->ticker().frame(), QAccessible::ObjectShow), 0);
        QCOMPARE(announced(), 1);
        QCOMPARE(nameOf(f->speech().notifier()), QStringLiteral("Caccia al simbolo, tempo scaduto: persi 30$, denaro 70$"));
    }

    void resultsAreToldThroughTheFocusedControl()
    {
        GameFixture f;
        // The focused control carries the summary; a notification speaks it, once.
        const auto told = [&f](QWidget *w, const QString &summary, const QString &spoken = QString()) {
            QCOMPARE(iface(w)->text(QAccessible::Description), summary);
            QCOMPARE(count(w, QAccessible::DescriptionChanged), 1);
            QCOMPARE(iface(f->speech().notifier())->role(), QAccessible::Notification);
            QCOMPARE(nameOf(f->speech().notifier()), spoken.isEmpty() ? summary : spoken);
            QCOMPARE(announced(), 1);
            events.clear();
        };
        events.clear();
        f->board().Lancio()->setFocus();
        spinTo(*f, {1, 2, 3, 4, 6});
        told(f->board().Lancio(), QStringLiteral("Rulli: lettera i, punto esclamativo, barra, teiera, orologio. nessuna "
                                       "combinazione, persi 10$, denaro 90$"));
        f->state().Money = 100;
        spinTo(*f, {1, 2, 3, 4, 6});  // the same words again are told again
        told(f->board().Lancio(), QStringLiteral("Rulli: lettera i, punto esclamativo, barra, teiera, orologio. nessuna "
                                       "combinazione, persi 10$, denaro 90$"));
        const int pair = f->state().Payout[7][2];
        const int tris = f->state().Payout[3][3];
        spinTo(*f, {3, 7, 3, 7, 3});
        // Only the hunt that runs is named, after the money; aloud only the
        // hunt, whose ticks come next.
        told(f->board().Lancio(),
             QStringLiteral("Rulli: barra, lampadina, barra, lampadina, barra. tris di barra, vinti %1$, "
                            "HOLD disponibili, coppia di lampadina, vinti %2$, denaro %3$. Caccia al "
                            "simbolo: trova lampadina, 13 secondi")
                 .arg(tris)
                 .arg(pair)
                 .arg(90 + tris + pair),
             QStringLiteral("Caccia al simbolo: trova lampadina, 13 secondi"));

        // The bank: what moved, or why nothing did.
        f->state().Money = 300;
        f->state().BankBalance = 150;
        f->business().ContoBanca_Click();
        events.clear();
        // Refused twice: the second refusal is said as the first was.
        for (int twice = 0; twice < 2; ++twice) {
            f->business().ButBanca_Click(0);
            told(f->business().ButBanca()[0], QStringLiteral("Prelievo rifiutato: in banca devono restare almeno 100$, "
                                                "conto 150$, denaro 300$"));
        }
        f->business().ButBanca()[1]->setFocus();
        f->business().ButBanca_Click(1);
        told(f->business().ButBanca()[1], QStringLiteral("Versati 100$, conto 250$, denaro 200$"));
        f->business().ButBanca()[2]->setFocus();
        f->business().ButBanca_Click(2);
        told(f->business().ButBanca()[2], QStringLiteral("Conto estinto, conto 0$, denaro 450$"));
        f->business().ButBanca_Click(3);

        // A purchase, a work, a sale.
        f->state().Money = 1000;
        f->business().ManControl_Click();
        f->business().OptionIMM()[1]->click();
        f->business().ClasseIMM()[2]->setFocus();
        f.platform.answers = {BoxAnswer::Yes};
        events.clear();
        f->business().ClasseIMM_Click(2);
        told(f->business().ClasseIMM()[2], QStringLiteral("Acquistato Uffici Classe 3 per 300$, denaro 700$"));
        f->business().OptionIMM()[0]->click();
        f->business().ClasseIMM_Click(2);
        f->business().SSTabImm()->setCurrentIndex(3);
        f->business().ImmButton()[0]->setFocus();
        const int32_t cost = f->state().WorkCost[3][2];
        events.clear();
        f->business().ImmButton_Click(0);
        told(f->business().ImmButton()[0], QStringLiteral("Igene eseguito per %1$, denaro %2$").arg(cost).arg(700 - cost));
        f->business().ImmButton_Click(1);
        f->business().OptionIMM()[2]->click();
        f->business().ClasseIMM()[2]->setFocus();
        f.platform.answers = {BoxAnswer::Yes};
        events.clear();
        f->business().ClasseIMM_Click(2);
        told(f->business().ClasseIMM()[2], QStringLiteral("Venduto Uffici Classe 3, accreditati %1$ in banca, conto %1$")
                                  .arg(cost / 2));
    }

    void focusFollowsThePanels()
    {
        GameFixture f;
        showWindow(*f);
        const auto focused = [&f] { return f->focusWidget(); };
        const auto reached = [&f](QWidget *panel) {
            int n = 0;
            for (QWidget *w : tabChain(*f))
                n += panel->isAncestorOf(w) ? 1 : 0;
            return n;
        };
        f->board().Lancio()->setFocus(Qt::TabFocusReason);

        // The property menu opens on its first control and Tab goes through it.
        f->menus().ManControl->trigger();
        QCOMPARE(focused(), f->business().ClasseIMM()[0]);
        QVERIFY(reached(f->business().FrameMenuIMM()) > 0);
        QVERIFY(tabChain(*f).contains(f->business().EsciMenuIMM()));

        // The bank over it: the covered menu takes no focus.
        f->menus().ContoBanca->trigger();
        QCOMPARE(focused(), f->business().ButBanca()[0]);
        QCOMPARE(reached(f->business().FrameMenuIMM()), 0);
        QCOMPARE(reached(f->business().FrameBanca()), 4);
        QTest::keyClick(f->business().ButBanca()[3], Qt::Key_Space);  // "Esci"
        QVERIFY(f->business().FrameBanca()->isHidden());
        QCOMPARE(focused(), f->business().ClasseIMM()[0]);
        QVERIFY(reached(f->business().FrameMenuIMM()) > 0);

        // The works of the office, and back to the office's button.
        QTest::keyClick(f->business().ClasseIMM()[0], Qt::Key_Space);
        QVERIFY(!f->business().FrameImm()->isHidden());
        QCOMPARE(focused(), f->business().SSTabImm());
        QCOMPARE(reached(f->business().FrameImm()), 3);  // the tabs, "Esegui" and "Esci"
        QTest::keyClick(f->business().ImmButton()[1], Qt::Key_Space);
        QCOMPARE(focused(), f->business().ClasseIMM()[0]);
        QVERIFY(f->business().FrameImm()->isHidden());
        QVERIFY(tabChain(*f).contains(static_cast<QWidget *>(f->business().OptionIMM()[0])));

        // "Esci" of the menu: back to the lever the menu was opened from.
        QTest::keyClick(f->business().EsciMenuIMM(), Qt::Key_Space);
        QVERIFY(f->business().FrameMenuIMM()->isHidden());
        QCOMPARE(focused(), f->board().Lancio());

        // A hunt that hides the bank takes the focus, then gives it to the lever.
        f->menus().ContoBanca->trigger();
        QCOMPARE(focused(), f->business().ButBanca()[0]);
        f.platform.onEvents = [] {};
        spinTo(*f, {7, 7, 1, 2, 3});
        QVERIFY(f->business().FrameBanca()->isHidden());
        f->session().game().huntTick();
        QCOMPARE(focused(), f->hunt().huntSurface());
        QVERIFY(tabChain(*f).contains(f->hunt().huntSurface()));
        while (f->session().huntTimer()->isActive())
            f->session().game().huntTick();
        QCOMPARE(focused(), f->board().Lancio());

        // The save panel in front of a hunt covers it: the surface takes no focus.
        f->session().game().startHunt(7, 20, 630);
        f->savePanel().SaveGame_Click();
        f->session().game().huntTick();
        QVERIFY(!f->hunt().huntSurface()->isHidden());
        QVERIFY(focused() != f->hunt().huntSurface());
        QVERIFY(!tabChain(*f).contains(f->hunt().huntSurface()));
    }

    void paytablePointerNamesThePayoutUnderIt_data()
    {
        QTest::addColumn<QList<int>>("reels");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("size");
        QTest::newRow("COPPIA, first column") << QList<int>{1, 1, 2, 3, 4} << 1 << 2;
        QTest::newRow("TRIS") << QList<int>{6, 6, 6, 1, 2} << 6 << 3;
        QTest::newRow("POKER") << QList<int>{11, 11, 11, 11, 2} << 11 << 4;
        QTest::newRow("STRIKE, last column") << QList<int>{17, 17, 17, 17, 17} << 17 << 5;
    }
    void paytablePointerNamesThePayoutUnderIt()
    {
        QFETCH(QList<int>, reels);
        QFETCH(int, symbol);
        QFETCH(int, size);
        GameFixture f;
        f->state().Bet = 100;
        f->session().game().refreshBoard();
        std::array<int16_t, 5> spin{};
        for (int i = 0; i < 5; ++i)
            spin[size_t(i)] = int16_t(reels[i]);
        spinTo(*f, spin);
        // Every pixel of the white box drawn round the paid cell, pointed at,
        // names that cell and its payout.
        QAccessibleInterface *table = iface(f->board().paytableBox());
        const QImage image = f->board().paytableBox()->image();
        const qreal dpr = image.devicePixelRatio();
        const QRgb white = qRgb(255, 255, 255);
        int boxPixels = 0;
        for (int y = paytable::kFirstRowTop - 1; y < f->board().paytableBox()->clientSize().height(); ++y)
            for (int x = 0; x < f->board().paytableBox()->clientSize().width(); ++x) {
                // The box's left edge is the right edge of the box beside it.
                if (image.pixel(QPoint(x, y) * dpr) != white || x == paytable::numberLeft(symbol) - 1)
                    continue;
                ++boxPixels;
                const QPoint global = f->board().paytableBox()->mapToGlobal(f->board().paytableBox()->contentsRect().topLeft() + QPoint(x, y));
                QAccessibleInterface *cell = table->childAt(global.x(), global.y());
                QVERIFY2(cell, qPrintable(QStringLiteral("nothing at %1, %2").arg(x).arg(y)));
                QCOMPARE(cell->tableCellInterface()->rowIndex(), size - 2);
                QCOMPARE(cell->tableCellInterface()->columnIndex(), symbol - 1);
                QCOMPARE(cell->text(QAccessible::Name), QString::number(f->state().Payout[symbol][size]) + QStringLiteral(", vinto"));
            }
        QVERIFY(boxPixels > 60);  // the whole box, but its left edge in the first column
        // Every row's band, top to bottom, names that row: one pixel off per row
        // would name the row above or below in the lower rows.
        const QPoint origin = f->board().paytableBox()->mapToGlobal(f->board().paytableBox()->contentsRect().topLeft());
        for (int row = 0; row < 4; ++row) {
            const int top = paytable::numberTop(row + 2) - 1;
            for (int y = top; y < top + paytable::kRowHeight; ++y) {
                QAccessibleInterface *cell = table->childAt(origin.x() + 31 * (symbol - 1) + 15, origin.y() + y);
                QVERIFY(cell);
                QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
            }
        }
        QVERIFY(!table->childAt(origin.x() + 5, origin.y() + paytable::kFirstRowTop - 2));  // the pictures
        // The cell's own place is the paid box's inside.
        const QRect cell = table->childAt(origin.x() + paytable::numberLeft(symbol) + 2,
                                          origin.y() + paytable::numberTop(size) + 2)->rect();
        QCOMPARE(cell.topLeft() - origin, QPoint(paytable::numberLeft(symbol), paytable::numberTop(size)));
    }

    void aboutLinksArePressedLikeClicks()
    {
        ScriptedPlatform platform;
        FrmAbout about(platform);
        QCOMPARE(nameOf(about.logoBanner), QStringLiteral("Quercetta Soft"));
        for (ClassicLabel *link : {about.webLink, about.mailLink}) {
            QCOMPARE(iface(link)->role(), QAccessible::Link);
            QCOMPARE(nameOf(link), link->text());
            iface(link)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(platform.openedUrls, QStringList({QStringLiteral("http://") + about.webLink->text(),
                                                   QStringLiteral("mailto:") + about.mailLink->text()}));
        // The plain texts have no action: nothing to press there.
        QVERIFY(!iface(about.headlineTop)->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
