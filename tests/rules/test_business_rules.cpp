// The business rules without a window: the catalogue and the sale valuation,
// the price and work tests, the inspection report and fine, the permit expiry,
// the clock's counting and the completion check.

#include <QtTest>

#include <set>
#include <string>

#include "business/catalogue.h"
#include "business/clock.h"
#include "business/fine_report.h"
#include "business/permits.h"

using namespace borvantia;

Q_DECLARE_METATYPE(std::string)

namespace {

// A new game's business variables with fixed, recognisable work costs:
// WorkCost(w, p) = 100 + 10 w + p.
GameState newBusiness()
{
    GameState s;
    resetForNewGame(s);
    for (int p = 0; p < kProperties; ++p) {
        s.PropertyPrice[p] = propertyPrice(p);
        for (int w = 0; w < kWorks; ++w)
            s.WorkCost[w][p] = 100 + 10 * w + p;
    }
    s.owned(0) = 1;
    return s;
}

void setAllWorks(GameState &s, int16_t value)
{
    for (int p = 0; p < kProperties; ++p)
        for (int w = 0; w < kWorks; ++w)
            s.workDone(w, p) = value;
}

}  // namespace

class BusinessRules : public QObject {
    Q_OBJECT
private slots:
    void catalogueDrawsPricesAndCostsInRange();
    void catalogueRedrawsCostsAndOwnsTheFirstProperty();
    void saleValuation_data();
    void saleValuation();
    void priceAndWorkTests();
    void inspectionReport_data();
    void inspectionReport();
    void inspectionSkipsUnownedProperties();
    void fineEndsGame();
    void expiryClearsOneItemOnEveryProperty();
    void expiryTextNamesEveryOwnedProperty();
    void expiryWithNothingToUndoIsNotEffective();
    void expiryDrawsOnceWithoutReseeding();
    void clockTimeline();
    void completionCheck();
};

void BusinessRules::catalogueDrawsPricesAndCostsInRange()
{
    GameState s;
    resetForNewGame(s);
    Random rng(7);
    std::set<int32_t> multiplesSeen[kProperties];
    for (int round = 0; round < 200; ++round) {
        initCatalogue(s, rng, 1000 + round);
        for (int p = 0; p < kProperties; ++p) {
            QCOMPARE(s.PropertyPrice[p], int16_t((p + 1) * 100));
            for (int w = 0; w < kWorks; ++w) {
                const int32_t c = s.WorkCost[w][p];
                QVERIFY2(c >= 100 && c <= 100 + 99 * (p + 1), qPrintable(QString::number(c)));
                QCOMPARE((c - 100) % (p + 1), 0);  // 100 plus a multiple of p + 1
                multiplesSeen[p].insert((c - 100) / (p + 1));
            }
        }
    }
    // The whole range 0..99 of multiples comes up, both ends included.
    for (int p = 0; p < kProperties; ++p) {
        QCOMPARE(*multiplesSeen[p].begin(), 0);
        QCOMPARE(*multiplesSeen[p].rbegin(), 99);
    }
}

void BusinessRules::catalogueRedrawsCostsAndOwnsTheFirstProperty()
{
    GameState s;
    resetForNewGame(s);
    Random rng(11);
    initCatalogue(s, rng, 5000);
    const GameState first = s;
    s.owned(0) = 0;  // sold
    initCatalogue(s, rng, 5000);  // reopened within the same second
    QCOMPARE(s.owned(0), int16_t(1));
    int same = 0;
    for (int p = 0; p < kProperties; ++p)
        for (int w = 0; w < kWorks; ++w)
            same += s.WorkCost[w][p] == first.WorkCost[w][p];
    QVERIFY2(same < 20, "all 72 costs are drawn anew");
}

void BusinessRules::saleValuation_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("doneMask");  // bit w: work w done
    QTest::addColumn<int>("expected");
    // WorkCost(w, p) = 100 + 10 w + p.
    QTest::newRow("no work: nothing") << 0 << 0 << 0;
    QTest::newRow("one work, halved") << 0 << 0b000001 << 50;
    QTest::newRow("odd sum truncates") << 3 << 0b000001 << 51;  // 103 / 2
    QTest::newRow("works 0 and 3") << 5 << 0b001001 << (105 + 135) / 2;
    QTest::newRow("all six") << 11 << 0b111111 << (6 * 111 + 150) / 2;
}

