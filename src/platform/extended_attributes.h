// Extended attributes (access lists, labels, users' own attributes) carried from one file to another.
#pragma once

#include <string>

namespace frv::platform {

// Gives the open file `to` every extended attribute of the file at `from`. False when one cannot be read or set
// (an attribute that only the system may set, a file system that takes none); true when `from` has none.
bool CopyExtendedAttributes(const std::string& from, int to);

} // namespace frv::platform
