// The real game on the desktop, with the spins it is told to show, for the
// tests that play it as a screen-reader user does (through AT-SPI and Orca):
// they need a win that starts a symbol hunt, which chance gives too rarely.
//
//   play_driver [SPIN...]
//   play_driver --hunts N [--free [--slow]]
//
// Each pull of the lever stops the reels on the next SPIN, five symbols such
// as "7,7,1,2,3"; "hunt" is a pair of the symbol that a hunt's surface shows
// on two ticks in a row, then another symbol on two ticks, and so on (always
// at the same two spots): a press made on the first of two, and delivered a
// tick late by a busy machine, still lands on the same symbol; "broke" a losing spin that takes the last of the money, so
// that the game ends and a new one begins; "easyhunt" the pair of "hunt",
// whose surface shows the symbol to find on every tick, so that a press wins
// however late a busy machine delivers it. With no SPIN left the reels run as
// in the game.
//
// With --hunts N the game plays N symbol hunts of the first level one after
// another, each for a symbol drawn at random and its task said as a spin says
// it, with the clock running as in the game; it writes on standard output, for
// the test's score only, each tick's symbols ("tick SHOWN WANTED") and each
// sentence as said ("said TEXT"), and ends after the last hunt. With --free the hunts are the game's own: the
// symbols pop up as chance draws them, and every line carries the time it was
// written ("hunt T N WANTED", "tick T SHOWN WANTED ENDED", "said T TEXT",
// "found T", "outcome T COMPLETATO|INCOMPLETO", seconds since the epoch; ENDED is 1 on the tick that
// ended its hunt), the tick's time taken as it begins, for a test that
// compares it with the times the speech server spoke; --slow chooses "Caccia
// lenta" first (in the settings of the home the test gives it).

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>

#include <array>
#include <clocale>
#include <cstdio>
#include <deque>
#include <random>
#include <vector>

#include "desktop/desktop_platform.h"
#include "session/slow_hunt.h"
#include "ui/announcement_queue.h"
#include "desktop/form1.h"
#include "session/game_session.h"
#include "views/slot_board.h"
#include "views/hunt_controller.h"
#include "bonus/hunt_rules.h"
#include "bonus/hunt_speech.h"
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

// The seeds of a tick that shows the wanted symbol and of one that shows another.
constexpr uint64_t kWantedSeed = 1;
uint64_t otherSeed()
{
    uint64_t seed = 2;
    while (shownFrom(seed) == shownFrom(kWantedSeed))
        ++seed;
    return seed;
}

using Spin = std::array<int16_t, kReels>;
// Five symbols that make no group.
constexpr Spin kLosing = {1, 2, 3, 4, 6};
// A spin that takes the last of the money, marked by its first reel.
constexpr int16_t kBrokeMark = -1;

// Set by "easyhunt": every tick of a hunt shows the symbol to find.
bool wantedOnEveryTick = false;

bool parseSpin(const QString &arg, Spin &spin)
{
    if (arg == QLatin1String("broke")) {
        spin = kLosing;
        spin[0] = kBrokeMark;
        return true;
    }
    if (arg == QLatin1String("hunt") || arg == QLatin1String("easyhunt")) {
        wantedOnEveryTick = wantedOnEveryTick || arg == QLatin1String("easyhunt");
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

// A seed from which a hunt's tick pops up symbol n (5 to 13).
uint64_t seedShowing(int16_t n)
{
    uint64_t seed = 1;
    while (shownFrom(seed) != n)
        ++seed;
    return seed;
}

double now() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }

// The time each tick of the hunt's timer begins, before the game handles it.
class TickClock : public QObject {
public:
    explicit TickClock(QObject *timer) : QObject(timer) { timer->installEventFilter(this); }
    double last = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Timer)
            last = now();
        return false;
    }
};

