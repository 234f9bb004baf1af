/*
 * Renders vector symbols into images at a given pixel ratio. renderSvg first looks for a
 * prerendered raw ARGB resource matching the path, size and ratio 1 or 2, and uses it only if its
 * byte count fits. Otherwise it paints the SVG onto a transparent image. ImageList caches one
 * image per symbol number and ratio.
 */
#include "ui/symbols.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>

namespace borvantia {

QImage renderSvg(const QString &resource, QSize logicalSize, qreal dpr)
{
    QImage img(logicalSize * dpr, QImage::Format_ARGB32_Premultiplied);
    // Drawn ahead at build time for ratios 1 and 2 (":/x/y.svg" at 32 x 32 and
    // ratio 2 is ":/prerendered/x/y-32x32@2x.argb"), as the image's own pixels.
    if ((dpr == 1.0 || dpr == 2.0) && resource.startsWith(QLatin1String(":/")) && resource.endsWith(QLatin1String(".svg"))) {
        const QResource ahead(QStringLiteral(":/prerendered/%1-%2x%3@%4x.argb")
                                  .arg(resource.mid(2).chopped(4))
                                  .arg(logicalSize.width())
                                  .arg(logicalSize.height())
                                  .arg(int(dpr)));
        // Four bytes per ARGB32 pixel: 32 x 32 at ratio 2 gives 256 bytes a row and 16384 in all.
        // A resource of any other size falls back to the SVG.
        const qsizetype rowBytes = qsizetype(img.width()) * 4;
        // Ratio 1's pixels lie uncompressed in the program; ratio 2's are
        // unpacked first.
        QByteArray unpacked;
        const uchar *pixels = nullptr;
        if (ahead.isValid() && ahead.compressionAlgorithm() == QResource::NoCompression) {
            if (ahead.size() == rowBytes * img.height())
                pixels = ahead.data();
        } else if (ahead.isValid()) {
            unpacked = ahead.uncompressedData();
            if (unpacked.size() == rowBytes * img.height())
                pixels = reinterpret_cast<const uchar *>(unpacked.constData());
        }
        if (pixels) {
            for (int y = 0; y < img.height(); ++y)
                std::memcpy(img.scanLine(y), pixels + y * rowBytes, size_t(rowBytes));
            img.setDevicePixelRatio(dpr);
            return img;
        }
    }
    // If the SVG cannot be loaded, the result is a fully transparent image of the requested size.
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
    // The ratio is part of the key, so each screen ratio gets its own image. Returned references
    // stay valid because std::map never moves its elements.
    const auto key = std::make_pair(n, dpr);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // The number is padded to two digits: n = 7 gives ":/symbols/sym07.svg".
        const QString path = QStringLiteral(":/symbols/sym%1.svg").arg(n, 2, 10, QLatin1Char('0'));
        it = cache_.emplace(key, renderSvg(path, QSize(kSize, kSize), dpr)).first;
    }
    return it->second;
}

}  // namespace borvantia
