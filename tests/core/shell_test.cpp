// Starting the stand-in game through the real GO path: its arguments, folder, detachment and the failures.
#include "support/fake_game.h"
#include "support/fresh_profile.h"
#include "support/recording_report.h"

#include "formats/command_line.h"
#include "platform/shell.h"
#include "quake/launch.h"
#include "store/errors.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace frv {
namespace {

using test::RecordingReport;

using test::fs::path;

std::string idOf(const struct stat& st)
{
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

char processState(pid_t pid)
{
    const std::string stat = test::readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in /proc/<pid>/stat is in parentheses and may contain spaces or ')'. The
    // state follows the last ')' after one blank, hence close + 2. '?' covers a missing ')' or a
    // text that ends too soon.
    const size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

class ShellLaunch : public test::FreshProfile {
protected:
    void SetUp() override
    {
        FreshProfile::SetUp();
        record = tmp / "record";
        setenv("FRV_FAKE_GAME_RECORD", record.c_str(), 1);
        // Without this, a sleep left by an earlier test would keep games running.
        unsetenv("FRV_FAKE_GAME_SLEEP_MS");
        // Saved because some tests change the current folder.
        oldCwd = test::fs::current_path();
    }
    void TearDown() override
    {
        test::fs::current_path(oldCwd);
        // Kills every game whose pid was recorded, such as the one sleeping 30 seconds.
        for (pid_t pid : gamesToStop)
            kill(pid, SIGKILL);
        unsetenv("FRV_FAKE_GAME_RECORD");
        unsetenv("FRV_FAKE_GAME_SLEEP_MS");
        FreshProfile::TearDown();
    }

    test::GameRecord launchAndRecord()
    {
        EXPECT_TRUE(LaunchGame(report));
        EXPECT_TRUE(report.reports.empty());
        // Waits for the record file the game writes. The pid is kept so TearDown can stop the
        // game.
        test::GameRecord r = test::waitForGameRecord(record);
        if (r.facts.count("pid"))
            gamesToStop.push_back(std::stoi(r.facts["pid"]));
        return r;
    }

    test::TempFolder tmp;
    // Assigned in SetUp from tmp, which is declared before it.
    path record;
    path oldCwd;
    RecordingReport report;
    std::vector<pid_t> gamesToStop;
};

TEST_F(ShellLaunch, GameReceivesTheLineSplitAtBlanksWithQuotesKeptInItsOwnFolder)
{
    const path game = tmp / "Quake 2 (x86)/quake2";
    test::placeFakeGame(game);
    profile->setText(ProfileText::Path, game.string());
    profile->setText(ProfileText::Game, "ctf");
    profile->setText(ProfileText::FragLimit, "20");
    profile->setText(ProfileText::PlayerName, "Big Ranger");
    profile->setText(ProfileText::IPServer, "10.0.0.5");

    const test::GameRecord r = launchAndRecord();

    const std::vector<std::string> expected = {
        "+set",       "game",           "ctf",  "+set", "fraglimit",      "20",       "+set",
        "playername", "\"Big Ranger\"", "+set", "name", "\"Big Ranger\"", "+connect", "10.0.0.5",
    };
    // The line is split at blanks only, so the quotes around "Big Ranger" remain part of one
    // argument.
    EXPECT_EQ(r.arguments, expected);
    // Compared after canonical so that a symlinked temporary folder still matches the folder the
    // game reports.
    EXPECT_EQ(r.facts.at("cwd"), test::fs::canonical(tmp / "Quake 2 (x86)").string());
    EXPECT_EQ(test::fs::current_path(), oldCwd) << "the launcher's own folder must not change";
}

// What the game's console runs from each profile text: the whole value, and no command smuggled in with it.
TEST_F(ShellLaunch, EveryTextReachesTheGamesConsoleWhole)
{
    using Console = std::vector<test::ConsoleCommand>;
    struct Case {
        ProfileText field;
        const char* value;
        Console console;
    };
    const Case cases[] = {
        {ProfileText::PlayerName, "Big Ranger", {{"set", "playername", "Big Ranger"}, {"set", "name", "Big Ranger"}}},
        {ProfileText::PlayerName, "Ranger", {{"set", "playername", "Ranger"}, {"set", "name", "Ranger"}}},
        {ProfileText::PlayerName,
         "x;set cheats 1",
         {{"set", "playername", "x;set cheats 1"}, {"set", "name", "x;set cheats 1"}}},
        {ProfileText::Exec, "my server.cfg", {{"exec", "my server.cfg"}}},
        {ProfileText::Exec, "a.cfg;set cheats 1", {{"exec", "a.cfg;set cheats 1"}}},
        {ProfileText::Game, "ctf;set cheats 1", {{"set", "game", "ctf;set cheats 1"}}},
        {ProfileText::Game, "my\tmod", {{"set", "game", "my\tmod"}}},
        {ProfileText::IPServer, "10.0.0.5;set cheats 1", {{"connect", "10.0.0.5;set cheats 1"}}},
    };
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    profile->setText(ProfileText::Path, game.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Every other text is emptied, so the console holds only the tested field's commands.
        for (ProfileText field : {ProfileText::Game, ProfileText::Exec, ProfileText::PlayerName, ProfileText::IPServer})
            profile->setText(field, field == c.field ? c.value : "");
        // Removed so the wait finds this launch's record rather than the previous one.
        test::fs::remove(record);
        EXPECT_EQ(launchAndRecord().console, c.console);
    }
}

TEST_F(ShellLaunch, ATextWithADoubleQuoteStartsNothingAndNamesItsField)
{
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    profile->setText(ProfileText::Path, game.string());
    profile->setText(ProfileText::CommandLine, "earlier line");
    profile->setText(ProfileText::PlayerName, "Ranger \"The Kid\"");
    try {
        LaunchGame(report);
        ADD_FAILURE() << "the launch went on";
    } catch (const Exception& e) {
        // A double quote is refused by an exception whose message names the field.
        EXPECT_NE(e.Message().find("PlayerName"), std::string::npos) << e.Message();
    }
    // The refused launch leaves the stored command line as it was.
    EXPECT_EQ(profile->text(ProfileText::CommandLine), "earlier line");
    // Gives a wrongly started game time to write its record before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(test::fs::exists(record)) << "the game was started";
}

TEST_F(ShellLaunch, ShellSyntaxInTheProfileReachesTheGameAsText)
{
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    const std::string m = (tmp / "marker").string();
    const std::string name = "x; touch " + m + "1 $(touch " + m + "2) `touch " + m + "3` && touch " + m + "4 | touch " +
                             m + "5 > " + m + "6 'q' \\";
    profile->setText(ProfileText::Path, game.string());
    profile->setText(ProfileText::PlayerName, name);
    profile->setText(ProfileText::Exec, "$HOME;id");

    const test::GameRecord r = launchAndRecord();

    ASSERT_FALSE(r.arguments.empty());
    // The arguments match the profile's command line as split, so the launch stores the line it
    // built.
    EXPECT_EQ(r.arguments, formats::SplitCommandLine(profile->text(ProfileText::CommandLine)));
    // With Game empty, the first three arguments are "+set", "playername" and the quoted name.
    EXPECT_EQ(r.arguments[2], "\"" + name + "\"");
    EXPECT_EQ(r.arguments.back(), "\"$HOME;id\"");
    // Any shell that interpreted the texts would have created one of these markers.
    for (int k = 1; k <= 6; ++k)
        EXPECT_FALSE(test::fs::exists(m + std::to_string(k))) << "marker " << k << " was created";
}

TEST_F(ShellLaunch, BareNamesAreFoundOnPathAndRelativePathsFromTheLaunchersFolder)
{
    test::placeFakeGame(tmp / "bin/frv-test-quake2");
    test::placeFakeGame(tmp / "work/sub/quake2");
    test::fs::current_path(tmp / "work");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // tmp/bin is put first on PATH, so the bare name resolves there.
    setenv("PATH", ((tmp / "bin").string() + ":" + oldPath).c_str(), 1);

    profile->setText(ProfileText::Path, "frv-test-quake2");
    profile->setText(ProfileText::Game, "bare");
    test::GameRecord bare = launchAndRecord();
    // PATH is restored right after the bare launch, so the relative launch cannot depend on it.
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(bare.arguments, (std::vector<std::string>{"+set", "game", "bare"}));
    // A bare name carries no folder, so the game runs in the launcher's current folder.
    EXPECT_EQ(bare.facts["cwd"], test::fs::canonical(tmp / "work").string());

    test::fs::remove(record);
    profile->setText(ProfileText::Path, "sub/quake2");
    profile->setText(ProfileText::Game, "relative");
    test::GameRecord relative = launchAndRecord();
    EXPECT_EQ(relative.arguments, (std::vector<std::string>{"+set", "game", "relative"}));
    // A relative path is taken from the launcher's current folder, and the game runs in the folder
    // that holds it.
    EXPECT_EQ(relative.facts["cwd"], test::fs::canonical(tmp / "work/sub").string());
}

TEST_F(ShellLaunch, GameRunsDetachedAndOutlivesTheLaunch)
{
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    // The game sleeps 30 seconds, long enough to observe it alive after LaunchGame returned.
    // TearDown kills it.
    setenv("FRV_FAKE_GAME_SLEEP_MS", "30000", 1);
    profile->setText(ProfileText::Path, game.string());

    const test::GameRecord r = launchAndRecord();

    // LaunchGame has returned while the game sleeps on: it did not wait for it.
    ASSERT_TRUE(r.facts.count("pid"));
    const pid_t pid = std::stoi(r.facts.at("pid"));
    const char state = processState(pid);
    EXPECT_TRUE(state == 'S' || state == 'R') << "game state " << state;
    // The game is no child of the launcher, and the helper process has been reaped.
    errno = 0;
    // -1 with ECHILD means the launcher has no child at all, neither the game nor any intermediate
    // process.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // Its own session: closing the launcher's terminal does not reach it.
    EXPECT_NE(std::stoi(r.facts.at("sid")), getsid(0));
}

TEST_F(ShellLaunch, GameInheritsNeitherTheLaunchersInputNorItsOtherFiles)
{
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    profile->setText(ProfileText::Path, game.string());

    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const int savedStdin = dup(STDIN_FILENO);
    // The launcher's stdin becomes a pipe, and the game is told its identity so it can report
    // whether it shares it.
    dup2(input[0], STDIN_FILENO);
    struct stat launcherStdin {};
    fstat(STDIN_FILENO, &launcherStdin);
    setenv("FRV_FAKE_GAME_LAUNCHER_STDIN", idOf(launcherStdin).c_str(), 1);
    // Opened without O_CLOEXEC, so only the launch itself can keep this descriptor from reaching
    // the game.
    const int leaky = open((tmp / "open-file").c_str(), O_CREAT | O_WRONLY, 0600); // no O_CLOEXEC

    const test::GameRecord r = launchAndRecord();

    // Restores stdin before anything else, then closes every descriptor this test opened.
    dup2(savedStdin, STDIN_FILENO);
    for (int fd : {savedStdin, input[0], input[1], leaky})
        close(fd);
    unsetenv("FRV_FAKE_GAME_LAUNCHER_STDIN");

    struct stat devNull {};
    stat("/dev/null", &devNull);
    EXPECT_EQ(r.facts.at("stdin-shared"), "no");
    EXPECT_EQ(r.facts.at("stdin"), idOf(devNull));
    // The game reports no descriptors beyond its standard ones, and its stdin is /dev/null.
    EXPECT_EQ(r.facts.at("fds"), "");
}

TEST_F(ShellLaunch, EveryFailedStartIsReportedWithTheShellsCodeAndWhy)
{
    test::placeFakeGame(tmp / "games/quake2");
    test::placeFakeGame(tmp / "games/no-exec");
    test::fs::permissions(tmp / "games/no-exec", test::fs::perms::owner_read | test::fs::perms::owner_write);
    const std::string marker = (tmp / "script-ran").string();
    // The script has no interpreter line, so only a shell would run it and create the marker.
    test::writeFile(tmp / "games/script", "touch " + marker + "\n");
    test::fs::permissions(tmp / "games/script", test::fs::perms::owner_all);

    struct Case {
        const char* name;
        std::string path;
        std::string directory; // empty: the one GO derives from the path
        intptr_t expected;
        std::string why; // the report's second line
    };
    const std::string games = (tmp / "games").string();
    const Case cases[] = {
        {"empty path", "", "", 2, "Path ne nomme aucun programme."},
        {"missing file", games + "/missing", "", 2, games + "/missing n'existe pas."},
        {"missing folder", (tmp / "nowhere/quake2").string(), "", 2, (tmp / "nowhere/quake2").string() + " n'existe pas."},
        {"bare name on no PATH entry", "frv-no-such-game-here", "", 2,
         "frv-no-such-game-here : aucun programme de ce nom dans le PATH."},
        {"a folder", games, "", 5, games + " est un dossier, pas un programme."},
        {"no execute permission", games + "/no-exec", "", 5, games + "/no-exec n'est pas exécutable."},
        {"not a program, never handed to a shell", games + "/script", "", 11, "Erreur du système : Exec format error"},
        // The folder named is the one GO derives; the shell here was handed another.
        {"missing working folder", games + "/quake2", (tmp / "gone/").string(), 3,
         "Le dossier du jeu " + games + "/ est inaccessible : No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->setText(ProfileText::Path, c.path);
        report.reports.clear();
        intptr_t result = -1;
        // Records ShellOpen's result through the reference capture. It substitutes the directory
        // only when a case names one, otherwise passing on the one GO derived.
        const ShellOpenFunction shell = [&](const std::string& f, const std::string& p, const std::string& d) {
            return result = platform::ShellOpen(f, p, c.directory.empty() ? d : c.directory);
        };
        EXPECT_FALSE(LaunchGame(report, shell));
        // The code checked is what ShellOpen itself returned for this case.
        EXPECT_EQ(result, c.expected);
        ASSERT_EQ(report.reports.size(), 1u);
        // A single report with the fixed first line, the case's reason on the second, and "FRV" as
        // its caption.
        EXPECT_EQ(report.reports[0].first, "Impossible de lancer Quake !\n" + c.why);
        EXPECT_EQ(report.reports[0].second, "FRV");
    }
    // No failure ran the script or started the game, and no child process was left behind.
    EXPECT_FALSE(test::fs::exists(marker));
    EXPECT_FALSE(test::fs::exists(record)) << "no failure may have started the game";
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
} // namespace frv
