// Fuzzes the INI reader: arbitrary bytes are parsed and looked up, then one value is written into them and a
// new parse must find it, with no other line touched; and a few writes made in one pass must give what they give one
// at a time.
#include "formats/ini_document.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using frv::formats::IniDocument;
using frv::formats::ReadProfileValue;
using frv::formats::ValueWrite;

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Names and values that a write can store and a read can find again.
bool roundTrips(std::string_view section, std::string_view key, std::string_view value)
{
    for (std::string_view text : {section, key, value})
        if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            return false;
    const std::string_view name = trimmed(key);
    return name.find('=') == std::string_view::npos && (name.empty() || name.front() != '[');
}

} // namespace

// Input: three length bytes, then the section, key and value of one write, then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t lengths[3] = {size_t(data[0] % 16), size_t(data[1] % 16), size_t(data[2] % 24)};
    input.remove_prefix(3);
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        const size_t n = std::min(lengths[i], input.size());
        parts[i] = input.substr(0, n);
        input.remove_prefix(n);
    }
    const std::string_view section = parts[0], key = parts[1], value = parts[2];
    const std::string file(input);

    const IniDocument document = IniDocument::Borrow(file);
    const std::string before = ReadProfileValue(&document, section, key, "\x01", 1024);
    require(before.size() <= 1023);
    ReadProfileValue(&document, "GAME", "Path", "", 1024);
    ReadProfileValue(&document, "", "", "x", 8);
    ReadProfileValue(&document, section, "FlagValue3", "0", 2);

    const std::optional<std::string> written = document.WithValue(section, key, value);

    // Many writes in one pass leave what the same writes one at a time leave.
    const std::vector<ValueWrite> batch = {
        {section, key, value}, {"", key, section}, {key, section, value}, {section, key, "x"}, {"n", "k", value}};
    bool refused = !document.Writable();
    std::string oneAtATime = file;
    for (const ValueWrite& write : batch) {
        refused = refused || frv::formats::WhyUnwritable(write.section, write.key, write.value);
        if (std::optional<std::string> next = IniDocument::Borrow(oneAtATime).WithValue(write.section, write.key, write.value))
            oneAtATime = std::move(*next);
    }
    const std::optional<std::string> inOnePass = document.WithValues(batch);
    require(refused ? !inOnePass : inOnePass.value_or(file) == oneAtATime);
    if (!document.Writable() || !roundTrips(section, key, value)) {
        require(!written || document.Writable());
        return 0;
    }
    const std::string after = written.value_or(file);
    const IniDocument reparsed = IniDocument::Borrow(after);
    const std::optional<std::string_view> stored = reparsed.Value(section, key);
    require(stored.has_value() && *stored == trimmed(value));

    // Writing the same value again changes nothing.
    const std::optional<std::string> again = reparsed.WithValue(section, key, value);
    require(!again || *again == after);

    // Only one line changes: what differs between the old and the new bytes holds no line break of the old (in a
    // UTF-16 file, whose bytes hold zeros and line-break bytes inside other characters, that is not checked here).
    const bool utf16 = file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF");
    if (utf16)
        return 0;
    size_t prefix = 0;
    while (prefix < file.size() && prefix < after.size() && file[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < file.size() - prefix && suffix < after.size() - prefix &&
           file[file.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view replaced = std::string_view(file).substr(prefix, file.size() - prefix - suffix);
    require(replaced.find_first_of("\r\n") == std::string_view::npos);
    return 0;
}
