// Reading and rewriting the hive file's text, and the UTF-16 data of the string types in hex form.
#include "formats/hive_text.h"

#include "formats/text_encoding.h"

#include <cstdio>

namespace frv::formats {

namespace {

// Only spaces and tabs count as blanks when trimming; line ends are handled separately.
constexpr std::string_view Blanks = " \t";
constexpr std::string_view CurrentUserRoot = "HKEY_CURRENT_USER";
// These roots are recognised so their key lines parse as keys, but only HKEY_CURRENT_USER keys are
// looked up or written.
constexpr std::string_view OtherRoots[] = {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_USERS",
                                           "HKEY_CURRENT_CONFIG"};

// Case-insensitive for ASCII, so "DWORD:" and "Hex(" match the lowercase prefixes.
bool startsWithName(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameNameIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::string_view trimLeft(std::string_view s)
{
    const size_t start = s.find_first_not_of(Blanks);
    // An all-blank or empty text trims to an empty view, never to npos arithmetic.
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

// Removes "\r\n", "\n", or a lone "\r" left at the end.
std::string_view withoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Empty for a last line that has no line end, so a replacement keeps the line unended.
std::string_view lineEndOf(std::string_view raw)
{
    if (raw.ends_with("\r\n"))
        return "\r\n";
    if (raw.ends_with("\n"))
        return "\n";
    return {};
}

// Where the line that starts at `begin` ends: after its line feed, or at the end of the text.
size_t lineEnd(std::string_view text, size_t begin)
{
    const size_t newline = text.find('\n', begin);
    return newline == std::string_view::npos ? text.size() : newline + 1;
}

// Empty parts are kept: "a\\\\b" gives "a", "", "b"; the empty path gives one empty part; a
// trailing backslash gives an empty last part.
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
    // The explicit length puts NUL into the set, which a plain literal would end before.
    if (path.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    for (std::string_view part : splitPath(path))
        if (part.empty())
            return false;
    return true;
}

// True for the key itself or any descendant, matched case-insensitively at a backslash.
// "Software\\Game" is under "Software", but "SoftwareX" is not. The empty path is over everything.
bool isUnder(std::string_view path, std::string_view keyPath)
{
    if (keyPath.empty() || SameNameIgnoringAsciiCase(path, keyPath))
        return true;
    return path.size() > keyPath.size() && path[keyPath.size()] == '\\' &&
           SameNameIgnoringAsciiCase(path.substr(0, keyPath.size()), keyPath);
}

// Takes one to eight hex digits with no prefix or sign, so the value always fits in 32 bits; a
// ninth digit is refused.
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

// Values of these three types are stored in hex form as UTF-16LE and kept as text in
// RegistryValue.
bool isStringType(uint32_t type)
{
    return type == RegType::String || type == RegType::ExpandString || type == RegType::MultiString;
}

// A quoted text at the start of `s` with the escapes \\ and \"; returns the text and the position after the
// closing quote.
std::optional<std::pair<std::string, size_t>> parseQuoted(std::string_view s)
{
    std::string text;
    // Starts at 1, taking s[0] as the opening quote. Other backslashes stay literal. `"a\"b" x`
    // gives a"b and position 6.
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '"')
            return std::make_pair(std::move(text), i + 1);
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"'))
            ++i;
        text += s[i];
    }
    return std::nullopt;
}

// Comma-separated tokens of one or two hex digits, with blanks allowed around them. " 0a, ff"
// gives bytes 0A FF, an empty list gives no bytes, and an empty token as in "01,,02" or a trailing
// comma fails.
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
    // A quoted string must be followed by nothing but blanks; `"x" y` is refused.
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
        // Stored little-endian: "dword:00000102" becomes bytes 02 01 00 00.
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
        // Requires ':' right after ')'; the number between the parentheses is read as hex.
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
    // String types are decoded from UTF-16LE here, so data holds text for them and raw bytes for
    // every other type.
    if (isStringType(type))
        return RegistryValue{type, Utf16ToText(*bytes, ByteOrder::LittleEndian)};
    return RegistryValue{type, std::move(*bytes)};
}

// A value's name at the start of `s` ("@" for the default value); the name and the position after it.
std::optional<std::pair<std::string, size_t>> parseName(std::string_view s)
{
    // "@" gives the empty name, which is how the default value is named throughout.
    if (s.starts_with('@'))
        return std::make_pair(std::string(), size_t{1});
    if (s.starts_with('"'))
        return parseQuoted(s);
    return std::nullopt;
}

// Where the data start after the name: after blanks, "=" and blanks; npos when there is no "=".
size_t dataStart(std::string_view s, size_t afterName)
{
    // For `"Name" = "x"` this is the position of the quote before x. When nothing follows "=", it
    // is s.size() and parseData then refuses the empty data.
    const size_t equals = s.find_first_not_of(Blanks, afterName);
    if (equals == std::string_view::npos || s[equals] != '=')
        return std::string_view::npos;
    const size_t data = s.find_first_not_of(Blanks, equals + 1);
    return data == std::string_view::npos ? s.size() : data;
}

// A key line of a known root: whether it is HKEY_CURRENT_USER, and the path below the root as spelled in the file.
struct KeyLine {
    // False for the other recognised roots.
    bool currentUser = false;
    // A view into the parsed line, valid only while that text is unchanged; empty for the root key
    // itself.
    std::string_view path;
};

// Callers check the leading '['. The last ']' may be followed only by blanks, and "[-...]" lines
// and empty parts are refused. "[HKEY_CURRENT_USER\\Software\\X]" gives currentUser with path
// "Software\\X".
std::optional<KeyLine> parseKeyLine(std::string_view line)
{
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos || !trim(line.substr(close + 1)).empty())
        return std::nullopt;
    const std::string_view inner = line.substr(1, close - 1);
    if (inner.empty() || inner.starts_with('-'))
        return std::nullopt;
    const std::vector<std::string_view> parts = splitPath(inner);
    for (std::string_view part : parts)
        if (part.empty())
            return std::nullopt;
    KeyLine key;
    key.path = parts.size() > 1 ? inner.substr(parts[0].size() + 1) : std::string_view();
    if (SameNameIgnoringAsciiCase(parts[0], CurrentUserRoot)) {
        key.currentUser = true;
        return key;
    }
    for (std::string_view root : OtherRoots)
        if (SameNameIgnoringAsciiCase(parts[0], root))
            return key;
    return std::nullopt;
}

