/*
 * Helpers and classic-looking widgets that lay out and paint the game's window: colour and font
 * conversions, placement inside a parent's frame, and a label, scroll bar, button, group frame and
 * progress bar drawn in a flat bevelled style. Every widget is placed through its parent's
 * contents rectangle, so the given coordinates start inside any border. Labels and buttons take
 * their font through fittedFont after placement, because the room they measure is only known once
 * their geometry and frame are set. Focus is drawn by hand as a dotted outline.
 */
#include "ui/classic_widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

#include "core/colors.h"

namespace borvantia {

QColor toQColor(int32_t color)
{
    const auto c = static_cast<uint32_t>(color);
    // A colour that colors::isSystem marks is taken from the application palette by its low byte,
    // and unknown ones fall back to the button colour. Any other value holds red in its low byte,
    // then green, then blue.
    if (colors::isSystem(color)) {
        const QPalette pal = QApplication::palette();
        switch (c & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x0F:
        default: return pal.color(QPalette::Button);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString moneyText(int32_t amount) { return QString::number(amount) + QLatin1Char('$'); }

// At 96 pixels per 72 points, for example 12 points gives 16 pixels and 8.25 points rounds to 11.
int pixelsForPoints(double points) { return int(std::lround(points * 96.0 / 72.0)); }

QFont comicFont(double points)
{
    QFont f;
    f.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    f.setPixelSize(pixelsForPoints(points));
    f.setBold(true);
    return f;
}

QFont defaultFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(11);
    f.setBold(false);  // regular also inside a bold panel
    return f;
}

QFont verdanaFont(double points, bool bold, bool underline)
{
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelsForPoints(points));
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

void placeAt(QWidget *w, int left, int top, int width, int height)
{
    QPoint offset;
    if (auto *frame = qobject_cast<QFrame *>(w->parentWidget()))
        offset = frame->contentsRect().topLeft();
    else if (QWidget *p = w->parentWidget())
        offset = p->contentsRect().topLeft();
    w->setGeometry(left + offset.x(), top + offset.y(), width, height);
}

// The stand-in faces run wider than the originals: a caption whose ink would
// run past `room` pixels is drawn that little bit condensed instead of cut.
// The same logical metrics hold at every scale factor, so it fits at all.
// Measuring ink loads every glyph's outline and each stretch is a font of its
// own, so the answer is kept per caption, font and room: the board asks the
// same question for its five HOLD toggles and its twelve property buttons.
namespace {
QFont fittedFont(const QFont &font, const QString &caption, int room)
{
    // An empty caption has no ink to fit.
    if (caption.isEmpty())
        return font;
    // Ink ends within one average character of the advance, whatever the face:
    // a caption that clears its room by that much needs no measuring.
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(caption) + metrics.averageCharWidth() <= room)
        return font;
    // Cached for the life of the program. The key joins font, caption and room, so the same
    // caption in another font or room is measured again.
    static QHash<QString, int> stretchFor;
    const QString key = font.key() + QLatin1Char('\n') + caption + QLatin1Char('\n') + QString::number(room);
    auto known = stretchFor.constFind(key);
    if (known == stretchFor.constEnd()) {
        const auto inkEnd = [&caption](const QFont &f) { return QFontMetrics(f).tightBoundingRect(caption).right() + 1; };
        int stretch = 100;
        if (const int ink = inkEnd(font); ink > room) {
            // The widest stretch from 99 % down to 85 % that fits, found from
            // the proportional guess rather than by trying each in turn.
            const auto fits = [&](int percent) {
                QFont condensed(font);
                condensed.setStretch(percent);
                return inkEnd(condensed) <= room;
            };
            // For example, with ink ending at 100 pixels and 90 pixels of room, the guess is 90 %.
            // If 90 fits it climbs while the next step still fits; otherwise it steps down to 85
            // %, which is kept even if it still overflows.
            stretch = std::clamp(100 * room / ink, 85, 99);
            if (fits(stretch)) {
                while (stretch < 99 && fits(stretch + 1))
                    ++stretch;
            } else {
                while (stretch > 85 && !fits(stretch))
                    --stretch;
            }
        }
        known = stretchFor.insert(key, stretch);
    }
    // A caption that fits uncondensed keeps the caller's font unchanged.
    if (*known == 100)
        return font;
    QFont condensed(font);
    condensed.setStretch(*known);
    return condensed;
}
}  // namespace

// ---- ClassicLabel --------------------------------------------------------------

ClassicLabel::ClassicLabel(QWidget *parent, const QRect &geometry, const QString &caption, const QFont &font,
                 bool border, bool transparent)
    : QLabel(parent), back_(colors::ButtonFace), fore_(colors::ButtonText), transparent_(transparent)
{
    setTextFormat(Qt::PlainText);
    setText(caption);
    setFont(font);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setIndent(0);
    setMargin(0);
    // The frame is set before placement and fitting because it shrinks the contents rectangle that
    // the fitted width is taken from.
    if (border) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
    placeAt(this, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    // Only an unwrapped label is condensed; wrapped text can use more lines.
    if (!wordWrap())
        setFont(fittedFont(font, caption, contentsRect().width()));
    applyColors();
}

void ClassicLabel::setBackColor(int32_t c)
{
    back_ = c;
    applyColors();
}

void ClassicLabel::setForeColor(int32_t c)
{
    fore_ = c;
    applyColors();
}

void ClassicLabel::applyColors()
{
    QPalette pal = palette();
    // The background goes to the Window role, and auto-fill is off for a transparent label so its
    // parent shows through.
    pal.setColor(QPalette::Window, toQColor(back_));
    // A disabled label shows the toolkit's greyed text whatever its text colour.
    pal.setColor(QPalette::Active, QPalette::WindowText, toQColor(fore_));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, toQColor(fore_));
    setPalette(pal);
    setAutoFillBackground(!transparent_);
}

void ClassicLabel::mousePressEvent(QMouseEvent *e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void ClassicLabel::mouseReleaseEvent(QMouseEvent *e)
{
    // A click needs a left press and a left release inside the label; dragging out before
    // releasing cancels it.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        emit clicked();
}

void ClassicLabel::keyPressEvent(QKeyEvent *e)
{
    // Space clicks only a label that Tab can reach, and only on the first press, so holding the
    // key gives a single click.
    if (e->key() == Qt::Key_Space && (focusPolicy() & Qt::TabFocus) && !e->isAutoRepeat()) {
        e->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

void ClassicLabel::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // The dotted outline is drawn one pixel inside the contents, over what QLabel painted.
    p.drawRect(contentsRect().adjusted(1, 1, -2, -2));
}

// ---- ClassicScrollBar ----------------------------------------------------------

void ClassicScrollBar::paintEvent(QPaintEvent *e)
{
    QScrollBar::paintEvent(e);
    if (!hasFocus())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The focus outline follows the thumb, whose rectangle the style works out from the current
    // value and range.
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    p.drawRect(thumb.adjusted(2, 2, -3, -3));
}

// ---- ClassicButton -------------------------------------------------------------

ClassicButton::ClassicButton(QWidget *parent, const QRect &geometry, const QString &caption, const QFont &font)
    : QPushButton(caption, parent), back_(colors::ButtonFace)
{
    // With auto-default off, the button does not become a dialog's default button when it gets
    // focus.
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
    placeAt(this, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    // Centred between the bevels, two pixels each side.
    setFont(fittedFont(font, caption, width() - 4));
}

void ClassicButton::setBackColor(int32_t c)
{
    back_ = c;
    QPalette pal = palette();
    // The Button role is set too, so the style-painted path for system colours and the flat path
    // agree.
    pal.setColor(QPalette::Button, toQColor(c));
    setPalette(pal);
    update();
}

void ClassicButton::paintEvent(QPaintEvent *e)
{
    if (colors::isSystem(back_)) {
        QPushButton::paintEvent(e);
        return;
    }
    // A button with a face colour of its own shows that colour flat, in a
    // classic raised (or, while pressed, sunken) bevel.
    QPainter p(this);
    const QPalette pal = palette();
    const QBrush face(toQColor(back_));
    qDrawWinButton(&p, rect(), pal, isDown(), &face);
    // While pressed the caption moves one pixel right and down, with the sunken bevel.
    const QRect textRect = rect().adjusted(2, 2, -2, -2).translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QPen dots(pal.color(QPalette::ButtonText), 1, Qt::DotLine);
        p.setPen(dots);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

// ---- ClassicFrame --------------------------------------------------------------

ClassicFrame::ClassicFrame(QWidget *parent, const QRect &geometry, const QString &caption, const QFont &font)
    : QWidget(parent), caption_(caption)
{
    setFont(font);
    setAutoFillBackground(true);
    setGeometry(geometry);
    // Like placeAt, the position is shifted by the parent's contents offset so it lands inside any
    // parent border.
    if (auto *p = parentWidget())
        move(geometry.topLeft() + p->contentsRect().topLeft());
}

void ClassicFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    // The box starts half a text line down, so the caption sits across its top edge.
    const int top = fm.height() / 2;
    const QRect box(0, top, width(), height() - top);
    qDrawShadeRect(&p, box, palette(), true, 1, 0);
    if (caption_.isEmpty())
        return;
    const int textWidth = fm.horizontalAdvance(caption_);
    const QRect textRect(8, 0, textWidth + 2, fm.height());
    // The caption's background is filled first to blank the box's edge behind it, 8 pixels from
    // the left.
    p.fillRect(textRect, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption_);
}

void ClassicFrame::changeEvent(QEvent *e)
{
    // The caption colour depends on the enabled state, so a change must repaint it.
    if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

// ---- ClassicProgressBar --------------------------------------------------------

ClassicProgressBar::ClassicProgressBar(QWidget *parent, const QRect &geometry) : QWidget(parent)
{
    setGeometry(geometry);
}

void ClassicProgressBar::setValue(double v)
{
    // An equal value leaves the bar unpainted and raises no accessibility event, so a steady value
    // is not announced again.
    if (v == value_)
        return;
    value_ = v;
    update();
    QAccessibleValueChangeEvent event(this, v);
    QAccessible::updateAccessibility(&event);
}

void ClassicProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    qDrawShadePanel(&p, rect(), pal, true, 1, &pal.brush(QPalette::Button));
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    const double fraction = std::clamp(value_, 0.0, 100.0) / 100.0;
    // The value is a percentage of the inner height, clamped to 0 to 100.
    const int filled = int(std::lround(inner.height() * fraction));
    if (filled <= 0)
        return;
    // Blocks of the classic bar, stacked from the bottom up.
    const QColor fill = pal.color(QPalette::Highlight);
    const int block = std::max(2, inner.width() * 2 / 3);
    // For example, inner height 100 and width 15 at value 45 fill 45 pixels in blocks 10 tall with
    // 2-pixel gaps, read from the bottom: 10, 10, 10, then a last block of 9 cut off at the fill's
    // top.
    for (int y = inner.bottom() + 1 - filled, bottom = inner.bottom() + 1; bottom > y; bottom -= block + 2) {
        const int blockTop = std::max(y, bottom - block);
        p.fillRect(QRect(inner.left(), blockTop, inner.width(), bottom - blockTop), fill);
    }
}

}  // namespace borvantia
