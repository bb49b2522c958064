// How this system names files: the separators of a path, and the native names behind a file pattern written
// for Windows.
#pragma once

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

} // namespace frv::platform
