// Starting a program as the desktop shell's "open" would.
#pragma once

#include <cstdint>
#include <string>

namespace frv::platform {

// Starts `file` directly (never through a shell) with `parameters` split by SplitCommandLine (blanks separate, a
// quoted stretch stays one argument with its quotes), in
// `directory` (empty: the launcher's own), detached: no waiting, no zombie, standard input not the
// launcher's. Returns a value above 32 when the program started, 32 or less when it could not
// (missing, a folder, not executable).
intptr_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory);

// The program that ShellOpen would start for `file`: a name with a slash made absolute, a bare name the first
// executable file of that name along PATH; empty when there is none.
std::string LocateProgram(const std::string& file);

// The program that ShellOpen would start for `file` as one full path, every link followed, so that two names of one
// program are the same; empty when there is none.
std::string ProgramFullPath(const std::string& file);

} // namespace frv::platform
