/*
 * Converts between Windows-1252 bytes and UTF-16. A byte from 0x80 to 0x9F is looked up in a
 * 32-entry table, and every other byte stands for itself. Encoding searches that same table in
 * reverse, so both directions agree on every assigned byte. decodeCp1252 and encodeCp1252 apply
 * the single-character functions across a whole buffer, one output unit per input character.
 */
#include "persistence/cp1252.h"

namespace borvantia {

namespace {

constexpr char16_t kUnassigned = u'\uFFFD';

// 0x80 to 0x9F; every other byte is the Latin-1 character of the same number.
constexpr char16_t kHigh[32] = {
    u'\u20AC', kUnassigned, u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 80-87
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', kUnassigned, u'\u017D', kUnassigned,  // 88-8F
    kUnassigned, u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 90-97
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', kUnassigned, u'\u017E', u'\u0178',  // 98-9F
};

}  // namespace

char16_t cp1252ToUnicode(uint8_t byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char16_t(byte);
}

uint8_t unicodeToCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<uint8_t>(c);
    // U+FFFD is skipped so the table's placeholder never encodes back to an unassigned byte; it
    // becomes '?' instead.
    if (c != kUnassigned)
        for (uint8_t k = 0; k < 32; ++k)
            if (kHigh[k] == c)
                return static_cast<uint8_t>(0x80 + k);
    return '?';
}

std::u16string decodeCp1252(std::span<const uint8_t> bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const uint8_t b : bytes)
        text += cp1252ToUnicode(b);
    return text;
}

std::vector<uint8_t> encodeCp1252(std::u16string_view text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t c = text[k];
        // A high surrogate followed by a low one is a single character beyond the code page, so
        // both units are consumed and one '?' is written. A lone surrogate falls through to
        // unicodeToCp1252 and also becomes '?'.
        const bool pair = c >= 0xD800 && c <= 0xDBFF && k + 1 < text.size() && text[k + 1] >= 0xDC00
                          && text[k + 1] <= 0xDFFF;
        if (pair)
            ++k;
        bytes.push_back(pair ? uint8_t('?') : unicodeToCp1252(c));
    }
    return bytes;
}

}  // namespace borvantia
