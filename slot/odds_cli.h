#pragma once
// `borvantia --odds`: the machine's odds sheet on the command line, read and
// answered without any window or display.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "slot/odds_report.h"

namespace borvantia {

// The exit status of a bad option or value.
constexpr int kOddsUsageError = 2;

// True when the arguments (after the program's name) ask for the odds sheet.
bool isOddsCommand(const std::vector<std::string> &args);

// Reads the odds options: a request, or the Italian message of the first bad one.
struct OddsOptions {
    std::optional<OddsRequest> request;
    bool help = false;
    std::string error;
};
OddsOptions parseOddsOptions(const std::vector<std::string> &args);

// The odds options, one per line, for the program's --help.
std::string oddsOptionsHelp();

// Runs `borvantia --odds ...` (the arguments after the program's name): the
// sheet on out, or a message on err and kOddsUsageError.
int runOddsCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace borvantia
