// Starting a program as the desktop shell's "open" would, and the Windows run-time's argument splitting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frv::platform {

// Starts `file` directly (never through a shell) with `parameters` split by SplitCommandLine, in
// `directory` (empty: the launcher's own), detached: no waiting, no zombie, standard input not the
// launcher's. Returns a value above 32 when the program started, 32 or less when it could not
// (missing, a folder, not executable).
intptr_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory);

// Splits a parameter text into arguments by the rules of the Windows C run-time: blanks and tabs separate,
// double quotes group, 2n backslashes before a quote give n backslashes and a quote that groups, 2n+1 give
// n backslashes and a literal quote, "" inside a group gives a literal quote.
std::vector<std::string> SplitCommandLine(const std::string& parameters);

} // namespace frv::platform
