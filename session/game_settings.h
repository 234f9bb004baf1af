#pragma once
// The game's settings (the slower hunt, the rules offered once): one file,
// under the maker's name, "Quercetta Soft/Borvantia.conf" in the user's
// configuration folder. Runs of the game before the maker's name was given
// to the application kept the slower hunt under "Unknown Organization"; that
// file is read once into the game's own and removed.

#include <QSettings>

#include <memory>

namespace borvantia {

inline constexpr char kMakerName[] = "Quercetta Soft";
inline constexpr char kSettingsName[] = "Borvantia";

// The game's one settings file.
std::unique_ptr<QSettings> openGameSettings();

// What the old file under "Unknown Organization" holds goes into the game's
// file (a choice already made there wins), and the old file is removed.
// Returns true when there was one.
bool moveOldSettings();

}  // namespace borvantia
