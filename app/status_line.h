#pragma once
// The line under the ticker that says what just happened, in the words a
// screen reader is told: a spin's result, the hunt's task and time, its
// outcome, a refusal and its reason, a save, a load, a purchase, a fine. At
// its right, always in view, the business clock: the time to the next
// inspection and the fine it would take now. It is the window's status bar,
// for assistive technology too: each part is named with its whole text.
//
// It never changes the window's size: a line longer than its room is cut
// with "…" on screen and stays whole in its tooltip and its name.

#include <QLabel>
#include <QStatusBar>

namespace borvantia {

class GameSession;

// A one-line label as wide as the room it is given, whatever its text: the
// text is cut with "…" to that room, whole in the tooltip and the name.
class ElidedLine : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLine(QWidget *parent);

    void setLine(const QString &line);
    const QString &line() const { return line_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString line_;
};

class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    StatusLine(GameSession &session, QWidget *parent);

    // The whole line last said, as the tooltip and a screen reader have it.
    QString text() const;
    // What the label shows: the line, cut to its room when it is longer.
    QString shownText() const;
    // The business clock's part: "Ispezione tra 19:12, multa 640$".
    QString clockText() const;
    ElidedLine *lineLabel() const { return line_; }
    QLabel *clockLabel() const { return clock_; }

private:
    void show(const QString &line);
    void showClock();

    GameSession &session_;
    ElidedLine *line_ = nullptr;
    QLabel *clock_ = nullptr;
};

}  // namespace borvantia
