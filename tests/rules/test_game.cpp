// The game without a window: whole games played through the game object with
// a scripted host that answers its boxes and records what it was told.

#include <QtTest>

#include <array>
#include <climits>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "bonus/hunt_rules.h"
#include "business/catalogue.h"
#include "core/rule_constants.h"
#include "game/game.h"
#include "bonus/ticker_motion.h"
#include "slot/paytable.h"
#include "slot/spin_speech.h"

using namespace borvantia;

namespace {

struct ScriptedHost final : GameHost {
    std::deque<BoxAnswer> answers;  // Yes/No boxes take the next; an empty queue answers No
    std::vector<std::string> boxes;
    std::vector<std::string> sentences;
    std::vector<unsigned> changes;
    int began = 0, loaded = 0, ending = 0;
    // Runs while a box is open, as a timer tick would.
    std::function<void()> whileBoxOpen;
    // Where the boxes go in order with what else happened, when set.
    std::vector<std::string> *log = nullptr;

    BoxAnswer ask(const std::string &text, BoxButtons buttons, BoxIcon, const std::string &) override
    {
        boxes.push_back(text);
        if (log)
            log->push_back("box " + text);
        if (whileBoxOpen) {
            auto run = std::move(whileBoxOpen);
            whileBoxOpen = nullptr;
            run();
        }
        if (buttons == BoxButtons::Ok)
            return BoxAnswer::Ok;
        if (answers.empty())
            return BoxAnswer::No;
        const BoxAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    int32_t secondsSinceMidnight() override { return 3600; }
    void letEventsRun() override {}
    void changedState(unsigned what) override { changes.push_back(what); }
    void newGameBegan() override { ++began; }
    void savedGameLoaded() override { ++loaded; }
    void moneyRanOut() override { ++ending; }
    void tellPlayer(const std::string &sentence) override { sentences.push_back(sentence); }

    bool changed(unsigned flag) const
    {
        for (unsigned c : changes)
            if (c & flag)
                return true;
        return false;
    }
};

struct Played {
    ScriptedHost host;
    Game game{host};
    Played() { game.newGame(); }
    GameState &s() { return game.state(); }
};

using Reels = std::array<int16_t, 5>;

// A board that draws nothing but writes down every step it is asked to
// draw, runs the two timers as flags, and may act in a step (as a player
// may while events run there).
struct ScriptedBoard final : BoardHost {
    std::vector<std::string> steps;
    bool reelTimer = false, huntTimer = false;
    int huntInterval = 0;
    std::vector<std::string> told, spoken, huntWords, ticker;
    // Runs once at the first step whose name starts with its key.
    std::string actAt;
    std::function<void()> act;

    void step(const std::string &name)
    {
        steps.push_back(name);
        if (act && name.rfind(actAt, 0) == 0) {
            auto run = std::move(act);
            act = nullptr;
            run();
        }
    }
    void startReelTimer() override { reelTimer = true; }
    void stopReelTimer() override { reelTimer = false; }
    void startHuntTimer(int intervalMs) override
    {
        huntTimer = true;
        huntInterval = intervalMs;
    }
    void stopHuntTimer() override { huntTimer = false; }
    void leverPulled() override { step("leverPulled"); }
    void leverMoved(int position) override { step("lever " + std::to_string(position)); }
    void reelsStopped() override { step("reelsStopped"); }
    void groupFlashed() override { step("groupFlashed"); }
    void groupPaid(double, bool holdsOffered) override { step(holdsOffered ? "groupPaid, holds" : "groupPaid"); }
    void paytableRedrawn() override { step("paytableRedrawn"); }
    void bonusLabelFlashed(int32_t) override { step("bonusLabelFlashed"); }
    void cellPaid(int16_t symbol, int16_t size) override
    {
        step("cellPaid " + std::to_string(symbol) + " " + std::to_string(size));
    }
    void holdsWithdrawn() override { step("holdsWithdrawn"); }
    void spinLost(double) override { step("spinLost"); }
    void stakeButtonsFreed() override { step("stakeButtonsFreed"); }
    void spinTold(const std::string &sentence, const std::string &said) override
    {
        told.push_back(sentence);
        spoken.push_back(said);
        step("told " + sentence);
    }
    void spinSettled() override { step("spinSettled"); }
    void tickerMessage(const std::string &text, int32_t, int16_t) override
    {
        ticker.push_back(text);
        step("ticker " + text);
    }
    void huntStarting(int16_t symbol, int16_t ticks, int16_t) override
    {
        step("huntStarting " + std::to_string(symbol) + " " + std::to_string(ticks));
    }
    void huntPoppedUp() override { step("huntPoppedUp"); }
    void huntCountedDown(const std::string &status) override { step("countedDown " + status); }
    void huntOutcomeShown(const std::string &outcome) override { step("outcome " + outcome); }
    void huntSurfaceCleared() override { step("huntSurfaceCleared"); }
    void huntEnded() override { step("huntEnded"); }
    void huntSaid(const std::string &sentence) override
    {
        huntWords.push_back(sentence);
        step("huntSaid " + sentence);
    }
    void huntFound(const std::string &sentence) override
    {
        huntWords.push_back(sentence);
        step("huntFound " + sentence);
    }
    void huntWrongShown(const std::string &shown) override { step("wrongShown " + shown); }

    bool saw(const std::string &name) const
    {
        for (const std::string &s : steps)
            if (s.rfind(name, 0) == 0)
                return true;
        return false;
    }
};

// A game on a scripted board; the boxes go into the board's steps.
struct Playing {
    ScriptedHost host;
    ScriptedBoard board;
    Game game{host, board};
    Playing()
    {
        host.log = &board.steps;
        game.newGame();
    }
    GameState &s() { return game.state(); }

