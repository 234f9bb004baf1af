// Options of the command line: one table feeds both the parser and the
// Italian help text, so the two cannot disagree.

#include "desktop/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "odds/odds_cli.h"

namespace borvantia {

namespace {

struct GameOption {
    QStringList names;      // short name first, as the help shows them
    QString valueName;      // empty for a flag
    QString help;           // the line the help text gives it
};

// Built once, on the first call. Both the help text and the parser in parseCommandLine read it, in
// this order.
const std::vector<GameOption> &optionTable()
{
    static const std::vector<GameOption> table{
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("mostra questo aiuto ed esce")},
        {{QStringLiteral("v"), QStringLiteral("version")}, {}, QStringLiteral("mostra la versione ed esce")},
        {{QStringLiteral("record")}, {}, QStringLiteral("mostra il registro di tutte le partite ed esce")},
        {{QStringLiteral("json")}, {}, QStringLiteral("con --record, il registro in JSON")},
    };
    return table;
}

QString dashed(const QString &name)
{
    // One-letter names take one dash, longer ones two: "h" gives "-h", "record" gives "--record".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString optionColumn(const GameOption &option)
{
    // Every form, joined by commas, then the value name if any: the help entry gives "-h, --help".
    QStringList forms;
    for (const QString &name : option.names)
        forms << dashed(name);
    QString column = forms.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        column += QLatin1Char(' ') + option.valueName;
    return column;
}

QString helpText()
{
    // The widest column sets the padding, so every help line starts at the same place. "-v,
    // --version" has 13 characters, so each column is left-justified to 15.
    qsizetype width = 0;
    for (const GameOption &option : optionTable())
        width = std::max(width, optionColumn(option).size());
    QString text = QStringLiteral("Uso: borvantia [OPZIONE]\n"
                                  "     borvantia --record [--json]\n"
                                  "     borvantia --odds [OPZIONI DELLA TABELLA]\n"
                                  "Slot machine a cinque rulli con un piccolo impero immobiliare.\n"
                                  "Senza opzioni avvia il gioco.\n\n"
                                  "Opzioni:\n");
    for (const GameOption &option : optionTable())
        text += QStringLiteral("  ") + optionColumn(option).leftJustified(width + 2) + option.help
                + QLatin1Char('\n');
    // The odds table's own options follow, as the odds module lists them.
    text += QStringLiteral("\nLa tabella delle probabilità della slot machine, senza finestra:\n")
            + QString::fromStdString(oddsOptionsHelp());
    text += QStringLiteral("\nManuale: man 6 borvantia\n"
                           "Segnalazioni: https://www.quercettasoft.example/borvantia/segnalazioni/\n");
    return text;
}

QString versionText()
{
    // BORVANTIA_VERSION must expand to a string literal for this concatenation to compile.
    return QStringLiteral("Borvantia " BORVANTIA_VERSION "\n"
                          "Copyright (C) 2026 Quercetta Soft\n"
                          "Licenza GPLv3+: GNU GPL versione 3 o successiva "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "Questo è software libero: potete modificarlo e ridistribuirlo.\n"
                          "Non c'è ALCUNA GARANZIA, nei limiti permessi dalla legge.\n");
}

// Options that Qt itself reads from the command line (the toolkit, the X11
// platform and the widgets), with one dash or two: a desktop's session
// manager restarts the game with "-session <id>". They are left in place for
// the QApplication that the game creates.
struct ToolkitOption {
    const char *name;
    bool takesValue;     // the value follows as the next argument
    bool valueAfterEquals;  // also "-name=value"
};

// Names are compared after their dashes are removed, so each entry matches both "-name" and
// "--name". "style" and "stylesheet" take their value either after "=" or as the next argument;
// "qmljsdebugger" takes one only after "=".
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true, false},      {"platformpluginpath", true, false}, {"platformtheme", true, false},
    {"plugin", true, false},        {"qwindowgeometry", true, false},    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},  {"geometry", true, false},           {"title", true, false},
    {"icon", true, false},          {"session", true, false},            {"reverse", false, false},
    {"display", true, false},       {"name", true, false},               {"visual", true, false},
    {"nograb", false, false},       {"dograb", false, false},            {"style", true, true},
    {"stylesheet", true, true},     {"widgetcount", false, false},       {"qmljsdebugger", false, true},
    {"testability", false, false},
};

// MissingValue: the option needs the next argument as its value and none follows.
enum class Toolkit { No, Yes, MissingValue };

