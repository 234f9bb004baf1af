// The business clock driven tick by tick through the controller: the timing of
// permit expiries and inspections, the fine and the game it can end, and boxes
// that do not stack while one is open.

#include <QtTest>

#include <QCheckBox>

#include "business/fine_report.h"
#include "support/game_fixture.h"
#include "ui/tab_strip.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using borvantia::test::GameFixture;

namespace {

void doAllWorks(Form1 &f, int p)
{
    for (int w = 0; w < kWorks; ++w)
        f.state().workDone(w, p) = 1;
}

int32_t missingFine(Form1 &f, int p)
{
    int32_t fine = 0;
    for (int w = 0; w < kWorks; ++w)
        if (f.state().workDone(w, p) == 0)
            fine += 2 * f.state().WorkCost[w][p];
    return fine;
}

const QString kCongratulation = QStringLiteral("BRAVO HAI FINITO IL GIOCO");

}  // namespace

class InspectionClock : public QObject {
    Q_OBJECT
private slots:
    void timerRunsEverySecondAcrossNewGames();
    void timelineOfExpiryAndInspections();
    void inspectionFine_data();
    void inspectionFine();
    void fineIsTestedWhenTheReportIsClosed();
    void expiryWithNothingToUndoShowsNothing();
    void expiryShowsOnTheStatusPanel();
    void congratulationDoesNotStack();
    void reportDoesNotStack();
    void gameLostUnderTheReportKeepsItsFine();
};

void InspectionClock::timerRunsEverySecondAcrossNewGames()
{
    GameFixture f;
    f->session().businessClock().start();
    QCOMPARE(f->session().businessClock().interval(), 1000);
    f->RestartGame();
    QVERIFY(f->session().businessClock().isActive());
    QTRY_COMPARE_WITH_TIMEOUT(f->state().PermitTicks, int16_t(1), 2500);
    QCOMPARE(f->state().InspectionTicks, int16_t(1));
}

void InspectionClock::timelineOfExpiryAndInspections()
{
    GameFixture f;
    doAllWorks(*f.form, 0);
    f->state().Money = 100000;
    int tick = 0;
    std::vector<std::pair<int, QString>> shown;
    f.platform.onBox = [&](const test::ShownBox &box) { shown.emplace_back(tick, box.text); };

    for (tick = 1; tick <= 2000; ++tick)
        f->session().game().clockTick();
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[0].first, 1200);
    QCOMPARE(shown[0].second, QStringLiteral("Sono State Trovate Irregolarita':\rNei Rami:\r\rTotale Multa 0$"));
    QCOMPARE(f->state().Money, 100000);
    QCOMPARE(shown[1].first, 2000);
    QCOMPARE(shown[1].second, QStringLiteral("Sono Scaduti alcuni Permessi:\rNegli Uffici "));
    QCOMPARE(f->state().PermitTicks, int16_t(0));
    // One of works 0 to 4 was undone.
    int lost = -1;
    for (int w = 0; w < kWorks; ++w)
        if (f->state().workDone(w, 0) == 0) {
            QCOMPARE(lost, -1);
            lost = w;
        }
    QVERIFY(lost >= 0 && lost <= 4);

    // The expiry tick did not count toward the inspection: 1201 more ticks.
    for (tick = 2001; tick <= 2400; ++tick)
        f->session().game().clockTick();
    QCOMPARE(shown.size(), size_t(2));
    const int32_t fine = 2 * f->state().WorkCost[lost][0];
    tick = 2401;
    f->session().game().clockTick();
    QCOMPARE(shown.size(), size_t(3));
    QCOMPARE(shown[2].first, 2401);
    QCOMPARE(shown[2].second, QStringLiteral("Sono State Trovate Irregolarita':\rNegli Uffici Nei Rami:\r")
                                  + QString::fromLatin1(workName(lost)) + QStringLiteral("\rTotale Multa ")
                                  + QString::number(fine) + QStringLiteral("$"));
    QCOMPARE(f->state().Money, 100000 - fine);
    QCOMPARE(f->board().LabConti()[0]->text(), moneyText(100000 - fine));  // the board is refreshed
    QCOMPARE(f->state().InspectionTicks, int16_t(0));
    QCOMPARE(f->state().PermitTicks, int16_t(401));
}

