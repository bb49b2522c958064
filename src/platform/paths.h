// How this system names files: the separators of a path, and the native names behind a file pattern written
// for Windows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace frv::platform {

// The characters after which a path's folder part ends: the backslash everywhere, and also the slash on Linux
// and macOS.
std::string_view PathSeparators();

// The patterns that a file-dialog pattern written for Windows stands for here: on Linux and macOS "*.*" is every
// file, and the Windows game executable's name also stands for the native engines' names.
std::vector<std::string> NativeFilePatterns(std::string_view pattern);

// A name from std::filesystem as the core's text, and back. On Windows the core's text is the ANSI code page, as
// the system's 8-bit calls use it, while std::filesystem's narrow names are UTF-8.
std::string PathText(const std::filesystem::path& path);
std::filesystem::path TextPath(const std::string& text);

} // namespace frv::platform
