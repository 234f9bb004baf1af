// CPU while a ticker message runs: the shown board, one message of 382 ticks
// on the real timer, and the process's CPU time over the wall time it took.
// Run under a display (or QT_QPA_PLATFORM=offscreen); prints "% of a core".

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include "core/colors.h"
#include "support/game_fixture.h"

namespace {
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}
}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    borvantia::test::GameFixture f;
    f->show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    f->ticker().PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS E +110$"), borvantia::colors::Yellow, 1);
    while (f->ticker().timer()->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double cpu = cpuSeconds() - cpu0;
    const double seconds = double(wall.elapsed()) / 1000.0;
    std::printf("ticker message: %.2f s on screen, %.1f ms CPU, %.2f %% of a core\n", seconds, cpu * 1000.0,
                100.0 * cpu / seconds);
    return 0;
}
