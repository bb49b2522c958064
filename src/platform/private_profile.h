// The private-profile (INI file) service: reads and writes one value of an INI file as the Windows
// profile-file API does.
#pragma once

#include "platform/atomic_file.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace frv::formats {
class IniDocument;
}

namespace frv::platform {

// The largest INI file read or written: a larger one reads as a missing one (every read gives its default) and
// takes no write.
inline constexpr int64_t MaxPrivateProfileBytes = int64_t{64} << 20;

// Whether `fileName` can be read, without reading it: Missing when there is no such file, Unreadable when it is no
// regular file or cannot be opened, TooLarge over MaxPrivateProfileBytes. A name without a folder is in the per-user
// folder.
ReadStatus CheckPrivateProfile(const std::string& fileName);

// One reading of an INI file, parsed once: every read answers from that version of the file, however large and
// whatever the cache of parsed files keeps, so that loading a profile's 108 keys costs one parse.
class PrivateProfileSnapshot {
public:
    explicit PrivateProfileSnapshot(const std::string& fileName);
    // As GetPrivateProfileString and GetPrivateProfileSectionNames, from this reading.
    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
                          size_t bufferSize) const;
    std::vector<std::string> SectionNames() const;
    // Ok when the file was read; else why it reads as a missing one (a read that failed once the file was open
    // is Unreadable).
    ReadStatus Status() const { return status_; }

private:
    std::shared_ptr<const formats::IniDocument> document_;
    ReadStatus status_ = ReadStatus::Missing;
    // Where the system's own API reads the file by name at each call (Windows): the file, and whether it may be read.
    std::string path_;
    bool readable_ = false;
};

// The value of `key` in `section` of `fileName`, or `defaultValue` (trailing spaces cut, one pair of
// enclosing quotes removed), at most bufferSize - 1 bytes. A name without a folder is in the per-user folder. A
// file that CheckPrivateProfile finds not Ok reads as a missing one.
std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    size_t bufferSize, const std::string& fileName);

// Sets `key` in `section` of `fileName` to `value`, creating the key, the section and the file when missing.
// False when the file cannot be written or is over MaxPrivateProfileBytes (it is then left as it was).
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& fileName);

struct ProfileWrite {
    std::string section;
    std::string key;
    std::string value;
};

// Makes `writes` in order, as many WritePrivateProfileString calls would, in one locked rewrite of the file.
// Returns how many were made: all of them, or fewer when one is refused for a line break (those before it
// are made) or the file cannot be written (then none).
size_t WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& fileName);

// The names of the file's sections in file order, as the profile-file API lists them when asked for no section;
// none for a missing or unreadable file. A name without a folder is in the per-user folder.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName);

} // namespace frv::platform
