#include "app/odds_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace borvantia {

namespace {

// The rectangle `size` placed at `place`, moved inside `area` along the board's side.
QRect within(QPoint place, QSize size, const QRect &area)
{
    QRect r(place, size);
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.top() < area.top())
        r.moveTop(area.top());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    return r;
}

}  // namespace

OddsPlacement placeOddsWindow(const QRect &board, const QRect &available, const QSize &frameSize,
                              const QSize &minimumFrameSize)
{
    const QRect area = available.isValid() ? available : board;
    // The room on each side of the board, inside the screen's area.
    const int right = area.right() - board.right();
    const int left = board.left() - area.left();
    const int below = area.bottom() - board.bottom();
    const int above = board.top() - area.top();

    struct Side {
        int room;        // across: width for left and right, height for above and below
        bool across;     // the room is a width
        QPoint place;    // the frame's top left at full size, before it is kept on the screen
    };
    const QSize size = frameSize.boundedTo(area.size());
    const std::array<Side, 4> sides = {{
        {right, true, QPoint(board.right() + 1, board.top())},
        {left, true, QPoint(board.left() - size.width(), board.top())},
        {below, false, QPoint(board.left(), board.bottom() + 1)},
        {above, false, QPoint(board.left(), board.top() - size.height())},
    }};
    for (const Side &side : sides) {
        if (side.room >= (side.across ? size.width() : size.height()))
            return {within(side.place, size, area), false};
    }
    // Shrunk to the room of the side where it keeps the most of its area.
    std::optional<QRect> best;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Side &side = sides[i];
        QSize shrunk = size;
        if (side.across)
            shrunk.setWidth(side.room);
        else
            shrunk.setHeight(side.room);
        if (shrunk.width() < minimumFrameSize.width() || shrunk.height() < minimumFrameSize.height() || shrunk.isEmpty())
            continue;
        QPoint place = side.place;
        if (i == 1)  // left: against the board
            place.setX(board.left() - shrunk.width());
        if (i == 3)  // above: against the board
            place.setY(board.top() - shrunk.height());
        const QRect r = within(place, shrunk, area);
        if (!best || r.width() * r.height() > best->width() * best->height())
            best = r;
    }
    if (best)
        return {*best, false};
    // No room beside the board: against the screen's edge farther from it.
    const bool toRight = right >= left;
    const QPoint place(toRight ? area.right() - size.width() + 1 : area.left(), board.top());
    return {within(place, size, area), true};
}

void placeBesideBoard(const QWidget &board, QWidget &window, QSize smallest)
{
    QScreen *boardScreen = board.screen();
    const QRect outer = board.frameGeometry();
    const QRect inner = board.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect area = boardScreen ? boardScreen->availableGeometry() : QRect();
    const QSize size = window.size().grownBy(frame);
    const QSize minimum =
        window.minimumSizeHint().expandedTo(window.minimumSize()).expandedTo(smallest).grownBy(frame);
    const OddsPlacement place = placeOddsWindow(outer, area, size, minimum);
    if (boardScreen)
        window.setScreen(boardScreen);
    window.resize(place.frame.size().shrunkBy(frame));
    window.move(place.frame.topLeft());
}

}  // namespace borvantia
