// The bank account: transfers of 100 dollars that need 200 in their source,
// closing the account, and the panel's labels.

#include <QtTest>

#include "business/bank_rules.h"
#include "support/game_fixture.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using borvantia::test::GameFixture;

// Test class whose private slots QtTest runs as test functions; transfers() is driven by the rows
// from transfers_data().
class Bank : public QObject {
    Q_OBJECT
private slots:
    void transfers_data();
    void transfers();
    void panelInPlace();
    void panelShowsBalancesAndRefreshesOnlyItself();
    void refusedTransferLeavesTheLabels();
    void openPanelFollowsTheMoney();
};

// The button column picks the action: 0 withdraws, 1 deposits and any other value closes the
// account. Each transfer moves 100 and needs at least 200 in its source. For example, a withdrawal
// from a balance of 200 with 50 in hand gives a balance of 100 and money of 150, while a balance
// of 199 is refused. Closing moves the whole balance into money: 350 + 70 = 420.
void Bank::transfers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("balance");
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("balanceAfter");
    QTest::addColumn<int>("moneyAfter");
    QTest::addColumn<bool>("done");
    QTest::newRow("withdraw from 199: refused") << 0 << 199 << 50 << 199 << 50 << false;
    QTest::newRow("withdraw from 200") << 0 << 200 << 50 << 100 << 150 << true;
    QTest::newRow("withdraw from 0: refused") << 0 << 0 << 50 << 0 << 50 << false;
    QTest::newRow("deposit from 199: refused") << 1 << 40 << 199 << 40 << 199 << false;
    QTest::newRow("deposit from 200") << 1 << 40 << 200 << 140 << 100 << true;
    QTest::newRow("close an empty account") << 2 << 0 << 70 << 0 << 70 << true;
    QTest::newRow("close with 350") << 2 << 350 << 70 << 0 << 420 << true;
}

void Bank::transfers()
{
    QFETCH(int, button);
    QFETCH(int, balance);
    QFETCH(int, money);
    QFETCH(int, balanceAfter);
    QFETCH(int, moneyAfter);
    QFETCH(bool, done);
    GameState s;
    s.BankBalance = balance;
    s.Money = money;
    // This starts as true so that closing, whose result is not read, always counts as done.
    bool tookPlace = true;
    switch (button) {
    // A transfer counts as done only when the call returns more than zero.
    case 0: tookPlace = withdrawFromBank(s) > 0; break;
    case 1: tookPlace = depositToBank(s) > 0; break;
    default: closeBankAccount(s); break;
    }
    QCOMPARE(tookPlace, done);
    QCOMPARE(s.BankBalance, balanceAfter);
    QCOMPARE(s.Money, moneyAfter);
}

// Each row gives a widget's place inside FrameBanca and its caption. Every widget must also have a
// bold 13-pixel font. The two value labels have no caption, so only their place and font are
// checked.
void Bank::panelInPlace()
{
    GameFixture f;
    const struct {
        QWidget *w;
        QRect place;
        const char *caption;
    } widgets[] = {
        {f->business().bankCaptions()[0], {16, 32, 137, 25}, "Il Tuo Conto e' di"},
        {f->business().LabBanca(), {152, 32, 201, 25}, nullptr},
        {f->business().bankCaptions()[1], {16, 56, 137, 25}, "Il Tuo Money e' di"},
        {f->business().LabMonBanca(), {152, 56, 201, 25}, nullptr},
        {f->business().ButBanca()[0], {8, 88, 97, 33}, "Preleva 100$"},
        {f->business().ButBanca()[1], {104, 88, 89, 33}, "Versa 100$"},
        {f->business().ButBanca()[2], {192, 88, 89, 33}, "Estingui"},
        {f->business().ButBanca()[3], {280, 88, 89, 33}, "Esci"},
    };
    for (const auto &[w, place, caption] : widgets) {
        QCOMPARE(w->parentWidget(), static_cast<QWidget *>(f->business().FrameBanca()));
        QCOMPARE(w->geometry(), place);
        QCOMPARE(w->font().pixelSize(), 13);
        QVERIFY(w->font().bold());
        if (caption) {
            // Reading the "text" property works for both QLabel and QPushButton without casting to
            // either type.
            const QString text = w->property("text").toString();
            QCOMPARE(text, QString::fromLatin1(caption));
        }
    }
}

