// The Windows C run-time's way of splitting a command line into arguments.
#pragma once

#include <string>
#include <vector>

namespace frv::formats {

// Splits a parameter text into arguments by the rules of the Windows C run-time: blanks and tabs separate,
// double quotes group, 2n backslashes before a quote give n backslashes and a quote that groups, 2n+1 give
// n backslashes and a literal quote, "" inside a group gives a literal quote.
std::vector<std::string> SplitCommandLine(const std::string& parameters);

} // namespace frv::formats
