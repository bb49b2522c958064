// The settings store: the per-user settings key read and written like an INI file, a subkey per section.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace frv {

inline constexpr const char* SettingsKeyPath = "SOFTWARE\\Fravelon";

// The text of value `name` of HKEY_CURRENT_USER\<keyPath>\<section> as TRegIniFile reads it, without opening (and
// so creating) the key: nullopt when the subkey or the value is missing; ERegistryException when it cannot be read.
std::optional<std::string> ReadSettingText(const std::string& keyPath, const std::string& section,
                                           const std::string& name);

// Bound to HKEY_CURRENT_USER\<keyPath>, which opening creates when missing (a failure is not reported).
// An empty section is the key itself. Errors are ERegistryException with the messages of the settings store.
class TRegIniFile {
public:
    explicit TRegIniFile(const std::string& keyPath = SettingsKeyPath);

    int32_t ReadInteger(const std::string& section, const std::string& name, int32_t defaultValue) const;
    std::string ReadString(const std::string& section, const std::string& name, const std::string& defaultValue) const;
    void WriteInteger(const std::string& section, const std::string& name, int32_t value) const;
    void WriteString(const std::string& section, const std::string& name, const std::string& value) const;

private:
    std::string keyPath_;
    bool opened_ = false;
};

} // namespace frv
