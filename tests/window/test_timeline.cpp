// The timeline replay of a player who pulls again at once, against the window
// itself on the offscreen platform: the window's own timers (which of them
// runs, when each was started and at what interval) served on a clock that the
// scripted platform moves through the flashes and the five-second blocks, the
// same generator and the same clock seconds. Where the window lets events run
// (the bonus label's flash, a redraw), a hunt tick that has come due is served
// there, as the desktop would. Both must settle the same spins with the same
// money and start and end the same hunts.

#include <QtTest>

#include <QScrollBar>
#include <QTimer>

#include "odds/timeline.h"
#include "support/game_fixture.h"

using namespace borvantia;
using namespace borvantia::test;

Q_DECLARE_METATYPE(HuntWay)

namespace {

constexpr int32_t kStartMoney = 1'000'000;

// The window driven by its own timers on a virtual clock: a timer runs while
// the window's QTimer is active, at the QTimer's interval, counted from when
// the game started it (the lever's pull starts the reels, a settlement the hunt).
class WindowTimeline {
public:
    WindowTimeline(uint64_t seed, int stake, HuntWay way) : way_(way)
    {
        f->state().Money = kStartMoney;
        f->state().Bet = static_cast<int16_t>(stake);
        f->session().game().refreshBoard();
        f->session().game().rng() = Random(seed);
        // A flash notes the time, then reads it after every round: the clock
        // moves on to the next hunt tick due inside the second, where the
        // next round's events serve it, or else to the end of the second.
        f.platform.msPerClockRead = 0;
        f.platform.onClockRead = [this] {
            int64_t &now = f.platform.now;
            if (flashStart_ < 0) {
                flashStart_ = now;
                return;
            }
            const int64_t end = flashStart_ + 1000;
            if (now >= end) {
                flashStart_ = -1;
                return;
            }
            if (f->session().huntTimer()->isActive() && hunt_.due > now && hunt_.due < end) {
                now = hunt_.due;
                return;
            }
            now = end;
            flashStart_ = -1;
        };
        f.platform.onEvents = [this] {
            if (serving_ || !f->session().huntTimer()->isActive() || hunt_.due > f.platform.now)
                return;
            serving_ = true;
            int64_t &now = f.platform.now;
            hunt_.due += f->session().huntTimer()->interval();
            if (hunt_.due < now)
                hunt_.due = now + f->session().huntTimer()->interval();
            huntTick();
            serving_ = false;
        };
    }

    std::vector<TimelineMark> run(uint64_t spins)
    {
        target_ = spins;
        pull();
        while (f->session().reelTimer()->isActive() || f->session().huntTimer()->isActive()) {
            const bool reels = f->session().reelTimer()->isActive() && (!f->session().huntTimer()->isActive() || reels_.due <= hunt_.due);
            Timer &t = reels ? reels_ : hunt_;
            int64_t &now = f.platform.now;
            now = std::max(now, t.due);
            t.due += (reels ? f->session().reelTimer() : f->session().huntTimer())->interval();
            if (t.due < now)
                t.due = now + (reels ? f->session().reelTimer() : f->session().huntTimer())->interval();
            clock();
            if (reels) {
                // A hunt started by the settlement is counted in the history.
                const uint64_t started = f->session().history().huntsStarted();
                f->session().game().reelTick();
                const bool settledNow = !f->session().reelTimer()->isActive();
                const bool huntStarted = settledNow && f->session().history().huntsStarted() != started;
                if (huntStarted)
                    hunt_.due = f.platform.now + f->session().huntTimer()->interval();  // started again: a whole interval from now
                if (settledNow)
                    settled(huntStarted);
            } else {
                huntTick();
            }
        }
        return marks_;
    }

private:
    struct Timer {
        int64_t due = 0;
    };
    // The seconds the generator is reseeded from, read at the start of a handler.
    void clock() { f.platform.seconds = static_cast<int32_t>((43200 + f.platform.now / 1000) % 86400); }
    void pull()
    {
        clock();
        f->board().Lancio()->setValue(20);
        reels_.due = f.platform.now + f->session().reelTimer()->interval();
    }
    void settled(bool huntStarted)
    {
        TimelineMark m;
        m.ms = f.platform.now;
        m.money = f->state().Money;
        std::copy(std::begin(f->state().ReelSymbol), std::end(f->state().ReelSymbol), m.reels);
        m.huntSymbol = huntStarted ? f->state().HuntSymbol : 0;
        marks_.push_back(m);
        if (++spins_ < target_)
            pull();
    }
    // One tick of the hunt's timer, then the player's clicks on what popped up.
    void huntTick()
    {
        clock();
        f->session().game().huntTick();
        if (f->session().huntTimer()->isActive())
            click();
        else
            marks_.push_back({TimelineMark::Kind::HuntEnd, f.platform.now, f->state().Money, {}, f->state().HuntSymbol});
    }
    // The player's clicks on what popped up, in the middle of its square.
    void click()
    {
        if (way_ == HuntWay::NoClick || f->state().HuntShown != f->state().HuntSymbol)
            return;
        const int clicks = way_ == HuntWay::OncePerAppearance ? 1 : std::max(0, 3 - f->state().HuntHits);
        for (int i = 0; i < clicks; ++i)
            f->hunt().huntSurfaceClicked(1, 0, float(f->state().HuntX + 16), float(f->state().HuntY + 16));
    }

