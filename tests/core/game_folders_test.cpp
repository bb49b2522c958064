// What the Game and Exec fields offer: the mod folders beside the game and the scripts of a mod and of baseq2.
#include "support/fake_game.h"

#include "quake/game_folders.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace frv {
namespace {

using test::fs::path;
using Names = std::vector<std::string>;

class GameFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::placeFakeGame(game / "quake2");
        for (const char* file : {"baseq2/pak0.pak", "baseq2/autoexec.cfg", "baseq2/server.cfg", "ctf/game.so",
                                 "ctf/server.cfg", "ctf/duel.CFG", "ctf/notes.txt", "xatrix/gamex86_64.so",
                                 "rogue/PAK1.PAK", "music/track02.ogg", "docs/game.txt", "readme.txt"})
            test::writeFile(game / file, "");
        test::fs::create_directories(game / "empty");
        test::fs::create_directories(game / "ctf" / "maps.cfg"); // a folder, not a script
        const char* old = std::getenv("PATH");
        oldPath = old ? old : "";
    }
    void TearDown() override { test::setEnvironmentVariable("PATH", oldPath); }

    test::TempFolder tmp;
    path game = tmp / "quake 2";
    std::string oldPath;
};

TEST_F(GameFolders, ModsAreTheFoldersHoldingAGameLibraryOrPaks)
{
    EXPECT_EQ(GameFolder((game / "quake2").string()), game.string());
    EXPECT_EQ(ModFolders(game.string()), (Names{"baseq2", "ctf", "rogue", "xatrix"}));
}

// Thousands of folders beside the game use up the listing's budget, but never before the game's own folder.
TEST_F(GameFolders, Baseq2IsFoundHoweverManyFoldersLieBesideIt)
{
    if (test::OnWindows)
        GTEST_SKIP() << "Wine makes a folder a hundred times slower than Linux: the thousands of folders that use up "
                        "the listing's budget take minutes there, and the listing is the same code on both systems";
    // More folders than one listing's budget of 8,192 entries.
    for (int k = 0; k < 9000; ++k)
        test::fs::create_directory(game / ("junk" + std::to_string(k)));
    const Names mods = ModFolders(game.string());
    ASSERT_FALSE(mods.empty());
    EXPECT_EQ(mods.front(), "baseq2");
}

TEST_F(GameFolders, ABareNameIsFoundAlongThePathAndItsLinkFollowed)
{
    test::fs::create_directories(tmp / "bin");
    if (test::OnWindows) // where links need a privilege, and Wine makes none: a copy, found in its own folder
        test::placeFakeGame(tmp / "bin" / "q2.exe");
    else
        test::fs::create_symlink(game / "quake2", tmp / "bin" / "q2");
    test::setEnvironmentVariable("PATH", (tmp / "bin").string());
    EXPECT_EQ(GameFolder("q2"), (test::OnWindows ? tmp / "bin" : game).string());
    EXPECT_EQ(GameFolder("no-such-engine"), "");
    EXPECT_EQ(GameFolder((tmp / "missing" / "quake2").string()), "");
    EXPECT_EQ(GameFolder(""), "");
    EXPECT_EQ(ModFolders(""), Names{});
}

TEST_F(GameFolders, ScriptsOfTheModAndOfBaseq2EachOnce)
{
    EXPECT_EQ(ExecScripts(game.string(), "ctf"), (Names{"autoexec.cfg", "duel.CFG", "server.cfg"}));
    EXPECT_EQ(ExecScripts(game.string(), ""), (Names{"autoexec.cfg", "server.cfg"}));
    EXPECT_EQ(ExecScripts(game.string(), "no-such-mod"), (Names{"autoexec.cfg", "server.cfg"}));
    test::writeFile(tmp / "outside.cfg", "");
    EXPECT_EQ(ExecScripts(game.string(), ".."), (Names{"autoexec.cfg", "server.cfg"})) << "never outside the game";
    for (const char* outside : {"..\\", "../", "ctf\\..\\..", "ctf/../.."})
        EXPECT_EQ(ExecScripts(game.string(), outside), (Names{"autoexec.cfg", "server.cfg"})) << outside;
    EXPECT_EQ(ExecScripts("", "ctf"), Names{});
}

} // namespace
} // namespace frv
