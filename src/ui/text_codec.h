// The core works on bytes; the window shows and writes UTF-8, and reads bytes that are not UTF-8 (a file
// written on Windows) as Windows-1252, so every character survives a load and a save.
#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <string>

namespace frv::ui {

QString fromBytes(const std::string& bytes);
std::string toBytes(const QString& text);
QStringList fromBytes(std::span<const std::string> texts);

// A file name keeps its bytes both ways: a byte that is no UTF-8 (a name from another system) travels as a lone
// surrogate, so the file named is the same file when the name comes back. On Windows the core holds file names in
// the ANSI code page, as the system's calls take them.
QString fileNameFromBytes(const std::string& bytes);
std::string fileNameToBytes(const QString& name);
// A folder of the core's for Qt, which takes one separator: Windows names mix "\\" and "/" (%APPDATA% as set, then
// "\\Fravelon").
QString folderFromBytes(const std::string& bytes);

} // namespace frv::ui
