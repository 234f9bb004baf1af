#pragma once
// The game in play kept for later (record/kept_game.h): written when the
// board closes and every half minute while a game is played, so that a run
// closed or killed loses at most that; offered back in the File menu
// ("Riprendi la partita interrotta") while one is kept that is not the game
// in play, and taken up as a load from a slot would be, the record going on
// with the same game. A game whose money ran out leaves nothing to resume.
// A new game nobody has played yet is not kept over the one waiting: the
// game started at every start-up never hides the interrupted one.

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

#include "core/game_state.h"

namespace borvantia {

class GameSession;
class RecordKeeper;

class InterruptedGame : public QObject {
    Q_OBJECT
public:
    // Kept in `folder` (the record's; none: nothing is kept). The business
    // clock's interval goes into the kept game as into a save.
    InterruptedGame(GameSession &session, RecordKeeper &record, const QString &folder, int clockIntervalMs,
                    QObject *parent = nullptr);

    // A kept game waits that is not the one in play.
    bool offered() const { return fileKept_ && !keptIsCurrent_; }
    // "Riprendi la partita interrotta": true when the kept game is now in play.
    bool resume();
    // The board closes: the game in play is kept (the record written first,
    // so that the game keeps its number there).
    void keepAtClose();
    // As every half minute: the game in play kept, unless a spin or a hunt
    // is under way, in which case it is kept as soon as it ends.
    void keepNow();

signals:
    // offered() changed.
    void offerChanged(bool offered);

private:
    bool worthKeeping() const;
    void keep();
    void setKept(bool fileKept, bool current);

    GameSession &session_;
    RecordKeeper &record_;
    const QString folder_;
    const int clockIntervalMs_;
    bool fileKept_ = false;       // a kept game is in the folder
    bool keptIsCurrent_ = false;  // and it is the game in play
    bool over_ = false;           // the game in play has run out of money
    bool fresh_ = true;           // a new game, as it began
    bool resuming_ = false;
    bool pending_ = false;        // to keep once the spin or the hunt ends
    GameState start_;  // what a new game began with: a game changed from it is kept
    std::vector<uint8_t> written_;  // the bytes last kept
};

}  // namespace borvantia
