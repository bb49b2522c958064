// fravelon-cli run as a program: the same line and launch as GO, its output formats, its exit statuses.
#include "support/child_process.h"
#include "support/fake_game.h"
#include "support/fresh_profile.h"
#include "support/recording_report.h"
#include "support/status_server.h"

#include "formats/command_line.h"
#include "platform/shell.h"
#include "quake/launch.h"
#include "quake/profile_file.h"
#include "settings/settings_store.h"
#include "version.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

namespace frv {
namespace {

using test::fs::path;

// Status stays -1 when the child did not exit normally (killed by a signal, or fork or waitpid
// failed), so a test expecting 0, 1 or 2 fails instead of matching by chance; out and err are the
// whole of what the child wrote, read back only after it ended.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Each test writes its files under tmp, runs the program in a forked child through cli(), and
// compares status, standard output and standard error; games that a launch leaves running are
// collected in gamesToStop for TearDown.
class Cli : public test::FreshProfile {
protected:
    void TearDown() override
    {
        // A launch returns once the game is started, so the fake game outlives the child that
        // started it; its pid comes from the record file, and SIGKILL ends it whatever it is
        // doing.
        for (pid_t pid : gamesToStop)
            kill(pid, SIGKILL);
        // Launch tests set this variable with setenv in the test process, so every later child
        // inherits it; unsetting it keeps a later test's fake game from writing into an earlier
        // test's record path.
        unsetenv("FRV_FAKE_GAME_RECORD");
        FreshProfile::TearDown();
    }

    // In a child process: becomes the program with these arguments.
    [[noreturn]] static void execCli(const std::vector<std::string>& arguments)
    {
        // argv[0] is the program's built path and the arguments follow unchanged, so no shell
        // splits, quotes or expands any of them.
        std::vector<std::string> words = {FRV_CLI};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // The pointers point into words, which lives until exec replaces the process image, so
        // they stay valid for the call.
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the atexit handlers and stdio buffers that
        // the child shares with the test process, and 127 differs from every status the tests
        // expect.
        _exit(127);
    }

    // Runs the program in `folder` (empty: this process's folder). With `obeyingPermissions`, the program is bound
    // by file permissions even when the tests run as root; its status is 77 when that cannot be arranged.
    CliRun cli(const std::vector<std::string>& arguments, const path& folder = {}, bool obeyingPermissions = false)
    {
        // Each child truncates both files with O_TRUNC, so a run never reads back an earlier run's
        // text even though every run in a test reuses the same two paths.
        const path outFile = tmp / "cli.out";
        const path errFile = tmp / "cli.err";
        CliRun run;
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Standard input is /dev/null: anything the program tries to ask gets end of file at
            // once instead of waiting for an answer.
            const int in = open("/dev/null", O_RDONLY);
            // The redirections happen before chdir and exec, so even a failed chdir leaves its
            // status with empty output files.
            dup2(out, 1);
            dup2(err, 2);
            dup2(in, 0);
            // 126 matches no status the program gives, so a folder that cannot be entered shows up
            // as a failed expectation rather than as a program result.
            if (!folder.empty() && chdir(folder.c_str()) != 0)
                _exit(126);
            // 77 is the sentinel the tests check to skip: the child could not give up root's way
            // past file permissions.
            if (obeyingPermissions && !test::ObeyFilePermissions())
                _exit(77);
            execCli(arguments);
        }
        int wstatus = 0;
        // WIFEXITED is false for a death by signal, so status keeps -1; with pid -1 from a failed
        // fork waitpid is never called.
        if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
            run.status = WEXITSTATUS(wstatus);
        run.out = test::readFile(outFile);
        run.err = test::readFile(errFile);
        return run;
    }

    // What GO gives for profile `file`, loaded in this process as the window would load it.
    std::string lineOfGo(const path& file)
    {
        LoadProfile(file.string());
        std::string passed;
        test::RecordingReport quiet;
        // The starter gets three strings; only the second, the parameters, is the command line
        // compared with the program's output.
        LaunchGame(quiet, [&](const std::string&, const std::string& parameters, const std::string&) {
            passed = parameters;
            return intptr_t{42};
        });
        // The launched line must be the CommandLine text the profile shows, so the line a user
        // sees and the line started agree.
        EXPECT_EQ(profile->text(ProfileText::CommandLine), passed);
        return passed;
    }

