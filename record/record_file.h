#pragma once
// The record's file, "borvantia.record", in a folder of its own under the
// per-user data folder, where no player file ever is. It is written as a save
// is: a temporary file beside it, put on the disk, renamed over it and the
// folder synced, so that a kill or a power cut leaves the whole old record or
// the whole new one. Only names of the record's own are ever touched there:
// the record, its temporary files and the records set aside.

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

struct RecordFileRead {
    RecordStatus status = RecordStatus::Empty;  // Empty: no record yet
    Record record;
    uint16_t version = 0;
    int error = 0;          // errno when the file is there and cannot be read
    bool notAFile = false;  // a folder, a link, a pipe... stands at its name
    // Anything there that is not a record this game reads: set it aside.
    bool unusable() const { return status != RecordStatus::Ok && status != RecordStatus::Empty; }
};

// Reads the record of `folder`; a missing folder or file is no record yet.
RecordFileRead readRecordFile(const std::string &folder);

// Renames what stands at the record's name to a name of its own with the
// local date and time of `now`. Returns that name, or an empty string when it
// could not be moved (errno in `error`).
std::string setRecordAside(const std::string &folder, std::time_t now, int &error);

// Writes the record whole: a new file or the old one, never a torn one. The
// folder is made when missing. Returns 0 or the errno of the step that failed;
// a failed write leaves the old record and nothing of the attempt.
int writeRecordFile(const std::string &folder, std::span<const uint8_t> bytes);

// Temporary files of writes cut short, older than ten minutes (a younger one
// may be another copy of the game writing), removed; returns how many.
int removeRecordLeftovers(const std::string &folder, std::time_t now);

}  // namespace borvantia
