/*
 * Gives the game's own widgets the interfaces a screen reader talks to. The factory installed by
 * install() picks an interface by class name, and the widgets are tagged through dynamic
 * properties (role, caption, left out, check entry) that the setters below write. The interfaces
 * read those properties again on every query, so a tag set after the interface exists still
 * counts. Two static hashes keyed by the widget hold callbacks for a toggle's checked state and
 * for the paytable's payouts, and each entry is dropped when its widget is destroyed. Announcer,
 * announce, describe, toggled and paytableChanged send the events that make a screen reader speak.
 */
#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QHash>
#include <QWidget>

#include <array>
#include <cmath>

#include "core/symbol_names.h"
#include "ui/paytable_layout.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

namespace borvantia::access {

namespace {

// Property names written by setRole, setCaption and leaveOutOfReading and read by the interfaces,
// so a widget is tagged without needing a member of its own.
const char *const kRoleProperty = "borvantiaAccessibleRole";
const char *const kCaptionProperty = "borvantiaAccessibleCaption";
const char *const kLeftOutProperty = "borvantiaAccessibleLeftOut";

// A function-local static, built on first use; an entry is added by setPaytableSource and removed
// when its widget is destroyed.
QHash<const QObject *, PaytableSource> &paytableSources()
{
    static QHash<const QObject *, PaytableSource> sources;
    return sources;
}

// Callbacks that report a toggle's checked state, called on every state() query rather than
// cached.
QHash<const QObject *, std::function<bool()>> &checkedSources()
{
    static QHash<const QObject *, std::function<bool()>> sources;
    return sources;
}

// setRole stores the role as an int, so it is cast back here; a widget that was never given a role
// gets the fallback. For example, setRole(w, QAccessible::CheckBox) makes this return CheckBox.
QAccessible::Role roleOf(const QObject *o, QAccessible::Role fallback)
{
    const QVariant v = o->property(kRoleProperty);
    return v.isValid() ? static_cast<QAccessible::Role>(v.toInt()) : fallback;
}

// ---- Labels ---------------------------------------------------------------

// A label: static text named after what it shows, a check box (HOLD) or a
// link (the About window's addresses).
class LabelAccessible : public QAccessibleWidget {
public:
    // The base is built as StaticText, but role() below overrides it from the property on each
    // call.
    explicit LabelAccessible(ClassicLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    ClassicLabel *label() const { return static_cast<ClassicLabel *>(widget()); }
    // Read when asked: the interface may exist before the label is given its role.
    QAccessible::Role role() const override { return roleOf(widget(), QAccessible::StaticText); }
    // A label counts as a toggle only when it was given the CheckBox role.
    bool isToggle() const { return role() == QAccessible::CheckBox; }

    // For Name, an explicit accessible name wins, then a left-out label reads as empty, then the
    // shown text is simplified and prefixed with any caption. For example, caption "Puntata" and
    // text " 10\n" read "Puntata: 10". Every other kind of text comes from the base.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        // Left out: nothing to read, also for a screen reader that still
        // counts it shown from an earlier opening of its panel.
        if (widget()->property(kLeftOutProperty).toBool())
            return QString();
        const QString shown = label()->text().simplified();
        const QString caption = label()->property(kCaptionProperty).toString();
        return caption.isEmpty() ? shown : caption + QStringLiteral(": ") + shown;
    }

    // A left-out label is marked invisible. A toggle is made checkable, and a toggle without a
    // registered callback reads as unchecked.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(kLeftOutProperty).toBool())
            s.invisible = true;
        if (isToggle()) {
            const auto it = checkedSources().constFind(widget());
            s.checkable = true;
            s.checked = it != checkedSources().cend() && (*it)();
        }
        return s;
    }