// The text of a line without its line end and leading blanks, where its syntax starts.
std::string_view bodyOf(std::string_view line)
{
    return trimLeft(withoutLineEnd(line));
}

// Where the value whose line starts at `begin` ends: hex data go on over the next line while a line ends in a
// backslash. `unfinished` when the text ends while they still go on.
size_t valueEnd(std::string_view text, size_t begin, bool& unfinished)
{
    // Only data starting with "hex", in any case, can continue. Each line whose right-trimmed text
    // ends in a backslash pulls in the next one. When the text ends right after such a line,
    // `unfinished` is set.
    size_t end = lineEnd(text, begin);
    std::string_view line = bodyOf(text.substr(begin, end - begin));
    const auto name = parseName(line);
    const size_t start = name ? dataStart(line, name->second) : std::string_view::npos;
    if (start == std::string_view::npos || !startsWithName(line.substr(start), "hex"))
        return end;
    while (trimRight(line).ends_with('\\')) {
        if (end == text.size()) {
            unfinished = true;
            break;
        }
        const size_t next = lineEnd(text, end);
        line = withoutLineEnd(text.substr(end, next - end));
        end = next;
    }
    return end;
}

// The name and data of a value: its first line and the lines its hex data go on over, as valueEnd finds them.
std::optional<std::pair<std::string, RegistryValue>> parseValue(std::string_view lines)
{
    // Joins the continued lines into one logical line. `"a"=hex:01,\` followed by `  02` gives
    // `"a"=hex:01,02`.
    size_t end = lineEnd(lines, 0);
    const std::string_view body = bodyOf(lines.substr(0, end));
    auto name = parseName(body);
    if (!name)
        return std::nullopt;
    const size_t start = dataStart(body, name->second);
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string logical(body);
    for (std::string_view line = body; end < lines.size();) {
        // The line before goes on: its backslash and the blanks after it go.
        logical.resize(logical.size() - (line.size() - trimRight(line).size()) - 1);
        const size_t next = lineEnd(lines, end);
        line = bodyOf(lines.substr(end, next - end));
        logical += line;
        end = next;
    }
    // `start` was found on the first line, which begins the logical line unchanged, so it still
    // points at the data.
    std::optional<RegistryValue> value = parseData(std::string_view(logical).substr(start));
    if (!value)
        return std::nullopt;
    return std::make_pair(std::move(name->first), std::move(*value));
}

// Inverse of parseQuoted: only the backslash and the quote get a backslash.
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
    // The count starts with the head, so the name's length counts toward the first line. With an
    // 8-character head, 23 bytes fit before the first wrap, since 8+3*23 = 77 >= 76. Each indented
    // line after that holds 25 bytes.
    size_t lineLength = head.size();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        head += digits[b >> 4];
        head += digits[b & 0xF];
        lineLength += 2;
        // A wrap only follows a comma after a byte that is not the last, so the value never ends
        // in a backslash.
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

