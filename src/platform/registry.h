// The current user's registry hive: keys, and values with their types, read and written one at a time.
#pragma once

#include "formats/registry_value.h"

#include <string>

namespace frv::platform {

using formats::RegistryValue;
namespace RegType = formats::RegType;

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
