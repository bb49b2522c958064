// The window never surprises: a disabled window takes no click, the focus comes back where it was, New never leads Save to overwrite a file unasked, and
// the question about unsaved edits comes only when the profile really changed.
#include "window_fixture.h"

#include "about_box.h"
#include "flag_dialog.h"
#include "language_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>
#include <functional>
#include <iostream>

namespace frv::test {
namespace {

class NoSurpriseTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
        showMainWindow();
    }

    QString writeProfile(const QString& name, const QByteArray& game)
    {
        const QString path = scratchFile(name);
        writeFile(path, "[GAME]\nGame=" + game + "\n[DMFLAGS]\nFlagName0=Alpha\nFlagValue0=1\nFlagName1=Bravo\n"
                                                 "FlagValue1=2\nFlagName2=Charlie\nFlagValue2=4\n");
        return path;
    }

    void load(const QString& path)
    {
        frv::ui::FileDialog::setNextFileName(path);
        trigger(Form1, "Load1");
    }

    // Closes the main window; true when the close went through.
    bool closeMainWindow() { return Form1->close(); }

    static bool askedAboutUnsavedEdits()
    {
        for (const auto& shown : messages())
            if (shown.text.contains("modifi"))
                return true;
        return false;
    }
};

// For each opener in turn, the opened window must leave Form1 disabled. Clicks on the Game, Path
// and IP fields must then start no game, open no dialog and count as no edit. The opened window is
// closed before the next opener.
TEST_F(NoSurpriseTest, ADisabledWindowTakesNoClick)
{
    const QString record = scratchFile("game.txt");
    // FRV_FAKE_GAME_RECORD names the file the game program at FRV_FAKE_GAME writes when it starts,
    // so the record file existing means a game was started.
    qputenv("FRV_FAKE_GAME_RECORD", record.toUtf8());
    control<QLineEdit>(Form1, "ePath")->setText(FRV_FAKE_GAME);
    // Modified is cleared after setText on ePath, so a true value later can only come from the
    // clicks.
    frv::Modified = false;
    // About1 shows AboutBox and add1 shows Form2; the close at the end of each round picks the
    // matching window by the opener's name.
    for (const char* opener : {"About1", "add1"}) {
        SCOPED_TRACE(opener);
        trigger(Form1, opener);
        ASSERT_FALSE(Form1->isEnabled());
        // Only dialogs asked for after the opener count, so the log is emptied once the secondary
        // window is up.
        dialogs().clear();
        QTest::mouseClick(control<QLineEdit>(Form1, "eGame"), Qt::LeftButton);
        QTest::mouseClick(control<QLineEdit>(Form1, "ePath"), Qt::LeftButton);
        QTest::mouseClick(control<QLineEdit>(Form1, "eIP"), Qt::LeftButton);
        // The negative checks below pass trivially if the reactions have not run yet, so queued
        // events get 300 ms to happen first.
        QTest::qWait(300);
        EXPECT_FALSE(QFile::exists(record)) << "a click in Game started the game";
        EXPECT_TRUE(dialogs().empty()) << "a click in Path opened the program dialog";
        EXPECT_FALSE(frv::Modified) << "a click in a field counted as an edit";
        (std::string(opener) == "About1" ? static_cast<QWidget*>(AboutBox) : Form2)->close();
        // A fatal assert, so the next opener never starts from a window that stayed disabled.
        ASSERT_TRUE(Form1->isEnabled());
    }
    // The variable is process-wide, so it is removed to keep it out of later tests.
    qunsetenv("FRV_FAKE_GAME_RECORD");
}

TEST_F(NoSurpriseTest, ClosingASecondaryWindowGivesTheFocusBack)
{
    // The profile's three flags put Alpha, Bravo and Charlie in boxes 0, 1 and 2, so
    // flagBox(Form1, 1) is Bravo.
    load(writeProfile("flags.frv", "ctf"));
    QCheckBox* bravo = flagBox(Form1, 1);
    bravo->setFocus();
    // Focus arrives through the window system's event queue, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bravo->hasFocus(); }, 2000));
    // Both keys close Form2 and are tried in turn from the same focused Bravo box; after the first
    // round the focus must already be back for the second to start from it.
    for (int closeKey : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        QTest::keyClick(bravo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([] { return Form2->isVisible(); }, 2000));
        // Key clicks go to the active window, so Form2 must be active before the close key is sent
        // to its name field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
        QTest::keyClick(control<QLineEdit>(Form2, "eFlagName"), static_cast<Qt::Key>(closeKey));
        ASSERT_TRUE(Form1->isEnabled());
        // The focus can only return once Form1 is active again, so this wait comes before the
        // focus check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bravo->hasFocus(); }, 2000)) << "the focus went elsewhere";
    }
    // Delete now removes the flag that had the focus, not the first one.
    QTest::keyClick(bravo, Qt::Key_Delete);
    // After Bravo at index 1 is deleted, Alpha stays in box 0 and Charlie moves up from box 2 into
    // box 1.
    EXPECT_EQ(flagBox(Form1, 0)->text(), "Alpha");
    EXPECT_EQ(flagBox(Form1, 1)->text(), "Charlie");
}

