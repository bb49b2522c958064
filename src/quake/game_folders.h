// What lies beside the game: its mod folders and their scripts, offered as completions of the Game and Exec fields.
#pragma once

#include <string>
#include <vector>

namespace frv {

// The folder of the game that GO would start for `gamePath` (a bare name is found along PATH), with links followed
// so that a launcher link leads to the engine's own folder; empty when there is no such program.
std::string GameFolder(const std::string& gamePath);

// The mod folders in `gameFolder`, "baseq2" included: its sub-folders that hold a game library (game*.so, .dll or
// .dylib) or pak files (*.pak, *.pkz), in alphabetical order.
std::vector<std::string> ModFolders(const std::string& gameFolder);

// The scripts (*.cfg) of mod folder `mod` and of "baseq2" in `gameFolder`, by their names in their mod folder,
// each once, in alphabetical order.
std::vector<std::string> ExecScripts(const std::string& gameFolder, const std::string& mod);

} // namespace frv
