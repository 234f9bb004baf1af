#pragma once
// The game in play, kept for later: when the board closes and every half
// minute while the game runs, so that a run that was closed or killed can be
// taken up again ("Riprendi la partita interrotta"). It lies beside the
// player's record ("borvantia.interrupted" in the record's folder), never
// among the slots: the player files are never written unasked.
//
// The file: "BRVKEPT" 0x1A, the version (2 bytes), 2 bytes reserved, the
// length of what follows (4 bytes); then when the record began (8 bytes),
// the game's entry in the record (so that the game goes on there as the
// same game) and the game itself as a player file's 741 bytes; last a CRC-32
// of everything before it. Written whole, as the record is.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/player_file.h"
#include "record/record.h"

namespace borvantia {

inline constexpr char kKeptGameFileName[] = "borvantia.interrupted";
constexpr std::array<uint8_t, 8> kKeptGameMagic = {'B', 'R', 'V', 'K', 'E', 'P', 'T', 0x1A};
constexpr uint16_t kKeptGameVersion = 1;

struct KeptGame {
    int64_t recordBegun = 0;  // the record the game was played in
    GameEntry entry;          // its figures there
    PlayerBytes game{};       // the game, as a save writes it

    bool operator==(const KeptGame &) const = default;
};

std::vector<uint8_t> encodeKeptGame(const KeptGame &kept);

struct KeptGameRead {
    enum class Status {
        None,        // nothing kept
        Ok,
        Damaged,     // cut short, a checksum that does not match, a game no running game can hold
        Future,      // written by a later version of the game
        Unreadable,  // there, but not read (errno in `error`), or not a file
    } status = Status::None;
    KeptGame kept;
    int error = 0;
};
KeptGameRead decodeKeptGame(std::span<const uint8_t> bytes);

// The kept game of the record's folder `folder`.
KeptGameRead readKeptGame(const std::string &folder);
// Written whole (the folder made when missing); 0 or the errno.
int writeKeptGame(const std::string &folder, const KeptGame &kept);
// Nothing kept any more; 0 or the errno (none kept is no error).
int removeKeptGame(const std::string &folder);

}  // namespace borvantia
