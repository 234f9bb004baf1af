// The About window's background and shape: the four-corner gradient of two
// triangles, the rounded region and the window's place on the screen.

#include <QApplication>
#include <QtTest>

#include "about/about_window.h"
#include "about/gradient.h"
#include "core/colors.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using namespace borvantia::about;

namespace {

// The window's corners: white at the top, very light blue at the bottom,
// a little bluer on the left.
const Corners kAbout{0xFFFFFF, 0xFFFFFF, 0xFFFAFA, 0xFFFAF0};
const QSize kSize(407, 241);

QString rgbText(QRgb c) { return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

}  // namespace

class TestAboutShape : public QObject {
    Q_OBJECT
private slots:
    void vertexComponents_data();
    void vertexComponents();
    void systemColourVertex();

    void gradientAtPoints_data();
    void gradientAtPoints();
    void gradientImage_data();
    void gradientImage();
    void gradientImageFollowsTheInterpolationEverywhere();
    void gradientPartIsThatPartOfTheWhole_data();
    void gradientPartIsThatPartOfTheWhole();
    void gradientFailsWithAnUntranslatableCorner();

    void regionBounds_data();
    void regionBounds();
    void windowRegionCorners();
    void windowRegionIsSymmetric();

    void screenPosition_data();
    void screenPosition();
};

void TestAboutShape::vertexComponents_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Low byte red, then green, then blue; each times 256.
    QTest::newRow("bottom-left corner") << 0xFFFAF0 << true << 0xF000 << 0xFA00 << 0xFF00;
    QTest::newRow("distinct bytes") << 0x123456 << true << 0x5600 << 0x3400 << 0x1200;
    QTest::newRow("black") << 0 << true << 0 << 0 << 0;
    QTest::newRow("white") << 0xFFFFFF << true << 0xFF00 << 0xFF00 << 0xFF00;
    QTest::newRow("-1 names no colour") << -1 << false << 0 << 0 << 0;
    QTest::newRow("unknown system colour") << int(0x80000040u) << false << 0 << 0 << 0;
    QTest::newRow("palette-relative value") << 0x02123456 << false << 0 << 0 << 0;
}

void TestAboutShape::vertexComponents()
{
    QFETCH(int, color);
    QFETCH(bool, ok);
    const auto v = colorToVertex(color);
    QCOMPARE(v.has_value(), ok);
    if (!ok)
        return;
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QCOMPARE(int(v->red), red);
    QCOMPARE(int(v->green), green);
    QCOMPARE(int(v->blue), blue);
}

void TestAboutShape::systemColourVertex()
{
    // A system colour reference is first turned into its current RGB value.
    const QColor face = toQColor(colors::ButtonFace);
    const auto v = colorToVertex(colors::ButtonFace);
    QVERIFY(v.has_value());
    QCOMPARE(int(v->red), face.red() * 256);
    QCOMPARE(int(v->green), face.green() * 256);
    QCOMPARE(int(v->blue), face.blue() * 256);
}

void TestAboutShape::gradientAtPoints_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    const double w = kSize.width();
    const double h = kSize.height();
    QTest::newRow("top-left corner") << 0.0 << 0.0 << 255 << 255 << 255;
    QTest::newRow("top-right corner") << w << 0.0 << 255 << 255 << 255;
    QTest::newRow("bottom-right corner") << w << h << 250 << 250 << 255;
    QTest::newRow("bottom-left corner") << 0.0 << h << 240 << 250 << 255;
    // The mean of the three corners: red and green (255 + 255 + 250) / 3 = 253.33.
    QTest::newRow("centre of triangle 0,1,2") << 2 * w / 3 << h / 3 << 253 << 253 << 255;
    // Red (255 + 250 + 240) / 3 = 248.33, green (255 + 250 + 250) / 3 = 251.67.
    QTest::newRow("centre of triangle 0,2,3") << w / 3 << 2 * h / 3 << 248 << 251 << 255;
    // On the shared diagonal only corners 0 and 2 count: 252.5 for red and green.
    // A split along the other diagonal would give corners 1 and 3 (247.5, 252.5).
    QTest::newRow("middle of the diagonal") << w / 2 << h / 2 << 252 << 252 << 255;
    QTest::newRow("middle of the left edge") << 0.0 << h / 2 << 247 << 252 << 255;
    QTest::newRow("middle of the right edge") << w << h / 2 << 252 << 252 << 255;
    QTest::newRow("middle of the top edge") << w / 2 << 0.0 << 255 << 255 << 255;
    // Bottom edge at a quarter: 3/4 of corner 3 and 1/4 of corner 2 (242.5, 250).
    QTest::newRow("bottom edge, first quarter") << w / 4 << h << 242 << 250 << 255;
}