// Chooses the plainest form that reads back. String becomes a quoted text only when it is valid
// UTF-8 without CR, LF or NUL; otherwise it falls to the hex form with its own type. A dword needs
// exactly four bytes.
std::optional<std::string> renderValue(std::string_view name, const RegistryValue& value, std::string_view newline)
{
    if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return std::nullopt;
    std::string line = name.empty() ? std::string("@=") : "\"" + escapeQuoted(name) + "\"=";
    const auto hexType = [&](uint32_t type) {
        char text[24];
        // Lowercase hex without padding, which parseHex32 reads back.
        std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(type));
        return std::string(text);
    };
    if (value.type == RegType::String && IsValidUtf8(value.data) &&
        value.data.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) {
        line += "\"" + escapeQuoted(value.data) + "\"";
    } else if (value.type == RegType::DWord && value.data.size() == 4) {
        uint32_t number = 0;
        // Rebuilds the number from little-endian bytes: 02 01 00 00 gives "dword:00000102".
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
    // Every rendered value ends with the file's newline; SetValue removes it when it replaces a
    // line in place.
    return line + std::string(newline);
}

} // namespace

// Entries cover text_ in order without gaps, each one beginning where the previous ends. A new
// file is the header line followed by one blank line.
HiveText::HiveText()
{
    text_ = std::string(HiveHeader) + newline_;
    entries_.push_back({0, text_.size(), Kind::Header});
    insertEntry(1, Kind::Inert, newline_);
}

// Text starting with FF FE is decoded from UTF-16LE and marked reencoded, which IsDamaged reports.
// Content of blanks only yields the same text as a new file.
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
    hive.text_ = std::string(content);
    hive.entries_.clear();
    const std::string_view text = hive.text_;
    const size_t firstEnd = lineEnd(text, 0);
    // The newline style comes from the first line: "\r\n" if it ends so, otherwise "\n", including
    // a single unended line.
    hive.newline_ = text.substr(0, firstEnd).ends_with("\r\n") ? "\r\n" : "\n";

    size_t pos = 0;
    std::string_view first = withoutLineEnd(text.substr(0, firstEnd));
    // A UTF-8 byte order mark is skipped only for the header comparison; its bytes stay in text_.
    if (first.starts_with("\xEF\xBB\xBF"))
        first.remove_prefix(3);
    if (SameNameIgnoringAsciiCase(trimRight(first), HiveHeader)) {
        hive.entries_.push_back({0, firstEnd, Kind::Header});
        pos = firstEnd;
    } else {
        hive.headerMissing_ = true;
    }

    // Values before any key line stay Damaged. A bad key line also opens a block, but its values
    // are excluded later by findValueEntry and KeysAndValues.
    bool inBlock = false;
    while (pos < text.size()) {
        size_t end = lineEnd(text, pos);
        const std::string_view body = bodyOf(text.substr(pos, end - pos));
        Kind kind = Kind::Damaged;
        // Blank lines and ';' comments are Inert. '[' starts a key, a name starts a value, and
        // anything else is Damaged.
        if (trimRight(body).empty() || body.starts_with(';')) {
            kind = Kind::Inert;
        } else if (body.starts_with('[')) {
            kind = parseKeyLine(body) ? Kind::Key : Kind::BadKey;
            inBlock = true;
        } else if (parseName(body)) {
            end = valueEnd(text, pos, hive.unfinishedEnd_);
            // Hex data cut off by the end of the file, or data that do not parse, leave the whole
            // stretch Damaged.
            if (inBlock && !hive.unfinishedEnd_ && parseValue(text.substr(pos, end - pos)))
                kind = Kind::Value;
        }
        hive.append(kind, pos, end);
        pos = end;
    }
    return hive;
}

void HiveText::append(Kind kind, size_t begin, size_t end)
{
    // Hex data cut short by the end of the file stay an entry of their own: new lines go right before them, and
    // must not take the damaged lines before them along (a value outside a key could land inside one).
    const bool mergeable = (kind == Kind::Inert || kind == Kind::Damaged) && !unfinishedEnd_;
    // Consecutive Inert or Damaged lines merge into one entry: two comments and a blank line
    // become a single Inert entry. Keys and values always stay separate.
    if (!entries_.empty() && entries_.back().kind == kind && mergeable) {
        entries_.back().size = end - entries_.back().begin;
        return;
    }
    entries_.push_back({begin, end - begin, kind});
}

