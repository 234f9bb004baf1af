/*
 * Keeps the player's record of games, both in memory and in its file format. RecordBook holds a
 * Record together with the game in play (current_), the figures last seen from that game (seen_)
 * and the fractions of a second not yet credited. Ending, saving, loading and resuming a game
 * prune the record to the games still needed. mergeRecords folds this copy's changes into a record
 * that another copy of the game wrote in the meantime. encodeRecord and decodeRecord frame the
 * record as little-endian fields, checked by length, by CRC-32 and by a sanity check.
 */
#include "record/record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "record/byte_fields.h"

namespace borvantia {

// Gives the text shown to the player for each way a game ends; any value the switch does not name
// gives an empty string.
const char *gameEndText(GameEnd how)
{
    switch (how) {
    case GameEnd::InProgress: return "in corso";
    case GameEnd::GameOver: return "soldi finiti";
    case GameEnd::NewGame: return "nuova partita";
    case GameEnd::OtherLoaded: return "caricata un'altra partita";
    case GameEnd::ProgramClosed: return "gioco chiuso";
    case GameEnd::Interrupted: return "gioco interrotto";
    }
    return "";
}

// Gives ASCII keys for the same values, independent of the shown text; any value the switch does
// not name gives an empty string.
const char *gameEndKey(GameEnd how)
{
    switch (how) {
    case GameEnd::InProgress: return "in_progress";
    case GameEnd::GameOver: return "game_over";
    case GameEnd::NewGame: return "new_game";
    case GameEnd::OtherLoaded: return "other_loaded";
    case GameEnd::ProgramClosed: return "program_closed";
    case GameEnd::Interrupted: return "interrupted";
    }
    return "";
}

// Adds field by field; used to add a game's new figures to the record's totals.
Figures &Figures::operator+=(const Figures &o)
{
    spins += o.spins;
    wins += o.wins;
    staked += o.staked;
    returned += o.returned;
    hunts += o.hunts;
    huntsWon += o.huntsWon;
    huntMoney += o.huntMoney;
    inspections += o.inspections;
    fined += o.fined;
    fines += o.fines;
    expectedReturned += o.expectedReturned;
    expectedVariance += o.expectedVariance;
    return *this;
}

namespace {

// Returns what a counter rose by. A counter that went down is taken to have restarted from zero,
// so all of `now` is new; for example, before 10 and now 14 gives 4, while before 10 and now 3
// gives 3.
template <typename T>
T added(T before, T now)
{
    return now >= before ? now - before : now;
}

}  // namespace

// Gives the difference between two readings of a game's figures, counter by counter; RecordBook
// passes seen_ as the earlier reading.
Figures figuresAdded(const Figures &before, const Figures &now)
{
    Figures d;
    d.spins = added(before.spins, now.spins);
    d.wins = added(before.wins, now.wins);
    d.staked = added(before.staked, now.staked);
    d.returned = added(before.returned, now.returned);
    d.hunts = added(before.hunts, now.hunts);
    d.huntsWon = added(before.huntsWon, now.huntsWon);
    // The hunts' money goes up and down: whatever it moved by.
    d.huntMoney = now.huntMoney - before.huntMoney;
    d.inspections = added(before.inspections, now.inspections);
    d.fined = added(before.fined, now.fined);
    d.fines = added(before.fines, now.fines);
    d.expectedReturned = added(before.expectedReturned, now.expectedReturned);
    d.expectedVariance = added(before.expectedVariance, now.expectedVariance);
    return d;
}

// Compares the money returned with what the odds predicted, all as fractions of the stake; with
// nothing staked the defaults are returned. For example, staked 1000, returned 950, expected 960
// with variance 2500 give returnToPlayer 0.95, exactReturn 0.96 and spread 2·50/1000 = 0.1, so low
// 0.86 and high 1.06.
LuckAgainstOdds luckAgainstOdds(const Figures &f)
{
    LuckAgainstOdds l;
    if (f.staked <= 0)
        return l;
    const auto staked = static_cast<double>(f.staked);
    l.returnToPlayer = static_cast<double>(f.returned) / staked;
    l.exactReturn = f.expectedReturned / staked;
    // The max keeps the square root away from a negative variance.
    const double spread = 2 * std::sqrt(std::max(0.0, f.expectedVariance)) / staked;
    l.low = l.exactReturn - spread;
    l.high = l.exactReturn + spread;
    return l;
}

// Only counted games rank: most money first, then the earlier start, then the lower id, so the
// order is total and repeatable. At most kBestGames are returned.
std::vector<GameEntry> bestGames(const Record &r)
{
    std::vector<GameEntry> best;
    for (const GameEntry &g : r.entries)
        if (g.counted)
            best.push_back(g);
    std::stable_sort(best.begin(), best.end(), [](const GameEntry &a, const GameEntry &b) {
        if (a.bestMoney != b.bestMoney)
            return a.bestMoney > b.bestMoney;
        if (a.started != b.started)
            return a.started < b.started;
        return a.id < b.id;
    });
    if (best.size() > kBestGames)
        best.resize(kBestGames);
    return best;
}

// Computes a 64-bit hash of the given bytes, folded in byte by byte (xor, then multiply).
// RecordBook compares it with a slot link's fingerprint to tell whether a load has the same bytes
// as that link.
uint64_t fingerprint(std::span<const uint8_t> bytes)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// ---- RecordBook ---------------------------------------------------------------

RecordBook::RecordBook(Record r, int64_t now) : record_(std::move(r))
{
    // An open game in a record being read was never ended, because the game closed or was killed
    // while it ran; it is marked Interrupted and is no longer open.
    if (record_.begun == 0)
        record_.begun = now;
    if (record_.openGameId != 0) {
        if (GameEntry *g = entry(record_.openGameId))
            g->end = GameEnd::Interrupted;
        record_.openGameId = 0;
        prune();
    }
}

// Returns null when no game is in play or when its entry is gone.
const GameEntry *RecordBook::current() const
{
    for (const GameEntry &g : record_.entries)
        if (g.id == current_ && current_ != 0)
            return &g;
    return nullptr;
}

// The returned pointer points into entries and is valid only until entries are next added to or
// pruned.
GameEntry *RecordBook::entry(uint64_t id)
{
    for (GameEntry &g : record_.entries)
        if (g.id == id)
            return &g;
    return nullptr;
}

// Ids come from nextGameId, which only grows, so a record never hands out the same id twice. seen_
// and partSecond_ restart because the new game's figures count from zero. The returned reference
// lasts until entries change.
GameEntry &RecordBook::open(int64_t now, int32_t money)
{
    GameEntry g;
    g.id = record_.nextGameId++;
    g.started = g.lastPlayed = now;
    g.bestMoney = money;
    record_.entries.push_back(g);
    current_ = g.id;
    record_.openGameId = g.id;
    seen_ = {};
    partSecond_ = 0;
    return record_.entries.back();
}

// The game's best money only ever rises. The record's bests take a game's figures only once that
// game is counted, so a game never spun leaves them alone.
void RecordBook::seeMoney(GameEntry &g, int32_t money)
{
    g.bestMoney = std::max(g.bestMoney, money);
    if (!g.counted)
        return;
    record_.bestMoney = std::max(record_.bestMoney, g.bestMoney);
    record_.longestSpins = std::max(record_.longestSpins, g.spins);
    record_.longestSeconds = std::max(record_.longestSeconds, g.seconds);
}

void RecordBook::begin(int64_t now, int32_t money)
{
    if (playing())
        end(GameEnd::NewGame, now);
    open(now, money);
}

// `game` holds the game's running figures; only the rise since the last call reaches the totals
// and the game's spins. With no game in play, nothing is added and seen_ stays as it was.
void RecordBook::update(const Figures &game, int32_t money, double seconds, int64_t now)
{
    GameEntry *g = entry(current_);
    if (!g)
        return;
    const Figures more = figuresAdded(seen_, game);
    seen_ = game;
    record_.totals += more;
    g->spins += more.spins;
    // The first spin makes a game counted, and it is counted exactly once in record_.games.
    if (!g->counted && g->spins > 0) {
        g->counted = true;
        ++record_.games;
    }
    // A sleep of the computer, or a clock put forward, is no time played.
    if (std::isfinite(seconds))
        partSecond_ += std::clamp(seconds, 0.0, 60.0);
    // Whole seconds go to the game and the fraction waits; three calls of 0.4 s add 0, then 0,
    // then 1, leaving 0.2.
    const double whole = std::floor(partSecond_);
    g->seconds += static_cast<uint64_t>(whole);
    partSecond_ -= whole;
    g->lastPlayed = std::max(g->lastPlayed, now);
    seeMoney(*g, money);
}

// Returns the game's 1-based place among bestGames as it ends, or 0 when it is not among them or
// no game was in play.
int RecordBook::end(GameEnd how, int64_t now)
{
    GameEntry *g = entry(current_);
    if (!g)
        return 0;
    g->end = how;
    g->lastPlayed = std::max(g->lastPlayed, now);
    // A game lost before its first spin still counts.
    if (how == GameEnd::GameOver && !g->counted) {
        g->counted = true;
        ++record_.games;
    }
    // Money 0 cannot lower the game's best; this call only carries a counted game's figures into
    // the record's bests.
    seeMoney(*g, 0);
    const uint64_t id = g->id;
    current_ = 0;
    record_.openGameId = 0;
    seen_ = {};
    int place = 0;
    // The place is taken before pruning, because pruning may drop the game from the record.
    const std::vector<GameEntry> best = bestGames(record_);
    for (std::size_t i = 0; i < best.size(); ++i)
        if (best[i].id == id)
            place = static_cast<int>(i) + 1;
    prune();
    return place;
}

// Links the slot to the game in play with the fingerprint of the bytes that were written, so a
// later load of the same bytes finds this game again.
void RecordBook::saved(int slot, const std::string &name, uint64_t bytesFingerprint, int64_t now)
{
    GameEntry *g = entry(current_);
    if (!g || slot < 0 || slot >= kRecordSlots)
        return;
    record_.links[static_cast<std::size_t>(slot)] = {g->id, bytesFingerprint};
    g->slot = static_cast<int8_t>(slot);
    g->slotName = name.substr(0, kMaxSlotNameBytes);
    g->lastPlayed = std::max(g->lastPlayed, now);
    prune();
}

void RecordBook::loaded(int slot, const std::string &name, uint64_t bytesFingerprint, int64_t now, int32_t money)
{
    if (slot < 0 || slot >= kRecordSlots)
        return;
    SlotLink &link = record_.links[static_cast<std::size_t>(slot)];
    // A slot's link counts only when the loaded bytes have exactly the fingerprint stored with it
    // and the linked game is still in the record.
    const uint64_t same = link.gameId != 0 && link.fingerprint == bytesFingerprint && entry(link.gameId)
                              ? link.gameId
                              : 0;
    GameEntry *g = nullptr;
    // Reloading the game in play keeps that game; its figures restart with the loaded file, so
    // seen_ restarts too.
    if (same != 0 && same == current_) {
        g = entry(same);
        seen_ = {};  // the game's figures count from zero again
    } else {
        if (playing())
            end(GameEnd::OtherLoaded, now);
        // pruneRecord keeps every game a slot links, so the end() above cannot have removed the
        // linked game. For example, if slot 3 links game 7 with fingerprint F, loading bytes with
        // F while game 9 runs ends 9 as OtherLoaded and reopens 7; bytes changed outside the game
        // start a new game instead.
        if (same != 0) {
            g = entry(same);
            g->end = GameEnd::InProgress;
            current_ = same;
            record_.openGameId = same;
            seen_ = {};
            partSecond_ = 0;
        } else {
            g = &open(now, money);
            link = {g->id, bytesFingerprint};
        }
    }
    g->slot = static_cast<int8_t>(slot);
    g->slotName = name.substr(0, kMaxSlotNameBytes);
    g->lastPlayed = std::max(g->lastPlayed, now);
    seeMoney(*g, money);
    prune();
}

// Starts an empty record begun now; a game in play continues in it as a new entry.
void RecordBook::clear(int64_t now, int32_t money)
{
    const bool wasPlaying = playing();
    const Figures seen = seen_;
    record_ = Record{};
    record_.begun = now;
    current_ = 0;
    if (wasPlaying) {
        // open() zeroes seen_. Restoring the last reading makes the next update add only what is
        // played after the clear: with 40 spins seen, a reading of 42 adds 2, not 42.
        open(now, money);
        seen_ = seen;  // what the game played before is forgotten with the rest
    }
}

// The game in play is kept even when nothing else would keep it.
void RecordBook::prune()
{
    const uint64_t keep[] = {current_};
    pruneRecord(record_, keep);
}

// `known` is the record as this copy last read or wrote it, and `there` is the file's record now.
// When the file has not changed since, this copy's record stands as it is; otherwise the game in
// play may come back under a new id.
void RecordBook::takeIn(const Record &known, const Record &there)
{
    if (there == known)
        return;
    const RecordMerge merged = mergeRecords(known, record_, there, current_);
    record_ = merged.record;
    current_ = merged.newNumber(current_);
}

// Takes up a kept game. Its entry is reused only when it belongs to this record: the same begun
// time, an id this record has already handed out and, if the entry is still there, the same start
// time. Otherwise the game goes on as a new entry.
void RecordBook::resumed(const GameEntry &kept, int64_t recordBegun, int64_t now, int32_t money)
{
    const bool sameRecord = kept.id != 0 && recordBegun == record_.begun && kept.id < record_.nextGameId;
    GameEntry *g = sameRecord ? entry(kept.id) : nullptr;
    if (g && g->started != kept.started)
        g = nullptr;
    if (g && g->id == current_) {
        seen_ = {};
    } else {
        if (playing())
            end(GameEnd::OtherLoaded, now);
        // The entry was pruned when the game closed, so it is put back as it was kept, with its
        // slot name and slot made to pass the record's checks.
        if (!g && sameRecord && !entry(kept.id)) {
            // Not among the best when it closed: it comes back as it was.
            GameEntry back = kept;
            back.slotName = back.slotName.substr(0, kMaxSlotNameBytes);
            if (back.slot < -1 || back.slot >= kRecordSlots)
                back.slot = -1;
            record_.entries.push_back(back);
            g = &record_.entries.back();
        }
        if (g) {
            g->end = GameEnd::InProgress;
            current_ = g->id;
            record_.openGameId = g->id;
            seen_ = {};
            partSecond_ = 0;
        } else {
            g = &open(now, money);
        }
    }
    g->lastPlayed = std::max(g->lastPlayed, now);
    seeMoney(*g, money);
    prune();
}

// Keeps only the games something still needs: the ids in keepAlso, the open game, each game a slot
// links, and the best games. Id 0 means none and is never kept.
void pruneRecord(Record &r, std::span<const uint64_t> keepAlso)
{
    std::set<uint64_t> keep(keepAlso.begin(), keepAlso.end());
    if (r.openGameId != 0)
        keep.insert(r.openGameId);
    for (const SlotLink &l : r.links)
        if (l.gameId != 0)
            keep.insert(l.gameId);
    for (const GameEntry &g : bestGames(r))
        keep.insert(g.id);
    keep.erase(0);
    std::erase_if(r.entries, [&](const GameEntry &g) { return !keep.contains(g.id); });
    // A slot whose game is gone (it cannot be, but a file may say so) links nothing.
    for (SlotLink &l : r.links)
        if (l.gameId != 0
            && std::none_of(r.entries.begin(), r.entries.end(), [&](const GameEntry &g) { return g.id == l.gameId; }))
            l = {};
}

// Ids that mergeRecords did not renumber map to themselves.
uint64_t RecordMerge::newNumber(uint64_t id) const
{
    for (const auto &[from, to] : renumbered)
        if (from == id)
            return to;
    return id;
}

// Performs a three-way merge. `base` is the record both copies started from, `mine` is this copy's
// record, `disk` is the one another copy wrote, and `playing` is this copy's game in play under
// mine's ids. The result starts from disk and takes in what changed here.
RecordMerge mergeRecords(const Record &base, const Record &mine, const Record &disk, uint64_t playing)
{
    RecordMerge m;
    // Cleared here since: this copy's record is the one that stands.
    if (mine.begun != base.begun) {
        m.record = mine;
        return m;
    }
    const auto find = [](const Record &r, uint64_t id) -> const GameEntry * {
        for (const GameEntry &g : r.entries)
            if (g.id == id)
                return &g;
        return nullptr;
    };
    // Cleared by another copy since: the games this copy knew are forgotten
    // there, and what it changed comes in under new numbers.
    const bool diskBegunAgain = disk.begun != base.begun;
    Record &r = m.record;
    r = disk;
    // Totals and the game count take only what this copy added since base, so figures the other
    // copy added are not counted twice.
    r.totals += figuresAdded(base.totals, mine.totals);
    r.games += mine.games >= base.games ? mine.games - base.games : mine.games;
    for (const GameEntry &g : mine.entries) {
        const GameEntry *before = find(base, g.id);
        // The game in play is merged even when it has not changed since base.
        if (g.id != playing && before && *before == g)
            continue;  // not changed here: the file's own stands
        GameEntry merged = g;
        // Ids from base.nextGameId on were handed out here since base, and the other copy may have
        // used the same ones. For example, with base.nextGameId 12, both copies having opened a
        // game 12 and disk.nextGameId 13, this copy's 12 becomes 13 and r.nextGameId becomes 14.
        if (diskBegunAgain || g.id >= base.nextGameId) {
            merged.id = r.nextGameId++;
            m.renumbered.emplace_back(g.id, merged.id);
        }
        if (merged.counted) {
            r.bestMoney = std::max(r.bestMoney, merged.bestMoney);
            r.longestSpins = std::max(r.longestSpins, merged.spins);
            r.longestSeconds = std::max(r.longestSeconds, merged.seconds);
        }
        // This copy's version replaces the file's entry with the same id.
        std::erase_if(r.entries, [&](const GameEntry &e) { return e.id == merged.id; });
        r.entries.push_back(std::move(merged));
    }
    // When the record was cleared elsewhere, its bests start over from the file's bests and the
    // games merged above.
    if (!diskBegunAgain) {
        r.bestMoney = std::max(r.bestMoney, mine.bestMoney);
        r.longestSpins = std::max(r.longestSpins, mine.longestSpins);
        r.longestSeconds = std::max(r.longestSeconds, mine.longestSeconds);
    }
    // A slot this copy saved or loaded since base takes this copy's link, under the game's new id
    // if that game was renumbered.
    for (std::size_t s = 0; s < r.links.size(); ++s)
        if (mine.links[s] != base.links[s]) {
            r.links[s] = mine.links[s];
            r.links[s].gameId = m.newNumber(mine.links[s].gameId);
        }
    // The game in play when the file was written: this copy's, or the other
    // copy's when this one has none and the other changed it.
    if (playing != 0)
        r.openGameId = m.newNumber(playing);
    else if (disk.openGameId == base.openGameId)
        r.openGameId = m.newNumber(mine.openGameId);
    r.nextGameId = std::max(r.nextGameId, disk.nextGameId);
    // The games in play of both copies survive the prune.
    const uint64_t keep[] = {r.openGameId, disk.openGameId};
    pruneRecord(r, keep);
    // A game the file no longer holds is no game in play.
    if (r.openGameId != 0 && !find(r, r.openGameId))
        r.openGameId = 0;
    return m;
}

// ---- The file -----------------------------------------------------------------

namespace {

// Builds the table for a table-driven reflected CRC-32 at compile time: entry n is byte n's
// remainder after eight shift-and-xor steps.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}();

}  // namespace

// Starts from all ones and inverts at the end, with one table lookup per byte.
uint32_t crc32(std::span<const uint8_t> bytes)
{
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

using Writer = ByteWriter;
using Reader = ByteReader;

constexpr std::size_t kHeaderSize = 16;  // magic, version, reserved, length
// Bounds what decodeRecord reads and what sensible() accepts; the 2-byte count could otherwise
// claim up to 65535 entries.
constexpr std::size_t kMaxEntries = 64;

// The field order is the file format, and readFigures must read in exactly this order.
void writeFigures(Writer &w, const Figures &f)
{
    w.u64(f.spins);
    w.u64(f.wins);
    w.i64(f.staked);
    w.i64(f.returned);
    w.u64(f.hunts);
    w.u64(f.huntsWon);
    w.i64(f.huntMoney);
    w.u64(f.inspections);
    w.u64(f.fined);
    w.i64(f.fines);
    w.f64(f.expectedReturned);
    w.f64(f.expectedVariance);
}

Figures readFigures(Reader &r)
{
    Figures f;
    f.spins = r.u64();
    f.wins = r.u64();
    f.staked = r.i64();
    f.returned = r.i64();
    f.hunts = r.u64();
    f.huntsWon = r.u64();
    f.huntMoney = r.i64();
    f.inspections = r.u64();
    f.fined = r.u64();
    f.fines = r.i64();
    f.expectedReturned = r.f64();
    f.expectedVariance = r.f64();
    return f;
}

// Checks what figures from real play can never break: no more wins than spins, no more hunts won
// than hunts, no negative money, and finite, non-negative expectations.
bool sensible(const Figures &f)
{
    return f.wins <= f.spins && f.huntsWon <= f.hunts && f.fined <= f.inspections && f.staked >= 0
           && f.returned >= 0 && f.fines >= 0 && std::isfinite(f.expectedReturned) && f.expectedReturned >= 0
           && std::isfinite(f.expectedVariance) && f.expectedVariance >= 0;
}

// Every id must be unique, non-zero and below nextGameId, and the open game and each slot link
// must name an entry that is present; a lookup by id in a record that passes therefore finds its
// entry.
bool sensible(const Record &r)
{
    if (!sensible(r.totals) || r.nextGameId == 0 || r.entries.size() > kMaxEntries)
        return false;
    std::set<uint64_t> ids;
    for (const GameEntry &g : r.entries) {
        if (g.id == 0 || g.id >= r.nextGameId || !ids.insert(g.id).second)
            return false;
        if (static_cast<int>(g.end) >= kGameEnds || g.slot < -1 || g.slot >= kRecordSlots
            || g.slotName.size() > kMaxSlotNameBytes)
            return false;
    }
    if (r.openGameId != 0 && !ids.contains(r.openGameId))
        return false;
    for (const SlotLink &l : r.links)
        if (l.gameId != 0 && !ids.contains(l.gameId))
            return false;
    return true;
}

}  // namespace

// Uses the same framing as the kept game: a 16-byte header with the body's length, the body, then
// a CRC-32 of everything before it. Entries are written as a 2-byte count, each followed by fixed
// fields and a name behind a one-byte length, in the order decodeRecord reads them.
std::vector<uint8_t> encodeRecord(const Record &r)
{
    Writer body;
    body.i64(r.begun);
    writeFigures(body, r.totals);
    body.u64(r.games);
    // Negative money is stored as its 32-bit two's complement and read back through the same
    // casts.
    body.u(static_cast<uint32_t>(r.bestMoney), 4);
    body.u64(r.longestSpins);
    body.u64(r.longestSeconds);
    body.u64(r.nextGameId);
    body.u64(r.openGameId);
    for (const SlotLink &l : r.links) {
        body.u64(l.gameId);
        body.u64(l.fingerprint);
    }
    body.u(r.entries.size(), 2);
    for (const GameEntry &g : r.entries) {
        body.u64(g.id);
        body.i64(g.started);
        body.i64(g.lastPlayed);
        body.u64(g.spins);
        body.u64(g.seconds);
        body.u(static_cast<uint32_t>(g.bestMoney), 4);
        body.u(static_cast<uint8_t>(g.slot), 1);
        body.u(static_cast<uint8_t>(g.end), 1);
        body.u(g.counted ? 1 : 0, 1);
        const std::string name = g.slotName.substr(0, kMaxSlotNameBytes);
        body.u(name.size(), 1);
        body.bytes.insert(body.bytes.end(), name.begin(), name.end());
    }

    Writer file;
    file.bytes.assign(kRecordMagic.begin(), kRecordMagic.end());
    file.u(kRecordVersion, 2);
    file.u(0, 2);
    file.u(body.bytes.size(), 4);
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    file.u(crc32(file.bytes), 4);
    return file.bytes;
}

// Tells apart an empty file, another program's file, a file from a later version and a damaged
// one; any result other than Ok comes with an empty Record.
RecordRead decodeRecord(std::span<const uint8_t> bytes)
{
    RecordRead out;
    const auto fail = [&](RecordStatus s) {
        out.status = s;
        out.record = Record{};
        return out;
    };
    if (bytes.empty())
        return fail(RecordStatus::Empty);
    // Only the bytes present are compared, so a file cut inside the magic but matching it so far
    // is Damaged, not Foreign. For example, 5 bytes matching the magic's first 5 pass here and
    // then fail the size check.
    const std::size_t magicSeen = std::min(bytes.size(), kRecordMagic.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magicSeen), kRecordMagic.begin()))
        return fail(RecordStatus::Foreign);
    if (bytes.size() < kHeaderSize + 4)
        return fail(RecordStatus::Damaged);  // a record cut short
    Reader header(bytes.subspan(kRecordMagic.size(), kHeaderSize - kRecordMagic.size()));
    out.version = static_cast<uint16_t>(header.u(2));
    header.u(2);
    const uint64_t length = header.u(4);
    // Future keeps the version that was read, so the caller can report which one.
    if (out.version > kRecordVersion) {
        const uint16_t version = out.version;
        fail(RecordStatus::Future);
        out.version = version;
        return out;
    }
    if (out.version == 0 || length != bytes.size() - kHeaderSize - 4)
        return fail(RecordStatus::Damaged);
    Reader sum(bytes.subspan(bytes.size() - 4));
    if (sum.u(4) != crc32(bytes.first(bytes.size() - 4)))
        return fail(RecordStatus::Damaged);

    Reader b(bytes.subspan(kHeaderSize, length));
    Record &r = out.record;
    r.begun = b.i64();
    r.totals = readFigures(b);
    r.games = b.u64();
    r.bestMoney = static_cast<int32_t>(static_cast<uint32_t>(b.u(4)));
    r.longestSpins = b.u64();
    r.longestSeconds = b.u64();
    r.nextGameId = b.u64();
    r.openGameId = b.u64();
    for (SlotLink &l : r.links) {
        l.gameId = b.u64();
        l.fingerprint = b.u64();
    }
    // The count is bounded before any entry is read, and the loop also stops at the first read
    // past the end of the body.
    const auto count = static_cast<std::size_t>(b.u(2));
    if (count > kMaxEntries)
        return fail(RecordStatus::Damaged);
    for (std::size_t i = 0; i < count && !b.failed(); ++i) {
        GameEntry g;
        g.id = b.u64();
        g.started = b.i64();
        g.lastPlayed = b.i64();
        g.spins = b.u64();
        g.seconds = b.u64();
        g.bestMoney = static_cast<int32_t>(static_cast<uint32_t>(b.u(4)));
        g.slot = static_cast<int8_t>(static_cast<uint8_t>(b.u(1)));
        const auto end = static_cast<uint8_t>(b.u(1));
        const auto counted = static_cast<uint8_t>(b.u(1));
        g.slotName = b.text(static_cast<std::size_t>(b.u(1)));
        if (end >= kGameEnds || counted > 1)
            return fail(RecordStatus::Damaged);
        g.end = static_cast<GameEnd>(end);
        g.counted = counted == 1;
        r.entries.push_back(std::move(g));
    }
    // Leftover bytes after the last entry count as damage too.
    if (b.failed() || !b.atEnd() || !sensible(r))
        return fail(RecordStatus::Damaged);
    out.status = RecordStatus::Ok;
    return out;
}

}  // namespace borvantia