    // A toggle is toggled and a link pressed as a click would.
    QString clickAction() const
    {
        // The empty string means the label has no click action, and the three methods below test
        // for it.
        return isToggle() ? toggleAction() : role() == QAccessible::Link ? pressAction() : QString();
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Prepended so the click action comes first, and only while the label is enabled, so a
        // disabled label offers none.
        if (!clickAction().isEmpty() && widget()->isEnabled())
            names.prepend(clickAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        // Emitting clicked runs the same handlers as a mouse click. A disabled label swallows the
        // action here instead of passing it to the base.
        if (!clickAction().isEmpty() && name == clickAction()) {
            if (widget()->isEnabled())
                emit label()->clicked();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        // Space is offered only for a toggle's toggle action.
        if (name == toggleAction() && isToggle())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

// ---- Picture boxes --------------------------------------------------------

// A picture box with the role it was given. The ticker strip shows no
// children: the strip that moves inside it carries the same message.
class PictureAccessible : public QAccessibleWidget {
public:
    // Client is the base and fallback role when no role property is set.
    explicit PictureAccessible(PictureBox *box) : QAccessibleWidget(box, QAccessible::Client) {}
    QAccessible::Role role() const override { return roleOf(widget(), QAccessible::Client); }

    // All four child queries share one rule, so a childless role never exposes the widget's
    // children through any path.
    int childCount() const override { return showsChildren() ? QAccessibleWidget::childCount() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return showsChildren() ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        return showsChildren() ? QAccessibleWidget::indexOfChild(c) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return showsChildren() ? QAccessibleWidget::childAt(x, y) : nullptr;
    }

private:
    bool showsChildren() const
    {
        const QAccessible::Role r = role();
        // Notification, StaticText and Graphic boxes read as a single item; every other role keeps
        // its widget children.
        return r != QAccessible::Notification && r != QAccessible::StaticText && r != QAccessible::Graphic;
    }
};

// ---- The paytable ---------------------------------------------------------

constexpr int kRows = paytable::kRows;        // group sizes 2 to 5
constexpr int kColumns = paytable::kColumns;  // symbols 1 to 17

class PaytableAccessible;

// One payout: row r is group size r + 2, column c symbol c + 1.
class PayCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Holds a raw pointer to the table that created it; the table deletes its cells in its
    // destructor.
    PayCell(PaytableAccessible *table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override;
    // A cell has no QObject of its own; it is found through the unique id it was registered with.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    // Only the table-cell interface is offered; every other type gets nullptr.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    PaytableAccessible *table_;
    int row_;
    int column_;
};

class PaytableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // Builds all kRows * kColumns cells up front and registers each, so every cell has a unique id
    // from the start. Cells are stored row by row: with 17 columns, row 1 column 3 lands at 1 * 17
    // + 3 = 20.
    explicit PaytableAccessible(PictureBox *box) : QAccessibleWidget(box, QAccessible::Table)
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                auto *cell = new PayCell(this, r, c);
                QAccessible::registerAccessibleInterface(cell);
                cells_[size_t(r * kColumns + c)] = cell;
            }
    }
    // Deleting by unique id frees each cell, so no cell outlives the table its table_ points at.
    ~PaytableAccessible() override
    {
        for (PayCell *cell : cells_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }

    QWidget *box() const { return widget(); }
    // The source is called with the symbol (column + 1) and the group size (row + 2). A missing
    // source or missing payout callback reads 0.
    int payout(int row, int column) const
    {
        const auto it = paytableSources().constFind(widget());
        return it != paytableSources().cend() && it->payout ? it->payout(column + 1, row + 2) : 0;
    }
    // Reads false when there is no source or no paid callback.
    bool paid(int row, int column) const
    {
        const auto it = paytableSources().constFind(widget());
        return it != paytableSources().cend() && it->paid && it->paid(column + 1, row + 2);
    }

    // The Description is the paid summary, rebuilt on every query.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Tabella delle vincite");
        if (t == QAccessible::Description)
            return paidSummary();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The children are exactly the cells, in the same row-by-row order as cells_.
    int childCount() const override { return kRows * kColumns; }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < kRows * kColumns ? cells_[size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        for (size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i] == c)
                return int(i);
        return -1;
    }
    // Maps a screen point into the content area, then to a row and column through the paytable
    // layout; cellAt turns any row or column outside the table into nullptr.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint p = widget()->mapFromGlobal(QPoint(x, y)) - widget()->contentsRect().topLeft();
        return cellAt(paytable::rowAt(p.y()), paytable::columnAt(p.x()));
    }

