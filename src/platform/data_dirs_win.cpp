// The shipped data's folders on Windows: no system-wide configuration folders to search.
#include "platform/data_dirs.h"

namespace frv::platform {

std::vector<std::string> SystemConfigDirs()
{
    return {};
}

} // namespace frv::platform