    // A spin pulled with the lever at rest, whose reels all stop on
    // `symbols` at the next tick of the reel timer.
    void pullTo(const std::array<int16_t, 5> &symbols)
    {
        game.pull(kLeverRest);
        for (int i = 0; i < kReels; ++i) {
            s().ReelSymbol[i] = symbols[size_t(i)];
            s().ReelStep[i] = 0;
            s().ReelStopAt[i] = 1;
            s().ReelStopped[i] = 0;
        }
    }
    // The same, and that tick comes now.
    void spinTo(const std::array<int16_t, 5> &symbols)
    {
        pullTo(symbols);
        game.reelTick();
    }
};

}  // namespace

class GameObject : public QObject {
    Q_OBJECT
private slots:
    void newGameGivesTheFirstGame()
    {
        Played p;
        QCOMPARE(p.s().Money, 100);
        QCOMPARE(p.s().Bet, int16_t(10));
        QCOMPARE(p.s().BonusLevel, int16_t(1));
        QCOMPARE(p.s().owned(0), int16_t(1));
        QVERIFY(p.s().Payout[17][5] > 0);
        QCOMPARE(p.game.number(), 1u);
        QCOMPARE(p.host.began, 1);
        QVERIFY(!p.host.changes.empty() && p.host.changes.back() == changed::Everything);
        QCOMPARE(p.game.history().spins(), uint64_t(0));
    }

    // One box and one new game, however often the game over is asked for
    // while its box is open.
    void gameOverIsOneBoxAndOneNewGame()
    {
        Played p;
        p.s().Money = 0;
        p.host.whileBoxOpen = [&p] { p.game.gameOver(); };
        p.game.gameOver();
        QCOMPARE(p.host.boxes, std::vector<std::string>{"HAI FINITO I TUOI SOLDI!!"});
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.host.began, 2);
        QCOMPARE(p.host.ending, 1);
        QCOMPARE(p.s().Money, 100);
        QVERIFY(!p.game.isOver());
        QCOMPARE(p.host.sentences.back(), std::string("Nuova partita, denaro 100$"));
    }

    void newGameOnlyOnYes()
    {
        Played p;
        p.s().Money = 555;
        QVERIFY(!p.game.offerNewGame());
        QCOMPARE(p.s().Money, 555);
        p.host.answers = {BoxAnswer::Yes};
        QVERIFY(p.game.offerNewGame());
        QCOMPARE(p.s().Money, 100);
        QCOMPARE(p.host.boxes.back(), std::string("Avviare una Nuova Partita?"));
    }

