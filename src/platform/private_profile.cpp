// What the private-profile service's calls share on every system.
#include "platform/private_profile.h"

namespace frv::platform {

std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    size_t bufferSize, const std::string& fileName)
{
    // Each call takes a fresh snapshot; reading many keys through one PrivateProfileSnapshot
    // avoids resolving the file again each time.
    return PrivateProfileSnapshot(fileName).GetString(section, key, defaultValue, bufferSize);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& fileName)
{
    // True only when exactly one write was made; a refused value or a failed write gives 0 and so
    // false.
    return WritePrivateProfileStrings({{section, key, value}}, fileName) == 1;
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName)
{
    return PrivateProfileSnapshot(fileName).SectionNames();
}

} // namespace frv::platform