void TestAboutShape::gradientAtPoints()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const auto c = gradientColorAt(x, y, QSizeF(kSize), kAbout);
    QVERIFY(c.has_value());
    QCOMPARE(rgbText(*c), rgbText(qRgb(red, green, blue)));
}

void TestAboutShape::gradientImage_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("ratio 1") << qreal(1);
    QTest::newRow("ratio 2") << qreal(2);
}

void TestAboutShape::gradientImage()
{
    QFETCH(qreal, dpr);
    const QImage img = gradientCorners(kSize, dpr, kAbout);
    QCOMPARE(img.size(), kSize * dpr);
    QCOMPARE(img.devicePixelRatio(), dpr);
    const int right = img.width() - 1;
    const int bottom = img.height() - 1;
    // The corner pixels show the corner colours.
    QCOMPARE(rgbText(img.pixel(0, 0)), rgbText(qRgb(255, 255, 255)));
    QCOMPARE(rgbText(img.pixel(right, 0)), rgbText(qRgb(255, 255, 255)));
    QCOMPARE(rgbText(img.pixel(right, bottom)), rgbText(qRgb(250, 250, 255)));
    QCOMPARE(rgbText(img.pixel(0, bottom)), rgbText(qRgb(240, 250, 255)));
    // A pixel by the centre of each triangle, whatever the ratio.
    const auto at = [&](double x, double y) { return img.pixel(int(x * dpr), int(y * dpr)); };
    QCOMPARE(rgbText(at(271.3, 80.3)), rgbText(qRgb(253, 253, 255)));
    QCOMPARE(rgbText(at(135.7, 160.7)), rgbText(qRgb(248, 251, 255)));
}

void TestAboutShape::gradientImageFollowsTheInterpolationEverywhere()
{
    // The image is filled row by row in a faster form; every pixel must still be
    // the interpolation of its triangle's corners.
    const QImage img = gradientCorners(kSize, 1, kAbout);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const auto expected = gradientColorAt(x, y, QSizeF(kSize), kAbout);
            QVERIFY(expected.has_value());
            if (img.pixel(x, y) != *expected)
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                     .arg(x).arg(y).arg(rgbText(img.pixel(x, y)), rgbText(*expected))));
        }
}

void TestAboutShape::gradientPartIsThatPartOfTheWhole_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QRect>("part");
    QTest::addColumn<QRect>("drawn");
    const QRect whole(QPoint(0, 0), kSize);
    QTest::newRow("a label's strip") << qreal(1) << QRect(40, 100, 120, 17) << QRect(40, 100, 120, 17);
    QTest::newRow("across the diagonal") << qreal(1) << QRect(150, 60, 90, 60) << QRect(150, 60, 90, 60);
    QTest::newRow("the bottom-right corner") << qreal(1) << QRect(400, 230, 50, 50) << QRect(QPoint(400, 230), whole.bottomRight());
    QTest::newRow("ratio 1.5, one pixel") << qreal(1.5) << QRect(300, 200, 1, 1) << QRect(300, 200, 1, 1);
    QTest::newRow("ratio 2, the left edge") << qreal(2) << QRect(0, 0, 3, 482) << QRect(0, 0, 3, 482);
    QTest::newRow("outside") << qreal(1) << QRect(500, 0, 10, 10) << QRect();
}

void TestAboutShape::gradientPartIsThatPartOfTheWhole()
{
    // The window repaints a part of its background at a time: each part has
    // the very pixels of the whole gradient there.
    QFETCH(qreal, dpr);
    QFETCH(QRect, part);
    QFETCH(QRect, drawn);
    const QImage whole = gradientCorners(kSize, dpr, kAbout);
    const QImage piece = gradientCorners(kSize, dpr, kAbout, part);
    if (drawn.isNull()) {
        QVERIFY(piece.isNull());
        return;
    }
    QCOMPARE(piece.size(), drawn.size());
    QCOMPARE(piece.devicePixelRatio(), dpr);
    QCOMPARE(piece, whole.copy(drawn));
}

void TestAboutShape::gradientFailsWithAnUntranslatableCorner()
{
    // The gradient is skipped as a whole: the window keeps its plain background.
    const Corners broken{0xFFFFFF, 0xFFFFFF, -1, 0xFFFAF0};
    QVERIFY(gradientCorners(kSize, 1, broken).isNull());
    QVERIFY(!gradientColorAt(10, 10, QSizeF(kSize), broken).has_value());
}

