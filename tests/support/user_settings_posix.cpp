// The settings are the hive file of the per-user folder.
#include "support/user_settings.h"

#include "support/files.h"

namespace frv::test {

UserSettings::UserSettings(std::string userDir) : userDir_(std::move(userDir)) {}

UserSettings::~UserSettings() = default;

void UserSettings::write(const std::string& exported)
{
    writeFile(fs::path(userDir_) / "registry.reg", exported);
}

std::string UserSettings::read() const
{
    return readFile(fs::path(userDir_) / "registry.reg");
}

void UserSettings::remove()
{
    std::error_code ignored;
    fs::remove(fs::path(userDir_) / "registry.reg", ignored);
}

} // namespace frv::test
