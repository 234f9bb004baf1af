#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/form1.h"
#include "desktop/command_line.h"
#include "desktop/desktop_platform.h"
#include "session/game_settings.h"
#include "desktop/record_keeper.h"
#include "odds/odds_cli.h"
#include "record/record_file.h"
#include "record/record_report.h"

namespace {

int print(std::FILE *stream, const QString &text, int status)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return status;
}

// While the QApplication starts its window system, Qt's messages are held
// back: if no platform starts, Qt would print its English lines and abort;
// the player reads one Italian line instead and the game ends with status 1.
// Once the window system runs, the held messages go out as Qt gave them.
class WindowSystemStart {
public:
    explicit WindowSystemStart(QString failedText)
    {
        failedText_ = std::move(failedText);
        previous_ = qInstallMessageHandler(&WindowSystemStart::hold);
    }
    ~WindowSystemStart()
    {
        qInstallMessageHandler(previous_);
        const std::lock_guard lock(mutex_);
        for (const Held &m : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
            if (previous_)
                previous_(m.type, context, m.text);
            else
                std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
        }
        held_.clear();
    }
    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtFatalMsg) {
            print(stderr, failedText_, borvantia::kNoDisplayStatus);
            std::_Exit(borvantia::kNoDisplayStatus);
        }
        const std::lock_guard lock(mutex_);
        held_.push_back({type, context.category ? context.category : "", text});
    }

    static inline QString failedText_;
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::mutex mutex_;
    static inline std::vector<Held> held_;
};

// `borvantia --record`: the record as it stands, read and never written.
int printRecord(bool json)
{
    const QString folder = borvantia::RecordKeeper::standardFolder();
    const borvantia::RecordFileRead read = borvantia::readRecordFile(QFile::encodeName(folder).toStdString());
    if (read.unusable())
        return print(stderr,
                     QStringLiteral("borvantia: il registro delle partite %1/%2 %3.\n")
                         .arg(folder, QString::fromLatin1(borvantia::kRecordFileName),
                              borvantia::recordProblemText(read)),
                     borvantia::kRecordUnreadableStatus);
    const std::string text = json ? borvantia::recordJson(read.record) : borvantia::recordText(read.record);
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int play(int argc, char *argv[], const QStringList &arguments)
{
    // Checked before Qt is asked for a window: without a display it aborts.
    const borvantia::DisplayEnvironment environment = borvantia::DisplayEnvironment::current();
    const QString missing = borvantia::missingDisplayText(arguments, environment);
    if (!missing.isEmpty())
        return print(stderr, missing, borvantia::kNoDisplayStatus);

    std::optional<WindowSystemStart> starting(std::in_place,
                                              borvantia::platformFailedText(arguments, environment));
    QApplication app(argc, argv);
    starting.reset();
    borvantia::installAppDefaults(app);
    borvantia::moveOldSettings();
    borvantia::DesktopPlatform platform;
    borvantia::Form1 form(platform);
    platform.setWindow(&form);
    form.Form_Load();
    return app.exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    // The options are read before any window system is touched, so that the
    // answers need no display.
    using Mode = borvantia::CommandLine::Mode;
    const QStringList arguments = borvantia::argumentList(argc, argv);
    const borvantia::CommandLine command = borvantia::parseCommandLine(arguments);
    switch (command.mode) {
    case Mode::Help:
    case Mode::Version:
        return print(stdout, command.text, command.status);
    case Mode::Error:
        return print(stderr, command.text, command.status);
    case Mode::Odds: {
        std::vector<std::string> oddsArguments;
        for (const QString &word : command.oddsArguments)
            oddsArguments.push_back(word.toLocal8Bit().toStdString());
        // Its complaints echo what was typed: shown without control characters.
        std::ostringstream complaints;
        const int status = borvantia::runOddsCommand(oddsArguments, std::cout, complaints);
        print(stderr, borvantia::printable(QString::fromLocal8Bit(complaints.str()), true), status);
        return status;
    }
    case Mode::Record:
        return printRecord(command.json);
    case Mode::Play:
        break;
    }
    return play(argc, argv, arguments);
}