void HiveText::replaceBytes(size_t index, std::string_view bytes)
{
    Entry& entry = entries_[index];
    text_.replace(entry.begin, entry.size, bytes);
    const size_t oldSize = entry.size;
    entry.size = bytes.size();
    // Later entries shift by the new size minus the old one, which keeps them contiguous.
    for (size_t i = index + 1; i < entries_.size(); ++i)
        entries_[i].begin = entries_[i].begin + bytes.size() - oldSize;
}

void HiveText::insertEntry(size_t index, Kind kind, std::string_view bytes)
{
    // An index past the last entry appends at the end of the text.
    const size_t at = index < entries_.size() ? entries_[index].begin : text_.size();
    text_.insert(at, bytes);
    for (size_t i = index; i < entries_.size(); ++i)
        entries_[i].begin += bytes.size();
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), Entry{at, bytes.size(), kind});
}

// The returned view points into text_ and goes stale after any change.
std::optional<std::string_view> HiveText::currentUserPath(const Entry& entry) const
{
    if (entry.kind != Kind::Key)
        return std::nullopt;
    const std::optional<KeyLine> key = parseKeyLine(bodyOf(bytesOf(entry)));
    if (!key || !key->currentUser)
        return std::nullopt;
    return key->path;
}

// A key counts as present when its own line or any subkey's line exists, because a subkey's line
// implies its parents. The root is always present.
bool HiveText::HasKey(std::string_view keyPath) const
{
    if (!isKeyPath(keyPath))
        return false;
    if (keyPath.empty())
        return true;
    for (const Entry& entry : entries_)
        if (const auto path = currentUserPath(entry); path && isUnder(*path, keyPath))
            return true;
    return false;
}

// Exact case-insensitive match, not descendants; with duplicate key lines the last one is used.
size_t HiveText::findKeyBlock(std::string_view keyPath) const
{
    size_t found = std::string::npos;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (const auto path = currentUserPath(entries_[i]); path && SameNameIgnoringAsciiCase(*path, keyPath))
            found = i;
    return found;
}

size_t HiveText::findValueEntry(std::string_view keyPath, std::string_view name) const
{
    size_t found = std::string::npos;
    bool inKey = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Any key line, even a bad one, ends the current block, so values after it belong to that
        // key, not to the one before.
        if (entry.kind == Kind::Key || entry.kind == Kind::BadKey) {
            const auto path = currentUserPath(entry);
            inKey = path && SameNameIgnoringAsciiCase(*path, keyPath);
        } else if (entry.kind == Kind::Value && inKey) {
            const auto spelled = parseName(bodyOf(bytesOf(entry)));
            if (spelled && SameNameIgnoringAsciiCase(spelled->first, name))
                found = i; // the last one wins, as in an import
        }
    }
    return found;
}

std::optional<RegistryValue> HiveText::FindValue(std::string_view keyPath, std::string_view name) const
{
    const size_t index = findValueEntry(keyPath, name);
    if (index == std::string::npos)
        return std::nullopt;
    // Value entries are made only from ranges that parseValue accepted, which is what the
    // dereference relies on.
    return parseValue(bytesOf(entries_[index]))->second;
}

// Reuses the spelling already in the file for each leading part, with the first key line seen
// settling it. With [HKEY_CURRENT_USER\\Software\\Foo] present, "software\\foo\\bar" becomes
// "Software\\Foo\\bar".
std::string HiveText::spelledKeyPath(std::string_view keyPath) const
{
    const std::vector<std::string_view> parts = splitPath(keyPath);
    std::vector<std::string> spelled(parts.begin(), parts.end());
    std::vector<bool> settled(parts.size(), false);
    for (const Entry& entry : entries_) {
        const auto path = currentUserPath(entry);
        if (!path || path->empty())
            continue;
        const std::vector<std::string_view> existing = splitPath(*path);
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
    // Ensures a line break before anything is inserted after this entry; without it the new line
    // would join the last one.
    const std::string_view bytes = bytesOf(entries_[index]);
    if (bytes.ends_with('\n'))
        return;
    // A carriage return was already part of the line's end when it was read.
    replaceBytes(index, std::string(bytes) + (bytes.ends_with('\r') ? std::string("\n") : newline_));
}

bool HiveText::endsWithBlankLine(size_t index) const
{
    if (entries_[index].kind != Kind::Inert)
        return false;
    std::string_view bytes = bytesOf(entries_[index]);
    // Dropping the final byte skips the entry's own closing line feed, so rfind finds the break
    // before its last line.
    const size_t lastBreak = bytes.substr(0, bytes.size() - 1).rfind('\n');
    return trim(withoutLineEnd(bytes.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1))).empty();
}

