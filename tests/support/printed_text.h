#pragma once
// Reading text back from a picture box: the text is printed again, the way the
// box prints it, on a blank image of the same size, and compared.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

namespace borvantia::test {

// The box's image as it would be after Cls and one Print of text at (x, y).
inline QImage printedOnBlank(const PictureBox &box, double x, double y, const QString &text, int32_t color)
{
    QImage img(box.image().size(), box.image().format());
    img.setDevicePixelRatio(box.image().devicePixelRatio());
    img.fill(toQColor(box.BackColor()));
    QPainter p(&img);
    p.setFont(box.font());
    p.setPen(toQColor(color));
    p.drawText(QPointF(x, y + QFontMetrics(box.font()).ascent()), text);
    return img;
}

// True when text printed at (x, y) in colour stands on the box, whatever lies
// beneath it: every pixel the text fully covers has the text's colour.
inline bool showsText(const PictureBox &box, double x, double y, const QString &text, int32_t color)
{
    const QImage ref = printedOnBlank(box, x, y, text, color);
    const QRgb ink = toQColor(color).rgb();
    int inked = 0;
    for (int py = 0; py < ref.height(); ++py)
        for (int px = 0; px < ref.width(); ++px)
            if (ref.pixel(px, py) == ink) {
                ++inked;
                if (box.image().pixel(px, py) != ink)
                    return false;
            }
    return inked > 0;
}

}  // namespace borvantia::test
