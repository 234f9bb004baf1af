#pragma once
// Slot names are stored one byte per character in the Windows-1252 code page:
// Latin-1 with printable characters in 0x80-0x9F ("€" is 0x80, "”" is 0x94).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace borvantia {

// The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) read as U+FFFD, a visible mark, rather than as invisible controls.
char16_t cp1252ToUnicode(uint8_t byte);
// '?' for a character the code page cannot hold.
uint8_t unicodeToCp1252(char32_t c);

// A control character (U+0000 to U+001F, U+007F, U+0080 to U+009F): never
// part of a name the game stores or prints.
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::u16string decodeCp1252(std::span<const uint8_t> bytes);
// One byte per character (a surrogate pair is one character, so "?").
std::vector<uint8_t> encodeCp1252(std::u16string_view text);

}  // namespace borvantia
