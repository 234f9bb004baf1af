#pragma once
// ImageList1: the seventeen symbol pictures, numbered 1 to 17, drawn from the
// game's vector art at the screen's pixel ratio and kept once per ratio.

#include <QImage>
#include <QString>

#include <map>

namespace borvantia {

QImage renderSvg(const QString &resource, QSize logicalSize, qreal dpr);

class ImageList {
public:
    static constexpr int kSize = 32;
    // Picture n (1 to 17), 32 x 32 logical pixels with a transparent background.
    const QImage &picture(int n, qreal dpr);

private:
    std::map<std::pair<int, qreal>, QImage> cache_;
};

}  // namespace borvantia
