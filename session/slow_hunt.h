#pragma once
// The slower symbol hunt a player may choose ("Caccia lenta" in the "?"
// menu): every tick lasts twice as long, with the same number of ticks, finds
// and payments, for a player who needs the time to hear a symbol and answer.
// The choice is kept between runs.

class QMenu;
class QAction;

namespace borvantia {

bool slowHuntChosen();
void chooseSlowHunt(bool slow);
// The time between a hunt's ticks as the player has chosen it.
int huntTickMs(int intervalMs);
// The checkable menu entry, added to `menu`.
QAction *addSlowHuntEntry(QMenu *menu);

}  // namespace borvantia
