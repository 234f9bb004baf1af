// The command line: what each argument list asks for, read without any
// application object (the program parses before it touches a display).

#include <QtTest>

#include <set>
#include <string>

#include "desktop/command_line.h"
#include "core/rule_constants.h"
#include "odds/odds_cli.h"

using namespace borvantia;
using Mode = CommandLine::Mode;

// Registers the parser's mode enum with Qt's meta-type system, which QTest::addColumn<Mode> and
// QFETCH(Mode, ...) need before modes_data can hold it in a column.
Q_DECLARE_METATYPE(CommandLine::Mode)

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // Each data slot fills a table whose rows its namesake runs once each; this one pairs an
    // argument list with the expected mode and a piece of text the parser must produce.
    void modes_data();
    void modes();
    void helpAndVersionTexts();
    void helpFiguresFromTheGamesConstants();
    void manPageAsTheCodeSays();
    void argvInTheLocaleEncoding();
    void oddsArgumentsLeaveQtsOwnOut();
    void echoedWordsWithoutControlCharacters_data();
    void echoedWordsWithoutControlCharacters();
    void noDisplayToOpenTheWindowOn_data();
    void noDisplayToOpenTheWindowOn();
    void windowSystemThatDoesNotStart_data();
    void windowSystemThatDoesNotStart();
};

namespace {

// Builds an argv-like list whose first word is the program name, so the parser sees what a real
// invocation passes and must skip element 0; the other words are read as UTF-8, which lets rows
// carry accents and control bytes.
QStringList args(std::initializer_list<const char *> list)
{
    QStringList out{QStringLiteral("borvantia")};
    for (const char *a : list)
        out << QString::fromUtf8(a);
    return out;
}

// What every refusal to open the window ends with.
const QString kWithoutWindow = QStringLiteral(
    ": la finestra del gioco non può aprirsi.\n"
    "Per giocare serve uno schermo grafico: impostate la variabile DISPLAY (X11) o WAYLAND_DISPLAY (Wayland).\n"
    "Senza finestra, la tabella delle probabilità: borvantia --odds\n");

}  // namespace

