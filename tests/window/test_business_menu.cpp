// The property menu and the status panel driven through the controller with a
// scripted platform: the widgets' places, the three modes, buying, checking,
// paying works, selling and reopening the menu.

#include <QtTest>

#include <QCheckBox>
#include <QRadioButton>

#include "business/catalogue.h"
#include "core/colors.h"
#include "support/game_fixture.h"
#include "ui/tab_strip.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using borvantia::test::GameFixture;

namespace {

// Maps the widget's own origin into the given ancestor's coordinates and pairs it with the
// widget's size, so a place can be checked against any container, not only the direct parent.
QRect placeIn(QWidget *w, QWidget *container)
{
    return QRect(w->mapTo(container, QPoint(0, 0)), w->size());
}

// Clicks the option rather than setting it checked, so the controller's click handling runs;
// indices follow the texts checked later: 0 "Controlla", 1 "Acquista", 2 "Vendi".
void chooseMode(GameFixture &f, int mode) { f->business().OptionIMM()[mode]->click(); }

// Uses isHidden, not isVisible: isVisible is false while the form itself is not shown, but
// isHidden reports only the widget's own hide state.
bool shown(QWidget *w) { return !w->isHidden(); }

// The menu opened with the given cash, in the given mode.
void openMenu(GameFixture &f, int32_t money, int mode = 0)
{
    // Money is set before the click because opening enables each button by its price against this
    // amount.
    f->state().Money = money;
    f->business().ManControl_Click();
    // The mode is chosen after the opening, so its colouring and enabling apply to the menu as
    // just drawn.
    chooseMode(f, mode);
    // Boxes raised while opening are dropped, so each check sees only the boxes of the step under
    // test.
    f.platform.boxes.clear();
}

}  // namespace

// Each slot builds its own GameFixture, so no state carries over from one slot to the next.
class BusinessMenu : public QObject {
    Q_OBJECT
private slots:
    void panelsHaveTheirWidgetsInPlace();
    void tabStripSelectsAndRaisesRows();
    void openingDrawsCostsAndEnablesByPrice();
    void modesColourOwnedButtons();
    void modeSurvivesNewGame();
    void buyAProperty();
    void buyRefusedOrAbandoned();
    void buyThatLeavesNothingEndsTheGame();
    void checkOpensTheStatusPanel();
    void payWorksOnTheCurrentTab();
    void paymentChargesTheCostDrawnLast();
    void sellAProperty();
    void sellWithoutWorksAndSayingNo();
    void saleTheBankCannotHoldKeepsTheProperty();
    void reopeningOwnsTheFirstPropertyAgain();
    void esciHidesTheMenuAndRefreshesTheBoard();
};

