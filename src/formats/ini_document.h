// A parsed view of one INI file's bytes, with the read and write rules of the Windows profile-file API.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frv::formats {

// One value to write: the three arguments of a write, which must outlive the call.
struct ValueWrite {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Why a write of `key` in `section` could not be read back as written: a line break or a NUL in any of the
// three, a key that would read as a section header (a leading "[") or split at its "=". Nullopt when it can.
std::optional<std::string_view> WhyUnwritable(std::string_view section, std::string_view key, std::string_view value);

// Only the section headers are indexed; entries are found by scanning one section's lines, so the index
// stays small next to the file whatever its shape.
class IniDocument {
public:
    // Takes the bytes over.
    static IniDocument Own(std::string bytes);
    // Reads `bytes` in place; they must outlive the document.
    static IniDocument Borrow(std::string_view bytes);

    // The value of the first `key` in the first `section` as the file holds it (trimmed, quotes kept);
    // nullopt when the section or the key is missing or the key's line has no "=". Names are compared
    // trimmed and without regard to ASCII case.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // The bytes of the file once `key` in `section` holds `value`; nullopt when that changes nothing or the
    // document cannot be written (a UTF-16 file, or a write that WhyUnwritable refuses).
    std::optional<std::string> WithValue(std::string_view section, std::string_view key, std::string_view value) const;
    // The bytes once every write is made in order, as WithValue after WithValue would make them, in one pass
    // over the file however many writes there are; nullopt when that changes nothing or any write is refused.
    std::optional<std::string> WithValues(const std::vector<ValueWrite>& writes) const;

    // A UTF-16 file is read through a UTF-8 copy and written back in UTF-16, in its own byte order, as the
    // profile-file API writes such a file; false for one whose UTF-16 would not come back byte for byte from that
    // copy (broken characters, an odd last byte).
    bool Writable() const { return !utf16_ || utf16Exact_; }

    // Named section headers, duplicates included.
    size_t SectionCount() const { return sections_.size(); }
    // Their names as the reads match them (trimmed), in file order.
    std::vector<std::string> SectionNames() const;

    // Bytes held, for the budget of a cache of parsed files.
    size_t MemoryUse() const;

private:
    struct Section {
        size_t nameBegin;
        size_t nameEnd;
    };

    IniDocument() = default;
    std::string_view text() const { return owned_ ? std::string_view(storage_) : borrowed_; }
    void index();
    // Where the lines of the first section of that name begin.
    std::optional<size_t> findSectionBody(std::string_view trimmedName) const;

    std::string storage_;
    std::string_view borrowed_;
    bool owned_ = false;
    bool utf16_ = false;
    bool utf16BigEndian_ = false;
    bool utf16Exact_ = false;
    size_t contentBegin_ = 0; // after a byte-order mark; the unnamed section's lines begin here
    // Headers with a non-empty name (an empty name always finds the unnamed section first). A deque: no
    // spare capacity and no copy while growing, so a file of nothing but headers stays within a few times
    // its size.
    std::deque<Section> sections_;
};

// Whether `asked`, a section argument, names the section that SectionNames lists as `listed`: trimmed, without
// regard to ASCII case, as the reads compare them.
bool SameSectionName(std::string_view listed, std::string_view asked);

// What reading `key` of `section` gives with a buffer of `bufferSize` bytes: the stored value, or the
// default (trailing spaces cut) when the document (may be null), the section or the key is missing; one
// pair of enclosing quotes removed; at most bufferSize - 1 bytes.
std::string ReadProfileValue(const IniDocument* document, std::string_view section, std::string_view key,
                             std::string_view defaultValue, size_t bufferSize);

} // namespace frv::formats
