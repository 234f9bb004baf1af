// The player's record as rules: games counted once across saves, loads,
// closings and kills; the best games' order and cut at ten; the file's codec
// against damaged, foreign and future bytes; the file written whole even when
// the writer dies in the middle, and set aside when it is damaged; two copies
// of the game writing in turn, merged under a lock; a link to a record
// followed; the game kept for later, its file and its place in the record;
// names printed without control characters.

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <optional>
#include <map>
#include <random>
#include <set>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "business/catalogue.h"
#include "core/random.h"
#include "persistence/player_file.h"
#include "record/kept_game.h"
#include "record/record.h"
#include "record/record_file.h"
#include "record/record_report.h"

using namespace borvantia;

namespace {

Figures spins(uint64_t n, int64_t stake = 10, int64_t back = 0)
{
    Figures f;
    f.spins = n;
    f.staked = static_cast<int64_t>(n) * stake;
    f.returned = back;
    f.expectedReturned = 0.7 * static_cast<double>(f.staked);
    f.expectedVariance = 4.0 * static_cast<double>(n);
    return f;
}

std::vector<uint8_t> bytesOf(std::initializer_list<uint8_t> b) { return b; }

Record sampleRecord()
{
    RecordBook book({}, 1000);
    book.begin(1000, 100);
    Figures f = spins(40, 10, 380);
    f.wins = 12;
    f.hunts = 3;
    f.huntsWon = 1;
    f.huntMoney = -25;
    f.inspections = 2;
    f.fined = 1;
    f.fines = 180;
    book.update(f, 740, 95.5, 1100);
    book.saved(4, "Zoë€", 0x1234567890abcdefULL, 1100);
    book.end(GameEnd::GameOver, 1200);
    book.begin(1200, 100);
    book.update(spins(3), -5, 2, 1210);  // a money below zero stays as it is
    return book.record();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


}  // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    // ---- Counting -------------------------------------------------------------

    void gameOverCountsTheGameAndEntersTheTable()
    {
        RecordBook book({}, 0);
        book.begin(10, 100);
        book.update(spins(5), 150, 1, 11);
        book.update(spins(9), 60, 1, 12);  // running totals: only 4 more
        QCOMPARE(book.record().totals.spins, uint64_t(9));
        QCOMPARE(book.record().games, uint64_t(1));
        QCOMPARE(book.end(GameEnd::GameOver, 13), 1);
        const Record &r = book.record();
        QCOMPARE(r.totals.staked, int64_t(90));
        QCOMPARE(r.bestMoney, 150);
        QCOMPARE(r.longestSpins, uint64_t(9));
        QCOMPARE(r.openGameId, uint64_t(0));
        QCOMPARE(bestGames(r).front().end, GameEnd::GameOver);
        QVERIFY(!book.playing());

        // A game never played is no game, unless its money ran out.
        book.begin(20, 100);
        book.end(GameEnd::NewGame, 21);
        QCOMPARE(book.record().games, uint64_t(1));
        book.begin(22, 100);
        book.end(GameEnd::GameOver, 23);
        QCOMPARE(book.record().games, uint64_t(2));
    }

    // Saved in slot 3, played on, loaded back: one game, every spin counted once.
    void saveAndLoadOfTheSameGameCountsOnce()
    {
        RecordBook book({}, 0);
        book.begin(0, 100);
        book.update(spins(10), 200, 30, 30);
        const uint64_t saved = fingerprint(bytesOf({1, 2, 3}));
        book.saved(3, "Ugo", saved, 30);
        book.update(spins(25), 120, 30, 60);
        book.loaded(3, "Ugo", saved, 60, 200);
        // The history of the loaded game starts from zero.
        book.update(spins(5), 260, 10, 70);
        const Record &r = book.record();
        QCOMPARE(r.games, uint64_t(1));
        QCOMPARE(r.totals.spins, uint64_t(30));
        QCOMPARE(r.entries.size(), std::size_t(1));
        QCOMPARE(r.entries[0].spins, uint64_t(30));
        QCOMPARE(r.entries[0].seconds, uint64_t(70));
        QCOMPARE(r.entries[0].bestMoney, 260);
        QCOMPARE(r.entries[0].slotName, std::string("Ugo"));
    }