    // A temporary folder per test; userDir() is the per-user profile folder under it, where bare
    // names are looked up after the current folder.
    test::TempFolder tmp;
    std::vector<pid_t> gamesToStop;
};

// A profile as a user's editor or the window might leave it: limits in several spellings, a name with
// quotes and a Windows-1252 byte, flags with a gap, a negative value and a free entry left checked.
std::string profileText(const std::string& gamePath, const std::string& playerName = "Ren\xe9 \"the kid\"")
{
    // Entries 0, 2, 5 and 7 leave gaps between indices; entry 7 has a value and a check but no
    // name, which makes it a free entry.
    return "[GAME]\r\nPath=" + gamePath +
           "\r\nGame=ctf\r\nExec=server.cfg\r\nDedicated=1\r\nDeathMatch=1\r\nCoop=0\r\n"
           "FragLimit=$14\r\nTimeLimit=-1\r\nMaxClients= 8\r\nPlayerName=" +
           playerName +
           "\r\n"
           "IPServer=10.0.0.5:27910\r\nCheats=1\r\n"
           "[DMFLAGS]\r\nFlagName0=Weapons stay\r\nFlagValue0=4\r\nFlagChecked0=1\r\n"
           "FlagName2=Odd\r\nFlagValue2=-1\r\nFlagChecked2=1\r\n"
           "FlagName5=Unchecked\r\nFlagValue5=1024\r\nFlagChecked5=0\r\n"
           "FlagValue7=64\r\nFlagChecked7=1\r\n";
}

TEST_F(Cli, LineAndLaunchGiveWhatGoGives)
{
    // The folder name holds a space, so both the line and the working folder check cover a path
    // that needs care.
    const path game = tmp / "Quake II/quake2";
    test::placeFakeGame(game);
    const path file = tmp / "ctf.frv";
    // This name has no double quotes: the default name's quotes make line and launch refuse the
    // profile, as a later test shows.
    test::writeFile(file, profileText(game.string(), "Ren\xe9 the kid"));
    const std::string expected = lineOfGo(file);
    // Checked named entries 0 (value 4) and 2 (value -1) give 4 + (-1) = 3; entry 5 is unchecked
    // and entry 7 has no name, so neither adds.
    ASSERT_NE(expected.find("+set dmflags 3 "), std::string::npos);
    ASSERT_NE(expected.find("+set name \"Ren\xe9 the kid\" "), std::string::npos);

    const CliRun line = cli({"line", file.string()});
    EXPECT_EQ(line.status, 0);
    // line writes the line and one newline to standard output and nothing to standard error.
    EXPECT_EQ(line.out, expected + "\n");
    EXPECT_EQ(line.err, "");

    const path record = tmp / "record";
    // The fake game writes its arguments and facts such as pid and cwd to this path, which reaches
    // it through the child's inherited environment.
    setenv("FRV_FAKE_GAME_RECORD", record.c_str(), 1);
    const CliRun launch = cli({"launch", file.string()});
    EXPECT_EQ(launch.status, 0);
    EXPECT_EQ(launch.out, expected + "\n");
    EXPECT_EQ(launch.err, "");
    test::GameRecord started = test::waitForGameRecord(record);
    if (started.facts.count("pid"))
        gamesToStop.push_back(std::stoi(started.facts["pid"]));
    // Splitting the expected line must give exactly the game's argv, so the words launched are the
    // words printed.
    EXPECT_EQ(started.arguments, formats::SplitCommandLine(expected));
    // canonical resolves any link in tmp's path; the game starts in the folder that holds its
    // executable.
    EXPECT_EQ(started.facts["cwd"], test::fs::canonical(tmp / "Quake II").string());
}

TEST_F(Cli, LaunchOfAProgramNeverStartedBeforeAsksNothingAndRemembersNothing)
{
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    const path file = tmp / "unknown.frv";
    // LF line endings and only Path and Game: an otherwise empty profile.
    test::writeFile(file, "[GAME]\nPath=" + game.string() + "\nGame=ctf\n");
    const path record = tmp / "record";
    setenv("FRV_FAKE_GAME_RECORD", record.c_str(), 1);

    const CliRun launch = cli({"launch", file.string()}); // standard input is /dev/null: nobody could answer

    EXPECT_EQ(launch.status, 0) << launch.err;
    // Only the game is set, so the line is one option with its trailing space.
    EXPECT_EQ(launch.out, "+set game ctf \n");
    EXPECT_EQ(launch.err, "");
    test::GameRecord started = test::waitForGameRecord(record);
    if (started.facts.count("pid"))
        gamesToStop.push_back(std::stoi(started.facts["pid"]));
    EXPECT_EQ(started.arguments, (std::vector<std::string>{"+set", "game", "ctf"}));
    // No per-user registry file appears: launching from the command line stores no record of the
    // program started.
    EXPECT_FALSE(test::fs::exists(tmp / "config/fravelon/registry.reg")) << "the companion remembers no program";
}

TEST_F(Cli, ATextTheGameCannotBeGivenFailsLineAndLaunchWithItsFieldNamed)
{
    const path game = tmp / "games/quake2";
    test::placeFakeGame(game);
    const path file = tmp / "quoted.frv";
    // The default player name carries double quotes, which the game's command line cannot be
    // given.
    test::writeFile(file, profileText(game.string()));
    const path record = tmp / "record";
    setenv("FRV_FAKE_GAME_RECORD", record.c_str(), 1);
    for (const char* command : {"line", "launch"}) {
        const CliRun run = cli({command, file.string()});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.out, "") << command;
        // No language was chosen, so the message is in French, and it names the offending field.
        EXPECT_NE(run.err.find("Le champ PlayerName "), std::string::npos) << command << ": " << run.err;
    }
    // The record file never appears, which shows the launch stopped before starting anything.
    EXPECT_FALSE(test::fs::exists(record)) << "the game was started";
}