    void purchase()
    {
        Played p;
        p.s().Money = 1000;
        p.host.answers = {BoxAnswer::Yes};
        QCOMPARE(p.game.buy(4), Purchase::Bought);
        QCOMPARE(p.s().Money, 500);
        QCOMPARE(p.s().owned(4), int16_t(1));
        QVERIFY(p.host.changed(changed::Money));
        QCOMPARE(p.host.sentences.back(), std::string("Acquistato Alberghi Classe 1 per 500$, denaro 500$"));

        p.host.answers = {BoxAnswer::Yes};
        QCOMPARE(p.game.buy(4), Purchase::AlreadyOwned);
        QCOMPARE(p.host.boxes.back(), std::string("Immobile gia' Acquistato"));
        QCOMPARE(p.game.buy(5), Purchase::Declined);  // answered No
        QCOMPARE(p.s().owned(5), int16_t(0));

        // A purchase that would leave nothing ends the game.
        p.s().Money = 600;
        p.host.answers = {BoxAnswer::Yes};
        QCOMPARE(p.game.buy(5), Purchase::GameLost);
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.s().owned(5), int16_t(0));
    }

    // A game lost while the question is open buys nothing in the next one.
    void purchaseQuestionOutlivedByItsGame()
    {
        Played p;
        p.host.answers = {BoxAnswer::Yes};
        p.host.whileBoxOpen = [&p] { p.game.newGame(); };
        QCOMPARE(p.game.buy(1), Purchase::Declined);
        QCOMPARE(p.s().owned(1), int16_t(0));
        QCOMPARE(p.s().Money, 100);
    }

    void saleCreditsTheBank()
    {
        Played p;
        p.s().workDone(0, 0) = 1;
        p.s().WorkCost[0][0] = 150;
        p.host.answers = {BoxAnswer::Yes};
        QCOMPARE(p.game.sell(0), Sale::Sold);
        QCOMPARE(p.s().BankBalance, 75);
        QCOMPARE(p.s().owned(0), int16_t(0));
        QCOMPARE(p.s().workDone(0, 0), int16_t(0));
        QVERIFY(p.host.changed(changed::Bank));
        QCOMPARE(p.game.sell(0), Sale::NotOwned);
    }

    void works()
    {
        Played p;
        p.s().WorkCost[2][0] = 150;
        QCOMPARE(p.game.doWork(2), Work::TooDear);
        QCOMPARE(p.host.boxes.back(), std::string("Non hai Abbastanza Money per fare altre Manutenzioni"));
        p.s().Money = 151;
        QCOMPARE(p.game.doWork(2), Work::Done);
        QCOMPARE(p.s().Money, 1);
        QCOMPARE(p.s().workDone(2, 0), int16_t(1));
        QCOMPARE(p.host.sentences.back(), std::string("Impianti eseguito per 150$, denaro 1$"));
        QCOMPARE(p.game.doWork(2), Work::AlreadyDone);
        p.s().SelKind = 1;  // a hotel the player does not own
        QCOMPARE(p.game.doWork(0), Work::NotOwned);
    }

    // Each refusal gives the rule's own reason.
    void bankRefusalsSayWhy_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("balance");
        QTest::addColumn<QString>("said");
        QTest::newRow("withdrawal") << 0 << 100 << 300 << "Prelevati 100$, conto 200$, denaro 200$";
        QTest::newRow("withdrawal, too little in the bank")
            << 0 << 100 << 150 << "Prelievo rifiutato: in banca devono restare almeno 100$, conto 150$, denaro 100$";
        QTest::newRow("withdrawal, money at its top")
            << 0 << INT_MAX << 1000
            << "Prelievo rifiutato: il denaro non puo' crescere oltre, conto 1000$, denaro 2147483647$";
        QTest::newRow("deposit, too little money")
            << 1 << 150 << 0 << "Versamento rifiutato: il denaro deve restare di almeno 100$, conto 0$, denaro 150$";
        QTest::newRow("deposit, account at its top")
            << 1 << 1000 << INT_MAX
            << "Versamento rifiutato: il conto non puo' crescere oltre, conto 2147483647$, denaro 1000$";
        QTest::newRow("close") << 2 << 100 << 50 << "Conto estinto, conto 0$, denaro 150$";
        // Near the top of the range only what fits moves, and the words say how much.
        QTest::newRow("withdrawal, money near its top")
            << 0 << INT_MAX - 40 << 1000 << "Prelevati 40$, conto 960$, denaro 2147483647$";
        QTest::newRow("deposit, account near its top")
            << 1 << 1000 << INT_MAX - 40 << "Versati 40$, conto 2147483647$, denaro 960$";
    }
    void bankRefusalsSayWhy()
    {
        QFETCH(int, button);
        QFETCH(int, money);
        QFETCH(int, balance);
        QFETCH(QString, said);
        Played p;
        p.s().Money = money;
        p.s().BankBalance = balance;
        QCOMPARE(QString::fromStdString(p.game.bank(static_cast<BankButton>(button))), said);
        QCOMPARE(QString::fromStdString(p.host.sentences.back()), said);
        QVERIFY(p.host.changed(changed::Money));
    }

    void inspectionFinesOrEndsTheGame()
    {
        Played p;
        p.s().InspectionTicks = static_cast<int16_t>(p.s().InspectionPeriod - 1);
        p.s().PermitTicks = 5;
        for (int w = 0; w < kWorks; ++w)
            p.s().WorkCost[w][0] = 100;
        p.s().Money = 5000;
        p.game.clockTick();
        QCOMPARE(p.s().Money, 5000 - 2 * 600);
        QVERIFY(p.host.changed(changed::Money));

        // A fine the money cannot cover is a game over.
        p.s().InspectionTicks = static_cast<int16_t>(p.s().InspectionPeriod - 1);
        p.s().Money = 1200;
        p.game.clockTick();
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.host.boxes.back(), std::string("HAI FINITO I TUOI SOLDI!!"));
        QCOMPARE(p.s().Money, 100);
    }

    // A tick that comes while the clock's own box is open is let go.
    void clockTicksWaitForTheirBox()
    {
        Played alone, nested;
        for (Played *p : {&alone, &nested}) {
            p->s().InspectionTicks = static_cast<int16_t>(p->s().InspectionPeriod - 1);
            p->s().PermitTicks = 5;
        }
        nested.host.whileBoxOpen = [&nested] { nested.game.clockTick(); };
        alone.game.clockTick();
        nested.game.clockTick();
        QCOMPARE(nested.s().InspectionTicks, alone.s().InspectionTicks);
        QCOMPARE(nested.s().PermitTicks, alone.s().PermitTicks);
        QCOMPARE(nested.host.boxes, alone.host.boxes);
    }

    // A minute before an inspection the player is told what it would fine.
    void inspectionIsAnnouncedAMinuteBefore()
    {
        Played p;
        for (int w = 0; w < kWorks; ++w)
            p.s().WorkCost[w][0] = 100;
        p.s().InspectionTicks = static_cast<int16_t>(p.s().InspectionPeriod - 62);
        p.game.clockTick();
        QVERIFY(p.host.sentences.empty());
        p.game.clockTick();
        QCOMPARE(p.host.sentences, std::vector<std::string>{"Tra un minuto l'ispezione: multa prevista 1200$, denaro 100$"});
        p.game.clockTick();
        QCOMPARE(p.host.sentences.size(), size_t(1));
        QCOMPARE(p.game.clockOutlook(),
                 std::string("Prossima ispezione tra 0:59, multa prevista 1200$; permessi in scadenza tra 33:17"));
    }

    void aLoadReplacesTheGame()
    {
        Played p;
        GameState saved = p.s();
        saved.Money = 4321;
        saved.Bet = 7;
        p.game.load(saved);
        QCOMPARE(p.s().Money, 4321);
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.host.loaded, 1);
        QCOMPARE(p.game.history().points().back().money, 4321);
    }

    void stakeAndHolds()
    {
        Played p;
        p.game.changeStake(true);
        QCOMPARE(p.s().Bet, int16_t(11));
        QVERIFY(p.host.changed(changed::Stake));
        p.game.toggleHold(2);
        QCOMPARE(p.s().Hold[2], int16_t(1));
        p.game.toggleHold(2);
        QCOMPARE(p.s().Hold[2], int16_t(0));
    }

    // Saves and loads through the slots of a folder: the game goes to the
    // file and comes back whole; a game under another name is overwritten
    // only on the player's yes; a file that is no whole game leaves the game
    // in play as it was.
    void savesAndLoadsThroughTheSlots()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = dir.path().toStdString();
        const auto nameOf = [](const char *latin1) {
            const std::string text(latin1);
            return slotName(std::vector<uint8_t>(text.begin(), text.end()));
        };
        const auto fileOf = [&](int slot) {
            QFile f(dir.filePath(QString::fromStdString(slotFileName(slot))));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };

        Played p;
        p.s().Money = 288;
        const SlotSave first = p.game.save(folder, 3, nameOf("Andr\xE8"), 1000);
        QCOMPARE(int(first.outcome), int(SlotSave::Outcome::Saved));
        QVERIFY(p.host.boxes.empty());
        QCOMPARE(fileOf(3).size(), qsizetype(kPlayerFileSize));
        QCOMPARE(storedSlotName(first.bytes), std::string("Andr\xC3\xA8"));

        // Another name over it: asked, and No keeps the file as it was.
        p.s().Money = 50;
        const QByteArray before = fileOf(3);
        QCOMPARE(int(p.game.save(folder, 3, nameOf("ANNA"), 1000).outcome), int(SlotSave::Outcome::Declined));
        QCOMPARE(p.host.boxes.back(), std::string("Lo slot 4 contiene Andr\xC3\xA8, 288$: sovrascrivere?"));
        QCOMPARE(fileOf(3), before);
        // The same name again is not asked about.
        const size_t asked = p.host.boxes.size();
        QCOMPARE(int(p.game.save(folder, 3, nameOf("Andr\xE8"), 1000).outcome), int(SlotSave::Outcome::Saved));
        QCOMPARE(p.host.boxes.size(), asked);
        p.host.answers = {BoxAnswer::Yes};
        QCOMPARE(int(p.game.save(folder, 3, nameOf("ANNA"), 1000).outcome), int(SlotSave::Outcome::Saved));
        QCOMPARE(p.host.boxes.size(), asked + 1);

        // Loaded back: the saved game is the state, a game of its own.
        p.s().Money = 999;
        const SlotLoad back = p.game.loadSlot(folder, 3);
        QCOMPARE(int(back.outcome), int(SlotLoad::Outcome::Loaded));
        QCOMPARE(p.s().Money, 50);
        QCOMPARE(p.host.loaded, 1);
        QCOMPARE(storedSlotName(back.read.bytes), std::string("ANNA"));

        // Files that hold no whole game: the game in play stays.
        struct Case {
            const char *what;
            std::function<void(int slot)> make;
            SlotLoad::Outcome outcome;
        };
        const Case cases[] = {
            {"empty slot", [](int) {}, SlotLoad::Outcome::TooShort},
            {"cut short",
             [&](int slot) {
                 QFile f(dir.filePath(QString::fromStdString(slotFileName(slot))));
                 QVERIFY(f.open(QIODevice::WriteOnly));
                 f.write(before.left(100));
             },
             SlotLoad::Outcome::TooShort},
            {"impossible stake",
             [&](int slot) {
                 QByteArray bytes = before;
                 bytes[qsizetype(offsets::Bet)] = char(0xFF);
                 bytes[qsizetype(offsets::Bet) + 1] = char(0x7F);
                 QFile f(dir.filePath(QString::fromStdString(slotFileName(slot))));
                 QVERIFY(f.open(QIODevice::WriteOnly));
                 f.write(bytes);
             },
             SlotLoad::Outcome::Damaged},
            {"a folder",
             [&](int slot) { QVERIFY(QDir(dir.path()).mkdir(QString::fromStdString(slotFileName(slot)))); },
             SlotLoad::Outcome::Unusable},
        };
        int slot = 5;
        for (const Case &c : cases) {
            c.make(slot);
            p.s().Money = 777;
            const SlotLoad result = p.game.loadSlot(folder, slot);
            QVERIFY2(result.outcome == c.outcome, c.what);
            QVERIFY2(p.s().Money == 777, c.what);
            QVERIFY2(p.host.loaded == 1, c.what);
            ++slot;
        }
    }
    // ---- The spin, pulled and ticked to its settlement ---------------------------

    // A pull starts the reels; the lever springs back a notch a tick; the
    // last reel to stop settles the spin in that same tick.
    void aPullRunsTheReelsToASettlement()
    {
        Playing p;
        p.game.toggleHold(1);
        p.game.pull(20);
        QVERIFY(p.game.spinning());
        QVERIFY(p.board.reelTimer);
        QCOMPARE(p.s().LaunchPower, int16_t(20));
        const int16_t stopsAt = p.s().ReelStopAt[4];
        // A pull while the reels run starts nothing.
        p.game.pull(7);
        QCOMPARE(p.s().ReelStopAt[4], stopsAt);

        int ticks = 0;
        while (p.game.spinning() && ticks < 300) {
            p.game.reelTick();
            ++ticks;
        }
        QVERIFY(!p.game.spinning());
        QVERIFY(!p.board.reelTimer);
        // The lever was moved to 7 while running: it sprang back from there.
        QVERIFY(p.board.saw("lever 6"));
        QVERIFY(!p.board.saw("lever 19"));
        QCOMPARE(p.s().LaunchPower, kLeverRest);
        QCOMPARE(p.game.history().spins(), uint64_t(1));
        QCOMPARE(p.game.history().heldSpins(), uint64_t(1));  // the hold of reel 2
        QCOMPARE(p.board.told.size(), size_t(1));
        QVERIFY(p.board.told[0].rfind("Rulli: ", 0) == 0);
        QVERIFY(p.board.steps.back() == "spinSettled");
        QVERIFY(p.host.changed(changed::Reels));
        // Settled: the lever at rest starts the next spin.
        p.game.pull(kLeverRest);
        QVERIFY(p.game.spinning());
    }

    // ---- The paytable and the board's controls, kept by the game --------------

    // A game with no view at all pays by the paytable of the stake and level
    // in force, whatever changed them last.
    void aGameWithoutViewsPaysByTheNewPaytable_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("level");
        QTest::newRow("stake buttons, 10 to 20") << 0 << 20 << 1;
        QTest::newRow("stake button down to 9") << 1 << 9 << 1;
        QTest::newRow("a level reached by the tenth win") << 2 << 10 << 2;
        QTest::newRow("a level lost by the tenth loss") << 3 << 10 << 1;
        QTest::newRow("the stake lowered to the money after a spin") << 4 << 30 << 1;
        QTest::newRow("the stake lowered to the money after a hunt") << 5 << 40 << 1;
        QTest::newRow("a loaded game with a stale table") << 6 << 50 << 3;
        QTest::newRow("a new game after a stale table") << 7 << 10 << 1;
    }
    void aGameWithoutViewsPaysByTheNewPaytable()
    {
        QFETCH(int, change);
        QFETCH(int, bet);
        QFETCH(int, level);
        ScriptedHost host;
        Game game(host);  // no board
        game.newGame();
        GameState &s = game.state();
        const auto spin = [&](const Reels &reels) {
            game.pull(kLeverRest);
            for (int i = 0; i < kReels; ++i) {
                s.ReelSymbol[i] = reels[size_t(i)];
                s.ReelStep[i] = 0;
                s.ReelStopAt[i] = 1;
                s.ReelStopped[i] = 0;
            }
            game.reelTick();
        };
        switch (change) {
        case 0:
            for (int i = 0; i < 10; ++i)
                game.changeStake(true);
            break;
        case 1: game.changeStake(false); break;
        case 2:
            s.WinCount = 9;
            spin({1, 1, 2, 3, 4});  // a pair of ones: the tenth win
            break;
        case 3:
            s.BonusLevel = 2;
            computePayouts(s);
            s.LossCount = 9;
            s.Money = 1000;
            spin({1, 2, 3, 4, 6});  // the tenth loss
            break;
        case 4:
            s.Bet = 50;
            s.Money = 80;
            spin({1, 2, 3, 4, 6});  // 30 left, below the stake
            break;
        case 5:
            s.Bet = 50;
            s.Money = 190;
            game.startHunt(5, 1, 100);
            for (int ticks = 0; game.huntRunning() && ticks < 10; ++ticks)
                game.huntTick();  // time up without a find: 150 lost, 40 left
            break;
        case 6: {
            GameState saved = s;
            saved.Bet = 50;
            saved.BonusLevel = 3;
            for (auto &row : saved.Payout)
                for (int16_t &cell : row)
                    cell = 7;  // a table no stake makes
            game.load(saved);
            break;
        }
        case 7:
            for (auto &row : s.Payout)
                for (int16_t &cell : row)
                    cell = 7;
            game.newGame();
            break;
        }
        QCOMPARE(s.Bet, int16_t(bet));
        QCOMPARE(s.BonusLevel, int16_t(level));
        // Five of symbol 17 at that stake and level, as the rule computes it.
        const int16_t expected = int16_t(std::nearbyint(((1.4 * s.Bet) * 17) * s.BonusLevel));
        QCOMPARE(s.Payout[17][5], expected);
        s.Money = 10000;
        s.WinCount = 0;
        const int32_t before = s.Money;
        spin({17, 17, 17, 17, 17});
        QCOMPARE(s.Money - before, int32_t(expected));
    }

    // The words about the holds and the toggles always agree: the HOLD
    // toggles open with an offer, close with every redraw of the board while
    // the offer stands, and the spin's words say "HOLD disponibili" only when
    // the toggles are open at its end. The stake buttons close with the offer
    // and open with a lost spin, the offer standing.
    void holdWordsFollowTheToggles_data()
    {
        QTest::addColumn<int>("settlement");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("holdTurns");  // the offer as the rules keep it
        QTest::addColumn<bool>("stakeOpen");
        QTest::newRow("offer made") << 0 << true << 2 << false;
        QTest::newRow("offer with a level change") << 1 << false << 2 << true;
        QTest::newRow("offer with a lowered stake") << 2 << false << 2 << true;
        QTest::newRow("offer withdrawn") << 3 << false << 0 << true;
        QTest::newRow("offer, then the board refreshed") << 4 << false << 2 << true;
        QTest::newRow("offer, then a spin lost") << 5 << true << 2 << true;
    }
    void holdWordsFollowTheToggles()
    {
        QFETCH(int, settlement);
        QFETCH(bool, open);
        QFETCH(int, holdTurns);
        QFETCH(bool, stakeOpen);
        Playing p;
        QVERIFY(!p.game.holdTogglesOpen());
        QVERIFY(p.game.stakeButtonsOpen());
        p.s().Money = 1000;
        switch (settlement) {
        case 0: p.spinTo({3, 3, 7, 1, 9}); break;
        case 1:
            p.s().WinCount = 9;
            p.spinTo({3, 3, 7, 1, 9});
            break;
        case 2:
            p.s().Money = 5;
            p.spinTo({1, 1, 7, 3, 9});  // pays 0: 5 left, below the stake of 10
            break;
        case 3:
            p.spinTo({3, 3, 7, 1, 9});
            p.spinTo({3, 3, 7, 1, 9});
            break;
        case 4:
            p.spinTo({3, 3, 7, 1, 9});
            p.game.refreshBoard();
            break;
        case 5:
            p.spinTo({3, 3, 7, 1, 9});
            p.spinTo({1, 2, 3, 4, 6});
            break;
        }
        QCOMPARE(p.game.holdTogglesOpen(), open);
        QCOMPARE(p.s().HoldTurns, int16_t(holdTurns));
        QCOMPARE(p.game.stakeButtonsOpen(), stakeOpen);
        const std::string &told = p.board.told.back();
        const bool saysHolds = told.find(kHoldsOfferedText) != std::string::npos;
        if (settlement != 5)  // a lost spin says nothing of the holds
            QCOMPARE(saysHolds, open || settlement == 4);
        if (settlement == 4)
            QVERIFY(p.host.changed(changed::Paytable));
    }

    // The reels held at the pull reach the history, whichever they are.
    void everyHeldReelReachesTheHistory_data()
    {
        QTest::addColumn<unsigned>("mask");
        QTest::newRow("none") << 0u;
        QTest::newRow("the first reel") << 1u;
        QTest::newRow("the second reel") << 2u;
        QTest::newRow("the last reel") << 16u;
        QTest::newRow("first and last") << 17u;
        QTest::newRow("all five") << 31u;
    }
    void everyHeldReelReachesTheHistory()
    {
        QFETCH(unsigned, mask);
        Playing p;
        for (int i = 0; i < kReels; ++i)
            if (mask & (1u << i))
                p.game.toggleHold(i);
        p.game.pull(kLeverRest);
        for (int ticks = 0; p.game.spinning() && ticks < 300; ++ticks)
            p.game.reelTick();
        QCOMPARE(p.game.history().spins(), uint64_t(1));
        QCOMPARE(p.game.history().heldSpins(), uint64_t(mask != 0 ? 1 : 0));
    }

    // What the panels and the ticker choose goes through the game.
    void choicesAreCommands()
    {
        Played p;
        p.game.chooseProperty(6);
        QCOMPARE(p.s().SelKind, int16_t(1));
        QCOMPARE(p.s().SelClass, int16_t(2));
        QVERIFY(p.host.changed(changed::Properties));
        p.game.chooseProperty(12);  // no such property: the choice stays
        QCOMPARE(p.s().SelKind, int16_t(1));
        p.game.setTickerLamp(kTickerBlinking);
        QCOMPARE(p.s().TickerLamp, kTickerBlinking);
        p.game.captureNormalColors(0x1234, 0x5678);
        QCOMPARE(p.s().NormalBackColor, 0x1234);
        QCOMPARE(p.s().NormalForeColor, 0x5678);
        p.game.newGame();  // a new game keeps the captured colours
        QCOMPARE(p.s().NormalBackColor, 0x1234);
    }

    // What a settlement draws, tells and records, by the reels it stops on.
    void aSettlementIsDrawnToldAndRecorded_data()
    {
        QTest::addColumn<Reels>("reels");
        QTest::addColumn<int>("winCount");
        QTest::addColumn<int>("money");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("lost") << Reels{1, 2, 3, 4, 6} << 0 << 90
                              << "Rulli: lettera i, punto esclamativo, barra, teiera, orologio. nessuna combinazione, "
                                 "persi 10$, denaro 90$"
                              << "" << QStringList{"reelsStopped", "spinLost", "stakeButtonsFreed", "told", "spinSettled"};
        // The level's redraw closes the HOLD toggles the group opened: the
        // offer stands, but nothing says holds can be made now.
        QTest::newRow("a pair of threes raises the level")
            << Reels{3, 1, 3, 2, 4} << 9 << 101
            << "Rulli: barra, lettera i, barra, punto esclamativo, teiera. coppia di barra, vinti 1$, "
               "bonus aumentato al livello 2, denaro 101$"
            << ""
            << QStringList{"reelsStopped", "groupFlashed", "groupPaid, holds", "paytableRedrawn", "bonusLabelFlashed",
                           "ticker WOW.. INCREMENTO DI UN BONUS ", "cellPaid 3 2", "told", "spinSettled"};
        QTest::newRow("a pair of dominos starts a hunt")
            << Reels{8, 8, 1, 2, 3} << 0 << 102
            << "Rulli: domino, domino, lettera i, punto esclamativo, barra. coppia di domino, vinti 2$, HOLD "
               "disponibili, denaro 102$. Caccia al simbolo: trova domino, 13 secondi"
            << "Caccia al simbolo: trova domino, 13 secondi"
            << QStringList{"reelsStopped", "groupFlashed", "groupPaid, holds", "cellPaid 8 2", "huntStarting 8 20",
                           "told", "spinSettled"};
    }
    void aSettlementIsDrawnToldAndRecorded()
    {
        QFETCH(Reels, reels);
        QFETCH(int, winCount);
        QFETCH(int, money);
        QFETCH(QString, told);
        QFETCH(QString, spoken);
        QFETCH(QStringList, drawn);
        Playing p;
        p.s().WinCount = int16_t(winCount);
        p.spinTo(reels);
        QCOMPARE(p.s().Money, money);
        QCOMPARE(p.board.told.size(), size_t(1));
        QCOMPARE(QString::fromStdString(p.board.told[0]), told);
        QCOMPARE(QString::fromStdString(p.board.spoken[0]), spoken);
        // The steps in their order, each once.
        QStringList steps;
        for (const std::string &step : p.board.steps) {
            const QString s = QString::fromStdString(step);
            for (const QString &name : drawn)
                if (s == name || (name == "told" && s.startsWith("told ")) || (name.startsWith("ticker") && s.startsWith(name)))
                    steps << name;
        }
        QCOMPARE(steps, drawn);
        QCOMPARE(p.game.history().spins(), uint64_t(1));
        QCOMPARE(p.game.history().points().back().money, money);
        const bool hunts = reels[0] == 8;
        QCOMPARE(p.game.huntRunning(), hunts);
        QCOMPARE(p.board.huntTimer, hunts);
        QCOMPARE(p.game.history().huntsStarted(), uint64_t(hunts ? 1 : 0));
        if (hunts) {
            QCOMPARE(p.s().HuntSymbol, int16_t(8));
            QCOMPARE(p.game.huntTimeLeft(), 20.0f);
            QCOMPARE(p.board.huntInterval, 630);
        }
    }

    // A pull while the settlement lets events run waits for its end: the
    // reels it settles stay as they stopped, and the next spin starts after.
    void aPullDuringTheSettlementIsServedAfterIt()
    {
        Playing p;
        p.s().WinCount = 9;
        p.pullTo({3, 1, 3, 2, 4});
        bool spunInside = true;
        p.board.actAt = "paytableRedrawn";
        p.board.act = [&p, &spunInside] {
            p.game.pull(15);
            spunInside = p.game.spinning() || p.s().ReelSymbol[1] != 1 || p.s().ReelStep[0] != 1;
        };
        p.game.reelTick();
        QVERIFY(!spunInside);
        QCOMPARE(p.s().Money, 101);
        QCOMPARE(p.s().BonusLevel, int16_t(2));
        QVERIFY(p.game.spinning());
        QVERIFY(p.board.reelTimer);
        QCOMPARE(p.s().LaunchPower, int16_t(15));
        for (int i = 0; i < kReels; ++i)
            QVERIFY(p.s().ReelStopAt[i] >= (i + 1) * 15);
    }

    // The last money lost in a settlement: the spin in the history and told,
    // then the one box, then the new game, with the reels and no hunt running.
    void aSettlementThatTakesTheLastMoneyEndsTheGame()
    {
        Playing p;
        p.s().Money = 10;
        p.spinTo({1, 2, 3, 4, 6});
        QCOMPARE(p.host.boxes, std::vector<std::string>{"HAI FINITO I TUOI SOLDI!!"});
        QCOMPARE(p.host.ending, 1);
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.s().Money, 100);
        QCOMPARE(p.s().Bet, int16_t(10));
        QVERIFY(!p.game.spinning());
        QVERIFY(!p.board.reelTimer);
        QCOMPARE(p.game.history().spins(), uint64_t(0));  // the new game's
        const auto at = [&p](const std::string &name) {
            for (size_t i = 0; i < p.board.steps.size(); ++i)
                if (p.board.steps[i].rfind(name, 0) == 0)
                    return int(i);
            return -1;
        };
        QCOMPARE(p.board.told[0],
                 std::string("Rulli: lettera i, punto esclamativo, barra, teiera, orologio. nessuna combinazione, persi "
                             "10$, denaro 0$"));
        QVERIFY(at("told ") >= 0 && at("told ") < at("box HAI FINITO"));
        QCOMPARE(p.board.told.size(), size_t(1));  // the money the old game left is not told again
    }

    // A new game begun while the settlement lets events run: nothing more of
    // the spin reaches it, neither its money, its news, its history nor its words.
    void aNewGameDuringTheSettlementTakesNothingOfIt()
    {
        Playing p;
        p.s().WinCount = 9;
        p.s().Money = 500;
        p.pullTo({3, 1, 3, 2, 4});
        p.host.answers = {BoxAnswer::Yes};
        p.board.actAt = "bonusLabelFlashed";
        p.board.act = [&p] { QVERIFY(p.game.offerNewGame()); };
        p.game.reelTick();
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.s().Money, 100);
        QCOMPARE(p.s().BonusLevel, int16_t(1));
        QCOMPARE(p.s().WinCount, int16_t(0));
        QCOMPARE(p.game.history().spins(), uint64_t(0));
        QVERIFY(p.board.told.empty());
        QVERIFY(p.board.ticker.empty());
        QVERIFY(!p.board.saw("spinSettled"));
        QVERIFY(!p.board.saw("cellPaid"));
    }

    // ---- The hunt, ticked, pressed and clicked --------------------------------------

    // Presses judged by the rules: the wanted symbol counts a find, another
    // costs the stake at once; then the time runs out and pays the find.
    void aHuntRightWrongAndTimedOut()
    {
        Playing p;
        QCOMPARE(p.game.pressHunt(8), HuntClick::Miss);  // no hunt runs
        p.game.startHunt(8, 2, 630);
        QVERIFY(p.game.huntRunning());
        QVERIFY(p.board.huntTimer);
        QCOMPARE(p.board.huntInterval, 630);
        p.game.huntTick();
        QVERIFY(p.board.saw("huntPoppedUp"));
        QVERIFY(p.board.saw("countedDown Trova domino: 3 volte in 1 s, o perdi 30$"));
        QCOMPARE(p.game.huntTimeLeft(), 1.0f);

        QCOMPARE(p.game.pressHunt(0), HuntClick::Miss);  // nothing on the surface
        QCOMPARE(p.game.pressHunt(8), HuntClick::Hit);
        QCOMPARE(p.s().HuntHits, int16_t(1));
        QCOMPARE(p.board.huntWords.back(), std::string("Trovato! trova domino, 1 secondo, trovati 1 di 3"));

        QCOMPARE(p.game.pressHunt(9), HuntClick::Wrong);
        QCOMPARE(p.s().Money, 90);
        QVERIFY(p.board.saw("wrongShown ERRATO PERDI 10$"));
        QCOMPARE(p.board.huntWords.back(), std::string("Sbagliato, persi 10$, denaro 90$"));
        QCOMPARE(p.game.history().wrongClicks(), uint64_t(1));
        QVERIFY(p.host.changed(changed::Money));

        // A click off the popped-up symbol's square is no press at all.
        QCOMPARE(p.game.clickHunt(float(p.s().HuntX - 20), float(p.s().HuntY - 20)), HuntClick::Miss);
        QCOMPARE(p.s().Money, 90);

        p.game.huntTick();  // the time is up: one find paid
        QVERIFY(!p.game.huntRunning());
        QVERIFY(!p.board.huntTimer);
        QCOMPARE(p.s().Money, 100);
        QCOMPARE(p.s().HuntHits, int16_t(0));
        QVERIFY(p.board.saw("outcome INCOMPLETO"));
        QCOMPARE(p.board.ticker.back(), std::string("OPS.. TEMPO SCADUTO PRENDI 10$"));
        QCOMPARE(p.board.huntWords.back(), std::string("Caccia al simbolo, tempo scaduto: presi 10$, denaro 100$"));
        QCOMPARE(p.game.history().huntsEnded(), uint64_t(1));
        QCOMPARE(p.game.history().huntsCompleted(), uint64_t(0));
        QVERIFY(p.board.saw("huntEnded"));
        // Over: neither a press nor a click counts.
        QCOMPARE(p.game.pressHunt(8), HuntClick::Miss);
        QCOMPARE(p.game.clickHunt(float(p.s().HuntX + 5), float(p.s().HuntY + 5)), HuntClick::Miss);
        QCOMPARE(p.s().HuntHits, int16_t(0));
    }

    // A hunt a settlement started: a click on the wanted symbol where it
    // popped up and two presses complete it at its next tick.
    void aHuntStartedBySpinIsCompleted()
    {
        Playing p;
        p.spinTo({8, 8, 1, 2, 3});
        QVERIFY(p.game.huntRunning());
        const int32_t money = p.s().Money;
        p.game.huntTick();
        p.s().HuntShown = 8;  // as if the wanted symbol had popped up
        QCOMPARE(p.game.clickHunt(float(p.s().HuntX + 5), float(p.s().HuntY + 5)), HuntClick::Hit);
        QCOMPARE(p.game.pressHunt(8), HuntClick::Hit);
        QCOMPARE(p.game.pressHunt(8), HuntClick::Hit);
        p.game.huntTick();
        QVERIFY(!p.game.huntRunning());
        QVERIFY(!p.board.huntTimer);
        QVERIFY(p.board.saw("outcome COMPLETATO"));
        QCOMPARE(p.s().Money, money + 30);
        QCOMPARE(p.board.huntWords.back(),
                 "Caccia al simbolo completata, vinti 30$, denaro " + std::to_string(money + 30) + "$");
        QCOMPARE(p.game.history().huntsCompleted(), uint64_t(1));
    }

    // The time up takes the last money: the one box, a new game, and nothing
    // of the hunt left running in it.
    void aHuntThatTakesTheLastMoneyEndsTheGame()
    {
        Playing p;
        p.s().Money = 20;
        p.game.startHunt(8, 1, 630);
        p.game.huntTick();
        QCOMPARE(p.host.boxes, std::vector<std::string>{"HAI FINITO I TUOI SOLDI!!"});
        QCOMPARE(p.host.ending, 1);
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.s().Money, 100);
        QCOMPARE(p.s().HuntHits, int16_t(0));
        QVERIFY(!p.game.huntRunning());
        QVERIFY(!p.board.huntTimer);
        QCOMPARE(p.board.huntWords.back(), std::string("Caccia al simbolo, tempo scaduto: persi 30$, denaro -10$"));
        QCOMPARE(p.game.history().huntsEnded(), uint64_t(0));  // the new game's
        QCOMPARE(p.game.pressHunt(8), HuntClick::Miss);
    }

    // A new game begun while the hunt's outcome blocks the window: the tick
    // stops there, and its payment, news and words reach nothing.
    void aNewGameDuringTheHuntsOutcomeTakesNothingOfIt()
    {
        Playing p;
        p.s().Money = 300;
        p.game.startHunt(8, 1, 630);
        p.host.answers = {BoxAnswer::Yes};
        p.board.actAt = "outcome";
        p.board.act = [&p] { QVERIFY(p.game.offerNewGame()); };
        p.game.huntTick();
        QCOMPARE(p.game.number(), 2u);
        QCOMPARE(p.s().Money, 100);
        QVERIFY(!p.game.huntRunning());
        QVERIFY(!p.board.huntTimer);
        QVERIFY(p.board.ticker.empty());
        QVERIFY(p.board.huntWords.empty());
        QVERIFY(!p.board.saw("huntEnded"));
        QCOMPARE(p.game.history().huntsEnded(), uint64_t(0));
        // The timer's next tick finds no hunt to play.
        QCOMPARE(p.game.pressHunt(8), HuntClick::Miss);
    }
};

QTEST_APPLESS_MAIN(GameObject)
#include "test_game.moc"
