#include "ui/symbols.h"

#include <QPainter>
#include <QSvgRenderer>

namespace borvantia {

QImage renderSvg(const QString &resource, QSize logicalSize, qreal dpr)
{
    QImage img(logicalSize * dpr, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter p(&img);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(logicalSize * dpr)));
    }
    img.setDevicePixelRatio(dpr);
    return img;
}

const QImage &ImageList::picture(int n, qreal dpr)
{
    const auto key = std::make_pair(n, dpr);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const QString path = QStringLiteral(":/symbols/sym%1.svg").arg(n, 2, 10, QLatin1Char('0'));
        it = cache_.emplace(key, renderSvg(path, QSize(kSize, kSize), dpr)).first;
    }
    return it->second;
}

}  // namespace borvantia