// Rows cover the game, help, version, odds and record modes, Qt's own options passed through, and
// the errors; each Error row names the part of the message that must appear.
void CommandLineTest::modes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("no option: the game") << args({}) << Mode::Play << QString();
    QTest::newRow("--help") << args({"--help"}) << Mode::Help << "--version";
    QTest::newRow("-h") << args({"-h"}) << Mode::Help << "--help";
    QTest::newRow("--version") << args({"--version"}) << Mode::Version << BORVANTIA_VERSION;
    QTest::newRow("-v") << args({"-v"}) << Mode::Version << BORVANTIA_VERSION;
    // Help outranks version whatever their order, so a list with both answers with the usage text,
    // which contains "Uso:".
    QTest::newRow("help wins over version") << args({"--version", "--help"}) << Mode::Help << "Uso:";
    // Short flags may be packed into one word; with -v and -h together help again takes
    // precedence.
    QTest::newRow("compacted -vh") << args({"-vh"}) << Mode::Help << "Uso:";
    QTest::newRow("unknown long option") << args({"--fullscreen"}) << Mode::Error << "opzione sconosciuta: --fullscreen";
    QTest::newRow("unknown short option") << args({"-x"}) << Mode::Error << "opzione sconosciuta: -x";
    // Qt's own options are the toolkit's: accepted and left to it, with their values.
    QTest::newRow("restored by the session manager") << args({"-session", "1a2b3c4d"}) << Mode::Play << QString();
    QTest::newRow("-platform") << args({"-platform", "offscreen"}) << Mode::Play << QString();
    QTest::newRow("--style=") << args({"--style=fusion", "-reverse"}) << Mode::Play << QString();
    QTest::newRow("-style and -stylesheet") << args({"-style", "fusion", "-stylesheet", "x.qss"}) << Mode::Play
                                           << QString();
    QTest::newRow("X11 options") << args({"-display", ":0", "-name", "b", "-nograb", "--qwindowtitle", "B"})
                                 << Mode::Play << QString();
    // A toolkit option and its value are stepped over without hiding a later game option:
    // --version still selects Version mode.
    QTest::newRow("toolkit option beside --version") << args({"-session", "x", "--version"}) << Mode::Version
                                                     << BORVANTIA_VERSION;
    // The word after -session is its value even when it looks like --help, so no help is shown and
    // the game plays.
    QTest::newRow("a toolkit value that looks like an option") << args({"-session", "--help"}) << Mode::Play
                                                               << QString();
    // A value-taking toolkit option as the last word has nothing to consume, and that is an error
    // rather than Play.
    QTest::newRow("toolkit option without its value") << args({"-session"}) << Mode::Error
                                                      << "manca il valore dell'opzione -session";
    QTest::newRow("-qmljsdebugger takes its value after =") << args({"-qmljsdebugger=port:1234,block"}) << Mode::Play
                                                            << QString();
    // -qmljsdebugger is accepted only with its value after "="; alone it is treated as unknown,
    // and the message ends right after the word.
    QTest::newRow("a bare -qmljsdebugger is no option") << args({"-qmljsdebugger"}) << Mode::Error
                                                        << "opzione sconosciuta: -qmljsdebugger\n";
    // An option that takes a value takes the next word, whatever it looks like.
    QTest::newRow("-title --odds is a title") << args({"-title", "--odds"}) << Mode::Play << QString();
    QTest::newRow("-display --version is a display") << args({"-display", "--version"}) << Mode::Play
                                                     << QString();
    // Options whose value comes as the next word reject the "=" form, and the message names the
    // word only up to the "=".
    QTest::newRow("no = form where Qt takes none") << args({"-session=x"}) << Mode::Error
                                                   << "opzione sconosciuta: -session\n";
    // After "--" nothing is read as an option, not even a toolkit one, so -reverse becomes a stray
    // argument.
    QTest::newRow("toolkit option after --") << args({"--", "-reverse"}) << Mode::Error
                                             << "argomento inatteso: -reverse";
    // Errors name the whole word typed.
    QTest::newRow("-help is one word") << args({"-help"}) << Mode::Error << "opzione sconosciuta: -help\n";
    // -vh is unpacked, yet one unknown letter makes the whole packed word unknown, and the error
    // echoes all of it.
    QTest::newRow("-vx is one word") << args({"-vx"}) << Mode::Error << "opzione sconosciuta: -vx\n";
    QTest::newRow("--bogus=1") << args({"--bogus=1"}) << Mode::Error << "opzione sconosciuta: --bogus\n";
    // An unknown option beside --help makes the line an error; help is not printed.
    QTest::newRow("unknown beside --help") << args({"--help", "--nope"}) << Mode::Error << "--nope";
    QTest::newRow("a value for a flag") << args({"--version=2"}) << Mode::Error
                                        << "l'opzione --version non accetta un valore";
    QTest::newRow("a value for a short flag") << args({"-h=x"}) << Mode::Error << "l'opzione -h non accetta un valore";
    QTest::newRow("a stray argument") << args({"Player0"}) << Mode::Error << "argomento inatteso: Player0";
    QTest::newRow("after --") << args({"--", "--help"}) << Mode::Error << "argomento inatteso: --help";
    // Even an empty word counts as an unexpected argument; the row checks only the phrase, since
    // the echoed word is empty.
    QTest::newRow("an empty argument") << args({""}) << Mode::Error << "argomento inatteso";
    // Options placed before --odds are still accepted as the odds sheet's, and the mode is Odds
    // with no text.
    QTest::newRow("the odds sheet reads its own options")
        << args({"--stake", "5", "--odds"}) << Mode::Odds << QString();
    QTest::newRow("--record") << args({"--record"}) << Mode::Record << QString();
    // --json may come before --record; modes() checks the json flag it sets.
    QTest::newRow("--record --json") << args({"--json", "--record"}) << Mode::Record << QString();
    // --json without --record is refused with its own message.
    QTest::newRow("--json alone") << args({"--json"}) << Mode::Error << "--json vale solo con --record";
    QTest::newRow("--record takes no value") << args({"--record=x"}) << Mode::Error
                                             << "l'opzione --record non accetta un valore";
    QTest::newRow("--odds after -- is an argument") << args({"--", "--odds"}) << Mode::Error
                                                    << "argomento inatteso: --odds";
}

