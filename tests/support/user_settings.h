// The user's settings whole, as the registry editor exports them, for the window tests that set them before a run
// and read them after it.
#pragma once

#include <string>

namespace frv::test {

// On Linux the hive file of the per-user folder; on Windows the system's registry, with HKEY_CURRENT_USER turned to
// a key of this object's own while it lives, so that no test reads or writes a user's settings.
class UserSettings {
public:
    explicit UserSettings(std::string userDir);
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    // Replaces the settings with those of an export (its header line included).
    void write(const std::string& exported);
    // The settings as an export; empty when there are none.
    std::string read() const;
    // No settings at all, as on a first start.
    void remove();

private:
    std::string userDir_;
    // Windows: the key that stands in for HKEY_CURRENT_USER, and its handle.
    std::wstring keyName_;
    void* root_ = nullptr;
};

} // namespace frv::test
