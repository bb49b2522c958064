// The window program as a process: its own options, its exit status and the profile named on its command line.
#include "window_fixture.h"

#include "program_arguments.h"
#include "settings/known_programs.h"
#include "version.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace frv::test {
namespace {

using frv::ui::ProgramArguments;
using Action = ProgramArguments::Action;

// The first argument that is not an option is the profile, and later ones are ignored. A lone "-"
// is a profile name, and after "--" any argument is a profile even if it starts with a dash.
// Before "--", a dashed argument that is not a known option is a wrong call.
TEST(ProgramArgumentsTest, OptionsTheDoubleDashAndTheProfile)
{
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string profile;
    };
    // "-x.frv" is a wrong call when it stands first but a profile after "--", which is why the
    // double dash exists.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"ctf.frv"}, Action::Run, "ctf.frv"},
        {{"ctf.frv", "ignored.frv"}, Action::Run, "ctf.frv"},
        {{"-"}, Action::Run, "-"},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--", "-x.frv", "more"}, Action::Run, "-x.frv"},
        {{"--"}, Action::Run, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--frobnicate"}, Action::WrongCall, ""},
        {{"-x.frv"}, Action::WrongCall, ""},
    };
    for (const Case& c : cases) {
        const ProgramArguments parsed = frv::ui::ParseProgramArguments(c.arguments);
        // The printed argument list names the failing case in each message.
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << shown;
        EXPECT_EQ(parsed.profile, c.profile) << shown;
    }

    // --edit: the profile to open, never to run.
    const struct {
        // Every --edit case sets edit, even when the call is wrong. --edit needs a profile, and a
        // bare "--" after it gives none.
        std::vector<std::string> arguments;
        Action action;
        std::string profile;
    } edits[] = {
        {{"--edit", "ctf.frv"}, Action::Run, "ctf.frv"},
        {{"--edit", "--", "-x.frv"}, Action::Run, "-x.frv"},
        {{"--edit"}, Action::WrongCall, ""},
        {{"--edit", "--"}, Action::WrongCall, ""},
    };
    for (const auto& c : edits) {
        const ProgramArguments parsed = frv::ui::ParseProgramArguments(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << shown;
        EXPECT_EQ(parsed.profile, c.profile) << shown;
        EXPECT_TRUE(parsed.edit) << shown;
    }
    // A plain profile argument leaves edit false, so it is run and not only opened.
    EXPECT_FALSE(frv::ui::ParseProgramArguments({"ctf.frv"}).edit);

    // The program name is put in front as argv[0], the way main receives it, and the raw argc/argv
    // are handed over unparsed.
    const auto asked = [](std::vector<const char*> argv) {
        argv.insert(argv.begin(), "fravelon");
        return frv::ui::HelpOrVersionAsked(int(argv.size()), argv.data());
    };
    // Qt's "-platform offscreen" pair is passed over, so --version is still found after it.
    EXPECT_EQ(asked({"-platform", "offscreen", "--version"}), Action::Version);
    // --help counts even after a profile, while after "--" it is only a profile name.
    EXPECT_EQ(asked({"ctf.frv", "--help"}), Action::Help);
    EXPECT_EQ(asked({"--", "--help"}), Action::Run);
    EXPECT_EQ(asked({"ctf.frv"}), Action::Run);
}

#if defined(FRV_APP) && defined(FRV_FAKE_GAME)
// Runs the built program as a separate process and reads what the game program at FRV_FAKE_GAME
// recorded. Each run uses its own record file, numbered by runs_.
class ProgramTest : public WindowTest {
protected:
    struct Finished {
        // -1 stays when the process was killed after the time limit or did not exit normally.
        int status = -1;
        QString out;
        QString err;
    };

    // Runs the window program in `folder` with the test's per-user folder and the stand-in game's record file.
    Finished runProgram(const QStringList& arguments, const QString& folder,
                        const QProcessEnvironment& extra = QProcessEnvironment())
    {
        QProcess app;
        // The test's own values override the inherited environment. The extra values are inserted
        // last, so a caller can replace even QT_QPA_PLATFORM.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", config_.path());
        environment.insert("FRV_FAKE_GAME_RECORD", record());
        for (const QString& name : extra.keys())
            environment.insert(name, extra.value(name));
        app.setProcessEnvironment(environment);
        app.setWorkingDirectory(folder);
        app.start(FRV_APP, arguments);
        Finished finished;
        // On time-out the process is killed and reaped before returning, so it never outlives the
        // QProcess object.
        if (!app.waitForFinished(20000)) {
            app.kill();
            app.waitForFinished();
            ADD_FAILURE() << "the program did not end by itself";
            return finished;
        }
        // A crash yields -1 instead of an exit code, so it can never pass as a status of 0.
        finished.status = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
        finished.out = QString::fromUtf8(app.readAllStandardOutput());
        finished.err = QString::fromUtf8(app.readAllStandardError());
        if (test::OnWindows) { // the C run-time's text mode ends lines in CR LF there
            finished.out.replace("\r\n", "\n");
            finished.err.replace("\r\n", "\n");
        }
        return finished;
    }

