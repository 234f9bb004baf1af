#include "desktop/box_key_guard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace borvantia {

BoxKeyGuard::BoxKeyGuard(QWidget *box) : QObject(box), box_(box)
{
    // Every key of the application passes here first: the box's buttons
    // get them before the box does.
    qApp->installEventFilter(this);
}

bool BoxKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_ && event->type() == QEvent::Show)
        shown_.start();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (!box_->isVisible() || !watched->isWidgetType())
            return false;
        // Keys for the box or its buttons, too soon after it appeared.
        if (watched == box_ || box_->isAncestorOf(static_cast<QWidget *>(watched)))
            return !shown_.isValid() || shown_.elapsed() < kQuietMs;
        return false;
    default: return false;
    }
}

}  // namespace borvantia
