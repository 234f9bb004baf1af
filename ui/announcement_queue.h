#pragma once
// What the game says to a screen reader, one announcement after another. A
// screen reader cuts a notification short when the next one comes, so each
// announcement is given the time it takes to be spoken before the next one
// goes out; nothing is replaced, except a hunt tick's word by a newer one (the
// symbol it named is gone). A tick's word never waits: it goes out at once,
// before anything still waiting. While a question box is open nothing is said:
// the box speaks, results wait for it and hunt ticks are let go.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace borvantia::access {
class InstantWords;
}

namespace borvantia {

class AnnouncementQueue : public QObject {
    Q_OBJECT
public:
    // A Reply answers a key just pressed (a tab, a cell, the stake): like a
    // tick's word it goes out at once, ahead of anything waiting, and the
    // next one replaces it. Words that must be heard Now (a symbol hunt's
    // task, which its first symbol follows) drop everything waiting and are
    // said at once from the focused control, cutting short what the screen
    // reader is still saying (a notification would wait behind it); where
    // that cannot be, they go out first as a notification.
    enum class Kind { Result, Tick, Reply, Now };

    // Each announcement is a notification of its own, a one-pixel child of
    // `parent`: a screen reader that takes in an event late reads the words
    // of that announcement, not of a newer one. The last few are kept.
    explicit AnnouncementQueue(QWidget *parent);

    void say(const QString &text, Kind kind = Kind::Result);
    // Nothing still waiting is said; the one being spoken may be cut short.
    void dropWaiting();
    // A hunt's ticks still waiting are not said.
    void dropTicks();
    // Nothing waiting is said and no notification said so far stays in the
    // window: a new game keeps nothing of the old one.
    void clear();

    // The time an announcement is given: `baseMs` plus `perCharMs` per
    // character. 0 and 0 (the tests) send each one at once.
    void setPace(int baseMs, int perCharMs);
    // The one being spoken is given its time still, or none is.
    bool busy() const { return gap_.isActive(); }
    int timeFor(const QString &text) const;

    // Waiting to be said, in order.
    QStringList waiting() const;
    // The latest notification (none before the first announcement).
    QWidget *notifier() const { return notifiers_.isEmpty() ? nullptr : notifiers_.last(); }

signals:
    // An announcement went out to the screen reader.
    void spoken(const QString &text);

private:
    struct Item {
        QString text;
        Kind kind;
    };
    void sendNext();
    static bool questionOpen();

    // The words said at once from `focused`, made the first time.
    access::InstantWords *instantWordsOf(QWidget *focused);

    QWidget *parent_;
    QList<QPointer<QWidget>> notifiers_;
    QHash<QWidget *, QPointer<access::InstantWords>> instantWords_;
    QList<Item> queue_;
    QTimer gap_;            // runs while the last announcement is being spoken
    Kind speaking_ = Kind::Result;
    int baseMs_;
    int perCharMs_;
};

}  // namespace borvantia
