// The game without a window: whole games played through the game object with
// a scripted host that answers its boxes and records what it was told.

#include <QtTest>

#include <climits>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "business/catalogue.h"
#include "core/rule_constants.h"
#include "game/game.h"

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

    BoxAnswer ask(const std::string &text, BoxButtons buttons, BoxIcon, const std::string &) override
    {
        boxes.push_back(text);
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
};

QTEST_APPLESS_MAIN(GameObject)
#include "test_game.moc"
