// Splitting the game's parameter text into arguments by the Windows C run-time's rules.
#include "formats/command_line.h"

#include <gtest/gtest.h>

namespace frv::formats {
namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> arguments;
};

TEST(SplitCommandLine, FollowsTheRunTimeRules)
{
    const SplitCase cases[] = {
        // blanks and tabs separate; nothing else does
        {"", {}},
        {" \t  ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a   b  ", {"a", "b"}},
        {"a\nb\rc", {"a\nb\rc"}},
        {"+set game ctf +set deathmatch 1 ", {"+set", "game", "ctf", "+set", "deathmatch", "1"}},
        // quotes group and may sit inside an argument
        {"\"a b\" c", {"a b", "c"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"a b", {"a b"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"\" ", {""}},
        // "" inside a quoted run is a literal quote, and the run goes on
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"a\"\" b\"", {"a\" b"}},
        {"\"\"\"", {"\""}},
        {"\"\"\"\"", {"\""}},
        {"a\"\"b", {"ab"}},
        // backslashes are literal unless a quote follows them
        {"a\\b", {"a\\b"}},
        {"a\\\\b", {"a\\\\b"}},
        {"a\\", {"a\\"}},
        {"\\\\server\\share x", {"\\\\server\\share", "x"}},
        // 2n backslashes + quote: n backslashes and a grouping quote
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"\"C:\\Games\\\\\" x", {"C:\\Games\\", "x"}},
        // 2n+1 backslashes + quote: n backslashes and a literal quote
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\\\"b c", {"a\\\"b", "c"}},
        {"\"C:\\Games\\\" x", {"C:\\Games\" x"}},
        {"\"a \\\" b\"", {"a \" b"}},
        // bytes above 127 pass untouched
        {"+set playername J\xe9r\xf4me", {"+set", "playername", "J\xe9r\xf4me"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommandLine(c.text), c.arguments) << "text: [" << c.text << "]";
}

} // namespace
} // namespace frv::formats
