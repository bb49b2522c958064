// The hive file's text in the registry editor's export format, kept as it was read with an index of its lines, so
// that a rewrite changes only the lines of what was set and keeps every other byte (comments, blank lines, other
// keys, lines not understood).
#pragma once

#include "formats/registry_value.h"

#include <cstdint>
#include <deque>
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

    // A new hive holding this one's keys and values and nothing else: no comments, blank lines or lines not
    // understood, and no value of a key line not understood.
    HiveText KeysAndValues() const;

    // What a rewrite would set aside: lines not understood, a missing header, or a UTF-16 file that a rewrite
    // turns into UTF-8.
    std::vector<std::string> DamagedLines() const;
    bool HeaderMissing() const { return headerMissing_; }
    bool Reencoded() const { return reencoded_; }
    bool IsDamaged() const;

private:
    // One line, or a run of lines that reads alike: blank and comment lines, lines not understood, a value with the
    // lines its hex data go on over. Only its place in text_ is held; names and data are read again when asked
    // for, so that memory stays a small multiple of the file's size whatever its shape.
    enum class Kind : uint8_t { Header, Inert, Key, BadKey, Value, Damaged };
    struct Entry {
        size_t begin;
        size_t size;
        Kind kind;
    };

    std::string_view bytesOf(const Entry& entry) const
    {
        return std::string_view(text_).substr(entry.begin, entry.size);
    }
    std::optional<std::string_view> currentUserPath(const Entry& entry) const;
    void append(Kind kind, size_t begin, size_t end);
    void replaceBytes(size_t index, std::string_view bytes);
    void insertEntry(size_t index, Kind kind, std::string_view bytes);
    bool endsWithBlankLine(size_t index) const;
    size_t findKeyBlock(std::string_view keyPath) const;
    size_t findValueEntry(std::string_view keyPath, std::string_view name) const;
    std::string spelledKeyPath(std::string_view keyPath) const;
    size_t appendKeyBlock(std::string_view keyPath);
    void endLine(size_t index);

    std::string text_;
    std::deque<Entry> entries_;
    std::string newline_ = "\n";
    bool headerMissing_ = false;
    bool reencoded_ = false;
    // The last entry is a value whose hex data go on past the end of the file: a line after it would be read as
    // more of them, so new lines go before it.
    bool unfinishedEnd_ = false;
};

} // namespace frv::formats
