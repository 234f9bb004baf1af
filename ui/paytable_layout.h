#pragma once
// Where the paytable stands on its box, in the box's drawing pixels: one column
// of 31 pixels per symbol, the symbol's picture at the top and the payouts of
// COPPIA, TRIS, POKER and STRIKE in rows 20 pixels apart under it. The drawing,
// the white box round a paid cell and the screen reader's cells all read these.

#include <array>
#include <string>

#include "core/game_state.h"
#include "core/rule_constants.h"

namespace borvantia::paytable {

constexpr int kColumns = kSymbols;     // symbols 1 to 17
constexpr int kRows = kMaxGroup - kMinGroup + 1;  // group sizes 2 to 5
constexpr int kColumnWidth = 31;       // one symbol's picture wide
constexpr int kSymbolTop = 10;         // the symbols' pictures
constexpr int kFirstRowTop = 42;       // the COPPIA payouts
constexpr int kRowHeight = 20;
constexpr int kNumberHeight = 13;      // a payout's line; a paid cell's white box
                                       // runs from one pixel above and left of it
                                       // to its last column and line

// Top-left corner of the payout of symbol s (1 to 17) for a group of n (2 to 5).
constexpr int numberLeft(int s) { return kColumnWidth * (s - 1); }
constexpr int numberTop(int n) { return kFirstRowTop + kRowHeight * (n - 2); }

// The row (0 = COPPIA) and column (0 = symbol 1) under a point of the box, or
// -1 where the point lies above the numbers or beyond the table. A row reaches
// from the top of its box to the top of the next one.
constexpr int rowAt(int y)
{
    const int top = kFirstRowTop - 1;
    if (y < top)
        return -1;
    const int row = (y - top) / kRowHeight;
    return row < kRows ? row : -1;
}
// The row label printed beside the paytable for a group of n (2 to 5): the
// group's name after the board's own run of spaces (" COPPIA", "    TRIS").
constexpr std::array<int, kRows> kRowLabelIndent = {1, 4, 3, 2};
inline std::string rowLabel(int n)
{
    return std::string(std::size_t(kRowLabelIndent[std::size_t(n - kMinGroup)]), ' ') + std::string(groupName(n));
}

constexpr int columnAt(int x)
{
    if (x < 0)
        return -1;
    const int column = x / kColumnWidth;
    return column < kColumns ? column : -1;
}

}  // namespace borvantia::paytable
