#pragma once
// The one random generator of the program. Reseeding from the clock mixes the
// seconds since midnight into the running state, so draws reseeded within the
// same second still come out independent.

#include <cstdint>

namespace borvantia {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}
    void reseed(int32_t secondsSinceMidnight);
    // Uniform in [0, 1).
    double next();
    uint64_t state() const { return state_; }

    // Each draw moves the state on by this step, so the draws of every seed
    // lie on one cycle of 2^64 states, one step apart.
    static constexpr uint64_t kStep = 0x9E3779B97F4A7C15ull;
    // The generator as it would stand `draws` draws further on, at once.
    void jump(uint64_t draws) { state_ += draws * kStep; }

private:
    uint64_t state_;
};

}  // namespace borvantia
