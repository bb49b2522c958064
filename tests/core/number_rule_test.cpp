// The number rule: which texts are numbers, and what they are worth.
#include "store/number_rule.h"

#include <gtest/gtest.h>

namespace frv {
namespace {

struct NumberCase {
    const char* text;
    std::optional<int32_t> value;
};

// The table fixes the rule. Leading spaces are allowed but not a tab or a trailing space. Decimal
// takes one sign and "$" hex takes none. Hex wraps at 32 bits, so "$FFFFFFFF" is -1, and leading
// zeros do not count against its width. Decimal must fit int32, and "0x" is no number.
TEST(NumberRule, ParsesDecimalAndDollarHexOnly)
{
    const NumberCase cases[] = {
        {"-1", -1},
        {"$FFFFFFFF", -1},
        {"$10", 16},
        {"$1f", 31},
        {"+3", 3},
        {"-2", -2},
        {" 7", 7},
        {"   -7", -7},
        {"7 ", std::nullopt},
        {"\t7", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"$0000000000000010", 16},
        {"+$1", std::nullopt},
        {"-$10", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"007", 7},
        {"99999999999999999999", std::nullopt},
    };
    // The streamed text names the failing case, since the loop makes every case report from the
    // same line.
    for (const NumberCase& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << "text: \"" << c.text << "\"";
}

TEST(NumberRule, DefaultStandsInForWhatIsNoNumber)
{
    // The default comes only when the text is no number; a parsed -1 is returned as it is, not
    // taken for a failure.
    EXPECT_EQ(StrToIntDef("abc", 42), 42);
    EXPECT_EQ(StrToIntDef("-1", 42), -1);
}

TEST(NumberRule, NumbersBecomePlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(65535), "65535");
    // The lowest int32 prints in full.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

} // namespace
} // namespace frv