// Runs one row: parses, checks the mode and the mentioned text, then the rules each mode carries
// for its text, json flag and exit status.
void CommandLineTest::modes()
{
    QFETCH(QStringList, arguments);
    QFETCH(Mode, mode);
    QFETCH(QString, mentions);
    const CommandLine command = parseCommandLine(arguments);
    QCOMPARE(command.mode, mode);
    QVERIFY2(command.text.contains(mentions), qPrintable(command.text));
    // Play mode must print nothing before the window opens.
    if (mode == Mode::Play)
        QVERIFY(command.text.isEmpty());
    // The json flag follows exactly whether the literal word --json was in the list.
    if (mode == Mode::Record)
        QCOMPARE(command.json, arguments.contains(QStringLiteral("--json")));
    // Every error starts with the program name and points to borvantia --help.
    if (mode == Mode::Error)
        QVERIFY2(command.text.startsWith(QStringLiteral("borvantia: "))
                     && command.text.contains(QStringLiteral("borvantia --help")),
                 qPrintable(command.text));
    // The shell reads success from 0: an answer to --help or --version is
    // one; a line the game does not understand ends with 2.
    if (mode == Mode::Help || mode == Mode::Version)
        QCOMPARE(command.status, 0);
    if (mode == Mode::Error)
        QCOMPARE(command.status, 2);
}

// Looks for each help line with two leading spaces and a trailing space, the shape of an entry in
// the option list rather than a word in running prose.
void CommandLineTest::helpAndVersionTexts()
{
    // Every option the parser accepts is explained, one per line, and the
    // texts end with a newline so that a shell prompt follows on its own line.
    const QString help = parseCommandLine({QStringLiteral("borvantia"), QStringLiteral("-h")}).text;
    for (const QString &line : {QStringLiteral("  -h, --help "), QStringLiteral("  -v, --version "),
                                QStringLiteral("  --odds "), QStringLiteral("  --hold a,b,c,d,e ")})
        QVERIFY2(help.contains(line), qPrintable(help));
    QVERIFY(help.endsWith(QLatin1Char('\n')));
    const QString version = parseCommandLine({QStringLiteral("borvantia"), QStringLiteral("--version")}).text;
    // Adjacent string literals join at compile time, so the first line must be exactly the name,
    // the version macro and a newline.
    QVERIFY2(version.startsWith(QStringLiteral("Borvantia " BORVANTIA_VERSION "\n")), qPrintable(version));
    QVERIFY(version.contains(QStringLiteral("GPL")));
    QVERIFY(version.endsWith(QLatin1Char('\n')));
}

// The odds options' lines of --help: their defaults and ranges are the
// game's own (the replay runs the request's spins, 500000, not a figure
// typed into the help).
void CommandLineTest::helpFiguresFromTheGamesConstants()
{
    // Compares against the parser's help text, so the check covers what --help really prints.
    const QString help = parseCommandLine({QStringLiteral("borvantia"), QStringLiteral("--help")}).text;
    // A default-built OddsRequest carries the defaults the odds command uses, so a changed default
    // shows up in the comparisons below.
    const OddsRequest given;
    // Both the help and the sought text are simplified, which collapses runs of spaces and line
    // breaks, so column padding and wrapping never cause a mismatch.
    const auto has = [&](const std::string &text) {
        return help.simplified().contains(QString::fromStdString(text).simplified());
    };
    // For each entry in the odds option table, the help must show its name with any value name,
    // for example "--stake B", and its default in the form "(10 se non data)" when it has one.
    for (const OddsOptionHelp &option : oddsOptionTable()) {
        QVERIFY2(has(option.name + (option.valueName.empty() ? "" : " " + option.valueName)), option.name.c_str());
        if (option.byDefault)
            QVERIFY2(has("(" + std::to_string(*option.byDefault) + " " + option.notGiven + ")"), option.name.c_str());
    }
    QVERIFY(has("--replay-spins N i giri del gioco rigiocato per ogni modo di giocare (" +
                std::to_string(given.replaySpins) + " se non dato)"));
    // Ties the advertised replay default to the game's own spin constant.
    QCOMPARE(given.replaySpins, kPullAtOnceSpins);
    QVERIFY(has("--stake B la puntata da " + std::to_string(kMinStake) + " a " + std::to_string(kMaxStake) + " (" +
                std::to_string(given.stake) + " se non data)"));
    QVERIFY(has("--level L il livello del bonus da 1 a " + std::to_string(kLevels) + " (" +
                std::to_string(given.level) + " se non dato)"));
    QVERIFY(has("(da 1 a " + std::to_string(kSymbols) + ")"));
    QVERIFY(has("rigiocato (" + std::to_string(given.seed) + " se non dato)"));
    // The same lines as the player reads them, written out here: a figure
    // wrong in the table the help is printed from shows.
    for (const char *line : {"--stake B la puntata da 1 a 100 (10 se non data)",
                             "--level L il livello del bonus da 1 a 4 (1 se non dato)",
                             "--hold a,b,c,d,e i cinque simboli dei rulli (da 1 a 17): quali tenere",
                             "--seed S il seme del generatore per --simulate e per il gioco rigiocato (1 se non dato)",
                             "--replay-spins N i giri del gioco rigiocato per ogni modo di giocare (500000 se non dato)"})
        QVERIFY2(has(line), line);
    // Every option the odds command reads is in the help.
    for (const char *name :
         {"--stake", "--level", "--hold", "--simulate", "--seed", "--replay-spins", "--threads", "--json"}) {
        // Because has() simplifies both sides, the outer spaces are trimmed here and the check
        // reduces to the name appearing in the help.
        QVERIFY2(has(std::string("  ") + name + " "), name);
        // Passes the option alone after --odds; only the unknown-option message is ruled out,
        // since a missing value may raise a different error.
        QVERIFY2(parseOddsOptions({"--odds", name}).error.find("opzione sconosciuta") == std::string::npos, name);
    }
}

