// Byte texts as JSON strings that are always valid UTF-8.
#pragma once

#include <string>

namespace frv::cli {

// The text as a quoted JSON string. A text that is not valid UTF-8 (a profile written on Windows) is read as
// Windows-1252, as the window shows it, and its characters above 127 are written as \u escapes.
std::string jsonString(const std::string& bytes);

} // namespace frv::cli
