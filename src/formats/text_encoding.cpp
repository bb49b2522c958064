// Byte texts: ASCII case folding, UTF-8, UTF-16 and Windows-1252.
#include "formats/text_encoding.h"

namespace frv::formats {

namespace {

// Folds A-Z only, with no locale involved, so bytes of 0x80 and above compare as they are.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Indexed by byte - 0x80 for the bytes 0x80..0x9F; FromWindows1252 reads no other byte through it.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Folding never changes a length, so texts of different sizes can never match.
bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// The caller must pass i < text.size(). Each continuation byte adds 6 bits after the lead's
// payload: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. That is at least the 2-byte minimum 0x80, so the
// length is 2. C0 80 decodes to 0 and is refused as overlong. A stray continuation byte or a lead
// of F8 and above fails every lead test.
size_t Utf8SequenceAt(std::string_view text, size_t i, char32_t& codePoint)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid rather than read past the end.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (byte(i + k) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    char32_t codePoint;
    // An empty text is valid.
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceAt(text, i, codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Encodes without range checks, by the size of `c` alone: 0xE9 gives C3 A9, and 0x20AC gives E2 82
// AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t FromWindows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : byte;
}

// One invalid sequence anywhere sends the whole text through Windows-1252. The bytes 63 61 66 E9
// (E9 leads a 3-byte form that is not there) come out as 63 61 66 C3 A9.
std::string DisplayUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        AppendUtf8(out, FromWindows1252(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// Little-endian: low byte first.
void appendUnit(std::string& out, uint32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8 & 0xFF);
}

bool isHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string EscapeControls(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char byte) {
        out.append("\\x").push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0xF]);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A C1 control in UTF-8 is C2 followed by 80..9F. Both bytes are escaped, so U+0085
        // becomes \xC2\x85, and the index skips the second byte. A byte 80..9F not preceded by C2
        // is copied unchanged.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            escape(byte);
            escape(static_cast<unsigned char>(text[++i]));
        } else if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string Utf16ToText(std::string_view utf16, ByteOrder order)
{
    // Integer division leaves an odd last byte out.
    const size_t units = utf16.size() / 2;
    const auto unitAt = [&](size_t k) {
        const auto first = static_cast<unsigned char>(utf16[2 * k]);
        const auto second = static_cast<unsigned char>(utf16[2 * k + 1]);
        return order == ByteOrder::BigEndian ? uint32_t{first} << 8 | second : uint32_t{second} << 8 | first;
    };
    std::string out;
    out.reserve(utf16.size() + utf16.size() / 2);
    for (size_t k = 0; k < units; ++k) {
        const uint32_t unit = unitAt(k);
        // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. The k + 1 < units test keeps a high surrogate in the last unit from
        // reading past the input.
        if (isHighSurrogate(unit) && k + 1 < units && isLowSurrogate(unitAt(k + 1))) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(k + 1) - 0xDC00));
            ++k;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out += static_cast<char>(unit - 0xDC00);
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string TextToUtf16Le(std::string_view text)
{
    std::string out;
    char32_t codePoint;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceAt(text, i, codePoint);
        if (length == 0) {
            // ASCII is always valid UTF-8, so an invalid byte here is 0x80..0xFF. Its unit
            // therefore lands in DC80..DCFF, the range Utf16ToText turns back into that byte.
            appendUnit(out, 0xDC00 + static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        i += length;
        // 0x1F600 - 0x10000 = 0xF600, giving D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
        if (codePoint >= 0x10000) {
            appendUnit(out, 0xD800 + ((codePoint - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            appendUnit(out, codePoint);
        }
    }
    return out;
}

} // namespace frv::formats
