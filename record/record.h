#pragma once
// The player's record: every game played, the best ten of them, and the
// player's luck over all spins against the machine's exact odds. It lives
// beside nothing of the game: a file of its own in the per-user data folder
// (record_file.h), never in a player file, which keeps its 741 bytes as they
// are.
//
// A game has an identity of its own, a number the record gives it. A save
// carries no room for it, so the record keeps, for each slot, the identity of
// the game it last saved there and a fingerprint of the bytes it wrote: a
// load of exactly those bytes goes on with that game (its spins, minutes and
// best money add up across the program's runs), while a load of anything else
// (a save of another copy of the game, a file the player edited or copied in)
// is a new game, named after its slot.
//
// Everything played counts once and only once: the figures of the game in play
// come in as running totals since it began or was loaded, and the record adds
// what is new since the last time it heard of them. A load that takes the
// game back to an earlier save does not take back what was played meanwhile:
// those spins were played, and stay counted.

#include <array>
#include <utility>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace borvantia {

// How a game ended, as the best games' table says it.
enum class GameEnd : uint8_t {
    InProgress,     // the game in play
    GameOver,       // the money ran out
    NewGame,        // "Nuova Partita"
    OtherLoaded,    // another game was loaded over it
    ProgramClosed,  // the game was closed
    Interrupted,    // the program ended without closing (killed, a power cut)
};
constexpr int kGameEnds = 6;
// Italian, for the table and the command line: "soldi finiti", ...
const char *gameEndText(GameEnd how);
// The JSON word: "game_over", ...
const char *gameEndKey(GameEnd how);

// What was played, added up. Every field adds.
struct Figures {
    uint64_t spins = 0;
    uint64_t wins = 0;
    int64_t staked = 0;     // the stakes of every spin
    int64_t returned = 0;   // given back by the spins won: the stake and the groups' payouts
    uint64_t hunts = 0;     // symbol hunts started
    uint64_t huntsWon = 0;  // hunts completed (every wanted symbol caught)
    int64_t huntMoney = 0;  // what the hunts' endings and wrong clicks changed of the money
    uint64_t inspections = 0;
    uint64_t fined = 0;     // inspections that found works missing
    int64_t fines = 0;      // the fines they imposed
    // The machine's exact figures for the spins played (their stakes, levels
    // and holds), the hunt left out: the expected return in dollars and its
    // variance.
    double expectedReturned = 0;
    double expectedVariance = 0;

    Figures &operator+=(const Figures &other);
    bool operator==(const Figures &) const = default;
};
// What `now` adds to `before`, field by field; a field that went down (the
// figures began again) adds all of `now`'s value.
Figures figuresAdded(const Figures &before, const Figures &now);

// The player's return over all spins against the machine's exact one, with
// two standard deviations on either side of it (19 times in 20 the return
// falls within).
struct LuckAgainstOdds {
    double returnToPlayer = 0;
    double exactReturn = 0;
    double low = 0;
    double high = 0;
};
LuckAgainstOdds luckAgainstOdds(const Figures &f);

struct GameEntry {
    uint64_t id = 0;
    int64_t started = 0;      // seconds since 1970, UTC
    int64_t lastPlayed = 0;
    uint64_t spins = 0;
    uint64_t seconds = 0;     // played, the program open
    int32_t bestMoney = 0;
    int8_t slot = -1;         // the slot it was last saved to or loaded from, -1 none
    std::string slotName;     // that slot's name (UTF-8, at most five characters)
    GameEnd end = GameEnd::InProgress;
    bool counted = false;     // among the games played: it had a spin, or its money ran out

    bool operator==(const GameEntry &) const = default;
};

// What the record knows of a slot: the game it saved there last, and the
// fingerprint of the bytes it wrote.
struct SlotLink {
    uint64_t gameId = 0;  // 0: none
    uint64_t fingerprint = 0;
    bool operator==(const SlotLink &) const = default;
};

constexpr int kRecordSlots = 10;
constexpr std::size_t kBestGames = 10;
constexpr std::size_t kMaxSlotNameBytes = 20;  // five characters of up to four bytes

struct Record {
    int64_t begun = 0;            // when the record began, seconds since 1970
    Figures totals;
    uint64_t games = 0;           // games played
    int32_t bestMoney = 0;        // the most money any game reached
    uint64_t longestSpins = 0;    // the longest game, in spins
    uint64_t longestSeconds = 0;  // and in time played
    uint64_t nextGameId = 1;
    uint64_t openGameId = 0;      // the game in play when the record was written, 0 none
    std::array<SlotLink, kRecordSlots> links{};
    // The games the record still needs: the best ten, those a slot holds,
    // the one in play.
    std::vector<GameEntry> entries;

    bool operator==(const Record &) const = default;
};

