// The core's 8-bit text at the Windows API, which takes UTF-16: the core holds text in the ANSI code page, as the
// API's 8-bit ("A") functions hand it out, so that profile files written on Windows keep their bytes.
#pragma once

#include <string>
#include <string_view>

namespace frv::platform {

// Byte for byte in the ANSI code page (Windows-1252 on Western systems, where every byte has a character).
std::wstring WideText(std::string_view text);
std::string NarrowText(std::wstring_view text);

} // namespace frv::platform
