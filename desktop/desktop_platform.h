#pragma once
// The platform as the desktop provides it.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "core/platform.h"
#include "desktop/system_bell.h"

namespace borvantia {

class DesktopPlatform : public Platform {
public:
    DesktopPlatform();
    // The window that owns the message boxes and that a block freezes.
    void setWindow(QWidget *window) { window_ = window; }

    BoxAnswer messageBox(const QString &text, BoxButtons buttons, BoxIcon icon,
                         const QString &spoken = QString()) override;
    void beep() override;
    // Sounds when a screen reader runs, or when BORVANTIA_HUNT_CUE=1 asks for
    // it (0 keeps it quiet even with a screen reader).
    void huntCue() override;
    // Where the cue's sound file is: installed with the game, or beside a
    // game run from its build folder. Empty when neither has it.
    static QString huntCueFile();
    // Whether the cue sounds: `setting` is BORVANTIA_HUNT_CUE's value.
    static bool cueWanted(const QByteArray &setting, bool screenReaderRuns);
    void blockWindow(int ms) override;
    void doEvents() override;
    int32_t secondsSinceMidnight() override;
    int64_t monotonicMs() override;
    void openUrl(const QString &url) override;
    QString playerFolder() override { return folder_; }
    // The per-user data folder's borvantia/record (desktop/record_keeper.h).
    QString recordFolder() override;

    // Beside the executable when that folder can be written, otherwise in the
    // per-user data folder; chosen once at start-up.
    static QString choosePlayerFolder();
    // The per-user folder of the slots, when the program's own cannot be
    // written: $XDG_DATA_HOME/Borvantia, whatever the maker's name.
    static QString userSlotFolder();
    // Makes the choice ready to use: beside the program when `exeDirWritable`;
    // otherwise `dataDir`, created if missing, into which every slot saved
    // beside the program that it does not hold yet is copied.
    static QString setUpPlayerFolder(const QString &exeDir, bool exeDirWritable, const QString &dataDir);

private:
    QPointer<QWidget> window_;
    QElapsedTimer clock_;
    QString folder_;
    SystemBell bell_;
};

}  // namespace borvantia
