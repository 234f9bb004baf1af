// The command line: what each argument list asks for, read without any
// application object (the program parses before it touches a display).

#include <QtTest>

#include "app/command_line.h"

using namespace borvantia;
using Mode = CommandLine::Mode;

// Registering Mode as a metatype lets it be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(CommandLine::Mode)

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void helpAndVersionTexts();
    void argvInTheLocaleEncoding();
};

// Each row holds the full argument list including the program name, the expected mode, and a text
// the result must contain. An empty mentions string matches any text.
void CommandLineTest::modes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("mentions");
    // The helper prepends "borvantia" as the program name, so each row lists only the options.
    const auto args = [](std::initializer_list<const char *> list) {
        QStringList out{QStringLiteral("borvantia")};
        for (const char *a : list)
            out << QString::fromUtf8(a);
        return out;
    };
    QTest::newRow("no option: the game") << args({}) << Mode::Play << QString();
    QTest::newRow("--help") << args({"--help"}) << Mode::Help << "--version";
    QTest::newRow("-h") << args({"-h"}) << Mode::Help << "--help";
    QTest::newRow("--version") << args({"--version"}) << Mode::Version << BORVANTIA_VERSION;
    QTest::newRow("-v") << args({"-v"}) << Mode::Version << BORVANTIA_VERSION;
    // Help wins whatever the order of the two flags, and also when they are compacted into -vh.
    QTest::newRow("help wins over version") << args({"--version", "--help"}) << Mode::Help << "Uso:";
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
    QTest::newRow("toolkit option beside --version") << args({"-session", "x", "--version"}) << Mode::Version
                                                     << BORVANTIA_VERSION;
    // Here "--help" is taken as the value of -session, so it asks for nothing and the game plays.
    QTest::newRow("a toolkit value that looks like an option") << args({"-session", "--help"}) << Mode::Play
                                                               << QString();
    QTest::newRow("toolkit option without its value") << args({"-session"}) << Mode::Error
                                                      << "manca il valore dell'opzione -session";
    // The trailing newline pins the end of the named option. The error names "-session", the part
    // before the '=', and not "-session=x".
    QTest::newRow("no = form where Qt takes none") << args({"-session=x"}) << Mode::Error
                                                   << "opzione sconosciuta: -session\n";
    // After "--" every argument is positional, toolkit options included, and any positional
    // argument is an error.
    QTest::newRow("toolkit option after --") << args({"--", "-reverse"}) << Mode::Error
                                             << "argomento inatteso: -reverse";
    // Errors name the whole word typed.
    QTest::newRow("-help is one word") << args({"-help"}) << Mode::Error << "opzione sconosciuta: -help\n";
    QTest::newRow("-vx is one word") << args({"-vx"}) << Mode::Error << "opzione sconosciuta: -vx\n";
    QTest::newRow("--bogus=1") << args({"--bogus=1"}) << Mode::Error << "opzione sconosciuta: --bogus\n";
    // An unknown option is an error even beside --help; help does not hide it.
    QTest::newRow("unknown beside --help") << args({"--help", "--nope"}) << Mode::Error << "--nope";
    QTest::newRow("a value for a flag") << args({"--version=2"}) << Mode::Error
                                        << "l'opzione --version non accetta un valore";
    QTest::newRow("a value for a short flag") << args({"-h=x"}) << Mode::Error << "l'opzione -h non accetta un valore";
    QTest::newRow("a stray argument") << args({"Player0"}) << Mode::Error << "argomento inatteso: Player0";
    QTest::newRow("after --") << args({"--", "--help"}) << Mode::Error << "argomento inatteso: --help";
    QTest::newRow("an empty argument") << args({""}) << Mode::Error << "argomento inatteso";
    // --stake and its value are taken as options of the odds sheet rather than rejected as
    // unknown.
    QTest::newRow("the odds sheet reads its own options")
        << args({"--stake", "5", "--odds"}) << Mode::Odds << QString();
    QTest::newRow("--odds after -- is an argument") << args({"--", "--odds"}) << Mode::Error
                                                    << "argomento inatteso: --odds";
}

void CommandLineTest::modes()
{
    QFETCH(QStringList, arguments);
    QFETCH(Mode, mode);
    QFETCH(QString, mentions);
    const CommandLine command = parseCommandLine(arguments);
    QCOMPARE(command.mode, mode);
    QVERIFY2(command.text.contains(mentions), qPrintable(command.text));
    // Play produces no text at all. Every error starts with the program name and points the user
    // to "borvantia --help".
    if (mode == Mode::Play)
        QVERIFY(command.text.isEmpty());
    if (mode == Mode::Error)
        QVERIFY2(command.text.startsWith(QStringLiteral("borvantia: "))
                     && command.text.contains(QStringLiteral("borvantia --help")),
                 qPrintable(command.text));
}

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
    // The version text's first line is "Borvantia " followed by the version and a newline.
    QVERIFY2(version.startsWith(QStringLiteral("Borvantia " BORVANTIA_VERSION "\n")), qPrintable(version));
    QVERIFY(version.contains(QStringLiteral("GPL")));
    QVERIFY(version.endsWith(QLatin1Char('\n')));
}

void CommandLineTest::argvInTheLocaleEncoding()
{
    // argumentList takes argc and argv as main receives them. The expected list shows the accented
    // option converted back intact.
    const char *argv[] = {"/usr/games/borvantia", "--città", nullptr};
    const QStringList list = argumentList(2, argv);
    QCOMPARE(list, (QStringList{QStringLiteral("/usr/games/borvantia"), QStringLiteral("--città")}));
    const CommandLine command = parseCommandLine(list);
    // An unknown option is still an error, and the error repeats the accented word unchanged.
    QCOMPARE(command.mode, Mode::Error);
    QVERIFY2(command.text.contains(QStringLiteral("--città")), qPrintable(command.text));
}

// QTEST_APPLESS_MAIN runs the tests without an application object, showing that parsing needs
// none.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
