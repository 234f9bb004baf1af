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

private:
    uint64_t state_;
};

}  // namespace borvantia