void BusinessMenu::panelsHaveTheirWidgetsInPlace()
{
    GameFixture f;
    QWidget *menu = f->business().FrameMenuIMM();
    for (int p = 0; p < kProperties; ++p) {
        // Price labels sit 56 pixels right of their captions in each of the three columns.
        const int x[3] = {24, 136, 256};
        const int px[3] = {80, 192, 312};
        // Worked example: p = 5 gives column p / 4 = 1 (x 136, price x 192), y = 40 + 16 * 1 = 56,
        // and caption "Classe 2".
        const int y = 40 + 16 * (p % 4);
        QCOMPARE(placeIn(f->business().ClasseIMM()[p], menu), QRect(x[p / 4], y, 49, 17));
        QCOMPARE(f->business().ClasseIMM()[p]->text(), QStringLiteral("Classe %1").arg(p % 4 + 1));
        QCOMPARE(placeIn(f->business().PrezzoClasse()[p], menu), QRect(px[p / 4], y, 49, 17));
    }
    // These widgets sit in different containers, so each is checked against its own parent widget
    // rather than the menu.
    const struct {
        QWidget *w;
        QRect place;
    } fixed[] = {
        {f->business().groupCaptions()[0], {24, 16, 41, 17}},      {f->business().groupCaptions()[1], {136, 16, 57, 25}},
        {f->business().groupCaptions()[2], {256, 16, 49, 25}},     {f->business().EsciMenuIMM(), {8, 112, 41, 17}},
        {f->business().OptionIMM()[0], {56, 112, 73, 17}},  {f->business().OptionIMM()[1], {128, 112, 65, 17}},
        {f->business().OptionIMM()[2], {200, 112, 57, 17}}, {f->business().LabMyMoney(), {256, 112, 113, 17}},
        {f->business().SSTabImm(), {8, 16, 305, 113}},      {f->business().ImmButton()[0], {312, 16, 57, 33}},
        {f->business().ImmButton()[1], {312, 48, 57, 25}},
    };
    for (const auto &[w, place] : fixed) {
        QWidget *container = w->parentWidget();
        QCOMPARE(placeIn(w, container), place);
    }
    QCOMPARE(f->business().OptionIMM()[0]->text(), QStringLiteral("Controlla"));
    QCOMPARE(f->business().OptionIMM()[1]->text(), QStringLiteral("Acquista"));
    QCOMPARE(f->business().OptionIMM()[2]->text(), QStringLiteral("Vendi"));
    QCOMPARE(f->business().ImmButton()[0]->text(), QStringLiteral("Esegui"));
    QCOMPARE(f->business().ImmButton()[1]->text(), QStringLiteral("Esci"));

    // The status panel: each tab's label, cost and check box at their places
    // on the tab, counted from the tab panel's corner.
    const QStringList tabs = {"Arredo", "Ristrutturare", "Impianti", "Igene", "Contabilita'", "Pubblicita'"};
    // Only the sizes differ from tab to tab; every caption starts at (8, 48).
    const QSize labelSizes[6] = {{89, 17}, {105, 41}, {73, 57}, {81, 57}, {89, 57}, {89, 57}};
    QCOMPARE(f->business().SSTabImm()->count(), 6);
    for (int w = 0; w < kWorks; ++w) {
        QCOMPARE(f->business().SSTabImm()->tabText(w), tabs[w]);
        QCOMPARE(f->business().SSTabImm()->tabRect(w).height(), 20);
        // Places are counted from the tab panel itself, so they include the height of the tab rows
        // above the page.
        QCOMPARE(placeIn(f->business().workCaptions()[w], f->business().SSTabImm()), QRect(QPoint(8, 48), labelSizes[w]));
        QCOMPARE(placeIn(f->business().LabMoneyImmobili()[w], f->business().SSTabImm()), QRect(176, 48, 97, 17));
        QCOMPARE(placeIn(f->business().CheckEseguito()[w], f->business().SSTabImm()), QRect(272, 48, 17, 17));
        // Each caption and check box must belong to its own page, so that switching tabs hides
        // those of the other pages.
        QVERIFY(f->business().SSTabImm()->page(w)->isAncestorOf(f->business().workCaptions()[w]));
        QVERIFY(f->business().SSTabImm()->page(w)->isAncestorOf(f->business().CheckEseguito()[w]));
        // The check boxes stay disabled: the player cannot tick a work directly, only paying for
        // it checks its box.
        QVERIFY(!f->business().CheckEseguito()[w]->isEnabled());
        QCOMPARE(f->business().workCaptions()[w]->ForeColor(), colors::rgb(192, 0, 0));
    }
    QCOMPARE(f->business().workCaptions()[2]->text(), QStringLiteral("Impianti:      Elettrici  Telefonoci"));
}

void BusinessMenu::tabStripSelectsAndRaisesRows()
{
    GameFixture f;
    // The form is shown so that mouse clicks land on real tab geometry.
    f->show();
    TabStrip *tabs = f->business().SSTabImm();
    QCOMPARE(tabs->currentIndex(), 0);
    // Row 1 is the front row, next to the page; tab 4 starts in the back row.
    QCOMPARE(tabs->visualRow(0), 1);  // the selected row stands in front
    QCOMPARE(tabs->visualRow(4), 0);
    const int pageTop = tabs->pageRect().top();
    QCOMPARE(pageTop, 40);

    // A tab of the back row: selected on click, its row comes to the front.
    QSignalSpy changed(tabs, &TabStrip::currentChanged);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    QCOMPARE(tabs->currentIndex(), 4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tabs->visualRow(4), 1);
    // Tab 3 comes forward with tab 4 and tab 0 goes back, so a whole row moves at once.
    QCOMPARE(tabs->visualRow(3), 1);
    QCOMPARE(tabs->visualRow(0), 0);
    // Once raised, the front row touches the page: its bottom edge plus one is the page top, 40.
    QCOMPARE(tabs->tabRect(4).bottom() + 1, pageTop);  // next to the page
    for (int w = 0; w < kWorks; ++w)
        QCOMPARE(tabs->page(w)->isVisibleTo(tabs), w == 4);

    // A tab of the front row keeps the rows as they are.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
    QCOMPARE(tabs->currentIndex(), 5);
    QCOMPARE(tabs->visualRow(5), 1);
    // Back to the first row.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->visualRow(1), 1);
    QCOMPARE(tabs->visualRow(5), 0);
    // A click on the page selects nothing.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(150, 90));
    QCOMPARE(tabs->currentIndex(), 1);
    // Three changes: the clicks on tabs 4, 5 and 1; the click on the page adds none.
    QCOMPARE(changed.count(), 3);
}