TEST_F(Cli, AFailedLaunchPrintsTheLineAndTheMessageAndExitsOne)
{
    const path file = tmp / "broken.frv";
    // The game path names a file that does not exist, so the start itself fails after the line is
    // built.
    test::writeFile(file, profileText((tmp / "no/quake2").string(), "Ren\xe9 the kid"));
    const CliRun launch = cli({"launch", file.string()});
    EXPECT_EQ(launch.status, 1);
    EXPECT_EQ(launch.out, lineOfGo(file) + "\n");
    EXPECT_EQ(launch.err, "Impossible de lancer Quake !\n" + (tmp / "no/quake2").string() + " n'existe pas.\n");
}

TEST_F(Cli, WrongCallsExitTwoWithAUsageLine)
{
    const std::string file = (tmp / "p.frv").string();
    test::writeFile(file, "[GAME]\nGame=ctf\n");
    // Missing arguments, an extra one, an unknown command, an unknown option, an option after its
    // argument list is full, and get or set without their key or value.
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"bogus"},
        {"line"},
        {"line", file, "extra"},
        {"launch"},
        {"show", file, "--xml"},
        {"show", file, "--json", "more"},
        {"get", file, "GAME"},
        {"set", file, "GAME", "Game"},
        {"new"},
    };
    for (const auto& call : calls) {
        const CliRun run = cli(call);
        std::string joined;
        for (const auto& w : call)
            joined += w + " ";
        // Status 2 sets wrong calls apart from failures to read, write or launch, which exit 1.
        EXPECT_EQ(run.status, 2) << joined;
        EXPECT_NE(run.err.find("Usage: fravelon-cli"), std::string::npos) << joined;
        EXPECT_EQ(run.out, "") << joined;
    }
    // The wrong set call stops before opening the file, so the bytes are unchanged.
    EXPECT_EQ(test::readFile(file), "[GAME]\nGame=ctf\n") << "a wrong call must not touch the file";
}

TEST_F(Cli, HelpVersionAndAMissingProfile)
{
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each command's synopsis appears in the help text, with its arguments as written here.
    for (const char* command : {"line FILE", "launch FILE", "show FILE [--json]", "get FILE SECTION KEY [DEFAULT]",
                                "set FILE SECTION KEY VALUE", "new FILE", "--version"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;

    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("fravelon-cli ") + frv::Version + "\n");

    // A missing profile exits 1 with the path named on standard error and nothing on standard
    // output.
    for (const char* command : {"line", "launch", "show"}) {
        const CliRun missing = cli({command, (tmp / "missing.frv").string()});
        EXPECT_EQ(missing.status, 1) << command;
        EXPECT_EQ(missing.out, "") << command;
        EXPECT_NE(missing.err.find("missing.frv"), std::string::npos) << command;
    }
}

TEST_F(Cli, ANameWithoutAFolderIsTheCurrentFolderOneWhenThereIsOne)
{
    const path here = tmp / "here";
    test::writeFile(here / "duel.frv", "[GAME]\nGame=here\n");
    test::writeFile(here / "linked", "");
    test::writeFile(tmp.userDir() / "duel.frv", "[GAME]\nGame=user\n");
    test::writeFile(tmp.userDir() / "only-user.frv", "[GAME]\nGame=user-only\n");

    // Both folders have duel.frv: the current folder's copy wins.
    EXPECT_EQ(cli({"line", "duel.frv"}, here).out, "+set game here \n");
    // Only the per-user folder has this name, so lookup falls back to it.
    EXPECT_EQ(cli({"line", "only-user.frv"}, here).out, "+set game user-only \n");
    EXPECT_EQ(cli({"get", "duel.frv", "GAME", "Game"}, here).out, "here\n");
    EXPECT_EQ(cli({"set", "duel.frv", "GAME", "Exec", "x.cfg"}, here).status, 0);
    // The file keeps its LF endings and the new key is appended at the end of its section; the
    // per-user copy is untouched.
    EXPECT_EQ(test::readFile(here / "duel.frv"), "[GAME]\nGame=here\nExec=x.cfg\n");
    EXPECT_EQ(test::readFile(tmp.userDir() / "duel.frv"), "[GAME]\nGame=user\n");
}

TEST_F(Cli, NewWithABareNameMakesItInTheCurrentFolderAndSaysWhere)
{
    const path here = tmp / "here";
    test::fs::create_directories(here);
    test::fs::create_directories(tmp.userDir());
    const CliRun created = cli({"new", "duel.frv"}, here);
    EXPECT_EQ(created.status, 0);
    // new prints the path it wrote, so a user sees which folder the bare name went to.
    EXPECT_EQ(created.out, (here / "duel.frv").string() + "\n");
    EXPECT_TRUE(test::fs::exists(here / "duel.frv"));
    EXPECT_FALSE(test::fs::exists(tmp.userDir() / "duel.frv"));
    EXPECT_EQ(cli({"line", "duel.frv"}, here).status, 0) << "where a later call looks first";

    // A bare name that the per-user folder already has stays that file.
    test::writeFile(tmp.userDir() / "mine.frv", "[GAME]\nGame=old\n");
    // The per-user folder already has this name, so new resolves to that file instead of making
    // one in the current folder.
    EXPECT_EQ(cli({"new", "mine.frv"}, here).out, (tmp.userDir() / "mine.frv").string() + "\n");
    EXPECT_FALSE(test::fs::exists(here / "mine.frv"));
}

TEST_F(Cli, OptionsMayStandAnywhereAndTwoDashesEndThem)
{
    // The file's name begins with a dash, so it could be taken for an option.
    const path file = tmp / "-odd.frv";
    test::writeFile(file, profileText("/usr/games/quake2", "Ranger"));
    const CliRun after = cli({"show", file.string(), "--json"});
    ASSERT_EQ(after.status, 0) << after.err;
    const CliRun before = cli({"show", "--json", file.string()});
    EXPECT_EQ(before.status, 0) << before.err;
    // An option before or after the file gives the same output.
    EXPECT_EQ(before.out, after.out);

    // A name that looks like an option after "--", and a value of one dash, are ordinary arguments.
    EXPECT_EQ(cli({"line", "--", "-odd.frv"}, tmp.path()).status, 0);
    // A value of one dash and a digit is an ordinary argument, stored and read back as written.
    EXPECT_EQ(cli({"set", file.string(), "GAME", "FragLimit", "-5"}).status, 0);
    EXPECT_EQ(cli({"get", file.string(), "GAME", "FragLimit"}).out, "-5\n");

    const CliRun unknown = cli({"show", "--xml", file.string()});
    EXPECT_EQ(unknown.status, 2);
    // The first line of standard error names the unknown option.
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "Unknown option --xml");
    const CliRun valued = cli({"show", "--json=yes", file.string()});
    EXPECT_EQ(valued.status, 2);
    // A flag option given with =value is refused as a usage error.
    EXPECT_NE(valued.err.find("takes no value"), std::string::npos) << valued.err;
}

