// The current user's registry hive on Windows: the system's registry, below HKEY_CURRENT_USER. String data travel
// in UTF-16 and reach the core in the ANSI code page, as the registry's 8-bit calls hand them out.
#include "platform/registry.h"

#include "platform/windows_text.h"

#include <windows.h>

namespace frv::platform {

namespace {

// Owns one registry handle that RegCreateKeyExW or RegOpenKeyExW fills through out(), and closes
// it when the object goes out of scope. Copying is deleted so the handle is closed exactly once.
class Key {
public:
    Key() = default;
    ~Key()
    {
        if (key_)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Only these three types hold UTF-16 text that must be converted. Every other type's bytes pass
// through unchanged in both directions.
bool isStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The data as the core holds them: a string type's UTF-16 in the ANSI code page (NULs kept), the rest as they are.
std::string coreData(DWORD type, const std::string& bytes)
{
    if (!isStringType(type))
        return bytes;
    // The byte count is halved and rounded down, so an odd trailing byte is dropped. For example,
    // 7 bytes give 3 wide characters and 6 copied bytes.
    std::wstring wide(bytes.size() / 2, L'\0');
    memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
    return NarrowText(wide);
}

// Turns the core's text back into UTF-16 with a terminating NUL. A REG_MULTI_SZ whose text already
// ends in NUL gets none added. For example, REG_SZ "abc" gives L"abc\0" (8 bytes), and
// REG_MULTI_SZ "a\0" stays L"a\0" (4 bytes).
std::string registryData(const RegistryValue& value)
{
    if (!isStringType(value.type))
        return value.data;
    std::wstring wide = WideText(value.data);
    if (value.type != REG_MULTI_SZ || wide.empty() || wide.back() != L'\0')
        wide.push_back(L'\0');
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

} // namespace

// Creates the key below HKEY_CURRENT_USER, or opens it if it already exists. The handle is closed
// on return. An empty path or one with an embedded NUL fails before any registry call.
RegistryStatus CreateCurrentUserKey(const std::string& keyPath)
{
    Key key;
    if (keyPath.empty() || keyPath.find('\0') != std::string::npos)
        return RegistryStatus::Failed;
    return RegCreateKeyExW(HKEY_CURRENT_USER, WideText(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_READ | KEY_WRITE, nullptr, key.out(), nullptr) == ERROR_SUCCESS
               ? RegistryStatus::Ok
               : RegistryStatus::Failed;
}

RegistryStatus QueryCurrentUserValue(const std::string& keyPath, const std::string& name, RegistryValue& value)
{
    Key key;
    // Opened with query access only. A missing key is reported as NotFound rather than Failed.
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, WideText(keyPath).c_str(), 0, KEY_QUERY_VALUE, key.out());
    if (status == ERROR_FILE_NOT_FOUND)
        return RegistryStatus::NotFound;
    if (status != ERROR_SUCCESS)
        return RegistryStatus::Failed;
    const std::wstring valueName = WideText(name);
    // Starts with 256 bytes. On ERROR_MORE_DATA, `size` holds the bytes needed, so the buffer
    // grows to that and the query runs again. Eight attempts allow for the value growing between
    // calls; after that the result is Failed.
    std::string bytes(256, '\0');
    DWORD type = REG_NONE;
    for (int attempt = 0; attempt < 8; ++attempt) {
        DWORD size = static_cast<DWORD>(bytes.size());
        status = RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                                  &size);
        if (status == ERROR_MORE_DATA) {
            bytes.resize(size);
            continue;
        }
        if (status == ERROR_FILE_NOT_FOUND)
            return RegistryStatus::NotFound;
        if (status != ERROR_SUCCESS)
            return RegistryStatus::Failed;
        // Trims the buffer to the bytes actually written.
        bytes.resize(size);
        value = RegistryValue{type, coreData(type, bytes)};
        return RegistryStatus::Ok;
    }
    return RegistryStatus::Failed;
}

RegistryStatus SetCurrentUserValue(const std::string& keyPath, const std::string& name, const RegistryValue& value)
{
    // Creating the key first makes any missing parts of the path. It is then reopened with only
    // KEY_SET_VALUE access. A name containing NUL is rejected.
    if (name.find('\0') != std::string::npos || CreateCurrentUserKey(keyPath) != RegistryStatus::Ok)
        return RegistryStatus::Failed;
    Key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, WideText(keyPath).c_str(), 0, KEY_SET_VALUE, key.out()) != ERROR_SUCCESS)
        return RegistryStatus::Failed;
    const std::string data = registryData(value);
    return RegSetValueExW(key.get(), WideText(name).c_str(), 0, value.type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS
               ? RegistryStatus::Ok
               : RegistryStatus::Failed;
}

} // namespace frv::platform