    // The number comes from runs_, which only gameArguments advances. Each run that starts a game
    // needs one gameArguments call before the next run, or both runs would share a file.
    QString record() const { return scratchFile("game-record-" + QString::number(runs_)); }

    // A profile that starts the stand-in game in mod `game`; the game counts as started from Fravelon before, so
    // a run asks nothing.
    static QByteArray profileFor(const char* game)
    {
        // A failed EXPECT here is reported against the test that called this helper.
        EXPECT_TRUE(frv::RememberProgram(frv::GameProgram(FRV_FAKE_GAME)));
        return "[GAME]\nPath=" + QByteArray(FRV_FAKE_GAME) + "\nGame=" + game + "\n";
    }

    // The arguments the stand-in game of the last run got, empty when it never started.
    std::vector<std::string> gameArguments()
    {
        const auto game = waitForGameStart(record());
        ++runs_;
        // A one-element marker vector stands for "never started", so comparing it with expected
        // arguments fails with a readable value.
        return game ? game->arguments : std::vector<std::string>{"(not started)"};
    }

    int runs_ = 0;
};

TEST_F(ProgramTest, HelpAndVersionAnswerWithoutADisplay)
{
    QProcessEnvironment noDisplay;
    // xcb with an unreachable display and no Wayland display means any attempt to open a window
    // system fails. A status of 0 therefore shows that help and version are answered before the
    // GUI starts.
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    noDisplay.insert("DISPLAY", ":59999");
    noDisplay.insert("WAYLAND_DISPLAY", "");

    const Finished help = runProgram({"--help"}, scratch_.path(), noDisplay);
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: fravelon [--help] [--version] [Qt options] [--edit] [--] [PROFILE]\n"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Exit status")) << help.out.toStdString();

    // -platform xcb before --version is Qt's option pair and is passed over.
    const Finished version = runProgram({"-platform", "xcb", "--version"}, scratch_.path(), noDisplay);
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QString("fravelon %1\n").arg(frv::Version));
    // No registry.reg in the per-user folder means neither call wrote settings.
    EXPECT_FALSE(QFile::exists(userFile("registry.reg"))) << "neither touched the settings";
}

TEST_F(ProgramTest, AnUnknownOptionIsAWrongCallThatStartsNothing)
{
    const Finished run = runProgram({"--frobnicate"}, scratch_.path());
    // A wrong call exits with status 2 and puts the complaint and the usage line on standard
    // error.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("unknown option --frobnicate")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Usage: fravelon")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(userFile("registry.reg")));
}

TEST_F(ProgramTest, AProfileAfterTheDoubleDashIsTakenLiterally)
{
    if (test::OnWindows)
        GTEST_SKIP() << ChildSeesTheUsersRegistry;
    // A file literally named "--help" in the working folder, read only when "--" makes the name a
    // profile.
    writeFile(scratchFile("--help"), profileFor("dashed"));
    const Finished run = runProgram({"--", "--help"}, scratch_.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(gameArguments(), (std::vector<std::string>{"+set", "game", "dashed"}));

    // Qt's own options stand before it and are Qt's; after it, a name of Qt's is a profile's too.
    const Finished withQtOptions = runProgram({"-platform", "offscreen", "--", "--help"}, scratch_.path());
    EXPECT_EQ(withQtOptions.status, 0) << withQtOptions.err.toStdString();
    EXPECT_EQ(gameArguments(), (std::vector<std::string>{"+set", "game", "dashed"}));
    // "-reverse" is a name Qt's options use, yet after "--" it is taken as a profile file.
    writeFile(scratchFile("-reverse"), profileFor("reversed"));
    const Finished qtName = runProgram({"--", "-reverse"}, scratch_.path());
    EXPECT_EQ(qtName.status, 0) << qtName.err.toStdString();
    EXPECT_EQ(gameArguments(), (std::vector<std::string>{"+set", "game", "reversed"}));
}

TEST_F(ProgramTest, ANameWithoutAFolderIsTheCurrentFolderOneWhenThereIsOne)
{
    if (test::OnWindows)
        GTEST_SKIP() << ChildSeesTheUsersRegistry;
    // The same name exists in the working folder and in the per-user folder; the working folder's
    // copy must win.
    writeFile(scratchFile("duel.frv"), profileFor("here"));
    writeFile(userFile("duel.frv"), profileFor("user"));
    writeFile(userFile("only-user.frv"), profileFor("user-only"));

    EXPECT_EQ(runProgram({"duel.frv"}, scratch_.path()).status, 0);
    EXPECT_EQ(gameArguments(), (std::vector<std::string>{"+set", "game", "here"}));
    // A name found only in the per-user folder is still found there.
    EXPECT_EQ(runProgram({"only-user.frv"}, scratch_.path()).status, 0);
    EXPECT_EQ(gameArguments(), (std::vector<std::string>{"+set", "game", "user-only"}));
}
#endif

} // namespace
} // namespace frv::test
