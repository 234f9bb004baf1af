#pragma once
// The command line, read before any window exists: the game itself takes no
// option, while --help and --version answer on standard output and end the
// program without a display. A window-less mode is one more Mode, one more
// entry of the option table and one more case in main(). Before the game
// creates its window, the environment is checked for a display to open it on,
// so that a start without one ends with a line in Italian, not an abort.

#include <QString>
#include <QStringList>

namespace borvantia {

// The exit status of a command line the game does not understand.
inline constexpr int kCommandLineErrorStatus = 2;

struct CommandLine {
    enum class Mode {
        Play,     // no option: start the game as always
        Help,     // print `text` on standard output, exit 0
        Version,  // print `text` on standard output, exit 0
        Error,    // print `text` on standard error, exit 2
        Odds,     // the odds sheet, which reads its own options (odds/odds_cli.h)
        Record,   // the player's record of every game on standard output, as text or `json`
    };
    Mode mode = Mode::Play;
    QString text;
    QStringList oddsArguments;  // for Mode::Odds: the words after the program's name, Qt's own options left out
    bool json = false;          // for Mode::Record
    int status = 0;             // the exit status of Help, Version and Error
};

// `arguments` starts with the program's name, as argv does.
CommandLine parseCommandLine(const QStringList &arguments);

// argv as Qt strings, in the locale's encoding, without a QCoreApplication.
QStringList argumentList(int argc, const char *const *argv);

// A text to echo on the terminal with its control characters as "?", so that
// a word made of escape sequences cannot drive the terminal. Line breaks stay
// where `keepLineBreaks` is set (a whole message, not a word the user typed).
QString printable(const QString &text, bool keepLineBreaks = false);

// What decides where the game's window can open: the variables Qt reads.
struct DisplayEnvironment {
    QString platform;          // QT_QPA_PLATFORM
    QString x11Display;        // DISPLAY
    QString waylandDisplay;    // WAYLAND_DISPLAY, or WAYLAND_SOCKET
    bool waylandDefaultSocket = false;  // $XDG_RUNTIME_DIR/wayland-0 exists
    static DisplayEnvironment current();
};

// The exit status of a game that has no display to open its window on.
inline constexpr int kNoDisplayStatus = 1;

// The exit status of `borvantia --record` when the record is there and cannot
// be read (damaged, of another program or a later version, not readable).
inline constexpr int kRecordUnreadableStatus = 3;

// Why the game's window cannot open with these arguments (Qt's -platform and
// -display among them) in this environment, in Italian, or an empty string
// when a display is there to try. Only the desktop platforms (X11, Wayland)
// are judged; any other platform is left to Qt.
QString missingDisplayText(const QStringList &arguments, const DisplayEnvironment &environment);

// The Italian text for a window system that was there to try and did not
// start (a display that does not answer, a platform that does not exist).
QString platformFailedText(const QStringList &arguments, const DisplayEnvironment &environment);

}  // namespace borvantia
