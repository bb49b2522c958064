// Byte texts: ASCII-only name matching, UTF-8 validation and the Windows-1252 reading of older profiles.
#include "formats/text_encoding.h"

#include <gtest/gtest.h>

namespace frv::formats {
namespace {

TEST(Text, NamesMatchIgnoringAsciiCaseOnly)
{
    EXPECT_TRUE(SameNameIgnoringAsciiCase("GAME", "game"));
    EXPECT_TRUE(SameNameIgnoringAsciiCase("FlagName5", "FLAGNAME5"));
    EXPECT_FALSE(SameNameIgnoringAsciiCase("\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9")); // É and é
    EXPECT_FALSE(SameNameIgnoringAsciiCase("GAME ", "GAME"));
}

TEST(Text, ControlCharactersAreEscapedForATerminal)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain C:\\q2\\quake2.exe", "plain C:\\q2\\quake2.exe"},
        {"\x1b]0;owned\x07\x1b[31mred", "\\x1B]0;owned\\x07\\x1B[31mred"},
        {std::string("a\0b\tc\x7f", 6), "a\\x00b\\x09c\\x7F"},
        {"csi \xc2\x9b" "2J and \xc3\xa9 and \xc2\xa0", "csi \\xC2\\x9B2J and \xc3\xa9 and \xc2\xa0"},
        {"latin-1 caf\xe9 \x9b", "latin-1 caf\xe9 \x9b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControls(c.text), c.shown);
}

TEST(Text, Utf8IsValidatedStrictly)
{
    struct Case {
        const char* bytes;
        bool valid;
    };
    const Case cases[] = {
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x8E\xAE", true},  // a four-byte character
        {"caf\xE9", false},          // Windows-1252 é
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xE2\x82", false},         // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Text, TextsThatAreNotUtf8AreShownAsWindows1252)
{
    EXPECT_EQ(DisplayUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(DisplayUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(DisplayUtf8("\x80 \x9F"), "\xE2\x82\xAC \xC5\xB8"); // € and Ÿ
    EXPECT_EQ(DisplayUtf8("\x81"), "\xC2\x81");                   // undefined in the code page: kept as Latin-1
}

} // namespace
} // namespace frv::formats
