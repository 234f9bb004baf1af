/*
 * Keeps the slower-hunt choice as one boolean under one key of the game's settings file, read anew
 * on every query and written on every toggle of its menu entry.
 */
#include "session/slow_hunt.h"

#include <QAction>
#include <QMenu>

#include "session/game_settings.h"

namespace borvantia {

namespace {
const char *const kKey = "caccia/lenta";
}

bool slowHuntChosen() { return openGameSettings()->value(QLatin1String(kKey), false).toBool(); }

void chooseSlowHunt(bool slow) { openGameSettings()->setValue(QLatin1String(kKey), slow); }

// With the choice set, an interval of 350 ms gives 700; otherwise the interval is returned as
// given.
int huntTickMs(int intervalMs) { return slowHuntChosen() ? 2 * intervalMs : intervalMs; }

QAction *addSlowHuntEntry(QMenu *menu)
{
    QAction *entry = menu->addAction(QStringLiteral("Caccia lenta"));
    entry->setCheckable(true);
    entry->setChecked(slowHuntChosen());
    entry->setToolTip(QStringLiteral("Ogni simbolo della caccia resta il doppio del tempo"));
    QObject::connect(entry, &QAction::toggled, [](bool slow) { chooseSlowHunt(slow); });
    return entry;
}

}  // namespace borvantia
