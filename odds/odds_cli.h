#pragma once
// `borvantia --odds`: the machine's odds sheet on the command line, read and
// answered without any window or display.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "odds/odds_report.h"

namespace borvantia {

// The exit status of a bad option or value.
constexpr int kOddsUsageError = 2;
// The exit status when the sheet cannot be written (a closed or full output).
constexpr int kOddsWriteError = 1;

// True when the arguments (after the program's name) ask for the odds sheet.
bool isOddsCommand(const std::vector<std::string> &args);

// Reads the odds options: a request, or the Italian message of the first bad one.
struct OddsOptions {
    std::optional<OddsRequest> request;
    bool help = false;
    std::string error;
};
OddsOptions parseOddsOptions(const std::vector<std::string> &args);

// One option of `borvantia --odds`, as the help shows it: its value's name,
// what it does and, for an option that has one, the value taken when it is
// not given (from the request's own defaults).
struct OddsOptionHelp {
    std::string name;        // "--stake"
    std::string valueName;   // "B", empty for a flag
    std::string help;        // one or more lines, without the default
    std::optional<uint64_t> byDefault;
    std::string notGiven;    // "se non data" or "se non dato", with a default
};
const std::vector<OddsOptionHelp> &oddsOptionTable();

// The odds options, one per line, for the program's --help.
std::string oddsOptionsHelp();

// Runs `borvantia --odds ...` (the arguments after the program's name): the
// sheet on out, or a message on err and kOddsUsageError.
int runOddsCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace borvantia
