#include "app/game_session.h"

#include <algorithm>

#include "core/platform.h"
#include "persistence/player_file.h"
#include "record/record.h"

namespace borvantia {

GameSession::GameSession(Platform &platform, QObject *parent)
    : QObject(parent), platform_(platform), game_(static_cast<GameHost &>(*this))
{
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, [this] { game_.clockTick(); });
    clock_.start();
}

void GameSession::newGameBegan()
{
    // The clock a game over stopped starts again with the new game.
    if (clockStoppedByGameOver_)
        clock_.start();
    clockStoppedByGameOver_ = false;
    emit gameBegan();
}

void GameSession::moneyRanOut()
{
    // The money is gone: the clock stops until the next game.
    clockStoppedByGameOver_ = clock_.isActive() || clockHeldByQuestion_;
    clockHeldByQuestion_ = false;
    clock_.stop();
    emit gameEnding();
}

BoxAnswer GameSession::messageBox(const QString &text, BoxButtons buttons, BoxIcon icon, const QString &spoken)
{
    // A question the player must answer holds the clock and the hunt's time.
    const bool question = buttons == BoxButtons::YesNo;
    if (question && questionsOpen_++ == 0) {
        if (clock_.isActive()) {
            clock_.stop();
            clockHeldByQuestion_ = true;
        }
        emit questionOpened();
    }
    const BoxAnswer answer = platform_.messageBox(text, buttons, icon, spoken);
    if (question && --questionsOpen_ == 0) {
        if (clockHeldByQuestion_) {
            clockHeldByQuestion_ = false;
            if (!game_.isOver())
                clock_.start();
        }
        emit questionClosed();
    }
    return answer;
}

void GameSession::loadingFromSlot(int slot, std::span<const uint8_t> bytes)
{
    // The game's own bytes, as a save writes them: what lies past them is not the game's.
    const std::span<const uint8_t> game = bytes.first(std::min(bytes.size(), kPlayerFileSize));
    loadOrigin_ = {slot, QString::fromStdString(storedSlotName(game)), fingerprint(game)};
}

void GameSession::savedGameLoaded()
{
    emit gameLoaded();
    loadOrigin_ = SlotOrigin();
}

void GameSession::savedToSlot(int slot, std::span<const uint8_t> bytes)
{
    emit gameSaved(slot, QString::fromStdString(storedSlotName(bytes)), fingerprint(bytes));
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
