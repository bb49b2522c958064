// GO as the core runs it: the line shown equals the line passed, the folder, and the failure report.
#include "support/fresh_profile.h"
#include "support/recording_report.h"

#include "quake/launch.h"

#include <gtest/gtest.h>
#include <vector>

namespace frv {
namespace {

using test::RecordingReport;

// The three arguments the fake shell received in one call.
struct ShellCall {
    std::string file, parameters, directory;
};

// shellAnswering builds a fake shell-open function that records each call into calls and returns a
// chosen result. This lets a test pick success or failure.
class Go : public test::FreshProfile {
protected:
    ShellOpenFunction shellAnswering(intptr_t result)
    {
        // Capturing this lets the lambda append to the fixture's calls, so the function must not
        // outlive the fixture.
        return [this, result](const std::string& f, const std::string& p, const std::string& d) {
            calls.push_back({f, p, d});
            return result;
        };
    }
    std::vector<ShellCall> calls;
    RecordingReport report;
};

// Path and Game give the parameters "+set game ctf " with a trailing blank. The directory is the
// path cut after its last backslash. The stored command line must equal what the shell got, and 42
// counts as success, so there is no report and Modified stays false.
TEST_F(Go, PassesTheShownLineAndTheExecutablesFolder)
{
    profile->setText(ProfileText::Path, "C:\\Games\\Quake2\\quake2.exe");
    profile->setText(ProfileText::Game, "ctf");
    EXPECT_TRUE(LaunchGame(report, shellAnswering(42)));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, "C:\\Games\\Quake2\\quake2.exe");
    EXPECT_EQ(calls[0].parameters, "+set game ctf ");
    EXPECT_EQ(calls[0].directory, "C:\\Games\\Quake2\\");
    EXPECT_EQ(profile->text(ProfileText::CommandLine), calls[0].parameters);
    EXPECT_TRUE(report.reports.empty());
    EXPECT_FALSE(Modified);
}

// Results 0, 2, 31 and 32 each give false and exactly one report captioned "FRV". The shell result
// 33 is the smallest that counts as success.
TEST_F(Go, ResultsOfThirtyTwoOrLessAreFailures)
{
    for (intptr_t result : {0, 2, 31, 32}) {
        report.reports.clear();
        EXPECT_FALSE(LaunchGame(report, shellAnswering(result))) << result;
        ASSERT_EQ(report.reports.size(), 1u) << result;
        // Only the report's first line is compared, so whatever follows the first newline may
        // vary.
        EXPECT_EQ(report.reports[0].first.substr(0, report.reports[0].first.find('\n')), "Impossible de lancer Quake !");
        EXPECT_EQ(report.reports[0].second, "FRV");
    }
    report.reports.clear();
    EXPECT_TRUE(LaunchGame(report, shellAnswering(33)));
    EXPECT_TRUE(report.reports.empty());
}

// With an empty profile the shell is still called, with an empty file and empty parameters. The
// stored command line is replaced by that empty line even though the launch fails.
TEST_F(Go, AnEmptyProfileStillAsksTheShellAndKeepsTheLineOnFailure)
{
    profile->setText(ProfileText::CommandLine, "old line");
    EXPECT_FALSE(LaunchGame(report, shellAnswering(2)));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, "");
    EXPECT_EQ(calls[0].parameters, "");
    EXPECT_EQ(profile->text(ProfileText::CommandLine), "");
}

// ExtractExeDir keeps everything up to and including the last slash or backslash. "quake2" has
// none and gives "", "/quake2" gives "/", and a path that already ends in a separator comes back
// whole.
TEST(ExtractExeDir, CutsAfterTheLastSeparator)
{
    struct DirCase {
        const char* path;
        const char* dir;
    };
    const DirCase cases[] = {
        {"C:\\Games\\Quake2\\quake2.exe", "C:\\Games\\Quake2\\"},
        {"C:\\Games\\Quake2\\", "C:\\Games\\Quake2\\"},
        {"", ""},
        {"/usr/games/quake2", "/usr/games/"},
        {"/opt/Quake 2/q2pro", "/opt/Quake 2/"},
        {"quake2", ""},
        {"/quake2", "/"},
    };
    for (const DirCase& c : cases)
        EXPECT_EQ(ExtractExeDir(c.path), c.dir) << c.path;
}

} // namespace
} // namespace frv
