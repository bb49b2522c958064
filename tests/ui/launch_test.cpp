// Opening a profile from outside starts only a program that this user chose before; GO is such a choice. And
// what the window shows when a profile's text cannot be given to the game.
#include "window_fixture.h"

#include "settings/known_programs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace frv::test {
namespace {

#ifdef FRV_FAKE_GAME
// Each test's FRV_FAKE_GAME program writes a record file when started; the file's presence is how
// these tests tell whether a game started.
class LaunchTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Tells the game where to write its record. It is set before any start and removed in
        // TearDown so it does not carry over into other tests.
        qputenv("FRV_FAKE_GAME_RECORD", record().toUtf8());
        program = frv::GameProgram(FRV_FAKE_GAME);
        // An empty program would make every IsKnownProgram check below meaningless.
        ASSERT_FALSE(program.empty());
    }
    void TearDown() override
    {
        qunsetenv("FRV_FAKE_GAME_RECORD");
        WindowTest::TearDown();
    }

    QString record() const { return scratchFile("game-record"); }

    // A profile of the stand-in game, opened as a double-click opens it; the exit status it ends with.
    int openFromOutside()
    {
        const QString profile = scratchFile("downloaded.frv");
        // The player name contains a space; the first test checks that it reaches the game as one
        // value.
        writeFile(profile, "[GAME]\nPath=" + QByteArray(FRV_FAKE_GAME) + "\nGame=ctf\nPlayerName=Big Ranger\n");
        profilePath = profile.toStdString();
        start(profilePath);
        // This run is expected to end by itself, so runMessageLoop returns its exit status.
        EXPECT_TRUE(Form1->endRequested());
        return windows_->runMessageLoop();
    }

    // Shows the question for real and lets `answer` act on the box once it is up.
    void answerTheRealQuestion(const std::function<void(QMessageBox&)>& answer)
    {
        // Turns off recording so that a real QMessageBox appears. singleShot(0) runs once the
        // event loop is going, and qWaitFor polls until the box is the active modal widget. If the
        // box never appears, answer is not called.
        frv::ui::MessageBox::recordInsteadOfShowing(false);
        QTimer::singleShot(0, [answer] {
            QMessageBox* box = nullptr;
            if (QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }))
                answer(*box);
        });
    }

    bool gameStarted() const
    {
        // Waits 300 ms, because the game starts separately; false only means no record appeared
        // within that time.
        QTest::qWait(300);
        return QFile::exists(record());
    }

    std::string program;
    std::string profilePath;
};

TEST_F(LaunchTest, AnUnknownProgramIsNamedInTheQuestionAndStartStartsAndRemembersIt)
{
    frv::ui::MessageBox::setNextStartAnswer(true);
    EXPECT_EQ(openFromOutside(), 0);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "FRV");
    EXPECT_TRUE(messages()[0].text.contains("\n" + QString::fromStdString(program) + "\n"))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.contains(QString::fromStdString(profilePath))) << messages()[0].text.toStdString();
    const auto game = waitForGameStart(record());
    ASSERT_TRUE(game.has_value());
    if (test::OnWindows) // where the stand-in game takes its arguments as the C run-time splits them, unquoted
        EXPECT_EQ(game->arguments.back(), "Big Ranger");
    else
        EXPECT_EQ(game->console.back(), (ConsoleCommand{"set", "name", "Big Ranger"}));
    // Answering Start both launched the program and remembered it.
    EXPECT_TRUE(frv::IsKnownProgram(program));

    // Known now: the next opening asks nothing.
    windows_.reset();
    QFile::remove(record());
    messages().clear();
    EXPECT_EQ(openFromOutside(), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(waitForGameStart(record()).has_value());
}

TEST_F(LaunchTest, CancelStartsNothingRemembersNothingAndEndsWithStatusOne)
{
    frv::ui::MessageBox::setNextStartAnswer(false);
    // Cancel makes the run end with status 1, after asking the question exactly once.
    EXPECT_EQ(openFromOutside(), 1);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(gameStarted());
    EXPECT_FALSE(frv::IsKnownProgram(program));
}

TEST_F(LaunchTest, TheRealQuestionStartsOnlyFromItsStartButton)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool starts;
    };
    // Of the five answers, only clicking Start starts the game. Enter acts on the default button,
    // which is therefore not Start.
    const Case cases[] = {
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"Enter, on the default button", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"the window's close", [](QMessageBox& box) { box.close(); }, false},
        {"Cancel",
         [](QMessageBox& box) {
             if (auto* cancel = box.findChild<QPushButton*>("cancel"))
                 QTest::mouseClick(cancel, Qt::LeftButton);
         },
         false},
        {"Start",
         [](QMessageBox& box) {
             if (auto* start = box.findChild<QPushButton*>("start"))
                 QTest::mouseClick(start, Qt::LeftButton);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with fresh windows and no record, so a start from an earlier case
        // cannot count.
        windows_.reset();
        QFile::remove(record());
        answerTheRealQuestion(c.answer);
        EXPECT_EQ(openFromOutside(), c.starts ? 0 : 1);
        EXPECT_EQ(gameStarted(), c.starts);
        // The program is remembered exactly when it was started.
        EXPECT_EQ(frv::IsKnownProgram(program), c.starts);
    }
}

TEST_F(LaunchTest, GoRemembersTheProgramItStartsSoThatOpeningAProfileOfItAsksNothing)
{
    start();
    showMainWindow();
    control<QLineEdit>(Form1, "ePath")->setText(FRV_FAKE_GAME);
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    QTest::mouseClick(control<QPushButton>(Form1, "bGO"), Qt::LeftButton);
    // No message at all shows that GO asks nothing, even for a program that is not yet known.
    EXPECT_TRUE(messages().empty()) << "GO asks nothing";
    ASSERT_TRUE(waitForGameStart(record()).has_value());
    EXPECT_TRUE(frv::IsKnownProgram(program));

    windows_.reset();
    QFile::remove(record());
    EXPECT_EQ(openFromOutside(), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(waitForGameStart(record()).has_value());
}

TEST_F(LaunchTest, ATextTheGameCannotBeGivenIsShownWithItsFieldAndStartsNothing)
{
    // The program is remembered beforehand so that no start question comes up; the only message
    // must come from the Exec text.
    ASSERT_TRUE(frv::RememberProgram(program));
    start();
    showMainWindow();
    control<QLineEdit>(Form1, "ePath")->setText(FRV_FAKE_GAME);
    // The quote and the semicolon make this an Exec text that cannot be given to the game. The
    // French message names the field, and nothing starts.
    control<QLineEdit>(Form1, "eExec")->setText("server.cfg\"; quit");
    QTest::mouseClick(control<QPushButton>(Form1, "bGO"), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Fravelon");
    EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(messages()[0].text.startsWith("Le champ Exec ")) << messages()[0].text.toStdString();
    EXPECT_FALSE(gameStarted());
}
#endif

} // namespace
} // namespace frv::test
