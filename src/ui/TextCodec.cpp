// Bytes to text and back.
#include "TextCodec.h"

#include "platform/text.h"

namespace frv::ui {

QString fromBytes(const std::string& bytes)
{
    return QString::fromStdString(platform::DisplayUtf8(bytes));
}

std::string toBytes(const QString& text)
{
    return text.toStdString();
}

} // namespace frv::ui
