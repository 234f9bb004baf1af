#include "core/random.h"
#include "core/random_inline.h"

namespace borvantia {

namespace {
uint64_t splitmix(uint64_t &x)
{
    x += Random::kStep;
    return mixedBits(x);
}
}  // namespace

void Random::reseed(int32_t secondsSinceMidnight)
{
    uint64_t mix = static_cast<uint64_t>(static_cast<uint32_t>(secondsSinceMidnight));
    state_ ^= splitmix(mix);
    splitmix(state_);  // step on, so two reseeds in a row never cancel out
}

double Random::next() { return nextDraw(*this); }

}  // namespace borvantia
