// File names on POSIX systems: the core's bytes are the names' bytes, UTF-8 as a rule.
#include "text_codec.h"

#include "formats/text_encoding.h"

namespace frv::ui {

QString fileNameFromBytes(const std::string& bytes)
{
    const std::string utf16 = formats::TextToUtf16Le(bytes);
    QString name(qsizetype(utf16.size() / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        name[i] = QChar(char16_t(uint8_t(utf16[size_t(2 * i)]) | uint8_t(utf16[size_t(2 * i + 1)]) << 8));
    return name;
}

std::string fileNameToBytes(const QString& name)
{
    std::string utf16;
    utf16.reserve(size_t(name.size()) * 2);
    for (const QChar c : name) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    return formats::Utf16ToText(utf16, formats::ByteOrder::LittleEndian);
}

} // namespace frv::ui