void InspectionClock::inspectionFine_data()
{
    QTest::addColumn<int>("above");  // money above the fine
    QTest::newRow("fine equal to the money ends the game") << 0;
    QTest::newRow("fine above the money ends the game") << -1;
    QTest::newRow("one dollar more pays it") << 1;
}

void InspectionClock::inspectionFine()
{
    QFETCH(int, above);
    GameFixture f;
    f->state().owned(6) = 1;
    f->state().workDone(2, 0) = 1;
    const int32_t fine = missingFine(*f.form, 0) + missingFine(*f.form, 6);
    f->state().Money = fine + above;
    f->state().BankBalance = 5000;  // never used for a fine
    f->state().InspectionTicks = 1199;
    f->session().game().clockTick();
    const QStringList texts = f.platform.boxTexts();
    QVERIFY(texts.value(0).startsWith(QStringLiteral("Sono State Trovate Irregolarita':\rNegli Uffici Nei Rami:\r")));
    QVERIFY(texts.value(0).endsWith(QStringLiteral("Totale Multa ") + QString::number(fine) + QStringLiteral("$")));
    if (above > 0) {
        QCOMPARE(texts.size(), 1);
        QCOMPARE(f->state().Money, above);
        QCOMPARE(f->state().BankBalance, 5000);
        QCOMPARE(f->state().owned(6), int16_t(1));
    } else {
        QCOMPARE(texts, (QStringList{texts.value(0), "HAI FINITO I TUOI SOLDI!!"}));
        // A new game, the fine not taken.
        QCOMPARE(f->state().Money, 100);
        QCOMPARE(f->state().BankBalance, 0);
        QCOMPARE(f->state().owned(6), int16_t(0));
    }
    QCOMPARE(f->state().InspectionTicks, int16_t(0));
    QCOMPARE(f->board().LabConti()[0]->text(), moneyText(f->state().Money));
}

void InspectionClock::fineIsTestedWhenTheReportIsClosed()
{
    GameFixture f;
    const int32_t fine = missingFine(*f.form, 0);
    f->state().Money = fine;  // would end the game ...
    f.platform.onBox = [&](const test::ShownBox &) { f->state().Money += 50; };  // ... but a win came meanwhile
    f->state().InspectionTicks = 1199;
    f->session().game().clockTick();
    QCOMPARE(f.platform.boxes.size(), size_t(1));
    QCOMPARE(f->state().Money, 50);
}

void InspectionClock::expiryWithNothingToUndoShowsNothing()
{
    GameFixture f;
    for (int p = 0; p < kProperties; ++p)
        f->state().workDone(5, p) = 1;  // advertising never expires
    f->state().PermitTicks = 1999;
    f->state().InspectionTicks = 1199;  // an inspection would be due, but not on an expiry tick
    f->session().game().clockTick();
    QVERIFY(f.platform.boxes.empty());
    QCOMPARE(f->state().PermitTicks, int16_t(0));
    QCOMPARE(f->state().InspectionTicks, int16_t(1199));
    for (int p = 0; p < kProperties; ++p)
        QCOMPARE(f->state().workDone(5, p), int16_t(1));
}

void InspectionClock::expiryShowsOnTheStatusPanel()
{
    GameFixture f;
    doAllWorks(*f.form, 0);
    f->state().Money = 100000;
    f->business().ManControl_Click();
    f->business().ClasseIMM_Click(0);
    QVERIFY(!f->business().FrameImm()->isHidden());
    f->state().PermitTicks = 1999;
    f->session().game().clockTick();
    QCOMPARE(f.platform.boxes.size(), size_t(1));
    int lost = -1;
    for (int w = 0; w < kWorks; ++w)
        if (f->state().workDone(w, 0) == 0)
            lost = w;
    QVERIFY(lost >= 0);
    QVERIFY(!f->business().CheckEseguito()[lost]->isChecked());  // shown as undone at once
    // ... and it can be paid for again.
    f->business().SSTabImm()->setCurrentIndex(lost);
    f->business().ImmButton_Click(0);
    QCOMPARE(f->state().workDone(lost, 0), int16_t(1));
    QCOMPARE(f->state().Money, 100000 - f->state().WorkCost[lost][0]);
}

