// The keyboard focus through the panels.

#include "views/panel_focus.h"

#include <QEvent>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace borvantia {

namespace {

const char *const kOwnFocusPolicy = "borvantiaOwnFocusPolicy";

// Calls back whenever one of the watched widgets is shown or hidden, whether
// or not the window itself is on screen yet.
class ShowHideWatcher : public QObject {
public:
    ShowHideWatcher(QObject *parent, std::function<void()> changed) : QObject(parent), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

void setTakesFocus(QWidget *root, bool takes)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        const QVariant own = w->property(kOwnFocusPolicy);
        if (!takes && !own.isValid() && w->focusPolicy() != Qt::NoFocus) {
            w->setProperty(kOwnFocusPolicy, int(w->focusPolicy()));
            w->setFocusPolicy(Qt::NoFocus);
        } else if (takes && own.isValid()) {
            w->setFocusPolicy(static_cast<Qt::FocusPolicy>(own.toInt()));
            w->setProperty(kOwnFocusPolicy, QVariant());
        }
    }
}

// The first control of a panel that Tab would reach.
QWidget *firstControl(QWidget *panel)
{
    for (QWidget *w = panel->nextInFocusChain(); w != panel && panel->isAncestorOf(w); w = w->nextInFocusChain())
        if (PanelFocus::canTakeFocus(w))
            return w;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (PanelFocus::canTakeFocus(w))
            return w;
    return nullptr;
}

}  // namespace

PanelFocus::PanelFocus(QWidget *window) : QObject(window), window_(window) {}

void PanelFocus::watch(QWidget *panel)
{
    if (!watcher_)
        watcher_ = new ShowHideWatcher(this, [this] { updateCover(); });
    panels_.push_back(panel);
    panel->installEventFilter(watcher_);
    // Covered or not is worked out when a panel is shown or hidden.
    if (!panel->isHidden())
        updateCover();
}

bool PanelFocus::canTakeFocus(const QWidget *w)
{
    return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()
           && w->isVisibleTo(w->window());
}

void PanelFocus::show(QWidget *panel)
{
    panel->move(256, 0);
    panel->show();
}

void PanelFocus::openFrom(QWidget *panel, QWidget *origin)
{
    if (origin && !panel->isAncestorOf(origin))
        origin_[panel] = origin;
    show(panel);
    updateCover();
    if (QWidget *first = firstControl(panel))
        first->setFocus(Qt::TabFocusReason);
}

void PanelFocus::close(QWidget *panel)
{
    QWidget *origin = origin_.take(panel);
    // Let go of the focus first, so that it does not stop at whatever follows
    // the panel on its way back.
    if (QWidget *w = window_->focusWidget(); w && panel->isAncestorOf(w))
        w->clearFocus();
    panel->hide();
    updateCover();
    if (!canTakeFocus(origin) || panel->isAncestorOf(origin))
        origin = home_;
    if (origin)
        origin->setFocus(Qt::OtherFocusReason);
}

void PanelFocus::drop(QWidget *panel)
{
    origin_.remove(panel);
    if (QWidget *w = window_->focusWidget(); w && panel->isAncestorOf(w))
        w->clearFocus();
    panel->hide();
    updateCover();
}

void PanelFocus::updateCover()
{
    // Front to back: a widget raised later stands later among its siblings.
    std::vector<QWidget *> frontToBack = panels_;
    std::stable_sort(frontToBack.begin(), frontToBack.end(), [](const QWidget *a, const QWidget *b) {
        const QObjectList &siblings = a->parentWidget()->children();
        return siblings.indexOf(a) > siblings.indexOf(b);
    });
    const QPoint shownAt(256, 0);
    bool covered = false;
    for (QWidget *panel : frontToBack) {
        const bool here = !panel->isHidden() && panel->pos() == shownAt;
        setTakesFocus(panel, !(here && covered));
        covered = covered || here;
    }
}

}  // namespace borvantia
