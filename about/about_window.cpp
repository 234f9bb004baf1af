/*
 * Builds the borderless About dialog and drives its painting. The constructor fixes the size,
 * makes the background translucent under Wayland, creates every child at fixed pixel positions,
 * and then runs Form_Load. Form_Load cuts the window and its button to rounded regions, stores the
 * four corner colours in corners_ and places the window on its screen. paintEvent draws the
 * gradient for just the repainted device pixels, or a plain fill when no gradient image can be
 * made. The button and Escape accept the dialog, and the two links pass a URL to the Platform.
 * Form_Load needs continueButton from buildWidgets, and corners_ stays empty until GradientForm
 * sets it.
 */
#include "about/about_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "core/platform.h"
#include "ui/panel_keys.h"
#include "ui/accessibility.h"
#include "ui/symbols.h"
#include "ui/classic_widgets.h"

namespace borvantia {

const QString FrmAbout::kWebUrl = QStringLiteral("http://www.quercettasoft.example");
const QString FrmAbout::kWebText = QStringLiteral("www.quercettasoft.example");
const QString FrmAbout::kMailText = QStringLiteral("info@quercettasoft.example");

namespace {

constexpr int32_t kBlue = colors::rgb(0, 0, 255);
constexpr int32_t kGrey = colors::rgb(128, 128, 128);
constexpr int32_t kButtonFace = colors::rgb(239, 239, 239);

// A picture at its natural size, drawn from vector art at the pixel ratio of
// the screen it is on; transparent parts show the window behind.
class SvgPicture : public QWidget {
public:
    SvgPicture(QWidget *parent, const QString &resource, const QRect &geometry)
        : QWidget(parent), resource_(resource)
    {
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal dpr = devicePixelRatioF();
        // The image is rendered again only when it is missing or the device pixel ratio has
        // changed, for example after a move to a screen with ratio 2. The art stays sharp without
        // being rendered on every paint.
        if (image_.isNull() || image_.devicePixelRatio() != dpr)
            image_ = renderSvg(resource_, size(), dpr);
        QPainter(this).drawImage(0, 0, image_);
    }

private:
    QString resource_;
    QImage image_;
};

// A one-pixel line in the system's text colour.
QWidget *makeLine(QWidget *parent, int x1, int x2, int y)
{
    auto *line = new QWidget(parent);
    // The width is x2 - x1. makeLine(this, 0, 400, 160) gives a 400 x 1 strip at y 160, which
    // stops 7 pixels short of the 407-pixel-wide window's right edge.
    line->setGeometry(x1, y, x2 - x1, 1);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, toQColor(colors::WindowText));
    line->setPalette(pal);
    // Without the auto-filled background the widget paints nothing, and the Window colour set
    // above never shows.
    line->setAutoFillBackground(true);
    return line;
}

// "Continua": a classic raised button with a flat face of one colour.
class FlatButton : public QPushButton {
public:
    FlatButton(QWidget *parent, const QRect &geometry, const QString &caption, const QFont &font)
        : QPushButton(caption, parent)
    {
        setFont(font);
        setGeometry(geometry);
        QPalette pal = palette();
        pal.setColor(QPalette::Button, toQColor(kButtonFace));
        pal.setColor(QPalette::Light, QColor(255, 255, 255));
        pal.setColor(QPalette::Midlight, QColor(227, 227, 227));
        pal.setColor(QPalette::Dark, QColor(160, 160, 160));
        pal.setColor(QPalette::Shadow, QColor(105, 105, 105));
        pal.setColor(QPalette::ButtonText, toQColor(colors::ButtonText));
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPalette &pal = palette();
        const QBrush face = pal.brush(QPalette::Button);
        // The bevel uses the Light, Midlight, Dark and Shadow colours set in the constructor:
        // raised normally, sunken while isDown(). The face is filled with the Button brush.
        qDrawWinButton(&p, rect(), pal, isDown(), &face);
        QRect textRect = rect();
        // The caption moves one pixel right and down while pressed, in step with the sunken bevel.
        if (isDown())
            textRect.translate(1, 1);
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(textRect, Qt::AlignCenter, text());
        if (hasFocus()) {
            QPen dots(pal.color(QPalette::ButtonText), 1, Qt::DotLine);
            p.setPen(dots);
            // A stroked QRect covers its size plus the pen width. On the 73 x 25 button, the
            // adjusted rectangle runs from 4 to 67, and its outline reaches 68, which leaves 4
            // pixels on every side.
            p.drawRect(rect().adjusted(4, 4, -5, -5));
        }
    }
};

QCursor handCursor(qreal dpr)
{
    // The hand is rendered at 32 x 32 logical pixels at the given ratio. The hotspot is given in
    // logical pixels.
    const QPixmap hand = QPixmap::fromImage(renderSvg(QStringLiteral(":/about/hand.svg"), QSize(32, 32), dpr));
    return QCursor(hand, 5, 0);  // the tip of the index finger
}

}  // namespace

