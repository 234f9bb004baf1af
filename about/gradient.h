#pragma once
// The About window's background and shape, as plain functions: the four-corner
// gradient made of two colour-interpolated triangles, and the rounded-rectangle
// region that cuts the window's corners.

#include <QImage>
#include <QRegion>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace borvantia::about {

// A colour as a gradient vertex holds it: each component a 16-bit value, the
// 8-bit component times 256.
struct Vertex16 {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    friend bool operator==(const Vertex16 &, const Vertex16 &) = default;
};

// The plain RGB value (0x00BBGGRR) of a game colour: a system colour reference
// becomes its current RGB value; -1 when the value names no colour.
int32_t translateColor(int32_t color);

// The vertex components of a colour; empty when the colour cannot be translated.
std::optional<Vertex16> colorToVertex(int32_t color);

// The four corner colours: top-left, top-right, bottom-right, bottom-left.
using Corners = std::array<int32_t, 4>;

// The 8-bit colour at the logical point (x, y) of a w x h gradient. The area is
// split along the diagonal from the top-left to the bottom-right corner into
// the triangles (0, 1, 2) and (0, 2, 3); inside each, the 16-bit components
// are interpolated linearly between its three corners and the upper 8 bits
// are kept. Empty when a corner colour cannot be translated.
std::optional<QRgb> gradientColorAt(double x, double y, QSizeF size, const Corners &corners);

// The gradient over a w x h logical area, drawn at the pixel ratio dpr. As the
// desktop fills triangles, a pixel takes the colour at its own coordinates, so
// the corner pixels show the corner colours. A null image when a corner colour
// cannot be translated. Given `part`, a rectangle of device pixels, only those
// pixels are drawn and the image holds them alone (the window draws only what
// it repaints, and keeps no copy of its background).
QImage gradientCorners(QSize size, qreal dpr, const Corners &corners, const QRect &part = QRect());

// One row of a region: the pixels first to last, both included.
struct RowSpan {
    int y = 0;
    int first = 0;
    int last = 0;
    friend bool operator==(const RowSpan &, const RowSpan &) = default;
};

// The rows of a rounded rectangle made as the desktop makes it from left, top,
// right, bottom and the corner ellipse's width and height: the shape stops one
// pixel short of right and bottom, so it covers the pixels left to right - 2
// and top to bottom - 2 (a window of size w x h passes w + 1 and h + 1 to keep
// its last column and row). A pixel of a corner stays when its centre lies
// inside the corner's ellipse.
std::vector<RowSpan> roundRectRows(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

// The same shape as a region.
QRegion roundRectRegion(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

}  // namespace borvantia::about