void BusinessRules::saleValuation()
{
    QFETCH(int, p);
    QFETCH(int, doneMask);
    QFETCH(int, expected);
    GameState s = newBusiness();
    s.owned(p) = 1;
    for (int w = 0; w < kWorks; ++w)
        s.workDone(w, p) = int16_t((doneMask >> w) & 1);
    // Another property's works do not count, nor does the price.
    s.workDone(0, (p + 1) % kProperties) = 1;
    QCOMPARE(borvantia::saleValuation(s, p), int32_t(expected));
}

void BusinessRules::priceAndWorkTests()
{
    // Buttons: the price strictly below the money.
    QVERIFY(!affordable(500, 500));
    QVERIFY(affordable(500, 501));
    QVERIFY(!affordable(100, 0));
    // A purchase that leaves 0 or less ends the game.
    QVERIFY(purchaseEndsGame(500, 500));
    QVERIFY(purchaseEndsGame(400, 500));
    QVERIFY(!purchaseEndsGame(501, 500));
    // A work needs strictly more money than it costs.
    QVERIFY(!canPayWork(300, 300));
    QVERIFY(!canPayWork(299, 300));
    QVERIFY(canPayWork(301, 300));
    QVERIFY(!canPayWork(0, 0));
    QVERIFY(!canPayWork(-50, 100));
}

void BusinessRules::inspectionReport_data()
{
    QTest::addColumn<std::string>("setup");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("fine");

    QTest::newRow("nothing owned") << std::string("none")
                                   << std::string("Sono State Trovate Irregolarita':\rTotale Multa 0$") << 0;
    QTest::newRow("every work done") << std::string("alldone")
                                     << std::string("Sono State Trovate Irregolarita':\rNei Rami:\r\rTotale Multa 0$")
                                     << 0;
    // Offices "Classe 1" missing works 0 and 3, hotels "Classe 2" complete.
    QTest::newRow("two properties")
        << std::string("example")
        << std::string("Sono State Trovate Irregolarita':\r"
                       "Negli Uffici Nei Rami:\rArredamento Igene \r"
                       "Nei Rami:\r\r"
                       "Totale Multa 460$")
        << 2 * (100 + 130);
    // A shop with every work missing: every name, in order, the phrase once.
    QTest::newRow("shop with nothing done")
        << std::string("shop")
        << std::string("Sono State Trovate Irregolarita':\r"
                       "Nei Negozzi Nei Rami:\rArredamento Ristrutturazione Impianti Igene Contabilita' Pubblicita' \r"
                       "Totale Multa 1620$")
        << 2 * (6 * 110 + 150);
}

void BusinessRules::inspectionReport()
{
    QFETCH(std::string, setup);
    QFETCH(std::string, text);
    QFETCH(int, fine);
    GameState s = newBusiness();
    if (setup == "none") {
        s.owned(0) = 0;
    } else if (setup == "alldone") {
        setAllWorks(s, 1);
    } else if (setup == "example") {
        for (int w : {1, 2, 4, 5})
            s.workDone(w, 0) = 1;
        s.owned(5) = 1;
        for (int w = 0; w < kWorks; ++w)
            s.workDone(w, 5) = 1;
    } else if (setup == "shop") {
        s.owned(0) = 0;
        s.owned(10) = 1;
    }
    const InspectionReport report = inspectProperties(s);
    QCOMPARE(report.text, text);
    QCOMPARE(report.fine, int32_t(fine));
}

void BusinessRules::inspectionSkipsUnownedProperties()
{
    GameState s = newBusiness();
    setAllWorks(s, 1);
    // Hotels "Classe 3" has missing works but is not owned: no fine, no line.
    s.workDone(0, 6) = 0;
    s.workDone(5, 6) = 0;
    // Offices "Classe 2" owned with works 1 and 5 missing.
    s.owned(1) = 1;
    s.workDone(1, 1) = 0;
    s.workDone(5, 1) = 0;
    const InspectionReport report = inspectProperties(s);
    QCOMPARE(report.text, std::string("Sono State Trovate Irregolarita':\r"
                                      "Nei Rami:\r\r"
                                      "Negli Uffici Nei Rami:\rRistrutturazione Pubblicita' \r"
                                      "Totale Multa 524$"));
    QCOMPARE(report.fine, int32_t(2 * (111 + 151)));
}

void BusinessRules::fineEndsGame()
{
    QVERIFY(borvantia::fineEndsGame(100, 100));  // a fine equal to the money
    QVERIFY(borvantia::fineEndsGame(100, 101));
    QVERIFY(!borvantia::fineEndsGame(100, 99));
    QVERIFY(!borvantia::fineEndsGame(100, 0));
    QVERIFY(borvantia::fineEndsGame(0, 0));  // nothing left even without a fine
}

