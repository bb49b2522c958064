// The private-profile (INI file) service: reads and writes one value of an INI file as the Windows
// profile-file API does.
#pragma once

#include <cstddef>
#include <string>

namespace frv::platform {

// The value of `key` in `section` of `fileName`, or `defaultValue` (trailing spaces cut, one pair of
// enclosing quotes removed), at most bufferSize - 1 bytes. A name without a folder is in the per-user folder.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, size_t bufferSize,
                                    const std::string& fileName);

// Sets `key` in `section` of `fileName` to `value`, creating the key, the section and the file when missing.
// False when the file cannot be written (it is then left as it was).
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& fileName);

} // namespace frv::platform