// Whether arguments[i] is one of Qt's options; `consumed` counts the
// arguments it takes, its value included.
Toolkit toolkitOption(const QStringList &arguments, qsizetype i, qsizetype &consumed)
{
    QString word = arguments[i];
    // Plain words, a lone dash and "--" are never toolkit options.
    if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-") || word == QLatin1String("--"))
        return Toolkit::No;
    word.remove(0, word.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    // The name is the part before any "=": "--style=fusion" gives "style".
    const QString name = equals < 0 ? word : word.left(equals);
    for (const ToolkitOption &option : kToolkitOptions) {
        if (name != QLatin1String(option.name))
            continue;
        // With an "=", only entries marked valueAfterEquals match, and their value sits inside the
        // same argument.
        if (equals >= 0) {
            if (!option.valueAfterEquals)
                return Toolkit::No;
            consumed = 1;
            return Toolkit::Yes;
        }
        // Without "=", an entry that takes no separate value is a flag. "qmljsdebugger" is the
        // exception: it is recognised only in its "=" form.
        if (!option.takesValue) {
            consumed = 1;
            return option.valueAfterEquals ? Toolkit::No : Toolkit::Yes;
        }
        // A value option as the last argument has nothing to take.
        if (i + 1 >= arguments.size())
            return Toolkit::MissingValue;
        consumed = 2;
        return Toolkit::Yes;
    }
    return Toolkit::No;
}

// The whole word the user typed that holds an option the game does not know:
// "-help", not the "-e" that reading it as the flags -h -e -l -p finds.
QString unknownWord(const QStringList &arguments, const QStringList &known)
{
    // Index 0, the program name, is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments[i];
        // After "--" every word is positional, so the search stops.
        if (word == QLatin1String("--"))
            break;
        if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-"))
            continue;
        if (word.startsWith(QLatin1String("--"))) {
            // For a long word only the name is looked up, and the value is dropped from what is
            // returned: "--foo=3" gives "--foo".
            const QString name = word.mid(2).section(QLatin1Char('='), 0, 0);
            if (!known.contains(name))
                return word.section(QLatin1Char('='), 0, 0);
            continue;
        }
        // A single-dash word is checked letter by letter, as the compacted short mode reads it.
        // The first unknown letter returns the whole word.
        const QString letters = word.mid(1).section(QLatin1Char('='), 0, 0);
        for (const QChar c : letters)
            if (!known.contains(QString(c)))
                return word.section(QLatin1Char('='), 0, 0);
    }
    return {};
}

QString errorText(const QString &what)
{
    return QStringLiteral("borvantia: %1\nPer l'elenco delle opzioni: borvantia --help\n").arg(what);
}

// The value of the last of Qt's options `name` (with one dash or two), as Qt
// itself takes it, or a null string when it is not given.
QString toolkitValue(const QStringList &arguments, const char *name)
{
    QString value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            break;
        // Preset to 1 so that a word that is not a toolkit option advances the loop by one.
        qsizetype consumed = 1;
        if (toolkitOption(arguments, i, consumed) != Toolkit::Yes)
            continue;
        QString word = arguments[i];
        word.remove(0, word.startsWith(QLatin1String("--")) ? 2 : 1);
        // Only the separate-argument form yields a value. Later occurrences overwrite earlier
        // ones, so the last one wins.
        if (word == QLatin1String(name) && consumed == 2)
            value = arguments[i + 1];
        // Skips the value, so "-title -platform" reads "-platform" as a title, not as an option.
        i += consumed - 1;
    }
    return value;
}

