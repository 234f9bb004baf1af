// The odds sheet against independent arithmetic: the kinds of five reels by
// their combinatorial formulas, one expected payout worked by hand, the hunt by
// the binomial law, the hold table by brute force, the bonus level's chain by a
// long simulation, and the command line's answers to bad options.

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <set>
#include <sstream>

#include "bonus/hunt_rules.h"
#include "odds/odds.h"
#include "odds/odds_cli.h"
#include "odds/odds_report.h"
#include "slot/paytable.h"
#include "slot/reels.h"
#include "odds/timeline.h"

using namespace borvantia;

using Hand = std::array<int16_t, kReels>;
Q_DECLARE_METATYPE(Hand)
Q_DECLARE_METATYPE(SpinKind)
Q_DECLARE_METATYPE(HuntWay)

namespace {

int64_t power(int64_t base, int e)
{
    int64_t r = 1;
    while (e-- > 0)
        r *= base;
    return r;
}
int64_t choose(int n, int k)
{
    int64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}
// Ordered picks of k different symbols out of n.
int64_t falling(int n, int k) { return k == 0 ? 1 : n * falling(n - 1, k - 1); }

struct Run {
    int status = 0;
    std::string out, err;
};
Run runOdds(const std::vector<std::string> &args)
{
    std::ostringstream out, err;
    Run r;
    r.status = runOddsCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// A hand's mean change of money over every outcome of the reels not held,
// grouped the plain way: every symbol seen twice or more is one group; and
// the chance that a group of a middle symbol starts a hunt.
struct HandOdds {
    double change = 0;
    double huntChance = 0;
};
HandOdds bruteForceHold(const Hand &hand, int mask, int stake, int level)
{
    std::vector<int> free;
    for (int i = 0; i < kReels; ++i)
        if (!(mask & (1 << i)))
            free.push_back(i);
    const int64_t outcomes = power(kSymbols, int(free.size()));
    int64_t total = 0, hunts = 0;
    for (int64_t code = 0; code < outcomes; ++code) {
        std::array<int, kReels> r{};
        for (int i = 0; i < kReels; ++i)
            r[size_t(i)] = hand[size_t(i)];
        int64_t rest = code;
        for (int i : free) {
            r[size_t(i)] = int(rest % kSymbols) + 1;
            rest /= kSymbols;
        }
        std::array<int, kSymbols + 1> seen{};
        for (int s : r)
            ++seen[size_t(s)];
        bool hunt = false;
        int64_t paid = 0;
        bool won = false;
        for (int symbol = 1; symbol <= kSymbols; ++symbol) {
            const int n = seen[size_t(symbol)];
            if (n < 2)
                continue;
            won = true;
            hunt = hunt || (symbol >= 5 && symbol <= 13);
            paid += payoutFor(symbol, n, int16_t(stake), int16_t(level));
        }
        hunts += hunt ? 1 : 0;
        total += won ? paid : -stake;
    }
    return {double(total) / double(outcomes), double(hunts) / double(outcomes)};
}

// Every sequence of pop-ups, the wanted symbol or another, walked tick by tick
// in the window's order with the hunt's own rules: the pop-up, the completion
// test, the countdown and the time up, and then (the surface still showing
// it) the clicks of the way of playing. Returns the mean money in stakes.
long double bruteForceHunt(GameState g, float timeLeft, HuntWay way, bool clickedFirst, long double chance)
{
    long double money = 0;
    for (bool wanted : {true, false}) {
        const long double p = chance * (wanted ? 1.0L / 9 : 8.0L / 9);
        GameState s = g;
        float left = timeLeft;
        s.HuntX = 140;
        s.HuntY = 20;
        s.HuntShown = wanted ? s.HuntSymbol : int16_t(13);
        if (s.HuntHits == 3) {
            payCompletedHunt(s);
            money += p * s.Money / s.Bet;
            continue;
        }
        if (countDownHunt(left)) {
            huntTimeUp(s);
            money += p * s.Money / s.Bet;
            continue;
        }
        bool first = clickedFirst;
        if (wanted && way == HuntWay::OncePerAppearance)
            clickHunt(s, 141, 51);  // the square's inner corner
        if (wanted && way == HuntWay::BestPlay && !first) {
            for (int i = 0; i < 3; ++i)
                clickHunt(s, 171, 21);
            first = true;
        }
        money += bruteForceHunt(s, left, way, first, p);
    }
    return money;
}

}  // namespace

class OddsTest : public QObject {
    Q_OBJECT
    OddsSheet sheet;

private slots:
    void initTestCase() { sheet = computeOddsSheet(); }