TEST_F(Cli, ShowAndLineWarnAboutAFileWithoutTheProfileSectionAndStillAnswer)
{
    const path notes = tmp / "README.md";
    test::writeFile(notes, "# Notes\nNothing to see.\n");
    for (const char* command : {"show", "line"}) {
        const CliRun run = cli({command, notes.string()});
        EXPECT_EQ(run.status, 0) << command;
        // The warning goes to standard error while the status stays 0.
        EXPECT_EQ(run.err, notes.string() + " has no [GAME] section: is it a profile?\n") << command;
        EXPECT_NE(run.out, "") << command << ": what the reader gives is still printed";
    }
    const path profile = tmp / "p.frv";
    test::writeFile(profile, profileText("/usr/games/quake2"));
    // A real profile has a [GAME] section, so show prints no warning.
    EXPECT_EQ(cli({"show", profile.string()}).err, "");
}

TEST_F(Cli, MessagesSpeakTheLanguageChosenInTheWindow)
{
    const path file = tmp / "broken.frv";
    test::writeFile(file, profileText((tmp / "no/quake2").string(), "Ranger"));
    // The language is written to the settings the window uses, and each child reads it when it
    // starts.
    TRegIniFile().WriteString("", "Lang", "de");
    const CliRun launch = cli({"launch", file.string()});
    EXPECT_EQ(launch.status, 1);
    EXPECT_EQ(launch.err, "Quake kann nicht gestartet werden!\n" + (tmp / "no/quake2").string() + " existiert nicht.\n");
    const CliRun missing = cli({"show", (tmp / "nosuch.frv").string()});
    EXPECT_EQ(missing.err, "Profil nicht gefunden: " + (tmp / "nosuch.frv").string() + "\n");

    TRegIniFile().WriteString("", "Lang", "en");
    // Switching back to English changes the next run's messages, with the same path inserted.
    EXPECT_EQ(cli({"launch", file.string()}).err,
              "Cannot start Quake!\n" + (tmp / "no/quake2").string() + " does not exist.\n");
}