    GameFixture f;
    HuntWay way_;
    Timer reels_, hunt_;
    int64_t flashStart_ = -1;
    bool serving_ = false;
    uint64_t spins_ = 0, target_ = 0;
    std::vector<TimelineMark> marks_;
};

QString describe(const TimelineMark &m)
{
    QString reels;
    for (int16_t r : m.reels)
        reels += QString::number(r) + ' ';
    return QStringLiteral("%1 at %2 ms: money %3, reels %4hunt %5")
        .arg(m.kind == TimelineMark::Kind::Spin ? "spin" : "hunt end")
        .arg(m.ms)
        .arg(m.money)
        .arg(reels)
        .arg(m.huntSymbol);
}

}  // namespace

class TimelineTest : public QObject {
    Q_OBJECT

private slots:
    void replayFollowsTheWindow_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("stake");
        QTest::addColumn<HuntWay>("way");
        QTest::newRow("seme 1, senza cliccare") << quint64(1) << 10 << HuntWay::NoClick;
        QTest::newRow("seme 2, un clic per comparsa") << quint64(2) << 10 << HuntWay::OncePerAppearance;
        QTest::newRow("seme 3, tre clic sul primo") << quint64(3) << 25 << HuntWay::BestPlay;
        QTest::newRow("seme 4, un clic per comparsa, puntata 1") << quint64(4) << 1 << HuntWay::OncePerAppearance;
        // A timer served exactly one interval late, after a block.
        QTest::newRow("seme 52, senza cliccare") << quint64(52) << 10 << HuntWay::NoClick;
    }
    void replayFollowsTheWindow()
    {
        QFETCH(quint64, seed);
        QFETCH(int, stake);
        QFETCH(HuntWay, way);
        constexpr uint64_t kSpins = 60;  // enough for level changes and hunts replaced while they run

        WindowTimeline window(seed, stake, way);
        const std::vector<TimelineMark> seen = window.run(kSpins);

        TimelineOptions o;
        o.seed = seed;
        o.stake = stake;
        o.way = way;
        o.tenPercent = true;
        o.money = kStartMoney;
        TimelineReplay replay(o);
        replay.recordMarks = true;
        replay.run(kSpins);

        QCOMPARE(replay.spins(), kSpins);
        int hunts = 0, ends = 0;
        for (std::size_t i = 0; i < std::min(seen.size(), replay.marks.size()); ++i) {
            const TimelineMark &a = seen[i], &b = replay.marks[i];
            const bool same = a.kind == b.kind && a.ms == b.ms && a.money == b.money && a.huntSymbol == b.huntSymbol &&
                              std::equal(std::begin(a.reels), std::end(a.reels), std::begin(b.reels));
            QVERIFY2(same, qPrintable(QStringLiteral("mark %1: window %2, replay %3").arg(i).arg(describe(a), describe(b))));
            hunts += a.kind == TimelineMark::Kind::Spin && a.huntSymbol != 0 ? 1 : 0;
            ends += a.kind == TimelineMark::Kind::HuntEnd ? 1 : 0;
        }
        QCOMPARE(seen.size(), replay.marks.size());
        // The case is worth its time only if hunts ran and some were replaced.
        QVERIFY(hunts > ends);
        QVERIFY(ends > 0);
    }
};

QTEST_MAIN(TimelineTest)
#include "test_timeline.moc"