    // The program closed mid-game, started again, the save loaded: the same
    // game goes on; the new game of the start-up, unplayed, is not one.
    void closedProgramThenLoadGoesOnWithTheSameGame()
    {
        const uint64_t saved = fingerprint(bytesOf({9, 9}));
        Record written;
        {
            RecordBook book({}, 0);
            book.begin(0, 100);
            book.update(spins(12), 300, 60, 100);
            book.saved(7, "Ada", saved, 100);
            book.update(spins(14), 280, 0, 130);
            book.end(GameEnd::ProgramClosed, 130);
            written = decodeRecord(encodeRecord(book.record())).record;
        }
        RecordBook book(written, 500);
        book.begin(500, 100);
        book.loaded(7, "Ada", saved, 510, 300);
        book.update(spins(6), 350, 0, 520);
        const Record &r = book.record();
        QCOMPARE(r.games, uint64_t(1));
        QCOMPARE(r.totals.spins, uint64_t(20));
        QCOMPARE(book.current()->spins, uint64_t(20));
        QCOMPARE(book.current()->end, GameEnd::InProgress);
        QCOMPARE(bestGames(r).size(), std::size_t(1));
        QCOMPARE(bestGames(r).front().bestMoney, 350);

        // Other bytes in the slot (an edited file, another copy's save): a new game.
        book.loaded(7, "Ada", saved + 1, 530, 300);
        QCOMPARE(bestGames(book.record()).front().end, GameEnd::OtherLoaded);
        book.update(spins(1), 300, 0, 540);
        QCOMPARE(book.record().games, uint64_t(2));
    }

    // Killed while playing: the game written last is closed as interrupted
    // at the next start, with what was written of it, and counted once.
    void killedProgramLeavesAnInterruptedGame()
    {
        RecordBook before({}, 0);
        before.begin(0, 100);
        before.update(spins(8), 180, 0, 50);
        const Record written = decodeRecord(encodeRecord(before.record())).record;
        QCOMPARE(written.openGameId, before.current()->id);

        RecordBook after(written, 900);
        QVERIFY(!after.playing());
        QCOMPARE(after.record().openGameId, uint64_t(0));
        QCOMPARE(after.record().games, uint64_t(1));
        QCOMPARE(after.record().totals.spins, uint64_t(8));
        QCOMPARE(bestGames(after.record()).front().end, GameEnd::Interrupted);
    }

    void bestGamesInOrderAndCutAtTen()
    {
        RecordBook book({}, 0);
        // Thirteen games, their best money out of order, two of them equal.
        const int best[] = {500, 120, 900, 300, 300, 50, 700, 1000, 110, 130, 80, 2000, 10};
        std::vector<int> places;
        for (int i = 0; i < 13; ++i) {
            book.begin(i * 10, 0);
            book.update(spins(1), best[i], 0, i * 10 + 1);
            places.push_back(book.end(GameEnd::GameOver, i * 10 + 2));
        }
        const std::vector<GameEntry> table = bestGames(book.record());
        QCOMPARE(table.size(), kBestGames);
        const int expected[] = {2000, 1000, 900, 700, 500, 300, 300, 130, 120, 110};
        for (std::size_t i = 0; i < table.size(); ++i)
            QCOMPARE(table[i].bestMoney, expected[i]);
        QVERIFY(table[5].started < table[6].started);  // equal money: the earlier game first
        // The place each game took when it ended.
        QCOMPARE(places[0], 1);
        QCOMPARE(places[4], 4);   // after the equal 300$ that came first
        QCOMPARE(places[5], 6);
        QCOMPARE(places[7], 1);
        QCOMPARE(places[10], 10);  // 80$: the tenth, with 50$ out
        QCOMPARE(places[11], 1);
        QCOMPARE(places[12], 0);   // 10$: below ten better games
        // Only what the record needs is kept.
        QCOMPARE(book.record().entries.size(), kBestGames);
        QCOMPARE(book.record().games, uint64_t(13));
        QCOMPARE(book.record().bestMoney, 2000);
    }

    void clearForgetsEverythingPlayedBefore()
    {
        RecordBook book({}, 0);
        book.begin(0, 100);
        book.update(spins(10), 200, 0, 10);
        book.saved(1, "X", 42, 10);
        book.clear(20, 200);
        QCOMPARE(book.record().games, uint64_t(0));
        QCOMPARE(book.record().totals.spins, uint64_t(0));
        QCOMPARE(book.record().links[1].gameId, uint64_t(0));
        book.update(spins(13), 210, 0, 30);  // the game's own history goes on
        QCOMPARE(book.record().totals.spins, uint64_t(3));
        QCOMPARE(book.record().games, uint64_t(1));
    }

