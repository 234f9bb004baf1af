#pragma once
// Keys that a panel answers besides Tab and Space: Escape leaves a panel as
// its "Esci" button does, Return presses its focused button as Space does, the paytable is read cell by cell with the arrows,
// and a label shown as a link opens with Return as with a click.

#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace borvantia {

class ClassicLabel;

// Escape on any control of `panel` clicks `exit` (while it can be clicked).
void closeWithEscape(QWidget *panel, QAbstractButton *exit);

// Return or Enter on a button, an option or a check box of `panel` presses
// it, as Space does (a panel's buttons are no dialog's default buttons).
void pressWithEnter(QWidget *panel);

// The arrows move over a table of `rows` by `columns` cells on `table`, Home
// and End to the row's ends; each move says the cell through `say` with the
// words `cellText` gives for (row, column).
void readCellsWithArrows(QWidget *table, int rows, int columns,
                         std::function<QString(int row, int column)> cellText,
                         std::function<void(const QString &)> say);

// The label takes the focus with Tab and is clicked by Return or Enter too.
void pressWithReturn(ClassicLabel *label);

}  // namespace borvantia