TEST_F(Cli, AProfileThatCannotBeReadExitsOneWithTheReason)
{
    const path unreadable = tmp / "locked.frv";
    test::writeFile(unreadable, profileText("/usr/games/quake2"));
    // Only the owner's write bit is left: the file can be opened for writing but not read.
    test::fs::permissions(unreadable, test::fs::perms::owner_write);
    const path huge = tmp / "huge.frv";
    test::writeFile(huge, profileText("/usr/games/quake2"));
    test::fs::resize_file(huge, (64 << 20) + 1); // sparse: the size without the disk space
    const struct {
        path file;
        const char* reason;
    } cases[] = {{unreadable, "Cannot read "}, {huge, "Larger than 64 MiB, not read: "}};
    for (const auto& c : cases) {
        for (const std::vector<std::string>& call :
             std::vector<std::vector<std::string>>{{"line", c.file.string()},
                                                   {"launch", c.file.string()},
                                                   {"show", c.file.string(), "--json"},
                                                   {"get", c.file.string(), "GAME", "Game", "default"}}) {
            // obeyingPermissions makes a root run unable to read the locked file; a child that
            // cannot arrange this exits 77 and the test is skipped.
            const CliRun run = cli(call, {}, true);
            if (run.status == 77)
                GTEST_SKIP() << "cannot give up root's way past file permissions";
            EXPECT_EQ(run.status, 1) << call[0] << " " << c.file;
            EXPECT_EQ(run.out, "") << call[0] << " " << c.file;
            // The whole of standard error is the reason followed by the path.
            EXPECT_EQ(run.err, c.reason + c.file.string() + "\n") << call[0];
        }
    }
    // set refuses the oversized file, and the size check shows its length was left as it was.
    const CliRun set = cli({"set", huge.string(), "GAME", "Game", "dm"});
    EXPECT_EQ(set.status, 1);
    EXPECT_EQ(set.err, "Ne peut écrire dans " + huge.string() + "\n");
    EXPECT_EQ(test::fs::file_size(huge), (64u << 20) + 1);
}

TEST_F(Cli, NewSavesAnEmptyProfileOverAnOldOne)
{
    const path file = tmp / "reused.frv";
    // The Extra section is something the profile itself does not know.
    test::writeFile(file, profileText("/usr/games/quake2") + "[Extra]\r\nKeep=me\r\n");
    const CliRun created = cli({"new", file.string()});
    EXPECT_EQ(created.status, 0);
    EXPECT_EQ(created.out, file.string() + "\n") << "the file written";
    EXPECT_EQ(created.err, "");

    const CliRun shown = cli({"show", file.string(), "--json"});
    EXPECT_EQ(shown.status, 0);
    // Fields come in a fixed order; an empty profile has empty strings, false switches, no named
    // flags and dmflags 0.
    EXPECT_EQ(shown.out, "{\n"
                         "  \"file\": \"" +
                             file.string() +
                             "\",\n"
                             "  \"fields\": {\n"
                             "    \"Path\": \"\",\n"
                             "    \"Game\": \"\",\n"
                             "    \"Exec\": \"\",\n"
                             "    \"Dedicated\": false,\n"
                             "    \"DeathMatch\": false,\n"
                             "    \"Coop\": false,\n"
                             "    \"FragLimit\": \"\",\n"
                             "    \"TimeLimit\": \"\",\n"
                             "    \"MaxClients\": \"\",\n"
                             "    \"PlayerName\": \"\",\n"
                             "    \"IPServer\": \"\",\n"
                             "    \"Cheats\": false\n"
                             "  },\n"
                             "  \"flags\": [],\n"
                             "  \"dmflags\": 0\n"
                             "}\n");
    // new keeps sections it does not know.
    const CliRun kept = cli({"get", file.string(), "Extra", "Keep"});
    EXPECT_EQ(kept.out, "me\n");
    // Both read 0 instead of the default "x": new wrote the flag entries, at least as far as index
    // 31.
    EXPECT_EQ(cli({"get", file.string(), "DMFLAGS", "FlagValue7", "x"}).out, "0\n");
    EXPECT_EQ(cli({"get", file.string(), "DMFLAGS", "FlagChecked31", "x"}).out, "0\n");
}

