// What a screen reader and a keyboard player get from the board: Italian names
// and roles that follow the game's state (reels, holds, paytable, money, ticker,
// symbol hunt) with one event per change and none per animation tick; the
// lever and the HOLD toggles played from the keyboard; focus frames that move
// no pixel outside the focused widget.

#include <QAccessible>
#include <QCheckBox>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <array>
#include <vector>

#include "about/frm_about.h"
#include "core/colors.h"
#include "slot/symbol_names.h"
#include "support/game_fixture.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/tab_strip.h"
#include "ui/vb_widgets.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

// One recorded accessibility event. Only the object and the event type are kept, which is all that
// count() needs to tally events per widget and per kind.
struct Seen {
    QObject *object;
    QAccessible::Event type;
};
// Global because the update handler installed in initTestCase is a plain function. init() empties
// it before each test, and tests clear it again just before the action they measure, so events
// from building the board are not counted.
std::vector<Seen> events;

// Installed as QAccessible's update handler, so every event a widget posts lands here and is kept
// in the order it was posted.
void record(QAccessibleEvent *e) { events.push_back({e->object(), e->type()}); }

// Scans the whole log for one object and one event type. For example, a reel that starts and then
// stops leaves two NameChanged entries, and count() returns 2.
int count(QObject *o, QAccessible::Event type)
{
    int n = 0;
    for (const Seen &s : events)
        n += s.object == o && s.type == type ? 1 : 0;
    return n;
}

// Returns Qt's accessibility interface for the object. nameOf dereferences it without a check, so
// it relies on the widget having an interface.
QAccessibleInterface *iface(QObject *o) { return QAccessible::queryAccessibleInterface(o); }
QString nameOf(QObject *o) { return iface(o)->text(QAccessible::Name); }
// Builds the expected text from symbolName's data and size. The length is passed explicitly, so
// the text is taken by its size rather than by a terminator.
QString symbol(int n) { return QString::fromUtf8(symbolName(n).data(), qsizetype(symbolName(n).size())); }

// The reels stop on these symbols at the next tick, which settles the spin.
void stopOn(Form1 &f, const std::array<int16_t, 5> &reels)
{
    // ReelStep 0, ReelStopAt 1 and ReelStopped 0 leave every reel running but due to stop at the
    // first tick. A single tick therefore brings all five reels to rest on the given symbols.
    for (int i = 0; i < 5; ++i) {
        f.ReelSymbol[i] = reels[size_t(i)];
        f.ReelStep[i] = 0;
        f.ReelStopAt[i] = 1;
        f.ReelStopped[i] = 0;
    }
    // The timer is started first so the form's state matches a spin in progress. The direct call
    // then runs that tick at once, without waiting for the timer's interval.
    f.Timer1->start();
    f.Timer1_Timer();
}

// Turns the plain strings carried by the data rows into the form's widgets. An unknown key gives
// nullptr, and the test catches it with QVERIFY(w).
QWidget *widgetNamed(Form1 &f, const QString &which)
{
    const std::pair<const char *, QWidget *> widgets[] = {
        {"Lancio", f.Lancio},           {"LabConti0", f.LabConti[0]},     {"LabConti1", f.LabConti[1]},
        {"LabBonus", f.LabBonus},       {"ProgressBar0", f.ProgressBar[0]}, {"ProgressBar1", f.ProgressBar[1]},
        {"Cella1_0", f.Cella1[0]},      {"Cella1_4", f.Cella1[4]},        {"LabHOLD2", f.LabHOLD[2]},
        {"VisualPoint", f.VisualPoint}, {"PicScroll", f.PicScroll},       {"Casuale", f.Casuale},
        {"LabCasTime", f.LabCasTime},   {"FramePuntata", f.FramePuntata}, {"FrameBanca", f.FrameBanca},
        {"LabBanca", f.LabBanca},       {"ClasseIMM5", f.ClasseIMM[5]},   {"CheckEseguito1", f.CheckEseguito[1]},
        {"TextPlay9", f.TextPlay[9]},   {"LabPlay0", f.LabPlay[0]},
    };
    for (const auto &[key, w] : widgets)
        if (which == QLatin1String(key))
            return w;
    return nullptr;
}

