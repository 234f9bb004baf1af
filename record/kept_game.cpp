/*
 * Turns a KeptGame into its framed file bytes and back, and reads, writes and removes that file in
 * the record's folder. encodeKeptGame and decodeKeptGame share one field order and must change
 * together. decodeKeptGame accepts a file only when its framing, its checksum, every field and the
 * embedded player file all check out; otherwise it returns Damaged with an empty KeptGame.
 * readKeptGame bounds the file's size before it reads and decodes, and writing goes through
 * writeRecordFile, the same whole-file write the record uses.
 */
#include "record/kept_game.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persistence/posix_files.h"
#include "record/byte_fields.h"
#include "record/record_file.h"

namespace borvantia {

namespace {

// 16 = 8 bytes of magic, 2 of version, 2 reserved and 4 of body length; the CRC-32 adds 4 more at
// the end, so no valid file is shorter than 20 bytes.
constexpr std::size_t kHeaderSize = 16;  // magic, version, reserved, length
// The entry and the game take a few hundred bytes more than the player file.
constexpr std::size_t kMaxKeptGameSize = 4096;

}  // namespace

// The body holds fixed-width fields in the order decodeKeptGame reads them, then the slot name
// behind a one-byte length, then the game's bytes as they are. The header's length covers the body
// only, and the checksum covers both header and body.
std::vector<uint8_t> encodeKeptGame(const KeptGame &kept)
{
    ByteWriter body;
    const GameEntry &g = kept.entry;
    body.u(static_cast<uint64_t>(kept.recordBegun), 8);
    body.u(g.id, 8);
    body.u(static_cast<uint64_t>(g.started), 8);
    body.u(static_cast<uint64_t>(g.lastPlayed), 8);
    body.u(g.spins, 8);
    body.u(g.seconds, 8);
    body.u(static_cast<uint32_t>(g.bestMoney), 4);
    body.u(static_cast<uint8_t>(g.slot), 1);
    body.u(g.counted ? 1 : 0, 1);
    // The name is cut to kMaxSlotNameBytes here as well, so a longer name cannot make
    // decodeKeptGame reject the file.
    const std::string name = g.slotName.substr(0, kMaxSlotNameBytes);
    body.u(name.size(), 1);
    body.bytes.insert(body.bytes.end(), name.begin(), name.end());
    body.bytes.insert(body.bytes.end(), kept.game.begin(), kept.game.end());

    ByteWriter file;
    file.bytes.assign(kKeptGameMagic.begin(), kKeptGameMagic.end());
    file.u(kKeptGameVersion, 2);
    file.u(0, 2);
    file.u(body.bytes.size(), 4);
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    file.u(crc32(file.bytes), 4);
    return std::move(file.bytes);
}

KeptGameRead decodeKeptGame(std::span<const uint8_t> bytes)
{
    using Status = KeptGameRead::Status;
    KeptGameRead out;
    // The size is checked first, so the 8-byte magic comparison and the 8 header bytes after it
    // lie inside the span.
    if (bytes.size() < kHeaderSize + 4 || !std::equal(kKeptGameMagic.begin(), kKeptGameMagic.end(), bytes.begin())) {
        out.status = Status::Damaged;
        return out;
    }
    ByteReader header(bytes.subspan(kKeptGameMagic.size(), kHeaderSize - kKeptGameMagic.size()));
    const auto version = static_cast<uint16_t>(header.u(2));
    header.u(2);
    const uint64_t length = header.u(4);
    // A later version is reported before the length and the checksum are checked, because its
    // layout need not match this one's.
    if (version > kKeptGameVersion) {
        out.status = Status::Future;
        return out;
    }
    ByteReader sum(bytes.subspan(bytes.size() - 4));
    // The header's length must account for every byte between the header and the checksum; for
    // example, a 900-byte file must declare 880.
    if (version == 0 || length != bytes.size() - kHeaderSize - 4 || sum.u(4) != crc32(bytes.first(bytes.size() - 4))) {
        out.status = Status::Damaged;
        return out;
    }
    ByteReader b(bytes.subspan(kHeaderSize, length));
    KeptGame &k = out.kept;
    GameEntry &g = k.entry;
    k.recordBegun = static_cast<int64_t>(b.u(8));
    g.id = b.u(8);
    g.started = static_cast<int64_t>(b.u(8));
    g.lastPlayed = static_cast<int64_t>(b.u(8));
    g.spins = b.u(8);
    g.seconds = b.u(8);
    g.bestMoney = static_cast<int32_t>(static_cast<uint32_t>(b.u(4)));
    g.slot = static_cast<int8_t>(static_cast<uint8_t>(b.u(1)));
    const auto counted = b.u(1);
    // The name's length byte comes first. take() marks the reader failed, instead of running past
    // the body, when that length claims more than is left.
    const std::span<const uint8_t> name = b.take(static_cast<std::size_t>(b.u(1)));
    g.slotName.assign(name.begin(), name.end());
    g.counted = counted == 1;
    const std::span<const uint8_t> game = b.take(kPlayerFileSize);
    // Each read above may have failed quietly and returned 0. This one check catches a short body,
    // leftover bytes, an out-of-range slot or counted flag, and a game that decodePlayerFile does
    // not accept.
    if (b.failed() || !b.atEnd() || counted > 1 || g.slot < -1 || g.slot >= kRecordSlots
        || g.slotName.size() > kMaxSlotNameBytes || decodePlayerFile(game).status != DecodeStatus::Ok) {
        out.status = Status::Damaged;
        // Fields already filled in are dropped, so a Damaged result never carries part of a game.
        out.kept = {};
        return out;
    }
    std::copy(game.begin(), game.end(), k.game.begin());
    out.status = Status::Ok;
    return out;
}

KeptGameRead readKeptGame(const std::string &folder)
{
    KeptGameRead r;
    // A missing folder, like a missing file, leaves the status at None: nothing has been kept.
    const Fd dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return r;
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, which is then reported as Unreadable with
    // that errno.
    const Fd file(::openat(dir.get(), kKeptGameFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file) {
        if (errno != ENOENT) {
            r.status = KeptGameRead::Status::Unreadable;
            r.error = errno;
        }
        return r;
    }
    struct stat st = {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = KeptGameRead::Status::Unreadable;
        return r;
    }
    // The size is checked before any allocation, so an oversized file costs no memory and is never
    // read.
    if (st.st_size > static_cast<off_t>(kMaxKeptGameSize)) {
        r.status = KeptGameRead::Status::Damaged;
        return r;
    }
    // One byte more than fstat reported is allowed for. A file that grew in the meantime then
    // reads longer than its header says, and decodeKeptGame rejects it as Damaged.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    if (const int error = readAll(file.get(), bytes.data(), bytes.size(), got, 0)) {
        r.status = KeptGameRead::Status::Unreadable;
        r.error = error;
        return r;
    }
    bytes.resize(got);
    return decodeKeptGame(bytes);
}

int writeKeptGame(const std::string &folder, const KeptGame &kept)
{
    const std::vector<uint8_t> bytes = encodeKeptGame(kept);
    return writeRecordFile(RecordPlace{folder, kKeptGameFileName}, bytes);
}

int removeKeptGame(const std::string &folder)
{
    const Fd dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return errno == ENOENT ? 0 : errno;
    // A kept game that is already gone is no error, and the folder is synced either way so that
    // the removal reaches the disk.
    if (::unlinkat(dir.get(), kKeptGameFileName, 0) != 0 && errno != ENOENT)
        return errno;
    return syncFolder(dir.get());
}

}  // namespace borvantia
