// The hive file's text in the registry editor's export format, kept line by line so that a rewrite changes only
// the lines of what was set and keeps every other byte (comments, blank lines, other keys, lines not understood).
#pragma once

#include "formats/registry_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frv::formats {

inline constexpr std::string_view HiveHeader = "Windows Registry Editor Version 5.00";

class HiveText {
public:
    // A new hive: the header line and a blank line.
    HiveText();
    // Never fails: what is not understood is kept as it stands and ignored by the reads.
    static HiveText Parse(std::string_view content);

    // Key paths below HKEY_CURRENT_USER, as in registry.h; the empty path is the hive's root.
    bool HasKey(std::string_view keyPath) const;
    std::optional<RegistryValue> FindValue(std::string_view keyPath, std::string_view name) const;
    // False when the path is no key path.
    bool AddKey(std::string_view keyPath);
    // Adds the key when missing. False when the path is no key path or the name cannot be written.
    bool SetValue(std::string_view keyPath, std::string_view name, const RegistryValue& value);

    std::string Text() const;

    // What a rewrite would set aside: lines not understood, a missing header, or a UTF-16 file that a rewrite
    // turns into UTF-8.
    std::vector<std::string> DamagedLines() const;
    bool HeaderMissing() const { return headerMissing_; }
    bool Reencoded() const { return reencoded_; }
    bool IsDamaged() const;

    struct Entry {
        enum class Kind : uint8_t { Header, Blank, Comment, Key, BadKey, Value, Damaged };
        Kind kind = Kind::Damaged;
        std::string raw;          // the bytes of the entry's lines, line ends included
        bool currentUser = false; // Key: a key of HKEY_CURRENT_USER (else of another root)
        std::string path;         // Key: its path below the root, as spelled in the file
        std::string name;         // Value: as spelled in the file, empty for the default value
        RegistryValue value;      // Value
    };

private:
    size_t findKeyBlock(std::string_view keyPath) const;
    size_t findValueEntry(std::string_view keyPath, std::string_view name) const;
    std::string spelledKeyPath(std::string_view keyPath) const;
    size_t appendKeyBlock(std::string_view keyPath);
    void endLine(size_t index);
    void endLastLine();

    std::vector<Entry> entries_;
    std::string newline_ = "\n";
    bool headerMissing_ = false;
    bool reencoded_ = false;
};

} // namespace frv::formats
