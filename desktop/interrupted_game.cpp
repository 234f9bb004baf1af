/*
 * Keeps the game in play in a file in the record's folder so that a later run can take it up, and
 * tells the File menu through offerChanged whether one waits. The constructor ties it to the
 * session's signals and to the record's write timer. keepNow leaves a spin or hunt under way alone
 * by setting pending_, and the spin-settled and hunt-ended handlers finish the job. keep writes
 * only bytes that differ from the last written. setKept tracks whether a file exists and whether
 * it is this game's, and resume reads the file back and hands it to the session as a load.
 */
#include "desktop/interrupted_game.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstring>

#include "session/file_errors.h"
#include "session/game_session.h"
#include "desktop/record_keeper.h"
#include "core/rule_constants.h"
#include "persistence/player_file.h"
#include "record/kept_game.h"
#include "ui/classic_widgets.h"

namespace borvantia {

InterruptedGame::InterruptedGame(GameSession &session, RecordKeeper &record, const QString &folder,
                                 int clockIntervalMs, QObject *parent)
    : QObject(parent), session_(session), record_(record), folder_(folder), clockIntervalMs_(clockIntervalMs)
{
    // With no folder no signal is connected, so nothing is ever kept, removed or offered; keepNow,
    // keepAtClose and resume return early on the same test.
    if (folder_.isEmpty())
        return;
    // Whatever is there is offered; a file that cannot be taken up says why
    // when chosen.
    fileKept_ = readKeptGame(nativePath(folder_)).status != KeptGameRead::Status::None;

    // fresh_ and start_ let worthKeeping pass over an untouched new game. Marking the file as not
    // current makes an existing kept game offered again.
    connect(&session_, &GameSession::gameBegan, this, [this] {
        over_ = false;
        fresh_ = true;
        start_ = session_.state();
        setKept(fileKept_, false);
    });
    // resuming_ is true only inside resume(), so only that load makes the kept file current; a
    // load from a slot leaves the kept game offered.
    connect(&session_, &GameSession::gameLoaded, this, [this] {
        over_ = false;
        fresh_ = false;
        setKept(fileKept_, resuming_);
    });
    // Only a file already holding this game is refreshed at closing, so closing never overwrites
    // another game's kept file.
    connect(&session_, &GameSession::gameClosing, this, [this] {
        // The game kept goes on being kept as it was last played.
        if (keptIsCurrent_ && !over_)
            keep();
    });
    connect(&session_, &GameSession::gameEnding, this, [this] {
        // The money is gone: nothing of this game to take up again.
        over_ = true;
        pending_ = false;
        // The offer is cleared only when the removal reports 0; otherwise the file stays as it
        // was.
        if (keptIsCurrent_ && removeKeptGame(nativePath(folder_)) == 0)
            setKept(false, false);
    });
    connect(&session_, &GameSession::spinSettled, this, [this] {
        if (pending_)
            keepNow();
    });
    connect(&session_, &GameSession::huntEnded, this, [this] {
        if (pending_)
            keepNow();
    });
    // After the record's own write at the same tick: the game keeps the
    // number the record gave it.
    connect(record_.writeTimer(), &QTimer::timeout, this, &InterruptedGame::keepNow);
}

// For example, a new game with no spins and the same money, bank balance and property bytes as at
// gameBegan gives false. One spin, or a lira more, gives true.
bool InterruptedGame::worthKeeping() const
{
    if (over_)
        return false;
    if (keptIsCurrent_ || !fresh_ || session_.history().spins() > 0)
        return true;
    const GameState &s = session_.state();
    return s.Money != start_.Money || s.BankBalance != start_.BankBalance
           || std::memcmp(s.PropertyState, start_.PropertyState, sizeof s.PropertyState) != 0;
}

void InterruptedGame::keepNow()
{
    if (folder_.isEmpty() || !worthKeeping())
        return;
    // Deferred, not dropped: the spinSettled or huntEnded handler calls keepNow again while
    // pending_ is set.
    pending_ = session_.spinning() || session_.game().huntRunning();
    if (!pending_)
        keep();
}

void InterruptedGame::keepAtClose()
{
    if (folder_.isEmpty() || !worthKeeping())
        return;
    // Written first so that currentGame below carries the number the record has just given the
    // game.
    record_.writeNow();
    keep();
}

void InterruptedGame::keep()
{
    KeptGame kept;
    // With no current game in the record, the kept entry starts from a default-made GameEntry.
    if (const GameEntry *entry = record_.currentGame())
        kept.entry = *entry;
    kept.entry.end = GameEnd::InProgress;
    kept.recordBegun = record_.recordBegun();
    GameState state = session_.state();
    // A spin cut short by the close: the lever stands at rest again, so that
    // the game taken up can be played.
    if (session_.spinning())
        state.LaunchPower = kLeverRest;
    kept.game = encodePlayerFile(slotName({}), state, clockIntervalMs_);
    std::vector<uint8_t> bytes = encodeKeptGame(kept);
    // Same bytes as the file already holds for this game: no write and no signal.
    if (keptIsCurrent_ && bytes == written_)
        return;
    // A folder that cannot be written is already said by the record.
    if (writeKeptGame(nativePath(folder_), kept) != 0)
        return;
    written_ = std::move(bytes);
    pending_ = false;
    setKept(true, true);
}

void InterruptedGame::setKept(bool fileKept, bool current)
{
    // offerChanged goes out only when offered() actually flips, not on every call.
    const bool wasOffered = offered();
    fileKept_ = fileKept;
    keptIsCurrent_ = current;
    if (offered() != wasOffered)
        emit offerChanged(offered());
}

bool InterruptedGame::resume()
{
    if (folder_.isEmpty())
        return false;
    const KeptGameRead read = readKeptGame(nativePath(folder_));
    const QString path =
        QDir::toNativeSeparators(folder_ + QLatin1Char('/') + QLatin1String(kKeptGameFileName));
    const QString unchanged = QStringLiteral("La partita in corso non è cambiata.");
    QString problem;
    // None means the file went away since it was offered. The offer is withdrawn and the player is
    // told that nothing changed.
    switch (read.status) {
    case KeptGameRead::Status::None:
        setKept(false, false);
        session_.messageBox(QStringLiteral("Non c'è più una partita interrotta da riprendere.\r%1").arg(unchanged),
                            BoxButtons::Ok, BoxIcon::Information);
        return false;
    case KeptGameRead::Status::Damaged: problem = QStringLiteral("è danneggiata"); break;
    case KeptGameRead::Status::Future:
        problem = QStringLiteral("è stata tenuta da una versione più recente del gioco");
        break;
    case KeptGameRead::Status::Unreadable:
        problem = read.error != 0 ? QStringLiteral("non si può leggere: %1").arg(systemError(read.error))
                                  : QStringLiteral("al suo posto c'è qualcosa che non è un file");
        break;
    case KeptGameRead::Status::Ok: break;
    }
    if (!problem.isEmpty()) {
        session_.messageBox(QStringLiteral("La partita interrotta\r%1\r%2 e non si può riprendere.\r%3")
                                .arg(path, problem, unchanged),
                            BoxButtons::Ok, BoxIcon::Error);
        return false;
    }
    const DecodeResult game = decodePlayerFile(read.kept.game);
    // The flag is raised only across resumeKept, because the gameLoaded handler reads it during
    // that call to mark the file current.
    resuming_ = true;
    session_.resumeKept(game.state, read.kept.entry, read.kept.recordBegun);
    resuming_ = false;
    // The file's own bytes become the last written, so an unchanged game is not written back at
    // once.
    written_ = encodeKeptGame(read.kept);
    session_.tell(QStringLiteral("Partita interrotta ripresa, denaro %1").arg(moneyText(session_.state().Money)));
    return true;
}

}  // namespace borvantia
