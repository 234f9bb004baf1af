#include "ui/announcement_queue.h"

#include <QApplication>
#include <QWidget>

#include "ui/accessibility.h"
#include "ui/instant_words.h"

namespace borvantia {

namespace {
// About what a screen reader needs at its usual rate: the role word it puts
// in front, then the words.
constexpr int kBaseMs = 300;
constexpr int kPerCharMs = 30;
// How often a held queue looks again whether the question box is gone.
constexpr int kRecheckMs = 100;
// Notifications kept after they were said, for a screen reader still busy with them.
constexpr int kKept = 8;
}  // namespace

AnnouncementQueue::AnnouncementQueue(QWidget *parent)
    : QObject(parent), parent_(parent), baseMs_(kBaseMs), perCharMs_(kPerCharMs)
{
    gap_.setSingleShot(true);
    connect(&gap_, &QTimer::timeout, this, &AnnouncementQueue::sendNext);
}

void AnnouncementQueue::setPace(int baseMs, int perCharMs)
{
    baseMs_ = baseMs;
    perCharMs_ = perCharMs;
}

int AnnouncementQueue::timeFor(const QString &text) const
{
    return baseMs_ + perCharMs_ * int(text.size());
}

QStringList AnnouncementQueue::waiting() const
{
    QStringList out;
    for (const Item &item : queue_)
        out << item.text;
    return out;
}

bool AnnouncementQueue::questionOpen() { return QApplication::activeModalWidget() != nullptr; }

access::InstantWords *AnnouncementQueue::instantWordsOf(QWidget *focused)
{
    QPointer<access::InstantWords> &words = instantWords_[focused];
    if (!words)
        words = new access::InstantWords(focused);
    return words;
}

void AnnouncementQueue::say(const QString &text, Kind kind)
{
    if (text.isEmpty())
        return;
    if (kind == Kind::Now) {
        dropWaiting();
        QWidget *focused = QApplication::focusWidget();
        if (!questionOpen() && focused && focused->window() == parent_->window() && access::InstantWords::heard()
            && instantWordsOf(focused)->say(text)) {
            speaking_ = Kind::Result;
            emit spoken(text);
            if (const int ms = timeFor(text); ms > 0)
                gap_.start(ms);
            return;
        }
        kind = Kind::Result;
    }
    if (kind == Kind::Tick || kind == Kind::Reply) {
        // Only the latest symbol matters; nor does a tick talk over a question.
        if (questionOpen())
            return;
        queue_.removeIf([kind](const Item &item) { return item.kind == kind; });
        // Said now, ahead of anything waiting: the symbol is up only until
        // the next tick.
        gap_.stop();
        queue_.prepend({text, kind});
        sendNext();
        return;
    }
    // A tick's word is moot once anything newer comes: it gives way at once.
    if (queue_.isEmpty() && gap_.isActive() && speaking_ == Kind::Tick)
        gap_.stop();
    queue_.append({text, kind});
    if (!gap_.isActive())
        sendNext();
}

void AnnouncementQueue::dropWaiting()
{
    queue_.clear();
    gap_.stop();
}

void AnnouncementQueue::dropTicks()
{
    queue_.removeIf([](const Item &item) { return item.kind == Kind::Tick; });
    if (gap_.isActive() && speaking_ == Kind::Tick) {
        gap_.stop();
        if (!queue_.isEmpty())
            sendNext();
    }
}

void AnnouncementQueue::clear()
{
    dropWaiting();
    for (const QPointer<QWidget> &old : std::as_const(notifiers_))
        delete old.data();
    notifiers_.clear();
}

void AnnouncementQueue::sendNext()
{
    // With no pace (the tests) everything waiting goes out at once, in order.
    while (!queue_.isEmpty() && !gap_.isActive()) {
        if (questionOpen()) {
            queue_.removeIf([](const Item &item) { return item.kind == Kind::Tick; });
            if (!queue_.isEmpty())
                gap_.start(kRecheckMs);
            return;
        }
        const Item item = queue_.takeFirst();
        speaking_ = item.kind;
        notifiers_.append(new access::Announcer(parent_));
        access::announce(notifiers_.last(), item.text);
        while (notifiers_.size() > kKept)
            if (QWidget *old = notifiers_.takeFirst())
                delete old;  // now: a game that runs no event loop for long keeps no pile
        emit spoken(item.text);
        if (const int ms = timeFor(item.text); ms > 0)
            gap_.start(ms);
    }
}

}  // namespace borvantia
