// The About window as the player meets it: its shape and place, labels that let
// the gradient show through, the two links, "Continua" as the only way out, and
// its modal opening from the main window.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "about/about_window.h"
#include "about/gradient.h"
#include "core/colors.h"
#include "support/game_fixture.h"
#include "support/scripted_platform.h"
#include "ui/classic_widgets.h"

using namespace borvantia;
using namespace borvantia::test;

namespace {

// What one opening of the window looked like.
struct Seen {
    QPoint pos;
    QRegion mask;
    QRegion buttonMask;
    QImage background;
    bool modal = false;
};

// Waits for a modal About window, lets the test look at it, then closes it
// with the given key on "Continua" once the test is ready for it (or after five
// seconds at most, so that a test never hangs). Without a modal window nothing
// happens.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(Qt::Key key, std::function<bool()> readyToClose = {})
        : key_(key), ready_(std::move(readyToClose))
    {
        clock_.start();
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    std::vector<Seen> seen;
    std::function<void(FrmAbout &)> whileOpen;

private:
    void poll()
    {
        auto *about = qobject_cast<FrmAbout *>(QApplication::activeModalWidget());
        if (!about || !about->isVisible() || (ready_ && !ready_() && clock_.elapsed() < 5000))
            return;
        seen.push_back({about->pos(), about->mask(), about->continueButton->mask(), about->background(),
                        about->windowModality() == Qt::ApplicationModal});
        if (whileOpen)
            whileOpen(*about);
        QTest::keyClick(about->continueButton, key_);
    }
    Qt::Key key_;
    std::function<bool()> ready_;
    QTimer timer_;
    QElapsedTimer clock_;
};

QVector<ClassicLabel *> labelsOf(FrmAbout &a)
{
    QVector<ClassicLabel *> out{a.headlineTop, a.headlineMiddle, a.headlineBottom, a.webCaption, a.webLink, a.mailCaption, a.mailLink};
    for (ClassicLabel *l : a.serviceTexts)
        if (l)
            out << l;
    return out;
}

}  // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installDefaultsOnce(); }

    void shapeAndPlace();
    void labelsShowTheGradient();
    void linksOpenTheirAddresses();
    void linkLook();
    void onlyContinuaTakesFocus();
    void continuaCloses_data();
    void continuaCloses();
    void nothingElseCloses();
    void aboutIsModalAndTheClockKeepsCounting();
    void secondOpeningLooksTheSame();
};

