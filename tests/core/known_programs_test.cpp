// The remembered game programs: one full path per program, kept in the settings store, matched exactly.
#include "support/fake_game.h"
#include "support/files.h"

#include "settings/known_programs.h"

#include <gtest/gtest.h>

namespace frv {
namespace {

using test::fs::path;

// Checks GameProgram, which turns any name of a program into one canonical full path or an empty
// string, and the list of remembered programs, which RememberProgram writes into a registry-style
// file under the temporary folder and IsKnownProgram matches exactly, letter case included.
TEST(KnownPrograms, EveryNameOfOneProgramIsOneFullPath)
{
    test::TempFolder tmp;
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    const std::string full = test::fs::canonical(game).string();
    test::fs::create_directories(tmp / "bin");
    test::fs::create_symlink(game, tmp / "bin/q2");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Putting tmp/bin first on PATH lets the bare name q2 resolve through the link; the old PATH
    // comes back at the end.
    setenv("PATH", ((tmp / "bin").string() + ":" + oldPath).c_str(), 1);

    EXPECT_EQ(GameProgram(game.string()), full);
    EXPECT_EQ(GameProgram((tmp / "games/../games/quake2").string()), full);
    EXPECT_EQ(GameProgram((tmp / "bin/q2").string()), full) << "a link is its target";
    EXPECT_EQ(GameProgram("q2"), full) << "a bare name is found along PATH";
    EXPECT_EQ(GameProgram((tmp / "games/missing").string()), "");
    EXPECT_EQ(GameProgram(""), "");
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(KnownPrograms, ARememberedProgramIsKnownAndNoOtherIs)
{
    test::TempFolder tmp;
    const std::string program = (tmp / "games/Quake2").string();
    EXPECT_FALSE(IsKnownProgram(program));
    EXPECT_FALSE(test::fs::exists(tmp / "config/fravelon/registry.reg")) << "asking writes nothing";

    ASSERT_TRUE(RememberProgram(program));
    EXPECT_TRUE(IsKnownProgram(program));
    EXPECT_FALSE(IsKnownProgram((tmp / "games/quake2").string())) << "paths differ in case on this system";
    EXPECT_FALSE(IsKnownProgram((tmp / "games/Quake").string()));
    EXPECT_FALSE(IsKnownProgram(""));
    EXPECT_FALSE(RememberProgram(""));
    const std::string hive = test::readFile(tmp / "config/fravelon/registry.reg");
    EXPECT_NE(hive.find("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\KnownPrograms]"), std::string::npos) << hive;
    // The path is stored as a string value whose name and data are both the path.
    EXPECT_NE(hive.find("\"" + program + "\"=\"" + program + "\""), std::string::npos) << hive;

    // A value of that name that does not hold the path itself (a hand edit, another type) is no trust.
    test::writeFile(tmp / "config/fravelon/registry.reg",
                    "Windows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\KnownPrograms]\r\n\"" +
                        program + "\"=\"/bin/sh\"\r\n\"/bin/sh\"=dword:00000001\r\n");
    // Here the value named by the path holds /bin/sh, and the /bin/sh value is a dword, so neither
    // is known.
    EXPECT_FALSE(IsKnownProgram(program));
    EXPECT_FALSE(IsKnownProgram("/bin/sh"));
}

} // namespace
} // namespace frv