void BusinessMenu::openingDrawsCostsAndEnablesByPrice()
{
    GameFixture f;
    // A new game shows the first property as the player's.
    QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), colors::Red);
    // A copy taken before the opening, so the costs drawn by the opening can be compared against
    // it.
    const GameState before = f->state();
    f->state().Money = 500;
    f->business().ManControl_Click();
    QVERIFY(shown(f->business().FrameMenuIMM()));
    QCOMPARE(f->business().FrameMenuIMM()->pos(), QPoint(256, 0));
    for (int p = 0; p < kProperties; ++p) {
        // Prices rise by 100 per button: p = 0 costs 100 and p = 11 costs 1200.
        QCOMPARE(f->business().PrezzoClasse()[p]->text(), QString::number((p + 1) * 100));
        // Strictly below the money: 500 itself is not affordable.
        QCOMPARE(f->business().ClasseIMM()[p]->isEnabled(), p < 4 || p == 0);
    }
    int same = 0;
    for (int p = 0; p < kProperties; ++p)
        for (int w = 0; w < kWorks; ++w)
            same += f->state().WorkCost[w][p] == before.WorkCost[w][p];
    // Fewer than 20 of the 72 costs may come out unchanged, which allows a few equal values while
    // still showing that the costs were drawn again.
    QVERIFY2(same < 20, "the menu draws all 72 costs anew");
    QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), colors::Red);
    QCOMPARE(f->business().LabMyMoney()->text(), QStringLiteral("500$"));

    // Owned buttons stay enabled whatever the money.
    f->state().owned(10) = 1;
    f->state().Money = 50;
    f->business().ManControl_Click();
    QVERIFY(f->business().ClasseIMM()[0]->isEnabled());
    QVERIFY(f->business().ClasseIMM()[10]->isEnabled());
    QVERIFY(!f->business().ClasseIMM()[1]->isEnabled());
    QCOMPARE(f->business().ClasseIMM()[10]->BackColor(), colors::Red);
}

void BusinessMenu::modesColourOwnedButtons()
{
    GameFixture f;
    f->state().owned(6) = 1;
    openMenu(f, 300);
    chooseMode(f, 2);
    // In sell mode the owned buttons turn green, including property 0, which every new game owns.
    QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), colors::Green);
    QCOMPARE(f->business().ClasseIMM()[6]->BackColor(), colors::Green);
    QVERIFY(f->business().ClasseIMM()[6]->isEnabled());
    QCOMPARE(f->business().ClasseIMM()[1]->BackColor(), f->state().NormalBackColor);
    // Buy mode leaves the colours alone and enables by price only.
    chooseMode(f, 1);
    QCOMPARE(f->business().ClasseIMM()[6]->BackColor(), colors::Green);
    // Property 6 costs (6 + 1) * 100 = 700.
    QVERIFY(!f->business().ClasseIMM()[6]->isEnabled());  // 700 is not below 300
    QVERIFY(f->business().ClasseIMM()[1]->isEnabled());
    chooseMode(f, 0);
    QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), colors::Red);
    QCOMPARE(f->business().ClasseIMM()[6]->BackColor(), colors::Red);
    QVERIFY(f->business().ClasseIMM()[6]->isEnabled());
    // Changing modes never raises a message box.
    QVERIFY(f.platform.boxes.empty());
}