    void kindsFollowTheirFormulas_data()
    {
        QTest::addColumn<SpinKind>("kind");
        QTest::addColumn<qint64>("expected");
        // The places of the groups times the symbols that fill them. Two pairs:
        // five places for the odd reel, three ways to pair the other four.
        QTest::newRow("nessun gruppo") << SpinKind::None << qint64(falling(17, 5));
        QTest::newRow("coppia") << SpinKind::Pair << qint64(choose(5, 2) * falling(17, 4));
        QTest::newRow("doppia coppia") << SpinKind::TwoPairs << qint64(5 * 3 * falling(17, 2) * 15);
        QTest::newRow("tris") << SpinKind::Three << qint64(choose(5, 3) * falling(17, 3));
        QTest::newRow("tris e coppia") << SpinKind::ThreeAndPair << qint64(choose(5, 3) * falling(17, 2));
        QTest::newRow("poker") << SpinKind::Four << qint64(choose(5, 4) * falling(17, 2));
        QTest::newRow("strike") << SpinKind::Five << qint64(17);
    }
    void kindsFollowTheirFormulas()
    {
        QFETCH(SpinKind, kind);
        QFETCH(qint64, expected);
        QCOMPARE(sheet.reels.results, power(17, 5));
        QCOMPARE(sheet.reels.kinds[static_cast<std::size_t>(kind)], expected);
    }

    void winsAndHuntsFollowTheirFormulas()
    {
        const ReelCounts &c = sheet.reels;
        QCOMPARE(c.wins, power(17, 5) - falling(17, 5));
        // No hunt: each of the nine middle symbols shows at most once; the
        // other reels take any of the eight others.
        int64_t noHunt = 0;
        for (int k = 0; k <= 5; ++k)
            noHunt += choose(5, k) * falling(9, k) * power(8, 5 - k);
        QCOMPARE(c.hunts, power(17, 5) - noHunt);
        QCOMPARE(c.twoGroups, c.kinds[size_t(SpinKind::TwoPairs)] + c.kinds[size_t(SpinKind::ThreeAndPair)]);
        QCOMPARE(c.oneGroup + c.twoGroups, c.wins);
    }

    void expectedPayoutWorkedByHand()
    {
        // Stake 10, level 1. A given symbol forms a group of exactly n in
        // C(5, n) x 16^(5 - n) results: 40960 pairs, 2560 threes, 80 fours and
        // one five. The paytable rows at this stake sum to 46 (pairs: 0.3 x s
        // rounded half to even), 3 x 153, 8 x 153 and 14 x 153.
        const double payout = (40960.0 * 46 + 2560.0 * 459 + 80.0 * 1224 + 2142) / 1419857;
        const ReturnRow &row = sheet.row(10, 1);
        QCOMPARE(row.stake, 10);
        QCOMPARE(row.level, 1);
        QCOMPARE(row.expectedPayout, payout);
        // A won spin gives the stake back: 677297 of the results win.
        QCOMPARE(row.returnToPlayer, (payout + 677297.0 / 1419857 * 10) / 10);
        QCOMPARE(sheet.returns.size(), size_t(400));

        // Every other row by the same counts, each group paid from the paytable.
        for (int stake = 1; stake <= 100; ++stake)
            for (int level = 1; level <= 4; ++level) {
                int64_t total = 0;
                for (int s = 1; s <= 17; ++s)
                    total += 40960 * payoutFor(s, 2, int16_t(stake), int16_t(level)) +
                             2560 * payoutFor(s, 3, int16_t(stake), int16_t(level)) +
                             80 * payoutFor(s, 4, int16_t(stake), int16_t(level)) +
                             payoutFor(s, 5, int16_t(stake), int16_t(level));
                const ReturnRow &r = sheet.row(stake, level);
                QCOMPARE(r.stake, stake);
                QCOMPARE(r.level, level);
                QCOMPARE(r.expectedPayout, double(total) / 1419857);
            }
    }

