#pragma once
// The record's file, "borvantia.record", in a folder of its own under the
// per-user data folder, where no player file ever is. It is written as a save
// is: a temporary file beside it, put on the disk, renamed over it and the
// folder synced, so that a kill or a power cut leaves the whole old record or
// the whole new one. Only names of the record's own are ever touched there:
// the record, its temporary files and the records set aside.
//
// A symbolic link at the record's name is followed: the record it leads to
// is read, and written whole beside it (its temporary file in the same
// folder, renamed over it), so the link stays. Every copy of the game writes
// under a lock on that folder, reading first what another copy wrote.

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"

namespace borvantia {

inline constexpr char kRecordFileName[] = "borvantia.record";
// ".borvantia.record.XXXXXX": a write cut short leaves one behind.
inline constexpr char kRecordTempPrefix[] = ".borvantia.record.";
// "borvantia.record.damaged-YYYYMMDD-HHMMSS": a record the game could not read.
inline constexpr char kRecordSetAsidePrefix[] = "borvantia.record.damaged-";

// Where the record really is: the folder and the name at the end of the
// links that stand at "borvantia.record", or that name itself.
struct RecordPlace {
    std::string folder;
    std::string name = kRecordFileName;
    std::string path() const { return folder + '/' + name; }
};
RecordPlace recordPlace(const std::string &folder);

struct RecordFileRead {
    RecordStatus status = RecordStatus::Empty;  // Empty: no record yet
    Record record;
    uint16_t version = 0;
    int error = 0;          // errno when the file is there and cannot be read
    bool notAFile = false;  // a folder, a link, a pipe... stands at its name
    // Anything there that is not a record this game reads.
    bool unusable() const { return status != RecordStatus::Ok && status != RecordStatus::Empty; }
    // Not damage, and so never set aside: a record of a later version of the
    // game, or one this user may not read (or that could not be read at
    // all). It is left as it is, and not written over.
    bool leftAlone() const { return unusable() && (status == RecordStatus::Future || error != 0); }
};

// Reads the record of `folder` (its links followed); a missing folder or file
// is no record yet.
RecordFileRead readRecordFile(const std::string &folder);
RecordFileRead readRecordFile(const RecordPlace &place);

// Renames what stands at the record's place to a name of its own with the
// local date and time of `now`. Returns that name, or an empty string when it
// could not be moved (errno in `error`).
std::string setRecordAside(const RecordPlace &place, std::time_t now, int &error);
inline std::string setRecordAside(const std::string &folder, std::time_t now, int &error)
{
    return setRecordAside(recordPlace(folder), now, error);
}

// Writes the record whole: a new file or the old one, never a torn one. The
// folder is made when missing. Returns 0 or the errno of the step that failed;
// a failed write leaves the old record and nothing of the attempt.
int writeRecordFile(const RecordPlace &place, std::span<const uint8_t> bytes);
inline int writeRecordFile(const std::string &folder, std::span<const uint8_t> bytes)
{
    return writeRecordFile(recordPlace(folder), bytes);
}

// The lock every copy of the game takes on the record's folder to read what
// the others wrote and write the record: taken in `waitMs` or not at all.
// A file system without locks lets the write go on unlocked.
class RecordLock {
public:
    RecordLock(const RecordPlace &place, int waitMs);
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;
    ~RecordLock();
    // Held: the record may be read and written.
    bool held() const { return held_; }
    // Not held: the errno of the folder that could not be opened, 0 when
    // another copy kept the lock beyond the wait.
    int error() const { return error_; }

private:
    int dir_ = -1;
    bool held_ = false;
    int error_ = 0;
};

// Temporary files of writes cut short, older than ten minutes (a younger one
// may be another copy of the game writing), removed; returns how many.
int removeRecordLeftovers(const std::string &folder, std::time_t now);

// How long a copy of the game waits for another's write: a write takes
// milliseconds, so a lock kept longer is a copy that is stuck.
constexpr int kRecordLockWaitMs = 1000;

}  // namespace borvantia