size_t HiveText::appendKeyBlock(std::string_view keyPath)
{
    // Goes before an unfinished hex tail so the new lines are not swallowed by its continuation.
    // It ends the previous line and keeps one blank line between blocks, then returns the new key
    // line's index.
    size_t at = entries_.size() - (unfinishedEnd_ ? 1 : 0);
    if (at > 0) {
        endLine(at - 1);
        if (!endsWithBlankLine(at - 1))
            insertEntry(at++, Kind::Inert, newline_);
    }
    const std::string path = spelledKeyPath(keyPath);
    insertEntry(at, Kind::Key, "[" + std::string(CurrentUserRoot) + (path.empty() ? "" : "\\") + path + "]" + newline_);
    insertEntry(at + 1, Kind::Inert, newline_);
    return at;
}

// Writes nothing when the key or a subkey already exists; false only for an invalid path.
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
        const std::string_view bytes = bytesOf(entries_[existing]);
        const auto current = parseValue(bytes);
        // An equal value leaves the text byte for byte as it was.
        if (current->second == value)
            return true;
        // Keeps the name as spelled in the file, not as passed in.
        auto line = renderValue(current->first, value, newline_);
        if (!line)
            return false;
        // The replaced line keeps its own ending (none when it was the file's last, unended line).
        line->resize(line->size() - newline_.size());
        replaceBytes(existing, *line + std::string(lineEndOf(bytes)));
        return true;
    }
    const auto line = renderValue(name, value, newline_);
    if (!line)
        return false;
    size_t block = findKeyBlock(keyPath);
    if (block == std::string::npos)
        block = appendKeyBlock(keyPath);
    // After the key's last value, before the blank lines and comments that lead to the next block. Never after
    // a line not understood: one that ends in a backslash would take the new line into it.
    size_t after = block;
    // Takes the last Value entry in the block, or the key line when there is none; Damaged and
    // Inert lines after it are left behind it.
    for (size_t i = block + 1; i < entries_.size(); ++i) {
        const Kind kind = entries_[i].kind;
        if (kind == Kind::Key || kind == Kind::BadKey)
            break;
        if (kind == Kind::Value)
            after = i;
    }
    endLine(after);
    insertEntry(after + 1, Kind::Value, *line);
    return true;
}

std::string HiveText::Text() const
{
    // text_ itself stays without the header; it is added only on output, followed by a blank line.
    if (headerMissing_)
        return std::string(HiveHeader) + newline_ + newline_ + text_;
    return text_;
}

HiveText HiveText::KeysAndValues() const
{
    // Builds a copy with only valid key blocks and their values, each block preceded by a blank
    // line. Comments, damaged lines, values before any key and values under bad keys are dropped.
    // The copy is parsed again so its entries match the new text.
    std::string text = std::string(HiveHeader) + newline_;
    bool inKey = false;
    for (const Entry& entry : entries_) {
        if (entry.kind == Kind::Key || entry.kind == Kind::BadKey) {
            inKey = entry.kind == Kind::Key;
            if (inKey)
                text += newline_;
        }
        if (!inKey || (entry.kind != Kind::Key && entry.kind != Kind::Value))
            continue;
        text += bytesOf(entry);
        if (!text.ends_with('\n'))
            text += text.ends_with('\r') ? std::string("\n") : newline_;
    }
    return Parse(text);
}

// One line per line of each Damaged and BadKey entry, without its line end.
std::vector<std::string> HiveText::DamagedLines() const
{
    std::vector<std::string> lines;
    for (const Entry& entry : entries_) {
        if (entry.kind != Kind::Damaged && entry.kind != Kind::BadKey)
            continue;
        const std::string_view bytes = bytesOf(entry);
        for (size_t pos = 0; pos < bytes.size();) {
            const size_t end = lineEnd(bytes, pos);
            // A carriage return at the very end is the start of a line end, which the next write completes.
            lines.emplace_back(withoutLineEnd(bytes.substr(pos, end - pos)));
            pos = end;
        }
    }
    return lines;
}

bool HiveText::IsDamaged() const
{
    // A missing header or UTF-16 input counts as damage, as does any damaged or bad key line,
    // including a hex tail cut off by the end of the file.
    if (headerMissing_ || reencoded_)
        return true;
    for (const Entry& entry : entries_)
        if (entry.kind == Kind::Damaged || entry.kind == Kind::BadKey)
            return true;
    return false;
}

} // namespace frv::formats
