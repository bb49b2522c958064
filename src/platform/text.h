// Byte texts: ASCII-only case folding as the Windows name lookups do it, UTF-8, and the Windows-1252 code page
// in which profiles written on Windows arrive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frv::platform {

// The value of a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);

// Equal when they differ at most in the case of ASCII letters.
bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b);

// Length of the valid UTF-8 sequence at text[i] and its code point; 0 when none starts there (overlong forms,
// surrogates and values above U+10FFFF are not valid).
size_t Utf8SequenceAt(std::string_view text, size_t i, char32_t& codePoint);

bool IsValidUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

// The character of one Windows-1252 byte; the five bytes that code page leaves undefined keep their Latin-1
// reading.
char32_t FromWindows1252(unsigned char byte);

// A text as the window shows it: itself when it is valid UTF-8, else read as Windows-1252.
std::string DisplayUtf8(std::string_view bytes);

} // namespace frv::platform
