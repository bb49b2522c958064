// JSON strings from byte texts.
#include "json_text.h"

#include "formats/text_encoding.h"

namespace frv::cli {

namespace {

void appendEscape(std::string& out, unsigned codeUnit)
{
    static const char* digits = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(codeUnit >> shift) & 15];
}

} // namespace

std::string jsonString(const std::string& bytes)
{
    // Decided once for the whole text. Valid UTF-8 passes its bytes of 0x80 and up unchanged;
    // otherwise each such byte is escaped as its Windows-1252 character.
    const bool utf8 = formats::IsValidUtf8(bytes);
    std::string out = "\"";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                appendEscape(out, c);
            else if (c >= 0x80 && !utf8)
                appendEscape(out, formats::FromWindows1252(c));
            else
                out += ch;
        }
    }
    out += '"';
    return out;
}

} // namespace frv::cli
