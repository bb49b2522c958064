// The Linux suites that do not apply to Windows, each with its reason, so that a Windows run says what it left out.
#include <gtest/gtest.h>

namespace {

// GTEST_SKIP marks the test as skipped and leaves the body at once, so each of these tests only
// carries its streamed reason into the run's report, under the name of the Linux suite it stands
// for.
TEST(AtomicWrite, OnWindows)
{
    GTEST_SKIP() << "our locked, atomic rewrite of a file serves the Linux stand-ins; on Windows the profile files "
                    "and the settings are written by the system's own API";
}

TEST(SpecialFiles, OnWindows)
{
    // ProfileApi.DeviceNamesAreNeverOpened is in this build's profile tests: it feeds reserved
    // device names and a pipe path to every profile call and expects each to be refused.
    GTEST_SKIP() << "FIFOs, sockets and device files are POSIX files; ProfileApi.DeviceNamesAreNeverOpened covers "
                    "Windows device names";
}

TEST(HiveFile, OnWindows)
{
    GTEST_SKIP() << "there is no hive file on Windows: the settings live in the system's registry (Registry suite)";
}

// SettingsStore and WindowSettings give the same reason, as both suites read and write the hive
// file.
TEST(SettingsStore, OnWindows)
{
    GTEST_SKIP() << "these read and write the Linux hive file; the Registry suite runs the store on the real registry";
}

TEST(WindowSettings, OnWindows)
{
    GTEST_SKIP() << "these read and write the Linux hive file; the Registry suite runs the store on the real registry";
}

TEST(KnownPrograms, OnWindows)
{
    GTEST_SKIP() << "they remember programs in the Linux hive file and follow symbolic links with realpath; on "
                    "Windows the store is the registry and the start goes through ShellExecuteW";
}

// The window suite's ServerStatusTipTest is skipped with this same reason.
TEST(ServerStatus, OnWindows)
{
    GTEST_SKIP() << "the stand-in game server of these tests is written on POSIX sockets; the query itself is built "
                    "for Windows on Winsock";
}

// The reason is forked children, which are a POSIX feature, so nothing here stands in for the
// peak-memory checks.
TEST(IniRobustness, OnWindows)
{
    GTEST_SKIP() << "they measure peak memory in forked children, which Windows does not have";
}

TEST(ShellLaunch, OnWindows)
{
    GTEST_SKIP() << "they check fork, sessions and descriptors through /proc; WindowsShell covers ShellExecuteW";
}

// The reason names the script that compares the Windows command-line build with the Linux one
// under Wine.
TEST(Cli, OnWindows)
{
    GTEST_SKIP()
        << "they start the program with fork and exec; tests/windows/two_builds_agree.sh runs every command of "
           "fravelon-cli.exe under Wine against the Linux build";
}

TEST(Examples, OnWindows)
{
    GTEST_SKIP() << "they compose through fravelon-cli in a POSIX shell; tests/windows/two_builds_agree.sh runs every "
                    "example through both builds";
}

} // namespace