TEST_F(Cli, ShowListsTheNamedFlagsAndKeepsEveryCharacter)
{
    const path file = tmp / "ctf.frv";
    std::string bytes = profileText("C:\\Games\\Quake2\\quake2.exe");
    // "server.cfg" is 10 characters long; it is replaced by a backslash, a tab, control byte 0x01
    // and a valid three-byte UTF-8 sequence.
    bytes.replace(bytes.find("server.cfg"), 10, "a\\b\t\x01\xe2\x82\xac");
    test::writeFile(file, bytes);

    const CliRun text = cli({"show", file.string()});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Path: C:\\Games\\Quake2\\quake2.exe\n"), std::string::npos);
    EXPECT_NE(text.out.find("Dedicated: yes\nDeathMatch: yes\nCoop: no\nFragLimit: $14\n"), std::string::npos);
    // Three entries have names (0, 2 and 5); dmflags sums the checked ones, as in the line test.
    EXPECT_NE(text.out.find("Flags: 3 named, dmflags 3\n  0 [x] 4 Weapons stay\n  2 [x] -1 Odd\n"
                            "  5 [ ] 1024 Unchecked\n"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("  7 "), std::string::npos) << "a free entry is not listed";

    const CliRun json = cli({"show", file.string(), "--json"});
    EXPECT_EQ(json.status, 0);
    // Not UTF-8: read as Windows-1252. Valid UTF-8 passes as it is; controls, quotes and backslashes escaped.
    EXPECT_NE(json.out.find("\"PlayerName\": \"Ren\\u00e9 \\\"the kid\\\"\""), std::string::npos) << json.out;
    // The backslash is doubled, tab and 0x01 are escaped, and the UTF-8 bytes pass as they are.
    EXPECT_NE(json.out.find("\"Exec\": \"a\\\\b\\t\\u0001\xe2\x82\xac\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("{\"index\": 2, \"name\": \"Odd\", \"value\": -1, \"checked\": true}"), std::string::npos);
    EXPECT_NE(json.out.find("\"dmflags\": 3\n"), std::string::npos);
}

TEST_F(Cli, AFileThatOpensButCannotBeReadExitsOne)
{
    // On Linux /proc/self/mem opens, but reading at offset 0 fails, so this covers a read error
    // after a successful open.
    const CliRun show = cli({"show", "/proc/self/mem"});
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.err, "Cannot read /proc/self/mem\n");
    EXPECT_EQ(show.out, "");
}

// A bare name that is a link in the current folder is that link, whether or not it leads anywhere.
TEST_F(Cli, ABareNameThatIsALinkInTheCurrentFolderIsThatLink)
{
    const path here = tmp / "here";
    test::fs::create_directories(here);
    test::fs::create_directories(tmp.userDir());
    // A link to a file that does not exist.
    test::fs::create_symlink("missing-target.frv", here / "gone.frv");
    // A link to itself: following it fails with too many levels of links.
    test::fs::create_symlink("loop.frv", here / "loop.frv");

    const CliRun show = cli({"show", "gone.frv"}, here);
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.err, "No profile file " + (here / "gone.frv").string() + ": it is a link to a missing file\n");
    const CliRun loop = cli({"show", "loop.frv"}, here);
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.err, "Cannot read " + (here / "loop.frv").string() + ": it is a link that leads nowhere\n");

    // new follows the dangling link and makes its target, so the link stays a link.
    EXPECT_EQ(cli({"new", "gone.frv"}, here).status, 0);
    EXPECT_TRUE(test::fs::is_symlink(here / "gone.frv"));
    EXPECT_TRUE(test::fs::exists(here / "missing-target.frv")) << "the link's file is the one made";
    // The loop cannot be followed, so new fails without falling back to the per-user folder.
    EXPECT_EQ(cli({"new", "loop.frv"}, here).status, 1);
    EXPECT_TRUE(test::fs::is_empty(tmp.userDir())) << "nothing goes to the per-user folder";
}

// On a terminal, values are printed with their control characters escaped; into a pipe or with --json they are not.
TEST_F(Cli, ATerminalIsShownControlCharactersEscaped)
{
    const path profile = tmp / "esc.frv";
    test::writeFile(profile, "[GAME]\r\nPlayerName=\x1b]0;pwned\x07\x1b[2JRanger\r\n[DMFLAGS]\r\n"
                             "FlagName0=\x1b[31mRed\r\nFlagValue0=4\r\n");
    // Through a file, as cli() arranges, the bytes come out unescaped.
    EXPECT_EQ(cli({"get", profile.string(), "GAME", "PlayerName"}).out, "\x1b]0;pwned\x07\x1b[2JRanger\n");
    EXPECT_NE(cli({"show", profile.string(), "--json"}).out.find("\\u001b]0;pwned\\u0007\\u001b[2JRanger"),
              std::string::npos);

    // The program's standard output is a terminal: a pseudo-terminal whose other end this test reads.
    const auto onTerminal = [&](const std::vector<std::string>& arguments) {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling
        // terminal.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return std::string("no pseudo-terminal");
        const std::string terminal = ::ptsname(master);
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(terminal.c_str(), O_WRONLY | O_NOCTTY);
            struct termios raw {};
            tcgetattr(out, &raw);
            raw.c_oflag &= ~static_cast<tcflag_t>(OPOST); // no CR added before each LF
            tcsetattr(out, TCSANOW, &raw);
            // Only standard output goes to the terminal; standard error stays the test process's.
            dup2(out, 1);
            execCli(arguments);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        std::string shown;
        char buffer[4096];
        pollfd ready{master, POLLIN, 0};
        // Reads until 200 ms pass with nothing new or a read ends, which happens once the child
        // has exited and closed its end.
        while (::poll(&ready, 1, 200) > 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            shown.append(buffer, static_cast<size_t>(n));
        }
        ::close(master);
        return shown;
    };
    // Each control byte is printed as \x with two uppercase hex digits.
    EXPECT_EQ(onTerminal({"get", profile.string(), "GAME", "PlayerName"}), "\\x1B]0;pwned\\x07\\x1B[2JRanger\n");
    const std::string shown = onTerminal({"show", profile.string()});
    EXPECT_NE(shown.find("PlayerName: \\x1B]0;pwned\\x07\\x1B[2JRanger\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  0 [ ] 4 \\x1B[31mRed\n"), std::string::npos) << shown;
    // No escape byte reaches the terminal at all, in the values or in a flag's name.
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
}

