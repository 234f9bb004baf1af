#pragma once
// What the odds window's module is, written into its file: the game's
// version, the interface's version and the build (plain, or with the
// sanitizers, whose runtime a plain game does not have), in a section of its
// own. The game reads it from the file, without loading the module, and
// loads only a module of its own version and build.
//
// The text is a fixed block of kOddsDoorSize bytes, zero-padded:
//   borvantia-odds\nversion=1.0.0\ninterface=3\nbuild=plain\n

#include "session/odds_view.h"

#ifndef BORVANTIA_VERSION
#error "BORVANTIA_VERSION is given by the build"
#endif
#ifndef BORVANTIA_BUILD
#error "BORVANTIA_BUILD (plain or sanitized) is given by the build"
#endif

namespace borvantia {

inline constexpr char kOddsDoorSection[] = "borvantia_odds_door";
inline constexpr int kOddsDoorSize = 128;
#define BORVANTIA_ODDS_DOOR_TEXT                                                                             \
    "borvantia-odds\nversion=" BORVANTIA_VERSION "\ninterface=" QT_STRINGIFY(BORVANTIA_ODDS_INTERFACE_VERSION) \
    "\nbuild=" BORVANTIA_BUILD "\n"
static_assert(sizeof(BORVANTIA_ODDS_DOOR_TEXT) <= kOddsDoorSize);

}  // namespace borvantia
