// Profile files (*.frv): the live profile and the flag table to and from an INI file.
#pragma once

#include <string>

namespace frv {

// Writes the 12 "GAME" keys and the 96 "DMFLAGS" keys, then sets the caption to "FRV : " + fileName.
// A failed write raises Exception and stops at that key, leaving the caption.
void SaveProfile(const std::string& fileName);

// Reads the profile into the live profile and the flag table (defaults for what is missing), recounts the
// flags, sets the caption and clears Modified. Never fails.
void LoadProfile(const std::string& fileName);

// Empty when profile `fileName` can be read; else why not (missing, unreadable, too large), in the current
// language. A missing file is no problem unless `mustExist`.
std::string ProfileReadProblem(const std::string& fileName, bool mustExist = true);

// Whether `fileName` has the section of the profile fields: a file without it loads as an empty profile.
bool HasGameSection(const std::string& fileName);

} // namespace frv