TEST_F(Cli, ShowJsonReadsWindows1252Bytes)
{
    const path file = tmp / "win.frv";
    struct Case {
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"\x80", "\\u20ac"}, // Windows-1252 above 0x7F
        {"\x81", "\\u0081"}, // undefined there: Latin-1
        {"\x9f", "\\u0178"},
        {"\xa0\xff", "\\u00a0\\u00ff"},
        {"\xc3\xa9", "\xc3\xa9"}, // valid UTF-8 stays
        {"\xf0\x9f\x8e\xae", "\xf0\x9f\x8e\xae"},
        {"\xc3\xa9\xe9", "\\u00c3\\u00a9\\u00e9"},            // one bad byte: the whole text is 1252
        {"\xc0\xaf", "\\u00c0\\u00af"},                       // overlong
        {"\xed\xa0\x80", "\\u00ed\\u00a0\\u20ac"},            // surrogate
        {"\xf4\x90\x80\x80", "\\u00f4\\u0090\\u20ac\\u20ac"}, // above U+10FFFF
        {"\xe2\x82", "\\u00e2\\u201a"},                       // cut short
    };
    for (const Case& c : cases) {
        // Each case is written as the Game value and shown on its own, so one case's bytes cannot
        // affect another's.
        test::writeFile(file, "[GAME]\nGame=" + c.bytes + "\n");
        const CliRun json = cli({"show", file.string(), "--json"});
        EXPECT_NE(json.out.find("\"Game\": \"" + c.json + "\""), std::string::npos) << json.out;
    }
}

