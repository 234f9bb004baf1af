#include "core/random.h"

namespace borvantia {

namespace {
uint64_t splitmix(uint64_t &x)
{
    uint64_t z = (x += Random::kStep);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(int32_t secondsSinceMidnight)
{
    uint64_t mix = static_cast<uint64_t>(static_cast<uint32_t>(secondsSinceMidnight));
    state_ ^= splitmix(mix);
    splitmix(state_);  // step on, so two reseeds in a row never cancel out
}

double Random::next()
{
    // 53 random bits make a double in [0, 1).
    return static_cast<double>(splitmix(state_) >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace borvantia
