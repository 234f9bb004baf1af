#pragma once
// A key pressed in the moment before a message box appears was meant for what
// was there before (a hunt's last symbol, a word just heard): the box lets
// the keyboard through only once it has been shown for half a second, so such
// a key does not close it unread.

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace borvantia {

class BoxKeyGuard : public QObject {
public:
    static constexpr int kQuietMs = 500;
    // Guards `box` from the moment it shows, for as long as it lives.
    explicit BoxKeyGuard(QWidget *box);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *box_;
    QElapsedTimer shown_;
};

}  // namespace borvantia
