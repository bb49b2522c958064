// The settings store over the current user's registry hive.
#include "settings/settings_store.h"

#include "formats/messages.h"
#include "platform/registry.h"
#include "store/errors.h"
#include "store/ini_store.h"
#include "store/number_rule.h"

#include <optional>

namespace frv {

namespace {

using platform::RegistryStatus;
using platform::RegistryValue;
namespace RegType = platform::RegType;

// An empty section gives the key itself. For example, section "Window" under SettingsKeyPath gives
// "SOFTWARE\\Fravelon\\Window".
std::string subkeyPath(const std::string& keyPath, const std::string& section)
{
    return section.empty() ? keyPath : keyPath + "\\" + section;
}

} // namespace

std::optional<std::string> ReadSettingText(const std::string& keyPath, const std::string& section,
                                           const std::string& name)
{
    RegistryValue value;
    switch (platform::QueryCurrentUserValue(subkeyPath(keyPath, section), name, value)) {
    case RegistryStatus::NotFound:
        return std::nullopt;
    case RegistryStatus::Failed:
        throw ERegistryException(Text(Message::SettingRead, {name}));
    case RegistryStatus::Ok:
        break;
    }
    // An empty value reads as "" whatever its registry type, because this check comes before the
    // type check.
    if (value.data.empty())
        return std::string();
    // Only String and ExpandString values are read as text. Any other non-empty type throws.
    if (value.type != RegType::String && value.type != RegType::ExpandString)
        throw ERegistryException(Text(Message::SettingType, {name}));
    // The text is cut at the first NUL, so stored data "abc\0" reads as "abc". Data without a NUL
    // is returned whole.
    return value.data.substr(0, value.data.find('\0'));
}

TRegIniFile::TRegIniFile(const std::string& keyPath) : keyPath_(keyPath)
{
    // A key that cannot be created leaves opened_ false. Reads then return their defaults without
    // touching the registry.
    opened_ = platform::CreateCurrentUserKey(keyPath_) == RegistryStatus::Ok;
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& name,
                                    const std::string& defaultValue) const
{
    if (!opened_)
        return defaultValue;
    return ReadSettingText(keyPath_, section, name).value_or(defaultValue);
}

int32_t TRegIniFile::ReadInteger(const std::string& section, const std::string& name, int32_t defaultValue) const
{
    if (!opened_)
        return defaultValue;
    const std::optional<std::string> text = ReadSettingText(keyPath_, section, name);
    // A missing value gives defaultValue. Present text is parsed by ReadIntegerText with the same
    // default.
    return text ? ReadIntegerText(*text, defaultValue) : defaultValue;
}

void TRegIniFile::WriteString(const std::string& section, const std::string& name, const std::string& value) const
{
    // Also when the key could not be opened: the write then creates it, and never goes anywhere else.
    const std::string path = subkeyPath(keyPath_, section);
    // The subkey is created on every write, so the first write to a section also creates it.
    if (platform::CreateCurrentUserKey(path) != RegistryStatus::Ok)
        throw ERegistryException(Text(Message::SettingKey, {section}));
    if (platform::SetCurrentUserValue(path, name, RegistryValue{RegType::String, value}) != RegistryStatus::Ok)
        throw ERegistryException(Text(Message::SettingWrite, {name}));
}

void TRegIniFile::WriteInteger(const std::string& section, const std::string& name, int32_t value) const
{
    // Integers are stored as strings, which is why ReadInteger reads them back through their text.
    WriteString(section, name, IntToStr(value));
}

} // namespace frv
