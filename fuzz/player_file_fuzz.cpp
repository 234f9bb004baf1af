// Feeds arbitrary bytes to the player-file reader. Nothing may crash or hang,
// and a file that is accepted must hold only values a running game can hold
// and must write back to the very same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "persistence/player_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    (void)borvantia::readSlotSummary(bytes);

    const borvantia::DecodeResult r = borvantia::decodePlayerFile(bytes);
    if (r.status != borvantia::DecodeStatus::Ok)
        return 0;
    if (!borvantia::invalidField(r.state).empty())
        std::abort();
    const borvantia::PlayerBytes again =
        borvantia::encodePlayerFile(borvantia::slotName(bytes.first(5)), r.state, 1000);
    // Everything up to the clock interval, which loading ignores, comes back unchanged.
    if (std::memcmp(again.data(), data, borvantia::offsets::ClockInterval) != 0)
        std::abort();
    return 0;
}