FrmAbout::FrmAbout(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), platform_(platform)
{
    setWindowTitle(QStringLiteral("About"));
    // Form_Load's regions, screenPosition and the gradient all assume this fixed kWidth x kHeight
    // size.
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);
    setAutoFillBackground(false);
    // A Wayland compositor gives no window a shape of its own: there the
    // rounded corners are painted transparent, and the shape given to the
    // window (its input region) keeps clicks in them off the window.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setAttribute(Qt::WA_TranslucentBackground);
    // buildWidgets must run first, because Form_Load masks continueButton.
    buildWidgets();
    Form_Load();
}

FrmAbout::~FrmAbout() = default;

void FrmAbout::buildWidgets()
{
    const QFont bold975 = verdanaFont(9.75, true);
    const QFont bold825 = verdanaFont(8.25, true);
    const QFont plain825 = verdanaFont(8.25, false);
    const QFont link825 = verdanaFont(8.25, false, true);

    auto label = [this](const QRect &geometry, const QString &text, const QFont &font, int32_t color) {
        auto *l = new ClassicLabel(this, geometry, text, font, false, true);
        l->setForeColor(color);
        return l;
    };
    // A link keeps its place; it grows to the right when its address is wider
    // than its box, so the address is never cut.
    auto link = [&](int left, int top, int width, const QString &text) {
        // Wider text widens the box. If an address measures 90 pixels in a 76-pixel box, the label
        // becomes 91 pixels wide; its left and top stay put.
        const int needed = QFontMetrics(link825).horizontalAdvance(text) + 1;
        ClassicLabel *l = label(QRect(left, top, std::max(width, needed), 17), text, link825, kBlue);
        // The cursor image is rendered once, at the ratio the dialog has while it is being built.
        l->setCursor(handCursor(devicePixelRatioF()));
        return l;
    };
    const int32_t text = colors::WindowText;

    logoBanner = new SvgPicture(this, QStringLiteral(":/about/logo.svg"), QRect(0, 0, 250, 76));
    // This label overlaps the logo's right side (x 224 to 250). Being made later, it is stacked
    // above the logo.
    headlineTop = label(QRect(224, 0, 169, 17), QStringLiteral("Software su misura"), bold975, kBlue);
    headlineMiddle = label(QRect(240, 24, 169, 17), QStringLiteral("Siti Web e Grafica"), bold975, kBlue);
    headlineBottom = label(QRect(240, 48, 169, 17), QStringLiteral("Assistenza Tecnica"), bold975, kBlue);
    calendarIcon = new SvgPicture(this, QStringLiteral(":/about/calendar_globe.svg"), QRect(224, 72, 32, 32));
    serviceTexts[0] = label(QRect(16, 80, 188, 17), QStringLiteral("Programmi per l'ufficio:"), bold825, text);
    serviceTexts[1] = label(QRect(264, 80, 49, 17), QStringLiteral("Agende"), plain825, text);
    globeCardIcon = new SvgPicture(this, QStringLiteral(":/about/globe_card.svg"), QRect(280, 99, 32, 32));
    serviceTexts[2] = label(QRect(16, 104, 81, 17), QStringLiteral("Internet:"), bold825, text);
    serviceTexts[5] = label(QRect(312, 104, 73, 25), QStringLiteral("Cataloghi"), plain825, text);
    serviceTexts[7] = label(QRect(16, 120, 169, 33), QStringLiteral("Siti vetrina, negozi online e posta elettronica"),
                      plain825, text);
    serviceTexts[7]->setWordWrap(true);
    monitorIcon = new SvgPicture(this, QStringLiteral(":/about/monitor_globe.svg"), QRect(200, 120, 32, 32));
    serviceTexts[6] = label(QRect(240, 128, 33, 17), QStringLiteral("Reti"), plain825, text);
    upperRule = makeLine(this, 0, 400, 160);
    webCaption = label(QRect(65, 163, 33, 17), QStringLiteral("Web:"), bold825, kGrey);
    webLink = link(105, 163, 76, kWebText);
    globeImage = new SvgPicture(this, QStringLiteral(":/about/globe48.svg"), QRect(16, 165, 48, 48));
    mailCaption = label(QRect(77, 184, 49, 17), QStringLiteral("E-Mail:"), bold825, kGrey);
    mailLink = link(133, 184, 78, kMailText);
    lowerRule = makeLine(this, 0, 400, 216);
    // Reaches below the lower edge and is cut off there.
    flightIcon = new SvgPicture(this, QStringLiteral(":/about/window_flight.svg"), QRect(24, 216, 32, 32));

    continueButton = new FlatButton(this, QRect(320, 176, 73, 25), QStringLiteral("Continua"), plain825);
    // As the default button, it is pressed by Return in the dialog.
    continueButton->setAutoDefault(true);
    continueButton->setDefault(true);
    continueButton->setFocusPolicy(Qt::StrongFocus);
    // Lifts the button above any sibling made earlier that overlaps it.
    continueButton->raise();
    // The dialog opens with the focus on the button.
    continueButton->setFocus();

    // A screen reader names the maker's logo and can follow the two links.
    logoBanner->setAccessibleName(QStringLiteral("Quercetta Soft"));
    access::setRole(webLink, QAccessible::Link);
    access::setRole(mailLink, QAccessible::Link);
    // Both links take the focus with Tab and open with Return, as with a click.
    pressWithReturn(webLink);
    pressWithReturn(mailLink);

    connect(continueButton, &QPushButton::clicked, this, &FrmAbout::Continue_Click);
    connect(webLink, &ClassicLabel::clicked, this, &FrmAbout::WebLink_Click);
    connect(mailLink, &ClassicLabel::clicked, this, &FrmAbout::MailLink_Click);
}