void BusinessMenu::modeSurvivesNewGame()
{
    GameFixture f;
    chooseMode(f, 2);
    // The chosen option is still checked after a restart, so a new game does not reset the mode.
    f->RestartGame();
    QVERIFY(f->business().OptionIMM()[2]->isChecked());
    QVERIFY(!f->business().OptionIMM()[0]->isChecked());
}

void BusinessMenu::buyAProperty()
{
    GameFixture f;
    openMenu(f, 1000, 1);
    f.platform.answers.push_back(BoxAnswer::Yes);
    // p = 4 costs (4 + 1) * 100 = 500, leaving 1000 - 500 = 500.
    f->business().ClasseIMM_Click(4);  // hotels "Classe 1", 500
    QCOMPARE(f.platform.boxes.size(), size_t(2));
    QCOMPARE(f.platform.boxes[0].text, QStringLiteral("Sei Sicuro di Voler Acquistare Questo Immobile?"));
    QCOMPARE(f.platform.boxes[0].buttons, BoxButtons::YesNo);
    QCOMPARE(f.platform.boxes[0].icon, BoxIcon::Warning);
    QCOMPARE(f.platform.boxes[1].text, QStringLiteral("Immobile Acquistato"));
    QCOMPARE(f.platform.boxes[1].icon, BoxIcon::Information);
    QCOMPARE(f->state().Money, 500);
    QCOMPARE(f->state().owned(4), int16_t(1));
    // Button 4 is the first of the second column: kind 4 / 4 = 1, class 4 % 4 = 0.
    QCOMPARE(f->state().SelKind, int16_t(1));
    QCOMPARE(f->state().SelClass, int16_t(0));
    QCOMPARE(f->business().LabMyMoney()->text(), QStringLiteral("500$"));
    QCOMPARE(f->business().ClasseIMM()[4]->BackColor(), colors::Red);
    // Every button is enabled anew by the money that is left.
    for (int p = 1; p < kProperties; ++p)
        QCOMPARE(f->business().ClasseIMM()[p]->isEnabled(), (p + 1) * 100 < 500);
    // A purchase takes only cash; the bank account is not touched.
    QCOMPARE(f->state().BankBalance, 0);
}

void BusinessMenu::buyRefusedOrAbandoned()
{
    GameFixture f;
    openMenu(f, 1000, 1);
    // No: nothing at all.
    f.platform.answers.push_back(BoxAnswer::No);
    // Property 2 is not owned, so the question is asked; a No changes neither money, ownership nor
    // selection.
    f->business().ClasseIMM_Click(2);
    QCOMPARE(f.platform.boxTexts(), QStringList{"Sei Sicuro di Voler Acquistare Questo Immobile?"});
    QCOMPARE(f->state().Money, 1000);
    QCOMPARE(f->state().owned(2), int16_t(0));
    QCOMPARE(f->state().SelClass, int16_t(0));

    // Already owned: the error box, but the selection is taken.
    f.platform.boxes.clear();
    f.platform.answers.push_back(BoxAnswer::Yes);
    f->business().ClasseIMM_Click(0);
    QCOMPARE(f.platform.boxes.size(), size_t(2));
    QCOMPARE(f.platform.boxes[1].text, QStringLiteral("Immobile gia' Acquistato"));
    QCOMPARE(f.platform.boxes[1].icon, BoxIcon::Error);
    QCOMPARE(f->state().Money, 1000);
}

void BusinessMenu::buyThatLeavesNothingEndsTheGame()
{
    GameFixture f;
    openMenu(f, 1000, 1);
    // The money dropped after the buttons were enabled.
    f->state().Money = 300;
    f->state().BankBalance = 700;
    f.platform.answers.push_back(BoxAnswer::Yes);
    f->business().ClasseIMM_Click(2);  // 300: would leave 0
    QCOMPARE(f.platform.boxTexts(),
             (QStringList{"Sei Sicuro di Voler Acquistare Questo Immobile?", "HAI FINITO I TUOI SOLDI!!"}));
    // A new game: nothing bought.
    QCOMPARE(f->state().Money, 100);
    QCOMPARE(f->state().BankBalance, 0);
    QCOMPARE(f->state().owned(2), int16_t(0));
    QVERIFY(f->business().FrameMenuIMM()->isHidden());
}