// The ten best games by the most money they reached (ties: the earlier game
// first), the game in play among them; only games played.
std::vector<GameEntry> bestGames(const Record &r);

// One record for every copy of the game on one data folder. `base` is the
// record as this copy last read or wrote it, `mine` that record with what
// this copy played since, `disk` what is in the file now, which another copy
// may have written meanwhile. The merge adds to `disk` what this copy added
// to `base`: its figures, its games (a game it began takes the next free
// number of `disk`), the games and slots it changed; nothing another copy
// wrote is lost. `playing` is this copy's game in play (0 none), kept
// whatever it changed. A record one copy cleared since `base` is the one
// that stands: what it still holds is added to.
struct RecordMerge {
    Record record;
    // The games that took another number: (number in `mine`, number now).
    std::vector<std::pair<uint64_t, uint64_t>> renumbered;
    uint64_t newNumber(uint64_t id) const;
};
RecordMerge mergeRecords(const Record &base, const Record &mine, const Record &disk, uint64_t playing);

// The games the record still needs: the best ten, those a slot holds, the
// ones in `keep` (the game in play, the one in play when it was written);
// the others go.
void pruneRecord(Record &r, std::span<const uint64_t> keep);

// The CRC-32 that ends the record's file and the kept game's.
uint32_t crc32(std::span<const uint8_t> bytes);

// The fingerprint of a saved game's bytes (64-bit FNV-1a).
uint64_t fingerprint(std::span<const uint8_t> bytes);

// The record as the game keeps it while it runs.
class RecordBook {
public:
    // A game left open in `r` was in play when the program ended without
    // closing: it ends here as Interrupted, with what was written of it.
    explicit RecordBook(Record r = {}, int64_t now = 0);

    const Record &record() const { return record_; }
    bool playing() const { return current_ != 0; }
    const GameEntry *current() const;

    // A new game begins with `money`; its figures count from zero.
    void begin(int64_t now, int32_t money);
    // The figures of the game in play since it began or was loaded, the
    // money it has now and the seconds played since the last call.
    void update(const Figures &game, int32_t money, double seconds, int64_t now);
    // The game in play ends. Returns its place among the best games (1 to
    // 10), 0 when it is not there.
    int end(GameEnd how, int64_t now);
    // The game in play was saved into `slot` under `name`, as these bytes.
    void saved(int slot, const std::string &name, uint64_t bytesFingerprint, int64_t now);
    // A game was read from `slot`: the one the record saved there as these
    // very bytes goes on; anything else is a new game. The game in play ends
    // unless it is the one loaded. Its figures count from zero again.
    void loaded(int slot, const std::string &name, uint64_t bytesFingerprint, int64_t now, int32_t money);
    // Everything forgotten; the game in play begins anew in the record.
    void clear(int64_t now, int32_t money);
    // What the file holds now, `there`, taken in: when it is not `known`
    // (the record as this copy last read or wrote it), another copy wrote
    // meanwhile, and the two are merged (mergeRecords); the game in play
    // goes on in the merged record.
    void takeIn(const Record &known, const Record &there);
    // The game with this number and start, kept when the program closed
    // (a copy of its entry in `kept`), goes on: it is the game in play
    // again, its figures counting from zero. When the record no longer holds
    // it (it was not among the best), it comes back from `kept`; when the
    // record was begun anew since (`recordBegun` differs), the game is a new
    // one. The game in play ends unless it is that one.
    void resumed(const GameEntry &kept, int64_t recordBegun, int64_t now, int32_t money);

private:
    GameEntry *entry(uint64_t id);
    GameEntry &open(int64_t now, int32_t money);
    void seeMoney(GameEntry &game, int32_t money);
    void prune();

    Record record_;
    uint64_t current_ = 0;
    Figures seen_;  // the game's figures as last heard, to add only what is new
    double partSecond_ = 0;
};

// ---- The file -----------------------------------------------------------------

// "BRVREC" 0x1A 0x00, then the version (2 bytes), the length of what follows
// (4 bytes), the figures, and a CRC-32 of everything before it.
constexpr std::array<uint8_t, 8> kRecordMagic = {'B', 'R', 'V', 'R', 'E', 'C', 0x1A, 0x00};
constexpr uint16_t kRecordVersion = 1;
// Far more than ten best games, ten slots and one game in play ever take.
constexpr std::size_t kMaxRecordFileSize = 64 * 1024;

std::vector<uint8_t> encodeRecord(const Record &r);

enum class RecordStatus {
    Ok,
    Empty,         // no bytes: no record yet
    Foreign,       // not a record of this game
    Future,        // written by a later version of the game
    Damaged,       // cut short, a checksum that does not match, impossible values
};
struct RecordRead {
    RecordStatus status = RecordStatus::Ok;
    Record record;
    uint16_t version = 0;
};
RecordRead decodeRecord(std::span<const uint8_t> bytes);

}  // namespace borvantia
