#pragma once
// The odds window's module looked at before it is loaded, and before any of
// its code runs. Only a regular file is opened (without blocking: a pipe in
// its place would hold the game for good); its headers are checked against
// its length (a file cut short, an upgrade interrupted half way, would be
// mapped and then read past its end, which kills the program); and what it
// says it is, the game's version and build written into it
// (session/odds_door.h), must be the game's own: a module built with the
// sanitizers beside a plain game would end the game at once.

#include <QString>
#include <QStringList>

#include "session/odds_view.h"

namespace borvantia {

enum class ModuleFile {
    Usable,        // a whole shared object for this machine
    Missing,       // no such file
    Empty,         // a file of no bytes
    CutShort,      // its headers point past its end
    Foreign,       // not a shared object for this program's machine, or not this game's module
    Folder,        // a folder in the module's place
    Pipe,          // a named pipe (FIFO) in its place
    Special,       // a socket or a device in its place
    Unreadable,    // a file the game may not read
    LinkLoop,      // symbolic links that lead back to themselves
    OtherVersion,  // the module of another version of the game, or of its interface
    OtherBuild,    // the module of another build (plain, or with the sanitizers)
};

// What a module says it is.
struct OddsDoor {
    bool present = false;
    QString version;        // the game's version, "1.0.0"
    int interfaceVersion = 0;
    QString build;          // "plain" or "sanitized"
};
// The game's own, which a module must carry.
OddsDoor gameOddsDoor();

// The file at `path` looked at without loading it: its headers checked, then
// its door read and compared with the game's. `file` is Usable only for a
// whole shared object of this machine that is a module of this game, version
// and build; `door` is what the file says it is (not present when it has
// none, or is not a whole shared object).
struct ModuleLook {
    ModuleFile file = ModuleFile::Missing;
    OddsDoor door;
};
ModuleLook lookAtModule(const QString &path);

// The odds window's maker from the first usable borvantia_odds.so in these
// folders (a loaded module stays loaded), or the Italian message that says
// what is in the module's place: nothing, an empty or cut-short file, a
// foreign one, a folder, a pipe, an unreadable file, a loop of links, a
// module of another version or build.
struct OddsModule {
    MakeOddsWindow make = nullptr;
    QString problem;
};
OddsModule findOddsModule(const QStringList &folders);

}  // namespace borvantia
