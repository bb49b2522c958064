// The private-profile service on Windows: the system's own profile-file API, in its UTF-16 form. The file's bytes
// stay the core's: the API reads a file without a byte-order mark in the ANSI code page, and the text goes back
// to the core through the same code page. Our own bounds come first: a file over MaxPrivateProfileBytes, or no
// regular file, reads as missing and takes no write.
#include "platform/private_profile.h"

#include "formats/ini_document.h"
#include "platform/user_dir.h"
#include "platform/windows_text.h"

#include <windows.h>
// The system's 8-bit names for these calls would rename ours.
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#undef GetPrivateProfileSectionNames

namespace frv::platform {

namespace {

// The profile-file API takes C strings: an argument ends at its first NUL.
std::wstring wideCString(const std::string& s)
{
    return WideText(std::string_view(s.data(), s.find('\0') == std::string::npos ? s.size() : s.find('\0')));
}

// A list of NUL-terminated names that ends with an empty one, as the API fills a buffer.
std::vector<std::string> splitNameList(const std::wstring& list)
{
    std::vector<std::string> names;
    for (size_t start = 0; start < list.size() && list[start] != L'\0';) {
        const size_t end = list.find(L'\0', start);
        names.push_back(NarrowText(std::wstring_view(list).substr(start, end - start)));
        start = end == std::wstring::npos ? list.size() : end + 1;
    }
    return names;
}

} // namespace

ReadStatus CheckPrivateProfile(const std::string& fileName)
{
    const std::string name = fileName.substr(0, fileName.find('\0'));
    return CheckRegularFile(ResolveFileName(name), MaxPrivateProfileBytes);
}

// The API reads the file anew at each call (the system keeps a parsed copy while the file is unchanged), so the
// snapshot keeps only its name and whether it may be read at all.
PrivateProfileSnapshot::PrivateProfileSnapshot(const std::string& fileName)
    : status_(ReadStatus::Missing), path_(ResolveFileName(fileName.substr(0, fileName.find('\0'))))
{
    if (!path_.empty())
        status_ = CheckPrivateProfile(path_);
    readable_ = status_ == ReadStatus::Ok;
}

std::string PrivateProfileSnapshot::GetString(const std::string& section, const std::string& key,
                                              const std::string& defaultValue, size_t bufferSize) const
{
    const auto cString = [](const std::string& s) {
        return std::string_view(s.data(), s.find('\0') == std::string::npos ? s.size() : s.find('\0'));
    };
    if (!readable_ || bufferSize == 0)
        return formats::ReadProfileValue(nullptr, cString(section), cString(key), cString(defaultValue), bufferSize);
    // A character of the ANSI code page is one byte: a buffer of bufferSize characters holds as much as the
    // 8-bit call's buffer of bufferSize bytes.
    const DWORD size = static_cast<DWORD>(std::min<size_t>(bufferSize, 1u << 30));
    std::wstring buffer(size, L'\0');
    const DWORD length =
        GetPrivateProfileStringW(wideCString(section).c_str(), wideCString(key).c_str(),
                                 wideCString(defaultValue).c_str(), buffer.data(), size, WideText(path_).c_str());
    buffer.resize(length);
    std::string value = NarrowText(buffer);
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

std::vector<std::string> PrivateProfileSnapshot::SectionNames() const
{
    if (!readable_)
        return {};
    const std::wstring file = WideText(path_);
    for (DWORD size = 4096;; size *= 2) {
        std::wstring buffer(size, L'\0');
        const DWORD length = GetPrivateProfileSectionNamesW(buffer.data(), size, file.c_str());
        // A list that did not fit comes back cut, its length the buffer's less two.
        if (length + 2 < size || size >= (1u << 28)) {
            buffer.resize(length);
            return splitNameList(buffer);
        }
    }
}

// One call of the API for each write: the system rewrites the file each time, and a failure part-way leaves the
// writes before it made.
size_t WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& fileName)
{
    const std::string name = fileName.substr(0, fileName.find('\0'));
    const std::string path = ResolveFileName(name);
    if (path.empty() || writes.empty())
        return 0;
    const ReadStatus status = CheckRegularFile(path, MaxPrivateProfileBytes);
    if (status != ReadStatus::Ok && status != ReadStatus::Missing)
        return 0;
    // A read-only file is never written, also where the system would let an administrator through.
    const std::wstring file = WideText(path);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (status == ReadStatus::Ok && (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)))
        return 0;
    if (path != name)
        EnsureUserDir(); // the per-user folder is made when first written to
    size_t made = 0;
    for (const ProfileWrite& write : writes) {
        // What the file could not hold back as written (a line break, a key that reads as a section or splits at its
        // "=") is refused: it could add sections and keys of its own or hide others.
        if (formats::WhyUnwritable(write.section, write.key, write.value))
            break;
        if (!WritePrivateProfileStringW(wideCString(write.section).c_str(), wideCString(write.key).c_str(),
                                        wideCString(write.value).c_str(), file.c_str()))
            break;
        ++made;
    }
    return made;
}

} // namespace frv::platform
