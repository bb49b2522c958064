// The per-user folder, this system's stand-in for the Windows directory.
#pragma once

#include <string>

namespace frv::platform {

// $XDG_CONFIG_HOME/fravelon, or ~/.config/fravelon; not created here.
std::string UserDir();

// Creates the per-user folder (and its parents) when missing; false when that fails.
bool EnsureUserDir();

// A file name without a folder part (no backslash, no slash) names a file in the per-user folder;
// any other name is returned as it is.
std::string ResolveFileName(const std::string& name);

// A profile named on a command line: a name without a folder part that exists in the current folder (a link
// there too, whether or not what it names exists) is that file (as an absolute path); any other name is returned
// as it is, for ResolveFileName to place.
std::string ProfileArgumentPath(const std::string& name);

// Whether `path` is a symbolic link that leads to no file: its target is missing, or the links loop.
bool IsDanglingLink(const std::string& path);

} // namespace frv::platform
