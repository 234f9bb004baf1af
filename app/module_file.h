#pragma once
// A module file looked at before it is loaded: a file cut short (an upgrade
// interrupted half way) would be mapped and then read past its end, which
// kills the program, so its headers are checked against its length first.

#include <QString>
#include <QStringList>

#include "app/odds_view.h"

namespace borvantia {

enum class ModuleFile {
    Usable,    // a whole shared object for this machine
    Missing,   // no such file
    Empty,     // a file of no bytes
    CutShort,  // its headers point past its end
    Foreign,   // not a shared object for this program's machine
};
ModuleFile checkModuleFile(const QString &path);

// The odds window's maker from the first usable borvantia_odds.so in these
// folders (a loaded module stays loaded), or the Italian message that says
// what is wrong with the module found: missing, empty, cut short or foreign.
struct OddsModule {
    MakeOddsWindow make = nullptr;
    QString problem;
};
OddsModule findOddsModule(const QStringList &folders);

}  // namespace borvantia