TEST_F(Cli, SetAndGetRoundTripAndAFailedSetExitsOne)
{
    test::fs::create_directories(tmp.userDir());
    // Quotes, a semicolon and $( ) are stored and returned byte for byte: no shell is involved at
    // either end.
    const CliRun set = cli({"set", "server.frv", "GAME", "PlayerName", "Ranger \"the kid\"; $(x)"});
    EXPECT_EQ(set.status, 0);
    EXPECT_EQ(set.out + set.err, "");
    EXPECT_TRUE(test::fs::exists(tmp.userDir() / "server.frv")) << "a bare name lives in the per-user folder";
    EXPECT_EQ(cli({"get", "server.frv", "GAME", "PlayerName"}).out, "Ranger \"the kid\"; $(x)\n");
    EXPECT_EQ(cli({"get", "server.frv", "GAME", "Nothing", "fallback"}).out, "fallback\n");
    // Without a default, a missing key prints an empty line.
    EXPECT_EQ(cli({"get", "server.frv", "GAME", "Nothing"}).out, "\n");

    const path readOnly = tmp / "locked.frv";
    test::writeFile(readOnly, "[GAME]\nGame=ctf\n");
    // Read permission only, so set cannot write the file.
    test::fs::permissions(readOnly, test::fs::perms::owner_read | test::fs::perms::group_read);
    const CliRun refused = cli({"set", readOnly.string(), "GAME", "Game", "dm"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Ne peut écrire dans " + readOnly.string() + "\n");
    EXPECT_EQ(test::readFile(readOnly), "[GAME]\nGame=ctf\n");
}

TEST_F(Cli, StatusPrintsTheServerAndItsPlayers)
{
    test::StandInServer server;
    const CliRun run = cli({"status", server.address()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const size_t ms = run.out.find(" ms\n");
    ASSERT_NE(ms, std::string::npos) << run.out;
    // The ping varies from run to run, so it is cut from the output and put into the expected
    // text.
    const size_t pingStart = run.out.rfind(' ', ms - 1) + 1;
    const std::string ping = run.out.substr(pingStart, ms - pingStart);
    // The third player has an empty name, so its line begins with the score.
    EXPECT_EQ(run.out, "Stand-in Arena\nmap q2dm1, mod ctf\n3/16 players, " + ping +
                           " ms\n"
                           "  Player One  score 12  ping 48\n"
                           "  Ranger X  score -3  ping 999\n"
                           "    score 0  ping 0\n");
}

TEST_F(Cli, StatusJsonHasEveryRuleAsSent)
{
    test::StandInServer server(test::StandIn().answering(std::string("\xff\xff\xff\xffprint\n") +
                                                         "\\hostname\\\xc7reen \"Q\"\\mapname\\base1\\maxclients\\8"
                                                         "\\motd\\caf\xe9\n"
                                                         "5 20 \"\xc1"
                                                         "ce\tx\"\n"));
    // The timeout is given in seconds and may have a fraction.
    const CliRun run = cli({"status", server.address(), "--json", "--timeout", "1.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t ping = run.out.find("\"ping_ms\": ");
    ASSERT_NE(ping, std::string::npos) << run.out;
    // The top-level hostname and player name differ from the bytes sent (the high-bit bytes and
    // the tab do not come through as they were), while the rules keep every byte, shown as
    // Windows-1252; with no game rule sent, game reads baseq2.
    EXPECT_EQ(run.out.substr(0, ping), "{\n"
                                       "  \"hostname\": \"Green \\\"Q\\\"\",\n"
                                       "  \"map\": \"base1\",\n"
                                       "  \"game\": \"baseq2\",\n"
                                       "  \"maxclients\": 8,\n"
                                       "  \"players\": [\n"
                                       "    {\"name\": \"Acex\", \"score\": 5, \"ping\": 20}\n"
                                       "  ],\n"
                                       "  \"rules\": {\n"
                                       "    \"hostname\": \"\\u00c7reen \\\"Q\\\"\",\n"
                                       "    \"mapname\": \"base1\",\n"
                                       "    \"maxclients\": \"8\",\n"
                                       "    \"motd\": \"caf\\u00e9\"\n"
                                       "  },\n  ");
    // The ping varies, so only the end after it is checked.
    EXPECT_TRUE(run.out.ends_with("\n}\n"));
}

TEST_F(Cli, StatusOfAProfileAsksItsServerAndNamesAnotherMod)
{
    test::StandInServer server;
    const path file = tmp / "duel.frv";
    test::writeFile(file, "[GAME]\nGame=rogue\nIPServer=" + server.address() + "\n");
    const CliRun run = cli({"status", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("mod ctf\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nThe server runs mod ctf, the profile plays rogue\n"), std::string::npos) << run.out;
    // The server is asked once, even though a mod is compared as well.
    EXPECT_EQ(server.queries(), 1);

    test::writeFile(file, "[GAME]\nGame=CTF\nIPServer=" + server.address() + "\n");
    // The mod names are compared without regard to case, so CTF matches ctf and no mismatch is
    // reported.
    EXPECT_EQ(cli({"status", file.string()}).out.find("runs mod"), std::string::npos);
}

TEST_F(Cli, StatusExitStatuses)
{
    const std::string dead = "127.0.0.1:" + std::to_string(test::DeadUdpPort());
    // Nothing answers on the dead port, so the short timeout elapses and the run fails with status
    // 1.
    const CliRun noAnswer = cli({"status", dead, "--timeout", "0.3"});
    EXPECT_EQ(noAnswer.status, 1);
    EXPECT_EQ(noAnswer.out, "");
    EXPECT_EQ(noAnswer.err, "No answer from " + dead + "\n");

    // The server info has no line break after it, so the reply is rejected with that reason.
    test::StandInServer hostile(test::StandIn().answering("\xff\xff\xff\xffprint\n\\hostname\\x"));
    const CliRun bad = cli({"status", hostile.address()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "Bad reply from " + hostile.address() + ": server info without a line break\n");

    const path noServer = tmp / "solo.frv";
    test::writeFile(noServer, "[GAME]\nGame=ctf\n");
    const CliRun empty = cli({"status", noServer.string()});
    EXPECT_EQ(empty.status, 1);
    // A profile without IPServer has no address to ask.
    EXPECT_EQ(empty.err, "IPServer of " + noServer.string() + ": no server address\n");
    EXPECT_EQ(cli({"status", (tmp / "missing.frv").string()}).status, 1);

    // No address, port 0, an unknown option, a timeout without a value, and timeouts of 0, of a
    // non-number and of 61 are usage errors, while 0.3 and 1.5 were accepted.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"status"},
                                                  {"status", "host:0"},
                                                  {"status", "host", "--yaml"},
                                                  {"status", "host", "--timeout"},
                                                  {"status", "host", "--timeout", "0"},
                                                  {"status", "host", "--timeout", "x"},
                                                  {"status", "host", "--timeout", "61"}}) {
        const CliRun run = cli(wrong);
        EXPECT_EQ(run.status, 2) << wrong.back();
        EXPECT_NE(run.err.find("Usage: fravelon-cli status ADDRESS|PROFILE"), std::string::npos) << run.err;
    }
}

TEST_F(Cli, SetRefusesAKeyThatWouldBreakTheFileWithTheReason)
{
    const path profile = tmp / "flags.frv";
    const std::string before = "[GAME]\r\nPath=q2\r\n[DMFLAGS]\r\nFlagName0=Weapons stay\r\nFlagValue0=4\r\n";
    test::writeFile(profile, before);
    const struct {
        const char* key;
        const char* reason;
    } cases[] = {
        {"[DMFLAGS]", "a key beginning with [ would read as a section"},
        {"Path=evil", "a key holding = would read as a shorter key"},
    };
    for (const auto& c : cases) {
        const CliRun set = cli({"set", profile.string(), "GAME", c.key, "1"});
        EXPECT_EQ(set.status, 1) << c.key;
        // Each refusal names the key, the section and why the file would read differently
        // afterwards.
        EXPECT_EQ(set.err, std::string("Cannot write ") + c.key + " in GAME: " + c.reason + "\n");
    }
    // Neither refused set changed a byte of the file.
    EXPECT_EQ(test::readFile(profile), before);
    // A key written as [DMFLAGS] would have started a new section; the entries of the real one are
    // still read.
    EXPECT_EQ(cli({"get", profile.string(), "DMFLAGS", "FlagName0"}).out, "Weapons stay\n");
}

} // namespace
} // namespace frv
