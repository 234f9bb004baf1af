// Money and the bank balance at both ends of their 32-bit range: every rule
// that changes them, run as the game runs it, never wraps round and never
// loses money the player owns. A transfer keeps the sum of cash and balance, a
// gain nothing can hold stops at the top, a loss at the bottom, and a sale the
// account cannot hold leaves the property owned. (In the sanitizer build a
// wrap would also stop the test as undefined behaviour.)

#include <QtTest>

#include "bonus/hunt_rules.h"
#include "business/bank_rules.h"
#include "business/catalogue.h"
#include "business/fine_report.h"
#include "slot/settlement.h"

using namespace borvantia;

namespace {

constexpr int32_t kTop = 2147483647;
constexpr int32_t kBottom = -2147483647 - 1;

enum class Op {
    Withdraw,        // "Preleva 100$"
    Deposit,         // "Versa 100$"
    CloseAccount,    // "Estingui"
    Sale,            // shops "Classe 4" with all six works done at 1288: 3864
    Purchase,        // shops "Classe 4" at 1200
    Work,            // a work of 1288 on shops "Classe 4"
    Inspection,      // shops "Classe 4" owned with no work done: 6 x 2 x 1288 = 15456
    GroupPaid,       // a strike of 17 at stake 100, level 4: 9520
    TenthWinAtTop,   // the tenth paying group at level 4 (a pair of 1 pays 0): 10 % more
    StakeTaken,      // a lost spin at stake 100
    TenthLossAtBottom,  // the tenth lost spin at level 1: 10 % less, then the stake of 100
    HuntCompleted,   // three finds at stake 100, level 4: 1200
    HuntTimeUpHits,  // two finds at stake 100, level 4: 800
    HuntTimeUpNone,  // no find at stake 100, level 4: 1200 lost
    WrongClick,      // the stake of 100 at once
    WrongClickNegativeStake,  // the stake lowered to a negative balance: a gain of 32768
};

struct Row {
    Op op;
    int32_t money;
    int32_t bank;
    bool tookPlace;  // false: refused, or the game is over instead
    int32_t moneyAfter;
    int32_t bankAfter;
};

constexpr int kShops4 = 11;

// A game in play at stake 100 and bonus level 4, with the catalogue's prices.
GameState inPlay(int32_t money, int32_t bank)
{
    GameState s;
    resetForNewGame(s);
    s.Money = money;
    s.BankBalance = bank;
    s.Bet = 100;
    s.BonusLevel = 4;
    for (int p = 0; p < kProperties; ++p) {
        s.PropertyPrice[p] = propertyPrice(p);
        for (int w = 0; w < kWorks; ++w)
            s.WorkCost[w][p] = 100 + 99 * (p + 1);
    }
    return s;
}

// The rule as the game applies it; false when it refuses or ends the game.
bool apply(Op op, GameState &s)
{
    switch (op) {
    case Op::Withdraw: return withdrawFromBank(s) > 0;
    case Op::Deposit: return depositToBank(s) > 0;
    case Op::CloseAccount: closeBankAccount(s); return true;
    case Op::Sale:
        s.owned(kShops4) = 1;
        for (int w = 0; w < kWorks; ++w)
            s.workDone(w, kShops4) = 1;
        return creditSale(s, kShops4);
    case Op::Purchase:
        if (purchaseEndsGame(s.Money, s.PropertyPrice[kShops4]))
            return false;
        buyProperty(s, kShops4);
        return true;
    case Op::Work:
        s.owned(kShops4) = 1;
        if (!canPayWork(s.Money, s.WorkCost[0][kShops4]))
            return false;
        payWork(s, 0, kShops4);
        return true;
    case Op::Inspection: {
        s.owned(0) = 0;
        s.owned(kShops4) = 1;
        const InspectionReport report = inspectProperties(s);
        if (fineEndsGame(s.Money, report.fine))
            return false;
        payFine(s, report.fine);
        return true;
    }
    case Op::GroupPaid:
        s.Payout[17][5] = 9520;
        payGroup(s, 17, 5);
        return true;
    case Op::TenthWinAtTop:
        s.WinCount = 9;
        payGroup(s, 1, 2);
        return true;
    case Op::StakeTaken:
        countLoss(s);
        takeStake(s);
        return true;
    case Op::TenthLossAtBottom:
        s.BonusLevel = 1;
        s.LossCount = 9;
        countLoss(s);
        takeStake(s);
        return true;
    case Op::HuntCompleted: s.HuntHits = 3; payCompletedHunt(s); return true;
    case Op::HuntTimeUpHits: s.HuntHits = 2; huntTimeUp(s); return true;
    case Op::HuntTimeUpNone: s.HuntHits = 0; huntTimeUp(s); return true;
    case Op::WrongClickNegativeStake: s.Bet = -32768; [[fallthrough]];
    case Op::WrongClick:
        s.HuntSymbol = 8;
        s.HuntShown = 9;
        s.HuntX = 100;
        s.HuntY = 50;
        return clickHunt(s, 110, 60) == HuntClick::Wrong;
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Row)

class MoneyRangeTest : public QObject {
    Q_OBJECT
private slots:
    void everyChangeStaysInRange_data()
    {
        QTest::addColumn<Row>("row");
        // clang-format off
        // Transfers keep the sum: only what fits moves.
        QTest::newRow("withdraw, cash 50 below the top") << Row{Op::Withdraw, kTop - 50, 1000, true, kTop, 950};
        QTest::newRow("withdraw, cash at the top") << Row{Op::Withdraw, kTop, 1000, false, kTop, 1000};
        QTest::newRow("withdraw, cash at the bottom") << Row{Op::Withdraw, kBottom, 200, true, kBottom + 100, 100};
        QTest::newRow("withdraw, balance at the top") << Row{Op::Withdraw, 500, kTop, true, 600, kTop - 100};
        QTest::newRow("deposit, balance 30 below the top") << Row{Op::Deposit, 1000, kTop - 30, true, 970, kTop};
        QTest::newRow("deposit, balance at the top") << Row{Op::Deposit, 1000, kTop, false, 1000, kTop};
        QTest::newRow("deposit, cash at the top") << Row{Op::Deposit, kTop, 0, true, kTop - 100, 100};
        QTest::newRow("deposit, cash at the bottom: refused") << Row{Op::Deposit, kBottom, 0, false, kBottom, 0};
        QTest::newRow("close, the cash takes part") << Row{Op::CloseAccount, kTop - 10, 500, true, kTop, 490};
        QTest::newRow("close, both at the top") << Row{Op::CloseAccount, kTop, kTop, true, kTop, kTop};
        QTest::newRow("close, cash at the bottom") << Row{Op::CloseAccount, kBottom, kTop, true, -1, 0};
        // A sale the account cannot hold is refused, whole.
        QTest::newRow("sale, balance 3864 below the top") << Row{Op::Sale, 100, kTop - 3864, true, 100, kTop};
        QTest::newRow("sale, balance 3863 below the top") << Row{Op::Sale, 100, kTop - 3863, false, 100, kTop - 3863};
        QTest::newRow("sale, cash at the bottom") << Row{Op::Sale, kBottom, 0, true, kBottom, 3864};
        // Purchases, works and fines: taken when covered, else the game ends or the work is refused.
        QTest::newRow("purchase, cash at the top") << Row{Op::Purchase, kTop, 0, true, kTop - 1200, 0};
        QTest::newRow("purchase, cash at the bottom") << Row{Op::Purchase, kBottom, 0, false, kBottom, 0};
        QTest::newRow("work, cash at the top") << Row{Op::Work, kTop, 0, true, kTop - 1288, 0};
        QTest::newRow("work, cash at the bottom") << Row{Op::Work, kBottom, 0, false, kBottom, 0};
        QTest::newRow("inspection, cash at the top") << Row{Op::Inspection, kTop, 0, true, kTop - 15456, 0};
        QTest::newRow("inspection, cash at the bottom") << Row{Op::Inspection, kBottom, 0, false, kBottom, 0};
        // The spin: gains stop at the top, losses at the bottom.
        QTest::newRow("strike paid, cash 9519 below the top") << Row{Op::GroupPaid, kTop - 9519, 0, true, kTop, 0};
        QTest::newRow("strike paid, cash at the bottom") << Row{Op::GroupPaid, kBottom, 0, true, kBottom + 9520, 0};
        QTest::newRow("tenth win beyond the top level, cash at the top") << Row{Op::TenthWinAtTop, kTop, 0, true, kTop, 0};
        QTest::newRow("tenth win beyond the top level, cash at the bottom")
            << Row{Op::TenthWinAtTop, kBottom, 0, true, kBottom, 0};
        QTest::newRow("stake taken, cash at the bottom") << Row{Op::StakeTaken, kBottom + 40, 0, true, kBottom, 0};
        QTest::newRow("stake taken, cash at the top") << Row{Op::StakeTaken, kTop, 0, true, kTop - 100, 0};
        // -2147483648 less a tenth is -1932735283.2; then the stake.
        QTest::newRow("tenth loss below the bottom level, cash at the bottom")
            << Row{Op::TenthLossAtBottom, kBottom, 0, true, -1932735383, 0};
        // 2147483647 less a tenth is 1932735282.3; then the stake.
        QTest::newRow("tenth loss below the bottom level, cash at the top")
            << Row{Op::TenthLossAtBottom, kTop, 0, true, 1932735182, 0};
        // The symbol hunt.
        QTest::newRow("hunt completed, cash at the top") << Row{Op::HuntCompleted, kTop - 1, 0, true, kTop, 0};
        QTest::newRow("hunt completed, cash at the bottom") << Row{Op::HuntCompleted, kBottom, 0, true, kBottom + 1200, 0};
        QTest::newRow("time up with finds, cash at the top") << Row{Op::HuntTimeUpHits, kTop - 700, 0, true, kTop, 0};
        QTest::newRow("time up without finds, cash at the bottom")
            << Row{Op::HuntTimeUpNone, kBottom + 1000, 0, true, kBottom, 0};
        QTest::newRow("time up without finds, cash at the top") << Row{Op::HuntTimeUpNone, kTop, 0, true, kTop - 1200, 0};
        QTest::newRow("wrong click, cash at the bottom") << Row{Op::WrongClick, kBottom + 1, 0, true, kBottom, 0};
        QTest::newRow("wrong click, cash at the top") << Row{Op::WrongClick, kTop, 0, true, kTop - 100, 0};
        QTest::newRow("wrong click at a negative stake, cash at the top")
            << Row{Op::WrongClickNegativeStake, kTop - 5, 0, true, kTop, 0};
        // clang-format on
    }

    void everyChangeStaysInRange()
    {
        QFETCH(Row, row);
        GameState s = inPlay(row.money, row.bank);
        QCOMPARE(apply(row.op, s), row.tookPlace);
        QCOMPARE(s.Money, row.moneyAfter);
        QCOMPARE(s.BankBalance, row.bankAfter);
        QVERIFY(s.BankBalance >= 0);
    }
};

QTEST_MAIN(MoneyRangeTest)
#include "test_money_range.moc"
