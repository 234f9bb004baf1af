#include "desktop/desktop_platform.h"

#include "desktop/box_key_guard.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTime>
#include <QUrl>

#include "desktop/record_keeper.h"
#include "persistence/slot_files.h"

namespace borvantia {

DesktopPlatform::DesktopPlatform() : folder_(choosePlayerFolder()) { clock_.start(); }

namespace {
// An installed game lives in the system's program folders, which hold no
// player's data even when the player happens to be allowed to write there.
bool isSystemProgramFolder(const QString &dir)
{
    for (const char *prefix : {"/usr/", "/opt/", "/bin", "/sbin"})
        if (dir.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}
}  // namespace

QString DesktopPlatform::choosePlayerFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    bool writable = false;
    if (!isSystemProgramFolder(exeDir)) {
        QTemporaryFile probe(exeDir + QStringLiteral("/.borvantia-XXXXXX"));
        writable = probe.open();
    }
    return setUpPlayerFolder(exeDir, writable, userSlotFolder());
}

QString DesktopPlatform::userSlotFolder()
{
    // The per-user data folder's "Borvantia", named without the maker, where
    // the saves have always been: the settings' maker name must not move them.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QDir::homePath() + QStringLiteral("/.borvantia");
    return data + QStringLiteral("/Borvantia");
}

QString DesktopPlatform::setUpPlayerFolder(const QString &exeDir, bool exeDirWritable, const QString &dataDir)
{
    if (exeDirWritable)
        return exeDir;
    QDir().mkpath(dataDir);
    // Games saved beside the program while its folder could still be written
    // stay in view: they are copied once into the per-user folder.
    copyMissingSlots(QFile::encodeName(exeDir).toStdString(), QFile::encodeName(dataDir).toStdString());
    return dataDir;
}

QString DesktopPlatform::recordFolder() { return RecordKeeper::standardFolder(); }

BoxAnswer DesktopPlatform::messageBox(const QString &text, BoxButtons buttons, BoxIcon icon, const QString &spoken)
{
    QMessageBox box(window_);
    box.setWindowTitle(QStringLiteral("Borvantia"));
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case BoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QPushButton *yes = nullptr;
    if (buttons == BoxButtons::YesNo) {
        yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else {
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    if (!spoken.isEmpty()) {
        // The text as a screen reader reads it; the box shows it as it is.
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            label->setAccessibleName(spoken);
    }
    BoxKeyGuard guard(&box);
    box.exec();
    if (buttons == BoxButtons::Ok)
        return BoxAnswer::Ok;
    return box.clickedButton() == yes ? BoxAnswer::Yes : BoxAnswer::No;
}

void DesktopPlatform::beep() { bell_.ring(); }

bool DesktopPlatform::cueWanted(const QByteArray &setting, bool screenReaderRuns)
{
    const QByteArray s = setting.trimmed().toLower();
    if (s == "1" || s == "yes" || s == "on" || s == "si")
        return true;
    if (s == "0" || s == "no" || s == "off")
        return false;
    return screenReaderRuns;
}

QString DesktopPlatform::huntCueFile()
{
    const QString name = QStringLiteral("hunt-cue.wav");
    const QString here = QCoreApplication::applicationDirPath();
    const QStringList places = {QStringLiteral(BORVANTIA_SOUNDS_DIR), here + QStringLiteral("/sounds"),
                                here + QStringLiteral("/../sounds")};
    for (const QString &dir : places)
        if (QFile::exists(dir + QLatin1Char('/') + name))
            return dir + QLatin1Char('/') + name;
    return {};
}

void DesktopPlatform::huntCue()
{
    if (!cueWanted(qgetenv("BORVANTIA_HUNT_CUE"), QAccessible::isActive()))
        return;
    static const QString file = huntCueFile();
    if (!file.isEmpty())
        bell_.play(file.toStdString());
}

void DesktopPlatform::blockWindow(int ms)
{
    // Paint what the window shows now, then hold the thread: input and timer
    // ticks wait in the queue and are handled once the block is over.
    if (window_)
        window_->repaint();
    QThread::msleep(static_cast<unsigned long>(ms));
}

void DesktopPlatform::doEvents() { QCoreApplication::processEvents(); }

int32_t DesktopPlatform::secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

int64_t DesktopPlatform::monotonicMs() { return clock_.elapsed(); }

void DesktopPlatform::openUrl(const QString &url) { QDesktopServices::openUrl(QUrl(url)); }

}  // namespace borvantia
