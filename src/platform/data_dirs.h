// Where the data that comes with the program lies: the system's configuration folders, then the program's own
// data folder.
#pragma once

#include <string>
#include <vector>

namespace frv::platform {

// $XDG_CONFIG_DIRS (default /etc/xdg), each folder with "/fravelon" appended, most important first.
std::vector<std::string> SystemConfigDirs();

// The program's own data folder (<prefix>/share/fravelon), as the program found it from its own place at
// start-up; empty until it is told, so that the core on its own (and every test) reads no shipped data.
const std::string& ProgramDataDir();
void SetProgramDataDir(std::string folder);

// The folder of the running program's file; empty when the system does not say.
std::string RunningProgramFolder();

} // namespace frv::platform
