// Folders as the core reads them: their entries within a budget, and paths put together and taken apart.
#pragma once

#include <functional>
#include <string>

namespace frv::platform {

struct FolderEntry {
    std::string name; // the entry's name in its folder, in our text
    std::string path; // the folder's path and the name
    bool isFolder = false;
    bool isFile = false; // a regular file
};

// Calls `visit` with each entry of `folder` while `budget` lasts, one entry each; stops early when `visit` returns
// true. A folder that cannot be read has no entries.
void ForEachEntry(const std::string& folder, int& budget, const std::function<bool(const FolderEntry&)>& visit);

bool IsFolder(const std::string& path);

// `folder` and `name` joined by the system's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// `name` in the current folder, as an absolute path; `name` itself when the current folder cannot be known.
std::string InCurrentFolder(const std::string& name);

// The folder that holds `path`.
std::string ParentFolder(const std::string& path);

} // namespace frv::platform
