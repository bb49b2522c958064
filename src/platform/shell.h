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

// Why ShellOpen(file, parameters, directory) returned `result`, 32 or less: found again from the file system, and
// from the system's error of the last ShellOpen on this thread.
struct StartFailure {
    enum class Reason { NoProgram, NotAlongPath, NoSuchProgram, ProgramIsFolder, NotExecutable, NoGameFolder, SystemError };
    Reason reason = Reason::SystemError;
    std::string program; // as found, or as given when it was not
    std::string detail;  // NoGameFolder, SystemError: the system's own words
};
StartFailure ExplainStartFailure(const std::string& file, const std::string& directory, intptr_t result);

// What the system said when the last ShellOpen on this thread failed: its words (empty when it said nothing, or
// the start succeeded), and whether entering the game's folder was what failed.
struct SystemStartError {
    std::string words;
    bool inGameFolder = false;
};
SystemStartError LastStartError();

// Whether `path` is a file that this system would start as a program.
bool IsProgramFile(const std::string& path);

// The program that ShellOpen would start for `file` as one full path, every link followed, so that two names of one
// program are the same; empty when there is none.
std::string ProgramFullPath(const std::string& file);

} // namespace frv::platform