// Pixels of a grab that differ, outside the given rectangle.
int changedOutside(const QImage &a, const QImage &b, const QRect &inside)
{
    // Walks every pixel of both grabs, which must be the same size, and counts the differences
    // that fall outside the rectangle.
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return changed;
}
int changedInside(const QImage &a, const QImage &b, QRect inside)
{
    // After the intersection, the loops below only visit pixels that lie inside the image.
    inside &= a.rect();  // the lever reaches above the window
    int changed = 0;
    // The loops use <= because QRect's right() and bottom() are the last column and row inside the
    // rectangle.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return changed;
}

}  // namespace

// Each test builds its own GameFixture, so no game state carries from one test to the next. Only
// the global event log is shared, and it is reset in init().
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installDefaultsOnce();
        // As a screen reader would: the platform's accessibility switched on,
        // its events recorded here.
        QAccessible::installUpdateHandler(record);
        // Switching the platform's accessibility on is what makes QAccessible::isActive() true,
        // which the next line checks, as it would be with a screen reader attached.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    // Each test function starts with an empty event log.
    void init() { events.clear(); }

    void widgetsTellWhatTheyShow_data()
    {
        // Each row names a widget by its key in widgetNamed, with the role and name expected on a
        // freshly built board: 100$ of money, a stake of 10, bonus level 1, empty reels and a
        // ticker with no message yet.
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("lever") << "Lancio" << int(QAccessible::ScrollBar) << "Leva";
        QTest::newRow("money") << "LabConti0" << int(QAccessible::StaticText) << "Denaro: 100$";
        QTest::newRow("stake") << "LabConti1" << int(QAccessible::StaticText) << "Puntata: 10";
        QTest::newRow("bonus level") << "LabBonus" << int(QAccessible::StaticText) << "Livello bonus: X 1";
        QTest::newRow("losses bar") << "ProgressBar0" << int(QAccessible::ProgressBar)
                                    << "Sconfitte verso un bonus in meno";
        QTest::newRow("wins bar") << "ProgressBar1" << int(QAccessible::ProgressBar) << "Vincite verso un bonus in più";
        QTest::newRow("empty reel") << "Cella1_0" << int(QAccessible::Graphic) << "Rullo 1: vuoto";
        QTest::newRow("last reel") << "Cella1_4" << int(QAccessible::Graphic) << "Rullo 5: vuoto";
        QTest::newRow("hold toggle") << "LabHOLD2" << int(QAccessible::Button) << "HOLD rullo 3";
        QTest::newRow("paytable") << "VisualPoint" << int(QAccessible::Table) << "Tabella delle vincite";
        QTest::newRow("ticker before any message") << "PicScroll" << int(QAccessible::Notification) << "";
        QTest::newRow("hunt surface") << "Casuale" << int(QAccessible::Canvas) << "Caccia al simbolo";
        QTest::newRow("hunt time") << "LabCasTime" << int(QAccessible::StaticText) << "Tempo rimasto: 60";
        QTest::newRow("stake frame") << "FramePuntata" << int(QAccessible::Grouping) << "Puntata";
        QTest::newRow("bank panel") << "FrameBanca" << int(QAccessible::Grouping) << "Conto in Banca";
        QTest::newRow("bank balance") << "LabBanca" << int(QAccessible::StaticText) << "Conto in banca: 1000$";
        QTest::newRow("class button") << "ClasseIMM5" << int(QAccessible::Button) << "Alberghi Classe 2";
        QTest::newRow("work done box") << "CheckEseguito1" << int(QAccessible::CheckBox) << "Ristrutturazione Completa";
        QTest::newRow("slot name box") << "TextPlay9" << int(QAccessible::EditableText) << "Nome della partita 10";
        QTest::newRow("slot money") << "LabPlay0" << int(QAccessible::StaticText) << "Denaro della partita 1: 100000";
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
        // The role is compared as an int because the data column stores it as an int.
        QCOMPARE(int(a->role()), role);
        QCOMPARE(a->text(QAccessible::Name), name);
    }

    void worksTabsNameTheTabInFront()
    {
        GameFixture f;
        // The name follows whichever tab is in front as the arrow keys move it: Left from Arredo
        // brings Pubblicita' forward, and two Rights from there bring Ristrutturare forward.
        QCOMPARE(nameOf(f->SSTabImm), QStringLiteral("Lavori dell'immobile, scheda Arredo"));
        QTest::keyClick(f->SSTabImm, Qt::Key_Left);
        QCOMPARE(nameOf(f->SSTabImm), QStringLiteral("Lavori dell'immobile, scheda Pubblicita'"));
        QTest::keyClick(f->SSTabImm, Qt::Key_Right);
        QTest::keyClick(f->SSTabImm, Qt::Key_Right);
        QCOMPARE(nameOf(f->SSTabImm), QStringLiteral("Lavori dell'immobile, scheda Ristrutturare"));
    }

    void reelsAreNamedWhenTheyComeToRest()
    {
        GameFixture f;
        // A held reel is marked as already stopped on symbol 4 before the pull. The test then
        // checks that its name stays "vuoto" for the whole spin.
        f->Hold[1] = 1;  // a held reel keeps its symbol, its picture and its name
        f->ReelSymbol[1] = 4;
        f->ReelStopped[1] = 1;
        events.clear();
        // Setting the lever to 8 starts the spin, as the running Timer1 shows.
        f->Lancio->setValue(8);
        QVERIFY(f->Timer1->isActive());
        for (int i : {0, 2, 3, 4})
            QCOMPARE(nameOf(f->Cella1[i]), QStringLiteral("Rullo %1: in movimento").arg(i + 1));
        QCOMPARE(nameOf(f->Cella1[1]), QStringLiteral("Rullo 2: vuoto"));

        int ticks = 0;
        // The cap of 200 ticks ends the loop even if a spin never settles; the QVERIFY after the
        // loop then fails instead of hanging.
        while (f->Timer1->isActive() && ticks < 200) {
            f->Timer1_Timer();
            ++ticks;
            for (int i : {0, 2, 3, 4}) {
                // Each running reel is checked after every tick. Its name must be its symbol from
                // the tick it stops and "in movimento" before that, so the name never lags behind
                // the picture.
                const QString expected = f->ReelStopped[i] ? symbol(f->ReelSymbol[i]) : QStringLiteral("in movimento");
                QCOMPARE(nameOf(f->Cella1[i]), QStringLiteral("Rullo %1: ").arg(i + 1) + expected);
            }
        }
        QVERIFY(!f->Timer1->isActive());
        // One name when the reel starts and one when it stops, whatever the ticks between.
        for (int i : {0, 2, 3, 4})
            QCOMPARE(count(f->Cella1[i], QAccessible::NameChanged), 2);
        QCOMPARE(count(f->Cella1[1], QAccessible::NameChanged), 0);
    }

    void holdLabelsAreToggleButtonsPlayedWithSpace()
    {
        GameFixture f;
        VbLabel *hold = f->LabHOLD[3];
        // Before any win the toggle is disabled and unchecked.
        QVERIFY(iface(hold)->state().disabled);
        QVERIFY(!iface(hold)->state().checked);

        // The two 9s form a pair, which is the win that offers the holds.
        stopOn(*f, {9, 9, 1, 2, 3});  // a win offers the holds
        QVERIFY(hold->isEnabled());
        QVERIFY(!iface(hold)->state().disabled);
        QVERIFY(iface(hold)->state().checkable);

        events.clear();
        QTest::keyClick(hold, Qt::Key_Space);
        QCOMPARE(f->Hold[3], int16_t(1));
        QVERIFY(iface(hold)->state().checked);
        QVERIFY(iface(hold)->state().pressed);
        // The Space key sets Hold[3] to 1, and the change is announced by exactly one StateChanged
        // event.
        QCOMPARE(count(hold, QAccessible::StateChanged), 1);

        // The screen reader's own toggle action does what a click does.
        QAccessibleActionInterface *actions = iface(hold)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f->Hold[3], int16_t(0));
        QVERIFY(!iface(hold)->state().checked);

        QTest::keyClick(hold, Qt::Key_Space);
        QCOMPARE(f->Hold[3], int16_t(1));
        // The next win withdraws the offer: released, not pressed, disabled again.
        stopOn(*f, {9, 9, 1, 2, 3});
        QCOMPARE(f->Hold[3], int16_t(0));
        QVERIFY(!iface(hold)->state().checked);
        QVERIFY(iface(hold)->state().disabled);
        // A disabled toggle ignores Space and the action.
        QTest::keyClick(hold, Qt::Key_Space);
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f->Hold[3], int16_t(0));
        // The background is back to the normal colour, so a released hold leaves no highlight
        // behind.
        QCOMPARE(hold->BackColor(), f->NormalBackColor);
    }

    void tabFollowsTheReadingOrder()
    {
        GameFixture f;
        // Walks the focus chain from the form until it comes back to the form. It keeps only the
        // widgets that Tab can reach: those with the TabFocus bit, enabled and visible within the
        // form. The cap of 500 stops a chain that never returns to the form.
        auto chain = [&f] {
            QList<QWidget *> order;
            for (QWidget *w = f->nextInFocusChain(); w != f.form.get() && order.size() < 500; w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(f.form.get()))
                    order << w;
            return order;
        };
        // Without a hold offer: the lever, then the stake buttons.
        QCOMPARE(chain(), (QList<QWidget *>{f->Lancio, f->Punta[0], f->Punta[1]}));
        // While holds are offered the stake is locked: the five holds, then the lever.
        stopOn(*f, {9, 9, 1, 2, 3});
        QCOMPARE(chain(), (QList<QWidget *>{f->LabHOLD[0], f->LabHOLD[1], f->LabHOLD[2], f->LabHOLD[3],
                                            f->LabHOLD[4], f->Lancio}));
        // An open panel follows the board.
        f->ContoBanca_Click();
        const QList<QWidget *> withBank = chain();
        QCOMPARE(withBank.mid(0, 6), (QList<QWidget *>{f->LabHOLD[0], f->LabHOLD[1], f->LabHOLD[2], f->LabHOLD[3],
                                                       f->LabHOLD[4], f->Lancio}));
        QCOMPARE(withBank.mid(6), (QList<QWidget *>{f->ButBanca[0], f->ButBanca[1], f->ButBanca[2], f->ButBanca[3]}));
    }

    void leverKeysPullAsTheMouseDoes_data()
    {
        // power is the LaunchPower the key should produce; 0 means the key starts no spin.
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
        QCOMPARE(f->Lancio->focusPolicy(), Qt::TabFocus);  // by Tab, not by a click
        QTest::keyClick(f->Lancio, Qt::Key(key));
        // Timer1 runs only when the key actually pulled the lever.
        QCOMPARE(f->Timer1->isActive(), power != 0);
        if (power == 0)
            return;
        QCOMPARE(f->LaunchPower, int16_t(power));
        QCOMPARE(f->Lancio->value(), power);
        // Keys during the spin move the lever but start nothing.
        QTest::keyClick(f->Lancio, Qt::Key_PageDown);
        QCOMPARE(f->LaunchPower, int16_t(power));
        int ticks = 0;
        while (f->Timer1->isActive() && ticks < 300) {
            f->Timer1_Timer();
            ++ticks;
        }
        QVERIFY(!f->Timer1->isActive());
        QCOMPARE(f.platform.beeps, 1);  // settled
    }

    void focusFramesMoveNoPixelOutsideTheWidget()
    {
        GameFixture f;
        stopOn(*f, {9, 9, 1, 2, 3});  // holds offered, so the labels take the focus
        // The window gets a fixed size so the grabs taken before and after focusing compare pixel
        // for pixel.
        f->resize(643, 355);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // Child geometries are recorded before any focus change, so the end of the test can show
        // that drawing a focus frame resized or moved nothing.
        QList<QRect> places;
        for (QWidget *w : f->Client->findChildren<QWidget *>())
            places << w->geometry();

        for (QWidget *focused : std::initializer_list<QWidget *>{f->Lancio, f->LabHOLD[2]}) {
            // Any focus is cleared first, so the "before" grab shows the widget without its frame.
            if (QWidget *w = QApplication::focusWidget())
                w->clearFocus();
            QApplication::processEvents();
            const QImage before = f->Client->grab().toImage();
            focused->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QVERIFY(focused->hasFocus());
            const QImage after = f->Client->grab().toImage();
            const qreal dpr = after.devicePixelRatio();
            // The rectangle is scaled by the device pixel ratio because the grab is in device
            // pixels. For example, at a ratio of 2, a widget at (10,20) of size 30x40 covers
            // (20,40) with size 60x80 in the grab.
            const QRect inside(QPointF(focused->mapTo(f->Client, QPoint(0, 0))).toPoint() * dpr, focused->size() * dpr);
            QCOMPARE(changedOutside(before, after, inside), 0);
            // The inside must change too, which proves a frame is actually drawn. The class name
            // appears in the failure message.
            QVERIFY2(changedInside(before, after, inside) > 0, focused->metaObject()->className());
        }
        QList<QRect> placesAfter;
        for (QWidget *w : f->Client->findChildren<QWidget *>())
            placesAfter << w->geometry();
        QCOMPARE(placesAfter, places);
    }

    void paytableReadsAsATableWithItsPaidCells()
    {
        GameFixture f;
        QAccessibleTableInterface *table = iface(f->VisualPoint)->tableInterface();
        QVERIFY(table);
        // The grid is 4 rows (COPPIA to STRIKE) by 17 symbol columns. A cell's child index is row
        // x 17 + column, so cell (1,6) is child 23.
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
        QCOMPARE(trisOfBulbs->parent(), iface(f->VisualPoint));
        QCOMPARE(iface(f->VisualPoint)->child(1 * 17 + 6), trisOfBulbs);
        QCOMPARE(iface(f->VisualPoint)->indexOfChild(trisOfBulbs), 1 * 17 + 6);
        // Row 4 and column 17 lie just past the grid, and both give no cell.
        QVERIFY(!table->cellAt(4, 0));
        QVERIFY(!table->cellAt(0, 17));

        // Two groups paid: both cells named as won, and the table says what was won.
        events.clear();
        // Three 7s and two 2s pay a TRIS of symbol 7 (column 6, lampadina) and a COPPIA of symbol
        // 2 (column 1). Only those two cells are marked; the lampadina COPPIA at (0,6) stays
        // unmarked.
        stopOn(*f, {7, 2, 7, 2, 7});
        QCOMPARE(trisOfBulbs->text(QAccessible::Name), QStringLiteral("21, vinto"));
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("1, vinto"));
        QCOMPARE(table->cellAt(0, 6)->text(QAccessible::Name), QStringLiteral("2"));
        QCOMPARE(iface(f->VisualPoint)->text(QAccessible::Description),
                 QStringLiteral("Vinto: COPPIA di punto esclamativo 1, TRIS di lampadina 21"));
        // The test asks for at least one DescriptionChanged because the settlement may update the
        // description more than once.
        QVERIFY(count(f->VisualPoint, QAccessible::DescriptionChanged) >= 1);

        // A new stake redraws the table: new numbers, no paid cell.
        f->Punta_Click(1);
        // After the stake change the same cell reads 23 with no "vinto" mark, and the table's
        // description is emptied.
        QCOMPARE(trisOfBulbs->text(QAccessible::Name), QStringLiteral("23"));
        QCOMPARE(iface(f->VisualPoint)->text(QAccessible::Description), QString());
    }

    void moneyBarsAndBonusFollowTheSettlement()
    {
        GameFixture f;
        events.clear();
        // No two symbols match, so the spin loses. The stake of 10 takes the money from 100$ to
        // 90$, and the loss bar reads 10 on a 0..100 scale.
        stopOn(*f, {1, 2, 3, 4, 6});  // a loss
        QCOMPARE(nameOf(f->LabConti[0]), QStringLiteral("Denaro: 90$"));
        QVERIFY(count(f->LabConti[0], QAccessible::NameChanged) >= 1);
        QCOMPARE(iface(f->ProgressBar[0])->valueInterface()->currentValue().toDouble(), 10.0);
        QCOMPARE(iface(f->ProgressBar[0])->valueInterface()->maximumValue().toDouble(), 100.0);
        QCOMPARE(count(f->ProgressBar[0], QAccessible::ValueChanged), 1);

        // With nine wins already counted, the pair of 3s is the tenth win.
        f->WinCount = 9;
        stopOn(*f, {3, 3, 1, 2, 4});  // the tenth win raises the level
        QCOMPARE(nameOf(f->LabBonus), QStringLiteral("Livello bonus: X 2"));
        QCOMPARE(nameOf(f->LabConti[1]), QStringLiteral("Puntata: 10"));
    }

    void tickerAnnouncesEachMessageOnceNotEachTick()
    {
        GameFixture f;
        const QString text = QStringLiteral("WOW.. INCREMENTO DI UN BONUS ");
        f->PrintScroll(text, colors::Yellow, 1);
        QCOMPARE(nameOf(f->PicScroll), text);
        QCOMPARE(count(f->PicScroll, QAccessible::NameChanged), 1);
        // The cap of 382 ticks bounds the loop. Timer2 stops on its own once the message has
        // crossed, and the QVERIFY below checks that it did.
        for (int tick = 0; tick < 382 && f->Timer2->isActive(); ++tick)
            f->Timer2_Timer();
        QVERIFY(!f->Timer2->isActive());
        // Still one event: the ticks move the strip but never rename the ticker.
        QCOMPARE(count(f->PicScroll, QAccessible::NameChanged), 1);
        // The same text again is a new message, announced again.
        f->PrintScroll(text, colors::Yellow, 1);
        QCOMPARE(count(f->PicScroll, QAccessible::NameChanged), 2);
        // A message cutting the running one short replaces the name at once.
        f->PrintScroll(QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$"), colors::DarkRed, 0);
        QCOMPARE(nameOf(f->PicScroll), QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$"));
        QCOMPARE(count(f->PicScroll, QAccessible::NameChanged), 3);
        // The moving strip is no second copy of the message in the tree.
        QCOMPARE(iface(f->PicScroll)->childCount(), 0);
    }

    void huntSurfaceNamesTheSymbolsAndTheTimeLeft()
    {
        GameFixture f;
        f->BonusCasuale(7, 20, 630, 0);
        // One hunt tick takes the time left from 20 to 19, as LabCasTime's name then shows.
        f->Timer3_Timer();
        QCOMPARE(nameOf(f->Casuale),
                 QStringLiteral("Caccia al simbolo: trova lampadina, compare ") + symbol(f->HuntShown));
        QCOMPARE(nameOf(f->LabCasTime), QStringLiteral("Tempo rimasto: 19"));
        QVERIFY(!iface(f->Casuale)->text(QAccessible::Description).isEmpty());  // says it is played by mouse

        // A wrong click: the surface tells what it cost.
        f->HuntShown = f->HuntSymbol == 5 ? 6 : 5;
        f->Casuale_MouseDown(1, 0, float(f->HuntX + 5), float(f->HuntY + 5));
        QCOMPARE(nameOf(f->Casuale), QStringLiteral("Caccia al simbolo: trova lampadina, ERRATO PERDI 10$"));

        // The time runs out: the outcome, then the ticker's message.
        f->HuntTimeLeft = 1;
        f->Timer3_Timer();
        QCOMPARE(nameOf(f->Casuale), QStringLiteral("Caccia al simbolo: trova lampadina, EXTRA BONUS INCOMPLETO"));
        QCOMPARE(nameOf(f->PicScroll), QStringLiteral("OPS.. TEMPO SCADUTO PERDI 30$"));
    }

    void aboutLinksArePressedLikeClicks()
    {
        // The scripted platform records the URLs it is asked to open, and the test reads them back
        // below.
        ScriptedPlatform platform;
        FrmAbout about(platform);
        QCOMPARE(nameOf(about.Image1), QStringLiteral("Quercetta Soft"));
        for (VbLabel *link : {about.Label4, about.Label1}) {
            QCOMPARE(iface(link)->role(), QAccessible::Link);
            QCOMPARE(nameOf(link), link->text());
            iface(link)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // Label4 is opened as a web address and Label1 as a mail address, in the order they were
        // pressed.
        QCOMPARE(platform.openedUrls, QStringList({QStringLiteral("http://") + about.Label4->text(),
                                                   QStringLiteral("mailto:") + about.Label1->text()}));
        // The plain texts have no action: nothing to press there.
        QVERIFY(!iface(about.Label6)->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
};

// QTEST_MAIN builds an application object, which the widgets and the accessibility layer need.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
