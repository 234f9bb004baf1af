#include "persistence/posix_files.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <unistd.h>

namespace borvantia {

Fd::~Fd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void Fd::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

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
    if (::fsync(readable.get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

}  // namespace borvantia
