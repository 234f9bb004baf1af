#pragma once
// What a screen reader is told of the game's results: each result is said
// once through the announcement queue and carried, while the focus stays
// there, on the focused control's description; once the focus leaves, or the
// game changes, the control says its own description again. A result told
// while the window is away (a message box, the About window) is only said:
// coming back, the window's focus is read again, and a screen reader would
// read the result a second time with it.

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

namespace borvantia {

class AnnouncementQueue;

class ResultSpeech : public QObject {
    Q_OBJECT
public:
    // The queue's notifications are children of `client`.
    ResultSpeech(QWidget *window, QWidget *client);
    ~ResultSpeech() override;

    AnnouncementQueue &queue() const { return *queue_; }
    // A short summary of what just happened, told through the focused control;
    // `spoken`, when given, is what is said aloud instead.
    void tellResult(const QString &summary, const QString &spoken = QString());
    // Every control gets its own description back, nothing waiting is said
    // and no notification of before stays: a new game or a load.
    void forgetResults();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    // The window was left for another one, and no key or click of the
    // player's has come to it since: a screen reader reads its focus again.
    bool focusReadAgain_ = false;
    AnnouncementQueue *queue_;
    // The controls whose description carries a result just told, with their
    // own description to give back.
    QHash<QWidget *, QString> ownDescriptions_;
    QMetaObject::Connection focusWatch_;
};

}  // namespace borvantia
