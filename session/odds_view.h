#pragma once
// The door between the game and the odds window's module, versioned as a
// plugin interface is. The module sees the game only through OddsView (the
// game's state and its history, read only, whether the reels are running
// and the HOLD toggles open,
// and the player's record of every game, which it may ask the game to clear);
// the game sees the module's window only through
// OddsWindowInterface, whose gameChanged() it calls when the state changed.
// Both cross as tables of virtual functions, so the program exports no
// symbol for the module and the module exports only its maker.
//
// Raise kOddsInterfaceVersion with any change to these declarations: the
// game reads the version written into the module's file (session/odds_door.h)
// and refuses a module of another one before any of its code runs.

#include <QWidget>
#include <QtPlugin>

#include <cstdint>

#include "core/game_state.h"
#include "record/record.h"
#include "slot/play_history.h"

#define BORVANTIA_ODDS_INTERFACE_VERSION 4

namespace borvantia {

inline constexpr int kOddsInterfaceVersion = BORVANTIA_ODDS_INTERFACE_VERSION;

class OddsView {
public:
    virtual const GameState &state() const = 0;
    virtual const PlayHistory &history() const = 0;
    virtual bool spinning() const = 0;
    // The HOLD toggles can be clicked now (the game's own word on it).
    virtual bool holdTogglesOpen() const = 0;
    // The player's record of every game, the game in play brought up to date.
    virtual const Record &record() const = 0;
    // "Azzera il registro": the game asks the player first, then clears the
    // record and writes it. True when it was cleared.
    virtual bool clearRecord() const = 0;

protected:
    ~OddsView() = default;
};

// The odds window as the game drives it.
class OddsWindowInterface {
public:
    virtual ~OddsWindowInterface() = default;
    // The game's state changed: read it again through the view and redraw
    // what changed (nothing while the window is hidden).
    virtual void gameChanged() = 0;
};

// What the window is made with.
struct OddsWindowOptions {
    uint64_t replaySpins = 0;  // spins of each player in the replay of the game's timeline
};

// The one function the module exports: the window over a view that outlives
// it. The widget it returns implements OddsWindowInterface.
using MakeOddsWindow = QWidget *(*)(const OddsView &view, const OddsWindowOptions &options, QWidget *parent);
inline constexpr char kMakeOddsWindow[] = "borvantia_make_odds_window";

}  // namespace borvantia

#define BORVANTIA_ODDS_WINDOW_IID \
    "example.quercettasoft.Borvantia.OddsWindow/" QT_STRINGIFY(BORVANTIA_ODDS_INTERFACE_VERSION)
Q_DECLARE_INTERFACE(borvantia::OddsWindowInterface, BORVANTIA_ODDS_WINDOW_IID)