void BusinessRules::expiryClearsOneItemOnEveryProperty()
{
    Random rng(2024);
    std::set<int> items;
    for (int round = 0; round < 500; ++round) {
        GameState s = newBusiness();
        setAllWorks(s, 1);
        s.PermitTicks = 2000;
        const PermitExpiry e = expirePermits(s, rng);
        QVERIFY(e.item >= 1 && e.item <= 5);
        items.insert(e.item);
        QVERIFY(e.effective);
        QCOMPARE(s.PermitTicks, int16_t(0));
        for (int p = 0; p < kProperties; ++p)  // owned or not
            for (int w = 0; w < kWorks; ++w)
                QCOMPARE(s.workDone(w, p), int16_t(w + 1 == e.item ? 0 : 1));
    }
    // Works 0 to 4 all expire sometimes; advertising (item 6) never.
    QCOMPARE(items, (std::set<int>{1, 2, 3, 4, 5}));
}

void BusinessRules::expiryTextNamesEveryOwnedProperty()
{
    Random rng(3);
    GameState s = newBusiness();
    s.owned(1) = 1;   // two offices
    s.owned(6) = 1;   // a hotel
    s.owned(11) = 1;  // a shop
    setAllWorks(s, 1);
    const PermitExpiry e = expirePermits(s, rng);
    // One phrase per owned property, whether it lost a work or not.
    QCOMPARE(e.text, std::string("Sono Scaduti alcuni Permessi:\rNegli Uffici Negli Uffici Negli Alberghi Nei Negozzi "));

    // Only an unowned property loses the work: still effective, same text.
    GameState t = newBusiness();
    t.owned(1) = 1;
    t.owned(6) = 1;
    t.owned(11) = 1;
    for (int w = 0; w < 5; ++w)
        t.workDone(w, 9) = 1;
    const PermitExpiry f = expirePermits(t, rng);
    QVERIFY(f.effective);
    QCOMPARE(f.text, e.text);
    QCOMPARE(t.workDone(f.item - 1, 9), int16_t(0));
}

void BusinessRules::expiryWithNothingToUndoIsNotEffective()
{
    Random rng(5);
    GameState s = newBusiness();
    for (int p = 0; p < kProperties; ++p)
        s.workDone(5, p) = 1;  // advertising only: never expires
    s.PermitTicks = 2000;
    const GameState before = s;
    const PermitExpiry e = expirePermits(s, rng);
    QVERIFY(!e.effective);
    QCOMPARE(s.PermitTicks, int16_t(0));  // the period restarts all the same
    s.PermitTicks = before.PermitTicks;
    QVERIFY(s == before);
}

void BusinessRules::expiryDrawsOnceWithoutReseeding()
{
    Random rng(99);
    Random reference(99);
    GameState s = newBusiness();
    const PermitExpiry e = expirePermits(s, rng);
    const double r = reference.next();
    QCOMPARE(e.item, int(r * 5) + 1);
    QCOMPARE(rng.state(), reference.state());
}

void BusinessRules::clockTimeline()
{
    GameState s = newBusiness();
    std::vector<int> inspections;
    std::vector<int> expiries;
    for (int tick = 1; tick <= 6100; ++tick) {
        switch (countClockTick(s)) {
        case ClockEvent::Inspection: inspections.push_back(tick); break;
        case ClockEvent::PermitExpiry:
            expiries.push_back(tick);
            s.PermitTicks = 0;  // as expirePermits does
            break;
        case ClockEvent::None: break;
        }
        QVERIFY(s.InspectionTicks < s.InspectionPeriod);
    }
    QCOMPARE(expiries, (std::vector<int>{2000, 4000, 6000}));
    // An inspection period with an expiry in it lasts one tick longer.
    QCOMPARE(inspections, (std::vector<int>{1200, 1200 + 1201, 1200 + 1201 + 1200, 4802, 6003}));
}

void BusinessRules::completionCheck()
{
    GameState s = newBusiness();
    QVERIFY(!allWorksDone(s));
    setAllWorks(s, 1);
    s.owned(0) = 0;  // ownership is not looked at
    QVERIFY(allWorksDone(s));
    for (int p : {0, 11}) {
        for (int w : {0, 5}) {
            GameState t = s;
            t.workDone(w, p) = 0;
            QVERIFY(!allWorksDone(t));
        }
    }
}

QTEST_APPLESS_MAIN(BusinessRules)
#include "test_business_rules.moc"
