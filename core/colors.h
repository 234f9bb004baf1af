#pragma once
// Colours as the game stores them: 0x00BBGGRR, or a system colour reference when
// the top bit is set. Kept as int32_t because the player file holds them as Longs.

#include <cstdint>

namespace borvantia::colors {

constexpr int32_t sysColor(uint32_t index) { return static_cast<int32_t>(0x80000000u | index); }
constexpr int32_t ButtonFace = sysColor(0x0F);
constexpr int32_t ButtonText = sysColor(0x12);
constexpr int32_t WindowText = sysColor(0x08);
constexpr int32_t WindowBack = sysColor(0x05);

constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr bool isSystem(int32_t c) { return (static_cast<uint32_t>(c) & 0x80000000u) != 0; }

// Colour n of the classic sixteen-colour palette.
constexpr int32_t qbColor(int n)
{
    constexpr int32_t palette[16] = {
        rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
        rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
        rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255)};
    return palette[n & 15];
}
// The palette entries the game uses.
constexpr int32_t Black = qbColor(0);
constexpr int32_t DarkRed = qbColor(4);
constexpr int32_t Green = qbColor(10);
constexpr int32_t Red = qbColor(12);
constexpr int32_t Yellow = qbColor(14);
constexpr int32_t White = qbColor(15);

}  // namespace borvantia::colors
