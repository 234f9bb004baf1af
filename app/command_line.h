#pragma once
// The command line, read before any window exists: the game itself takes no
// option, while --help and --version answer on standard output and end the
// program without a display. A window-less mode is one more Mode, one more
// entry of the option table and one more case in main().

#include <QString>
#include <QStringList>

namespace borvantia {

struct CommandLine {
    enum class Mode {
        Play,     // no option: start the game as always
        Help,     // print `text` on standard output, exit 0
        Version,  // print `text` on standard output, exit 0
        Error,    // print `text` on standard error, exit 2
        Odds,     // the odds sheet, which reads its own options (slot/odds_cli.h)
    };
    Mode mode = Mode::Play;
    QString text;
};

// The exit status of a command line the game does not understand.
inline constexpr int kCommandLineErrorStatus = 2;

// `arguments` starts with the program's name, as argv does.
CommandLine parseCommandLine(const QStringList &arguments);

// argv as Qt strings, in the locale's encoding, without a QCoreApplication.
QStringList argumentList(int argc, const char *const *argv);

}  // namespace borvantia
