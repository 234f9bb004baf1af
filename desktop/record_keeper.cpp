/*
 * Keeps the player's record of games across runs: the record file is read once at construction,
 * the session's signals begin, end, load and save games in a RecordBook, and the book is written
 * back every kWriteIntervalMs and whenever a game ends or the program closes. Each write takes the
 * record lock, rereads the file and merges what another copy wrote, measured against known_, the
 * record as this copy last read or wrote it. A file that cannot be used is either left alone,
 * which stops writing for the run, or set aside so a fresh record begins. Once programClosing sets
 * closed_, the session's game signals no longer change the book.
 */
#include "desktop/record_keeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ctime>

#include "session/file_errors.h"
#include "session/game_session.h"
#include "record/record_file.h"
#include "record/record_report.h"

namespace borvantia {

namespace {

// A path as the player reads it in a message.
QString shown(const std::string &path)
{
    // The bytes of a file name are decoded as the system decodes file names, then shown with the
    // platform's own separators.
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

}  // namespace

QString recordProblemText(const RecordFileRead &read)
{
    // The checks run from what stands in the place, to whether it could be read, to what it holds;
    // any status not named here reads as damaged.
    if (read.notAFile)
        return QStringLiteral("al suo posto c'è qualcosa che non è un file");
    if (read.error != 0)
        return QStringLiteral("non si può leggere: %1").arg(systemError(read.error));
    switch (read.status) {
    case RecordStatus::Foreign: return QStringLiteral("non è un registro di questo gioco");
    case RecordStatus::Future:
        return QStringLiteral("è stato scritto da una versione più recente del gioco (formato %1)").arg(read.version);
    default: return QStringLiteral("è danneggiato");
    }
}

RecordKeeper::RecordKeeper(GameSession &session, const QString &folder, QObject *parent)
    : QObject(parent), session_(session), folder_(folder)
{
    // The timer is held by a shared_ptr that the lambda captures, so it lives as long as the clock
    // function; playing time is measured on it, so a change of the wall clock does not stretch or
    // shrink it.
    auto monotonic = std::make_shared<QElapsedTimer>();
    monotonic->start();
    now_ = [] { return QDateTime::currentSecsSinceEpoch(); };
    monotonicMs_ = [monotonic] { return monotonic->elapsed(); };
    // This is the start of the first interval that bringUpToDate adds.
    lastUpdateMs_ = monotonicMs_();
    // readRecord stamps the book with now_, so the clocks are set before it runs.
    readRecord();

    connect(&session_, &GameSession::gameClosing, this, &RecordKeeper::gameClosing);
    connect(&session_, &GameSession::gameBegan, this, &RecordKeeper::gameBegan);
    connect(&session_, &GameSession::gameLoaded, this, &RecordKeeper::gameLoaded);
    connect(&session_, &GameSession::gameSaved, this, &RecordKeeper::gameSaved);
    connect(&session_, &GameSession::inspection, this, &RecordKeeper::inspection);
    connect(&session_, &GameSession::stateChanged, this, &RecordKeeper::stateChanged);
    // Without an application object, nothing calls programClosing from here.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &RecordKeeper::programClosing);

    writeTimer_ = new QTimer(this);
    writeTimer_->setInterval(kWriteIntervalMs);
    connect(writeTimer_, &QTimer::timeout, this, &RecordKeeper::writeNow);
    writeTimer_->start();
}

QString RecordKeeper::standardFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // This fallback is used when Qt finds no data location, giving the home folder plus
    // /.local/share/borvantia/record.
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/borvantia/record");
}

void RecordKeeper::setClock(std::function<int64_t()> secondsSince1970, std::function<int64_t()> monotonicMs)
{
    now_ = std::move(secondsSince1970);
    monotonicMs_ = std::move(monotonicMs);
    // The interval restarts on the new monotonic clock, so it never mixes readings of the old
    // clock with the new one.
    lastUpdateMs_ = monotonicMs_();
}

void RecordKeeper::readRecord()
{
    // One small file and a look at its folder: nothing that holds up the start.
    if (folder_.isEmpty()) {
        // With no folder the record lives only in memory, because write() returns at once for an
        // empty folder.
        book_ = RecordBook(Record{}, now_());
        return;
    }
    const std::string folder = nativePath(folder_);
    place_ = recordPlace(folder);
    // This is true when recordPlace resolves to another path than the folder as named.
    const bool linked = place_.path() != RecordPlace{folder}.path();
    removeRecordLeftovers(place_.folder, static_cast<std::time_t>(now_()));
    RecordFileRead read = readRecordFile(place_);
    // What a link leads to that is no file is not moved from where it is.
    if (read.leftAlone() || (linked && read.notAFile))
        leaveAlone(read);
    else if (read.unusable())
        setAside(read);
    // Any status other than Ok starts from an empty record, including a file that was left alone.
    if (read.status != RecordStatus::Ok)
        read.record = Record{};
    // known_ is the base that later merges compare against, so only changes made since then are
    // taken in.
    known_ = read.record;
    book_ = RecordBook(std::move(read.record), now_());
    // A record begun now: another copy's, written meanwhile, is added to.
    known_.begun = book_.record().begun;
}

void RecordKeeper::leaveAlone(const RecordFileRead &read)
{
    // From here on write() returns at once for the rest of the run.
    writable_ = false;
    tellLater(QStringLiteral("Il registro delle partite\r%1\r%2: è lasciato com'è.\r"
                             "Per questa volta le partite non vi saranno registrate.")
                  .arg(shown(place_.path()), recordProblemText(read)));
}

void RecordKeeper::setAside(const RecordFileRead &read)
{
    int error = 0;
    const std::string aside = setRecordAside(place_, static_cast<std::time_t>(now_()), error);
    const QString where = shown(place_.path());
    // setRecordAside returns the new name within the folder, or an empty string with error set
    // when the file could not be moved.
    if (aside.empty()) {
        // Left where it is, it is not written over either.
        writable_ = false;
        tellLater(QStringLiteral("Il registro delle partite\r%1\r%2, e non si è potuto metterlo da parte (%3).\r"
                                 "Per questa volta le partite non vi saranno registrate.")
                      .arg(where, recordProblemText(read), systemError(error)));
        return;
    }
    tellLater(QStringLiteral("Il registro delle partite\r%1\r%2: è stato messo da parte come\r%3\r"
                             "e ne comincia uno nuovo.")
                  .arg(where, recordProblemText(read),
                       shown(place_.folder + '/' + aside)));
}

// The play history supplies most of the figures; the inspection counters come from this object,
// and they start over in startCounting.
Figures RecordKeeper::gameFigures() const
{
    const PlayHistory &h = session_.history();
    Figures f;
    f.spins = h.spins();
    f.wins = h.wins();
    f.staked = h.staked();
    f.returned = h.returned();
    // A hunt that outlives a load ends in a game it did not start in: it
    // counts as played there, so that no game has won more hunts than it played.
    f.hunts = std::max(h.huntsStarted(), h.huntsEnded());
    f.huntsWon = h.huntsCompleted();
    f.huntMoney = h.huntMoney();
    f.inspections = inspections_;
    f.fined = fined_;
    f.fines = fines_;
    const PlayHistory::Expected e = h.expected();
    f.expectedReturned = e.returned;
    f.expectedVariance = e.variance;
    return f;
}

void RecordKeeper::bringUpToDate()
{
    const int64_t ms = monotonicMs_();
    // For example, 2500 ms since the last call gives 2.5 seconds; the stamp moves even when
    // nothing is counted, so time spent closed or between games is never added later.
    const double seconds = static_cast<double>(ms - lastUpdateMs_) / 1000;
    lastUpdateMs_ = ms;
    if (closed_ || !book_.playing())
        return;
    peakMoney_ = std::max(peakMoney_, session_.state().Money);
    book_.update(gameFigures(), peakMoney_, seconds, now_());
}

const Record &RecordKeeper::record()
{
    bringUpToDate();
    return book_.record();
}

void RecordKeeper::startCounting(int32_t money)
{
    peakMoney_ = money;
    inspections_ = fined_ = 0;
    fines_ = 0;
}

void RecordKeeper::writeNow()
{
    bringUpToDate();
    write();
}

const GameEntry *RecordKeeper::currentGame()
{
    bringUpToDate();
    return book_.current();
}

void RecordKeeper::write()
{
    if (folder_.isEmpty() || !writable_)
        return;
    // If the bytes are the same as the last successful write, no lock is taken and the file is not
    // touched.
    if (encodeRecord(book_.record()) == written_)
        return;
    // Under the lock, what another copy wrote since is read and added to.
    const RecordLock lock(place_, kRecordLockWaitMs);
    int error = lock.error();
    if (lock.held()) {
        const RecordFileRead there = readRecordFile(place_);
        if (there.leftAlone()) {
            leaveAlone(there);
            return;
        }
        if (there.status == RecordStatus::Ok) {
            // takeIn gets known_ beside what is in the file now, so only the other copy's changes
            // since then are added to this book.
            book_.takeIn(known_, there.record);
        } else if (there.unusable()) {
            setAside(there);
            // The file could not be moved, so writable_ is now false and nothing is written over
            // it.
            if (!writable_)
                return;
        }
        std::vector<uint8_t> bytes = encodeRecord(book_.record());
        error = writeRecordFile(place_, bytes);
        if (error == 0) {
            // known_ and written_ move only on success, so a failed write is tried again in full
            // at the next tick.
            known_ = book_.record();
            written_ = std::move(bytes);
            emit recordChanged();
            return;
        }
    } else if (error == 0) {
        // Kept too long by another copy: the figures wait for the next write.
        if (!lockBusyTold_) {
            // The busy lock is told once per run.
            lockBusyTold_ = true;
            tellLater(QStringLiteral("Il registro delle partite\r%1\rè occupato da un'altra copia del gioco.\r"
                                     "Le partite di adesso vi saranno scritte la prossima volta.")
                          .arg(shown(place_.path())));
        }
        return;
    }
    // Whether the lock or the write failed, the player is told only once per run.
    if (!writeFailureTold_) {
        writeFailureTold_ = true;
        tellLater(QStringLiteral("Il registro delle partite non si può scrivere nella cartella\r%1\r(%2).\r"
                                 "Si continua a giocare, ma le partite di adesso potrebbero non restare "
                                 "nel registro.")
                      .arg(QDir::toNativeSeparators(folder_), systemError(error)));
    }
}

void RecordKeeper::tellLater(const QString &text)
{
    // Never inside a step of the game: once what is under way has returned.
    QTimer::singleShot(0, this, [this, text] { session_.messageBox(text, BoxButtons::Ok, BoxIcon::Warning); });
}

// ---- What the session says ------------------------------------------------------

void RecordKeeper::gameClosing()
{
    // The history still holds everything the game played.
    bringUpToDate();
    // Only a game the session calls over is ended here; any other close leaves it to the later
    // signals.
    if (closed_ || !session_.gameIsOver() || !book_.playing())
        return;
    // For example, a place of 2 reads best[1]; a place of 0 or less means the game did not enter
    // the best games.
    const int place = book_.end(GameEnd::GameOver, now_());
    if (place > 0) {
        const std::vector<GameEntry> best = bestGames(book_.record());
        const int32_t money = best[static_cast<std::size_t>(place - 1)].bestMoney;
        // Told before the new game's line, about the game it names.
        session_.leaveGameEndNote(QStringLiteral("Nuovo record: %1° tra le migliori partite, %2")
                                      .arg(place)
                                      .arg(QString::fromStdString(dollarsText(money))));
    }
    write();
}

void RecordKeeper::gameBegan()
{
    if (closed_)
        return;
    // This is read before begin, which ends the running game itself.
    const bool ended = book_.playing();
    book_.begin(now_(), session_.state().Money);  // the game before, if any, ends as a new game
    startCounting(session_.state().Money);
    // Time since the last update is counted in neither game.
    lastUpdateMs_ = monotonicMs_();
    // The record is written at once only when a game ended; otherwise the timer writes it.
    if (ended)
        write();
}

void RecordKeeper::gameLoaded()
{
    if (closed_)
        return;
    const GameSession::SlotOrigin &origin = session_.loadOrigin();
    const int32_t money = session_.state().Money;
    // A resumed game, a game loaded from a slot, and any other load, which counts as a new game
    // ending the current one, are the three cases.
    if (origin.resumed) {
        book_.resumed(origin.kept, origin.recordBegun, now_(), money);
    } else if (origin.slot >= 0) {
        book_.loaded(origin.slot, origin.name.toStdString(), origin.fingerprint, now_(), money);
    } else {
        if (book_.playing())
            book_.end(GameEnd::OtherLoaded, now_());
        book_.begin(now_(), money);
    }
    // The fine counters start over, and the peak starts at the money the load brought.
    startCounting(money);
    lastUpdateMs_ = monotonicMs_();
    write();
}

void RecordKeeper::gameSaved(int slot, const QString &name, quint64 bytesFingerprint)
{
    if (closed_)
        return;
    bringUpToDate();
    book_.saved(slot, name.toStdString(), bytesFingerprint, now_());
    write();
}

void RecordKeeper::inspection(int fine)
{
    ++inspections_;
    // For example, a fine of 50 and then an inspection with no fine give inspections 2, fined 1
    // and fines 50.
    if (fine > 0) {
        ++fined_;
        fines_ += fine;
    }
}

void RecordKeeper::stateChanged(unsigned what)
{
    // what is a bit mask, and only a change of money can raise the peak.
    if (what & changed::Money)
        peakMoney_ = std::max(peakMoney_, session_.state().Money);
}

void RecordKeeper::programClosing()
{
    if (closed_)
        return;
    bringUpToDate();
    if (book_.playing())
        book_.end(session_.gameIsOver() ? GameEnd::GameOver : GameEnd::ProgramClosed, now_());
    // write() does not check closed_, so this last write still reaches the file.
    closed_ = true;
    writeTimer_->stop();
    write();
}

bool RecordKeeper::askToClear()
{
    if (session_.messageBox(QStringLiteral("Azzerare il registro di tutte le partite?\r"
                                           "Le cifre e le migliori partite andranno perse."),
                            BoxButtons::YesNo, BoxIcon::Warning)
        != BoxAnswer::Yes)
        return false;
    // What was played so far is forgotten with the rest; the game in play
    // goes on in the new record from here.
    bringUpToDate();
    // The peak restarts from the current money, just as the new record does.
    book_.clear(now_(), session_.state().Money);
    peakMoney_ = session_.state().Money;
    write();
    session_.tell(QStringLiteral("Registro delle partite azzerato"));
    emit recordChanged();
    return true;
}

}  // namespace borvantia
