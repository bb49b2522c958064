// The number rule.
#include "store/number_rule.h"

#include "formats/text_encoding.h"

namespace frv {

// Both branches accumulate in 64 bits and stop as soon as the value passes its limit, so a long
// run of digits never wraps.
std::optional<int32_t> ParseNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // An empty or all-blank text is no number; so is a sign or "$" with nothing after it.
    if (i == text.size())
        return std::nullopt;

    if (text[i] == '$') {
        ++i;
        if (i == text.size())
            return std::nullopt;
        uint64_t value = 0;
        for (; i < text.size(); ++i) {
            int d = formats::HexDigitValue(text[i]);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(d);
            if (value > 0xFFFFFFFFull)
                return std::nullopt;
        }
        // Hexadecimal wraps to two's complement: "$FFFFFFFF" gives -1, and "$80000000" gives
        // -2147483648.
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // The negative limit is one larger so that "-2147483648" parses: the value 2147483648, negated
    // in 64 bits, fits int32 exactly.
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
}

int32_t StrToIntDef(std::string_view text, int32_t defaultValue)
{
    return ParseNumber(text).value_or(defaultValue);
}

std::string IntToStr(int64_t value)
{
    return std::to_string(value);
}

} // namespace frv
