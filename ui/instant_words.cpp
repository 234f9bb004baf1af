#include "ui/instant_words.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

#include "ui/accessibility.h"
#include "ui/classic_widgets.h"

namespace {

// An object on the accessibility bus: the application's bus name and the path.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &arg, const ObjectReference &ref)
{
    arg.beginStructure();
    arg << ref.service << ref.path;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, ObjectReference &ref)
{
    arg.beginStructure();
    arg >> ref.service >> ref.path;
    arg.endStructure();
    return arg;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace borvantia::access {

namespace {

// The connection Qt's own bridge opened to the accessibility bus, and the
// path it gives an object there.
const char *const kBusConnection = "a11y";
const char *const kPathPrefix = "/org/a11y/atspi/accessible/";
const char *const kRootPath = "/org/a11y/atspi/accessible/root";

QString pathOf(QObject *o)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    return iface ? QLatin1String(kPathPrefix) + QString::number(QAccessible::uniqueId(iface)) : QString();
}

}  // namespace

InstantWords::InstantWords(QWidget *container) : QObject(container), container_(container)
{
    [[maybe_unused]] static const auto registered = qDBusRegisterMetaType<ObjectReference>();
    // Labels without text, one pixel each, under everything the container
    // shows: only their names count. They sit in a holder of their own: a
    // screen reader does not cut itself short for a descendant whose parent
    // is the control it has just come to.
    auto *holder = new QWidget(container);
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    holder->setFocusPolicy(Qt::NoFocus);
    holder->setGeometry(0, 0, 2, 1);
    holder->lower();
    // Side by side: a screen reader takes two objects with the same role,
    // name and place for one, and the same symbol twice in a row must be
    // said twice.
    for (int i = 0; i < 2; ++i) {
        QPointer<QWidget> &w = words_[size_t(i)];
        w = new ClassicLabel(holder, QRect(i, 0, 1, 1), QString(), container->font(), false, true);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
        w->lower();
        w->hide();
        // A filler: a screen reader says its name without a role after it
        // (a label would be "domino label").
        setRole(w, QAccessible::Client);
    }
}

void InstantWords::clear()
{
    for (const QPointer<QWidget> &w : words_)
        if (w) {
            w->hide();
            w->setAccessibleName(QString());
        }
}

bool InstantWords::heard()
{
    return QAccessible::isActive() && QDBusConnection(QString::fromLatin1(kBusConnection)).isConnected();
}

bool InstantWords::say(const QString &words)
{
    if (!container_->hasFocus() || !heard())
        return false;
    QDBusConnection bus(QString::fromLatin1(kBusConnection));
    QWidget *label = words_[size_t(next_)];
    if (!label)
        return false;
    next_ ^= 1;
    label->setAccessibleName(words);
    label->show();
    const QString source = pathOf(container_);
    const QString target = pathOf(label);
    if (source.isEmpty() || target.isEmpty())
        return false;
    QDBusMessage event = QDBusMessage::createSignal(source, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                    QStringLiteral("ActiveDescendantChanged"));
    const ObjectReference descendant{bus.baseService(), QDBusObjectPath(target)};
    const ObjectReference root{bus.baseService(), QDBusObjectPath(QString::fromLatin1(kRootPath))};
    event << QString() << 0 << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(descendant)))
          << QVariant::fromValue(root);
    return bus.send(event);
}

}  // namespace borvantia::access