    void huntFollowsTheBinomialLaw()
    {
        // The symbol popped up on the tick that runs the time out is never
        // clicked: 20 x level - 1 appearances count, each wanted one time in nine.
        for (int level = 1; level <= kLevels; ++level) {
            const HuntOdds &h = sheet.hunt[static_cast<std::size_t>(level - 1)];
            QCOMPARE(h.level, level);
            QCOMPARE(h.stakes[HuntWay::NoClick], -3.0 * level);
            const int pops = 20 * level - 1;
            auto finds = [&](int k) { return double(choose(pops, k)) * std::pow(1.0 / 9, k) * std::pow(8.0 / 9, pops - k); };
            const double once = level * (3 * (1 - finds(0) - finds(1) - finds(2)) + finds(1) + 2 * finds(2) - 3 * finds(0));
            const double best = 3.0 * level * (1 - 2 * finds(0));
            QVERIFY2(std::fabs(h.stakes[HuntWay::OncePerAppearance] - once) < 1e-12,
                     qPrintable(QString::number(h.stakes[HuntWay::OncePerAppearance], 'g', 17)));
            QVERIFY2(std::fabs(h.stakes[HuntWay::BestPlay] - best) < 1e-12,
                     qPrintable(QString::number(h.stakes[HuntWay::BestPlay], 'g', 17)));
        }
        // A player who catches each wanted symbol with chance q finds
        // Binomial(20 x level - 1, q / 9) of them, and never clicks a wrong one.
        for (int level = 1; level <= kLevels; ++level) {
            const int pops = 20 * level - 1;
            for (std::size_t q = 0; q < kCatchChances; ++q) {
                const double p = kCatchPercents[q] / 100.0 / 9;
                auto finds = [&](int k) { return double(choose(pops, k)) * std::pow(p, k) * std::pow(1 - p, pops - k); };
                const double caught =
                    level * (3 * (1 - finds(0) - finds(1) - finds(2)) + finds(1) + 2 * finds(2) - 3 * finds(0));
                const double sheetValue = sheet.hunt[static_cast<std::size_t>(level - 1)].caught[q];
                QVERIFY2(std::fabs(sheetValue - caught) < 1e-12,
                         qPrintable(QStringLiteral("X %1, %2 %: %3 vs %4")
                                        .arg(level)
                                        .arg(kCatchPercents[q])
                                        .arg(sheetValue, 0, 'g', 17)
                                        .arg(caught, 0, 'g', 17)));
            }
        }
        // An ordinary player gets less than a perfect one and more than one who never clicks.
        for (std::size_t q = 0; q < kCatchChances; ++q) {
            QVERIFY(sheet.whole.returnCaught[q] < sheet.whole.returnWithHunt[HuntWay::OncePerAppearance]);
            QVERIFY(sheet.whole.returnCaught[q] > sheet.whole.returnWithHunt[HuntWay::NoClick]);
        }
        QVERIFY(sheet.whole.returnCaught[0] < sheet.whole.returnCaught[1]);
        // The whole game weighs the catching player's hunt as it weighs the others'.
        std::array<HuntOdds, kLevels> asOnce = sheet.hunt;
        for (HuntOdds &h : asOnce)
            h.stakes[HuntWay::OncePerAppearance] = h.caught[1];
        QVERIFY(std::fabs(wholeGame(sheet.reels, 10, asOnce).returnWithHunt[HuntWay::OncePerAppearance] -
                          sheet.whole.returnCaught[1]) < 1e-12);

        // The figures a player can check at level 1.
        QCOMPARE(std::round(sheet.hunt[0].stakes[HuntWay::OncePerAppearance] * 1e4) / 1e4, 1.5681);
        QCOMPARE(std::round(sheet.hunt[0].stakes[HuntWay::BestPlay] * 1e4) / 1e4, 2.3599);
    }

    // The hunt tick by tick over every sequence of pop-ups that can happen
    // before it ends (never clicking at level 1: all 2^20 of them).
    void huntAgreesWithEveryTickSequence_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<HuntWay>("way");
        QTest::newRow("X 1, senza cliccare") << 1 << HuntWay::NoClick;
        for (int level = 1; level <= kLevels; ++level) {
            QTest::addRow("X %d, un clic per comparsa", level) << level << HuntWay::OncePerAppearance;
            QTest::addRow("X %d, tre clic sul primo", level) << level << HuntWay::BestPlay;
        }
    }
    void huntAgreesWithEveryTickSequence()
    {
        QFETCH(int, level);
        QFETCH(HuntWay, way);
        GameState g;
        g.Bet = 7;
        g.BonusLevel = int16_t(level);
        g.HuntSymbol = 11;
        const double walked = double(bruteForceHunt(g, float(20 * level), way, false, 1));
        const double sheetValue = sheet.hunt[size_t(level - 1)].stakes[way];
        QVERIFY2(std::fabs(walked - sheetValue) < 1e-12,
                 qPrintable(QStringLiteral("%1 vs %2").arg(walked, 0, 'g', 17).arg(sheetValue, 0, 'g', 17)));
    }

