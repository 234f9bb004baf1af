#pragma once
// The few POSIX file steps that every file the game writes whole shares: an
// open descriptor closed when it goes, a write that finishes, a temporary
// name's suffix, and the sync that puts a folder's new names on the disk.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

namespace borvantia {

// One open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd();
    int get() const { return fd_; }
    // Closes the descriptor held, if any, and holds `fd`.
    void reset(int fd);
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Writes all of `size` bytes, again after an interruption; 0 or the error.
int writeAll(int fd, const uint8_t *from, std::size_t size);
// Reads up to `limit` bytes from offset `from` on, again after an
// interruption, and stops at the end of the file; `got` says how many were
// read. 0 or the error.
int readAll(int fd, uint8_t *to, std::size_t limit, std::size_t &got, off_t from);
// Six letters or digits, different at every call.
std::string randomSuffix();
// Puts the folder's entries on the disk: after a rename, the new name. A file
// system that cannot sync a folder (EINVAL) is taken at its word. 0 or the error.
int syncFolder(int dir);

// No write of a whole file takes anywhere near this long; a temporary file
// younger than this may belong to a write under way in another copy of the game.
constexpr std::time_t kLeftoverAgeSeconds = 10 * 60;

// Removes from `folder` the temporary files of writes cut short (a killed
// game, a power cut): regular files whose name `isLeftover` accepts, last
// written more than kLeftoverAgeSeconds before `now`, and only those no
// running write holds locked. Returns how many.
int removeLeftovers(const std::string &folder, std::time_t now, bool (*isLeftover)(std::string_view name));

}  // namespace borvantia