// After New, Save behaves as Save as. A cancelled dialog changes nothing, and a chosen name b gets
// the new content while the earlier file a keeps its own.
TEST_F(NoSurpriseTest, SaveAfterNewAsksWhereAndNeverOverwritesTheLoadedFile)
{
    const QString a = writeProfile("a.frv", "ctf");
    load(a);
    // The preset answer covers a question New may ask, so New goes on without saving.
    frv::ui::MessageBox::setNextAnswer(frv::ui::MessageBox::Answer::Discard);
    trigger(Form1, "New1");
    // A bare "FRV" title means New dropped the loaded file as the current file.
    EXPECT_EQ(Form1->windowTitle(), "FRV");
    control<QLineEdit>(Form1, "eGame")->setText("rogue");

    // Cancelled: nothing written, the edits stay unsaved.
    dialogs().clear();
    trigger(Form1, "Save1");
    // Exactly one dialog shows that Save asked for a name instead of writing to a silently.
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].mode, frv::ui::FileDialog::Mode::Save);
    EXPECT_EQ(dialogs()[0].seed, a) << "the dialog opens on the earlier file's name";
    // The cancelled Save left the earlier file with its loaded content.
    EXPECT_TRUE(readFile(a).contains("Game=ctf"));
    EXPECT_EQ(Form1->windowTitle(), "FRV");

    const QString b = scratchFile("b.frv");
    // The preset name answers the dialog this second Save opens.
    frv::ui::FileDialog::setNextFileName(b);
    trigger(Form1, "Save1");
    EXPECT_TRUE(readFile(b).contains("Game=rogue"));
    EXPECT_TRUE(readFile(a).contains("Game=ctf"));
    // Title and current file both move to b, so a later Save writes b, never a.
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + b);
    EXPECT_EQ(Form1->currentProfileFile(), b);
}

