#include "persistence/slot_files.h"

#include "persistence/posix_files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace borvantia {

namespace {

SlotEntry entryOf(mode_t mode)
{
    if (S_ISREG(mode)) return SlotEntry::Regular;
    if (S_ISDIR(mode)) return SlotEntry::Directory;
    if (S_ISLNK(mode)) return SlotEntry::Symlink;
    if (S_ISFIFO(mode)) return SlotEntry::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return SlotEntry::Device;
    if (S_ISSOCK(mode)) return SlotEntry::Socket;
    return SlotEntry::Other;
}

// A handle on the folder itself, for the *at calls: every name below is looked
// up in that folder and nowhere else.
Fd openFolder(const std::string &folder) { return Fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)); }

struct Opened {
    SlotEntry entry = SlotEntry::Missing;
    int error = 0;
    Fd fd;
    struct stat st = {};
};

// Opens the slot for reading only when it is a regular file: what stands there
// is looked at first without following a link, and the open neither follows a
// link nor waits, so an entry swapped in meanwhile is caught by the last check.
Opened openRegular(int dir, const std::string &name)
{
    Opened o;
    if (::fstatat(dir, name.c_str(), &o.st, AT_SYMLINK_NOFOLLOW) != 0) {
        o.error = errno == ENOENT ? 0 : errno;
        return o;
    }
    o.entry = entryOf(o.st.st_mode);
    if (o.entry != SlotEntry::Regular)
        return o;
    o.fd = Fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!o.fd) {
        o.entry = errno == ELOOP ? SlotEntry::Symlink : SlotEntry::Regular;
        o.error = errno == ELOOP ? 0 : errno;
        return o;
    }
    if (::fstat(o.fd.get(), &o.st) != 0) {
        o.error = errno;
        return o;
    }
    o.entry = entryOf(o.st.st_mode);
    if (o.entry != SlotEntry::Regular)
        o.fd = Fd();
    return o;
}

struct Replaced {
    int error = 0;
    SaveStep failedAt = SaveStep::None;
};

// Writes `head` and then at most what the slot may hold of `tail` from offset
// `tailFrom` on into a new temporary file beside the slot, renames it over the
// slot's name and syncs the folder. The temporary file is locked at once and
// while it exists, and it is young meanwhile, so a cleaning of the folder
// running at the same moment in another copy of the game leaves it alone.
Replaced replaceSlot(int dir, int slot, std::span<const uint8_t> head, int tail, off_t tailFrom,
                     const struct stat *keepModeOf)
{
    const std::string name = slotFileName(slot);
    Fd tmp;
    std::string tmpName;
    for (int attempt = 0; attempt < 100 && !tmp; ++attempt) {
        tmpName = saveTempPrefix(slot) + randomSuffix();
        tmp = Fd(::openat(dir, tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!tmp && errno != EEXIST)
            return {errno, SaveStep::CreateTemp};
    }
    if (!tmp)
        return {EEXIST, SaveStep::CreateTemp};
    ::flock(tmp.get(), LOCK_EX);
    if (keepModeOf)
        ::fchmod(tmp.get(), keepModeOf->st_mode & 07777);  // best effort, like the owner

    Replaced r;
    r.error = writeAll(tmp.get(), head.data(), head.size());
    if (!r.error && tail >= 0) {
        uint8_t chunk[64 * 1024];
        off_t at = tailFrom;
        // Bounded even if the slot grows while it is copied.
        while (at < static_cast<off_t>(kMaxSlotFileSize)) {
            std::size_t got = 0;
            const std::size_t want = std::min(sizeof chunk, static_cast<std::size_t>(kMaxSlotFileSize - at));
            r.error = readAll(tail, chunk, want, got, at);
            if (r.error || got == 0)
                break;
            r.error = writeAll(tmp.get(), chunk, got);
            if (r.error)
                break;
            at += static_cast<off_t>(got);
        }
    }
    if (r.error)
        r.failedAt = SaveStep::WriteTemp;
    // On disk before it replaces the slot; a file system that cannot sync at
    // all (EINVAL) still gets the save.
    if (!r.error && ::fsync(tmp.get()) != 0 && errno != EINVAL)
        r = {errno, SaveStep::SyncTemp};
    if (!r.error && ::renameat(dir, tmpName.c_str(), dir, name.c_str()) != 0)
        r = {errno, SaveStep::Rename};
    if (r.error) {
        ::unlinkat(dir, tmpName.c_str(), 0);
        return r;
    }
    if (const int err = syncFolder(dir))
        r = {err, SaveStep::SyncFolder};
    return r;
}

}  // namespace

