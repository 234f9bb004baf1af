/*
 * Is a framed box that draws in one of two ways. With the persistent option, Cls, Print, Box,
 * eraseBlock, blitFrom and setPicture write into an off-screen canvas, and painting copies that
 * canvas. Without it, painting fills the background colour and draws the picture. The canvas
 * covers the client area at the device pixel ratio and is rebuilt on resize. Print and Cls move a
 * text cursor held in CurrentX and CurrentY. Mouse presses and a few keys are passed on as
 * signals.
 */
#include "ui/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/colors.h"
#include "ui/classic_widgets.h"

namespace borvantia {

PictureBox::PictureBox(QWidget *parent, const QRect &geometry, Options options)
    : QFrame(parent), options_(options), back_(colors::ButtonFace), fore_(colors::ButtonText)
{
    // The sunken frame takes margins, so the client area is smaller than the geometry.
    if (options_.border)
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    placeAt(this, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    allocateCanvas();
}

qreal PictureBox::ratio() const { return devicePixelRatioF(); }

void PictureBox::allocateCanvas()
{
    if (!options_.persistent)
        return;
    // At least 1 by 1 pixels, so the canvas is never a null image even for an empty box.
    const QSize size = clientSize().expandedTo(QSize(1, 1));
    const qreal dpr = ratio();
    // A 100 by 50 client at ratio 2 needs a 200 by 100 image; the canvas is rebuilt only when that
    // size changes.
    if (!canvas_.isNull() && canvas_.size() == size * dpr)
        return;
    QImage fresh(size * dpr, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(dpr);
    fresh.fill(toQColor(back_));
    // Old content is kept at the top-left. A larger box shows the background colour in its new
    // area, and a smaller one crops.
    if (!canvas_.isNull()) {
        QPainter p(&fresh);
        p.drawImage(QPoint(0, 0), canvas_);
    }
    canvas_ = fresh;
}

void PictureBox::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    allocateCanvas();
}

void PictureBox::setBackColor(int32_t c)
{
    back_ = c;
    // In persistent mode the new colour shows only after the canvas is next filled by Cls,
    // eraseBlock or setPicture.
    update();
}

void PictureBox::Cls()
{
    CurrentX = 0;
    CurrentY = 0;
    if (options_.persistent) {
        canvas_.fill(toQColor(back_));
        update();
    }
}

void PictureBox::Print(const QString &text)
{
    const QFontMetrics fm(font());
    // Text is drawn only when the cursor starts inside the client area. The cursor moves down a
    // line either way.
    if (options_.persistent && CurrentY < clientSize().height() && CurrentX < clientSize().width()) {
        QPainter p(&canvas_);
        p.setFont(font());
        p.setPen(toQColor(fore_));
        p.drawText(QPointF(CurrentX, CurrentY + fm.ascent()), text);
        update();
    }
    CurrentX = 0;
    // With no line height set and a font 13 pixels high, CurrentY goes from 0 to 13.
    CurrentY += lineHeight_ > 0 ? lineHeight_ : fm.height();
}

void PictureBox::Box(int x1, int y1, int x2, int y2, int32_t color)
{
    if (!options_.persistent)
        return;
    QPainter p(&canvas_);
    p.setPen(QPen(toQColor(color), 1));
    p.setBrush(Qt::NoBrush);
    // Qt strokes a rectangle one pixel wider and taller than its size, so shrinking it by one
    // makes the outline cover exactly the pixels from the smaller to the larger corner, both
    // included.
    p.drawRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                   .adjusted(0, 0, -1, -1));
    update();
}

void PictureBox::eraseBlock(int x, int y, int w, int h)
{
    if (!options_.persistent)
        return;
    QPainter p(&canvas_);
    // The Source mode replaces pixels rather than blending over them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(x, y, w, h), toQColor(back_));
    update();
}

void PictureBox::blitFrom(const PictureBox &source, const QRect &block, int x, int y)
{
    if (!options_.persistent || source.canvas_.isNull())
        return;
    const qreal sr = source.canvas_.devicePixelRatio();
    QPainter p(&canvas_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The source rectangle is in the source canvas's physical pixels and the destination in
    // logical ones, so blocks copy correctly between boxes with different ratios.
    p.drawImage(QRectF(x, y, block.width(), block.height()), source.canvas_,
                QRectF(block.x() * sr, block.y() * sr, block.width() * sr, block.height() * sr));
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    picture_ = picture;
    if (options_.autoSize && !picture.isNull()) {
        // A 62 by 40 picture at ratio 2 is 31 by 20 logical pixels, and the frame margins are
        // added to that.
        const QSize logical = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
        const QMargins m = contentsMargins();
        resize(logical.width() + m.left() + m.right(), logical.height() + m.top() + m.bottom());
    }
    if (options_.persistent) {
        // The canvas is resized to the new size first, then refilled, so the picture replaces the
        // old drawing.
        allocateCanvas();
        canvas_.fill(toQColor(back_));
        QPainter p(&canvas_);
        p.drawImage(QPoint(0, 0), picture_);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect client = contentsRect();
    if (options_.persistent) {
        p.drawImage(client.topLeft(), canvas_);
    } else {
        p.fillRect(client, toQColor(back_));
        if (!picture_.isNull())
            p.drawImage(client.topLeft(), picture_);
    }
    // The painter is ended first so that two painters are never active at once; the frame is drawn
    // last, on top.
    p.end();
    QFrame::paintEvent(e);
}

void PictureBox::mousePressEvent(QMouseEvent *e)
{
    // Coordinates are relative to the client area, not the frame.
    const QPointF pos = e->position() - QPointF(contentsRect().topLeft());
    int button = 0;
    switch (e->button()) {
    // Button codes are 1, 2 and 4, and the modifier bits are 1 for Shift, 2 for Ctrl and 4 for
    // Alt, so Shift plus Ctrl gives 3.
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    int shift = 0;
    if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (e->modifiers() & Qt::ControlModifier) shift |= 2;
    if (e->modifiers() & Qt::AltModifier) shift |= 4;
    emit mouseDown(button, shift, float(pos.x()), float(pos.y()));
    QFrame::mousePressEvent(e);
}

void PictureBox::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_T:  // the hunt's state, read out
        // These keys are always accepted so they do not reach the parent, but only plain,
        // unrepeated presses emit keyDown.
        e->accept();
        if (!e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            emit keyDown(e->key());
        return;
    default: QFrame::keyPressEvent(e);
    }
}

}  // namespace borvantia