void BusinessMenu::checkOpensTheStatusPanel()
{
    GameFixture f;
    // A property that is not the player's opens nothing, whatever its
    // button shows.
    f->business().ClasseIMM()[1]->setBackColor(colors::Red);
    f->business().ClasseIMM_Click(1);
    QVERIFY(f->business().FrameImm()->isHidden());
    // The first property is the player's from the new game on.
    f->business().ClasseIMM_Click(0);
    QVERIFY(!f->business().FrameImm()->isHidden());
    // "Esci" closes the status panel before the next part.
    f->business().ImmButton_Click(1);

    f->state().owned(5) = 1;
    f->state().workDone(1, 5) = 1;
    f->state().workDone(4, 5) = 1;
    openMenu(f, 300);
    f->business().ClasseIMM_Click(1);  // not owned: nothing
    QVERIFY(f->business().FrameImm()->isHidden());
    // The tab is chosen before the panel opens; opening the panel does not reset it.
    f->business().SSTabImm()->setCurrentIndex(3);
    f->business().ClasseIMM_Click(5);
    QVERIFY(shown(f->business().FrameImm()));
    QCOMPARE(f->business().FrameImm()->pos(), QPoint(256, 0));
    QVERIFY(f->business().FrameMenuIMM()->isHidden());
    // Property 5 gives kind 5 / 4 = 1 and class 5 % 4 = 1.
    QCOMPARE(f->state().SelKind, int16_t(1));
    QCOMPARE(f->state().SelClass, int16_t(1));
    QCOMPARE(f->business().SSTabImm()->currentIndex(), 3);  // the tab stays as it was
    for (int w = 0; w < kWorks; ++w) {
        // The boxes mirror the done works of property 5 only: works 1 and 4.
        QCOMPARE(f->business().CheckEseguito()[w]->isChecked(), w == 1 || w == 4);
        QCOMPARE(f->business().LabMoneyImmobili()[w]->text(), QString::number(f->state().WorkCost[w][5]));
    }
    QVERIFY(f.platform.boxes.empty());
}

void BusinessMenu::payWorksOnTheCurrentTab()
{
    GameFixture f;
    openMenu(f, 5000);
    f->business().ClasseIMM_Click(0);
    f->business().SSTabImm()->setCurrentIndex(2);
    // The cost is read before paying, since the payment is compared against it.
    const int32_t cost = f->state().WorkCost[2][0];
    f->business().ImmButton_Click(0);
    QCOMPARE(f->state().Money, 5000 - cost);
    QCOMPARE(f->state().workDone(2, 0), int16_t(1));
    QVERIFY(f->business().CheckEseguito()[2]->isChecked());
    QCOMPARE(f->business().LabMyMoney()->text(), moneyText(5000 - cost));
    // Only the work of the current tab, 2, is paid for and marked done.
    for (int w : {0, 1, 3, 4, 5})
        QCOMPARE(f->state().workDone(w, 0), int16_t(0));

    // Done already: nothing, no message.
    f->business().ImmButton_Click(0);
    QCOMPARE(f->state().Money, 5000 - cost);
    QVERIFY(f.platform.boxes.empty());

    // Exactly the cost is not enough.
    f->business().SSTabImm()->setCurrentIndex(5);
    // Money exactly equal to the cost is refused; the payment needs strictly more.
    f->state().Money = f->state().WorkCost[5][0];
    f->business().ImmButton_Click(0);
    QCOMPARE(f.platform.boxTexts(), QStringList{"Non hai Abbastanza Money per fare altre Manutenzioni"});
    QCOMPARE(f.platform.boxes[0].icon, BoxIcon::None);
    QCOMPARE(f->state().Money, f->state().WorkCost[5][0]);
    QCOMPARE(f->state().workDone(5, 0), int16_t(0));
    QVERIFY(!f->business().CheckEseguito()[5]->isChecked());
    // One dollar more is.
    f->state().Money = f->state().WorkCost[5][0] + 1;
    f->business().ImmButton_Click(0);
    // Cost + 1 minus the cost leaves exactly 1.
    QCOMPARE(f->state().Money, 1);
    QCOMPARE(f->state().workDone(5, 0), int16_t(1));

    // "Esci" goes back to the menu without refreshing it.
    f->business().LabMyMoney()->setText(QStringLiteral("stale"));
    f->business().ImmButton_Click(1);
    QVERIFY(f->business().FrameImm()->isHidden());
    QVERIFY(shown(f->business().FrameMenuIMM()));
    QCOMPARE(f->business().FrameMenuIMM()->pos(), QPoint(256, 0));
    QCOMPARE(f->business().LabMyMoney()->text(), QStringLiteral("stale"));
}