void InspectionClock::congratulationDoesNotStack()
{
    GameFixture f;
    for (int p = 0; p < kProperties; ++p)
        doAllWorks(*f.form, p);
    f->state().owned(0) = 0;  // ownership is not looked at
    // While the box is open the window keeps delivering the clock's ticks.
    int reentries = 0;
    bool inHook = false;
    f.platform.onBox = [&](const test::ShownBox &) {
        if (inHook)
            return;
        inHook = true;
        for (int i = 0; i < 5; ++i, ++reentries)
            f->session().game().clockTick();
        inHook = false;
    };
    f->session().game().clockTick();
    QCOMPARE(f.platform.boxTexts(), QStringList{kCongratulation});
    QCOMPARE(reentries, 5);
    QCOMPARE(f->state().PermitTicks, int16_t(1));  // the ticks during the box were let go
    QCOMPARE(f->state().InspectionTicks, int16_t(1));

    // Once closed, the clock counts on and congratulates on every tick.
    f->session().game().clockTick();
    f->session().game().clockTick();
    QCOMPARE(f.platform.boxTexts(), (QStringList{kCongratulation, kCongratulation, kCongratulation}));
    QCOMPARE(f->state().PermitTicks, int16_t(3));

    // The expiry tick shows only the expiry, and the goal is lost.
    f.platform.boxes.clear();
    f->state().PermitTicks = 1999;
    f->session().game().clockTick();
    f->session().game().clockTick();
    QCOMPARE(f.platform.boxes.size(), size_t(1));
    QVERIFY(f.platform.boxes[0].text.startsWith(QStringLiteral("Sono Scaduti alcuni Permessi:\r")));
}

void InspectionClock::reportDoesNotStack()
{
    GameFixture f;
    doAllWorks(*f.form, 0);
    f->state().InspectionTicks = 1199;
    f->state().PermitTicks = 1998;  // a re-entered tick would bring the expiry
    bool inHook = false;
    f.platform.onBox = [&](const test::ShownBox &) {
        if (inHook)
            return;
        inHook = true;
        for (int i = 0; i < 3; ++i)
            f->session().game().clockTick();
        inHook = false;
    };
    f->session().game().clockTick();
    QCOMPARE(f.platform.boxes.size(), size_t(1));
    QCOMPARE(f->state().PermitTicks, int16_t(1999));
    QCOMPARE(f->state().InspectionTicks, int16_t(0));
    for (int w = 0; w < kWorks; ++w)
        QCOMPARE(f->state().workDone(w, 0), int16_t(1));
}

// The game is lost elsewhere while the inspection's report is open (the last
// dollar lost on a spin): the new game begins when that box is closed, and the
// old game's fine is not taken from it when the report is closed after.
void InspectionClock::gameLostUnderTheReportKeepsItsFine()
{
    GameFixture f;
    f->state().Money = 100000;
    f->state().InspectionTicks = 1199;
    bool inHook = false;
    f.platform.onBox = [&](const test::ShownBox &) {
        if (inHook)
            return;
        inHook = true;
        f->state().Money = 0;
        f->session().game().gameOver();
        inHook = false;
    };
    f->session().game().clockTick();
    QCOMPARE(f.platform.boxes.size(), size_t(2));
    QCOMPARE(f.platform.boxes[1].text, QStringLiteral("HAI FINITO I TUOI SOLDI!!"));
    QCOMPARE(f->state().Money, 100);
    QCOMPARE(f->board().LabConti()[0]->text(), moneyText(100));
}

QTEST_MAIN(InspectionClock)
#include "test_business_clock.moc"
