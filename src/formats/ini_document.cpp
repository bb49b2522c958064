// Parsing, reading and rewriting INI bytes line by line, keeping offsets into the one buffer.
#include "formats/ini_document.h"

#include "formats/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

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

// Calls `visit` with the line and the entry of each entry of the section whose lines begin at `body`, in order,
// until it returns true. Returns where a new key of the section goes: after the last entry passed over.
template <typename Visit> size_t forEachEntry(std::string_view t, size_t body, Visit visit)
{
    size_t insertAt = body;
    for (size_t pos = body; pos < t.size();) {
        const Line line = lineAt(t, pos);
        const Span lineText = trimmedText(t, line);
        if (!lineText.empty()) {
            if (headerName(t, lineText))
                break;
            if (visit(line, entryOf(t, lineText)))
                break;
            insertAt = line.next;
        }
        pos = line.next;
    }
    return insertAt;
}

EntrySearch findEntry(std::string_view t, size_t body, std::string_view wanted)
{
    EntrySearch found{std::nullopt, {}, body};
    found.insertAt = forEachEntry(t, body, [&](const Line& line, const Entry& entry) {
        if (!SameNameIgnoringAsciiCase(slice(t, entry.name), wanted))
            return false;
        found.line = line;
        found.entry = entry;
        return true;
    });
    return found;
}

