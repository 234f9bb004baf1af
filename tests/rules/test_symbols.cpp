// The seventeen symbols and the other pictures: drawn ahead for ratios 1 and 2
// exactly as the SVG renderer draws them at run time, 32 x 32 with a
// transparent background.

#include <QtTest>

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include "support/game_fixture.h"
#include "ui/symbols.h"

using namespace borvantia;

namespace {
QImage drawnNow(const QString &svg, QSize size, qreal dpr)
{
    // The image is sized in physical pixels, size times dpr, so at ratio 2 a 32 x 32 symbol gets
    // 64 x 64 pixels; setDevicePixelRatio later keeps its logical size at 32 x 32.
    QImage img(size * dpr, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's memory is not cleared, so the fill gives the transparent background the
    // stored pictures are compared against.
    img.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter p(&img);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size * dpr)));
    // Painting is ended before the ratio is set and the image returned, so every stroke is in the
    // returned pixels.
    p.end();
    img.setDevicePixelRatio(dpr);
    return img;
}
}  // namespace

class SymbolsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installDefaultsOnce(); }

    void pictures_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QSize>("size");
        // Zero-padded to two digits, so n = 7 gives ":/symbols/sym07.svg".
        for (int n = 1; n <= 17; ++n)
            QTest::newRow(qPrintable(QStringLiteral("symbol %1").arg(n)))
                << QStringLiteral(":/symbols/sym%1.svg").arg(n, 2, 10, QLatin1Char('0')) << QSize(32, 32);
        QTest::newRow("logo") << QStringLiteral(":/about/logo.svg") << QSize(250, 76);
        QTest::newRow("globe") << QStringLiteral(":/about/globe48.svg") << QSize(48, 48);
        QTest::newRow("icon") << QStringLiteral(":/icon/borvantia.svg") << QSize(16, 16);
    }
    void pictures()
    {
        QFETCH(QString, svg);
        QFETCH(QSize, size);
        // Only ratios 1 and 2 have stored pictures to check.
        for (qreal dpr : {1.0, 2.0}) {
            // Drawn ahead (ratio 2's stored compressed), so that start-up need not draw it.
            const QResource stored(QStringLiteral(":/prerendered/%1-%2x%3@%4x.argb")
                                       .arg(svg.mid(2).chopped(4))
                                       .arg(size.width())
                                       .arg(size.height())
                                       .arg(int(dpr)));
            QVERIFY2(stored.isValid(), qPrintable(stored.fileName()));
            // Ratio 1 must be stored uncompressed and ratio 2 compressed.
            QCOMPARE(stored.compressionAlgorithm() == QResource::NoCompression, dpr == 1.0);
            const QImage ahead = renderSvg(svg, size, dpr);
            QCOMPARE(ahead.devicePixelRatio(), dpr);
            QCOMPARE(ahead.size(), size * dpr);
            // The stored picture must equal a fresh drawing pixel for pixel.
            QCOMPARE(ahead, drawnNow(svg, size, dpr));
        }
        // Other ratios are drawn from the SVG at once.
        QCOMPARE(renderSvg(svg, size, 1.5).size(), size * 1.5);
    }

    void symbolsHaveTransparentCorners()
    {
        ImageList list;
        for (int n = 1; n <= 17; ++n) {
            // The reference points into the list's own image, so the list must stay alive while
            // img is read.
            const QImage &img = list.picture(n, 1.0);
            QCOMPARE(img.size(), QSize(32, 32));
            QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(img.pixel(31, 0)), 0);
            int opaque = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    opaque += qAlpha(img.pixel(x, y)) == 255;
            // More than 60 fully opaque pixels out of 1024 means the symbol is not blank.
            QVERIFY2(opaque > 60, qPrintable(QString::number(n)));
        }
    }
};

QTEST_MAIN(SymbolsTest)
#include "test_symbols.moc"
