// The current user's registry hive: keys, and values with their types, read and written one at a time.
#pragma once

#include <cstdint>
#include <string>

namespace frv::platform {

// Value types, numbered as the registry numbers them.
namespace RegType {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t String = 1;
inline constexpr uint32_t ExpandString = 2;
inline constexpr uint32_t Binary = 3;
inline constexpr uint32_t DWord = 4;
inline constexpr uint32_t MultiString = 7;
inline constexpr uint32_t QWord = 11;
} // namespace RegType

// The data of the string types (String, ExpandString, MultiString) are our 8-bit text, as the registry's
// 8-bit interface hands them out; the data of every other type are the raw bytes.
struct RegistryValue {
    uint32_t type = RegType::None;
    std::string data;
    bool operator==(const RegistryValue&) const = default;
};

enum class RegistryStatus { Ok, NotFound, Failed };

// Key paths lie below HKEY_CURRENT_USER, their parts joined by backslashes ("SOFTWARE\\Fravelon\\Window").
// Key and value names match without regard to letter case and keep the spelling they were created with.

// Ok when the key exists or was created with its missing parents; Failed when the hive cannot be written or
// the path is no key path.
RegistryStatus CreateCurrentUserKey(const std::string& keyPath);

// NotFound when the key or the value does not exist; Failed when the hive exists but cannot be read.
RegistryStatus QueryCurrentUserValue(const std::string& keyPath, const std::string& name, RegistryValue& value);

// Sets the value, replacing any earlier value of that name whatever its type (the key is created when
// missing); Failed when the hive cannot be written or the name cannot be stored.
RegistryStatus SetCurrentUserValue(const std::string& keyPath, const std::string& name, const RegistryValue& value);

} // namespace frv::platform
