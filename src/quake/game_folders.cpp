// The game's mod folders and scripts. A game folder can come from anywhere (a network mount, a home folder of
// thousands of files): a listing stops after a fixed number of entries, over all the folders it reads.
#include "quake/game_folders.h"

#include "formats/text_encoding.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/shell.h"

#include <algorithm>
#include <set>

namespace frv {

namespace {

// Entries looked at by one listing, over all the folders it reads.
constexpr int EntriesPerListing = 8192;
constexpr std::string_view BaseMod = "baseq2";

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix)
{
    return name.size() >= suffix.size() &&
           formats::SameNameIgnoringAsciiCase(name.substr(name.size() - suffix.size()), suffix);
}

bool startsWithIgnoringCase(std::string_view name, std::string_view prefix)
{
    return name.size() >= prefix.size() && formats::SameNameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix);
}

bool isModContent(const platform::FolderEntry& entry)
{
    if (!entry.isFile)
        return false;
    const std::string& name = entry.name;
    if (endsWithIgnoringCase(name, ".pak") || endsWithIgnoringCase(name, ".pkz"))
        return true;
    return startsWithIgnoringCase(name, "game") &&
           (endsWithIgnoringCase(name, ".so") || endsWithIgnoringCase(name, ".dll") ||
            endsWithIgnoringCase(name, ".dylib"));
}

} // namespace

std::string GameFolder(const std::string& gamePath)
{
    // Links followed, so that a launcher link leads to the engine's own folder.
    std::string program = platform::ProgramFullPath(gamePath);
    if (program.empty())
        program = platform::LocateProgram(gamePath);
    return program.empty() ? std::string() : platform::ParentFolder(program);
}

std::vector<std::string> ModFolders(const std::string& gameFolder)
{
    std::vector<std::string> mods;
    if (gameFolder.empty())
        return mods;
    int budget = EntriesPerListing;
    const auto holdsGame = [&](const std::string& folder) {
        bool found = false;
        platform::ForEachEntry(folder, budget,
                               [&](const platform::FolderEntry& inside) { return found = isModContent(inside); });
        return found;
    };
    // The game's own folder first, by name: thousands of other folders must not use up the budget before it.
    const std::string base = platform::JoinPath(gameFolder, std::string(BaseMod));
    if (platform::IsFolder(base) && holdsGame(base))
        mods.emplace_back(BaseMod);
    platform::ForEachEntry(gameFolder, budget, [&](const platform::FolderEntry& entry) {
        if (entry.name != BaseMod && entry.isFolder && holdsGame(entry.path))
            mods.push_back(entry.name);
        return false;
    });
    std::sort(mods.begin(), mods.end());
    return mods;
}

std::vector<std::string> ExecScripts(const std::string& gameFolder, const std::string& mod)
{
    std::set<std::string> scripts;
    if (gameFolder.empty())
        return {};
    int budget = EntriesPerListing;
    for (const std::string& folder : {mod, std::string(BaseMod)}) {
        // A mod name is a folder name, never a way out of the game folder.
        if (folder.empty() || folder.find_first_of(platform::PathSeparators()) != std::string::npos || folder == "." ||
            folder == "..")
            continue;
        platform::ForEachEntry(platform::JoinPath(gameFolder, folder), budget, [&](const platform::FolderEntry& entry) {
            if (entry.isFile && endsWithIgnoringCase(entry.name, ".cfg"))
                scripts.insert(entry.name);
            return false;
        });
    }
    return {scripts.begin(), scripts.end()};
}

} // namespace frv
