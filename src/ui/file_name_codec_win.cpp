// File names on Windows: the core holds them in the ANSI code page, which the system's calls take them back in.
#include "text_codec.h"

#include "platform/windows_text.h"

namespace frv::ui {

QString fileNameFromBytes(const std::string& bytes)
{
    return QString::fromStdWString(platform::WideText(bytes));
}

std::string fileNameToBytes(const QString& name)
{
    return platform::NarrowText(name.toStdWString());
}

} // namespace frv::ui
