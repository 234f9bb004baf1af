#pragma once
// The platform as the desktop provides it.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "core/platform.h"
#include "app/system_bell.h"

namespace borvantia {

class DesktopPlatform : public Platform {
public:
    DesktopPlatform();
    // The window that owns the message boxes and that a block freezes.
    void setWindow(QWidget *window) { window_ = window; }

    BoxAnswer messageBox(const QString &text, BoxButtons buttons, BoxIcon icon,
                         const QString &spoken = QString()) override;
    void beep() override;
    void blockWindow(int ms) override;
    void doEvents() override;
    int32_t secondsSinceMidnight() override;
    int64_t monotonicMs() override;
    void openUrl(const QString &url) override;
    QString playerFolder() override { return folder_; }

    // Beside the executable when that folder can be written, otherwise in the
    // per-user data folder; chosen once at start-up.
    static QString choosePlayerFolder();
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
