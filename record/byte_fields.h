#pragma once
// Little-endian fields of the game's own files (the record, the interrupted
// game): written one after another, and read back with every read checked
// against the end of the bytes, so that a short or damaged file fails
// instead of reading past its end.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace borvantia {

class ByteWriter {
public:
    std::vector<uint8_t> bytes;
    void u(uint64_t v, int size)
    {
        for (int k = 0; k < size; ++k)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    void i64(int64_t v) { u(static_cast<uint64_t>(v), 8); }
    void u64(uint64_t v) { u(v, 8); }
    void f64(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u(bits, 8);
    }
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> b) : bytes_(b) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    uint64_t u(int size)
    {
        if (failed_ || bytes_.size() - at_ < static_cast<std::size_t>(size)) {
            failed_ = true;
            return 0;
        }
        uint64_t v = 0;
        for (int k = 0; k < size; ++k)
            v |= uint64_t{bytes_[at_++]} << (8 * k);
        return v;
    }
    int64_t i64() { return static_cast<int64_t>(u(8)); }
    uint64_t u64() { return u(8); }
    double f64()
    {
        const uint64_t bits = u(8);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::span<const uint8_t> take(std::size_t size)
    {
        if (failed_ || bytes_.size() - at_ < size) {
            failed_ = true;
            return {};
        }
        const std::span<const uint8_t> part = bytes_.subspan(at_, size);
        at_ += size;
        return part;
    }
    std::string text(std::size_t size)
    {
        const std::span<const uint8_t> part = take(size);
        return std::string(reinterpret_cast<const char *>(part.data()), part.size());
    }

private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace borvantia