// Each case builds the application afresh and loads the same profile. It then does one thing and
// answers Cancel to any question on closing. The close must ask exactly when the profile content
// differs from what was loaded.
TEST_F(NoSurpriseTest, TheCloseAsksOnlyWhenTheProfileDiffers)
{
    // before is the step taken after loading; asks is whether the close must then ask about
    // unsaved edits.
    struct Case {
        const char* name;
        std::function<void()> before;
        bool asks;
    };
    const QString a = writeProfile("a.frv", "ctf");
    const Case cases[] = {
        {"a click into a field", [] { QTest::mouseClick(control<QLineEdit>(Form1, "eIP"), Qt::LeftButton); }, false},
        {"a switch checked and unchecked",
         [] {
             // A second click undoes the first, so the profile equals the loaded one and no
             // question is due.
             control<QCheckBox>(Form1, "cbDM")->click();
             control<QCheckBox>(Form1, "cbDM")->click();
         },
         false},
        {"New", [] { trigger(Form1, "New1"); }, false},
        {"a field edited", [] { QTest::keyClicks(control<QLineEdit>(Form1, "eGame"), "x"); }, true},
        {"a flag checked", [] { flagBox(Form1, 2)->click(); }, true},
        {"New, then a field edited",
         [] {
             // New alone leaves nothing unsaved, but an edit made after it must still make the
             // close ask.
             trigger(Form1, "New1");
             QTest::keyClicks(control<QLineEdit>(Form1, "eExec"), "x");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's windows are destroyed first, so no state carries over between cases.
        windows_.reset();
        frv::ui::FileDialog::answerInsteadOfShowing(true);
        frv::ui::MessageBox::recordInsteadOfShowing(true);
        // Flags loaded by the previous case are cleared before the new windows read the table.
        frv::ResetFlagTable();
        start();
        showMainWindow();
        load(a);
        // Only the question asked by this case's close should be seen by askedAboutUnsavedEdits.
        messages().clear();
        c.before();
        // With Cancel as the answer, a close that asks is refused, so closed must be the opposite
        // of asks.
        frv::ui::MessageBox::setNextAnswer(frv::ui::MessageBox::Answer::Cancel);
        const bool closed = closeMainWindow();
        EXPECT_EQ(askedAboutUnsavedEdits(), c.asks);
        EXPECT_EQ(closed, !c.asks);
    }
}

TEST_F(NoSurpriseTest, ASaveThatWroteNothingKeepsTheEditsUnsaved)
{
    // A folder where the file should be: the write fails, and the close still asks.
    const QString folder = scratchFile("folder.frv");
    // A directory at the target path makes any attempt to write the profile there fail.
    QDir().mkpath(folder);
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    // The edit is made by typing, as a user would, on top of the text just set.
    QTest::keyClicks(control<QLineEdit>(Form1, "eGame"), "x");
    frv::ui::FileDialog::setNextFileName(folder);
    trigger(Form1, "Saveas1");
    // Messages from the failed write are dropped, so only the close's question is looked for.
    messages().clear();
    frv::ui::MessageBox::setNextAnswer(frv::ui::MessageBox::Answer::Cancel);
    // The failed Save as left the edits unsaved, so the close asks and Cancel keeps the window
    // open.
    EXPECT_FALSE(closeMainWindow());
    EXPECT_TRUE(askedAboutUnsavedEdits());

    // A Save whose dialog is cancelled writes nothing either.
    dialogs().clear();
    trigger(Form1, "Save1");
    // No file is current, so Save opens the dialog; this time no name is preset for it.
    ASSERT_EQ(dialogs().size(), 1u);
    messages().clear();
    frv::ui::MessageBox::setNextAnswer(frv::ui::MessageBox::Answer::Cancel);
    EXPECT_FALSE(closeMainWindow());
    EXPECT_TRUE(askedAboutUnsavedEdits());
}

// A loaded profile that can no longer be written makes Save offer Save as in the per-user folder
// under the same file name, with no bare write error. Choosing that name writes there and makes it
// the current file.
TEST_F(NoSurpriseTest, AProfileThatCannotBeWrittenSavesThroughSaveAsInThePerUserFolder)
{
    struct Case {
        const char* name;
        std::function<void(const QString& folder, const QString& file)> makeUnwritable;
    };
    const Case cases[] = {
        {"a read-only example",
         [](const QString& folder, const QString& file) {
             // The file becomes read-only for everyone, and the folder read-and-enter for its
             // owner only, so no file can be created there either.
             QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         }},
        {"its folder gone", [](const QString& folder, const QString&) { QDir(folder).removeRecursively(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // &c - cases is the case's index, so each case gets its own folder, examples-0 and
        // examples-1.
        const QString examples = scratchFile(QString("examples-%1").arg(&c - cases));
        QDir().mkpath(examples);
        const QString example = examples + "/ctf.frv";
        writeFile(example, "[GAME]\nGame=ctf\n");
        load(example);
        c.makeUnwritable(examples, example);
        // Only a user who ignores permissions, such as root, gets here. The folder's write right
        // is given back so the scratch folder can still be removed, and the case is skipped. The
        // removed-folder case never meets this test, since the file no longer exists.
        if (QFileInfo::exists(example) && QFileInfo(example).isWritable()) {
            QFile::setPermissions(examples, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            std::cout << "[ SKIPPED  ] " << c.name << ": this user (root) writes any file\n";
            continue;
        }
        control<QLineEdit>(Form1, "eGame")->setText("rogue");
        dialogs().clear();
        messages().clear();
        const QString mine = userFile("ctf.frv");
        // Any earlier copy is removed, so finding Game=rogue below proves this Save wrote it.
        QFile::remove(mine);
        frv::ui::FileDialog::setNextFileName(mine);
        trigger(Form1, "Save1");
        ASSERT_EQ(dialogs().size(), 1u) << "no Save as was offered";
        EXPECT_EQ(dialogs()[0].mode, frv::ui::FileDialog::Mode::Save);
        EXPECT_EQ(QFileInfo(dialogs()[0].seed).fileName(), "ctf.frv");
        // The dialog's starting name must lie in the same folder as userFile's paths.
        EXPECT_EQ(QFileInfo(dialogs()[0].seed).path(), QFileInfo(mine).path()) << "not in the per-user folder";
        EXPECT_TRUE(messages().empty()) << "a bare write error was shown";
        EXPECT_TRUE(readFile(mine).contains("Game=rogue"));
        EXPECT_EQ(Form1->currentProfileFile(), mine);
        // The permissions are restored so the scratch folder can be cleaned up.
        QFile::setPermissions(examples, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST_F(NoSurpriseTest, EmptyMenuTitlesKeepTheMenuBarsHeight)
{
    // The bar's height as laid out before any language change.
    const int designed = Form1->menuBar()->height();
    trigger(Form1, "Language1");
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    // The language named "blank" with every other field emptied leaves all menu titles empty.
    control<QLineEdit>(Form3, "eLang")->setText("blank");
    for (QLineEdit* field : Form3->findChildren<QLineEdit*>())
        if (field->objectName() != "eLang")
            field->clear();
    click(Form3, "bOK");
    // The menu bar relayouts through queued events, so the test waits briefly before measuring.
    QTest::qWait(50);
    EXPECT_EQ(Form1->menuBar()->height(), designed);
}

// Alt+X matches no shortcut in the window, so the IP field must stay empty and nothing may count
// as an edit.
TEST_F(NoSurpriseTest, AnAltLetterThatIsNoShortcutTypesNothing)
{
    auto* ip = control<QLineEdit>(Form1, "eIP");
    ip->setFocus();
    frv::Modified = false;
    QTest::keyClick(ip, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(ip->text(), "");
    EXPECT_FALSE(frv::Modified);
}

} // namespace
} // namespace frv::test
