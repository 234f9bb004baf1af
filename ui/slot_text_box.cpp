#include "ui/slot_text_box.h"

#include <QClipboard>
#include <QGuiApplication>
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
    // Whatever way a control character came in (the context menu's paste,
    // a drop, an input method), the edit is undone for it.
    connect(this, &QLineEdit::textEdited, this, &SlotTextBox::dropControls);
}

QString SlotTextBox::withoutControls(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            clean += c;
    return clean;
}

void SlotTextBox::dropControls()
{
    const QString edited = text();
    const QString clean = withoutControls(edited);
    if (clean == edited)
        return;
    // The caret stays after what was typed, less what was taken out before it.
    const QString before = edited.left(cursorPosition());
    const int caret = int(withoutControls(before).size());
    setText(clean);
    setCursorPosition(caret);
    emit controlRefused();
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
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (mods != Qt::NoModifier)
            break;  // Shift+Up and the like select text as usual
        emit stepRequested(e->key());
        e->accept();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (mods != Qt::ControlModifier)
            break;  // Home, End, Shift+Home: the caret and the selection, in the text
        emit stepRequested(e->key() == Qt::Key_Home ? Qt::Key_PageUp : Qt::Key_PageDown);
        e->accept();
        return;
    default: break;
    }
    // What would go past the box's length is refused with a word, not dropped unseen.
    const qsizetype room = maxLength() - text().size() + selectedText().size();
    if (e->matches(QKeySequence::Paste)) {
        const QClipboard *clip = QGuiApplication::clipboard();
        const QString pasted = clip ? clip->text() : QString();
        const QString clean = withoutControls(pasted);
        if (clean.size() > room)
            emit tooLong();
        if (clean != pasted) {
            // The rest of what was copied goes in; the control characters do not.
            emit controlRefused();
            insert(clean);
            e->accept();
            return;
        }
    } else if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !e->text().isEmpty()
               && e->text().at(0).isPrint()) {
        if (withoutControls(e->text()) != e->text()) {
            emit controlRefused();
            e->accept();
            return;
        }
        if (e->text().size() > room) {
            emit tooLong();
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void SlotTextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    emit gotFocus();
}

}  // namespace borvantia
