#include "record/record_file.h"

#include "persistence/posix_files.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace borvantia {

namespace {

int makeFolder(const std::string &folder)
{
    // Each missing level, as mkdir -p.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

bool isLeftoverName(std::string_view name)
{
    const std::string_view prefix = kRecordTempPrefix;
    return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix;
}

}  // namespace

RecordPlace recordPlace(const std::string &folder)
{
    RecordPlace place{folder};
    // As the system follows links: at most 40 of them in a row.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st = {};
        if (::lstat(place.path().c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return place;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(place.path().c_str(), target, sizeof target - 1);
        if (length <= 0)
            return place;
        std::string to(target, static_cast<std::size_t>(length));
        if (to.front() != '/')
            to = place.folder + '/' + to;
        const std::size_t slash = to.find_last_of('/');
        RecordPlace next{slash == 0 ? std::string("/") : to.substr(0, slash), to.substr(slash + 1)};
        // A link to a folder's name ("..", "dir/") leads to no file: it stays
        // what stands at the record's name.
        if (next.name.empty() || next.name == "." || next.name == "..")
            return place;
        place = std::move(next);
    }
    return place;
}

RecordFileRead readRecordFile(const std::string &folder)
{
    return readRecordFile(recordPlace(folder));
}

RecordFileRead readRecordFile(const RecordPlace &place)
{
    RecordFileRead r;
    const char *const name = place.name.c_str();
    const Fd dir(::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir) {
        // No folder: no record yet. One that may not be entered is not read.
        if (errno != ENOENT && errno != ENOTDIR) {
            r.status = RecordStatus::Damaged;
            r.error = errno;
        }
        return r;
    }
    struct stat st = {};
    if (::fstatat(dir.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            r.status = RecordStatus::Damaged;
            r.error = errno;
        }
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = RecordStatus::Damaged;
        r.notAFile = true;
        return r;
    }
    const Fd file(::openat(dir.get(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = RecordStatus::Damaged;
        r.error = file ? 0 : errno;
        r.notAFile = r.error == ELOOP || (file && !S_ISREG(st.st_mode));
        return r;
    }
    if (st.st_size > static_cast<off_t>(kMaxRecordFileSize)) {
        r.status = RecordStatus::Damaged;
        return r;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    if (const int error = readAll(file.get(), bytes.data(), bytes.size(), got, 0)) {
        r.status = RecordStatus::Damaged;
        r.error = error;
        return r;
    }
    bytes.resize(got);
    const RecordRead read = decodeRecord(bytes);
    r.status = read.status;
    r.record = read.record;
    r.version = read.version;
    // An empty file is a record cut short before its first byte: no figures in it.
    if (r.status == RecordStatus::Empty)
        r.status = RecordStatus::Damaged;
    return r;
}

std::string setRecordAside(const RecordPlace &place, std::time_t now, int &error)
{
    error = 0;
    const char *const recordName = place.name.c_str();
    const Fd dir(::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir) {
        error = errno;
        return {};
    }
    std::tm local = {};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(kRecordSetAsidePrefix) + stamp;
    for (int n = 1; n < 100; ++n) {
        const std::string name = n == 1 ? base : base + '-' + std::to_string(n);
        // Never over anything: a name already taken is passed over.
        int moved = ::renameat2(dir.get(), recordName, dir.get(), name.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && errno == EINVAL) {
            // A file system that cannot promise it: the name is looked at first.
            struct stat st = {};
            if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                errno = EEXIST;
            } else {
                moved = ::renameat(dir.get(), recordName, dir.get(), name.c_str());
            }
        }
        if (moved == 0) {
            syncFolder(dir.get());
            return name;
        }
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
    }
    error = EEXIST;
    return {};
}

int writeRecordFile(const RecordPlace &place, std::span<const uint8_t> bytes)
{
    if (const int err = makeFolder(place.folder))
        return err;
    const Fd dir(::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return errno;
    Fd tmp;
    std::string tmpName;
    for (int attempt = 0; attempt < 100 && !tmp; ++attempt) {
        tmpName = kRecordTempPrefix + randomSuffix();
        tmp.reset(::openat(dir.get(), tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!tmp && errno != EEXIST)
            return errno;
    }
    if (!tmp)
        return EEXIST;
    ::flock(tmp.get(), LOCK_EX);  // a cleaning by another copy of the game leaves it alone
    int err = writeAll(tmp.get(), bytes.data(), bytes.size());
    // On the disk before it takes the record's name; a file system that
    // cannot sync at all (EINVAL) still gets the record.
    if (!err && ::fsync(tmp.get()) != 0 && errno != EINVAL)
        err = errno;
    if (!err && ::renameat(dir.get(), tmpName.c_str(), dir.get(), place.name.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlinkat(dir.get(), tmpName.c_str(), 0);
        return err;
    }
    return syncFolder(dir.get());
}

RecordLock::RecordLock(const RecordPlace &place, int waitMs)
{
    if (const int err = makeFolder(place.folder)) {
        error_ = err;
        return;
    }
    dir_ = ::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_ < 0) {
        error_ = errno;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(dir_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            // No locks on this file system: the write goes on as before them.
            held_ = true;
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        // Another copy is writing: a few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

RecordLock::~RecordLock()
{
    if (dir_ >= 0)
        ::close(dir_);  // the lock goes with the descriptor
}

int removeRecordLeftovers(const std::string &folder, std::time_t now)
{
    return removeLeftovers(folder, now, isLeftoverName);
}

}  // namespace borvantia
