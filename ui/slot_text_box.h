#pragma once
// A slot-name box of the save panel: a borderless text box of at most five
// characters that reports mouse clicks and focus separately. The ten boxes are
// one stop of the Tab chain: Up, Down, Home and End ask for another box of the
// group instead of moving the caret.

#include <QLineEdit>

namespace borvantia {

class SlotTextBox : public QLineEdit {
    Q_OBJECT
public:
    SlotTextBox(QWidget *parent, const QRect &geometry, const QFont &font);
    void setBackColor(int32_t c);
    int32_t BackColor() const { return back_; }

signals:
    void clicked();
    void gotFocus();
    // Up, Down, Home or End pressed in the box: the panel moves to another box.
    void stepRequested(int key);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int32_t back_;
};

}  // namespace borvantia
