// Options of the command line: one table feeds both the parser and the
// Italian help text, so the two cannot disagree.

#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "slot/odds_cli.h"

namespace borvantia {

namespace {

struct GameOption {
    QStringList names;      // short name first, as the help shows them
    QString valueName;      // empty for a flag
    QString help;           // the line the help text gives it
};

const std::vector<GameOption> &optionTable()
{
    static const std::vector<GameOption> table{
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("mostra questo aiuto ed esce")},
        {{QStringLiteral("v"), QStringLiteral("version")}, {}, QStringLiteral("mostra la versione ed esce")},
    };
    return table;
}

QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString optionColumn(const GameOption &option)
{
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
    qsizetype width = 0;
    for (const GameOption &option : optionTable())
        width = std::max(width, optionColumn(option).size());
    QString text = QStringLiteral("Uso: borvantia [OPZIONE]\n"
                                  "     borvantia --odds [OPZIONI DELLA TABELLA]\n"
                                  "Slot machine a cinque rulli con un piccolo impero immobiliare.\n"
                                  "Senza opzioni avvia il gioco.\n\n"
                                  "Opzioni:\n");
    for (const GameOption &option : optionTable())
        text += QStringLiteral("  ") + optionColumn(option).leftJustified(width + 2) + option.help
                + QLatin1Char('\n');
    text += QStringLiteral("\nLa tabella delle probabilità della slot machine, senza finestra:\n")
            + QString::fromStdString(oddsOptionsHelp());
    text += QStringLiteral("\nManuale: man 6 borvantia\n"
                           "Segnalazioni: https://www.quercettasoft.example/borvantia/segnalazioni/\n");
    return text;
}

QString versionText()
{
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

enum class Toolkit { No, Yes, MissingValue };

// Whether arguments[i] is one of Qt's options; `consumed` counts the
// arguments it takes, its value included.
Toolkit toolkitOption(const QStringList &arguments, qsizetype i, qsizetype &consumed)
{
    QString word = arguments[i];
    if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-") || word == QLatin1String("--"))
        return Toolkit::No;
    word.remove(0, word.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? word : word.left(equals);
    for (const ToolkitOption &option : kToolkitOptions) {
        if (name != QLatin1String(option.name))
            continue;
        if (equals >= 0) {
            if (!option.valueAfterEquals)
                return Toolkit::No;
            consumed = 1;
            return Toolkit::Yes;
        }
        if (!option.takesValue) {
            consumed = 1;
            return option.valueAfterEquals ? Toolkit::No : Toolkit::Yes;
        }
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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments[i];
        if (word == QLatin1String("--"))
            break;
        if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-"))
            continue;
        if (word.startsWith(QLatin1String("--"))) {
            const QString name = word.mid(2).section(QLatin1Char('='), 0, 0);
            if (!known.contains(name))
                return word.section(QLatin1Char('='), 0, 0);
            continue;
        }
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

// Qt's parser reports a value given to a flag, or missing after an option, in
// English only: the same in Italian, naming the option.
QString valueErrorText(const QString &qtText)
{
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    const QString option = quoted.match(qtText).captured(1);
    if (!option.isEmpty() && qtText.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("l'opzione %1 non accetta un valore").arg(option);
    if (!option.isEmpty() && qtText.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("manca il valore dell'opzione %1").arg(option);
    return QStringLiteral("riga di comando non valida (%1)").arg(qtText);
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    std::vector<std::string> rest;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        rest.push_back(arguments[i].toStdString());
    if (isOddsCommand(rest))
        return {CommandLine::Mode::Odds, {}};

    // Qt's own options are the toolkit's business: they are set aside here and
    // reach the QApplication untouched.
    QStringList gameArguments{arguments.value(0)};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) {
            gameArguments << arguments.mid(i);
            break;
        }
        qsizetype consumed = 1;
        switch (toolkitOption(arguments, i, consumed)) {
        case Toolkit::Yes: i += consumed - 1; continue;
        case Toolkit::MissingValue:
            return {CommandLine::Mode::Error,
                    errorText(QStringLiteral("manca il valore dell'opzione %1").arg(arguments[i]))};
        case Toolkit::No: break;
        }
        gameArguments << arguments[i];
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    QStringList known;
    for (const GameOption &option : optionTable()) {
        parser.addOption(QCommandLineOption(option.names, option.help, option.valueName));
        known << option.names;
    }

    if (!parser.parse(gameArguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            QString word = unknownWord(gameArguments, known);
            if (word.isEmpty())
                word = dashed(parser.unknownOptionNames().first());
            return {CommandLine::Mode::Error, errorText(QStringLiteral("opzione sconosciuta: %1").arg(word))};
        }
        return {CommandLine::Mode::Error, errorText(valueErrorText(parser.errorText()))};
    }
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Mode::Error,
                errorText(QStringLiteral("argomento inatteso: %1").arg(parser.positionalArguments().first()))};
    if (parser.isSet(QStringLiteral("help")))
        return {CommandLine::Mode::Help, helpText()};
    if (parser.isSet(QStringLiteral("version")))
        return {CommandLine::Mode::Version, versionText()};
    return {};
}

QStringList argumentList(int argc, const char *const *argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace borvantia