    // Any sequence of spins, saves, loads, new games, game overs, closings
    // and kills: the totals are what was played, each game counted once.
    void anySequenceAddsUpToWhatWasPlayed()
    {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::mt19937 rng(seed);
            const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
            // What the player did, as the test keeps it: the spins, the games
            // that count (a spin, or the money gone), what each slot holds.
            struct Played {
                uint64_t spins = 0;
                std::set<int> counted;
                std::map<int, std::pair<int, uint64_t>> saves;  // slot -> game, bytes
            } played, written;
            std::vector<uint8_t> file = encodeRecord(RecordBook({}, 0).record());
            RecordBook book(decodeRecord(file).record, 0);
            int64_t now = 0;
            int game = 0;
            int nextGame = 1;
            uint64_t history = 0;  // the game's spins since it began or was loaded
            uint64_t nextBytes = 1;
            const auto startGame = [&] {
                game = nextGame++;
                history = 0;
                book.begin(now, 100);
            };
            startGame();
            for (int step = 0; step < 300; ++step) {
                now += 1 + pick(30);
                switch (pick(8)) {
                case 0: case 1: case 2: {
                    const auto n = static_cast<uint64_t>(1 + pick(5));
                    history += n;
                    played.spins += n;
                    played.counted.insert(game);
                    book.update(spins(history), 100 + pick(400), 1, now);
                    break;
                }
                case 3: {
                    const int slot = pick(kRecordSlots);
                    played.saves[slot] = {game, nextBytes};
                    book.saved(slot, "s", nextBytes++, now);
                    break;
                }
                case 4: {
                    const int slot = pick(kRecordSlots);
                    const auto it = played.saves.find(slot);
                    if (it == played.saves.end() || pick(4) == 0) {
                        // Bytes the record never wrote there: a game of its own from now on.
                        game = nextGame++;
                        played.saves[slot] = {game, nextBytes};
                        book.loaded(slot, "s", nextBytes++, now, 100);
                    } else {
                        game = it->second.first;
                        book.loaded(slot, "s", it->second.second, now, 100);
                    }
                    history = 0;
                    break;
                }
                case 5: {
                    const bool over = pick(2);
                    if (over)
                        played.counted.insert(game);
                    book.end(over ? GameEnd::GameOver : GameEnd::NewGame, now);
                    startGame();
                    break;
                }
                case 6: {
                    // Closed: everything written; or killed: what was written last.
                    if (pick(2)) {
                        book.end(GameEnd::ProgramClosed, now);
                        file = encodeRecord(book.record());
                        written = played;
                    } else {
                        played = written;
                    }
                    book = RecordBook(decodeRecord(file).record, now);
                    startGame();
                    break;
                }
                case 7:
                    file = encodeRecord(book.record());  // the minute's write
                    written = played;
                    break;
                }
                QCOMPARE(book.record().totals.spins, played.spins);
                QCOMPARE(book.record().totals.staked, int64_t(played.spins) * 10);
                QVERIFY2(book.record().games == played.counted.size(),
                         qPrintable(QStringLiteral("seed %1 step %2").arg(seed).arg(step)));
            }
        }
    }

    // ---- Two copies of the game on one record -----------------------------------

    // Each copy plays, writes, closes or is killed at random moments; every
    // write takes in what the file holds first, as the window's game does.
    // Whatever the order, the record counts every spin and every game that
    // any copy wrote, and the file reads back whole after every write.
    void twoCopiesWritingInTurnCountEverything()
    {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::mt19937 rng(seed);
            const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
            Record file;
            int64_t now = 1000;
            struct Copy {
                RecordBook book;
                Record known;
                uint64_t history = 0;
                uint64_t spins = 0;   // played and not yet written
                uint64_t games = 0;   // counted and not yet written
            };
            uint64_t spinsWritten = 0;
            uint64_t gamesWritten = 0;
            const auto startCopy = [&](Copy &c) {
                c.known = file;
                c.book = RecordBook(file, now);
                c.known.begun = c.book.record().begun;
                c.history = c.spins = c.games = 0;
                c.book.begin(now, 100);
            };
            const auto write = [&](Copy &c) {
                c.book.takeIn(c.known, file);
                const std::vector<uint8_t> bytes = encodeRecord(c.book.record());
                const RecordRead back = decodeRecord(bytes);
                QCOMPARE(back.status, RecordStatus::Ok);
                file = back.record;
                c.known = c.book.record();
                spinsWritten += c.spins;
                gamesWritten += c.games;
                c.spins = c.games = 0;
            };
            std::array<Copy, 2> copies;
            startCopy(copies[0]);
            startCopy(copies[1]);
            for (int step = 0; step < 300; ++step) {
                now += 1 + pick(20);
                Copy &c = copies[static_cast<std::size_t>(pick(2))];
                switch (pick(7)) {
                case 0: case 1: case 2: {
                    const auto n = static_cast<uint64_t>(1 + pick(4));
                    if (c.history == 0 && !c.book.current()->counted)
                        ++c.games;
                    c.history += n;
                    c.spins += n;
                    c.book.update(spins(c.history), 100 + pick(900), 1, now);
                    break;
                }
                case 3:
                    if (c.book.current() && !c.book.current()->counted)
                        ++c.games;  // the money ran out: it counts
                    c.book.end(GameEnd::GameOver, now);
                    c.history = 0;
                    c.book.begin(now, 100);
                    break;
                case 4:
                    write(c);
                    break;
                case 5:
                    c.book.end(GameEnd::ProgramClosed, now);
                    write(c);
                    startCopy(c);
                    break;
                case 6:
                    startCopy(c);  // killed: what it had not written is lost
                    break;
                }
            }
            for (Copy &c : copies) {
                c.book.end(GameEnd::ProgramClosed, now);
                write(c);
            }
            const QString where = QStringLiteral("seed %1").arg(seed);
            QVERIFY2(file.totals.spins == spinsWritten, qPrintable(where));
            QVERIFY2(file.totals.staked == int64_t(spinsWritten) * 10, qPrintable(where));
            QVERIFY2(file.games == gamesWritten, qPrintable(where));
            std::set<uint64_t> ids;
            for (const GameEntry &g : file.entries)
                QVERIFY2(ids.insert(g.id).second, qPrintable(where));
        }
    }

    // The case of two copies, each begun on the same record: 3 spins in one,
    // 2 in the other, both closed. Each game keeps a number of its own, and
    // a slot saved in one is not undone by the other.
    void twoCopiesKeepBothGames()
    {
        const Record start = decodeRecord(encodeRecord(RecordBook({}, 100).record())).record;
        RecordBook a(start, 100);
        RecordBook b(start, 100);
        Record knownA = start;
        Record knownB = start;
        a.begin(100, 100);
        b.begin(100, 100);
        QCOMPARE(a.current()->id, b.current()->id);  // both took the next free number
        a.update(spins(3), 150, 30, 130);
        a.saved(2, "ANNA", 77, 130);
        b.update(spins(2), 90, 20, 120);
        a.end(GameEnd::ProgramClosed, 140);
        b.end(GameEnd::ProgramClosed, 140);

        Record file = start;
        a.takeIn(knownA, file);
        file = a.record();
        b.takeIn(knownB, file);
        file = decodeRecord(encodeRecord(b.record())).record;
        QCOMPARE(file.games, uint64_t(2));
        QCOMPARE(file.totals.spins, uint64_t(5));
        const std::vector<GameEntry> best = bestGames(file);
        QCOMPARE(best.size(), std::size_t(2));
        QCOMPARE(best[0].spins, uint64_t(3));
        QCOMPARE(best[1].spins, uint64_t(2));
        QVERIFY(best[0].id != best[1].id);
        QCOMPARE(file.links[2].gameId, best[0].id);
        QCOMPARE(file.bestMoney, 150);
        QVERIFY(file.nextGameId > std::max(best[0].id, best[1].id));
    }

    // One copy cleared the record ("Azzera il registro") while another
    // played: the cleared record stands, and what the other played since
    // comes into it; the other's games before the clearing do not come back.
    void aClearedRecordStandsAndIsAddedTo()
    {
        RecordBook before({}, 100);
        before.begin(100, 100);
        before.update(spins(9), 400, 10, 110);
        before.end(GameEnd::ProgramClosed, 110);
        const Record start = before.record();

        RecordBook clearing(start, 200);
        clearing.begin(200, 100);
        clearing.clear(300, 100);
        RecordBook playing(start, 200);
        playing.begin(200, 100);
        playing.update(spins(4), 120, 10, 320);

        Record file = start;
        clearing.takeIn(start, file);
        file = clearing.record();
        playing.takeIn(start, file);
        const Record &r = playing.record();
        QCOMPARE(r.begun, int64_t(300));
        QCOMPARE(r.totals.spins, uint64_t(4));
        QCOMPARE(r.games, uint64_t(1));
        QCOMPARE(bestGames(r).size(), std::size_t(1));
        QCOMPARE(playing.current()->spins, uint64_t(4));
        QCOMPARE(r.bestMoney, 120);
        QCOMPARE(decodeRecord(encodeRecord(r)).status, RecordStatus::Ok);
    }

    // ---- The game kept for later, in the record ----------------------------------

    // The kept game goes on as the same game: found in the record, brought
    // back when the record let it go (not among the best), or a new game in
    // a record begun anew since.
    void keptGameGoesOnInTheRecord_data()
    {
        QTest::addColumn<int>("otherGames");    // better games played after it, which push it out of the best
        QTest::addColumn<bool>("recordAnew");
        QTest::addColumn<bool>("sameGame");
        QTest::newRow("still in the record") << 0 << false << true;
        QTest::newRow("let go by the record") << 11 << false << true;
        QTest::newRow("record begun anew") << 0 << true << false;
    }
    void keptGameGoesOnInTheRecord()
    {
        QFETCH(int, otherGames);
        QFETCH(bool, recordAnew);
        QFETCH(bool, sameGame);
        RecordBook book({}, 100);
        book.begin(100, 100);
        book.update(spins(7), 130, 70, 170);
        const GameEntry kept = *book.current();
        const int64_t begun = book.record().begun;
        book.end(GameEnd::ProgramClosed, 170);
        for (int g = 0; g < otherGames; ++g) {
            book.begin(200, 100);
            book.update(spins(1), 1000 + g, 1, 201);
            book.end(GameEnd::GameOver, 201);
        }
        if (otherGames > 0)
            QVERIFY(std::none_of(book.record().entries.begin(), book.record().entries.end(),
                                 [&](const GameEntry &g) { return g.id == kept.id; }));
        if (recordAnew)
            book.clear(300, 100);
        RecordBook next(decodeRecord(encodeRecord(book.record())).record, 400);
        next.begin(400, 100);  // the start-up's new game
        const uint64_t games = next.record().games;
        next.resumed(kept, begun, 410, 130);
        next.update(spins(2), 140, 20, 430);
        const Record &r = next.record();
        QCOMPARE(next.current()->id == kept.id, sameGame);
        QCOMPARE(next.current()->spins, sameGame ? uint64_t(9) : uint64_t(2));
        QCOMPARE(next.current()->end, GameEnd::InProgress);
        QCOMPARE(r.games, sameGame ? games : games + 1);
        QCOMPARE(decodeRecord(encodeRecord(r)).status, RecordStatus::Ok);
    }

    void keptGameFileComesBackOrIsTold_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("status");
        using S = KeptGameRead::Status;
        QTest::newRow("whole") << 0 << int(S::Ok);
        QTest::newRow("cut short") << 1 << int(S::Damaged);
        QTest::newRow("a byte changed") << 2 << int(S::Damaged);
        QTest::newRow("later version") << 3 << int(S::Future);
        QTest::newRow("a game no running game holds") << 4 << int(S::Damaged);
        QTest::newRow("another file") << 5 << int(S::Damaged);
    }
    void keptGameFileComesBackOrIsTold()
    {
        QFETCH(int, damage);
        QFETCH(int, status);
        GameState state;
        resetForNewGame(state);
        Random rng;
        initCatalogue(state, rng, 3600);
        state.Money = 634;
        state.Bet = damage == 4 ? int16_t(0) : int16_t(7);
        KeptGame kept;
        kept.recordBegun = 1'800'000'000;
        kept.entry.id = 12;
        kept.entry.started = 1'800'000'100;
        kept.entry.spins = 40;
        kept.entry.bestMoney = 700;
        kept.entry.slot = 3;
        kept.entry.slotName = "Zoë";
        kept.entry.counted = true;
        kept.game = encodePlayerFile(slotName({}), state, 1000);
        std::vector<uint8_t> bytes = encodeKeptGame(kept);
        switch (damage) {
        case 1: bytes.resize(bytes.size() - 9); break;
        case 2: bytes[60] ^= 0x10; break;
        case 3: bytes[8] = uint8_t(kKeptGameVersion + 1); break;
        case 5: bytes = encodeRecord(sampleRecord()); break;
        default: break;
        }
        const KeptGameRead read = decodeKeptGame(bytes);
        QCOMPARE(int(read.status), status);
        if (read.status != KeptGameRead::Status::Ok)
            return;
        QVERIFY(read.kept == kept);

        QTemporaryDir dir;
        const std::string folder = dir.filePath(QStringLiteral("record")).toStdString();
        QCOMPARE(int(readKeptGame(folder).status), int(KeptGameRead::Status::None));
        QCOMPARE(writeKeptGame(folder, kept), 0);
        QVERIFY(readKeptGame(folder).kept == kept);
        QCOMPARE(removeKeptGame(folder), 0);
        QCOMPARE(int(readKeptGame(folder).status), int(KeptGameRead::Status::None));
        QCOMPARE(removeKeptGame(folder), 0);  // none kept is no error
    }

    // ---- Where the record is ---------------------------------------------------

    // A link at the record's name: the record it leads to is read and
    // written whole beside it, the link kept, whether it is absolute or
    // relative, or one link leading to another.
    void aLinkToTheRecordIsFollowed_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("twoLinks");
        QTest::newRow("absolute") << false << false;
        QTest::newRow("relative") << true << false;
        QTest::newRow("a link to a link") << false << true;
    }
    void aLinkToTheRecordIsFollowed()
    {
        QFETCH(bool, relative);
        QFETCH(bool, twoLinks);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("game/record")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
        const QString target = dir.filePath(QStringLiteral("elsewhere/kept.rec"));
        const Record r = sampleRecord();
        QCOMPARE(writeRecordFile(QFileInfo(target).path().toStdString(), encodeRecord(r)), 0);
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("elsewhere/borvantia.record")), target));
        const QString link = dir.filePath(QStringLiteral("game/record/borvantia.record"));
        QString to = relative ? QStringLiteral("../../elsewhere/kept.rec") : target;
        QString linkedTo = target;  // where the link at the record's name points
        if (twoLinks) {
            QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("elsewhere/middle"))));
            to = linkedTo = dir.filePath(QStringLiteral("elsewhere/middle"));
        }
        QCOMPARE(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(link).constData()), 0);

        const std::string folder = dir.filePath(QStringLiteral("game/record")).toStdString();
        const RecordPlace place = recordPlace(folder);
        QCOMPARE(QFileInfo(QString::fromStdString(place.path())).canonicalFilePath(),
                 QFileInfo(target).canonicalFilePath());
        QCOMPARE(QString::fromStdString(place.name), QStringLiteral("kept.rec"));
        const RecordFileRead read = readRecordFile(folder);
        QCOMPARE(read.status, RecordStatus::Ok);
        QVERIFY(read.record == r);

        Record more = r;
        more.games += 1;
        QCOMPARE(writeRecordFile(folder, encodeRecord(more)), 0);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(QFileInfo(link).symLinkTarget()).canonicalFilePath(),
                 QFileInfo(linkedTo).canonicalFilePath());
        QVERIFY(QFileInfo(linkedTo).isFile());
        QVERIFY(readRecordFile(folder).record == more);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("game/record")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("borvantia.record")});
    }

    // Only damage is set aside: a record of a later version, or one this
    // user may not read, is left alone.
    void onlyDamageIsSetAside_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("leftAlone");
        QTest::newRow("damaged") << 0 << false;
        QTest::newRow("foreign") << 1 << false;
        QTest::newRow("later version") << 2 << true;
        QTest::newRow("not readable") << 3 << true;
    }
    void onlyDamageIsSetAside()
    {
        QFETCH(int, kind);
        QFETCH(bool, leftAlone);
        if (kind == 3 && ::geteuid() == 0)
            QSKIP("the superuser reads every file");
        QTemporaryDir dir;
        std::vector<uint8_t> bytes = encodeRecord(sampleRecord());
        if (kind == 0)
            bytes[30] ^= 0x55;
        if (kind == 1)
            bytes = bytesOf({'P', 'K', 3, 4});
        if (kind == 2)
            bytes[8] = uint8_t(kRecordVersion + 1);
        QCOMPARE(writeRecordFile(dir.path().toStdString(), bytes), 0);
        if (kind == 3)
            QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("borvantia.record")), QFile::WriteOwner));
        const RecordFileRead read = readRecordFile(dir.path().toStdString());
        QVERIFY(read.unusable());
        QCOMPARE(read.leftAlone(), leftAlone);
    }

    // Every copy writes under a lock on the record's folder: taken by one,
    // the other waits no longer than it said and does not get it; let go,
    // it is there to take.
    void theLockIsOneCopysAtATime()
    {
        QTemporaryDir dir;
        const RecordPlace place = recordPlace(dir.filePath(QStringLiteral("record")).toStdString());
        std::optional<RecordLock> first(std::in_place, place, 0);
        QVERIFY(first->held());
        {
            const RecordLock second(place, 20);
            QVERIFY(!second.held());
            QCOMPARE(second.error(), 0);
        }
        first.reset();
        const RecordLock third(place, 0);
        QVERIFY(third.held());
        // A folder that cannot be made: said with its error.
        QFile file(dir.filePath(QStringLiteral("a-file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const RecordLock none(recordPlace(dir.filePath(QStringLiteral("a-file/record")).toStdString()), 0);
        QVERIFY(!none.held());
        QCOMPARE(none.error(), ENOTDIR);
    }

    // ---- What is printed ---------------------------------------------------------

    void namesPrintedWithoutControlCharacters_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("plain") << QByteArray("Zoë€") << QByteArray("Zoë€");
        QTest::newRow("bell and escape") << QByteArray("A\x07\x1b[2J") << QByteArray("A??[2J");
        QTest::newRow("delete") << QByteArray("A\x7f") << QByteArray("A?");
        QTest::newRow("C1 control") << QByteArray("A\xc2\x9b" "2J") << QByteArray("A?2J");
        QTest::newRow("not UTF-8") << QByteArray("A\xff\xc3") << QByteArray("A??");
    }
    void namesPrintedWithoutControlCharacters()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, printed);
        QCOMPARE(QByteArray::fromStdString(printableText(name.toStdString())), printed);
        Record r;
        GameEntry g;
        g.id = 1;
        g.counted = true;
        g.slot = 2;
        g.slotName = name.toStdString();
        r.entries.push_back(g);
        r.nextGameId = 2;
        const std::string text = recordText(r);
        QVERIFY2(QByteArray::fromStdString(text).contains("3 \"" + printed + "\""), text.c_str());
        for (const char c : text)
            QVERIFY(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
    }

    // ---- The codec ------------------------------------------------------------

    void recordsComeBackAsWritten_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("empty") << 0;
        QTest::newRow("games, slots, names, a game in play") << 1;
        QTest::newRow("cleared") << 2;
    }
    void recordsComeBackAsWritten()
    {
        QFETCH(int, which);
        Record r;
        if (which == 1)
            r = sampleRecord();
        if (which == 2) {
            RecordBook book(sampleRecord(), 0);
            book.clear(5, 100);
            r = book.record();
        }
        const std::vector<uint8_t> bytes = encodeRecord(r);
        const RecordRead back = decodeRecord(bytes);
        QCOMPARE(back.status, RecordStatus::Ok);
        QCOMPARE(back.version, kRecordVersion);
        QVERIFY(back.record == r);
        QVERIFY(std::equal(kRecordMagic.begin(), kRecordMagic.end(), bytes.begin()));
    }

    void badBytesAreTold_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("status");
        const auto s = [](RecordStatus x) { return static_cast<int>(x); };
        QTest::newRow("no bytes") << 0 << s(RecordStatus::Empty);
        QTest::newRow("another file") << 1 << s(RecordStatus::Foreign);
        QTest::newRow("magic cut short") << 2 << s(RecordStatus::Damaged);
        QTest::newRow("cut short") << 3 << s(RecordStatus::Damaged);
        QTest::newRow("one byte changed") << 4 << s(RecordStatus::Damaged);
        QTest::newRow("a byte more") << 5 << s(RecordStatus::Damaged);
        QTest::newRow("a later version") << 6 << s(RecordStatus::Future);
        QTest::newRow("version 0") << 7 << s(RecordStatus::Damaged);
        QTest::newRow("impossible figures, checksum right") << 8 << s(RecordStatus::Damaged);
        QTest::newRow("a slot linked to no game") << 9 << s(RecordStatus::Damaged);
        QTest::newRow("checksum changed") << 10 << s(RecordStatus::Damaged);
    }
    void badBytesAreTold()
    {
        QFETCH(int, change);
        QFETCH(int, status);
        Record r = sampleRecord();
        if (change == 8)
            r.totals.wins = r.totals.spins + 1;
        if (change == 9)
            r.links[2] = {999, 1};
        std::vector<uint8_t> b = encodeRecord(r);
        switch (change) {
        case 0: b.clear(); break;
        case 1: b = {'P', 'K', 3, 4, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}; break;
        case 2: b.resize(5); break;
        case 3: b.resize(b.size() - 9); break;
        case 4: b[40] ^= 0x10; break;
        case 5: b.push_back(0); break;
        case 6: b[8] = static_cast<uint8_t>(kRecordVersion + 1); break;
        case 7: b[8] = 0; break;
        case 10: b.back() ^= 1; break;
        default: break;
        }
        const RecordRead read = decodeRecord(b);
        QCOMPARE(static_cast<int>(read.status), status);
        if (read.status != RecordStatus::Ok)
            QVERIFY(read.record == Record{});
        if (change == 6)
            QCOMPARE(read.version, uint16_t(kRecordVersion + 1));
    }

    // ---- The file -------------------------------------------------------------

    void fileWrittenAndReadBack()
    {
        QTemporaryDir dir;
        const std::string folder = dir.filePath(QStringLiteral("a/b")).toStdString();
        QCOMPARE(readRecordFile(folder).status, RecordStatus::Empty);  // no folder yet
        const Record r = sampleRecord();
        QCOMPARE(writeRecordFile(folder, encodeRecord(r)), 0);
        const RecordFileRead back = readRecordFile(folder);
        QCOMPARE(back.status, RecordStatus::Ok);
        QVERIFY(back.record == r);
        QCOMPARE(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("borvantia.record")});
        QCOMPARE(QFileInfo(QString::fromStdString(folder + "/borvantia.record")).permissions()
                     & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    void unreadableRecordSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        const std::vector<uint8_t> good = encodeRecord(sampleRecord());
        QByteArray damaged(reinterpret_cast<const char *>(good.data()), static_cast<qsizetype>(good.size()));
        damaged[30] = static_cast<char>(damaged[30] ^ 0x55);
        QByteArray future = QByteArray(reinterpret_cast<const char *>(good.data()), static_cast<qsizetype>(good.size()));
        future[8] = 9;
        QTest::newRow("damaged") << damaged << int(RecordStatus::Damaged);
        QTest::newRow("future") << future << int(RecordStatus::Future);
        QTest::newRow("foreign") << QByteArray("PK\x03\x04 a zip file, not a record") << int(RecordStatus::Foreign);
        QTest::newRow("empty file") << QByteArray() << int(RecordStatus::Damaged);
        QTest::newRow("a folder") << QByteArray("<dir>") << int(RecordStatus::Damaged);
    }
    void unreadableRecordSetAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("borvantia.record"));
        if (content == "<dir>") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("borvantia.record")));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const RecordFileRead read = readRecordFile(dir.path().toStdString());
        QCOMPARE(static_cast<int>(read.status), status);
        QVERIFY(read.unusable());

        int error = 0;
        const std::time_t when = 1'800'000'000;
        const std::string aside = setRecordAside(dir.path().toStdString(), when, error);
        QCOMPARE(error, 0);
        std::tm local = {};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        QCOMPARE(aside, std::string("borvantia.record.damaged-") + stamp);
        QVERIFY(!QFileInfo::exists(path));
        if (content != "<dir>")
            QCOMPARE(fileBytes(dir.filePath(QString::fromStdString(aside))), content);
        // A second one in the same second takes a name of its own.
        QFile again(path);
        QVERIFY(again.open(QIODevice::WriteOnly));
        again.write("x");
        again.close();
        QCOMPARE(setRecordAside(dir.path().toStdString(), when, error), aside + "-2");
        QCOMPARE(readRecordFile(dir.path().toStdString()).status, RecordStatus::Empty);
    }

    // A writer killed at any moment of its writes leaves a whole record: the
    // old one or the new one.
    void killedWriterLeavesAWholeRecord()
    {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        QCOMPARE(writeRecordFile(folder, encodeRecord(sampleRecord())), 0);
        for (int round = 0; round < 20; ++round) {
            int ready[2];
            QCOMPARE(pipe(ready), 0);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(ready[0]);
                // Records of changing sizes, written as fast as they go.
                RecordBook book(sampleRecord(), 0);
                for (uint64_t n = 1;; ++n) {
                    book.update(spins(n), static_cast<int32_t>(n), 0, 0);
                    if (n % 3 == 0)
                        book.saved(static_cast<int>(n % 10), std::string(n % 6, 'x'), n, 0);
                    if (writeRecordFile(folder, encodeRecord(book.record())) != 0)
                        _exit(3);
                    if (n == 3) {
                        const char c = 1;
                        if (::write(ready[1], &c, 1) != 1)
                            _exit(4);
                    }
                }
            }
            ::close(ready[1]);
            char c = 0;
            QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));  // writing, at some point of a write
            ::close(ready[0]);
            QCOMPARE(kill(child, SIGKILL), 0);
            int wstatus = 0;
            QCOMPARE(waitpid(child, &wstatus, 0), child);
            QVERIFY(WIFSIGNALED(wstatus));
            const RecordFileRead read = readRecordFile(folder);
            QCOMPARE(read.status, RecordStatus::Ok);
            QVERIFY(read.record.totals.spins >= 3);
        }
        // What the kills left behind: temporary files only, and never the record's name torn.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(name == QLatin1String("borvantia.record") || name.startsWith(QLatin1String(".borvantia.record.")),
                     qPrintable(name));
    }

    // A write that fails half way (the disk full, a file-size limit) keeps the old record.
    void failedWriteKeepsTheOldRecord()
    {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const std::vector<uint8_t> old = encodeRecord(sampleRecord());
        QCOMPARE(writeRecordFile(folder, old), 0);
        RecordBook bigger(sampleRecord(), 0);
        for (int i = 0; i < 9; ++i)
            bigger.saved(i, "abcde", static_cast<uint64_t>(i), 0);
        for (int i = 0; i < 12; ++i) {
            bigger.begin(i, 100);
            bigger.update(spins(1), 1000 + i, 0, i);
        }
        const std::vector<uint8_t> next = encodeRecord(bigger.record());
        QVERIFY(next.size() > old.size() + 100);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = old.size() + 50;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int error = writeRecordFile(folder, next);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        QCOMPARE(error, EFBIG);
        const QByteArray now = fileBytes(dir.filePath(QStringLiteral("borvantia.record")));
        QCOMPARE(now, QByteArray(reinterpret_cast<const char *>(old.data()), static_cast<qsizetype>(old.size())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("borvantia.record")});
    }

    void oldLeftoversRemovedYoungOnesKept()
    {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        for (const char *name : {".borvantia.record.AAAAAA", ".borvantia.record.BBBBBB", "Player1", "notes.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        QFile old(dir.filePath(QStringLiteral(".borvantia.record.AAAAAA")));
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        old.close();
        QCOMPARE(removeRecordLeftovers(folder, std::time(nullptr)), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({".borvantia.record.BBBBBB", "Player1", "notes.txt"}));
    }
};

QTEST_APPLESS_MAIN(TestRecord)
#include "test_record.moc"
