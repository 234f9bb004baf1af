#pragma once
// "Come si gioca": the rules of the game in Italian, in a window of its own
// beside the board. The text is a read-only browser that the keyboard and a
// screen reader read like any document; Tab reaches "Chiudi", Escape closes.
// The window is not modal: the game goes on while it is open.

#include <QDialog>
#include <QString>

class QPushButton;
class QTextBrowser;

namespace borvantia {

// The rules as the window shows them (HTML), every figure taken from the
// rules' own constants.
QString howToPlayHtml();

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent);

    QTextBrowser *text() const { return text_; }
    QPushButton *closeButton() const { return close_; }

private:
    QTextBrowser *text_;
    QPushButton *close_;
};

}  // namespace borvantia
