#pragma once
// The record as `borvantia --record` prints it: in Italian for the player, or
// as JSON for a program. Dates are the local time of the machine.

#include <string>

#include "record/record.h"

namespace borvantia {

std::string recordText(const Record &r);
std::string recordJson(const Record &r);

// "14/12/2026 02:30", local time; "-" for no date.
std::string localDate(int64_t secondsSince1970);
// A money figure as the board shows it: "1234$", "-25$".
std::string dollarsText(int64_t amount);

}  // namespace borvantia
