// Splitting the game's parameter text into arguments as the engines read them back.
#include "formats/command_line.h"

#include <gtest/gtest.h>

namespace frv::formats {
namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> arguments;
};

TEST(SplitCommandLine, BlanksSeparateOutsideQuotesAndQuotesStayInTheArgument)
{
    const SplitCase cases[] = {
        // blanks and tabs separate; nothing else does
        {"", {}},
        {" \t  ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a   b  ", {"a", "b"}},
        {"a;b c", {"a;b", "c"}},
        {"+set game ctf +set deathmatch 1 ", {"+set", "game", "ctf", "+set", "deathmatch", "1"}},
        // a quoted stretch is one argument that keeps its quotes
        {"+set name \"Big Ranger\" ", {"+set", "name", "\"Big Ranger\""}},
        {"+exec \"a.cfg;set cheats 1\" ", {"+exec", "\"a.cfg;set cheats 1\""}},
        {"\"a\tb\" c", {"\"a\tb\"", "c"}},
        {"a\"b c\"d e", {"a\"b c\"d", "e"}},
        {"\"\"", {"\"\""}},
        {"a \"\" b", {"a", "\"\"", "b"}},
        // a quote left open runs to the end
        {"\"a b", {"\"a b"}},
        // backslashes are ordinary bytes, before a quote too
        {"C:\\Games\\ x", {"C:\\Games\\", "x"}},
        {"\"C:\\Games\\\" x", {"\"C:\\Games\\\"", "x"}},
        // bytes above 127 pass untouched
        {"+set playername J\xe9r\xf4me", {"+set", "playername", "J\xe9r\xf4me"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommandLine(c.text), c.arguments) << "text: [" << c.text << "]";
}

} // namespace
} // namespace frv::formats
