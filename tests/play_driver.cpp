// The real game on the desktop, with the spins it is told to show, for the
// tests that play it as a screen-reader user does (through AT-SPI and Orca):
// they need a win that starts a symbol hunt, which chance gives too rarely.
//
//   play_driver [SPIN...]
//
// Each pull of the lever stops the reels on the next SPIN, five symbols such
// as "7,7,1,2,3"; "hunt" is a pair of the symbol that a hunt's surface shows
// on every second tick (another symbol on the ticks between, always at the
// same two spots). With no SPIN left the reels run as in the game.

#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdio>
#include <deque>

#include "app/desktop_platform.h"
#include "app/form1.h"
#include "bonus/hunt_rules.h"
#include "core/game_state.h"
#include "core/random.h"

using namespace borvantia;

namespace {

constexpr int32_t kNoon = 43200;

// The clock stands still at noon, so that a hunt's ticks repeat their draws.
class StillClock : public DesktopPlatform {
public:
    int32_t secondsSinceMidnight() override { return kNoon; }
};

// The symbol a hunt's tick pops up when the generator starts from seed.
int16_t shownFrom(uint64_t seed)
{
    GameState s;
    Random rng(seed);
    rng.reseed(kNoon);
    drawHuntSpot(s, rng);
    return s.HuntShown;
}

// Odd ticks show the wanted symbol, even ticks another one.
constexpr uint64_t kWantedSeed = 1;
uint64_t otherSeed()
{
    uint64_t seed = 2;
    while (shownFrom(seed) == shownFrom(kWantedSeed))
        ++seed;
    return seed;
}

using Spin = std::array<int16_t, kReels>;

bool parseSpin(const QString &arg, Spin &spin)
{
    if (arg == QLatin1String("hunt")) {
        const int16_t h = shownFrom(kWantedSeed);
        // Three more symbols that make no group and start no hunt.
        spin = {h, h, 1, 2, 3};
        return true;
    }
    const QStringList parts = arg.split(QLatin1Char(','));
    if (parts.size() != kReels)
        return false;
    for (int i = 0; i < kReels; ++i) {
        bool ok = false;
        const int n = parts[i].toInt(&ok);
        if (!ok || n < 1 || n > kSymbols)
            return false;
        spin[size_t(i)] = static_cast<int16_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installAppDefaults(app);
    std::deque<Spin> spins;
    for (const QString &arg : app.arguments().mid(1)) {
        Spin spin{};
        if (!parseSpin(arg, spin)) {
            std::fprintf(stderr, "play_driver: not a spin: %s\n", qPrintable(arg));
            return 2;
        }
        spins.push_back(spin);
    }

    StillClock platform;
    Form1 form(platform);
    platform.setWindow(&form);
    // After the game's own handler has started the spin: the reels stop on the
    // next spin at the first tick.
    QObject::connect(form.Lancio, &QScrollBar::valueChanged, &form, [&form, &spins] {
        if (!form.Timer1->isActive() || spins.empty() || form.ReelStep[0] != 0 || form.ReelStopAt[0] == 1)
            return;
        const Spin spin = spins.front();
        spins.pop_front();
        for (int i = 0; i < kReels; ++i) {
            form.ReelSymbol[i] = spin[size_t(i)];
            form.ReelStep[i] = 0;
            form.ReelStopAt[i] = 1;
            form.ReelStopped[i] = 0;
        }
        form.Rng = Random(kWantedSeed);
    });
    // After each tick of a hunt, the generator is set for the next one.
    int tick = 0;
    const uint64_t other = otherSeed();
    QObject::connect(form.Timer3, &QTimer::timeout, &form, [&form, &tick, other] {
        ++tick;
        form.Rng = Random(tick % 2 == 0 ? kWantedSeed : other);
    });
    QTimer::singleShot(0, &form, [&form] { form.Form_Load(); });
    return app.exec();
}