std::string_view withoutEnclosingQuotes(std::string_view s)
{
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The text as UTF-16 in that byte order, after its byte-order mark.
std::string asUtf16(std::string_view text, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    out += TextToUtf16Le(text);
    if (bigEndian)
        for (size_t i = 2; i + 1 < out.size(); i += 2)
            std::swap(out[i], out[i + 1]);
    return out;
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
        utf16BigEndian_ = t[0] == '\xFE';
        std::string decoded = Utf16ToText(t.substr(2), utf16BigEndian_ ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
        utf16Exact_ = asUtf16(decoded, utf16BigEndian_) == t;
        storage_ = std::move(decoded);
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

namespace {

std::string asciiLowered(std::string_view name)
{
    std::string lowered(name);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// A key that the file already holds, and what the writes leave in it.
struct KeptKey {
    Line line;
    Entry entry;
    std::optional<std::string_view> value; // nullopt while the line still has no "="
    size_t valueBegin = 0; // where a write puts the value: an empty one leaves the blanks after "=" trailing
    bool changed = false;
};

struct AddedKey {
    std::string_view key; // as written: without leading blanks
    std::string_view value;
};

// What the writes do to one section: change keys it holds, add keys after its last entry, or, for a section the
// file lacks, make it at the end of the file.
struct SectionWrites {
    std::optional<size_t> body;
    std::string_view writtenName;
    size_t insertAt = 0;
    std::unordered_map<std::string, KeptKey> kept; // the first entry of each name, by lowered name
    std::unordered_map<std::string, size_t> addedIndex;
    std::vector<AddedKey> added;
};

} // namespace

std::optional<std::string> IniDocument::WithValue(std::string_view section, std::string_view key,
                                                  std::string_view value) const
{
    return WithValues({{section, key, value}});
}

std::optional<std::string> IniDocument::WithValues(const std::vector<ValueWrite>& writes) const
{
    if (!Writable())
        return std::nullopt;
    for (const ValueWrite& write : writes)
        if (WhyUnwritable(write.section, write.key, write.value))
            return std::nullopt;
    const std::string_view t = text();

    std::string_view lineEnding = "\r\n";
    if (const size_t br = t.find_first_of("\r\n", contentBegin_); br != std::string_view::npos)
        lineEnding = t[br] == '\n' ? "\n" : (br + 1 < t.size() && t[br + 1] == '\n') ? "\r\n" : "\r";

    // Every section is looked up and its keys indexed once, whatever the number of writes into it.
    std::unordered_map<std::string, SectionWrites> sections;
    std::vector<SectionWrites*> newSections; // in the order the writes make them
    for (const ValueWrite& write : writes) {
        auto [place, made] = sections.try_emplace(asciiLowered(trimmed(write.section)));
        SectionWrites& target = place->second;
        if (made) {
            target.body = findSectionBody(trimmed(write.section));
            if (!target.body) {
                target.writtenName = withoutLeadingBlanks(write.section);
                newSections.push_back(&target);
            } else {
                target.insertAt = forEachEntry(t, *target.body, [&](const Line& line, const Entry& entry) {
                    KeptKey key{line, entry, std::nullopt, entry.name.end, false};
                    if (entry.hasValue) {
                        key.value = slice(t, entry.value);
                        key.valueBegin = entry.value.begin;
                    }
                    target.kept.try_emplace(asciiLowered(slice(t, entry.name)), key);
                    return false;
                });
            }
        }
        const std::string name = asciiLowered(trimmed(write.key));
        const std::string_view value = withoutLeadingBlanks(write.value);
        if (const auto kept = target.kept.find(name); kept != target.kept.end()) {
            KeptKey& key = kept->second;
            if (key.value != value) {
                if (value.empty() && key.entry.hasValue)
                    key.valueBegin = t.find('=', key.entry.name.end) + 1;
                key.value = value;
                key.changed = true;
            }
        } else if (const auto added = target.addedIndex.find(name); added != target.addedIndex.end()) {
            target.added[added->second].value = value;
        } else {
            target.addedIndex.emplace(name, target.added.size());
            target.added.push_back({withoutLeadingBlanks(write.key), value});
        }
    }

    // The changes to the file's own lines, in file order: a value replaced ends before any key added at its end.
    struct Change {
        size_t begin;
        size_t end;
        const KeptKey* kept;            // a value replaced, or
        const SectionWrites* additions; // keys added
    };
    std::vector<Change> changes;
    size_t grows = 0;
    for (const auto& [name, section] : sections) {
        if (!section.body)
            continue;
        for (const auto& [keyName, key] : section.kept) {
            if (!key.changed)
                continue;
            changes.push_back({key.valueBegin, key.line.end, &key, nullptr});
            grows += key.value->size() + 1;
        }
        if (!section.added.empty())
            changes.push_back({section.insertAt, section.insertAt, nullptr, &section});
    }
    if (changes.empty() && newSections.empty())
        return std::nullopt;
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.kept && !b.kept;
    });
    for (const auto& [name, section] : sections)
        for (const AddedKey& key : section.added)
            grows += key.key.size() + key.value.size() + 4;
    for (const SectionWrites* section : newSections)
        grows += section->writtenName.size() + 6;

    std::string out;
    out.reserve(t.size() + grows);
    const auto needsBreak = [&] { return out.size() > contentBegin_ && !isLineBreak(out.back()); };
    size_t pos = 0;
    for (const Change& change : changes) {
        out.append(t.substr(pos, change.begin - pos));
        pos = change.end;
        if (change.kept) {
            if (!change.kept->entry.hasValue)
                out.append("=");
            out.append(*change.kept->value);
            continue;
        }
        // A lone CR before an LF would join that LF and swallow the blank line it ends.
        const bool beforeLf = change.begin < t.size() && t[change.begin] == '\n';
        for (const AddedKey& key : change.additions->added) {
            // A key at the very start of the file must not begin with bytes that would read as a byte-order mark.
            const bool looksLikeMark = out.empty() && (key.key.starts_with("\xFF\xFE") || key.key.starts_with("\xFE\xFF") ||
                                                       key.key.starts_with("\xEF\xBB\xBF"));
            if (needsBreak() || looksLikeMark)
                out.append(lineEnding);
            out.append(key.key).append("=").append(key.value);
            out.append(lineEnding == "\r" && beforeLf ? "\r\n" : lineEnding);
        }
    }
    out.append(t.substr(pos));
    for (const SectionWrites* section : newSections) {
        if (needsBreak())
            out.append(lineEnding);
        out.append("[").append(section->writtenName).append("]").append(lineEnding);
        for (const AddedKey& key : section->added)
            out.append(key.key).append("=").append(key.value).append(lineEnding);
    }
    if (utf16_)
        return asUtf16(out, utf16BigEndian_);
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
