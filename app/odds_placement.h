#pragma once
// Where the odds window opens the first time: beside the board, on the
// board's screen, never over it. Worked out from the board's frame (what the
// desktop draws around it included), the screen's available area (without
// panels and docks) and the odds window's own frame size.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace borvantia {

struct OddsPlacement {
    QRect frame;             // where the odds window's frame goes
    bool coversBoard = false;  // only when the screen has no room beside the board
};

// The smallest the odds window is made to fit beside the board: its tables
// and charts still read, with their scroll bars.
inline constexpr QSize kSmallestOddsWindow(320, 240);

// Right of the board, else left, below, above, at its full size; else the
// side where the window, shrunk to the room there (not below `minimum`),
// keeps the most of its area; else against the screen's edge farther from
// the board, over as little of it as the screen allows.
OddsPlacement placeOddsWindow(const QRect &board, const QRect &available, const QSize &frameSize,
                              const QSize &minimumFrameSize);

// A window of the game (the odds, "Come si gioca") moved beside `board` on
// the board's screen as above, its size kept where there is room and shrunk
// to it otherwise, never below `smallest` (the window's own frame excluded).
// The desktop draws the same frame around both windows.
void placeBesideBoard(const QWidget &board, QWidget &window, QSize smallest);

}  // namespace borvantia
