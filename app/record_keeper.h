#pragma once
// The player's record of every game (record/record.h), kept while the game
// runs: it follows the session's signals (a new game, a game over, a save, a
// load, an inspection, the money) and adds what each game played, from the
// game's history, to the record, which it writes whole into its own folder
// (record/record_file.h) at a game over, a save, a load, the program's end
// and every half minute while the program runs. Nothing of it runs in a spin:
// a spin only moves the best money seen, one comparison.
//
// The folder is the per-user data folder's "borvantia/record"
// ($XDG_DATA_HOME/borvantia/record, usually ~/.local/share/borvantia/record),
// apart from any player file. A record the game cannot read is set aside
// under a name of its own with a message, and a new one begins; a folder that
// cannot be written is said once, and play goes on.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "record/record.h"

class QTimer;

namespace borvantia {

class GameSession;
struct RecordFileRead;

// Why a record that is there could not be read, in Italian: "è danneggiato", ...
QString recordProblemText(const RecordFileRead &read);

class RecordKeeper : public QObject {
    Q_OBJECT
public:
    // The record of `folder`, read now; an empty folder keeps the record in
    // memory only, for this run.
    RecordKeeper(GameSession &session, const QString &folder, QObject *parent = nullptr);

    // $XDG_DATA_HOME/borvantia/record (the per-user data folder); needs no
    // QApplication.
    static QString standardFolder();
    // How often the record is brought up to date and written while the
    // program runs.
    static constexpr int kWriteIntervalMs = 30'000;

    const QString &folder() const { return folder_; }
    // The record with the game in play brought up to date.
    const Record &record();
    // "Azzera il registro": asks the player first; true when it was cleared
    // (and written).
    bool askToClear();
    // The program ends: the game in play ends as closed (or lost, when its
    // money ran out) and the record is written. Nothing is counted after it.
    void programClosing();
    // Brings the record up to date and writes it, as the timer does.
    void writeNow();
    // The timer that writes the record while the program runs.
    QTimer *writeTimer() const { return writeTimer_; }
    // Where the time comes from: seconds since 1970 and a monotonic clock in
    // milliseconds (the system's unless given).
    void setClock(std::function<int64_t()> secondsSince1970, std::function<int64_t()> monotonicMs);

signals:
    // The record changed as a whole (cleared) or was written.
    void recordChanged();

private:
    void readRecord();
    // The game's figures since it began or was loaded, as the record reads them.
    Figures gameFigures() const;
    void bringUpToDate();
    void startCounting(int32_t money);
    void write();
    void tellLater(const QString &text);

    // What the session says.
    void gameClosing();
    void gameBegan();
    void gameLoaded();
    void gameSaved(int slot, const QString &name, quint64 bytesFingerprint);
    void inspection(int fine);
    void stateChanged(unsigned what);

    GameSession &session_;
    const QString folder_;
    RecordBook book_;
    QTimer *writeTimer_ = nullptr;
    std::function<int64_t()> now_;
    std::function<int64_t()> monotonicMs_;
    int64_t lastUpdateMs_ = 0;
    // The game in play, beside its history: its highest money and the
    // inspections it had.
    int32_t peakMoney_ = 0;
    uint64_t inspections_ = 0;
    uint64_t fined_ = 0;
    int64_t fines_ = 0;
    std::vector<uint8_t> written_;    // the bytes last written
    bool writable_ = true;            // false: a record that could not be set aside stays as it is
    bool writeFailureTold_ = false;
    bool closed_ = false;
};

}  // namespace borvantia