    // The table interface: read-only, nothing selectable.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return row >= 0 && row < kRows && column >= 0 && column < kColumns ? cells_[size_t(row * kColumns + column)]
                                                                           : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    // Column c is named after symbol c + 1.
    QString columnDescription(int column) const override { return symbolText(column + 1); }
    QString rowDescription(int row) const override
    {
        // The row is named after group size row + kMinGroup, converted from its string_view as
        // Latin-1.
        return row >= 0 && row < kRows ? QString::fromLatin1(groupName(row + kMinGroup).data(), qsizetype(groupName(row + kMinGroup).size())) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int rowCount() const override { return kRows; }
    int columnCount() const override { return kColumns; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // "Vinto: TRIS di lampadina 21" for the cells paid by the last settlement.
    QString paidSummary() const
    {
        // Walks symbols in the outer loop and group sizes in the inner one, so paid cells are
        // listed by symbol. The result is empty when nothing was paid.
        QStringList paidCells;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (paid(r, c))
                    paidCells << rowDescription(r) + QStringLiteral(" di ") + columnDescription(c) + QLatin1Char(' ')
                                     + QString::number(payout(r, c));
        return paidCells.isEmpty() ? QString() : QStringLiteral("Vinto: ") + paidCells.join(QStringLiteral(", "));
    }

private:
    // Starts all null and is filled by the constructor.
    std::array<PayCell *, size_t(kRows *kColumns)> cells_{};
};

// A cell is valid only while its table is valid.
bool PayCell::isValid() const { return table_ && table_->isValid(); }
QWindow *PayCell::window() const { return table_->window(); }
QAccessibleInterface *PayCell::parent() const { return table_; }
QAccessibleInterface *PayCell::table() const { return table_; }

QString PayCell::text(QAccessible::Text t) const
{
    // The Name is the payout number, with ", vinto" appended when the last settlement paid it; the
    // Description is "<group> di <symbol>".
    if (t == QAccessible::Name) {
        const QString value = QString::number(table_->payout(row_, column_));
        return table_->paid(row_, column_) ? value + QStringLiteral(", vinto") : value;
    }
    if (t == QAccessible::Description)
        return table_->rowDescription(row_) + QStringLiteral(" di ") + table_->columnDescription(column_);
    return {};
}

QRect PayCell::rect() const
{
    // The payout number's place in the table, where the paid cell's box is drawn.
    const QWidget *box = table_->box();
    // The origin is the content top-left plus the number's place for symbol column_ + 1 and group
    // row_ + 2, mapped to the screen with a fixed cell size.
    const QPoint origin = box->contentsRect().topLeft()
                          + QPoint(paytable::numberLeft(column_ + 1), paytable::numberTop(row_ + 2));
    return QRect(box->mapToGlobal(origin), QSize(paytable::kColumnWidth, paytable::kNumberHeight));
}

QAccessible::State PayCell::state() const
{
    // Cells are always read-only and take only invisible and offscreen from the table, so a hidden
    // table hides every cell.
    QAccessible::State s;
    s.readOnly = true;
    const QAccessible::State t = table_->state();
    s.invisible = t.invisible;
    s.offscreen = t.offscreen;
    return s;
}

// ---- Progress bars --------------------------------------------------------

class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // ProgressBar is the fixed role; the value interface is added through interface_cast below.
    explicit ProgressAccessible(ClassicProgressBar *bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}
    ClassicProgressBar *bar() const { return static_cast<ClassicProgressBar *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // The value is rounded to a whole percent: 37.6 reads "38%".
        if (t == QAccessible::Value)
            return QString::number(int(std::lround(bar()->value()))) + QLatin1Char('%');
        // A bar with a caption counts tenths: "Vincite verso il bonus, 3 di 10".
        const QString caption = widget()->property(kCaptionProperty).toString();
        // Only when no accessible name is set. The value is counted in tenths with std::lround: 30
        // reads "3 di 10", and 35 rounds half away from zero to "4 di 10".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && !caption.isEmpty())
            return caption + QStringLiteral(", ") + QString::number(int(std::lround(bar()->value() / 10.0)))
                   + QStringLiteral(" di 10");
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant &) override {}  // shows the game's counts only
    // A fixed 0 to 100 range, matching the percent in the Value text.
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }
};

// ---- The lever ------------------------------------------------------------

// The lever is a scroll bar without a value for a screen reader: a screen
// reader hears of every notch it springs back after a pull, and reads the
// values as nonsense. The game tells a pull in words instead, once.
class LeverAccessible : public QAccessibleWidget {
public:
    // Only the role is set; no value interface is added.
    explicit LeverAccessible(QWidget *lever) : QAccessibleWidget(lever, QAccessible::ScrollBar) {}
};

// ---- Frames ---------------------------------------------------------------

// A frame is a group named by its caption ("Puntata", "Conto in Banca", ...).
class FrameAccessible : public QAccessibleWidget {
public:
    // Falls back to the frame's caption only while no accessible name is set.
    explicit FrameAccessible(ClassicFrame *frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<ClassicFrame *>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

// Set on a QAction by tellAsCheckBox; the factory checks it before the widget test, because an
// action is not a widget.
const char *const kCheckEntryProperty = "borvantiaCheckEntry";

// A checkable menu entry told as a check box: a screen reader says whether it
// is checked in both states (a plain menu item is said "checked" when it is,
// and nothing when it is not, so its off state goes unheard).
class CheckEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // action_ is a QPointer, so once the action is deleted every method takes its null branch.
    explicit CheckEntryAccessible(QAction *action) : action_(action) {}

    // Valid only while the action lives and belongs to some QMenu.
    bool isValid() const override { return action_ && menu(); }
    QObject *object() const override { return action_; }
    QWindow *window() const override
    {
        QMenu *m = menu();
        return m ? m->windowHandle() : nullptr;
    }
    // The parent is the interface of the first menu that holds the action.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(menu()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!action_)
            return {};
        switch (t) {
        // Every '&' is removed, so "&Suono" reads "Suono".
        case QAccessible::Name: return action_->text().remove(QLatin1Char('&'));
        case QAccessible::Description: return action_->toolTip();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QMenu *m = menu();
        if (!m)
            return {};
        const QRect r = m->actionGeometry(action_);
        return QRect(m->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        QMenu *m = menu();
        s.checkable = true;
        s.checked = action_ && action_->isChecked();
        s.focusable = true;
        // Recomputed on each query. The entry is invisible when it has no menu, the menu is hidden
        // or the action is hidden; m is null whenever action_ is, so action_ is not dereferenced
        // when null.
        s.invisible = !m || !m->isVisible() || !action_->isVisible();
        s.disabled = !action_ || !action_->isEnabled();
        if (m && m->activeAction() == action_)
            s.focused = s.selected = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    // Both names trigger the action, which for a checkable action flips its check.
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (action_ && action_->isEnabled() && (name == pressAction() || name == toggleAction()))
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QMenu *menu() const
    {
        if (!action_)
            return nullptr;
        // Takes the first QMenu among the action's associated objects; an action in several menus
        // reports that first one.
        for (QObject *o : action_->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(o))
                return m;
        return nullptr;
    }
    QPointer<QAction> action_;
};

// The factory Qt calls for each object; returning nullptr leaves Qt's own interface in place.
// Class names are meta-object names, namespace included. A PictureBox's role is read when the
// interface is created, so a paytable must get its Table role before its first query.
QAccessibleInterface *gameInterfaces(const QString &className, QObject *object)
{
    if (object && className == QLatin1String("QAction") && object->property(kCheckEntryProperty).toBool())
        return new CheckEntryAccessible(static_cast<QAction *>(object));
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("borvantia::access::Announcer"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (className == QLatin1String("borvantia::ClassicLabel"))
        return new LabelAccessible(static_cast<ClassicLabel *>(object));
    if (className == QLatin1String("borvantia::PictureBox")) {
        auto *box = static_cast<PictureBox *>(object);
        if (roleOf(box, QAccessible::Client) == QAccessible::Table)
            return new PaytableAccessible(box);
        return new PictureAccessible(box);
    }
    if (className == QLatin1String("borvantia::ClassicProgressBar"))
        return new ProgressAccessible(static_cast<ClassicProgressBar *>(object));
    if (className == QLatin1String("borvantia::ClassicScrollBar"))
        return new LeverAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("borvantia::TabStrip"))  // the works' tabs
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::PageTabList);
    if (className == QLatin1String("borvantia::ClassicFrame"))
        return new FrameAccessible(static_cast<ClassicFrame *>(object));
    return nullptr;
}

}  // namespace

// A 1x1 widget in the corner, lowered below its siblings and taking neither mouse nor focus, so it
// never gets in the player's way.
Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    lower();
    // Hidden until its first message: a screen reader says "notification"
    // for an empty one that shows with the window.
    hide();
}

void install()
{
    // The static flag keeps the factory from being installed twice.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(gameInterfaces);
        installed = true;
    }
}