QPoint FrmAbout::screenPosition(int screenWidthPixels)
{
    // Works in whole twips. On a 1920-pixel screen: 28800 / 2 - 6105 / 2 = 14400 - 3052 = 11348
    // twips, which rounds to 757 pixels. The top is 1000 / 15, which rounds to 67. The result is
    // (757, 67).
    const int screenTwips = screenWidthPixels * kTwipsPerPixel;
    const int windowTwips = kWidth * kTwipsPerPixel;
    const int leftTwips = screenTwips / 2 - windowTwips / 2;
    const auto toPixels = [](int twips) { return static_cast<int>(std::nearbyint(double(twips) / kTwipsPerPixel)); };
    return {toPixels(leftTwips), toPixels(kTopTwips)};
}

void FrmAbout::Form_Load()
{
    SetRoundRegion(this, 0, 0, width() + 1, height() + 1, 10, 10);
    // The button gets the same 10 x 10 corner ellipse, so its square corners are cut off.
    SetRoundRegion(continueButton, 0, 0, continueButton->width() + 1, continueButton->height() + 1, 10, 10);
    // All four values have a zero high byte, so they pass through translateColor unchanged. The
    // two upper corners are equal, which gives the top edge a single colour.
    GradientForm(0xFFFFFF, 0xFFFFFF, 0xFFFAFA, 0xFFFAF0);
    // Uses the parent's screen, else the primary screen. With no screen at all, the window stays
    // wherever Qt puts it.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // screenPosition is relative to the screen. Adding the screen's top-left places the window
        // on that monitor, even when the monitor starts at x 1920.
        move(area.topLeft() + screenPosition(area.width()));
    }
}

