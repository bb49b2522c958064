// Reading and rewriting the hive file's text, and the UTF-16 data of the string types in hex form.
#include "formats/hive_text.h"

#include "formats/text_encoding.h"

#include <cstdio>

namespace frv::formats {

namespace {

using Entry = HiveText::Entry;
using Kind = HiveText::Entry::Kind;

constexpr std::string_view Blanks = " \t";
constexpr std::string_view CurrentUserRoot = "HKEY_CURRENT_USER";
constexpr std::string_view OtherRoots[] = {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_USERS",
                                           "HKEY_CURRENT_CONFIG"};

bool startsWithName(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameNameIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::string_view trimLeft(std::string_view s)
{
    const size_t start = s.find_first_not_of(Blanks);
    return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

std::string_view trimRight(std::string_view s)
{
    const size_t end = s.find_last_not_of(Blanks);
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

std::string_view trim(std::string_view s)
{
    return trimRight(trimLeft(s));
}

std::string_view withoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::string_view lineEndOf(std::string_view raw)
{
    if (raw.ends_with("\r\n"))
        return "\r\n";
    if (raw.ends_with("\n"))
        return "\n";
    return {};
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        const size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::vector<std::string_view> splitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('\\', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

// The empty path is the root; otherwise no empty part and nothing that would break the line.
bool isKeyPath(std::string_view path)
{
    if (path.empty())
        return true;
    if (path.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    for (std::string_view part : splitPath(path))
        if (part.empty())
            return false;
    return true;
}

bool isUnder(std::string_view path, std::string_view keyPath)
{
    if (keyPath.empty() || SameNameIgnoringAsciiCase(path, keyPath))
        return true;
    return path.size() > keyPath.size() && path[keyPath.size()] == '\\' &&
           SameNameIgnoringAsciiCase(path.substr(0, keyPath.size()), keyPath);
}

std::optional<uint32_t> parseHex32(std::string_view digits)
{
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    return value;
}

bool isStringType(uint32_t type)
{
    return type == RegType::String || type == RegType::ExpandString || type == RegType::MultiString;
}

// A quoted text at the start of `s` with the escapes \\ and \"; returns the text and the position after the
// closing quote.
std::optional<std::pair<std::string, size_t>> parseQuoted(std::string_view s)
{
    std::string text;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '"')
            return std::make_pair(std::move(text), i + 1);
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"'))
            ++i;
        text += s[i];
    }
    return std::nullopt;
}

std::optional<std::string> parseByteList(std::string_view list)
{
    std::string bytes;
    list = trim(list);
    if (list.empty())
        return bytes;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        const std::string_view token =
            trim(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (token.empty() || token.size() > 2)
            return std::nullopt;
        const auto value = parseHex32(token);
        if (!value)
            return std::nullopt;
        bytes += static_cast<char>(*value);
        if (comma == std::string_view::npos)
            return bytes;
        start = comma + 1;
    }
}

std::optional<RegistryValue> parseData(std::string_view data)
{
    if (data.starts_with('"')) {
        auto quoted = parseQuoted(data);
        if (!quoted || !trim(data.substr(quoted->second)).empty())
            return std::nullopt;
        return RegistryValue{RegType::String, std::move(quoted->first)};
    }
    if (startsWithName(data, "dword:")) {
        const auto number = parseHex32(trim(data.substr(6)));
        if (!number)
            return std::nullopt;
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(*number >> shift & 0xFF);
        return RegistryValue{RegType::DWord, bytes};
    }
    uint32_t type = RegType::Binary;
    std::string_view list;
    if (startsWithName(data, "hex:")) {
        list = data.substr(4);
    } else if (startsWithName(data, "hex(")) {
        const size_t close = data.find(')');
        if (close == std::string_view::npos || close + 1 >= data.size() || data[close + 1] != ':')
            return std::nullopt;
        const auto number = parseHex32(data.substr(4, close - 4));
        if (!number)
            return std::nullopt;
        type = *number;
        list = data.substr(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = parseByteList(list);
    if (!bytes)
        return std::nullopt;
    if (isStringType(type))
        return RegistryValue{type, Utf16ToText(*bytes, ByteOrder::LittleEndian)};
    return RegistryValue{type, std::move(*bytes)};
}

// A value's name at the start of `s` ("@" for the default value); the name and the position after it.
std::optional<std::pair<std::string, size_t>> parseName(std::string_view s)
{
    if (s.starts_with('@'))
        return std::make_pair(std::string(), size_t{1});
    if (s.starts_with('"'))
        return parseQuoted(s);
    return std::nullopt;
}

// Where the data start after the name: after blanks, "=" and blanks; npos when there is no "=".
size_t dataStart(std::string_view s, size_t afterName)
{
    const size_t equals = s.find_first_not_of(Blanks, afterName);
    if (equals == std::string_view::npos || s[equals] != '=')
        return std::string_view::npos;
    const size_t data = s.find_first_not_of(Blanks, equals + 1);
    return data == std::string_view::npos ? s.size() : data;
}

Entry parseKeyLine(std::string_view line, std::string raw)
{
    Entry entry;
    entry.kind = Kind::BadKey;
    entry.raw = std::move(raw);
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos || !trim(line.substr(close + 1)).empty())
        return entry;
    const std::string_view inner = line.substr(1, close - 1);
    if (inner.empty() || inner.starts_with('-'))
        return entry;
    const std::vector<std::string_view> parts = splitPath(inner);
    for (std::string_view part : parts)
        if (part.empty())
            return entry;
    const std::string_view path = parts.size() > 1 ? inner.substr(parts[0].size() + 1) : std::string_view();
    if (SameNameIgnoringAsciiCase(parts[0], CurrentUserRoot)) {
        entry.currentUser = true;
    } else {
        bool known = false;
        for (std::string_view root : OtherRoots)
            known = known || SameNameIgnoringAsciiCase(parts[0], root);
        if (!known)
            return entry;
    }
    entry.kind = Kind::Key;
    entry.path = std::string(path);
    return entry;
}

std::string escapeQuoted(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// The data as "hex:" or "hex(N):" bytes, wrapped as the registry editor wraps them.
std::string renderHex(std::string head, std::string_view bytes, std::string_view newline)
{
    static const char digits[] = "0123456789abcdef";
    size_t lineLength = head.size();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        head += digits[b >> 4];
        head += digits[b & 0xF];
        lineLength += 2;
        if (i + 1 < bytes.size()) {
            head += ',';
            ++lineLength;
            if (lineLength >= 76) {
                head += '\\';
                head += newline;
                head += "  ";
                lineLength = 2;
            }
        }
    }
    return head;
}

std::optional<std::string> renderValue(std::string_view name, const RegistryValue& value, std::string_view newline)
{
    if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return std::nullopt;
    std::string line = name.empty() ? std::string("@=") : "\"" + escapeQuoted(name) + "\"=";
    const auto hexType = [&](uint32_t type) {
        char text[24];
        std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(type));
        return std::string(text);
    };
    if (value.type == RegType::String && IsValidUtf8(value.data) &&
        value.data.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) {
        line += "\"" + escapeQuoted(value.data) + "\"";
    } else if (value.type == RegType::DWord && value.data.size() == 4) {
        uint32_t number = 0;
        for (int k = 3; k >= 0; --k)
            number = number << 8 | static_cast<unsigned char>(value.data[static_cast<size_t>(k)]);
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
        line += text;
    } else if (value.type == RegType::Binary) {
        line = renderHex(line + "hex:", value.data, newline);
    } else if (isStringType(value.type)) {
        line = renderHex(line + hexType(value.type), TextToUtf16Le(value.data), newline);
    } else {
        line = renderHex(line + hexType(value.type), value.data, newline);
    }
    return line + std::string(newline);
}

Entry blankEntry(std::string_view newline)
{
    Entry entry;
    entry.kind = Kind::Blank;
    entry.raw = std::string(newline);
    return entry;
}

} // namespace

HiveText::HiveText()
{
    Entry header;
    header.kind = Kind::Header;
    header.raw = std::string(HiveHeader) + newline_;
    entries_.push_back(std::move(header));
    entries_.push_back(blankEntry(newline_));
}

HiveText HiveText::Parse(std::string_view content)
{
    std::string decoded;
    bool reencoded = false;
    if (content.size() >= 2 && static_cast<unsigned char>(content[0]) == 0xFF &&
        static_cast<unsigned char>(content[1]) == 0xFE) {
        decoded = Utf16ToText(content.substr(2), ByteOrder::LittleEndian);
        content = decoded;
        reencoded = true;
    }
    HiveText hive;
    hive.reencoded_ = reencoded;
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return hive;
    hive.entries_.clear();
    const std::vector<std::string_view> lines = splitLines(content);
    hive.newline_ = lines.front().ends_with("\r\n") ? "\r\n" : "\n";

    size_t next = 0;
    std::string_view first = withoutLineEnd(lines.front());
    if (first.starts_with("\xEF\xBB\xBF"))
        first.remove_prefix(3);
    if (SameNameIgnoringAsciiCase(trimRight(first), HiveHeader)) {
        Entry header;
        header.kind = Kind::Header;
        header.raw = std::string(lines.front());
        hive.entries_.push_back(std::move(header));
        next = 1;
    } else {
        hive.headerMissing_ = true;
    }

    bool inBlock = false;
    while (next < lines.size()) {
        const std::string_view body = trimLeft(withoutLineEnd(lines[next]));
        Entry entry;
        entry.raw = std::string(lines[next]);
        ++next;
        if (trimRight(body).empty()) {
            entry.kind = Kind::Blank;
        } else if (body.starts_with(';')) {
            entry.kind = Kind::Comment;
        } else if (body.starts_with('[')) {
            entry = parseKeyLine(body, std::move(entry.raw));
            inBlock = true;
        } else if (auto name = parseName(body)) {
            const size_t start = dataStart(body, name->second);
            std::string logical(body);
            bool complete = true;
            if (start != std::string_view::npos && startsWithName(body.substr(start), "hex")) {
                // Hex data go on over the next line while a line ends in a backslash.
                std::string_view line = body;
                for (;;) {
                    const std::string_view kept = trimRight(line);
                    if (!kept.ends_with('\\'))
                        break;
                    if (next >= lines.size()) {
                        complete = false;
                        break;
                    }
                    logical.resize(logical.size() - (line.size() - kept.size()) - 1);
                    line = trimLeft(withoutLineEnd(lines[next]));
                    logical += line;
                    entry.raw += lines[next];
                    ++next;
                }
            }
            std::optional<RegistryValue> value;
            if (complete && start != std::string_view::npos)
                value = parseData(std::string_view(logical).substr(start));
            if (value && inBlock) {
                entry.kind = Kind::Value;
                entry.name = std::move(name->first);
                entry.value = std::move(*value);
            }
        }
        hive.entries_.push_back(std::move(entry));
    }
    return hive;
}

bool HiveText::HasKey(std::string_view keyPath) const
{
    if (!isKeyPath(keyPath))
        return false;
    if (keyPath.empty())
        return true;
    for (const Entry& entry : entries_)
        if (entry.kind == Kind::Key && entry.currentUser && isUnder(entry.path, keyPath))
            return true;
    return false;
}

size_t HiveText::findKeyBlock(std::string_view keyPath) const
{
    size_t found = std::string::npos;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].kind == Kind::Key && entries_[i].currentUser &&
            SameNameIgnoringAsciiCase(entries_[i].path, keyPath))
            found = i;
    return found;
}

size_t HiveText::findValueEntry(std::string_view keyPath, std::string_view name) const
{
    size_t found = std::string::npos;
    bool inKey = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.kind == Kind::Key || entry.kind == Kind::BadKey)
            inKey = entry.kind == Kind::Key && entry.currentUser && SameNameIgnoringAsciiCase(entry.path, keyPath);
        else if (entry.kind == Kind::Value && inKey && SameNameIgnoringAsciiCase(entry.name, name))
            found = i; // the last one wins, as in an import
    }
    return found;
}

std::optional<RegistryValue> HiveText::FindValue(std::string_view keyPath, std::string_view name) const
{
    const size_t index = findValueEntry(keyPath, name);
    if (index == std::string::npos)
        return std::nullopt;
    return entries_[index].value;
}

std::string HiveText::spelledKeyPath(std::string_view keyPath) const
{
    const std::vector<std::string_view> parts = splitPath(keyPath);
    std::vector<std::string> spelled(parts.begin(), parts.end());
    std::vector<bool> settled(parts.size(), false);
    for (const Entry& entry : entries_) {
        if (entry.kind != Kind::Key || !entry.currentUser || entry.path.empty())
            continue;
        const std::vector<std::string_view> existing = splitPath(entry.path);
        for (size_t i = 0; i < parts.size() && i < existing.size() && SameNameIgnoringAsciiCase(parts[i], existing[i]);
             ++i) {
            if (!settled[i])
                spelled[i] = std::string(existing[i]);
            settled[i] = true;
        }
    }
    std::string path;
    for (const std::string& part : spelled)
        path += (path.empty() ? "" : "\\") + part;
    return path;
}

void HiveText::endLine(size_t index)
{
    std::string& raw = entries_[index].raw;
    if (raw.ends_with('\r'))
        raw += '\n'; // a carriage return was already part of the line's end when it was read
    else if (!raw.ends_with('\n'))
        raw += newline_;
}

void HiveText::endLastLine()
{
    if (!entries_.empty())
        endLine(entries_.size() - 1);
}

size_t HiveText::appendKeyBlock(std::string_view keyPath)
{
    endLastLine();
    if (!entries_.empty() && entries_.back().kind != Kind::Blank)
        entries_.push_back(blankEntry(newline_));
    Entry key;
    key.kind = Kind::Key;
    key.currentUser = true;
    key.path = spelledKeyPath(keyPath);
    key.raw = "[" + std::string(CurrentUserRoot) + (key.path.empty() ? "" : "\\") + key.path + "]" + newline_;
    entries_.push_back(std::move(key));
    entries_.push_back(blankEntry(newline_));
    return entries_.size() - 2;
}

bool HiveText::AddKey(std::string_view keyPath)
{
    if (!isKeyPath(keyPath))
        return false;
    if (!HasKey(keyPath))
        appendKeyBlock(keyPath);
    return true;
}

bool HiveText::SetValue(std::string_view keyPath, std::string_view name, const RegistryValue& value)
{
    if (!isKeyPath(keyPath))
        return false;
    const size_t existing = findValueEntry(keyPath, name);
    if (existing != std::string::npos) {
        Entry& entry = entries_[existing];
        if (entry.value == value)
            return true;
        auto line = renderValue(entry.name, value, newline_);
        if (!line)
            return false;
        // The replaced line keeps its own ending (none when it was the file's last, unended line).
        line->resize(line->size() - newline_.size());
        entry.raw = *line + std::string(lineEndOf(entry.raw));
        entry.value = value;
        return true;
    }
    auto line = renderValue(name, value, newline_);
    if (!line)
        return false;
    size_t block = findKeyBlock(keyPath);
    if (block == std::string::npos)
        block = appendKeyBlock(keyPath);
    // After the key's last value, before the blank lines and comments that lead to the next block. Never after
    // a line not understood: one that ends in a backslash would take the new line into it.
    size_t after = block;
    for (size_t i = block + 1; i < entries_.size(); ++i) {
        const Kind kind = entries_[i].kind;
        if (kind == Kind::Key || kind == Kind::BadKey)
            break;
        if (kind == Kind::Value)
            after = i;
    }
    endLine(after);
    Entry entry;
    entry.kind = Kind::Value;
    entry.raw = std::move(*line);
    entry.name = std::string(name);
    entry.value = value;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(after + 1), std::move(entry));
    return true;
}

std::string HiveText::Text() const
{
    std::string text;
    if (headerMissing_)
        text = std::string(HiveHeader) + newline_ + newline_;
    for (const Entry& entry : entries_)
        text += entry.raw;
    return text;
}

std::vector<std::string> HiveText::DamagedLines() const
{
    std::vector<std::string> lines;
    for (const Entry& entry : entries_) {
        if (entry.kind == Kind::Damaged || entry.kind == Kind::BadKey) {
            std::string_view raw = entry.raw;
            raw.remove_suffix(lineEndOf(raw).size());
            lines.emplace_back(raw);
        }
    }
    return lines;
}

bool HiveText::IsDamaged() const
{
    if (headerMissing_ || reencoded_)
        return true;
    for (const Entry& entry : entries_)
        if (entry.kind == Kind::Damaged || entry.kind == Kind::BadKey)
            return true;
    return false;
}

} // namespace frv::formats