void TestAboutShape::regionBounds_data()
{
    QTest::addColumn<QRect>("args");  // left, top, right, bottom as a rectangle's corners
    QTest::addColumn<QRect>("bounds");
    const auto args = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    // One pixel larger than the window keeps its last column and row.
    QTest::newRow("window 407 x 241") << args(0, 0, 408, 242) << QRect(0, 0, 407, 241);
    QTest::newRow("button 73 x 25") << args(0, 0, 74, 26) << QRect(0, 0, 73, 25);
    // Without the extra pixel the last column and row would be lost.
    QTest::newRow("exact size loses a row and column") << args(0, 0, 407, 241) << QRect(0, 0, 406, 240);
    QTest::newRow("corners given the other way round") << args(408, 242, 0, 0) << QRect(0, 0, 407, 241);
    QTest::newRow("offset rectangle") << args(10, 20, 60, 50) << QRect(10, 20, 49, 29);
    QTest::newRow("one pixel gives nothing") << args(0, 0, 1, 1) << QRect();
}

void TestAboutShape::regionBounds()
{
    QFETCH(QRect, args);
    QFETCH(QRect, bounds);
    const QRegion r = roundRectRegion(args.left(), args.top(), args.right(), args.bottom(), 10, 10);
    QCOMPARE(r.boundingRect(), bounds);
}

void TestAboutShape::windowRegionCorners()
{
    const QRegion r = roundRectRegion(0, 0, 408, 242, 10, 10);
    // The four corner pixels are cut away ...
    for (const QPoint p : {QPoint(0, 0), QPoint(406, 0), QPoint(406, 240), QPoint(0, 240), QPoint(1, 0),
                           QPoint(2, 0), QPoint(0, 2)})
        QVERIFY2(!r.contains(p), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    // ... the cut stays within the 5-pixel corner: the edges around it are kept ...
    for (const QPoint p : {QPoint(5, 0), QPoint(0, 5), QPoint(401, 0), QPoint(406, 235), QPoint(5, 240),
                           QPoint(2, 2)})
        QVERIFY2(r.contains(p), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    // ... and so are the last column and row, but nothing beyond them.
    QVERIFY(r.contains(QPoint(406, 120)));
    QVERIFY(r.contains(QPoint(200, 240)));
    QVERIFY(!r.contains(QPoint(407, 120)));
    QVERIFY(!r.contains(QPoint(200, 241)));

    const auto rows = roundRectRows(0, 0, 408, 242, 10, 10);
    QCOMPARE(int(rows.size()), 241);
    // Pixels cut at the start of each of the top rows of a 10 x 10 corner.
    QCOMPARE(rows[0], (RowSpan{0, 3, 403}));
    QCOMPARE(rows[1], (RowSpan{1, 1, 405}));
    QCOMPARE(rows[2], (RowSpan{2, 1, 405}));
    QCOMPARE(rows[3], (RowSpan{3, 0, 406}));
    QCOMPARE(rows[240], (RowSpan{240, 3, 403}));
}

void TestAboutShape::windowRegionIsSymmetric()
{
    // All four corners are cut alike: the shape mirrors left to right and top
    // to bottom.
    for (const QSize s : {QSize(407, 241), QSize(73, 25)}) {
        const QRegion r = roundRectRegion(0, 0, s.width() + 1, s.height() + 1, 10, 10);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const bool in = r.contains(QPoint(x, y));
                if (in != r.contains(QPoint(s.width() - 1 - x, y)) || in != r.contains(QPoint(x, s.height() - 1 - y)))
                    QFAIL(qPrintable(QStringLiteral("%1 x %2: (%3, %4)").arg(s.width()).arg(s.height()).arg(x).arg(y)));
            }
    }
}

void TestAboutShape::screenPosition_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QPoint>("position");
    // Left = screen twips \ 2 - 6105 \ 2, then to pixels; top 1000 twips = 67 px.
    QTest::newRow("1024") << 1024 << QPoint(309, 67);   // 7680 - 3052 = 4628 twips
    QTest::newRow("800") << 800 << QPoint(197, 67);     // 6000 - 3052 = 2948 twips
    QTest::newRow("1025") << 1025 << QPoint(309, 67);   // 7687 - 3052 = 4635 twips
    QTest::newRow("1920") << 1920 << QPoint(757, 67);   // 14400 - 3052 = 11348 twips
    QTest::newRow("narrower than the window") << 300 << QPoint(-53, 67);  // 2250 - 3052 = -802 twips
}

void TestAboutShape::screenPosition()
{
    QFETCH(int, screenWidth);
    QFETCH(QPoint, position);
    QCOMPARE(FrmAbout::screenPosition(screenWidth), position);
}

QTEST_MAIN(TestAboutShape)
#include "test_about_shape.moc"
