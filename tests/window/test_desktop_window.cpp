// The game's real window through the desktop platform, as a player starts it:
// the About window over the board at start-up (shape, gradient, placement),
// closing it with "Continua", a spin pulled with the mouse and run to its end
// on the real timers, a message box, the save panel; the symbols drawn at the
// screen's pixel ratio and every caption whole. Everything is checked on the
// window's own content (QWidget::grab), since a Wayland client cannot read the
// screen. CTest runs it on the offscreen platform, and under a headless Weston
// at scale factors 1 and 1.5.

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

#include "about/about_window.h"
#include "desktop/form1.h"
#include "session/game_session.h"
#include "views/slot_board.h"
#include "views/hunt_controller.h"
#include "views/save_panel.h"
#include "desktop/desktop_platform.h"
#include "ui/picture_box.h"
#include "ui/symbols.h"
#include "ui/classic_widgets.h"

using namespace borvantia;

namespace {

// The desktop platform with a fixed clock, so that the generator's reseeds,
// and with them the spin, are the same at every run, and with the player
// files in a folder of the test's own.
class TestPlatform : public DesktopPlatform {
public:
    explicit TestPlatform(QString folder) : folder_(std::move(folder)) {}
    int32_t secondsSinceMidnight() override { return 43200; }
    QString playerFolder() override { return folder_; }

private:
    QString folder_;
};

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Runs `inside` once a modal window of type W is up and shown, while `open`
// shows it and waits in its own event loop (or lets events run before it gets
// there). `inside` closes the window; should it not, `closer` does, and a
// window that never comes is given up after 20 s, so nothing hangs.
template <typename W>
void whileModal(const std::function<void()> &open, const std::function<void(W *)> &inside,
                const std::function<void(W *)> &closer)
{
    QTimer poll;
    poll.setInterval(50);
    int rounds = 0;
    bool busy = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (busy)
            return;
        W *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) {
            if (++rounds > 400)
                poll.stop();
            return;
        }
        busy = true;
        poll.stop();
        QTest::qWait(100);  // let it paint
        inside(w);
        if (QPointer<W> still = qobject_cast<W *>(QApplication::activeModalWidget()))
            closer(still);
        busy = false;
    });
    poll.start();
    open();
    poll.stop();
}

// How far two colours lie apart, channel by channel, alpha included.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Largest channel difference between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            worst = std::max(worst, distance(a.pixel(x, y), b.pixel(x, y)));
    return worst;
}

// The widget's part of a grab of `top`, in device pixels.
QImage partOf(const QImage &grab, QWidget *top, QWidget *w, const QRect &local)
{
    const qreal dpr = grab.devicePixelRatio();
    const QRect logical(w->mapTo(top, local.topLeft()), local.size());
    return grab.copy(QRectF(QPointF(logical.topLeft()) * dpr, QSizeF(logical.size()) * dpr).toRect());
}

}  // namespace

class TestDesktopWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installAppDefaults(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY(dir_.isValid());
        // The start-up remembers in the game's settings that it offered the
        // rules: here in the test's folder, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        platform_ = std::make_unique<TestPlatform>(dir_.path());
        form_ = std::make_unique<Form1>(*platform_);
        platform_->setWindow(form_.get());
    }

    void startUpWithTheAboutWindow()
    {
        bool mainShown = false;
        QImage grab;
        QRegion shape;
        QSize screenSize;
        QPoint aboutPos;
        bool transientForMain = false;
        whileModal<FrmAbout>(
            [&] { form_->Form_Load(); },
            [&](FrmAbout *about) {
                mainShown = form_->isVisible() && form_->windowHandle() && form_->windowHandle()->isExposed();
                grab = about->grab().toImage();
                shape = about->mask();
                screenSize = about->screen()->availableGeometry().size();
                aboutPos = about->pos() - about->screen()->geometry().topLeft();
                transientForMain = about->windowHandle()->transientParent() == form_->windowHandle();
                QTest::mouseClick(about->continueButton, Qt::LeftButton);
            },
            [](FrmAbout *about) { about->accept(); });
        QVERIFY(!grab.isNull());
        QVERIFY2(mainShown, "the board is on screen before the About window");
        QVERIFY(!QApplication::activeModalWidget());  // "Continua" closed it

        // Shape: the corners are cut; on Wayland, where the compositor shapes
        // no window, they are transparent in what the window shows.
        for (const QPoint corner : {QPoint(0, 0), QPoint(406, 0), QPoint(0, 240), QPoint(406, 240)}) {
            QVERIFY2(!shape.contains(corner), "corner inside the window's shape");
            if (onWayland())
                QCOMPARE(qAlpha(grab.pixel(corner * grab.devicePixelRatio())), 0);
        }
        QVERIFY(shape.contains(QPoint(203, 120)));
        // Gradient: white at the top right, light blue at the bottom left,
        // where neither text nor picture covers the background.
        const qreal r = grab.devicePixelRatio();
        QVERIFY(distance(grab.pixel(QPoint(398, 8) * r), qRgb(255, 255, 255)) <= 2);
        QVERIFY2(distance(grab.pixel(QPoint(8, 232) * r), qRgb(240, 250, 255)) <= 3,
                 qPrintable(QColor(grab.pixel(QPoint(8, 232) * r)).name()));

        // Placement: on X11 the game places both windows; a Wayland compositor
        // places them itself, and then they must at least fit the screen and
        // the About window belong to the board, so that it opens over it.
        QVERIFY(transientForMain);
        QVERIFY(form_->frameGeometry().width() <= screenSize.width());
        QVERIFY(form_->frameGeometry().height() <= screenSize.height());
        QVERIFY(FrmAbout::kWidth <= screenSize.width() && FrmAbout::kHeight <= screenSize.height());
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QCOMPARE(aboutPos.y(), 67);
    }

    void spinPulledWithTheMouse()
    {
        const int32_t money = form_->state().Money;
        // The trough under the lever's thumb.
        QTest::mouseClick(form_->board().Lancio(), Qt::LeftButton, {}, QPoint(12, 110));
        QVERIFY2(form_->session().reelTimer()->isActive(), "the pull started no spin");
        // The settlement runs in the last tick and ends by giving back the stake buttons.
        QTRY_VERIFY_WITH_TIMEOUT(!form_->session().reelTimer()->isActive() && form_->board().FramePuntata()->isEnabled(), 30000);
        QCOMPARE(form_->state().LaunchPower, 5);
        QVERIFY(form_->state().Money != money);  // paid or charged
        QVERIFY2(!form_->hunt().huntSurface()->isVisible(), "this spin was expected to open no symbol hunt");

        // The reels as the window shows them: each the symbol's vector art
        // drawn at the screen's pixel ratio over the reel's background, not a
        // 1x bitmap scaled up.
        const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const qreal dpr = shown.devicePixelRatio();
        QCOMPARE(dpr, form_->devicePixelRatioF());
        for (int i = 0; i < 5; ++i) {
            PictureBox *cell = form_->board().reelCells()[i];
            QCOMPARE(cell->contentsRect().size(), QSize(ImageList::kSize, ImageList::kSize));
            QImage expected(QSize(ImageList::kSize, ImageList::kSize) * dpr, QImage::Format_ARGB32);
            expected.setDevicePixelRatio(dpr);
            expected.fill(toQColor(cell->BackColor()));
            {
                QPainter p(&expected);
                p.drawImage(0, 0, renderSvg(QStringLiteral(":/symbols/sym%1.svg").arg(form_->state().ReelSymbol[i], 2, 10,
                                                                                          QLatin1Char('0')),
                                            QSize(ImageList::kSize, ImageList::kSize), dpr));
            }
            const QImage cellShown = partOf(shown, form_.get(), cell, cell->contentsRect());
            QCOMPARE(cellShown.size(), expected.size());
            QVERIFY2(largestDifference(cellShown, expected) <= 8, qPrintable(QStringLiteral("reel %1").arg(i)));
        }
    }

    void messageBoxOverTheBoard()
    {
        const int32_t money = form_->state().Money;
        QString text;
        QImage grab;
        QSize boxSize;
        whileModal<QMessageBox>(
            [&] { form_->NewGame_Click(); },
            [&](QMessageBox *box) {
                text = box->text();
                grab = box->grab().toImage();
                boxSize = box->frameGeometry().size();
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == QStringLiteral("No"))
                        QTest::mouseClick(b, Qt::LeftButton);
            },
            [](QMessageBox *box) { box->reject(); });
        QCOMPARE(text, QStringLiteral("Avviare una Nuova Partita?"));
        QCOMPARE(form_->state().Money, money);  // "No" keeps the game
        // The box shows something besides its background: text, icon, buttons.
        int inked = 0;
        const QRgb back = grab.pixel(1, 1);
        for (int y = 0; y < grab.height(); ++y)
            for (int x = 0; x < grab.width(); ++x)
                inked += distance(grab.pixel(x, y), back) > 64;
        QVERIFY2(inked > 100, "the message box shows nothing");
        QVERIFY(boxSize.width() <= form_->screen()->availableGeometry().width());
    }

    void savePanelOnTheBoard()
    {
        const QImage before = form_->grab().toImage();
        form_->savePanel().SaveGame_Click();
        QTRY_VERIFY(form_->savePanel().FrameSavePlayer()->isVisible());
        QCOMPARE(form_->savePanel().FrameSavePlayer()->pos(), QPoint(256, 0));
        const QImage after = form_->grab().toImage();
        const QRect panel(QPoint(256, 0), form_->savePanel().FrameSavePlayer()->size());
        QVERIFY(form_->centralWidget()->rect().contains(panel));
        QVERIFY2(partOf(before, form_.get(), form_->savePanel().FrameSavePlayer()->parentWidget(), panel)
                     != partOf(after, form_.get(), form_->savePanel().FrameSavePlayer()->parentWidget(), panel),
                 "the panel does not show");
        form_->savePanel().ButPlay()[2]->click();  // "Esci"
        QTRY_VERIFY(!form_->savePanel().FrameSavePlayer()->isVisible());
    }

    // Every caption fits its widget at this scale: the fonts are sized in
    // pixels, but hinting at a fractional ratio can widen text. What counts is
    // the ink: the last letter's advance may run into the border.
    void captionsWhole()
    {
        FrmAbout about(*platform_, form_.get());
        QStringList clipped;
        const auto check = [&](const QString &text, int needed, int room) {
            if (needed > room)
                clipped << QStringLiteral("\"%1\" needs %2 of %3").arg(text).arg(needed).arg(room);
        };
        for (QWidget *top : {static_cast<QWidget *>(form_.get()), static_cast<QWidget *>(&about)}) {
            for (QLabel *l : top->findChildren<QLabel *>()) {
                if (l->text().isEmpty() || l->wordWrap())
                    continue;
                // Left-aligned from the box's edge: the ink's right end counts.
                check(l->text(), l->fontMetrics().tightBoundingRect(l->text()).right() + 1, l->contentsRect().width());
            }
            for (QPushButton *b : top->findChildren<QPushButton *>())
                check(b->text(), b->fontMetrics().tightBoundingRect(b->text()).width(), b->width() - 4);
            for (ClassicFrame *f : top->findChildren<ClassicFrame *>())
                check(f->caption(), f->fontMetrics().horizontalAdvance(f->caption()), f->width() - 8);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }

    void cleanupTestCase()
    {
        form_.reset();
        platform_.reset();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<TestPlatform> platform_;
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(TestDesktopWindow)
#include "test_desktop_window.moc"
