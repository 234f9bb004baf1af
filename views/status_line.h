#pragma once
// The line under the ticker that says what just happened, in the words a
// screen reader is told: a spin's result, the hunt's task and time, its
// outcome, a refusal and its reason, a save, a load, a purchase, a fine. It
// is the window's status bar, for assistive technology too.

#include <QStatusBar>

class QLabel;

namespace borvantia {

class GameSession;

class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    StatusLine(GameSession &session, QWidget *parent);

    QString text() const;

private:
    void show(const QString &line);

    QLabel *line_ = nullptr;
};

}  // namespace borvantia