void TestAboutWindow::shapeAndPlace()
{
    ScriptedPlatform platform;
    FrmAbout about(platform);
    QCOMPARE(about.size(), QSize(407, 241));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about.mask(), about::roundRectRegion(0, 0, 408, 242, 10, 10));
    QCOMPARE(about.continueButton->geometry(), QRect(320, 176, 73, 25));
    QCOMPARE(about.continueButton->mask(), about::roundRectRegion(0, 0, 74, 26, 10, 10));
    QCOMPARE(about.continueButton->text(), QStringLiteral("Continua"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(about.pos(), screen.topLeft() + FrmAbout::screenPosition(screen.width()));
    // flightIcon stands on the lower edge and is cut off there.
    QVERIFY(about.flightIcon->geometry().bottom() > about.height() - 1);

    // The four corners of the background as the window hands them to the
    // gradient: white at the top, very light blue at the bottom, a little
    // bluer on the left.
    const QImage &back = about.background();
    QVERIFY(!back.isNull());
    const int right = back.width() - 1, bottom = back.height() - 1;
    const struct {
        QPoint pixel;
        QRgb colour;
    } corners[] = {{{0, 0}, qRgb(255, 255, 255)},
                   {{right, 0}, qRgb(255, 255, 255)},
                   {{right, bottom}, qRgb(250, 250, 255)},
                   {{0, bottom}, qRgb(240, 250, 255)}};
    for (const auto &[pixel, colour] : corners)
        QCOMPARE(QColor(back.pixel(pixel)), QColor(colour));
}

void TestAboutWindow::labelsShowTheGradient()
{
    ScriptedPlatform platform;
    FrmAbout about(platform);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage shot = about.grab().toImage();
    const QImage &back = about.background();
    QVERIFY(!back.isNull());
    const qreal dpr = shot.devicePixelRatio();
    const auto pixelAt = [dpr](const QImage &img, QPoint p) {
        return img.pixel(int(p.x() * dpr), int(p.y() * dpr));
    };
    // The top row of every label, at its right end, holds no text: there the
    // gradient must show, not a painted label background.
    for (ClassicLabel *l : labelsOf(about)) {
        const QPoint p(std::min(l->geometry().right() - 1, about.width() - 3), l->geometry().top() + 1);
        QVERIFY2(pixelAt(shot, p) == pixelAt(back, p), qPrintable(l->text()));
    }
    // The two lines: one pixel of the system text colour.
    const QRgb textColour = toQColor(colors::WindowText).rgb();
    for (int y : {160, 216}) {
        QCOMPARE(pixelAt(shot, QPoint(200, y)), textColour);
        QCOMPARE(pixelAt(shot, QPoint(200, y + 1)), pixelAt(back, QPoint(200, y + 1)));
        QCOMPARE(pixelAt(shot, QPoint(200, y - 1)), pixelAt(back, QPoint(200, y - 1)));
    }
}

void TestAboutWindow::linksOpenTheirAddresses()
{
    ScriptedPlatform platform;
    FrmAbout about(platform);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.webLink, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(about.mailLink, Qt::LeftButton, {}, QPoint(5, 8));
    // A press that leaves the link before the release opens nothing.
    QTest::mousePress(about.webLink, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseRelease(about.webLink, Qt::LeftButton, {}, QPoint(-20, 8));
    // The web link opens the address it shows, with its scheme; the mail link
    // "mailto:" and exactly its text.
    QCOMPARE(platform.openedUrls,
             QStringList({QStringLiteral("http://") + about.webLink->text(), QStringLiteral("mailto:") + about.mailLink->text()}));
    QVERIFY(!about.webLink->text().contains(QStringLiteral("://")));
    QVERIFY(about.mailLink->text().contains(QLatin1Char('@')));
    // Following a link leaves the window open.
    QVERIFY(about.isVisible());
}

void TestAboutWindow::linkLook()
{
    ScriptedPlatform platform;
    FrmAbout about(platform);
    for (ClassicLabel *link : {about.webLink, about.mailLink}) {
        QVERIFY(link->font().underline());
        QCOMPARE(link->ForeColor(), colors::rgb(0, 0, 255));
        QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(link->cursor().hotSpot(), QPoint(5, 0));
        // The whole address shows: its box is never narrower than the text.
        QVERIFY(QFontMetrics(link->font()).horizontalAdvance(link->text()) <= link->width());
    }
    for (ClassicLabel *l : {about.webCaption, about.mailCaption})
        QCOMPARE(l->ForeColor(), colors::rgb(128, 128, 128));
    QCOMPARE(about.webCaption->text(), QStringLiteral("Web:"));
    QCOMPARE(about.mailCaption->text(), QStringLiteral("E-Mail:"));
}

void TestAboutWindow::onlyContinuaTakesFocus()
{
    ScriptedPlatform platform;
    FrmAbout about(platform);
    // "Continua" and the two links; nothing else.
    for (QWidget *w : about.findChildren<QWidget *>())
        if (w != about.continueButton && w != about.webLink && w != about.mailLink)
            QVERIFY2(w->focusPolicy() == Qt::NoFocus, w->metaObject()->className());
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QCOMPARE(QApplication::focusWidget(), about.continueButton);
    // Tab goes round the three and back to "Continua".
    QSet<QWidget *> reached;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QCOMPARE(reached, (QSet<QWidget *>{about.continueButton, about.webLink, about.mailLink}));
    QCOMPARE(QApplication::focusWidget(), about.continueButton);
}

void TestAboutWindow::continuaCloses_data()
{
    QTest::addColumn<int>("key");  // 0: a mouse click
    QTest::newRow("click") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape, as Continua") << int(Qt::Key_Escape);
}

void TestAboutWindow::continuaCloses()
{
    QFETCH(int, key);
    ScriptedPlatform platform;
    FrmAbout about(platform);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (key == 0)
        QTest::mouseClick(about.continueButton, Qt::LeftButton);
    else
        QTest::keyClick(about.continueButton, Qt::Key(key));
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void TestAboutWindow::nothingElseCloses()
{
    ScriptedPlatform platform;
    FrmAbout about(platform);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(!about.close());  // a close request from the desktop
    about.reject();
    QVERIFY(about.isVisible());
    // A click on the window's background does nothing either.
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(300, 150));
    QVERIFY(about.isVisible());
}

void TestAboutWindow::aboutIsModalAndTheClockKeepsCounting()
{
    GameFixture game;
    game->resize(643, 355);
    game->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.form.get()));
    // The business clock runs fast here; the window stays open for a few ticks.
    int ticks = 0;
    connect(&game->session().businessClock(), &QTimer::timeout, this, [&ticks] { ++ticks; });
    game->session().businessClock().start(5);
    int stakeClicks = 0;
    connect(game->board().Punta()[1], &QPushButton::clicked, this, [&stakeClicks] { ++stakeClicks; });

    // A click on "+1 $" as the desktop delivers it, through the main window.
    QWindow *mainWindow = game->windowHandle();
    const QPoint stakeUp = game->board().Punta()[1]->mapTo(game.form.get(), game->board().Punta()[1]->rect().center());
    const auto clickStakeUp = [&] {
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, stakeUp);
        QCoreApplication::processEvents();
    };

    clickStakeUp();
    QCOMPARE(stakeClicks, 1);  // the click reaches the button while nothing is modal
    ModalCloser closer(Qt::Key_Return, [&ticks] { return ticks >= 3; });
    closer.whileOpen = [&](FrmAbout &) { clickStakeUp(); };
    game->About_Click();
    game->session().businessClock().stop();

    QCOMPARE(int(closer.seen.size()), 1);
    QVERIFY(closer.seen[0].modal);
    QVERIFY(ticks >= 3);
    // The main window took no input while the About window was open ...
    QCOMPARE(stakeClicks, 1);
    QVERIFY(!QApplication::activeModalWidget());
    // ... and takes it again once it is closed.
    clickStakeUp();
    QCOMPARE(stakeClicks, 2);
}

void TestAboutWindow::secondOpeningLooksTheSame()
{
    GameFixture game;
    ModalCloser closer(Qt::Key_Space);
    game->About_Click();
    game->About_Click();
    QCOMPARE(int(closer.seen.size()), 2);
    const Seen &first = closer.seen[0];
    const Seen &second = closer.seen[1];
    QCOMPARE(first.mask, about::roundRectRegion(0, 0, 408, 242, 10, 10));
    QCOMPARE(second.mask, first.mask);
    QCOMPARE(second.buttonMask, first.buttonMask);
    QCOMPARE(second.pos, first.pos);
    QVERIFY(!first.background.isNull());
    QCOMPARE(second.background, first.background);
}

QTEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
