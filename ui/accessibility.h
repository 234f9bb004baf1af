#pragma once
// What a screen reader learns about the game's own widget kinds: roles, states
// and names in Italian for the labels, picture boxes and progress bars, the
// HOLD labels as toggle buttons and the paytable as a table of payouts.
//
// The widgets carry their role as a property; the interfaces read the game's
// widgets and variables when asked, so nothing is copied on every tick.

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;

namespace borvantia::access {

// A notification that a screen reader speaks each time it is announced: the
// game's results and the hunt's ticks. It takes one pixel in a corner of its
// parent, paints nothing and takes no input; hidden until its first message.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);
};

// Puts the game's interfaces in front of Qt's own, once per program.
void install();

// A checkable menu entry is told as a check box, checked or not (call before
// the menu is first read).
void tellAsCheckBox(QAction *entry);

// The role a label or a picture box tells (by default a label is static text
// and a picture box a plain client area). QAccessible::Button makes a label a
// toggle button, pressed while its background is black (the HOLD labels);
// QAccessible::Link a link that a screen reader can press like a click;
// QAccessible::Table makes the board's paytable a table.
void setRole(QWidget *w, QAccessible::Role role);

// A label that shows a value is named "<caption>: <its text>", for example
// "Denaro: 100$"; the name follows the text by itself. A progress bar is named
// "<caption>, <tenths> di 10".
void setCaption(QWidget *label, const QString &caption);
// A label whose text another control already says (a slot's money, said by
// its name box; a property's price, said by its button): left out of a screen
// reader's reading of the screen, which would read it again beside its control
// or, line by line, read two columns crosswise.
void leaveOutOfReading(QWidget *label);

// Sets the name only when it differs, so that an unchanged value raises no event.
void setName(QWidget *w, const QString &name);

// A new message in a strip whose name is that message: the name is set and the
// strip is shown to the screen reader as a new notification, once per message,
// even when the text repeats the previous message.
void announce(QWidget *w, const QString &message);

// The focused control carries what just happened as its description, read
// with it from then on. The same summary twice is told twice.
void describe(QWidget *w, const QString &summary);

// A check box's checked state changed (the HOLD labels).
void toggled(QWidget *w);

// Where a label that acts as a check box reads whether it is checked.
void setCheckedSource(QWidget *toggle, std::function<bool()> checked);

// Where the paytable's numbers come from, by symbol (1 to 17) and group size
// (2 to 5): the payout and whether the last settlement paid that cell.
struct PaytableSource {
    std::function<int(int symbol, int size)> payout;
    std::function<bool(int symbol, int size)> paid;
};
void setPaytableSource(QWidget *paytable, PaytableSource source);

// The paytable's numbers or paid cells changed.
void paytableChanged(QWidget *paytable);

// Symbol n named after its picture, for the screen reader.
QString symbolText(int n);

}  // namespace borvantia::access
