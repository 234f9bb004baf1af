// Long play stays light: 100 000 spins with their settlements, 10 000 symbol-hunt
// ticks, ticker messages run to their end and a day of business-clock ticks,
// all through the controller, with memory that does not grow.

#include <QtTest>

#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

#include "support/game_fixture.h"

using namespace borvantia;

namespace {

long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void longPlayKeepsMemoryFlat()
    {
        test::GameFixture f;
        // Each read of the clock moves it on 250 ms: every one-second flash ends
        // after a few rounds instead of a thousand.
        f.platform.msPerClockRead = 250;
        int seconds = 0;
        f.platform.secondsSinceMidnight();

        auto spin = [&] {
            f.platform.seconds = (seconds++) % 86400;
            f->board().Lancio()->setValue(6 + seconds % 3);  // a short pull starts the spin
            for (int tick = 0; tick < 200 && f->session().reelTimer()->isActive(); ++tick)
                f->session().game().reelTick();
            QVERIFY(!f->session().reelTimer()->isActive());
            // The lever comes back to rest by itself in play; here, at once.
            f->board().Lancio()->setValue(5);
            while (f->ticker().timer()->isActive())
                f->ticker().tick();
        };

        // Under the sanitizers, which judge every access rather than the
        // memory, a tenth of the play: they slow it about tenfold.
#ifdef BORVANTIA_SANITIZED_BUILD
        constexpr int kSpins = 10000;
        constexpr int kHuntTicks = 1000;
#else
        constexpr int kSpins = 100000;
        constexpr int kHuntTicks = 10000;
#endif
        long afterWarmUp = 0;
        for (int n = 1; n <= kSpins; ++n) {
            spin();
            if (n == 1000)
                afterWarmUp = residentKiB();
        }

        int huntTicks = 0;
        while (huntTicks < kHuntTicks) {
            if (!f->session().huntTimer()->isActive())
                f->session().game().startHunt(int16_t(5 + huntTicks % 9), int16_t(20 * f->state().BonusLevel),
                                int16_t(700 - 70 * f->state().BonusLevel));
            if (huntTicks % 7 == 0)  // now and then a click, right or wrong
                f->hunt().huntSurfaceClicked(1, 0, float(f->state().HuntX + 5), float(f->state().HuntY + 5));
            f->session().game().huntTick();
            ++huntTicks;
        }
        f->session().huntTimer()->stop();

        for (int second = 0; second < 86400; ++second)
            f->session().game().clockTick();

        const long atEnd = residentKiB();
        qInfo("resident after 1000 spins %ld KiB, at the end %ld KiB", afterWarmUp, atEnd);
#ifndef BORVANTIA_SANITIZED_BUILD
        QVERIFY2(atEnd - afterWarmUp <= 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(atEnd - afterWarmUp)));
#endif
        QVERIFY(f.platform.boxes.size() > 0);  // inspections and games over did happen
    }
};

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
