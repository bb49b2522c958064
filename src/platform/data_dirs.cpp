// The program's own data folder, as the program tells it at start-up, on every system.
#include "platform/data_dirs.h"

namespace frv::platform {

namespace {

std::string& programDataDir()
{
    static std::string folder;
    return folder;
}

} // namespace

const std::string& ProgramDataDir()
{
    return programDataDir();
}

void SetProgramDataDir(std::string folder)
{
    programDataDir() = std::move(folder);
}

} // namespace frv::platform