// The platforms Qt will try, in order, without their ":options": the
// -platform option, else QT_QPA_PLATFORM, else (empty) the desktop's default.
QStringList requestedPlatforms(const QStringList &arguments, const DisplayEnvironment &environment)
{
    QString names = toolkitValue(arguments, "platform");
    // A null value means the option was absent; only then is QT_QPA_PLATFORM consulted.
    if (names.isNull())
        names = environment.platform;
    QStringList platforms;
    // Entries are split on ';', and each keeps only its name before ':': "wayland:opt;xcb" gives
    // wayland, then xcb.
    for (const QString &entry : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        platforms << entry.section(QLatin1Char(':'), 0, 0).trimmed();
    // Drops entries that were empty once trimmed, such as " :x".
    platforms.removeAll(QString());
    return platforms;
}

// "xcb" is the only X11 name, while every name starting with "wayland" counts as Wayland.
bool isX11(const QString &platform) { return platform == QLatin1String("xcb"); }
bool isWayland(const QString &platform) { return platform.startsWith(QLatin1String("wayland")); }

QString x11DisplayOf(const QStringList &arguments, const DisplayEnvironment &environment)
{
    const QString given = toolkitValue(arguments, "display");
    // A -display option overrides DISPLAY, even when DISPLAY is set.
    return given.isNull() ? environment.x11Display : given;
}

bool waylandReachable(const DisplayEnvironment &environment)
{
    // Reachable through a named display or socket, or through the default wayland-0 socket.
    return !environment.waylandDisplay.isEmpty() || environment.waylandDefaultSocket;
}

const QString &withoutWindowHint()
{
    static const QString hint =
        QStringLiteral("Per giocare serve uno schermo grafico: impostate la variabile DISPLAY (X11) "
                       "o WAYLAND_DISPLAY (Wayland).\n"
                       "Senza finestra, la tabella delle probabilità: borvantia --odds\n");
    return hint;
}

// Qt's parser reports a value given to a flag, or missing after an option, in
// English only: the same in Italian, naming the option.
QString valueErrorText(const QString &qtText)
{
    // The first single-quoted text in Qt's message is taken as the option's name.
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    const QString option = quoted.match(qtText).captured(1);
    if (!option.isEmpty() && qtText.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("l'opzione %1 non accetta un valore").arg(option);
    if (!option.isEmpty() && qtText.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("manca il valore dell'opzione %1").arg(option);
    // Any other message is kept as Qt worded it, inside an Italian frame.
    return QStringLiteral("riga di comando non valida (%1)").arg(qtText);
}

CommandLine answer(CommandLine::Mode mode, const QString &text)
{
    CommandLine command;
    command.mode = mode;
    command.text = text;
    // Only Error carries a non-zero exit status; every other mode exits with 0.
    command.status = mode == CommandLine::Mode::Error ? kCommandLineErrorStatus : 0;
    return command;
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    // Qt's own options are the toolkit's business: they are set aside here,
    // each with the word that follows it as its value ("-title --odds" is a
    // title), and reach the QApplication untouched.
    QStringList gameArguments{arguments.value(0)};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Everything from "--" on, the "--" included, goes to the game unread, so toolkit-looking
        // words after it stay with the game.
        if (arguments[i] == QLatin1String("--")) {
            gameArguments << arguments.mid(i);
            break;
        }
        qsizetype consumed = 1;
        switch (toolkitOption(arguments, i, consumed)) {
        // The option and its value are both skipped; neither reaches gameArguments.
        case Toolkit::Yes: i += consumed - 1; continue;
        case Toolkit::MissingValue:
            return answer(CommandLine::Mode::Error,
                          errorText(QStringLiteral("manca il valore dell'opzione %1").arg(printable(arguments[i]))));
        case Toolkit::No: break;
        }
        gameArguments << arguments[i];
    }

    // The odds check reads std::string words, without the program name.
    std::vector<std::string> rest;
    for (qsizetype i = 1; i < gameArguments.size(); ++i)
        rest.push_back(gameArguments[i].toStdString());
    // An odds command bypasses the game's parser, and the remaining arguments go on as they are.
    if (isOddsCommand(rest))
        return {CommandLine::Mode::Odds, {}, gameArguments.mid(1)};

    QCommandLineParser parser;
    // Compacted mode reads "-hv" as -h and -v, and any longer single-dash word letter by letter.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    QStringList known;
    for (const GameOption &option : optionTable()) {
        parser.addOption(QCommandLineOption(option.names, option.help, option.valueName));
        // Every name, short and long, is collected for unknownWord to match against.
        known << option.names;
    }

    // An unknown option is reported by the word the user typed when one can be found, otherwise by
    // the first name Qt reports.
    if (!parser.parse(gameArguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            QString word = unknownWord(gameArguments, known);
            if (word.isEmpty())
                word = dashed(parser.unknownOptionNames().first());
            return answer(CommandLine::Mode::Error,
                          errorText(QStringLiteral("opzione sconosciuta: %1").arg(printable(word))));
        }
        // Any other failure is a value given to a flag or missing after an option.
        return answer(CommandLine::Mode::Error, errorText(printable(valueErrorText(parser.errorText()))));
    }
    // The game takes no positional argument; only the first one is reported.
    if (!parser.positionalArguments().isEmpty())
        return answer(CommandLine::Mode::Error, errorText(QStringLiteral("argomento inatteso: %1")
                                                              .arg(printable(parser.positionalArguments().first()))));
    // The order sets precedence: help, then version, then record, so "-h -v" prints the help.
    if (parser.isSet(QStringLiteral("help")))
        return answer(CommandLine::Mode::Help, helpText());
    if (parser.isSet(QStringLiteral("version")))
        return answer(CommandLine::Mode::Version, versionText());
    if (parser.isSet(QStringLiteral("record"))) {
        CommandLine command = answer(CommandLine::Mode::Record, QString());
        command.json = parser.isSet(QStringLiteral("json"));
        return command;
    }
    // --json without --record is an error here.
    if (parser.isSet(QStringLiteral("json")))
        return answer(CommandLine::Mode::Error,
                      errorText(QStringLiteral("l'opzione --json vale solo con --record o con --odds")));
    // With no option set, a default-constructed CommandLine is returned: the case the help
    // describes as starting the game.
    return {};
}

QStringList argumentList(int argc, const char *const *argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    // Each argument is decoded in the locale's encoding, and argv[0] stays at index 0.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString printable(const QString &text, bool keepLineBreaks)
{
    QString out = text;
    // Every control character becomes '?', so echoed text cannot carry terminal control codes;
    // with keepLineBreaks, '\n' is kept.
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control && !(keepLineBreaks && c == QLatin1Char('\n')))
            c = QLatin1Char('?');
    return out;
}

DisplayEnvironment DisplayEnvironment::current()
{
    DisplayEnvironment e;
    e.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    e.x11Display = qEnvironmentVariable("DISPLAY");
    e.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    // WAYLAND_SOCKET is used when WAYLAND_DISPLAY is empty.
    if (e.waylandDisplay.isEmpty())
        e.waylandDisplay = qEnvironmentVariable("WAYLAND_SOCKET");
    // Without WAYLAND_DISPLAY a Wayland client looks for "wayland-0".
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // If XDG_RUNTIME_DIR is unset or empty, no default socket is looked for.
    e.waylandDefaultSocket = !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("wayland-0")));
    return e;
}

