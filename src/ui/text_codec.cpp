// Bytes to text and back.
#include "text_codec.h"

#include "formats/text_encoding.h"

#include <QDir>

namespace frv::ui {

QString fromBytes(const std::string& bytes)
{
    return QString::fromStdString(formats::DisplayUtf8(bytes));
}

std::string toBytes(const QString& text)
{
    // `toStdString` always gives UTF-8, so text read as Windows-1252 is written back as UTF-8.
    return text.toStdString();
}

QStringList fromBytes(std::span<const std::string> texts)
{
    QStringList list;
    // One entry is reserved for each input text.
    list.reserve(qsizetype(texts.size()));
    for (const std::string& text : texts)
        list += fromBytes(text);
    return list;
}

QString folderFromBytes(const std::string& bytes)
{
    // The name keeps its bytes, and then on Windows "C:\\q2/baseq2" becomes "C:/q2/baseq2".
    // Elsewhere the separators are left as they are.
    return QDir::fromNativeSeparators(fileNameFromBytes(bytes));
}

} // namespace frv::ui
