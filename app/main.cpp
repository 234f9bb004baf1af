/*
 * Answers command-line options in the terminal, or starts the game. Options are parsed before Qt
 * starts. Help and version text go to stdout with status 0, and a parse error goes to stderr with
 * the command-line error status. The odds mode runs on the raw arguments, and only play mode
 * builds the QApplication, the platform and the form.
 */
#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/command_line.h"
#include "app/desktop_platform.h"
#include "slot/odds_cli.h"

namespace {

int print(std::FILE *stream, const QString &text, int status)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return status;
}

int play(int argc, char *argv[])
{
    QApplication app(argc, argv);
    borvantia::installAppDefaults(app);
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
    const borvantia::CommandLine command = borvantia::parseCommandLine(borvantia::argumentList(argc, argv));
    switch (command.mode) {
    case Mode::Help:
    case Mode::Version:
        return print(stdout, command.text, 0);
    case Mode::Error:
        return print(stderr, command.text, borvantia::kCommandLineErrorStatus);
    case Mode::Odds:
        // The program name is dropped, and the remaining arguments are passed as plain strings.
        return borvantia::runOddsCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    case Mode::Play:
        break;
    }
    return play(argc, argv);
}
