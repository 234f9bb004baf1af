#include "ui/slot_text_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/colors.h"
#include "ui/classic_widgets.h"

namespace borvantia {

SlotTextBox::SlotTextBox(QWidget *parent, const QRect &geometry, const QFont &font)
    : QLineEdit(parent), back_(colors::ButtonFace)
{
    setFont(font);
    setFrame(false);
    setMaxLength(5);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    placeAt(this, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    setBackColor(back_);
}

void SlotTextBox::setBackColor(int32_t c)
{
    back_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, toQColor(c));
    setPalette(pal);
}

void SlotTextBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void SlotTextBox::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (e->modifiers() & ~Qt::KeypadModifier) {
            QLineEdit::keyPressEvent(e);  // Shift+Home and the like select text as usual
            return;
        }
        emit stepRequested(e->key());
        e->accept();
        return;
    default: QLineEdit::keyPressEvent(e); return;
    }
}

void SlotTextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    emit gotFocus();
}

}  // namespace borvantia