    void holdTableAgreesWithBruteForce_data()
    {
        QTest::addColumn<Hand>("hand");
        QTest::addColumn<int>("stake");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("allHeld");
        QTest::newRow("tris di 7 non vicini") << Hand{7, 7, 3, 12, 7} << 10 << 1 << 21.0;
        QTest::newRow("due coppie, puntata 3, X 4") << Hand{5, 5, 8, 8, 1} << 3 << 4 << 2.0 + 3.0;  // 1.8 and 2.88
        QTest::newRow("due coppie, puntata 25, X 3") << Hand{5, 5, 8, 8, 1} << 25 << 3 << 11.0 + 18.0;
        // Holding reel 3 as well changes nothing at stake 1 and level 1: a tie
        // between four and five reels held.
        QTest::newRow("coppia di 1, puntata 1") << Hand{1, 1, 5, 14, 15} << 1 << 1 << 0.0;
    }
    void holdTableAgreesWithBruteForce()
    {
        QFETCH(Hand, hand);
        QFETCH(int, stake);
        QFETCH(int, level);
        QFETCH(double, allHeld);
        const std::vector<HoldChoice> choices = holdAdvice(hand, stake, level);
        QCOMPARE(choices.size(), size_t(32));
        const HuntOdds &hunt = sheet.hunt[size_t(level - 1)];
        std::set<int> masks;
        bool tie = false;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            int mask = 0;
            for (int reel : choices[i].held)
                mask |= 1 << reel;
            masks.insert(mask);
            const HandOdds expected = bruteForceHold(hand, mask, stake, level);
            QVERIFY2(std::fabs(choices[i].expectedChange - expected.change) < 1e-9,
                     qPrintable(QStringLiteral("mask %1: %2 vs %3").arg(mask).arg(choices[i].expectedChange).arg(expected.change)));
            QVERIFY(std::fabs(choices[i].huntChance - expected.huntChance) < 1e-12);
            for (HuntWay way : kAllHuntWays)
                QVERIFY(std::fabs(choices[i].withHunt[way] -
                                  (expected.change + expected.huntChance * stake * hunt.stakes[way])) < 1e-9);
            if (mask == 31)
                QCOMPARE(choices[i].expectedChange, allHeld);  // the same reels again, paid once more
            if (i > 0) {
                QVERIFY(choices[i - 1].expectedChange >= choices[i].expectedChange);
                if (choices[i - 1].expectedChange == choices[i].expectedChange) {
                    // Fewer reels held first.
                    QVERIFY(choices[i - 1].held.size() <= choices[i].held.size());
                    tie = tie || choices[i - 1].held.size() < choices[i].held.size();
                }
            }
        }
        QCOMPARE(masks.size(), size_t(32));
        if (stake == 1)
            QVERIFY(tie);  // the case is there for its tie
        // The best choice for each way of playing is the largest, fewest reels first.
        for (HuntWay way : kAllHuntWays) {
            const HoldChoice &best = bestHold(choices, way);
            for (const HoldChoice &c : choices)
                QVERIFY(c.withHunt[way] < best.withHunt[way] ||
                        (c.withHunt[way] == best.withHunt[way] && c.held.size() >= best.held.size()));
        }
    }

    void holdAdviceNamesTheBestChoiceForEachWay()
    {
        // Holding the two 8 always starts a hunt: 225$ lost to a player who
        // never clicks in it, who does best holding the first 5 alone.
        const std::vector<HoldChoice> choices = holdAdvice({5, 5, 8, 8, 1}, 25, 3);
        QCOMPARE(choices.front().held, (std::vector<int>{2, 3}));
        QCOMPARE(std::round(choices.front().expectedChange * 100) / 100, 51.85);
        QCOMPARE(choices.front().huntChance, 1.0);
        QCOMPARE(bestHold(choices, HuntWay::NoClick).held, (std::vector<int>{4}));
        QCOMPARE(std::round(bestHold(choices, HuntWay::NoClick).withHunt[HuntWay::NoClick] * 100) / 100, -41.45);
        QCOMPARE(bestHold(choices, HuntWay::BestPlay).held, (std::vector<int>{2, 3}));

        const Run r = runOdds({"--odds", "--hold", "5,5,8,8,1", "--stake", "25", "--level", "3"});
        const QString page = QString::fromStdString(r.out);
        QVERIFY(page.contains(QRegularExpression("Senza cliccare: +5 +-41,45\\$")));
        QVERIFY(page.contains(QRegularExpression("Tre clic sul primo: +3 4 +\\+")));
    }

    void wholeGameAgreesWithALongSimulation_data()
    {
        QTest::addColumn<int>("stake");
        QTest::newRow("puntata 10") << 10;
        QTest::newRow("puntata 1") << 1;  // most pairs pay nothing
    }
    void wholeGameAgreesWithALongSimulation()
    {
        QFETCH(int, stake);
#ifdef BORVANTIA_SANITIZED_BUILD
        constexpr uint64_t kSpins = 1'000'000;
        constexpr double kLargestError = 0.02;
#else
        constexpr uint64_t kSpins = 4'000'000;
        constexpr double kLargestError = 0.01;
#endif
        const SimulationCheck check = checkSimulation(sheet, 20261213, stake, kSpins);
        QCOMPARE(check.figures.size(), size_t(7 + 4 + 1 + 3));
        for (const CheckedFigure &f : check.figures) {
            QVERIFY2(f.agrees, qPrintable(QStringLiteral("%1: %2 vs %3 (se %4)")
                                              .arg(QString::fromStdString(f.key))
                                              .arg(f.simulated, 0, 'g', 8)
                                              .arg(f.exact, 0, 'g', 8)
                                              .arg(f.standardError)));
            QVERIFY(f.standardError > 0);
            QVERIFY(f.standardError < kLargestError);
        }
        // The hunt decides the game: never clicking loses about two stakes a spin.
        const WholeGame whole = wholeGame(sheet.reels, stake, sheet.hunt);
        QVERIFY(whole.returnWithHunt[HuntWay::NoClick] < -0.9);
        QVERIFY(whole.returnWithHunt[HuntWay::OncePerAppearance] > 2.5);
        QVERIFY(whole.returnWithoutHunt > 0.95 && whole.returnWithoutHunt < 1.1);
    }

    // The default replay tells each return within 1 % of the stake.
    void pullAtOnceIsPrecise()
    {
        const PullAtOnce p = pullAtOnce(1, 10, sheet.level);
        QCOMPARE(p.spins, kPullAtOnceSpins);
        for (HuntWay way : kAllHuntWays)
            QVERIFY2(p.standardError[way] > 0 && p.standardError[way] < 0.01,
                     qPrintable(QString::number(p.standardError[way])));
        // A new hunt that replaces a running one spares the player who never
        // clicks most of the penalty he pays when he waits.
        QVERIFY(p.returnPerSpin[HuntWay::NoClick] > sheet.whole.returnWithHunt[HuntWay::NoClick] + 0.5);
        // The player who reacts in a third of a second misses some symbols:
        // he gets less than the one who catches every one.
        QVERIFY(p.reactionError > 0 && p.reactionError < 0.01);
        QVERIFY(p.reactionReturn < p.returnPerSpin[HuntWay::OncePerAppearance] - 5 * p.reactionError);
        QVERIFY(p.reactionReturn > p.returnPerSpin[HuntWay::NoClick]);
    }

    // --seed and --replay-spins reach the replay on their own, without a
    // simulation: the figures are those of that seed and that many spins.
    void replayTakesItsSeedAndSpinsFromTheCommandLine()
    {
        const Run r = runOdds({"--odds", "--json", "--seed", "5", "--replay-spins", "4000"});
        QCOMPARE(r.status, 0);
        const QJsonObject pull =
            QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["pull_at_once"].toObject();
        QCOMPARE(pull["seed"].toInteger(), 5);
        QCOMPARE(pull["spins"].toInteger(), 4000);
        const PullAtOnce five = pullAtOnce(5, 10, sheet.level, 4000);
        const PullAtOnce six = pullAtOnce(6, 10, sheet.level, 4000);
        const QJsonObject returns = pull["return"].toObject();
        for (HuntWay way : kAllHuntWays) {
            const double printed = returns[kHuntWayKeys[static_cast<std::size_t>(way)]].toDouble();
            QCOMPARE(printed, five.returnPerSpin[way]);
            QVERIFY(printed != six.returnPerSpin[way]);
        }
        QVERIFY(!QString::fromStdString(r.out).contains("\"simulation\""));
        // The page says which seed and how many spins it replayed.
        const Run page = runOdds({"--odds", "--seed=9", "--replay-spins=2500"});
        QCOMPARE(page.status, 0);
        QVERIFY(QString::fromStdString(page.out).contains("rigiocato per 2.500 giri (seme 9)"));
    }

    // The page never writes a signed zero, and writes a sign before every
    // other positive figure it signs.
    void numbersNeverShowASignedZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("withSign");
        QTest::newRow("-0,004") << -0.004 << 2 << "0,00" << "0,00";
        QTest::newRow("+0,004") << 0.004 << 2 << "0,00" << "0,00";
        QTest::newRow("-0") << -0.0 << 2 << "0,00" << "0,00";
        QTest::newRow("-0,4 intero") << -0.4 << 0 << "0" << "0";
        QTest::newRow("+0,006") << 0.006 << 2 << "0,01" << "+0,01";
        QTest::newRow("-0,006") << -0.006 << 2 << "-0,01" << "-0,01";
        QTest::newRow("-41,45") << -41.4512 << 2 << "-41,45" << "-41,45";
        QTest::newRow("1,5681") << 1.56812 << 4 << "1,5681" << "+1,5681";
    }
    void numbersNeverShowASignedZero()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(QString, plain);
        QFETCH(QString, withSign);
        QCOMPARE(QString::fromStdString(decimals(value, places)), plain);
        QCOMPARE(QString::fromStdString(signedDecimals(value, places)), withSign);
        QCOMPARE(QString::fromStdString(percent(value / 100, places)), plain + " %");
    }

    void simulationAgreesWithTheSheet()
    {
        // Parts of the run as batches: their spread gives the standard error of
        // the level shares, whose spins are not independent of each other.
        constexpr int kBatches = 40;
        constexpr uint64_t kBatch = 50'000;
        Simulation sim(20261213);
        std::vector<std::array<double, kLevels + 2>> batches;
        SimulationTally before;
        for (int b = 0; b < kBatches; ++b) {
            sim.run(kBatch);
            const SimulationTally &t = sim.tally();
            std::array<double, kLevels + 2> share{};
            for (std::size_t l = 0; l < kLevels; ++l)
                share[l] = double(t.levelSpins[l] - before.levelSpins[l]) / kBatch;
            share[kLevels] = double(t.beyondTop - before.beyondTop) / kBatch;
            share[kLevels + 1] = double(t.belowBottom - before.belowBottom) / kBatch;
            batches.push_back(share);
            before = t;
        }
        const SimulationTally &t = sim.tally();
        const double n = double(t.spins);
        QCOMPARE(t.spins, kBatches * kBatch);

        for (int k = 0; k < kSpinKinds; ++k) {
            const double p = sheet.reels.probability(static_cast<SpinKind>(k));
            const double se = std::sqrt(p * (1 - p) / n);
            const double seen = double(t.kinds[static_cast<std::size_t>(k)]) / n;
            QVERIFY2(std::fabs(seen - p) < 5 * se, qPrintable(QStringLiteral("kind %1: %2 vs %3").arg(k).arg(seen).arg(p)));
        }
        std::array<double, kLevels + 2> exact{};
        for (std::size_t l = 0; l < kLevels; ++l)
            exact[l] = sheet.level.stationary[l];
        exact[kLevels] = sheet.level.beyondTopPerSpin;
        exact[kLevels + 1] = sheet.level.belowBottomPerSpin;
        for (std::size_t f = 0; f < exact.size(); ++f) {
            double mean = 0, spread = 0;
            for (const auto &b : batches)
                mean += b[f] / kBatches;
            for (const auto &b : batches)
                spread += (b[f] - mean) * (b[f] - mean) / (kBatches - 1);
            const double se = std::sqrt(spread / kBatches);
            QVERIFY2(std::fabs(mean - exact[f]) < 5 * se,
                     qPrintable(QStringLiteral("figure %1: %2 vs %3 (se %4)").arg(f).arg(mean).arg(exact[f]).arg(se)));
        }
        double total = 0;
        for (double s : sheet.level.stationary)
            total += s;
        QVERIFY(std::fabs(total - 1) < 1e-12);
    }

    void simulationReplaysFromItsSeed()
    {
        Simulation a(7), b(7), c(8);
        a.run(20'000);
        b.run(10'000);
        b.run(10'000);
        c.run(20'000);
        QCOMPARE(a.tally().kinds, b.tally().kinds);
        QCOMPARE(a.tally().levelSpins, b.tally().levelSpins);
        QVERIFY(a.tally().kinds != c.tally().kinds);
    }

    void badOptionsExitWithStatusTwo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("puntata 0") << QStringList{"--odds", "--stake", "0"} << "«0»";
        QTest::newRow("puntata 101") << QStringList{"--odds", "--stake=101"} << "«101»";
        QTest::newRow("puntata non numerica") << QStringList{"--odds", "--stake", "dieci"} << "«dieci»";
        QTest::newRow("puntata con segno") << QStringList{"--odds", "--stake", "+5"} << "«+5»";
        QTest::newRow("livello 5") << QStringList{"--odds", "--level", "5"} << "--level";
        QTest::newRow("livello mancante") << QStringList{"--odds", "--level"} << "--level vuole un valore";
        QTest::newRow("quattro rulli") << QStringList{"--odds", "--hold", "1,2,3,4"} << "«1,2,3,4»";
        QTest::newRow("sei rulli") << QStringList{"--odds", "--hold", "1,2,3,4,5,6"} << "--hold";
        QTest::newRow("simbolo 18") << QStringList{"--odds", "--hold", "1,2,3,4,18"} << "da 1 a 17";
        QTest::newRow("rullo vuoto") << QStringList{"--odds", "--hold", "1,,3,4,5"} << "--hold";
        QTest::newRow("zero giri") << QStringList{"--odds", "--simulate", "0"} << "--simulate";
        QTest::newRow("giri oltre 64 bit") << QStringList{"--odds", "--simulate", "99999999999999999999"} << "--simulate";
        QTest::newRow("seme negativo") << QStringList{"--odds", "--simulate", "10", "--seed", "-1"} << "--seed";
        QTest::newRow("giri rigiocati zero") << QStringList{"--odds", "--replay-spins", "0"} << "--replay-spins vuole";
        QTest::newRow("giri rigiocati troppi") << QStringList{"--odds", "--replay-spins=1000000001"} << "«1000000001»";
        QTest::newRow("zero thread") << QStringList{"--odds", "--threads", "0"} << "--threads vuole un numero di thread da 1 a 256";
        QTest::newRow("thread troppi") << QStringList{"--odds", "--threads=257"} << "«257»";
        QTest::newRow("opzione sconosciuta") << QStringList{"--odds", "--fast"} << "sconosciuta «--fast»";
        QTest::newRow("ripetuta") << QStringList{"--odds", "--json", "--json"} << "due volte";
        QTest::newRow("valore a un interruttore") << QStringList{"--odds", "--json=yes"} << "non vuole un valore";
        QTest::newRow("caratteri di controllo") << QStringList{"--odds", "--stake", "1\x1b[2J"} << "«1?[2J»";
    }
    void badOptionsExitWithStatusTwo()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        std::vector<std::string> list;
        for (const QString &a : args)
            list.push_back(a.toStdString());
        const Run r = runOdds(list);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.empty());
        QVERIFY2(QString::fromStdString(r.err).contains(message), r.err.c_str());
        QVERIFY(QString::fromStdString(r.err).contains("Uso: borvantia --odds"));
    }

    void jsonHoldsExactlyTheSheetsKeys()
    {
        const Run r = runOdds({"--odds", "--json", "--stake", "7", "--level", "3", "--hold", "9,9,9,2,2",
                               "--simulate", "1000", "--seed=42", "--replay-spins", "3000"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.empty());
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json.keys(), (QStringList{"hold", "hunt", "hunt_probability", "kinds", "level_without_holds",
                                           "paytable_return", "pull_at_once", "reel_results", "simulation",
                                           "whole_game", "win_probability"}));
        const QStringList ways = {"best_play", "no_click", "once_per_appearance"};
        const QJsonObject whole = json["whole_game"].toObject();
        QCOMPARE(whole.keys(), (QStringList{"return", "return_without_hunt", "stake", "stationary"}));
        QCOMPARE(whole["stake"].toInt(), 7);
        QCOMPARE(whole["stationary"].toArray().size(), 4);
        const QStringList waysAndCatch = {"best_play", "catch", "no_click", "once_per_appearance"};
        QCOMPARE(whole["return"].toObject().keys(), waysAndCatch);
        QCOMPARE(whole["return"].toObject()["catch"].toObject().keys(), (QStringList{"50", "80"}));
        const QJsonObject pull = json["pull_at_once"].toObject();
        QCOMPARE(pull.keys(), (QStringList{"reaction", "return", "seed", "spins", "standard_error"}));
        QCOMPARE(pull["seed"].toInteger(), 42);
        QCOMPARE(pull["spins"].toInteger(), 3000);
        QCOMPARE(pull["reaction"].toObject().keys(),
                 (QStringList{"log_spread", "median_ms", "return", "standard_error"}));
        QCOMPARE(pull["reaction"].toObject()["median_ms"].toInt(), 350);
        QCOMPARE(pull["return"].toObject().keys(), ways);
        QCOMPARE(pull["standard_error"].toObject().keys(), ways);
        QCOMPARE(json["reel_results"].toInteger(), 1419857);
        QCOMPARE(json["kinds"].toObject()["three_and_pair"].toInteger(), 2720);
        QCOMPARE(json["kinds"].toObject().keys(),
                 (QStringList{"five", "four", "none", "pair", "three", "three_and_pair", "two_pairs"}));
        const QJsonArray rows = json["paytable_return"].toArray();
        QCOMPARE(rows.size(), 400);
        QCOMPARE(rows[6 * 4 + 2].toObject()["stake"].toInt(), 7);
        QCOMPARE(rows[6 * 4 + 2].toObject()["level"].toInt(), 3);
        QCOMPARE(rows[6 * 4 + 2].toObject()["return_to_player"].toDouble(), sheet.row(7, 3).returnToPlayer);
        QCOMPARE(rows[0].toObject().keys(), (QStringList{"expected_payout", "level", "return_to_player", "stake"}));
        QCOMPARE(json["hunt"].toArray()[3].toObject().keys(),
                 (QStringList{"best_play", "catch", "level", "no_click", "once_per_appearance"}));
        const QJsonObject level = json["level_without_holds"].toObject();
        QCOMPARE(level.keys(), (QStringList{"below_bottom_per_spin", "beyond_top_per_spin", "stationary"}));
        QCOMPARE(level["stationary"].toArray().size(), 4);

        const QJsonObject hold = json["hold"].toObject();
        QCOMPARE(hold.keys(), (QStringList{"choices", "level", "reels", "stake"}));
        QCOMPARE(hold["stake"].toInt(), 7);
        QCOMPARE(hold["reels"].toArray(), (QJsonArray{9, 9, 9, 2, 2}));
        QCOMPARE(hold["choices"].toArray().size(), 32);
        const QJsonObject best = hold["choices"].toArray()[0].toObject();
        QCOMPARE(best.keys(), (QStringList{"expected_change", "held", "with_hunt"}));
        QCOMPARE(best["with_hunt"].toObject().keys(), waysAndCatch);

        const QJsonObject sim = json["simulation"].toObject();
        QCOMPARE(sim.keys(), (QStringList{"all_agree", "checks", "kinds", "level_share", "seed", "spins", "stake"}));
        QCOMPARE(sim["stake"].toInt(), 7);
        QCOMPARE(sim["checks"].toArray().size(), 7 + 4 + 1 + 3);
        QCOMPARE(sim["checks"].toArray()[0].toObject().keys(),
                 (QStringList{"agrees", "exact", "figure", "simulated", "standard_error"}));
        QCOMPARE(sim["spins"].toInteger(), 1000);
        QCOMPARE(sim["seed"].toInteger(), 42);

        // Counts are written as integers; every other number with 12 significant digits or more.
        static const QRegularExpression number(QStringLiteral("\"(\\w+)\": (-?[0-9][0-9.eE+-]*)"));
        const QStringList counted = {"reel_results", "none", "pair", "two_pairs", "three", "three_and_pair", "four",
                                     "five", "stake", "level", "spins", "seed", "figure", "median_ms"};
        for (auto it = number.globalMatch(QString::fromStdString(r.out)); it.hasNext();) {
            const auto m = it.next();
            const QString digits = m.captured(2).section(QRegularExpression("[eE]"), 0, 0).remove('-').remove('.');
            if (counted.contains(m.captured(1)))
                QVERIFY2(!m.captured(2).contains('.'), qPrintable(m.captured(0)));
            else
                QVERIFY2(digits.size() - digits.indexOf(QRegularExpression("[1-9]")) >= 12, qPrintable(m.captured(0)));
        }
    }

    void jsonNumbersKeepTwelveDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("intero") << -3.0 << "-3.00000000000";
        QTest::newRow("metà") << 0.5 << "0.500000000000";
        QTest::newRow("zero") << 0.0 << "0.00000000000";
        QTest::newRow("piccolo") << 0.00001 << "1.00000000000e-05";
        QTest::newRow("diciassette cifre") << 0.1 + 0.2 << "0.30000000000000004";
    }
    void jsonNumbersKeepTwelveDigits()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(jsonNumber(value)), text);
        QCOMPARE(std::stod(jsonNumber(value)), value);
    }

    void pageNamesTheRowAsked()
    {
        const Run r = runOdds({"--odds", "--stake", "25", "--level", "2", "--hold", "1,1,14,15,16"});
        QCOMPARE(r.status, 0);
        const QString page = QString::fromStdString(r.out);
        QVERIFY(page.contains("PUNTATA 25$, BONUS X 2"));
        QVERIFY(page.contains("1 (lettera i), 1 (lettera i), 14 (trombetta)"));
        QVERIFY(page.contains("742.560"));
        QVERIFY(!page.contains("SIMULAZIONE"));
        // The help answers on standard output and succeeds.
        const Run help = runOdds({"--odds", "--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(QString::fromStdString(help.out).contains("--simulate N"));
    }
};

QTEST_APPLESS_MAIN(OddsTest)
#include "test_odds.moc"
