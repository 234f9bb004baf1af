#pragma once
// What the odds window's module sees of the game: the game's state and its
// history, read only, and whether the reels are running. Nothing else of the
// program crosses into the module: it calls these through the table of
// virtual functions, so the program exports no symbol for it. When the game
// may have changed the program calls the window's refresh() slot.

#include <QWidget>

#include "core/game_state.h"
#include "slot/play_history.h"

namespace borvantia {

class OddsView {
public:
    virtual const GameState &state() const = 0;
    virtual const PlayHistory &history() const = 0;
    virtual bool spinning() const = 0;

protected:
    ~OddsView() = default;
};

// The one function the module exports: the window over a view that outlives it.
using MakeOddsWindow = QWidget *(*)(const OddsView &view, QWidget *parent);
inline constexpr char kMakeOddsWindow[] = "borvantia_make_odds_window";

}  // namespace borvantia