// Money starts at 250 and the balance at 0. A deposit then gives a balance of 100 and money of
// 150, and closing the account brings money back to 250.
void Bank::panelShowsBalancesAndRefreshesOnlyItself()
{
    GameFixture f;
    f->state().Money = 250;
    f->state().BankBalance = 0;
    f->business().ContoBanca_Click();
    QVERIFY(!f->business().FrameBanca()->isHidden());
    QCOMPARE(f->business().FrameBanca()->pos(), QPoint(256, 0));
    QCOMPARE(f->business().LabBanca()->text(), QStringLiteral("0$"));
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("250$"));
    // Seeding LabMyMoney with "menu" means that a later "150$" proves the deposit rewrote that
    // label rather than leaving old text.
    f->business().LabMyMoney()->setText(QStringLiteral("menu"));

    f->business().ButBanca()[1]->click();  // deposit
    QCOMPARE(f->state().BankBalance, 100);
    QCOMPARE(f->state().Money, 150);
    QCOMPARE(f->business().LabBanca()->text(), QStringLiteral("100$"));
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("150$"));
    // The board and the property menu show the new cash at once.
    QCOMPARE(f->board().LabConti()[0]->text(), QStringLiteral("150$"));
    QCOMPARE(f->business().LabMyMoney()->text(), QStringLiteral("150$"));

    f->business().ButBanca()[2]->click();  // close the account
    QCOMPARE(f->state().BankBalance, 0);
    QCOMPARE(f->state().Money, 250);
    QCOMPARE(f->business().LabBanca()->text(), QStringLiteral("0$"));
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("250$"));

    // Esci hides the panel but leaves it at the same position. No box was shown at any point in
    // this test.
    f->business().ButBanca()[3]->click();  // Esci
    QVERIFY(f->business().FrameBanca()->isHidden());
    QCOMPARE(f->business().FrameBanca()->pos(), QPoint(256, 0));
    QVERIFY(f.platform.boxes.empty());
}

void Bank::refusedTransferLeavesTheLabels()
{
    GameFixture f;
    f->state().Money = 150;
    f->state().BankBalance = 199;
    f->business().ContoBanca_Click();
    // Money changes behind the panel's back. Both sources then hold 199, so the withdrawal and the
    // deposit are each refused.
    f->state().Money = 199;  // a win while the panel is open
    f->business().ButBanca()[0]->click();
    f->business().ButBanca()[1]->click();
    QCOMPARE(f->state().BankBalance, 199);
    QCOMPARE(f->state().Money, 199);
    // Refused without a box; the labels show the money as it is.
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("199$"));
    QVERIFY(f.platform.boxes.empty());
    // Closing the account rewrites both labels, whatever the balance.
    f->state().BankBalance = 0;
    f->business().ButBanca()[2]->click();
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("199$"));
}

// While the panel is open, whatever changes the money shows on it at once:
// a spin, a fine, a purchase.
void Bank::openPanelFollowsTheMoney()
{
    GameFixture f;
    f->state().Money = 100000;
    f->state().BankBalance = 300;
    f->business().ContoBanca_Click();
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("100000$"));

    // The spin stake is 10, so a loss takes money from 100000 to 99990.
    borvantia::test::spinTo(*f, {1, 2, 3, 4, 6});  // lost: the stake of 10
    QCOMPARE(f->state().Money, 99990);
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("99990$"));

    // Setting the counter one below the period makes the next tick run an inspection. The fine
    // depends on the missing works, so the label is compared with whatever money remains
    // afterwards.
    f->state().InspectionTicks = static_cast<int16_t>(f->state().InspectionPeriod - 1);
    f->session().game().clockTick();  // the office's six works missing: a fine
    QVERIFY(f->state().Money < 99990);
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("%1$").arg(f->state().Money));

    const int32_t beforePurchase = f->state().Money;
    // The queued Yes confirms the purchase box. Property 1 costs 200, and the bank balance stays
    // at 300.
    f.platform.answers = {BoxAnswer::Yes};
    QCOMPARE(f->session().game().buy(1), Purchase::Bought);
    QCOMPARE(f->state().Money, beforePurchase - 200);
    QCOMPARE(f->business().LabMonBanca()->text(), QStringLiteral("%1$").arg(beforePurchase - 200));
    QCOMPARE(f->business().LabBanca()->text(), QStringLiteral("300$"));
}

// Generates a main() that builds a Bank and runs every private slot in turn.
QTEST_MAIN(Bank)
#include "test_bank.moc"