// Hunts one after another once the About window is closed. In each, the
// symbol to find pops up on four ticks drawn at random, never two in a row;
// other symbols on the rest. Free hunts are left to chance.
int playHunts(int count, bool free)
{
    DesktopPlatform realClock;
    StillClock stillClock;
    DesktopPlatform &platform = free ? realClock : stillClock;
    Form1 form(platform);
    platform.setWindow(&form);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::mt19937 chance(uint32_t(QDateTime::currentMSecsSinceEpoch()));
    QObject::connect(&form.speech(), &AnnouncementQueue::spoken, &form, [free](const QString &text) {
        if (free)
            std::printf("said %.3f %s\n", now(), qPrintable(text));
        else
            std::printf("said %s\n", qPrintable(text));
    });
    // What the hunts did, as the game saw it: each find, and each outcome
    // as the surface shows it (a sentence still waiting to be said can be
    // cut short by the next hunt).
    QObject::connect(&form.session(), &GameSession::huntFound, &form,
                     [] { std::printf("found %.3f\n", now()); });
    QObject::connect(&form.session(), &GameSession::huntOutcomeShown, &form,
                     [](const QString &outcome) { std::printf("outcome %.3f %s\n", now(), qPrintable(outcome)); });
    auto *tickClock = new TickClock(form.session().huntTimer());
    std::vector<bool> wantedOn;  // by tick, from the first
    int tick = 0;
    int16_t wanted = 5;
    const auto setNextTick = [&] {
        const size_t t = size_t(tick);
        int16_t show = wanted;
        if (t >= wantedOn.size() || !wantedOn[t])
            do
                show = static_cast<int16_t>(5 + chance() % 9);
            while (show == wanted);
        form.session().game().rng() = Random(seedShowing(show));
    };
    QObject::connect(form.session().huntTimer(), &QTimer::timeout, &form, [&] {
        if (free) {
            // Written once the game has run the tick: whether it ended the
            // hunt, taking its symbol away with the outcome.
            std::printf("tick %.3f %d %d %d\n", tickClock->last, form.state().HuntShown, form.state().HuntSymbol,
                        form.session().game().huntRunning() ? 0 : 1);
            return;
        }
        std::printf("tick %d %d\n", form.state().HuntShown, form.state().HuntSymbol);
        ++tick;
        setNextTick();
    });
    int started = 0;
    QTimer next;
    // Free hunts follow one another as a player's would: a few seconds after
    // the outcome, the time to hear it and pull the lever again.
    int idleChecks = 0;
    QObject::connect(&next, &QTimer::timeout, &form, [&] {
        if (!form.isVisible() || QApplication::activeModalWidget() || form.session().huntTimer()->isActive()) {
            idleChecks = 0;
            return;
        }
        // The first one too: the player has heard the About window go and
        // pulls the lever.
        if (free && started < count && ++idleChecks < 8)
            return;
        idleChecks = 0;
        if (started == count) {
            // Once the last outcome has been said.
            if (form.speech().waiting().isEmpty() && !form.speech().busy())
                QApplication::quit();
            return;
        }
        ++started;
        form.state().Money = 1000;
        wanted = static_cast<int16_t>(5 + chance() % 9);
        // Four of the ticks 1 to 16, two apart at least.
        wantedOn.assign(20, false);
        for (int placed = 0; placed < 4;) {
            const size_t t = 1 + chance() % 16;
            if (!wantedOn[t] && !wantedOn[t - 1] && !wantedOn[t + 1]) {
                wantedOn[t] = true;
                ++placed;
            }
        }
        tick = 0;
        if (free)
            std::printf("hunt %.3f %d %d\n", now(), started, wanted);
        else
            std::printf("hunt %d %d\n", started, wanted);
        form.session().game().startHunt(wanted, 20, 630);
        // Its task, said as the spin that starts a hunt says it.
        const QString task = QString::fromStdString(
            huntStartText(wanted, huntSecondsLeft(20, form.session().game().huntIntervalMs())));
        form.session().tell(task, task);
        if (!free)
            setNextTick();
    });
    next.start(500);
    QTimer::singleShot(0, &form, [&form] { form.Form_Load(); });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The times it writes are read by the tests whatever the locale: a point
    // before the decimals, never a comma.
    std::setlocale(LC_NUMERIC, "C");
    installAppDefaults(app);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args.size() <= 4 && args[0] == QLatin1String("--hunts")) {
        const bool free = args.size() >= 3 && args[2] == QLatin1String("--free");
        if (args.size() == 4 && free && args[3] == QLatin1String("--slow"))
            chooseSlowHunt(true);
        else if (args.size() == 4 || (args.size() == 3 && !free))
            return 2;
        return playHunts(args[1].toInt(), free);
    }
    std::deque<Spin> spins;
    for (const QString &arg : args) {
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
    QObject::connect(form.board().Lancio(), &QScrollBar::valueChanged, &form, [&form, &spins] {
        if (!form.session().reelTimer()->isActive() || spins.empty() || form.state().ReelStep[0] != 0 || form.state().ReelStopAt[0] == 1)
            return;
        Spin spin = spins.front();
        spins.pop_front();
        if (spin[0] == kBrokeMark) {
            spin[0] = kLosing[0];
            form.state().Money = form.state().Bet;  // the stake is all there is
        }
        for (int i = 0; i < kReels; ++i) {
            form.state().ReelSymbol[i] = spin[size_t(i)];
            form.state().ReelStep[i] = 0;
            form.state().ReelStopAt[i] = 1;
            form.state().ReelStopped[i] = 0;
        }
        form.session().game().rng() = Random(kWantedSeed);
    });
    // After each tick of a hunt, the generator is set for the next one. The
    // hunt starts again at its first tick with four times its time, as a new
    // hunt replaces a running one: a listener on a busy machine may need a few
    // tries for a find and a wrong press.
    int tick = 0;
    const uint64_t other = otherSeed();
    QObject::connect(form.session().huntTimer(), &QTimer::timeout, &form, [&form, &tick, other] {
        if (++tick == 1)
            form.session().game().startHunt(form.state().HuntSymbol, static_cast<int16_t>(form.session().game().huntTimeLeft() * 4),
                                  static_cast<int16_t>(form.session().huntTimer()->interval()));
        form.session().game().rng() = Random(wantedOnEveryTick || (tick / 2) % 2 == 0 ? kWantedSeed : other);
    });
    QTimer::singleShot(0, &form, [&form] { form.Form_Load(); });
    return app.exec();
}
