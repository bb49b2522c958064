// Starting the game on Windows: ShellExecuteW "open" with the composed line, in the game's folder.
#include "support/fake_game.h"
#include "support/fresh_profile.h"
#include "support/recording_report.h"

#include "platform/shell.h"
#include "quake/launch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frv {
namespace {

using test::fs::path;

class WindowsShell : public test::FreshProfile {
protected:
    void SetUp() override
    {
        FreshProfile::SetUp();
        test::placeFakeGame(game);
        test::setEnvironmentVariable("FRV_FAKE_GAME_RECORD", record.string());
    }
    void TearDown() override
    {
        test::setEnvironmentVariable("FRV_FAKE_GAME_RECORD", std::nullopt);
        FreshProfile::TearDown();
    }

    // tmp is declared before game and record, and members are initialised in declaration order, so
    // tmp exists when the two paths are built from it.
    test::TempFolder tmp;
    path game = tmp / "Quake II" / "quake2.exe";
    path record = tmp / "record";
};

TEST_F(WindowsShell, GoStartsTheGameInItsFolderWithTheLineAsItsArguments)
{
    profile->setText(ProfileText::Path, game.string());
    profile->setText(ProfileText::Game, "ctf");
    profile->setText(ProfileText::PlayerName, "Ren\xe9 the kid");
    test::RecordingReport report;
    ASSERT_TRUE(LaunchGame(report));
    EXPECT_TRUE(report.reports.empty());
    // Each option is followed by a space, and the player name is quoted because it contains
    // spaces.
    EXPECT_EQ(profile->text(ProfileText::CommandLine),
              "+set game ctf +set playername \"Ren\xe9 the kid\" +set name \"Ren\xe9 the kid\" ");
    // The stand-in's C run-time splits the line it was given: the quoted name is one argument, without its quotes.
    const test::GameRecord started = test::waitForGameRecord(record);
    const std::vector<std::string> expected = {"+set", "game",           "ctf",  "+set", "playername",
                                               "Ren\xe9 the kid", "+set", "name", "Ren\xe9 the kid"};
    EXPECT_EQ(started.arguments, expected);
    // Both sides are compared after canonicalisation, which shows that the game ran in its own
    // folder.
    EXPECT_EQ(test::fs::path(started.workingDirectory()), test::fs::canonical(tmp / "Quake II"));
}

TEST_F(WindowsShell, AMissingProgramOrAFolderIsAFailure)
{
    // The three cases are a missing file, a folder, and a program whose parent folder is missing.
    for (const path& file : {tmp / "missing.exe", tmp / "Quake II", tmp / "no" / "quake2.exe"}) {
        const intptr_t result = platform::ShellOpen(file.string(), "+set game ctf", "");
        // ShellExecuteW returns a value above 32 on success and an error code of 32 or less on
        // failure.
        EXPECT_LE(result, 32) << file;
    }
    EXPECT_LE(platform::ShellOpen("", "", ""), 32);
    EXPECT_GT(platform::ShellOpen(game.string(), "", (tmp / "Quake II").string()), 32);
    EXPECT_FALSE(test::waitForGameRecord(record).facts.empty()) << "the game started";
}

TEST_F(WindowsShell, AProgramIsFoundByItsPathOrAlongThePathVariable)
{
    // A full path is returned unchanged, and a missing program returns an empty string.
    EXPECT_EQ(test::fs::path(platform::LocateProgram(game.string())), game);
    EXPECT_EQ(platform::LocateProgram((tmp / "missing.exe").string()), "");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    test::setEnvironmentVariable("PATH", (tmp / "Quake II").string());
    // A bare name is looked up along PATH, and it is found with or without its .exe extension.
    EXPECT_EQ(test::fs::path(platform::LocateProgram("quake2")), game);
    EXPECT_EQ(test::fs::path(platform::LocateProgram("quake2.exe")), game);
    EXPECT_EQ(platform::LocateProgram("no-such-engine"), "");
    // PATH is restored so that later tests in the process do not see only the game's folder.
    test::setEnvironmentVariable("PATH", oldPath);
}

} // namespace
} // namespace frv
