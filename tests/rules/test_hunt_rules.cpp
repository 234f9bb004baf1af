// The symbol hunt's rules without a window: the random spot, the strict hit
// square, clicks, and the amounts paid or taken, which can neither wrap nor
// overflow however many clicks a hunt sees.

#include <QtTest>

#include <limits>

#include "bonus/hunt_rules.h"
#include "core/colors.h"
#include "core/game_state.h"
#include "core/random.h"

using namespace borvantia;

// Each slot builds its own GameState and calls the hunt rules directly, so no case depends on
// another having run first.
class HuntRulesTest : public QObject {
    Q_OBJECT
private slots:
    void spotsAndSymbolsCoverTheirRanges()
    {
        Random rng;
        GameState s;
        // The flags are sized to the ranges checked below: x from 40 to 239 is 200 values, y from
        // 0 to 99 is 100, and symbols 5 to 13 are 9. Each draw marks its flag after subtracting
        // the range's low end.
        bool seenX[200] = {}, seenY[100] = {}, seenSym[9] = {};
        for (int n = 0; n < 20000; ++n) {
            // The seed is the same before every draw, yet the checks after the loop still require
            // every x, y and symbol to turn up across the 20000 draws.
            rng.reseed(43200);  // every tick within the same second
            drawHuntSpot(s, rng);
            QVERIFY(s.HuntX >= 40 && s.HuntX <= 239);
            QVERIFY(s.HuntY >= 0 && s.HuntY <= 99);
            QVERIFY(s.HuntShown >= 5 && s.HuntShown <= 13);
            seenX[s.HuntX - 40] = seenY[s.HuntY] = seenSym[s.HuntShown - 5] = true;
        }
        QVERIFY(std::all_of(std::begin(seenX), std::end(seenX), [](bool b) { return b; }));
        QVERIFY(std::all_of(std::begin(seenY), std::end(seenY), [](bool b) { return b; }));
        QVERIFY(std::all_of(std::begin(seenSym), std::end(seenSym), [](bool b) { return b; }));
    }