std::string slotFileName(int slot) { return "Player" + std::to_string(slot); }

SlotRead readSlotFile(const std::string &folder, int slot, std::size_t limit, bool createMissing)
{
    SlotRead r;
    const Fd dir = openFolder(folder);
    if (!dir) {
        r.error = errno;
        return r;
    }
    const std::string name = slotFileName(slot);
    Opened o = openRegular(dir.get(), name);
    if (o.entry == SlotEntry::Missing && o.error == 0 && createMissing) {
        const Fd created(::openat(dir.get(), name.c_str(),
                                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (created) {
            r.entry = SlotEntry::Regular;
            return r;
        }
        if (errno != EEXIST) {
            r.error = errno;
            return r;
        }
        o = openRegular(dir.get(), name);  // something took the name meanwhile
    }
    r.entry = o.entry;
    r.error = o.error;
    if (!o.fd)
        return r;
    r.fileSize = o.st.st_size;
    if (r.fileSize > kMaxSlotFileSize) {
        r.entry = SlotEntry::TooLarge;
        return r;
    }
    r.bytes.resize(limit);
    std::size_t got = 0;
    r.error = readAll(o.fd.get(), r.bytes.data(), limit, got, 0);
    r.bytes.resize(r.error ? 0 : got);
    return r;
}

SlotWrite writeSlotFile(const std::string &folder, int slot, std::span<const uint8_t> head)
{
    SlotWrite w;
    const Fd dir = openFolder(folder);
    if (!dir) {
        w.error = errno;
        w.failedAt = SaveStep::OpenFolder;
        return w;
    }
    const std::string name = slotFileName(slot);
    const Opened old = openRegular(dir.get(), name);
    w.entry = old.entry;
    w.error = old.error;
    if (old.entry == SlotEntry::Regular) {
        w.fileSize = old.st.st_size;
        if (w.fileSize > kMaxSlotFileSize)
            w.entry = SlotEntry::TooLarge;
    }
    if (!w.ok()) {
        w.failedAt = SaveStep::CheckSlot;
        return w;
    }
    Replaced done;
    if (old.entry == SlotEntry::Regular) {
        // A slot the player made read-only stays as it is, even though the
        // rename could replace it.
        if (::faccessat(dir.get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
            w.error = errno;
            w.failedAt = SaveStep::CheckSlot;
            return w;
        }
        done = replaceSlot(dir.get(), slot, head, old.fd.get(), static_cast<off_t>(head.size()), &old.st);
    } else {
        done = replaceSlot(dir.get(), slot, head, -1, 0, nullptr);
    }
    w.error = done.error;
    w.failedAt = done.failedAt;
    return w;
}

std::string saveTempPrefix(int slot) { return '.' + slotFileName(slot) + ".borvantia-save."; }

bool isSaveLeftoverName(std::string_view name)
{
    constexpr std::string_view head = ".Player";
    constexpr std::string_view marker = ".borvantia-save.";
    constexpr std::size_t suffixAt = head.size() + 1 + marker.size();
    if (name.size() != suffixAt + 6 || name.substr(0, head.size()) != head
        || name.substr(head.size() + 1, marker.size()) != marker)
        return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isAlnum = [&](char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!isDigit(name[head.size()]))
        return false;
    for (std::size_t k = suffixAt; k < name.size(); ++k)
        if (!isAlnum(name[k]))
            return false;
    return true;
}

int removeSaveLeftovers(const std::string &folder, std::time_t now)
{
    return removeLeftovers(folder, now, isSaveLeftoverName);
}

int copyMissingSlots(const std::string &from, const std::string &to)
{
    const Fd source = openFolder(from);
    const Fd target = openFolder(to);
    if (!source || !target)
        return 0;
    int copied = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string name = slotFileName(slot);
        const Opened src = openRegular(source.get(), name);
        if (!src.fd || src.st.st_size == 0 || src.st.st_size > kMaxSlotFileSize)
            continue;
        struct stat there = {};
        if (::fstatat(target.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISREG(there.st_mode) || there.st_size != 0)
                continue;
        } else if (errno != ENOENT) {
            continue;
        }
        // The copy may be written by the player, whatever the mode of the original.
        const Replaced copy = replaceSlot(target.get(), slot, {}, src.fd.get(), 0, nullptr);
        if (copy.error == 0 || copy.failedAt == SaveStep::SyncFolder)
            ++copied;
    }
    return copied;
}

}  // namespace borvantia
