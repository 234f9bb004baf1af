/*
 * Makes the About window's background and shape. Colours are translated to plain RGB and then
 * widened to 16-bit vertices. gradientCorners fills device pixels from two triangles split along
 * the top-left to bottom-right diagonal, using closed-form weights. gradientColorAt finds one
 * point's colour with general barycentric weights over the same split. roundRectRows turns a
 * rectangle and its corner ellipse into pixel spans, one per row, and roundRectRegion merges runs
 * of identical spans into rectangles for a widget mask.
 */
#include "about/gradient.h"

#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "ui/classic_widgets.h"

namespace borvantia::about {

namespace {

struct Point {
    double x;
    double y;
};

// Weights of the corners a, b and c for the point p (they sum to 1).
std::array<double, 3> barycentric(Point p, Point a, Point b, Point c)
{
    // d is twice the triangle's signed area. It is zero only for a degenerate triangle, which
    // gradientColorAt rules out by rejecting an empty size.
    const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const double la = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    const double lb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    return {la, lb, 1.0 - la - lb};
}

// One 16-bit component interpolated between three corners, down to 8 bits.
int blend(const std::array<double, 3> &w, uint16_t a, uint16_t b, uint16_t c)
{
    const double v = w[0] * a + w[1] * b + w[2] * c;
    // Points outside a triangle get weights below 0 or above 1, so the sum is clamped to 16 bits.
    // The shift keeps the upper byte: 0xFF00 gives 255.
    const long v16 = std::clamp(std::lround(v), 0L, 0xFFFFL);
    return static_cast<int>(v16 >> 8);
}

std::optional<std::array<Vertex16, 4>> cornerVertices(const Corners &corners)
{
    std::array<Vertex16, 4> v;
    // A single untranslatable corner makes the whole result empty.
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto vertex = colorToVertex(corners[i]);
        if (!vertex)
            return std::nullopt;
        v[i] = *vertex;
    }
    return v;
}

QRgb colorAt(Point p, QSizeF size, const std::array<Vertex16, 4> &v)
{
    const Point p0{0, 0};
    const Point p1{size.width(), 0};
    const Point p2{size.width(), size.height()};
    const Point p3{0, size.height()};
    // Above the diagonal from corner 0 to corner 2 lies triangle (0, 1, 2),
    // below it triangle (0, 2, 3); on the diagonal both give the same colour.
    const bool upper = p.y * size.width() <= p.x * size.height();
    const Vertex16 &a = v[0];
    const Vertex16 &b = upper ? v[1] : v[2];
    const Vertex16 &c = upper ? v[2] : v[3];
    const auto w = upper ? barycentric(p, p0, p1, p2) : barycentric(p, p0, p2, p3);
    return qRgb(blend(w, a.red, b.red, c.red), blend(w, a.green, b.green, c.green),
                blend(w, a.blue, b.blue, c.blue));
}

}  // namespace

int32_t translateColor(int32_t color)
{
    const auto c = static_cast<uint32_t>(color);
    // A zero high byte marks a plain RGB value, which is returned as it is.
    if ((c & 0xFF000000u) == 0)
        return color;
    // System colour references: the classic indexes 0 to 24.
    if ((c & 0xFF000000u) == 0x80000000u && (c & 0x00FFFFFFu) <= 0x18u) {
        const QColor q = toQColor(color);
        return colors::rgb(q.red(), q.green(), q.blue());
    }
    return -1;
}

std::optional<Vertex16> colorToVertex(int32_t color)
{
    const int32_t c = translateColor(color);
    if (c == -1)
        return std::nullopt;
    // Red sits in the low byte. For 0x00332211, red 0x11 becomes 0x1100, green 0x22 becomes 0x2200
    // and blue 0x33 becomes 0x3300.
    return Vertex16{static_cast<uint16_t>((c & 255) * 256), static_cast<uint16_t>(((c / 256) & 255) * 256),
                    static_cast<uint16_t>(((c / 65536) & 255) * 256)};
}

std::optional<QRgb> gradientColorAt(double x, double y, QSizeF size, const Corners &corners)
{
    if (size.isEmpty())
        return std::nullopt;
    const auto v = cornerVertices(corners);
    if (!v)
        return std::nullopt;
    return colorAt({x, y}, size, *v);
}