void BusinessMenu::paymentChargesTheCostDrawnLast()
{
    GameFixture f;
    openMenu(f, 5000);
    f->business().ClasseIMM_Click(0);
    f->business().SSTabImm()->setCurrentIndex(0);
    // The menu is opened again while the status panel stays shown: the
    // panel shows the costs drawn anew at once.
    f->business().ManControl_Click();
    QCOMPARE(f->business().LabMoneyImmobili()[0]->text(), QString::number(f->state().WorkCost[0][0]));
    // Overwritten after the labels were drawn: the payment takes the cost from the state at click
    // time, not from the label, and charges 777.
    f->state().WorkCost[0][0] = 777;
    QVERIFY(shown(f->business().FrameImm()));
    f->business().ImmButton_Click(0);
    QCOMPARE(f->state().Money, 5000 - 777);
}

void BusinessMenu::sellAProperty()
{
    GameFixture f;
    f->state().owned(9) = 1;
    openMenu(f, 400, 2);
    f->state().workDone(0, 9) = 1;
    f->state().workDone(3, 9) = 1;
    // Only box 0 is ticked in the panel, though works 0 and 3 are both done; the sale clears every
    // box either way.
    f->business().CheckEseguito()[0]->setChecked(true);
    f->state().WorkCost[0][9] = 301;
    f->state().WorkCost[3][9] = 400;
    // The selection is preset so the checks below can show that selling leaves it as it was.
    f->state().SelKind = 0;
    f->state().SelClass = 2;
    f.platform.answers.push_back(BoxAnswer::Yes);
    f->business().ClasseIMM_Click(9);
    QCOMPARE(f.platform.boxes.size(), size_t(2));
    // 350 matches half of 301 + 400 = 701, rounded down; the 200 work sold later fits a valuation
    // of 100 by the same figure.
    QCOMPARE(f.platform.boxes[0].text, QStringLiteral("Questo Immobile viene valutato dalla Banca 350$   \rVuoi Vendere? "));
    QCOMPARE(f.platform.boxes[0].buttons, BoxButtons::YesNo);
    QCOMPARE(f.platform.boxes[0].icon, BoxIcon::None);
    QCOMPARE(f.platform.boxes[1].text, QStringLiteral("Immobile Venduto, L'Importo e' stato Accreditato alla Banca"));
    QCOMPARE(f.platform.boxes[1].buttons, BoxButtons::Ok);
    QCOMPARE(f->state().BankBalance, 350);
    // Cash is unchanged: the proceeds go to the bank.
    QCOMPARE(f->state().Money, 400);
    QCOMPARE(f->state().owned(9), int16_t(0));
    for (int w = 0; w < kWorks; ++w) {
        QCOMPARE(f->state().workDone(w, 9), int16_t(0));
        QVERIFY(!f->business().CheckEseguito()[w]->isChecked());
    }
    QCOMPARE(f->business().ClasseIMM()[9]->BackColor(), f->state().NormalBackColor);
    // No longer the player's and dearer than the money left: enabled by the money, as any other.
    QVERIFY(!f->business().ClasseIMM()[9]->isEnabled());
    QCOMPARE(f->state().SelKind, int16_t(0));
    QCOMPARE(f->state().SelClass, int16_t(2));
    // A released property: a second click does nothing.
    f->business().ClasseIMM_Click(9);
    QCOMPARE(f.platform.boxes.size(), size_t(2));
}

void BusinessMenu::sellWithoutWorksAndSayingNo()
{
    GameFixture f;
    openMenu(f, 400, 2);
    f->state().workDone(1, 0) = 1;
    f->state().WorkCost[1][0] = 200;
    f.platform.answers.push_back(BoxAnswer::No);
    f->business().ClasseIMM_Click(0);
    // A No shows only the question and changes nothing.
    QCOMPARE(f.platform.boxes.size(), size_t(1));
    QCOMPARE(f->state().owned(0), int16_t(1));
    QCOMPARE(f->state().workDone(1, 0), int16_t(1));
    QCOMPARE(f->state().BankBalance, 0);

    // No work done: valued at 0, and still sold.
    f->state().workDone(1, 0) = 0;
    f.platform.boxes.clear();
    f.platform.answers.push_back(BoxAnswer::Yes);
    f->business().ClasseIMM_Click(0);
    QCOMPARE(f.platform.boxes[0].text, QStringLiteral("Questo Immobile viene valutato dalla Banca 0$   \rVuoi Vendere? "));
    QCOMPARE(f->state().BankBalance, 0);
    QCOMPARE(f->state().owned(0), int16_t(0));
    QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), f->state().NormalBackColor);
}

