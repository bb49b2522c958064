// Parsing, reading and rewriting INI bytes line by line, keeping offsets into the one buffer.
#include "formats/ini_document.h"

#include "formats/text_encoding.h"

#include <cstdint>

namespace frv::formats {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string_view withoutLeadingBlanks(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    return s.substr(b);
}

bool holdsLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// One physical line: its text runs from `begin` to `textEnd` (a NUL cuts it short), its bytes to `end`
// (the line break or the end of the file), and the next line starts at `next`.
struct Line {
    size_t begin;
    size_t textEnd;
    size_t end;
    size_t next;
};

Line lineAt(std::string_view t, size_t pos)
{
    const char* p = t.data();
    const size_t n = t.size();
    size_t i = pos;
    while (i < n) {
        const char c = p[i];
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\n' || c == '\r' || c == '\0'))
            break;
        ++i;
    }
    Line line{pos, i, i, i};
    if (i < n && p[i] == '\0') {
        while (i < n && !isLineBreak(p[i]))
            ++i;
        line.end = i;
    }
    if (i < n)
        line.next = (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? i + 2 : i + 1;
    else
        line.next = n;
    return line;
}

// The trimmed text of a line, as offsets.
struct Span {
    size_t begin;
    size_t end;
    bool empty() const { return begin == end; }
};

Span trimmedText(std::string_view t, const Line& line)
{
    size_t b = line.begin;
    size_t e = line.textEnd;
    while (b < e && isBlank(t[b]))
        ++b;
    while (e > b && isBlank(t[e - 1]))
        --e;
    return {b, e};
}

// The name of a section header line: "[" first, the name running to the last "]".
std::optional<Span> headerName(std::string_view t, Span text)
{
    if (text.empty() || t[text.begin] != '[')
        return std::nullopt;
    size_t close = text.end;
    while (close > text.begin + 1 && t[close - 1] != ']')
        --close;
    if (close == text.begin + 1)
        return std::nullopt;
    const Span inside{text.begin + 1, close - 1};
    const std::string_view name = trimmed(t.substr(inside.begin, inside.end - inside.begin));
    const size_t nameBegin = name.empty() ? inside.begin : static_cast<size_t>(name.data() - t.data());
    return Span{nameBegin, nameBegin + name.size()};
}

struct Entry {
    Span name;
    bool hasValue;
    Span value; // trimmed; only with hasValue
};

// Any non-blank line that is no header: the name before the first "=", the value after it.
Entry entryOf(std::string_view t, Span text)
{
    const std::string_view body = t.substr(text.begin, text.end - text.begin);
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos)
        return {text, false, {}};
    size_t nameEnd = text.begin + eq;
    while (nameEnd > text.begin && isBlank(t[nameEnd - 1]))
        --nameEnd;
    size_t valueBegin = text.begin + eq + 1;
    while (valueBegin < text.end && isBlank(t[valueBegin]))
        ++valueBegin;
    return {{text.begin, nameEnd}, true, {valueBegin, text.end}};
}

std::string_view slice(std::string_view t, Span s)
{
    return t.substr(s.begin, s.end - s.begin);
}

// The first entry named `wanted` among the lines of one section, which begin at `body`; without one, where a
// new key goes: after the section's last entry.
struct EntrySearch {
    std::optional<Line> line;
    Entry entry{};
    size_t insertAt;
};

EntrySearch findEntry(std::string_view t, size_t body, std::string_view wanted)
{
    EntrySearch found{std::nullopt, {}, body};
    size_t pos = body;
    while (pos < t.size()) {
        const Line line = lineAt(t, pos);
        const Span lineText = trimmedText(t, line);
        if (!lineText.empty()) {
            if (headerName(t, lineText))
                break;
            const Entry entry = entryOf(t, lineText);
            if (SameNameIgnoringAsciiCase(slice(t, entry.name), wanted)) {
                found.line = line;
                found.entry = entry;
                return found;
            }
            found.insertAt = line.next;
        }
        pos = line.next;
    }
    return found;
}

std::string_view withoutEnclosingQuotes(std::string_view s)
{
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

IniDocument IniDocument::Own(std::string bytes)
{
    IniDocument document;
    document.storage_ = std::move(bytes);
    document.owned_ = true;
    document.index();
    return document;
}

IniDocument IniDocument::Borrow(std::string_view bytes)
{
    IniDocument document;
    document.borrowed_ = bytes;
    document.index();
    return document;
}

void IniDocument::index()
{
    std::string_view t = text();
    if (t.size() >= 2 && ((t[0] == '\xFF' && t[1] == '\xFE') || (t[0] == '\xFE' && t[1] == '\xFF'))) {
        storage_ = Utf16ToText(t.substr(2), t[0] == '\xFE' ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
        borrowed_ = {};
        owned_ = true;
        utf16_ = true;
        t = text();
    } else if (t.substr(0, 3) == "\xEF\xBB\xBF") {
        contentBegin_ = 3;
    }

    sections_.clear();
    size_t pos = contentBegin_;
    while (pos < t.size()) {
        const Line line = lineAt(t, pos);
        if (const std::optional<Span> name = headerName(t, trimmedText(t, line)); name && !name->empty())
            sections_.push_back({name->begin, name->end});
        pos = line.next;
    }
}

std::optional<size_t> IniDocument::findSectionBody(std::string_view trimmedName) const
{
    if (trimmedName.empty())
        return contentBegin_; // the unnamed section before the first header always comes first
    const std::string_view t = text();
    for (const Section& s : sections_) {
        if (s.nameEnd - s.nameBegin == trimmedName.size() &&
            SameNameIgnoringAsciiCase(t.substr(s.nameBegin, s.nameEnd - s.nameBegin), trimmedName))
            return lineAt(t, s.nameEnd).next;
    }
    return std::nullopt;
}

bool SameSectionName(std::string_view listed, std::string_view asked)
{
    return SameNameIgnoringAsciiCase(listed, trimmed(asked));
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_)
        names.emplace_back(text().substr(s.nameBegin, s.nameEnd - s.nameBegin));
    return names;
}

std::optional<std::string_view> IniDocument::Value(std::string_view section, std::string_view key) const
{
    const std::optional<size_t> body = findSectionBody(trimmed(section));
    if (!body)
        return std::nullopt;
    const std::string_view t = text();
    const EntrySearch found = findEntry(t, *body, trimmed(key));
    if (!found.line || !found.entry.hasValue)
        return std::nullopt;
    return slice(t, found.entry.value);
}

std::optional<std::string_view> WhyUnwritable(std::string_view section, std::string_view key, std::string_view value)
{
    for (const std::string_view text : {section, key, value}) {
        if (holdsLineBreak(text))
            return "a line break would start a new line of the file";
        if (text.find('\0') != std::string_view::npos)
            return "a NUL byte would end the text there";
    }
    const std::string_view name = trimmed(key);
    if (name.starts_with('['))
        return "a key beginning with [ would read as a section";
    if (name.find('=') != std::string_view::npos)
        return "a key holding = would read as a shorter key";
    return std::nullopt;
}

std::optional<std::string> IniDocument::WithValue(std::string_view section, std::string_view key,
                                                  std::string_view value) const
{
    if (!Writable() || WhyUnwritable(section, key, value))
        return std::nullopt;
    const std::string_view t = text();
    const std::string_view writtenKey = withoutLeadingBlanks(key);
    const std::string_view writtenValue = withoutLeadingBlanks(value);

    std::string_view lineEnding = "\r\n";
    if (const size_t br = t.find_first_of("\r\n", contentBegin_); br != std::string_view::npos)
        lineEnding = t[br] == '\n' ? "\n" : (br + 1 < t.size() && t[br + 1] == '\n') ? "\r\n" : "\r";
    auto needsBreakBefore = [&](size_t at) { return at > contentBegin_ && !isLineBreak(t[at - 1]); };

    const std::optional<size_t> body = findSectionBody(trimmed(section));
    if (!body) {
        std::string out;
        out.reserve(t.size() + section.size() + key.size() + value.size() + 8);
        out.append(t);
        if (needsBreakBefore(t.size()))
            out.append(lineEnding);
        out.append("[").append(withoutLeadingBlanks(section)).append("]").append(lineEnding);
        out.append(writtenKey).append("=").append(writtenValue).append(lineEnding);
        return out;
    }

    const EntrySearch found = findEntry(t, *body, trimmed(key));
    if (found.line) {
        const Entry& entry = found.entry;
        std::string out;
        out.reserve(t.size() + value.size() + 1);
        if (entry.hasValue) {
            if (slice(t, entry.value) == writtenValue)
                return std::nullopt;
            out.append(t.substr(0, entry.value.begin));
        } else {
            out.append(t.substr(0, entry.name.end)).append("=");
        }
        out.append(writtenValue).append(t.substr(found.line->end));
        return out;
    }

    const size_t insertAt = found.insertAt;
    std::string out;
    out.reserve(t.size() + key.size() + value.size() + 6);
    out.append(t.substr(0, insertAt));
    // A key at the very start of the file must not begin with bytes that would read as a byte-order mark.
    const bool looksLikeMark =
        insertAt == 0 && (writtenKey.starts_with("\xFF\xFE") || writtenKey.starts_with("\xFE\xFF") ||
                          writtenKey.starts_with("\xEF\xBB\xBF"));
    if (needsBreakBefore(insertAt) || looksLikeMark)
        out.append(lineEnding);
    // A lone CR before an LF would join that LF and swallow the blank line it ends.
    const bool beforeLf = insertAt < t.size() && t[insertAt] == '\n';
    out.append(writtenKey).append("=").append(writtenValue);
    out.append(lineEnding == "\r" && beforeLf ? "\r\n" : lineEnding);
    out.append(t.substr(insertAt));
    return out;
}

size_t IniDocument::MemoryUse() const
{
    return sizeof(*this) + (owned_ ? storage_.capacity() : 0) + sections_.size() * sizeof(Section);
}

std::string ReadProfileValue(const IniDocument* document, std::string_view section, std::string_view key,
                             std::string_view defaultValue, size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    std::string_view result;
    const std::optional<std::string_view> stored = document ? document->Value(section, key) : std::nullopt;
    if (stored) {
        result = *stored;
    } else {
        result = defaultValue;
        while (result.size() > 1 && result.back() == ' ')
            result.remove_suffix(1);
    }
    result = withoutEnclosingQuotes(result);
    return std::string(result.substr(0, bufferSize - 1));
}

} // namespace frv::formats
