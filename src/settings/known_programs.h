// The game programs this user has chosen to start. A profile opened from outside (a double-click, `fravelon FILE`)
// starts its program at once only when it is one of them; any other is asked about first.
#pragma once

#include <string>

namespace frv {

// Below the settings key: one value per program, named by its full path and holding it.
inline constexpr const char* KnownProgramsSection = "KnownPrograms";

// The program that starting `gamePath` would run, as its full path with every link followed; empty when there is
// none.
std::string GameProgram(const std::string& gamePath);

// Whether `program` (a full path) has been remembered; a settings store that cannot be read knows none.
bool IsKnownProgram(const std::string& program);

// Remembers `program` unless it is known already. False when it could not be stored: the question then simply
// comes again next time.
bool RememberProgram(const std::string& program);

} // namespace frv
