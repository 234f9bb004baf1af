#include "session/game_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace borvantia {

std::unique_ptr<QSettings> openGameSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kMakerName),
                                       QLatin1String(kSettingsName));
}

bool moveOldSettings()
{
    // The name Qt gives an application that names no organisation.
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Unknown Organization"),
                  QLatin1String(kSettingsName));
    const QString oldPath = old.fileName();
    if (!QFileInfo(oldPath).isFile())
        return false;
    const std::unique_ptr<QSettings> settings = openGameSettings();
    for (const QString &key : old.allKeys())
        if (!settings->contains(key))
            settings->setValue(key, old.value(key));
    settings->sync();
    // Removed only once its settings are safely in the game's own file.
    if (settings->status() != QSettings::NoError)
        return false;
    QFile::remove(oldPath);
    // The folder goes too when nothing else was kept in it.
    QDir().rmdir(QFileInfo(oldPath).absolutePath());
    return true;
}

}  // namespace borvantia
