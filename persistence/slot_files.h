#pragma once
// The ten slot files on disk. Only a regular file is ever read or written as a
// slot: a folder, a FIFO, a device or a symbolic link named like a slot is an
// unusable slot, which is never opened for reading and never written through,
// so it can neither block the game nor make it read without end or create a
// file somewhere else. Nothing here waits: every open is non-blocking and every
// read is bounded.
//
// The game touches nothing in the folder but the slots and the temporary files
// of its own saves, whose name no player would choose; any other file beside
// the slots (a copy kept as "Player1.backup", say) belongs to the player.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/posix_files.h"

namespace borvantia {

// Slots 0 to 9, one file each.
constexpr int kSlotCount = 10;

// A player file holds 741 bytes and may carry bytes of the player's own past
// them, which a save keeps. A file longer than this is no saved game: it is an
// unusable slot, never read whole nor copied at every save.
constexpr std::int64_t kMaxSlotFileSize = 1 << 20;

// What stands at a slot's name in the player folder.
enum class SlotEntry { Missing, Regular, Directory, Symlink, Fifo, Device, Socket, Other, TooLarge };

// A slot that something other than a usable regular file occupies.
inline bool unusableSlot(SlotEntry e) { return e != SlotEntry::Regular && e != SlotEntry::Missing; }

struct SlotRead {
    SlotEntry entry = SlotEntry::Missing;
    int error = 0;  // errno of a failed system call, 0 when none failed
    std::int64_t fileSize = 0;  // of a regular file (also one too large to use)
    std::vector<uint8_t> bytes;
    // Read (or created empty) as a regular file.
    bool ok() const { return entry == SlotEntry::Regular && error == 0; }
};

// The step of a save that failed.
enum class SaveStep {
    None,
    OpenFolder,    // the folder itself
    CheckSlot,     // what stands at the slot's name, and whether it may be written
    CreateTemp,    // the temporary file beside the slot
    WriteTemp,     // writing it
    SyncTemp,      // putting it on the disk
    Rename,        // putting it in the slot's place
    SyncFolder,    // putting the new name on the disk: the slot holds the new save already
};

struct SlotWrite {
    SlotEntry entry = SlotEntry::Missing;  // what stood at the slot's name before
    int error = 0;
    SaveStep failedAt = SaveStep::None;
    std::int64_t fileSize = 0;
    bool ok() const { return !unusableSlot(entry) && error == 0; }
};

// "Player0" .. "Player9".
std::string slotFileName(int slot);

// Reads at most `limit` bytes from the start of the slot's file. A missing slot
// is created empty when `createMissing` is set (never through a symbolic link).
// Anything but a regular file, or one longer than kMaxSlotFileSize, is reported
// by its kind and not read.
SlotRead readSlotFile(const std::string &folder, int slot, std::size_t limit, bool createMissing);

// Replaces the start of the slot's file with `head` and keeps whatever the file
// held past head.size(). The new content goes to a temporary file beside the
// slot, locked from its creation on, that is then renamed over it; the folder
// is synced afterwards, so that a power cut cannot bring the old save back. A
// failed save leaves the old slot whole and nothing of the attempt behind. A
// slot that is not a usable regular file, or a regular file the player may not
// write, is left alone.
SlotWrite writeSlotFile(const std::string &folder, int slot, std::span<const uint8_t> head);

// The temporary files of saves: ".PlayerN.borvantia-save.XXXXXX", hidden, with
// the slot's digit and six letters or digits. A save cut short between its
// write and its rename (a killed game, a power cut) leaves one behind.
std::string saveTempPrefix(int slot);
bool isSaveLeftoverName(std::string_view name);

// Removes the leftovers of saves cut short from the folder: regular files of
// exactly that name, last written more than kLeftoverAgeSeconds before `now`,
// and only those no running save holds locked. Returns how many.
int removeSaveLeftovers(const std::string &folder, std::time_t now);

// Copies every slot of `from` that is a usable regular file into `to`, where the
// slot is missing or empty (as opening the save panel leaves it); a slot that
// holds anything is never overwritten, so running this again copies nothing
// more. Returns how many slots were copied.
int copyMissingSlots(const std::string &from, const std::string &to);

}  // namespace borvantia
