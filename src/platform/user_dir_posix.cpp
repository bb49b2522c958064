// The per-user folder on Linux and macOS.
#include "platform/user_dir.h"

#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace frv::platform {

std::string UserDir()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is taken; an empty or relative value falls through to the
    // home folder.
    if (config && *config == '/')
        return std::string(config) + "/fravelon";
    const char* home = std::getenv("HOME");
    std::string base;
    if (home && *home)
        base = home;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        base = pw->pw_dir;
    else
        base = "/tmp";
    return base + "/.config/fravelon";
}

bool EnsureUserDir()
{
    std::error_code ec;
    std::filesystem::create_directories(UserDir(), ec);
    // Errors stay in `ec` rather than throwing. Success means the path is now a folder, so a
    // folder that already existed also gives true.
    return std::filesystem::is_directory(UserDir(), ec);
}

std::string ResolveFileName(const std::string& name)
{
    // The empty name is returned unchanged, not turned into the folder itself.
    if (name.empty() || name.find_first_of(PathSeparators()) != std::string::npos)
        return name;
    return UserDir() + "/" + name;
}

std::string ProfileArgumentPath(const std::string& name)
{
    if (name.empty() || name.find_first_of(PathSeparators()) != std::string::npos)
        return name;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // present.
    if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
        return name;
    const std::filesystem::path absolute = std::filesystem::absolute(name, ec);
    // If the absolute path cannot be formed, the bare name is returned.
    return ec ? name : absolute.string();
}

bool IsDanglingLink(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
        return false;
    // status follows the link, so a missing target or a loop of links reads as not existing.
    return !std::filesystem::exists(std::filesystem::status(path, ec));
}

} // namespace frv::platform
