// The shipped data's folders on Windows: no system-wide configuration folders to search.
#include "platform/data_dirs.h"

#include "platform/paths.h"

#include <filesystem>
#include <string>
#include <windows.h>

namespace frv::platform {

std::vector<std::string> SystemConfigDirs()
{
    return {};
}

std::string RunningProgramFolder()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return PathText(std::filesystem::path(buffer).parent_path());
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace frv::platform