    // With the spot at (100, 50), a hit needs 100 < x < 132 and 50 < y < 82. That makes a square
    // 32 wide whose four borders all miss.
    void hitSquareIsStrictOnAllFourSides_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("hit");
        // The spot is at (100, 50).
        QTest::newRow("left border") << 100.0f << 60.0f << false;
        QTest::newRow("one inside the left") << 101.0f << 60.0f << true;
        QTest::newRow("right border") << 132.0f << 60.0f << false;
        QTest::newRow("one inside the right") << 131.0f << 60.0f << true;
        QTest::newRow("top border") << 110.0f << 50.0f << false;
        QTest::newRow("one inside the top") << 110.0f << 51.0f << true;
        QTest::newRow("bottom border") << 110.0f << 82.0f << false;
        QTest::newRow("one inside the bottom") << 110.0f << 81.0f << true;
        // 100.25 counts as inside, so the test is on the float itself and not on a rounded pixel.
        QTest::newRow("just past the left") << 100.25f << 60.0f << true;
        QTest::newRow("far away") << 10.0f << 10.0f << false;
    }
    void hitSquareIsStrictOnAllFourSides()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(bool, hit);
        QCOMPARE(onHitSquare(100, 50, x, y), hit);
    }

    void aSpotAtTheEndOfTheRangeDoesNotWrap()
    {
        // The spot sits at the int16_t maximum, and its square reaches 32799, past what 16 bits
        // hold. The far point (10, 10) must still miss.
        QVERIFY(onHitSquare(32767, 32767, 32780.0f, 32780.0f));
        QVERIFY(!onHitSquare(32767, 32767, 10.0f, 10.0f));
    }

    void clicksOnTheSquare_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("money");
        // The wanted symbol is 8. A hit adds a find (1 to 2) and leaves the money alone. A wrong
        // symbol takes the stake of 10 (100 to 90) and adds no find. x 140 lies past the right
        // border at 132, so nothing changes.
        QTest::newRow("the wanted symbol") << 8 << 110.0f << int(HuntClick::Hit) << 2 << 100;
        QTest::newRow("another symbol") << 9 << 110.0f << int(HuntClick::Wrong) << 1 << 90;
        QTest::newRow("beside the square") << 9 << 140.0f << int(HuntClick::Miss) << 1 << 100;
    }
    void clicksOnTheSquare()
    {
        QFETCH(int, shown);
        QFETCH(float, x);
        QFETCH(int, result);
        QFETCH(int, hits);
        QFETCH(int, money);
        GameState s;
        s.Money = 100;
        s.Bet = 10;
        s.BonusLevel = 2;
        s.HuntSymbol = 8;
        s.HuntShown = int16_t(shown);
        s.HuntX = 100;
        s.HuntY = 50;
        s.HuntHits = 1;
        QCOMPARE(int(clickHunt(s, x, 60.0f)), result);
        QCOMPARE(int(s.HuntHits), hits);
        QCOMPARE(s.Money, money);
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("money");
        QTest::addColumn<QString>("ticker");
        QTest::addColumn<int>("color");
        // The amount is stake times finds times level. With no find, three finds' worth is lost:
        // 10 x 3 x 1 = 30, or 90 at level 3. Two finds at level 2 pay 10 x 2 x 2 = 40, shown in
        // red and not dark red.
        QTest::newRow("no find") << 0 << 1 << 70 << "OPS.. TEMPO SCADUTO PERDI 30$" << int(colors::DarkRed);
        QTest::newRow("no find, level 3") << 0 << 3 << 10 << "OPS.. TEMPO SCADUTO PERDI 90$" << int(colors::DarkRed);
        QTest::newRow("one find") << 1 << 1 << 110 << "OPS.. TEMPO SCADUTO PRENDI 10$" << int(colors::Red);
        QTest::newRow("two finds, level 2") << 2 << 2 << 140 << "OPS.. TEMPO SCADUTO PRENDI 40$" << int(colors::Red);
        QTest::newRow("four finds") << 4 << 1 << 140 << "OPS.. TEMPO SCADUTO PRENDI 40$" << int(colors::Red);
    }
    void outcomes()
    {
        QFETCH(int, hits);
        QFETCH(int, level);
        QFETCH(int, money);
        QFETCH(QString, ticker);
        QFETCH(int, color);
        GameState s;
        s.Money = 100;
        s.Bet = 10;
        s.BonusLevel = int16_t(level);
        s.HuntHits = int16_t(hits);
        const HuntOutcome o = huntTimeUp(s);
        QCOMPARE(s.Money, money);
        QCOMPARE(QString::fromStdString(o.ticker), ticker);
        QCOMPARE(o.color, color);
    }

    void completionPaysThreeFinds()
    {
        GameState s;
        s.Money = 100;
        s.Bet = 7;
        s.BonusLevel = 4;
        s.HuntHits = 3;
        payCompletedHunt(s);
        // Three finds at stake 7 and level 4 pay 7 x 3 x 4 = 84, so 100 becomes 184.
        QCOMPARE(s.Money, 184);
        QCOMPARE(QString::fromStdString(completedMessage(s)), QStringLiteral("OK.. EXTRA BONUS COMPLETATO VINCI 84$"));
    }

    // However long a hunt is clicked, nothing wraps round: the finds stop at
    // the top of their range, the amounts and the money stay in 32 bits.
    void endlessClickingCannotOverflow()
    {
        GameState s;
        // The money starts fifty above the bottom, so the wrong click's stake of 100 would go
        // below int32_t's minimum. The money stops there instead.
        s.Money = std::numeric_limits<int32_t>::min() + 50;
        s.Bet = 100;
        s.BonusLevel = 4;
        s.HuntSymbol = 8;
        s.HuntShown = 9;
        s.HuntX = 100;
        s.HuntY = 50;
        QCOMPARE(clickHunt(s, 110, 60), HuntClick::Wrong);
        QCOMPARE(s.Money, std::numeric_limits<int32_t>::min());
        s.HuntShown = 8;
        // Finds already at the int16_t maximum must stay there after another hit.
        s.HuntHits = std::numeric_limits<int16_t>::max();
        QCOMPARE(clickHunt(s, 110, 60), HuntClick::Hit);
        QCOMPARE(s.HuntHits, std::numeric_limits<int16_t>::max());
        // 100 x 32767 x 4 = 13106800 fits in 32 bits and comes back unchanged.
        QCOMPARE(huntAmount(s), 100 * 32767 * 4);
        // -32768 x 32767 x 32767 is near -3.5e13, far below int32_t's minimum, so the amount is
        // expected to stop at that minimum.
        s.Bet = std::numeric_limits<int16_t>::min();
        s.BonusLevel = std::numeric_limits<int16_t>::max();
        QCOMPARE(huntAmount(s), std::numeric_limits<int32_t>::min());
        // With finds held, time up adds that negative amount to money already at the bottom, and
        // the money must not wrap to the top.
        huntTimeUp(s);
        QCOMPARE(s.Money, std::numeric_limits<int32_t>::min());
    }

    void countdownEndsExactlyAtZero()
    {
        // Each call takes one tick off and returns true only on the call that reaches zero: 3 to
        // 2, 2 to 1, then 1 to 0.
        float left = 3;
        QVERIFY(!countDownHunt(left));
        QVERIFY(!countDownHunt(left));
        QVERIFY(countDownHunt(left));
        QCOMPARE(left, 0.0f);
    }

    // Whether the tick about to run ends the hunt, told before its symbol
    // is said: three finds complete it, or its countdown reaches zero.
    void tickThatEndsTheHunt_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<float>("ticksLeft");
        QTest::addColumn<bool>("ends");
        // A tick ends the hunt when exactly three finds are held or exactly 1 tick is left. A
        // count of 0 would go to -1 and 1.5 to 0.5, so neither ever lands on zero. Four finds are
        // not a completion.
        QTest::newRow("ticks to go") << 0 << 5.0f << false;
        QTest::newRow("the last tick") << 0 << 1.0f << true;
        QTest::newRow("two finds, the last tick") << 2 << 1.0f << true;
        QTest::newRow("three finds complete it") << 3 << 5.0f << true;
        QTest::newRow("four finds skip the completion") << 4 << 5.0f << false;
        QTest::newRow("a loaded time past zero never runs out") << 0 << 0.0f << false;
        QTest::newRow("a loaded fraction never reaches zero") << 0 << 1.5f << false;
    }
    void tickThatEndsTheHunt()
    {
        QFETCH(int, hits);
        QFETCH(float, ticksLeft);
        QFETCH(bool, ends);
        GameState s;
        s.HuntHits = static_cast<int16_t>(hits);
        QCOMPARE(huntTickEnds(s, ticksLeft), ends);
        // It agrees with the tick's own countdown.
        if (hits != 3) {
            float left = ticksLeft;
            QCOMPARE(countDownHunt(left), ends);
        }
    }
};

// The appless main creates no application object, so these rules run with no window or event loop.
QTEST_APPLESS_MAIN(HuntRulesTest)
#include "test_hunt_rules.moc"
