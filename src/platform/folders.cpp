// Folders through std::filesystem, with paths in our text on every system.
#include "platform/folders.h"

#include "platform/paths.h"

#include <filesystem>

namespace frv::platform {

namespace fs = std::filesystem;

void ForEachEntry(const std::string& folder, int& budget, const std::function<bool(const FolderEntry&)>& visit)
{
    std::error_code ec;
    fs::directory_iterator it(TextPath(folder), fs::directory_options::skip_permission_denied, ec);
    // The loop ends without error on the first failure to open or advance, and when budget reaches
    // 0. One budget can span several folders: with budget 3 and five entries, three are visited
    // and budget is left at 0.
    for (; !ec && it != fs::directory_iterator() && budget > 0; it.increment(ec)) {
        // The entry is counted before visit runs, so an entry whose visit stops the walk is still
        // charged.
        --budget;
        std::error_code kind;
        // When the entry's type cannot be found, kind takes the error and both flags read false.
        const FolderEntry entry{PathText(it->path().filename()), PathText(it->path()), it->is_directory(kind),
                                it->is_regular_file(kind)};
        if (visit(entry))
            return;
    }
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(TextPath(path), ec);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return PathText(TextPath(folder) / TextPath(name));
}

std::string ParentFolder(const std::string& path)
{
    return PathText(TextPath(path).parent_path());
}

std::string InCurrentFolder(const std::string& name)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(TextPath(name), ec);
    return ec ? name : PathText(absolute);
}

} // namespace frv::platform
