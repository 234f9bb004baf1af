#pragma once
// A slot-name box of the save panel: a borderless text box of at most five
// characters that reports mouse clicks and focus separately. The ten boxes are
// one stop of the Tab chain: Up and Down ask for the box before or after,
// Page Up and Ctrl+Home for the first, Page Down and Ctrl+End for the last.
// Home, End and the other editing keys edit the text as in any text box. A
// character more than the box holds is refused, and the box says so; so is a
// control character, typed, pasted, dropped or given by an input method.

#include <QLineEdit>

namespace borvantia {

class SlotTextBox : public QLineEdit {
    Q_OBJECT
public:
    SlotTextBox(QWidget *parent, const QRect &geometry, const QFont &font);
    void setBackColor(int32_t c);
    // `text` without its control characters.
    static QString withoutControls(const QString &text);
    int32_t BackColor() const { return back_; }

signals:
    void clicked();
    void gotFocus();
    // Up, Down, Page Up or Page Down (Ctrl+Home and Ctrl+End come as Page Up
    // and Page Down) pressed in the box: the panel moves to another box.
    void stepRequested(int key);
    // A character typed or pasted that the box has no room for.
    void tooLong();
    // A control character typed or pasted, left out of the name.
    void controlRefused();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // An edit that brought a control character in: it is taken out again.
    void dropControls();

    int32_t back_;
};

}  // namespace borvantia
