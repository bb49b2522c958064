// The per-user folder on Windows: Fravelon in the user's roaming application data (%APPDATA%).
#include "platform/user_dir.h"

#include "platform/paths.h"
#include "platform/windows_text.h"

#include <cstdlib>
#include <filesystem>
#include <shlobj.h>
#include <system_error>
#include <windows.h>

namespace frv::platform {

namespace {

// The variable first, as the system sets it for every session and as a test or a portable set-up can point it
// elsewhere; the known folder when it is unset.
std::string roamingAppData()
{
    if (const wchar_t* variable = _wgetenv(L"APPDATA"); variable && *variable)
        return NarrowText(variable);
    PWSTR known = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK)
        folder = NarrowText(known);
    CoTaskMemFree(known);
    return folder.empty() ? "." : folder;
}

} // namespace

std::string UserDir()
{
    return roamingAppData() + "\\Fravelon";
}

bool EnsureUserDir()
{
    std::error_code ec;
    const std::filesystem::path folder = TextPath(UserDir());
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

std::string ResolveFileName(const std::string& name)
{
    if (name.empty() || name.find_first_of(PathSeparators()) != std::string::npos)
        return name;
    return UserDir() + "\\" + name;
}

std::string ProfileArgumentPath(const std::string& name)
{
    if (name.empty() || name.find_first_of(PathSeparators()) != std::string::npos)
        return name;
    std::error_code ec;
    if (!std::filesystem::exists(TextPath(name), ec))
        return name;
    const std::filesystem::path absolute = std::filesystem::absolute(TextPath(name), ec);
    return ec ? name : PathText(absolute);
}

bool IsDanglingLink(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path name = TextPath(path);
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(name, ec)))
        return false;
    return !std::filesystem::exists(std::filesystem::status(name, ec));
}

} // namespace frv::platform
