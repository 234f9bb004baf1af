#pragma once
// The ten slot files on disk. Only a regular file is ever read or written as a
// slot: a folder, a FIFO, a device or a symbolic link named like a slot is an
// unusable slot, which is never opened for reading and never written through,
// so it can neither block the game nor make it read without end or create a
// file somewhere else. Nothing here waits: every open is non-blocking and every
// read is bounded.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace borvantia {

// What stands at a slot's name in the player folder.
enum class SlotEntry { Missing, Regular, Directory, Symlink, Fifo, Device, Socket, Other };

struct SlotRead {
    SlotEntry entry = SlotEntry::Missing;
    int error = 0;  // errno of a failed system call, 0 when none failed
    std::vector<uint8_t> bytes;
    // Read (or created empty) as a regular file.
    bool ok() const { return entry == SlotEntry::Regular && error == 0; }
};

struct SlotWrite {
    SlotEntry entry = SlotEntry::Missing;  // what stood at the slot's name before
    int error = 0;
    bool ok() const { return (entry == SlotEntry::Regular || entry == SlotEntry::Missing) && error == 0; }
};

// "Player0" .. "Player9".
std::string slotFileName(int slot);

// Reads at most `limit` bytes from the start of the slot's file. A missing slot
// is created empty when `createMissing` is set (never through a symbolic link).
// Anything but a regular file is reported by its kind and not opened for reading.
SlotRead readSlotFile(const std::string &folder, int slot, std::size_t limit, bool createMissing);

// Replaces the start of the slot's file with `head` and keeps whatever the file
// held past head.size(). The new content goes to a temporary file "PlayerN.XXXXXX"
// beside the slot that is then renamed over it, so a failed save leaves the old
// slot whole and nothing of the attempt behind. A slot that is not a regular
// file, or a regular file the player may not write, is left alone.
SlotWrite writeSlotFile(const std::string &folder, int slot, std::span<const uint8_t> head);

// The name of a temporary file a save makes: the slot's name, a dot and six
// letters or digits. A save cut short between its write and its rename (a
// killed game, a power cut) leaves one behind.
bool isSaveLeftoverName(std::string_view name);

// Removes the leftovers of saves cut short from the folder: regular files of
// that name only, and only those no running save holds. Returns how many.
int removeSaveLeftovers(const std::string &folder);

// Copies every slot of `from` that is a regular file into `to`, where the slot is
// missing or empty (as opening the save panel leaves it); a slot that holds
// anything is never overwritten, so running this again copies nothing more.
// Returns how many slots were copied.
int copyMissingSlots(const std::string &from, const std::string &to);

}  // namespace borvantia
