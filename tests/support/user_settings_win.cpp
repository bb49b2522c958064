// The settings are the system's registry; HKEY_CURRENT_USER is turned to a key of the test's own.
#include "support/user_settings.h"

#include "formats/hive_text.h"
#include "platform/registry.h"
#include "platform/windows_text.h"
#include "settings/settings_store.h"

#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>
#include <windows.h>

namespace frv::test {

namespace {

namespace RegType = formats::RegType;

// The keys and values that a test's export may set.
struct KnownValues {
    // Key path below HKEY_CURRENT_USER; write() creates it only when the export holds it, and
    // read() starts from SettingsKeyPath alone.
    const char* key;
    std::vector<const char*> names;
};
// A function-local static built on first call; write() walks it in this order and copies only
// these keys and value names, so anything else an export holds is dropped.
const std::vector<KnownValues>& knownValues()
{
    static const std::vector<KnownValues> known = {
        {"SOFTWARE\\Fravelon", {"Lang"}},
        {"SOFTWARE\\Fravelon\\Window", {"FormState", "FormTop", "FormLeft", "FormWidth", "FormHeight"}},
        {"SOFTWARE\\Fravelon\\LastQuake", {"file"}},
    };
    return known;
}

// Every key and value below `keyPath`, into `hive`.
void exportKey(const std::string& keyPath, formats::HiveText& hive)
{
    // A key that cannot be opened adds nothing to the hive, so read() then finds no key and
    // returns an empty text.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, platform::WideText(keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    hive.AddKey(keyPath);
    std::vector<std::string> valueNames;
    std::vector<std::string> subkeys;
    // The enumerations take the buffer length in characters and overwrite it with the name's
    // length, which is why each pass resets `size`.
    wchar_t name[16384];
    // Enumeration by index stops at the first failure, normally when the index passes the last
    // value.
    for (DWORD i = 0;; ++i) {
        DWORD size = std::size(name);
        if (RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        valueNames.push_back(platform::NarrowText({name, size}));
    }
    for (DWORD i = 0;; ++i) {
        DWORD size = std::size(name);
        if (RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.push_back(platform::NarrowText({name, size}));
    }
    // All names are gathered first so this handle is closed before any value is read or any subkey
    // is visited.
    RegCloseKey(key);
    for (const std::string& valueName : valueNames) {
        platform::RegistryValue value;
        if (platform::QueryCurrentUserValue(keyPath, valueName, value) != platform::RegistryStatus::Ok)
            continue;
        // The registry ends a string with a NUL, which an export does not show.
        if (value.type == RegType::String && !value.data.empty() && value.data.back() == '\0')
            value.data.pop_back();
        hive.SetValue(keyPath, valueName, value);
    }
    // Depth first: a key's values come before its subkeys' keys.
    for (const std::string& subkey : subkeys)
        exportKey(keyPath + "\\" + subkey, hive);
}

} // namespace

// The random number in the name keeps one object's key apart from another's, and the override
// sends every later HKEY_CURRENT_USER call of this process into that key; either step failing
// throws.
UserSettings::UserSettings(std::string userDir) : userDir_(std::move(userDir))
{
    keyName_ = L"Software\\Fravelon tests\\" + std::to_wstring(std::random_device()());
    HKEY root = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyName_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root,
                        nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, root) != ERROR_SUCCESS)
        throw std::runtime_error("cannot set aside HKEY_CURRENT_USER for a test");
    root_ = root;
}

UserSettings::~UserSettings()
{
    // The override is undone first, so the delete below runs against the real HKEY_CURRENT_USER,
    // where keyName_ was created.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(static_cast<HKEY>(root_));
    RegDeleteTreeW(HKEY_CURRENT_USER, keyName_.c_str());
}

void UserSettings::remove()
{
    // Deletes through root_ directly, inside this object's own key.
    RegDeleteTreeW(static_cast<HKEY>(root_), platform::WideText(SettingsKeyPath).c_str());
}

void UserSettings::write(const std::string& exported)
{
    // Clearing first means a value missing from the export does not outlive an earlier write().
    remove();
    const formats::HiveText hive = formats::HiveText::Parse(exported);
    for (const KnownValues& known : knownValues()) {
        // A known key present in the export is created even when none of its listed values are, so
        // read() finds it.
        if (hive.HasKey(known.key))
            platform::CreateCurrentUserKey(known.key);
        for (const char* name : known.names)
            if (const auto value = hive.FindValue(known.key, name))
                platform::SetCurrentUserValue(known.key, name, *value);
    }
}

std::string UserSettings::read() const
{
    formats::HiveText hive;
    exportKey(SettingsKeyPath, hive);
    return hive.HasKey(SettingsKeyPath) ? hive.Text() : std::string();
}

} // namespace frv::test