QImage gradientCorners(QSize size, qreal dpr, const Corners &corners, const QRect &part)
{
    const auto v = cornerVertices(corners);
    if (!v || size.isEmpty() || dpr <= 0)
        return {};
    // The device size rounds up: 407 at ratio 1.25 is 508.75, which becomes 509.
    const QSize device(static_cast<int>(std::ceil(size.width() * dpr)), static_cast<int>(std::ceil(size.height() * dpr)));
    // A null part means the whole area. Any other part is clipped to it, and a part lying wholly
    // outside gives a null image.
    const QRect drawn = part.isNull() ? QRect(QPoint(0, 0), device) : part & QRect(QPoint(0, 0), device);
    if (drawn.isEmpty())
        return {};
    QImage img(drawn.size(), QImage::Format_RGB32);
    // With the corners at (0, 0), (w, 0), (w, h) and (0, h) the weights of the
    // two triangles take a simple form: over (0, 1, 2) they are 1 - x/w,
    // x/w - y/h and y/h; over (0, 2, 3) they are 1 - y/h, x/w and y/h - x/w.
    const double w = size.width();
    const double h = size.height();
    auto channel = [](double a, double b, double c, double wa, double wb, double wc) {
        const double value = wa * a + wb * b + wc * c;
        // Adding 0.5 and truncating rounds a non-negative value to the nearest whole number.
        return static_cast<int>(static_cast<long>(std::clamp(value + 0.5, 0.0, 65535.0)) >> 8);
    };
    const Vertex16 &c0 = (*v)[0], &c1 = (*v)[1], &c2 = (*v)[2], &c3 = (*v)[3];
    for (int py = drawn.top(); py <= drawn.bottom(); ++py) {
        // The row pointer is shifted by drawn.left(), so line[px] is indexed by absolute device x
        // while the image holds only the drawn pixels.
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(py - drawn.top())) - drawn.left();
        // A pixel takes the colour at its own coordinate, not its centre, so pixel (0, 0) gets
        // exactly the corner 0 colour.
        const double fy = (py / dpr) / h;
        for (int px = drawn.left(); px <= drawn.right(); ++px) {
            const double fx = (px / dpr) / w;
            // This is the same diagonal test as colorAt's, in fractions of the size.
            if (fy <= fx) {
                const double wa = 1.0 - fx, wb = fx - fy, wc = fy;
                line[px] = qRgb(channel(c0.red, c1.red, c2.red, wa, wb, wc),
                                channel(c0.green, c1.green, c2.green, wa, wb, wc),
                                channel(c0.blue, c1.blue, c2.blue, wa, wb, wc));
            } else {
                const double wa = 1.0 - fy, wb = fx, wc = fy - fx;
                line[px] = qRgb(channel(c0.red, c2.red, c3.red, wa, wb, wc),
                                channel(c0.green, c2.green, c3.green, wa, wb, wc),
                                channel(c0.blue, c2.blue, c3.blue, wa, wb, wc));
            }
        }
    }
    // With the ratio set, drawing the image at a logical point lays one image pixel on each device
    // pixel.
    img.setDevicePixelRatio(dpr);
    return img;
}

std::vector<RowSpan> roundRectRows(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // The desktop's rounded region leaves out the last column and row.
    const int width = right - left - 1;
    const int height = bottom - top - 1;
    std::vector<RowSpan> rows;
    if (width <= 0 || height <= 0)
        return rows;
    // abs makes negative corner sizes count as positive, and a corner larger than the shape is
    // clamped to it.
    const int cw = std::min(std::abs(cornerWidth), width);
    const int ch = std::min(std::abs(cornerHeight), height);
    const double a = cw / 2.0;
    const double b = ch / 2.0;
    rows.reserve(static_cast<size_t>(height));
    for (int y = top; y < top + height; ++y) {
        const double cy = y + 0.5;
        double dy = 0;  // how far into a corner's ellipse, vertically
        if (cy < top + b)
            dy = top + b - cy;
        else if (cy > top + height - b)
            dy = cy - (top + height - b);
        // A corner under 2 pixels means no rounding. Rows outside the two corner bands are full
        // width.
        if (cw < 2 || ch < 2 || dy <= 0) {
            rows.push_back({y, left, left + width - 1});
            continue;
        }
        const double t = dy / b;
        // hx is the ellipse's half-width at depth dy. With a 10 x 10 corner, the top row has dy
        // 4.5 and hx 2.179, so it keeps left + 3 to left + width - 4.
        const double hx = a * std::sqrt(std::max(0.0, 1.0 - t * t));
        const int first = static_cast<int>(std::ceil(left + a - hx - 0.5));
        const int last = static_cast<int>(std::floor(left + width - a + hx - 0.5));
        // A corner row narrower than one pixel centre is left out. The rows then skip that y.
        if (first <= last)
            rows.push_back({y, first, last});
    }
    return rows;
}

QRegion roundRectRegion(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    QRegion region;
    const auto rows = roundRectRows(left, top, right, bottom, cornerWidth, cornerHeight);
    // Runs of equal rows become one rectangle.
    for (size_t i = 0; i < rows.size();) {
        size_t j = i + 1;
        // The consecutive-y check keeps a merge from bridging rows that were left out.
        while (j < rows.size() && rows[j].first == rows[i].first && rows[j].last == rows[i].last
               && rows[j].y == rows[j - 1].y + 1)
            ++j;
        // The rectangle is built from two inclusive corner points, spanning rows i to j - 1.
        region += QRect(QPoint(rows[i].first, rows[i].y), QPoint(rows[i].last, rows[j - 1].y));
        i = j;
    }
    return region;
}

}  // namespace borvantia::about
