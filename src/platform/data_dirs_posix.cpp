// The shipped data's folders on Linux and macOS.
#include "platform/data_dirs.h"

#include <cstdlib>
#include <filesystem>

namespace frv::platform {

std::vector<std::string> SystemConfigDirs()
{
    const char* variable = std::getenv("XDG_CONFIG_DIRS");
    const std::string list = variable && *variable ? variable : "/etc/xdg";
    std::vector<std::string> folders;
    size_t start = 0;
    for (;;) {
        const size_t colon = list.find(':', start);
        const std::string folder = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Relative entries are ignored, as the XDG base directory rules ask.
        if (!folder.empty() && folder[0] == '/')
            folders.push_back(folder + "/fravelon");
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return folders;
}

std::string RunningProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

} // namespace frv::platform
