// Feeds arbitrary bytes to the player-file reader. Nothing may crash or hang,
// and a file that is accepted must hold only values a running game can hold
// and must write back to the very same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "persistence/cp1252.h"
#include "persistence/player_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const borvantia::SlotSummary row = borvantia::readSlotSummary(bytes);
    // The name as shown writes back to the same bytes, but for the five bytes
    // Windows-1252 leaves unassigned, which come back as "?".
    const std::u16string shown = borvantia::decodeCp1252(row.name);
    const std::vector<uint8_t> back = borvantia::encodeCp1252(shown);
    if (back.size() != row.name.size())
        std::abort();
    for (std::size_t k = 0; k < back.size(); ++k) {
        const uint8_t b = row.name[k];
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (back[k] != (unassigned ? uint8_t('?') : b) || (shown[k] >= 0x80 && shown[k] < 0xA0))
            std::abort();
    }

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