// Proceeds that would take the account past the top of its range: nothing is
// credited or released, and the player is told why.
void BusinessMenu::saleTheBankCannotHoldKeepsTheProperty()
{
    GameFixture f;
    openMenu(f, 400, 2);
    f->state().workDone(2, 0) = 1;
    f->state().WorkCost[2][0] = 200;
    f->business().CheckEseguito()[2]->setChecked(true);
    // A valuation of 100 would take the balance one past the largest 32-bit value.
    f->state().BankBalance = 2147483647 - 99;
    f.platform.answers.push_back(BoxAnswer::Yes);
    f->business().ClasseIMM_Click(0);
    QCOMPARE(f.platform.boxes.size(), size_t(2));
    QCOMPARE(f.platform.boxes[1].text,
             QStringLiteral("Il Conto in Banca non puo' ricevere altri Soldi:\rL'Immobile non e' stato Venduto"));
    QCOMPARE(f.platform.boxes[1].buttons, BoxButtons::Ok);
    QCOMPARE(f.platform.boxes[1].icon, BoxIcon::Warning);
    QCOMPARE(f->state().BankBalance, 2147483647 - 99);
    QCOMPARE(f->state().owned(0), int16_t(1));
    QCOMPARE(f->state().workDone(2, 0), int16_t(1));
    QVERIFY(f->business().CheckEseguito()[2]->isChecked());
    // The property stays owned, so it keeps the green of sell mode.
    QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), colors::Green);

    // With room for exactly the valuation, the sale goes through.
    f->state().BankBalance = 2147483647 - 100;
    f.platform.boxes.clear();
    f.platform.answers.push_back(BoxAnswer::Yes);
    f->business().ClasseIMM_Click(0);
    QCOMPARE(f.platform.boxes[1].text, QStringLiteral("Immobile Venduto, L'Importo e' stato Accreditato alla Banca"));
    QCOMPARE(f->state().BankBalance, 2147483647);
    QCOMPARE(f->state().owned(0), int16_t(0));
}

void BusinessMenu::reopeningOwnsTheFirstPropertyAgain()
{
    GameFixture f;
    openMenu(f, 400, 2);
    f.platform.answers.push_back(BoxAnswer::Yes);
    f->business().ClasseIMM_Click(0);
    QCOMPARE(f->state().owned(0), int16_t(0));
    // The menu is closed first, so the next click opens it anew.
    f->business().EsciMenuIMM_Click();
    const GameState before = f->state();
    f->business().ManControl_Click();
    // Opening the menu makes property 0 the player's again, even after it was sold.
    QCOMPARE(f->state().owned(0), int16_t(1));
    QVERIFY(f->business().ClasseIMM()[0]->isEnabled());
    // Opened in sell mode, but the opening colours owned buttons red.
    QCOMPARE(f->business().ClasseIMM()[0]->BackColor(), colors::Red);
    int same = 0;
    for (int p = 0; p < kProperties; ++p)
        for (int w = 0; w < kWorks; ++w)
            same += f->state().WorkCost[w][p] == before.WorkCost[w][p];
    // The costs are drawn anew here too, by the same count as in the opening check.
    QVERIFY(same < 20);
}

void BusinessMenu::esciHidesTheMenuAndRefreshesTheBoard()
{
    GameFixture f;
    openMenu(f, 100);
    // Money is changed after opening, so the board label can only show 345 if "Esci" redraws it.
    f->state().Money = 345;
    f->business().EsciMenuIMM_Click();
    QVERIFY(f->business().FrameMenuIMM()->isHidden());
    QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("345$"));
}

// QTEST_MAIN creates the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(BusinessMenu)
#include "test_business_menu.moc"
