#pragma once
// A slot-name box of the save panel: a borderless text box of at most five
// characters that reports mouse clicks and focus separately, since only a
// click chooses the slot.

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

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    int32_t back_;
};

}  // namespace borvantia
