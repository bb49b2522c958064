// Splitting the game's parameter text into arguments the way the Quake 2 engines read them back.
#pragma once

#include <string>
#include <vector>

namespace frv::formats {

// Splits a parameter text into arguments: blanks and tabs separate, except inside double quotes; a quoted
// stretch stays in its argument together with its quotes, which the game's console strips itself. A quote
// left open runs to the end. Nothing else is special: backslashes are ordinary bytes.
std::vector<std::string> SplitCommandLine(const std::string& parameters);

} // namespace frv::formats
