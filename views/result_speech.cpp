// What a screen reader is told of the game's results.

#include "views/result_speech.h"

#include <QApplication>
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
}

ResultSpeech::~ResultSpeech()
{
    disconnect(focusWatch_);
}

void ResultSpeech::tellResult(const QString &summary, const QString &spoken)
{
    QWidget *focused = window_->focusWidget();
    if (focused && !ownDescriptions_.contains(focused))
        ownDescriptions_.insert(focused, focused->accessibleDescription());
    access::describe(focused, summary);
    queue_->say(spoken.isEmpty() ? summary : spoken);
}

void ResultSpeech::forgetResults()
{
    for (auto it = ownDescriptions_.cbegin(); it != ownDescriptions_.cend(); ++it)
        it.key()->setAccessibleDescription(it.value());
    ownDescriptions_.clear();
    queue_->clear();
}

}  // namespace borvantia
