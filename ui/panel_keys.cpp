/*
 * Gives a panel's controls key handling through event filters and one shortcut; each public
 * function installs a helper object parented to the widget it serves, so the helper is deleted
 * with that widget. CellReader keeps a row and column cursor over a grid, clamps it to the grid
 * and hands the cell's words to a callback on focus and on each move. ReturnPresses turns Return
 * into a label's clicked signal. EnterPresses, on the panel, clicks the focused button. Escape
 * goes through a shortcut that clicks the exit button.
 */
#include "ui/panel_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "ui/classic_widgets.h"

namespace borvantia {

namespace {

// Moves over the cells of a table widget with the keyboard.
class CellReader : public QObject {
public:
    // The cursor starts at row 0, column 0 and keeps its place across focus changes, so coming
    // back by Tab says the last cell visited.
    CellReader(QWidget *table, int rows, int columns, std::function<QString(int, int)> cellText,
               std::function<void(const QString &)> say)
        : QObject(table), rows_(rows), columns_(columns), cellText_(std::move(cellText)), say_(std::move(say))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // After the table itself is read with the focus, not before it.
            QTimer::singleShot(0, this, [this] {
                // The focus may have left during the deferral, and then nothing is said.
                if (auto *table = qobject_cast<QWidget *>(parent()); table && table->hasFocus())
                    sayCell();
            });
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        int row = row_;
        int column = column_;
        switch (key->key()) {
        // Each move is clamped to the grid: with 17 columns, Right at column 16 stays at 16. Home
        // and End move only within the current row.
        case Qt::Key_Left: column = std::max(0, column - 1); break;
        case Qt::Key_Right: column = std::min(columns_ - 1, column + 1); break;
        case Qt::Key_Up: row = std::max(0, row - 1); break;
        case Qt::Key_Down: row = std::min(rows_ - 1, row + 1); break;
        case Qt::Key_Home: column = 0; break;
        case Qt::Key_End: column = columns_ - 1; break;
        // Other keys pass through to the table, Tab included.
        default: return false;
        }
        // The key is consumed even when clamping leaves the cell unchanged, so pressing an arrow
        // at an edge says the same cell again.
        row_ = row;
        column_ = column;
        sayCell();
        return true;
    }

private:
    void sayCell() { say_(cellText_(row_, column_)); }

    int rows_;
    int columns_;
    int row_ = 0;
    int column_ = 0;
    std::function<QString(int, int)> cellText_;
    std::function<void(const QString &)> say_;
};

// Return or Enter on a focused label clicks it.
class ReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat())
            return false;
        // The cast relies on this filter being installed only by pressWithReturn, which takes a
        // ClassicLabel. Auto-repeated presses are not consumed and reach the label.
        emit static_cast<ClassicLabel *>(o)->clicked();
        return true;
    }
};

// Return or Enter on a focused button of the panel presses it: the button
// lets the key go, and it comes to the panel.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        // Masking the keypad flag lets the keypad's Enter count; any other modifier lets the key
        // go on unhandled.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *panel = static_cast<QWidget *>(o);
        // The panel gets the key, not the button, so the button is found through the application's
        // focus widget.
        auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (!button || !panel->isAncestorOf(button) || !button->isEnabled() || !button->isVisible())
            return false;
        // Held down, it counts once, as Space does.
        if (!key->isAutoRepeat())
            button->click();
        // Auto-repeated presses are consumed as well, so a held key cannot reach anything else.
        return true;
    }
};

}  // namespace

void pressWithEnter(QWidget *panel)
{
    panel->installEventFilter(new EnterPresses(panel));
}

void closeWithEscape(QWidget *panel, QAbstractButton *exit)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    // The shortcut fires only while the focus is on the panel or one of its descendants.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // Using `exit` as the context object ends the connection if the button is destroyed.
    QObject::connect(shortcut, &QShortcut::activated, exit, [panel, exit] {
        if (panel->isVisible() && exit->isEnabled())
            exit->click();
    });
}

void readCellsWithArrows(QWidget *table, int rows, int columns, std::function<QString(int, int)> cellText,
                         std::function<void(const QString &)> say)
{
    // With TabFocus the table is reached with Tab but does not take the focus from a click.
    table->setFocusPolicy(Qt::TabFocus);
    table->installEventFilter(new CellReader(table, rows, columns, std::move(cellText), std::move(say)));
}

void pressWithReturn(ClassicLabel *label)
{
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new ReturnPresses(label));
}

}  // namespace borvantia
