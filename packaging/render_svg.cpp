// Renders one of the game's SVG pictures at the given size: to a PNG for the
// desktop's hicolor icons, and to bare premultiplied ARGB pixels (".argb", the
// rows one after another) for the pictures drawn ahead for the common pixel
// ratios, which the game then takes as they are, with nothing to decode.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: render_svg <picture.svg> <width> <height> <out.png|out.argb>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int width = QByteArray(argv[2]).toInt();
    const int height = QByteArray(argv[3]).toInt();
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || width <= 0 || height <= 0)
        return 1;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[4]);
    if (!out.endsWith(QLatin1String(".argb")))
        return image.save(out) ? 0 : 1;
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const char *>(image.constScanLine(y));
        if (file.write(row, qint64(width) * 4) != qint64(width) * 4)
            return 1;
    }
    return file.flush() ? 0 : 1;
}
