// What a screen reader is told of the game's results.

#include "views/result_speech.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "ui/accessibility.h"
#include "ui/announcement_queue.h"

namespace borvantia {

ResultSpeech::ResultSpeech(QWidget *window, QWidget *client)
    : QObject(window), window_(window), queue_(new AnnouncementQueue(client))
{
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (const auto it = ownDescriptions_.constFind(old); old && it != ownDescriptions_.cend()) {
            old->setAccessibleDescription(it.value());
            ownDescriptions_.erase(it);
        }
    });
    window_->installEventFilter(this);
    qApp->installEventFilter(this);
}

bool ResultSpeech::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        if (watched == window_)
            focusReadAgain_ = true;
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        // The player is at the window again: its focus has been read.
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() == window_)
            focusReadAgain_ = false;
        break;
    default: break;
    }
    return false;
}

ResultSpeech::~ResultSpeech()
{
    disconnect(focusWatch_);
}

void ResultSpeech::tellResult(const QString &summary, const QString &spoken)
{
    QWidget *focused = window_->focusWidget();
    if (focusReadAgain_) {
        // Said once: nor does the focus, read again, carry an earlier result.
        if (const auto it = ownDescriptions_.constFind(focused); focused && it != ownDescriptions_.cend()) {
            focused->setAccessibleDescription(it.value());
            ownDescriptions_.erase(it);
        }
    } else {
        if (focused && !ownDescriptions_.contains(focused))
            ownDescriptions_.insert(focused, focused->accessibleDescription());
        access::describe(focused, summary);
    }
    // The few words said instead of the whole go out at once: what follows
    // them (a hunt's first symbol) does not wait.
    if (spoken.isEmpty())
        queue_->say(summary);
    else
        queue_->say(spoken, AnnouncementQueue::Kind::Now);
}

void ResultSpeech::forgetResults()
{
    for (auto it = ownDescriptions_.cbegin(); it != ownDescriptions_.cend(); ++it)
        it.key()->setAccessibleDescription(it.value());
    ownDescriptions_.clear();
    queue_->clear();
}

}  // namespace borvantia
