/*
 * POSIX helpers for the slot files. They provide an owning descriptor wrapper, and read and write
 * loops that finish despite partial or interrupted calls. Also here are a random name suffix, a
 * folder sync and the removal of old leftover files, which are skipped if a writer holds their
 * lock.
 */
#include "persistence/posix_files.h"

#include <cerrno>
#include <chrono>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace borvantia {

Fd::~Fd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The old descriptor is closed first; a negative value means the wrapper holds none.
void Fd::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

// Returns 0, or the errno of the first failing write. EINTR retries, and a short write continues
// from where it stopped.
int writeAll(int fd, const uint8_t *from, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, from + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// pread at an absolute offset leaves the file position untouched. End of file stops the loop
// without error: asking for 9 bytes of a 5-byte file returns 0 with got set to 5.
int readAll(int fd, uint8_t *to, std::size_t limit, std::size_t &got, off_t from)
{
    got = 0;
    while (got < limit) {
        const ssize_t n = ::pread(fd, to + got, limit - got, from + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

// The state is seeded once per process from the clock and process id and advances on every call.
// Six base-62 characters are taken from the mixed value, least significant first.
std::string randomSuffix()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint64_t state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                            ^ (static_cast<uint64_t>(::getpid()) << 32);
    state += 0x9E3779B97F4A7C15ULL;  // splitmix64
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    std::string out;
    for (int k = 0; k < 6; ++k, z /= 62)
        out += kChars[z % 62];
    return out;
}

int syncFolder(int dir)
{
    const Fd readable(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable)
        return errno;
    // An EINVAL from fsync on the directory counts as success.
    if (::fsync(readable.get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

int removeLeftovers(const std::string &folder, std::time_t now, bool (*isLeftover)(std::string_view name))
{
    DIR *listing = ::opendir(folder.c_str());
    // A folder that cannot be listed removes nothing and reports 0.
    if (!listing)
        return 0;
    const int dir = ::dirfd(listing);
    int removed = 0;
    while (const dirent *e = ::readdir(listing)) {
        if (!isLeftover(e->d_name))
            continue;
        // Only a regular file, never through a link, never waiting on a FIFO.
        struct stat st = {};
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const Fd file(::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        // The type is checked again on the opened descriptor, since the entry can change between
        // fstatat and openat. Files modified within kLeftoverAgeSeconds are kept.
        if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime <= kLeftoverAgeSeconds)
            continue;
        // A write still under way holds its lock until its rename.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Only successful unlinks are counted in the returned total.
        if (::unlinkat(dir, e->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

}  // namespace borvantia
