// Bytes to text and back.
#include "text_codec.h"

#include "formats/text_encoding.h"

namespace frv::ui {

QString fromBytes(const std::string& bytes)
{
    return QString::fromStdString(formats::DisplayUtf8(bytes));
}

std::string toBytes(const QString& text)
{
    return text.toStdString();
}

} // namespace frv::ui