void FrmAbout::Continue_Click() { accept(); }

void FrmAbout::WebLink_Click() { JumpURL(kWebUrl); }

// The mailto address is taken from the label, so it opens exactly what the window shows.
void FrmAbout::MailLink_Click() { JumpURL(QStringLiteral("mailto:") + mailLink->text()); }

void FrmAbout::JumpURL(const QString &URL) { platform_.openUrl(URL); }

void FrmAbout::GradientForm(int32_t Col1, int32_t Col2, int32_t Col3, int32_t Col4)
{
    // Drawn as it is painted: the window keeps no copy of its background.
    corners_ = about::Corners{Col1, Col2, Col3, Col4};
    // Only schedules a repaint; paintEvent builds the gradient from corners_.
    update();
}

void FrmAbout::SetRoundRegion(QWidget *window, int left, int top, int right, int bottom, int cornerWidth,
                              int cornerHeight)
{
    window->setMask(about::roundRectRegion(left, top, right, bottom, cornerWidth, cornerHeight));
    // Asks for a repaint of the widget within its new mask.
    window->update();
}

void FrmAbout::reject() {}

void FrmAbout::keyPressEvent(QKeyEvent *e)
{
    // QDialog's own Escape handling calls reject(), which does nothing here, so Escape is caught
    // before the base class sees it.
    if (e->key() == Qt::Key_Escape) {
        // Escape leaves the window as "Continua" does.
        e->accept();
        Continue_Click();
        return;
    }
    // Every other key, Return included, gets QDialog's handling.
    QDialog::keyPressEvent(e);
}

QImage FrmAbout::background() const
{
    // Passing no part makes the whole window's image, at the current ratio.
    return corners_ ? about::gradientCorners(size(), devicePixelRatioF(), *corners_) : QImage();
}

void FrmAbout::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // When translucent, drawing is clipped to the mask, so the cut corners stay transparent. An
    // empty mask sets no clip, since clipping to an empty region would paint nothing.
    if (testAttribute(Qt::WA_TranslucentBackground) && !mask().isEmpty())
        p.setClipRegion(mask());
    // Only the device pixels of the part repainted are drawn.
    const qreal dpr = devicePixelRatioF();
    const QRectF logical = e->rect();
    // Covers every device pixel the logical area touches. With logical x 10 to 19 at ratio 1.5,
    // left = floor(15) = 15 and right = ceil(20 × 1.5) - 1 = 29.
    const QRect device(QPoint(int(std::floor(logical.left() * dpr)), int(std::floor(logical.top() * dpr))),
                       QPoint(int(std::ceil((logical.right() + 1) * dpr)) - 1, int(std::ceil((logical.bottom() + 1) * dpr)) - 1));
    const QImage part = corners_ ? about::gradientCorners(size(), dpr, *corners_, device) : QImage();
    // The image is null when corners_ is empty or a corner colour cannot be translated.
    if (part.isNull())
        p.fillRect(rect(), toQColor(colors::WindowBack));
    else
        p.drawImage(QPointF(device.left() / dpr, device.top() / dpr), part);
}

}  // namespace borvantia
