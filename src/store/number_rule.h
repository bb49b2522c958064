// The one conversion between numbers and text used everywhere: decimal or "$" hexadecimal, 32-bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frv {

// Leading blanks (0x20 only), then an optional sign and decimal digits within the signed 32-bit range, or "$"
// and hexadecimal digits fitting 32 bits taken as two's complement. Nothing may follow the digits.
std::optional<int32_t> ParseNumber(std::string_view text);

// ParseNumber, or the default when the text is no number.
int32_t StrToIntDef(std::string_view text, int32_t defaultValue);

// Plain decimal: "-" before a negative value, no leading zeros, no "+".
std::string IntToStr(int64_t value);

} // namespace frv