// The manual page (packaging/borvantia.6) names every odds option, in the
// synopsis and with its own paragraph, with the defaults and ranges the code
// has, and every exit status the program ends with.
void CommandLineTest::manPageAsTheCodeSays()
{
    // The man page path comes from a build-time macro; the file must open for the test to
    // continue.
    QFile file(QStringLiteral(BORVANTIA_MAN_PAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // roff writes a literal hyphen as "\-", so option names are escaped that way before searching
    // the page.
    const auto roff = [](const std::string &option) {
        return QString::fromStdString(option).replace(QLatin1Char('-'), QStringLiteral("\\-"));
    };
    const qsizetype options = page.indexOf(QStringLiteral(".SH OPZIONI"));
    const qsizetype description = page.indexOf(QStringLiteral(".SH DESCRIZIONE"));
    // Both section headings must be found past the page's first character; indexOf returns -1 when
    // a heading is missing.
    QVERIFY(options > 0 && description > 0);
    // Everything before DESCRIZIONE counts as the synopsis, where every odds option must be named.
    const QString synopsis = page.left(description);
    // The paragraph of an option: from its tag to the next one.
    const auto paragraph = [&](const std::string &option) {
        // A paragraph ends at the next line starting with .TP, .PP or .SH.
        static const QRegularExpression next(QStringLiteral("\n\\.(TP|PP|SH)"));
        const QString tag = roff(option);
        qsizetype at = -1;
        // The tag is tried first as .BI (an option followed by its argument), then as .B alone on
        // its line (a bare flag); the first form found is used.
        for (const QString &form : {QStringLiteral(".BI %1 ").arg(tag), QStringLiteral(".B %1\n").arg(tag)})
            if (at < 0)
                at = page.indexOf(form, options);
        // An empty result makes the non-empty check below fail for that option.
        if (at < 0)
            return QString();
        const QRegularExpressionMatch end = next.match(page, at);
        // Without a following macro the length -1 takes the rest of the page; the text is
        // simplified so wrapped roff lines still match "(default notGiven)".
        return page.mid(at, end.hasMatch() ? end.capturedStart() - at : -1).simplified();
    };
    for (const OddsOptionHelp &option : oddsOptionTable()) {
        QVERIFY2(synopsis.contains(roff(option.name)), option.name.c_str());
        const QString text = paragraph(option.name);
        QVERIFY2(!text.isEmpty(), option.name.c_str());
        if (option.byDefault)
            QVERIFY2(text.contains(QStringLiteral("(%1 %2)").arg(*option.byDefault).arg(QString::fromStdString(option.notGiven))),
                     qPrintable(text));
    }
    QVERIFY(paragraph("--stake").contains(QStringLiteral("da %1 a %2").arg(kMinStake).arg(kMaxStake)));
    QVERIFY(paragraph("--level").contains(QStringLiteral("da 1 a %1").arg(kLevels)));
    QVERIFY(paragraph("--hold").contains(QStringLiteral("da 1 a %1").arg(kSymbols)));

    // "STATO D'USCITA": one tag for each status the program ends with.
    const qsizetype statuses = page.indexOf(QStringLiteral(".SH \"STATO D'USCITA\""));
    QVERIFY(statuses > 0);
    // Searching from one past the heading skips the heading itself and stops the section at the
    // next .SH.
    const QString section = page.mid(statuses, page.indexOf(QStringLiteral("\n.SH "), statuses + 1) - statuses);
    std::set<int> listed;
    // Each status is an entry made of a .TP line followed by a .B line holding only digits.
    static const QRegularExpression tag(QStringLiteral("\\.TP\\n\\.B (\\d+)\\n"));
    for (auto it = tag.globalMatch(section); it.hasNext();)
        listed.insert(it.next().captured(1).toInt());
    // Comparing sets means the page must list every status the program uses, and no other.
    const std::set<int> used{0, kNoDisplayStatus, kCommandLineErrorStatus, kOddsUsageError, kOddsWriteError,
                             kRecordUnreadableStatus};
    QCOMPARE(listed, used);
}

// argc is 2, so the terminating null pointer is not read; the accented option must come back whole
// and be echoed whole in the error.
void CommandLineTest::argvInTheLocaleEncoding()
{
    const char *argv[] = {"/usr/games/borvantia", "--città", nullptr};
    const QStringList list = argumentList(2, argv);
    QCOMPARE(list, (QStringList{QStringLiteral("/usr/games/borvantia"), QStringLiteral("--città")}));
    const CommandLine command = parseCommandLine(list);
    QCOMPARE(command.mode, Mode::Error);
    QVERIFY2(command.text.contains(QStringLiteral("--città")), qPrintable(command.text));
}

void CommandLineTest::oddsArgumentsLeaveQtsOwnOut()
{
    // Qt's options and their values are dropped from the list handed to the odds parser; the odds
    // words keep their order, and the program name is not included.
    const CommandLine command = parseCommandLine(args({"-style", "fusion", "--odds", "--stake", "5", "-reverse"}));
    QCOMPARE(command.mode, Mode::Odds);
    QCOMPARE(command.oddsArguments, (QStringList{"--odds", "--stake", "5"}));
}

// A word echoed in an error reaches the terminal with its control characters
// (escape sequences, line breaks, C1 codes, DEL) as "?".
void CommandLineTest::echoedWordsWithoutControlCharacters_data()
{
    // Each row gives one argument and the exact message line the error must contain.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    // ESC and BEL each turn into one "?", while the printable characters around them stay, so
    // "\x1b]0;" becomes "?]0;".
    QTest::newRow("escape sequence in an option") << args({"--\x1b]0;titolo\x07\x1b[2J"})
                                                   << "opzione sconosciuta: --?]0;titolo??[2J\n";
    QTest::newRow("line break in an argument") << args({"uno\ndue\rtre\tquattro"})
                                               << "argomento inatteso: uno?due?tre?quattro\n";
    QTest::newRow("C1 control and DEL") << args({"--x\u009b31m\x7f"}) << "opzione sconosciuta: --x?31m?\n";
    QTest::newRow("in the name of a short option") << args({"-\x1b"}) << "opzione sconosciuta: -?\n";
    QTest::newRow("accents stay") << args({"--perché"}) << "opzione sconosciuta: --perché\n";
}

void CommandLineTest::echoedWordsWithoutControlCharacters()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const CommandLine command = parseCommandLine(arguments);
    QCOMPARE(command.mode, Mode::Error);
    // The whole error text is fixed: prefix, the sanitised message line, then the line pointing to
    // --help.
    QCOMPARE(command.text, QStringLiteral("borvantia: ") + says + QStringLiteral("Per l'elenco delle opzioni: borvantia --help\n"));
    // With true as the second argument, line breaks pass through while ESC is still replaced.
    QCOMPARE(printable(QStringLiteral("a\x1b\nb\n"), true), QStringLiteral("a?\nb\n"));
}

// Whether a display is there to open the game's window on, judged before Qt
// is asked (which would abort without one): the platform chosen by -platform,
// else by QT_QPA_PLATFORM, else X11 or Wayland; the display by -display, else
// by the variables.
void CommandLineTest::noDisplayToOpenTheWindowOn_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("waylandZero");
    // An empty refusal means the display check finds nothing against opening the window.
    QTest::addColumn<QString>("refusal");  // empty: the window may try
    const QString none = QStringLiteral("borvantia: nessuno schermo a cui collegarsi");
    QTest::newRow("nothing set") << args({}) << "" << "" << "" << false << none;
    QTest::newRow("DISPLAY") << args({}) << "" << ":0" << "" << false << "";
    QTest::newRow("WAYLAND_DISPLAY") << args({}) << "" << "" << "wayland-1" << false << "";
    // With no variables set but the flag for Wayland's default socket on, a display counts as
    // present.
    QTest::newRow("Wayland's default socket") << args({}) << "" << "" << "" << true << "";
    QTest::newRow("-display") << args({"-display", ":1"}) << "" << "" << "" << false << "";
    // When a platform is chosen, only its own kind of display counts, and the refusal names the
    // platform between guillemets.
    QTest::newRow("X11 chosen, only Wayland there") << args({}) << "xcb" << "" << "wayland-1" << false
                                                    << none + " per il sistema grafico «xcb»";
    QTest::newRow("Wayland chosen, only X11 there") << args({}) << "wayland" << ":0" << "" << false
                                                    << none + " per il sistema grafico «wayland»";
    // In a semicolon-separated platform list, DISPLAY alone is enough to let the window try.
    QTest::newRow("a list falls back to X11") << args({}) << "wayland;xcb" << ":0" << "" << false << "";
    QTest::newRow("wayland-egl") << args({}) << "wayland-egl" << "" << "wayland-1" << false << "";
    // Text after the colon is the platform's options; only the name before it is quoted in the
    // refusal.
    QTest::newRow("platform with options") << args({}) << "xcb:nonsense" << "" << "" << false
                                           << none + " per il sistema grafico «xcb»";
    QTest::newRow("offscreen needs no display") << args({}) << "offscreen" << "" << "" << false << "";
    QTest::newRow("-platform offscreen") << args({"-platform", "offscreen"}) << "" << "" << "" << false << "";
    // A command-line platform, even in the --platform spelling, overrides the variable's
    // offscreen.
    QTest::newRow("-platform wins over the variable") << args({"--platform", "xcb"}) << "offscreen" << "" << ""
                                                      << false << none + " per il sistema grafico «xcb»";
    QTest::newRow("an unknown platform is Qt's to judge") << args({"-platform", "nosuch"}) << "" << "" << ""
                                                           << false << "";
    // After "--", -display is an argument, so its value gives no display.
    QTest::newRow("-display after --") << args({"--", "-display", ":1"}) << "" << "" << "" << false << none;
}