QString missingDisplayText(const QStringList &arguments, const DisplayEnvironment &environment)
{
    QStringList platforms = requestedPlatforms(arguments, environment);
    const bool chosen = !platforms.isEmpty();
    if (!chosen)
        platforms = {QStringLiteral("xcb"), QStringLiteral("wayland")};  // the desktop's default is one of them
    // Returns empty, meaning no complaint, as soon as one platform in order can reach its display;
    // the message is built only when none can.
    for (const QString &platform : platforms) {
        if (isX11(platform) && !x11DisplayOf(arguments, environment).isEmpty())
            return {};
        if (isWayland(platform) && waylandReachable(environment))
            return {};
        if (!isX11(platform) && !isWayland(platform))
            return {};  // not a desktop's: Qt tries it and says if it fails
    }
    QString text = QStringLiteral("borvantia: nessuno schermo a cui collegarsi");
    // The platform names appear only when the option or QT_QPA_PLATFORM chose them.
    if (chosen)
        text += QStringLiteral(" per il sistema grafico «%1»").arg(printable(platforms.join(QLatin1Char(';'))));
    return text + QStringLiteral(": la finestra del gioco non può aprirsi.\n") + withoutWindowHint();
}

QString platformFailedText(const QStringList &arguments, const DisplayEnvironment &environment)
{
    QStringList platforms = requestedPlatforms(arguments, environment);
    QString text;
    const QString display = x11DisplayOf(arguments, environment);
    // With no platform chosen, or xcb alone, and a display known, that display is blamed by name:
    // DISPLAY ":0" gives "lo schermo X11 «:0» non risponde".
    if ((platforms.isEmpty() || platforms == QStringList{QStringLiteral("xcb")}) && !display.isEmpty())
        text = QStringLiteral("borvantia: lo schermo X11 «%1» non risponde").arg(printable(display));
    else if (platforms.isEmpty())
        text = QStringLiteral("borvantia: il sistema grafico non si avvia");
    else
        text = QStringLiteral("borvantia: il sistema grafico «%1» non si avvia")
                   .arg(printable(platforms.join(QLatin1Char(';'))));
    return text + QStringLiteral(": la finestra del gioco non può aprirsi.\n") + withoutWindowHint();
}

}  // namespace borvantia
