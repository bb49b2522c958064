// The game's mod folders and scripts. A game folder can come from anywhere (a network mount, a home folder of
// thousands of files): a listing stops after a fixed number of entries, over all the folders it reads.
#include "quake/game_folders.h"

#include "formats/text_encoding.h"
#include "platform/paths.h"
#include "platform/shell.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace frv {

namespace fs = std::filesystem;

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

// Calls `visit` with each entry of `folder` while `budget` lasts, one entry each; stops early when it returns true.
template <typename Visit> void forEntries(const fs::path& folder, int& budget, Visit visit)
{
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator() && budget > 0; it.increment(ec)) {
        --budget;
        if (visit(*it))
            return;
    }
}

bool isModContent(const fs::directory_entry& entry)
{
    const std::string name = platform::PathText(entry.path().filename());
    std::error_code ec;
    if (!entry.is_regular_file(ec))
        return false;
    if (endsWithIgnoringCase(name, ".pak") || endsWithIgnoringCase(name, ".pkz"))
        return true;
    return startsWithIgnoringCase(name, "game") &&
           (endsWithIgnoringCase(name, ".so") || endsWithIgnoringCase(name, ".dll") ||
            endsWithIgnoringCase(name, ".dylib"));
}

} // namespace

std::string GameFolder(const std::string& gamePath)
{
    const std::string program = platform::LocateProgram(gamePath);
    if (program.empty())
        return {};
    std::error_code ec;
    const fs::path real = fs::canonical(platform::TextPath(program), ec);
    return platform::PathText((ec ? platform::TextPath(program) : real).parent_path());
}

std::vector<std::string> ModFolders(const std::string& gameFolder)
{
    std::vector<std::string> mods;
    if (gameFolder.empty())
        return mods;
    int budget = EntriesPerListing;
    forEntries(platform::TextPath(gameFolder), budget, [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (!entry.is_directory(ec))
            return false;
        bool holdsGame = false;
        forEntries(entry.path(), budget,
                   [&](const fs::directory_entry& inside) { return holdsGame = isModContent(inside); });
        if (holdsGame)
            mods.push_back(platform::PathText(entry.path().filename()));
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
        const fs::path modFolder = platform::TextPath(gameFolder) / platform::TextPath(folder);
        forEntries(modFolder, budget, [&](const fs::directory_entry& entry) {
            const std::string name = platform::PathText(entry.path().filename());
            std::error_code ec;
            if (endsWithIgnoringCase(name, ".cfg") && entry.is_regular_file(ec))
                scripts.insert(name);
            return false;
        });
    }
    return {scripts.begin(), scripts.end()};
}

} // namespace frv
