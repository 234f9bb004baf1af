#pragma once
// A platform for tests: message boxes answered from a queue and recorded, time
// that passes instantly, and a hook that runs where the game lets events run.

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

#include "core/platform.h"

namespace borvantia::test {

struct ShownBox {
    QString text;
    BoxButtons buttons;
    BoxIcon icon;
    QString spoken;  // what a screen reader reads instead of the text, if anything
};

class ScriptedPlatform : public Platform {
public:
    std::deque<BoxAnswer> answers;  // Yes/No questions; OK boxes need none
    std::vector<ShownBox> boxes;
    std::function<void(const ShownBox &)> onBox;  // runs while a box is "open"
    std::function<void()> onEvents;               // runs where events are let run
    std::function<void()> onClockRead;            // runs at every read of the monotonic clock
    int beeps = 0;
    int cues = 0;  // the hunt's cue
    std::vector<int> blocks;
    int doEventsCalls = 0;
    int32_t seconds = 43200;
    int64_t now = 0;
    int64_t msPerClockRead = 1;  // each read of the monotonic clock moves it on
    QStringList openedUrls;
    QString folder;
    QString records;  // the player's record's folder; none: kept in memory only

    BoxAnswer messageBox(const QString &text, BoxButtons buttons, BoxIcon icon,
                         const QString &spoken = QString()) override
    {
        boxes.push_back({text, buttons, icon, spoken});
        if (onBox)
            onBox(boxes.back());
        if (buttons == BoxButtons::Ok)
            return BoxAnswer::Ok;
        if (answers.empty())
            return BoxAnswer::No;
        const BoxAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
    void huntCue() override { ++cues; }
    void blockWindow(int ms) override
    {
        blocks.push_back(ms);
        now += ms;
    }
    void doEvents() override
    {
        ++doEventsCalls;
        if (onEvents) {
            auto hook = onEvents;  // a hook may replace itself
            hook();
        }
    }
    int32_t secondsSinceMidnight() override { return seconds; }
    int64_t monotonicMs() override
    {
        if (onClockRead)
            onClockRead();
        return now += msPerClockRead;
    }
    void openUrl(const QString &url) override { openedUrls << url; }
    QString playerFolder() override { return folder; }
    QString recordFolder() override { return records; }

    QStringList boxTexts() const
    {
        QStringList out;
        for (const auto &b : boxes)
            out << b.text;
        return out;
    }
};

}  // namespace borvantia::test
