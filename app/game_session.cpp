#include "app/game_session.h"

#include "core/platform.h"

namespace borvantia {

GameSession::GameSession(Platform &platform, QObject *parent)
    : QObject(parent), platform_(platform), game_(static_cast<GameHost &>(*this))
{
}

BoxAnswer GameSession::messageBox(const QString &text, BoxButtons buttons, BoxIcon icon, const QString &spoken)
{
    const bool question = buttons == BoxButtons::YesNo;
    if (question && questionsOpen_++ == 0)
        emit questionOpened();
    const BoxAnswer answer = platform_.messageBox(text, buttons, icon, spoken);
    if (question && --questionsOpen_ == 0)
        emit questionClosed();
    return answer;
}

void GameSession::loadFromSlot(const GameState &saved, const SlotOrigin &origin)
{
    loadOrigin_ = origin;
    game_.load(saved);
    loadOrigin_ = SlotOrigin();
}

BoxAnswer GameSession::ask(const std::string &text, BoxButtons buttons, BoxIcon icon, const std::string &spoken)
{
    return messageBox(QString::fromStdString(text), buttons, icon, QString::fromStdString(spoken));
}

int32_t GameSession::secondsSinceMidnight()
{
    return platform_.secondsSinceMidnight();
}

void GameSession::letEventsRun()
{
    platform_.doEvents();
}

}  // namespace borvantia
