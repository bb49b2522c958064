// Byte texts: ASCII-only case folding as the Windows name lookups do it, UTF-8, and the Windows-1252 code page
// in which profiles written on Windows arrive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frv::formats {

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

// The text with every control character (C0, DEL and, in UTF-8, C1) written as \xHH, byte by byte: what a
// terminal can show without obeying it.
std::string EscapeControls(std::string_view text);

enum class ByteOrder { LittleEndian, BigEndian };

// UTF-16 as our 8-bit text (UTF-8). A lone surrogate U+DC80..U+DCFF is the byte 0x80..0xFF that TextToUtf16Le
// wrote for a byte that was no UTF-8; any other broken character becomes U+FFFD; an odd last byte is dropped.
std::string Utf16ToText(std::string_view utf16, ByteOrder order);

// Our 8-bit text as UTF-16LE; a byte that is no UTF-8 travels as the lone surrogate U+DC00 + byte, so every
// byte string makes the round trip through Utf16ToText.
std::string TextToUtf16Le(std::string_view text);

} // namespace frv::formats