void tellAsCheckBox(QAction *entry) { entry->setProperty(kCheckEntryProperty, true); }

// The role is stored as an int; roleOf casts it back.
void setRole(QWidget *w, QAccessible::Role role) { w->setProperty(kRoleProperty, int(role)); }

void setCaption(QWidget *label, const QString &caption) { label->setProperty(kCaptionProperty, caption); }

void leaveOutOfReading(QWidget *label) { label->setProperty(kLeftOutProperty, true); }

void setName(QWidget *w, const QString &name)
{
    // Compares first, so an unchanged name is not set again.
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
}

void announce(QWidget *w, const QString &message)
{
    // The first message sets the name before showing, so the show already carries the text.
    if (w->isHidden()) {
        // The first message: the notification shows with it, once.
        w->setAccessibleName(message);
        w->show();
        // isVisible stays false while an ancestor is hidden; then the code falls through and sends
        // the events itself.
        if (w->isVisible())
            return;  // showing told it
    }
    if (w->accessibleName() != message) {
        w->setAccessibleName(message);
    } else {
        // The same text again is still a new message.
        QAccessibleEvent renamed(w, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // A notification is spoken when it shows; the strip itself stays in place.
    QAccessibleEvent shown(w, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void describe(QWidget *w, const QString &summary)
{
    // A null widget is ignored.
    if (!w)
        return;
    // A changed description is simply set; an unchanged one gets an explicit DescriptionChanged
    // below, so a repeated summary is read again.
    if (w->accessibleDescription() != summary) {
        w->setAccessibleDescription(summary);
        return;
    }
    QAccessibleEvent event(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void toggled(QWidget *w)
{
    // Only the checked flag is marked as changed; the new value is read back through the label's
    // state() and its callback.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(w, changed);
    QAccessible::updateAccessibility(&event);
}

void setCheckedSource(QWidget *toggle, std::function<bool()> checked)
{
    checkedSources().insert(toggle, std::move(checked));
    // The lambda uses the pointer only as a key to remove and never dereferences it.
    QObject::connect(toggle, &QObject::destroyed, [toggle] { checkedSources().remove(toggle); });
}

void setPaytableSource(QWidget *paytable, PaytableSource source)
{
    paytableSources().insert(paytable, std::move(source));
    QObject::connect(paytable, &QObject::destroyed, [paytable] { paytableSources().remove(paytable); });
}

void paytableChanged(QWidget *paytable)
{
    // VisibleDataChanged covers the cells' payout names; DescriptionChanged covers the paid
    // summary.
    QAccessibleEvent data(paytable, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&data);
    QAccessibleEvent description(paytable, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

QString symbolText(int n)
{
    // Symbol names are converted from UTF-8.
    const std::string_view name = symbolName(n);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace borvantia::access