void CommandLineTest::noDisplayToOpenTheWindowOn()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(bool, waylandZero);
    QFETCH(QString, refusal);
    // The fields are platform, X11 display, Wayland display and the default-socket flag, in that
    // order.
    const DisplayEnvironment environment{platform, x11, wayland, waylandZero};
    const QString text = missingDisplayText(arguments, environment);
    // Every refusal gets the same closing advice appended; no refusal means an empty string.
    QCOMPARE(text, refusal.isEmpty() ? QString() : refusal + kWithoutWindow);
}

void CommandLineTest::windowSystemThatDoesNotStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("says");
    QTest::newRow("-display junk") << args({"-display", "junk"}) << "" << "" << "borvantia: lo schermo X11 «junk» non risponde";
    QTest::newRow("DISPLAY nobody answers") << args({}) << "" << ":77" << "borvantia: lo schermo X11 «:77» non risponde";
    QTest::newRow("X11 chosen") << args({}) << "xcb" << ":77" << "borvantia: lo schermo X11 «:77» non risponde";
    QTest::newRow("-platform nosuch") << args({"-platform", "nosuch"}) << "" << ":0"
                                      << "borvantia: il sistema grafico «nosuch» non si avvia";
    QTest::newRow("Wayland") << args({}) << "wayland" << "" << "borvantia: il sistema grafico «wayland» non si avvia";
    QTest::newRow("the default") << args({}) << "" << "" << "borvantia: il sistema grafico non si avvia";
    // The display name is sanitised like any echoed word before it is quoted.
    QTest::newRow("escapes in the display") << args({"-display", "\x1b[2J"}) << "" << ""
                                            << "borvantia: lo schermo X11 «?[2J» non risponde";
}

void CommandLineTest::windowSystemThatDoesNotStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, x11);
    QFETCH(QString, says);
    // No Wayland value or socket is given, so only the platform, the -display argument and DISPLAY
    // shape the message.
    const DisplayEnvironment environment{platform, x11, QString(), false};
    QCOMPARE(platformFailedText(arguments, environment), says + kWithoutWindow);
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
