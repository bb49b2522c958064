// The main window: its controls, menu, commands, the unsaved-changes flag and the close sequence.
#include "window_fixture.h"

#include "about_box.h"
#include "flag_dialog.h"
#include "language_dialog.h"
#include "right_label.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>

namespace frv::test {
namespace {

// Fixture for the main-window tests: each test starts with the windows running and can use helpers
// that write a small profile file, load a file through the Load command, and check a close that
// fails with an error report.
class MainWindowTest : public WindowTest {
protected:
    // The base fixture's setup runs before start(), so every test body finds Form1 and the other
    // windows ready to use.
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
    }

    // A profile file with a game folder and one checked flag.
    QString writeProfile(const QString& name, const QByteArray& game)
    {
        const QString path = scratchFile(name);
        // The profile sets the executable path to /games/q2/quake2, turns cheats on, and names
        // flag 0 "No health" with its box checked. The New test depends on exactly these values
        // when it checks what New keeps and what it clears.
        writeFile(path, "[GAME]\nPath=/games/q2/quake2\nGame=" + game +
                            "\nCheats=1\n[DMFLAGS]\nFlagName0=No health\nFlagValue0=1\nFlagChecked0=1\n");
        return path;
    }

    // Closes the shown main window; an error report beginning with `message` abandons the close.
    void expectCloseAbandonedWithError(const QString& message)
    {
        // The window is shown first so that the isVisible() check further down can tell whether
        // the abandoned close left it on screen.
        windows_->showMainWindow();
        // close() returns false when the close is refused, which is the outcome expected here.
        EXPECT_FALSE(Form1->close());
        ASSERT_FALSE(messages().empty());
        const auto& report = messages().back(); // after the question about unsaved edits, if any
        // The "Fravelon" title and the Critical icon set an error report apart from the
        // unsaved-changes question, which uses the "FRV" title and the Question icon.
        EXPECT_EQ(report.title, "Fravelon");
        EXPECT_TRUE(report.text.startsWith(message)) << report.text.toStdString();
        EXPECT_EQ(report.icon, QMessageBox::Critical);
        // An abandoned close leaves the window visible and enabled, and records no request to end.
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_TRUE(Form1->isEnabled());
        EXPECT_FALSE(Form1->endRequested());
    }

    void load(const QString& path)
    {
        // Recorded dialogs are cleared before the Load, so afterwards the Open dialog of this load
        // is the only entry. For example, a Save as that follows finds two entries: index 0 is the
        // Open dialog and index 1 is the Save as.
        dialogs().clear();
        // The file name is queued so the Load command's open dialog returns it instead of being
        // shown.
        frv::ui::FileDialog::setNextFileName(path);
        trigger(Form1, "Load1");
    }
};

// Checks the fixed geometry of every control, the right edges of the right-aligned labels, the GO
// button's icon and caption, and that the window cannot be resized or maximized.
TEST_F(MainWindowTest, ControlsStandAtTheirDesignedPlaces)
{
    struct Place {
        const char* name;
        QRect rect;
    };
    // Each rectangle is x, y, width, height. For example, bGO must sit at 296,216 and measure 121
    // by 73.
    const Place places[] = {
        {"gbDMflags", {8, 8, 233, 281}},     {"ePath", {296, 8, 153, 21}},         {"eGame", {296, 32, 153, 21}},
        {"eExec", {296, 56, 153, 21}},       {"eFragLimit", {296, 80, 41, 21}},    {"eTimeLimit", {408, 80, 41, 21}},
        {"eMaxClients", {408, 104, 41, 21}}, {"ePlayerName", {328, 128, 121, 21}}, {"eIP", {328, 152, 121, 21}},
        {"cbCheats", {256, 176, 97, 17}},    {"cbDedi", {352, 176, 97, 17}},       {"cbDM", {256, 192, 97, 17}},
        {"cbCoop", {352, 192, 97, 17}},      {"bGO", {296, 216, 121, 73}},         {"eCommandLine", {8, 296, 449, 19}},
        {"Bevel1", {0, 0, 465, 321}},
    };
    // The ASSERT stops the test at the first control that cannot be found, so geometry() is never
    // called on a null pointer.
    for (const Place& place : places) {
        auto* widget = Form1->findChild<QWidget*>(place.name);
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.rect) << place.name;
    }
    // Right-aligned labels end where they were designed to end.
    const std::pair<const char*, int> labelRightEdges[] = {
        {"Label1", 286},    {"Label2", 292},    {"Label3", 288},      {"Label4", 290},
        {"TimeLimit", 404}, {"MaxClient", 406}, {"lPlayerName", 316}, {"Label5", 316},
    };
    // The right edge is x plus width. For example, Label1 must end at 286 whatever width its text
    // gives it.
    for (const auto& [name, right] : labelRightEdges) {
        auto* label = Form1->findChild<frv::ui::RightLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->x() + label->width(), right) << name;
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << name;
    }
    EXPECT_EQ(control<QPushButton>(Form1, "bGO")->iconSize(), QSize(48, 57));
    EXPECT_EQ(control<QPushButton>(Form1, "bGO")->text(), "&G O !");
    // No maximize button, and a minimum size equal to the maximum size, together keep the window
    // at one size.
    EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
}

// Walks the Tab chain from the last flag box through the form's own controls, then checks the
// wrap-around from cbCheats back to the first flag box.
TEST_F(MainWindowTest, TabOrderFollowsTheDesign)
{
    // The flag boxes are shown before the chain is walked, so they are in place while the chain is
    // checked.
    for (QCheckBox* box : flagBoxes(Form1))
        box->show();
    const std::vector<QWidget*> order = {control<QLineEdit>(Form1, "ePath"),      control<QLineEdit>(Form1, "eGame"),        control<QLineEdit>(Form1, "eExec"),       control<QCheckBox>(Form1, "cbDedi"),
                                         control<QCheckBox>(Form1, "cbDM"),       control<QLineEdit>(Form1, "eCommandLine"), control<QCheckBox>(Form1, "cbCoop"),      control<QLineEdit>(Form1, "eFragLimit"),
                                         control<QLineEdit>(Form1, "eTimeLimit"), control<QLineEdit>(Form1, "eMaxClients"),  control<QLineEdit>(Form1, "ePlayerName"), control<QLineEdit>(Form1, "eIP"),
                                         control<QPushButton>(Form1, "bGO"),        control<QCheckBox>(Form1, "cbCheats")};
    // The next widget that the Tab key can reach.
    auto nextTabStop = [](QWidget* from) {
        // Starts at the widget right after `from` and skips every widget that does not accept Tab
        // focus. If the loop comes back to `from`, the walk stops there rather than going round
        // forever.
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    // Flag box 31 is the widget whose next Tab stop must be ePath, so the walk starts from that
    // box.
    QWidget* previous = flagBox(Form1, 31);
    for (QWidget* next : order) {
        EXPECT_EQ(nextTabStop(previous), next) << "after " << previous->objectName().toStdString();
        previous = next;
    }
    // Flag boxes follow one another in index order, and cbCheats closes the cycle by leading back
    // to flag box 0.
    EXPECT_EQ(nextTabStop(flagBox(Form1, 0)), flagBox(Form1, 1));
    EXPECT_EQ(nextTabStop(control<QCheckBox>(Form1, "cbCheats")), flagBox(Form1, 0));
}

// Checks the menu bar's captions, the order of each menu's items and their shortcuts, and that the
// named menu objects are the ones placed on the bar.
TEST_F(MainWindowTest, MenuEntriesStandInTheirFixedOrder)
{
    struct Entry {
        const char* caption;
        std::vector<std::pair<QString, QKeySequence>> items;
    };
    const std::vector<Entry> expected = {
        {"&File",
         {{"&New", QKeySequence("Ctrl+N")},
          {"&Load", QKeySequence("Ctrl+L")},
          {"&Save", QKeySequence("Ctrl+S")},
          {"S&ave as...", QKeySequence()},
          {"&Quit", QKeySequence("Ctrl+Q")}}},
        {"&Config", {{"&Language", QKeySequence()}}},
        {"&Help", {{"&About", QKeySequence()}}},
    };
    const QList<QAction*> entries = Form1->menuBar()->actions();
    // This ASSERT guarantees the indexing of entries below stays in range. The same is done for
    // each menu's items at the inner ASSERT.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[qsizetype(i)]->text(), expected[i].caption);
        const QList<QAction*> items = entries[qsizetype(i)]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[i].items.size()));
        for (size_t j = 0; j < expected[i].items.size(); ++j) {
            EXPECT_EQ(items[qsizetype(j)]->text(), expected[i].items[j].first);
            EXPECT_EQ(items[qsizetype(j)]->shortcut(), expected[i].items[j].second);
        }
    }
    EXPECT_EQ(entries[0]->menu(), control<QMenu>(Form1, "File1"));
    // Index 3 of the File menu is "S&ave as...", the only File item with no shortcut.
    EXPECT_EQ(control<QMenu>(Form1, "File1")->actions()[3], control<QAction>(Form1, "Saveas1"));
    EXPECT_EQ(control<QMenu>(Form1, "Help1")->actions()[0], control<QAction>(Form1, "About1"));
}

// Runs each of the four key sequences and checks that it does the work of its own command and no
// other.
TEST_F(MainWindowTest, EachShortcutRunsItsOwnCommand)
{
    showMainWindow();
    const QString a = writeProfile("a.frv", "ctf");
    // Loading a makes it the current file, so Ctrl+S below can save to it without opening a
    // dialog.
    load(a);
    control<QLineEdit>(Form1, "eGame")->setText("rogue");

    // Ctrl+S: Save, to the current file, without a dialog.
    dialogs().clear();
    shortcut(Form1, QKeySequence("Ctrl+S"));
    EXPECT_TRUE(dialogs().empty()) << "Ctrl+S opened a dialog";
    EXPECT_TRUE(readFile(a).contains("Game=rogue"));

    // Ctrl+N: New, which empties the game.
    shortcut(Form1, QKeySequence("Ctrl+N"));
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "");
    EXPECT_EQ(Form1->windowTitle(), "FRV");

    // Ctrl+L: Load, through the open dialog.
    const QString b = writeProfile("b.frv", "xatrix");
    // New sets the unsaved-changes flag, as a later test shows. Clearing it here keeps Ctrl+L from
    // asking about unsaved edits first.
    frv::Modified = false;
    dialogs().clear();
    frv::ui::FileDialog::setNextFileName(b);
    shortcut(Form1, QKeySequence("Ctrl+L"));
    // Exactly one dialog is recorded, and it is in Open mode, which shows that Ctrl+L ran Load.
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].mode, frv::ui::FileDialog::Mode::Open);
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "xatrix");

    // Ctrl+Q: Quit, which closes the window.
    shortcut(Form1, QKeySequence("Ctrl+Q"));
    EXPECT_TRUE(Form1->endRequested());
}

// Triggers every menu action by its object name and checks what each one does: Load, Save, Save
// as, Language, About, New and Quit.
TEST_F(MainWindowTest, EachMenuCommandRunsItsOwnCommand)
{
    const QString a = writeProfile("a.frv", "ctf");
    frv::ui::FileDialog::setNextFileName(a);
    trigger(Form1, "Load1");
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf");
    // A successful Load makes the chosen file the current profile file.
    EXPECT_EQ(Form1->currentProfileFile(), a);

    control<QLineEdit>(Form1, "eGame")->setText("rogue");
    dialogs().clear();
    // Save with a current file writes that file directly, so no dialog is recorded.
    trigger(Form1, "Save1");
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(readFile(a).contains("Game=rogue"));

    const QString b = scratchFile("b.frv");
    frv::ui::FileDialog::setNextFileName(b);
    // Save as always asks for a name, in Save mode, even though a current file exists.
    trigger(Form1, "Saveas1");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].mode, frv::ui::FileDialog::Mode::Save);
    EXPECT_TRUE(readFile(b).contains("Game=rogue"));

    trigger(Form1, "Language1");
    EXPECT_TRUE(Form3->isVisible());
    Form3->close();
    trigger(Form1, "About1");
    EXPECT_TRUE(AboutBox->isVisible());
    // The About box disables the main window until its OKButton is clicked.
    EXPECT_FALSE(Form1->isEnabled());
    click(AboutBox, "OKButton");
    EXPECT_TRUE(Form1->isEnabled());

    trigger(Form1, "New1");
    EXPECT_EQ(Form1->windowTitle(), "FRV");
    // The flag is cleared after New, since New sets it, so Quit ends at once without asking a
    // question.
    frv::Modified = false;
    trigger(Form1, "Quit1");
    EXPECT_TRUE(Form1->endRequested());
}

// A RightLabel whose caption changes keeps its right edge in place and moves its left edge
// instead.
TEST_F(MainWindowTest, RightLabelKeepsItsRightEdgeWhenItsTextChanges)
{
    frv::ui::RightLabel* label = control<frv::ui::RightLabel>(Form1, "lPlayerName");
    // The right edge is computed as x plus width before the caption changes.
    const int right = label->x() + label->width();
    label->setCaption("Nom du joueur, bien plus long");
    EXPECT_EQ(label->x() + label->width(), right);
    // x = 256 is the left column of the check boxes. The long caption pushes the label's left edge
    // past it, and the short caption brings it back to the right of it.
    EXPECT_LT(label->x(), 256);
    // The width is never smaller than the size hint, so the new text is not clipped.
    EXPECT_GE(label->width(), label->sizeHint().width());
    label->setCaption("Nom");
    EXPECT_EQ(label->x() + label->width(), right);
    EXPECT_GT(label->x(), 256);
}

// Typing and Delete in each profile field set the unsaved-changes flag. Cursor movement does not,
// and neither does typing in the command-line display.
TEST_F(MainWindowTest, EveryEditOfAProfileFieldIsAnUnsavedChange)
{
    for (QLineEdit* field : {control<QLineEdit>(Form1, "ePath"), control<QLineEdit>(Form1, "eGame"), control<QLineEdit>(Form1, "eExec"), control<QLineEdit>(Form1, "eFragLimit"), control<QLineEdit>(Form1, "eTimeLimit"),
                             control<QLineEdit>(Form1, "eMaxClients"), control<QLineEdit>(Form1, "ePlayerName"), control<QLineEdit>(Form1, "eIP")}) {
        const std::string name = field->objectName().toStdString();
        // The starting text is set before the flag is cleared, so setting it does not count as the
        // edit under test.
        field->setText("20");
        frv::Modified = false;
        QTest::keyClicks(field, "x");
        EXPECT_TRUE(frv::Modified) << name << ": typing";

        frv::Modified = false;
        // With the cursor at position 0, Delete removes the leading "2", which is a real change to
        // the text.
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_TRUE(frv::Modified) << name << ": Delete";

        frv::Modified = false;
        QTest::keyClick(field, Qt::Key_End);
        EXPECT_FALSE(frv::Modified) << name << ": moving the cursor changes nothing";
    }
    // The command-line display is no profile field.
    frv::Modified = false;
    QTest::keyClicks(control<QLineEdit>(Form1, "eCommandLine"), "x");
    EXPECT_FALSE(frv::Modified);
}

// In the fields and check boxes listed here, a single mouse click sets the flag. ePath and eGame
// are left out because a click in them opens a dialog or starts the game, as later tests show.
TEST_F(MainWindowTest, ClicksAndSwitchesSetTheUnsavedChange)
{
    for (QLineEdit* field :
         {control<QLineEdit>(Form1, "eExec"), control<QLineEdit>(Form1, "eFragLimit"), control<QLineEdit>(Form1, "eTimeLimit"), control<QLineEdit>(Form1, "eMaxClients"), control<QLineEdit>(Form1, "ePlayerName"), control<QLineEdit>(Form1, "eIP")}) {
        frv::Modified = false;
        QTest::mouseClick(field, Qt::LeftButton);
        EXPECT_TRUE(frv::Modified) << field->objectName().toStdString();
    }
    for (QCheckBox* box : {control<QCheckBox>(Form1, "cbDedi"), control<QCheckBox>(Form1, "cbDM"), control<QCheckBox>(Form1, "cbCoop"), control<QCheckBox>(Form1, "cbCheats")}) {
        frv::Modified = false;
        // Clicking a check box toggles it, and that change sets the flag.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(frv::Modified) << box->objectName().toStdString();
    }
}

// The executable dialog is seeded with its own last file name rather than the field's text. Both a
// cancel and a choice set the unsaved-changes flag.
TEST_F(MainWindowTest, ExecutableDialogIsSeededWithItsOwnLastFileAndAlwaysSetsTheChange)
{
    control<QLineEdit>(Form1, "ePath")->setText("/somewhere/else");
    frv::ui::FileDialog::setNextCancel();
    QTest::mouseClick(control<QLineEdit>(Form1, "ePath"), Qt::LeftButton);
    ASSERT_EQ(dialogs().size(), 1u);
    // The dialog is seeded with "quake2.exe", not "/somewhere/else" from the field. The cancelled
    // dialog leaves the field text as it was.
    EXPECT_EQ(dialogs()[0].title, "Where is QUAKE2.EXE ?");
    EXPECT_EQ(dialogs()[0].seed, "quake2.exe");
    EXPECT_EQ(control<QLineEdit>(Form1, "ePath")->text(), "/somewhere/else");
    EXPECT_TRUE(frv::Modified);

    frv::Modified = false;
    const QString game = scratchFile("q2pro");
    frv::ui::FileDialog::setNextFileName(game);
    // A chosen file is written into ePath.
    QTest::mouseClick(control<QLineEdit>(Form1, "ePath"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(Form1, "ePath")->text(), game);
    EXPECT_TRUE(frv::Modified);

    frv::ui::FileDialog::setNextCancel();
    QTest::mouseClick(control<QLineEdit>(Form1, "ePath"), Qt::LeftButton);
    // The third dialog is seeded with the file picked in the second one, which shows the last
    // choice is remembered.
    ASSERT_EQ(dialogs().size(), 3u);
    EXPECT_EQ(dialogs()[2].seed, game);
}

#ifdef FRV_FAKE_GAME
// Starts the fake game once with GO and once with a click in eGame. The checks cover the argument
// list, the working folder, and the unsaved-changes flag.
TEST_F(MainWindowTest, GoStartsTheGameInItsFolderFromTheButtonAndFromAClickInTheGameField)
{
    const QString record = scratchFile("game-record");
    // This variable names the file where the fake game records how it was started.
    // waitForGameStart then reads that file.
    qputenv("FRV_FAKE_GAME_RECORD", record.toUtf8());
    control<QLineEdit>(Form1, "ePath")->setText(FRV_FAKE_GAME);
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    control<QLineEdit>(Form1, "eMaxClients")->setText("8");
    frv::Modified = false;

    QTest::mouseClick(control<QPushButton>(Form1, "bGO"), Qt::LeftButton);
    auto game = waitForGameStart(record);
    ASSERT_TRUE(game.has_value());
    // Each setting becomes "+set name value " with a trailing space. For game ctf and 8 max
    // clients that gives "+set game ctf +set maxclients 8 ".
    EXPECT_EQ(control<QLineEdit>(Form1, "eCommandLine")->text(), "+set game ctf +set maxclients 8 ");
    // The game runs in the folder that holds its executable.
    EXPECT_EQ(QDir(QString::fromStdString(game->workingDirectory())).canonicalPath(),
              QFileInfo(FRV_FAKE_GAME).canonicalPath());
    // The process gets the pieces of the line split on spaces, with no empty argument for the
    // trailing space.
    EXPECT_EQ(game->arguments, (std::vector<std::string>{"+set", "game", "ctf", "+set", "maxclients", "8"}));
    // Starting the game does not set the unsaved-changes flag.
    EXPECT_FALSE(frv::Modified);
    EXPECT_TRUE(messages().empty());

    // The old record is deleted so that the second wait can only succeed on the new start.
    QFile::remove(record);
    control<QLineEdit>(Form1, "eGame")->setText("rogue");
    QTest::mouseClick(control<QLineEdit>(Form1, "eGame"), Qt::LeftButton);
    game = waitForGameStart(record);
    ASSERT_TRUE(game.has_value());
    // Index 2 is the game value: "+set", "game", "rogue".
    EXPECT_EQ(game->arguments[2], "rogue");
    qunsetenv("FRV_FAKE_GAME_RECORD");
}
#endif

// A start with a missing executable is reported in a box titled "FRV" with no icon. The command
// line stays visible from its first character.
TEST_F(MainWindowTest, FailedStartIsReportedInABoxWithoutIcon)
{
    control<QLineEdit>(Form1, "ePath")->setText(scratchFile("missing"));
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    // The long player name makes the command line wider than its field, so the cursor check below
    // has something to test.
    control<QLineEdit>(Form1, "ePlayerName")->setText("A player whose name makes the line longer than its field");
    QTest::mouseClick(control<QPushButton>(Form1, "bGO"), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "FRV");
    EXPECT_EQ(messages()[0].text, "Impossible de lancer Quake !\n" + scratchFile("missing") + " n'existe pas.");
    EXPECT_EQ(messages()[0].icon, QMessageBox::NoIcon);
    // The line stays shown from its start.
    EXPECT_TRUE(control<QLineEdit>(Form1, "eCommandLine")->text().startsWith("+set game ctf "));
    // Cursor position 0 keeps the beginning of the long line in view.
    EXPECT_EQ(control<QLineEdit>(Form1, "eCommandLine")->cursorPosition(), 0);
}

// Save with no current file asks for a name in Save mode with an empty seed. Cancelling that
// dialog leaves the file name, the title and the flag unchanged.
TEST_F(MainWindowTest, SaveWithoutAFileAsksAndACancelChangesNothing)
{
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    frv::Modified = true;
    // No answer is queued, so the recorded dialog returns nothing, and the test treats that as a
    // cancel.
    trigger(Form1, "Save1");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].mode, frv::ui::FileDialog::Mode::Save);
    EXPECT_TRUE(dialogs()[0].seed.isEmpty());
    EXPECT_TRUE(Form1->currentProfileFile().isEmpty());
    EXPECT_TRUE(frv::Modified);
    EXPECT_EQ(Form1->windowTitle(), "FRV");

    const QString chosen = scratchFile("new.frv");
    frv::ui::FileDialog::setNextFileName(chosen);
    trigger(Form1, "Save1");
    EXPECT_TRUE(readFile(chosen).contains("Game=ctf"));
    EXPECT_EQ(Form1->currentProfileFile(), chosen);
    // A successful save names the file in the title as "FRV : " plus the path, and clears the
    // flag.
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + chosen);
    EXPECT_FALSE(frv::Modified);
}

// Save as changes the current file and the title to the chosen file, so a later Save writes there
// and the first file is left alone.
TEST_F(MainWindowTest, SaveAsMakesTheChosenFileTheCurrentOne)
{
    const QString a = writeProfile("a.frv", "ctf");
    load(a);
    const QString b = scratchFile("b.frv");
    frv::ui::FileDialog::setNextFileName(b);
    control<QLineEdit>(Form1, "eGame")->setText("rogue");
    frv::Modified = true;
    trigger(Form1, "Saveas1");
    // Two dialogs are recorded: the Open dialog from load(a) at index 0, then Save as at index 1,
    // seeded with a.
    ASSERT_EQ(dialogs().size(), 2u);
    EXPECT_EQ(dialogs()[1].seed, a);
    EXPECT_TRUE(readFile(b).contains("Game=rogue"));
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + b);
    EXPECT_EQ(Form1->currentProfileFile(), b);
    EXPECT_TRUE(frv::Modified) << "Save as leaves the unsaved-changes flag alone";

    // Save now writes the file named in the caption, not the one loaded before.
    control<QLineEdit>(Form1, "eGame")->setText("xatrix");
    trigger(Form1, "Save1");
    EXPECT_TRUE(readFile(b).contains("Game=xatrix"));
    EXPECT_TRUE(readFile(a).contains("Game=ctf"));
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + b);
}

// New keeps the path, the cheats box and the flag names. It clears every other field and every
// flag check, sets the unsaved-changes flag, and drops the current file.
TEST_F(MainWindowTest, NewKeepsPathCheatsAndFlagNamesAndLeavesTheProfileWithoutAFile)
{
    const QString a = writeProfile("a.frv", "ctf");
    load(a);
    control<QLineEdit>(Form1, "eCommandLine")->setText("+set game ctf ");
    control<QCheckBox>(Form1, "cbDM")->setChecked(true);
    frv::Modified = false;

    dialogs().clear();
    trigger(Form1, "New1");
    EXPECT_TRUE(dialogs().empty()) << "nothing unsaved, nothing offered";
    EXPECT_EQ(Form1->windowTitle(), "FRV");
    // The path and the cheats box come from the loaded profile and survive New.
    EXPECT_EQ(control<QLineEdit>(Form1, "ePath")->text(), "/games/q2/quake2");
    EXPECT_TRUE(control<QCheckBox>(Form1, "cbCheats")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(Form1, "cbDM")->isChecked());
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "");
    EXPECT_EQ(control<QLineEdit>(Form1, "eFragLimit")->text(), "");
    EXPECT_EQ(control<QLineEdit>(Form1, "eCommandLine")->text(), "");
    // Flag 0 stays shown with its name "No health", but its check is cleared.
    EXPECT_FALSE(flagBox(Form1, 0)->isHidden());
    EXPECT_EQ(flagBox(Form1, 0)->text(), "No health");
    EXPECT_FALSE(flagBox(Form1, 0)->isChecked());
    EXPECT_TRUE(frv::Modified);
    EXPECT_TRUE(Form1->currentProfileFile().isEmpty());

    // The edits after New are discarded by the next New; Save then asks where, starting from the loaded file,
    // and a cancel leaves that file alone.
    control<QLineEdit>(Form1, "eGame")->setText("again");
    // New set the flag, so the next New asks the question first. The answer Discard lets it go on.
    frv::ui::MessageBox::setNextAnswer(frv::ui::MessageBox::Answer::Discard);
    trigger(Form1, "New1");
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "");

    trigger(Form1, "Save1");
    // One dialog is recorded: the Save dialog. Dialogs were cleared before the first New, and the
    // Discard answer came from a message box, not a file dialog.
    ASSERT_EQ(dialogs().size(), 1u);
    // The Save dialog starts from a, the file loaded earlier, even though New dropped it as the
    // current file. With no name queued it is cancelled, so a keeps "Game=ctf".
    EXPECT_EQ(dialogs()[0].seed, a);
    EXPECT_TRUE(readFile(a).contains("Game=ctf"));
    EXPECT_TRUE(frv::Modified);
}

// For Close, New and Load, each answer to the unsaved-changes question is tried, including a Save
// whose Save as is then cancelled. Each case checks what is written and whether the command goes
// on.
TEST_F(MainWindowTest, UnsavedEditsAreNeverDroppedWithoutAQuestion)
{
    using Answer = frv::ui::MessageBox::Answer;
    enum class Command { Close, New, Load };
    enum class Outcome { Stopped, SavedThenWentOn, WentOn };
    // saveAsConfirmed decides whether the Save as dialog that follows a Save answer returns a file
    // or is cancelled. outcome is the expected result of the whole command.
    struct Case {
        const char* name;
        Command command;
        Answer answer;
        bool saveAsConfirmed;
        Outcome outcome;
    };
    // For example, "Close, Save then cancelled" answers Save, cancels Save as, and expects the
    // close to stop with the edits still unsaved.
    const Case cases[] = {
        {"Close, Save", Command::Close, Answer::Save, true, Outcome::SavedThenWentOn},
        {"Close, Save then cancelled", Command::Close, Answer::Save, false, Outcome::Stopped},
        {"Close, Discard", Command::Close, Answer::Discard, false, Outcome::WentOn},
        {"Close, Cancel", Command::Close, Answer::Cancel, false, Outcome::Stopped},
        {"New, Save", Command::New, Answer::Save, true, Outcome::SavedThenWentOn},
        {"New, Save then cancelled", Command::New, Answer::Save, false, Outcome::Stopped},
        {"New, Discard", Command::New, Answer::Discard, false, Outcome::WentOn},
        {"New, Cancel", Command::New, Answer::Cancel, false, Outcome::Stopped},
        {"Load, Save", Command::Load, Answer::Save, true, Outcome::SavedThenWentOn},
        {"Load, Save then cancelled", Command::Load, Answer::Save, false, Outcome::Stopped},
        {"Load, Discard", Command::Load, Answer::Discard, false, Outcome::WentOn},
        {"Load, Cancel", Command::Load, Answer::Cancel, false, Outcome::Stopped},
    };
    const QString a = writeProfile("a.frv", "ctf");
    const QString b = writeProfile("b.frv", "rogue");
    const QString kept = scratchFile("kept.frv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rebuilds the windows from nothing: no kept file, no settings, a reset flag
        // table, then start(). This way one case's state cannot leak into the next.
        windows_.reset();
        // Dialogs and message boxes are set to record instead of show for the windows built again
        // below.
        frv::ui::FileDialog::answerInsteadOfShowing(true);
        frv::ui::MessageBox::recordInsteadOfShowing(true);
        QFile::remove(kept);
        removeSettings();
        frv::ResetFlagTable();
        start();
        load(a);
        // The language set here is what a close that goes on must write to the settings, as
        // "Lang"="FR".
        control<QLineEdit>(Form3, "eLang")->setText("FR");
        QTest::keyClick(control<QLineEdit>(Form1, "eGame"), Qt::Key_End);
        // End then typing gives "ctf-edited" in eGame. That real edit is what sets the flag.
        QTest::keyClicks(control<QLineEdit>(Form1, "eGame"), "-edited");
        ASSERT_TRUE(frv::Modified);
        // Recordings are cleared so only what the command under test produces is counted.
        dialogs().clear();
        messages().clear();

        frv::ui::MessageBox::setNextAnswer(c.answer);
        if (c.answer == Answer::Save) {
            if (c.saveAsConfirmed)
                frv::ui::FileDialog::setNextFileName(kept);
            else
                frv::ui::FileDialog::setNextCancel();
        }
        // This name is queued after any Save as answer, so the Save as takes its own answer first
        // and the Load's Open dialog then receives b.
        frv::ui::FileDialog::setNextFileName(b); // the Load's own dialog, if it comes to it
        bool closed = false;
        switch (c.command) {
        case Command::Close:
            closed = Form1->close();
            break;
        case Command::New:
            trigger(Form1, "New1");
            break;
        case Command::Load:
            trigger(Form1, "Load1");
            break;
        }

        // The command asks exactly one question, and that question is the only message.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].title, "FRV");
        EXPECT_TRUE(messages()[0].text.startsWith(QString::fromUtf8("Le profil a été modifié.")))
            << messages()[0].text.toStdString();
        EXPECT_EQ(messages()[0].icon, QMessageBox::Question);
        if (c.answer == Answer::Save) {
            ASSERT_GE(dialogs().size(), 1u);
            EXPECT_EQ(dialogs()[0].mode, frv::ui::FileDialog::Mode::Save);
            EXPECT_EQ(dialogs()[0].seed, a) << "Save as seeded with the current profile";
        }
        // kept contains the edited game only when the Save answer was followed by a confirmed Save
        // as.
        EXPECT_EQ(readFile(kept).contains("Game=ctf-edited"), c.outcome == Outcome::SavedThenWentOn);
        EXPECT_TRUE(readFile(a).contains("Game=ctf\n")) << "the loaded file is never written behind the user's back";

        const bool wentOn = c.outcome != Outcome::Stopped;
        switch (c.command) {
        case Command::Close:
            EXPECT_EQ(closed, wentOn);
            EXPECT_EQ(Form1->endRequested(), wentOn);
            // "FormTop" appears in the settings only after a close that went on.
            EXPECT_EQ(hive().contains("FormTop"), wentOn) << "a cancelled close writes nothing";
            if (wentOn) {
                EXPECT_TRUE(hive().contains("\"Lang\"=\"FR\""));
            }
            if (c.outcome == Outcome::SavedThenWentOn) {
                EXPECT_TRUE(hive().contains("\"file\"=\"" + kept.toUtf8() + "\""));
            }
            break;
        case Command::New:
            EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), wentOn ? "" : "ctf-edited");
            EXPECT_EQ(Form1->windowTitle(), wentOn ? QString("FRV") : "FRV : " + a);
            break;
        case Command::Load:
            EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), wentOn ? "rogue" : "ctf-edited");
            // One dialog for the Save as when the answer was Save, plus one for the Open dialog
            // when the Load went on. For example, "Load, Save" expects 2, "Load, Save then
            // cancelled" expects 1 and "Load, Cancel" expects 0.
            EXPECT_EQ(dialogs().size(), size_t(c.answer == Answer::Save) + (wentOn ? 1 : 0)) << "the Open dialog";
            break;
        }
        if (!wentOn) {
            EXPECT_TRUE(frv::Modified) << "the edits are still unsaved";
        }
    }
}

// A Save as target that cannot be written stops the close with an error. The settings, the flag
// and the current file are left as they were.
TEST_F(MainWindowTest, FailedProfileWriteAbandonsTheCloseAndWritesNoSetting)
{
    const QString blocker = scratchFile("not-a-folder");
    writeFile(blocker, "x");
    // The parent of this path is a plain file, so nothing can be created under it.
    const QString impossible = blocker + "/p.frv";
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    frv::Modified = true;
    frv::ui::MessageBox::setNextAnswer(frv::ui::MessageBox::Answer::Save);
    frv::ui::FileDialog::setNextFileName(impossible);
    // A snapshot of the settings is taken so the test can show the failed close wrote nothing.
    const QByteArray before = hive();

    expectCloseAbandonedWithError("Ne peut écrire dans ");
    EXPECT_TRUE(frv::Modified);
    EXPECT_EQ(hive(), before);
    EXPECT_TRUE(Form1->currentProfileFile().isEmpty());
}

// Ctrl+N runs New from the main window and from the language dialog. It does nothing while the
// flag dialog has the main window disabled.
TEST_F(MainWindowTest, ShortcutsActFromAnyWindowOnlyWhileTheMainWindowIsEnabled)
{
    showMainWindow();
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    frv::Modified = false;
    QTest::keyClick(control<QLineEdit>(Form1, "eGame"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "") << "Ctrl+N runs New";

    // From the language dialog, which leaves the main window enabled.
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    frv::Modified = false;
    trigger(Form1, "Language1");
    // The wait makes sure the key below is delivered to Form3 as the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    QTest::keyClick(Form3, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "");
    Form3->close();

    // Not while the flag dialog has disabled the main window.
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    // add1 opens Form2, which disables Form1.
    trigger(Form1, "add1");
    ASSERT_FALSE(Form1->isEnabled());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    // Neither Ctrl+N in Form2 nor a direct trigger of the New1 action clears eGame while Form1 is
    // disabled.
    QTest::keyClick(Form2, Qt::Key_N, Qt::ControlModifier);
    control<QAction>(Form1, "New1")->trigger();
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf");
    Form2->close();
    EXPECT_TRUE(Form1->isEnabled());
}

// Form1 is enabled again only by the window that disabled it. Calls from any other window leave it
// disabled.
TEST_F(MainWindowTest, OnlyTheWindowThatDisabledTheMainWindowEnablesItAgain)
{
    trigger(Form1, "About1");
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    // Showing and closing Form3, and enableFrom(Form2), do not enable a main window that the About
    // box disabled.
    Form3->show();
    Form3->close();
    Form1->enableFrom(Form2);
    EXPECT_FALSE(Form1->isEnabled());
    AboutBox->close();
    EXPECT_TRUE(Form1->isEnabled());

    trigger(Form1, "add1");
    EXPECT_FALSE(Form1->isEnabled());
    control<QLabel>(AboutBox, "ProgramIcon")->move(400, 300); // a hidden About box closing on a tick
    // The About box's tick does not enable Form1 while Form2 is the window that disabled it.
    AboutBox->Timer1Timer();
    EXPECT_FALSE(Form1->isEnabled());
    Form2->close();
    EXPECT_TRUE(Form1->isEnabled());
}

// While a flag dialog or the About box has Form1 disabled, a close is refused outright: no
// question, no dialog, no settings written.
TEST_F(MainWindowTest, DisabledMainWindowIgnoresAClose)
{
    windows_->showMainWindow();
    // With unsaved edits, an enabled close would ask a question. The empty message list shows the
    // disabled close never got that far.
    frv::Modified = true;
    const std::pair<const char*, QWidget*> disablers[] = {{"flag dialog", Form2}, {"About box", AboutBox}};
    for (const auto& [name, disabler] : disablers) {
        SCOPED_TRACE(name);
        if (disabler == Form2)
            trigger(Form1, "add1");
        else
            trigger(Form1, "About1");
        ASSERT_FALSE(Form1->isEnabled());
        EXPECT_FALSE(Form1->close());
        EXPECT_TRUE(messages().empty()) << "no question asked";
        EXPECT_TRUE(dialogs().empty()) << "no Save as offered";
        EXPECT_FALSE(Form1->endRequested());
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_TRUE(disabler->isVisible());
        EXPECT_FALSE(hive().contains("FormTop"));
        // Closing the window that disabled Form1 enables it again, ready for the next case.
        disabler->close();
        ASSERT_TRUE(Form1->isEnabled());
    }
    // The flag is still set, so the final close asks. The answer Discard lets it end.
    frv::ui::MessageBox::setNextAnswer(frv::ui::MessageBox::Answer::Discard);
    EXPECT_TRUE(Form1->close());
    EXPECT_TRUE(Form1->endRequested());
}

// When the settings cannot be written, one error is reported and the close still completes.
TEST_F(MainWindowTest, ASettingsWriteThatFailsIsReportedOnceAndTheCloseGoesOn)
{
    if (test::OnWindows)
        GTEST_SKIP() << "the settings are the system's registry on Windows, which a test cannot make unwritable";
    // A folder where the hive file should be: the settings cannot be written.
    QFile::remove(userFile("registry.reg"));
    // A folder now stands where the settings file would be written.
    ASSERT_TRUE(QDir().mkpath(userFile("registry.reg")));
    windows_->showMainWindow();
    messages().clear();
    EXPECT_TRUE(Form1->close());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Fravelon");
    EXPECT_TRUE(messages()[0].text.startsWith("Erreur")) << messages()[0].text.toStdString();
    EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(Form1->endRequested());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(QFileInfo(userFile("registry.reg")).isDir()) << "nothing more was written";
}

// Profile dialogs open in the last profile's folder, or in the user folder if there is none. In
// both cases the user folder and the examples folder are offered as places.
TEST_F(MainWindowTest, ProfileDialogsOpenInTheProfilesFolderElseTheUserFolderWithTheExamplesAtHand)
{
    const QString examples = scratchFile("share/fravelon/examples");
    QDir().mkpath(examples);
    // Pointing the program data folder at the scratch "share/fravelon" makes its examples folder
    // the one offered as a place.
    frv::platform::SetProgramDataDir(scratchFile("share/fravelon").toStdString());
    const QString userFolder = config_.path() + "/" + test::UserFolderName;
    if (test::OnWindows) // where the settings are the registry's, not a file of the per-user folder
        QDir().mkpath(userFolder);
    ASSERT_TRUE(QFileInfo(userFolder).isDir()) << "made at start-up for the settings";

    frv::ui::FileDialog::setNextCancel();
    trigger(Form1, "Load1");
    ASSERT_EQ(dialogs().size(), 1u);
    // With no profile yet loaded, the Load dialog opens in the user folder.
    EXPECT_EQ(dialogs()[0].folder, userFolder);
    EXPECT_EQ(dialogs()[0].places, QStringList({userFolder, examples}));

    QDir().mkpath(scratchFile("mine"));
    const QString mine = scratchFile("mine/duel.frv");
    writeFile(mine, "[GAME]\nGame=ctf\n");
    load(mine);
    frv::ui::FileDialog::setNextCancel();
    trigger(Form1, "Saveas1");
    frv::ui::FileDialog::setNextCancel();
    trigger(Form1, "Load1");
    // Three dialogs are recorded: the Open dialog from load(mine), since load() clears before it
    // runs, then Save as, then Load.
    ASSERT_EQ(dialogs().size(), 3u) << "the load of duel.frv, then Save as and Load";
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(dialogs()[i].folder, scratchFile("mine")) << i;
        EXPECT_EQ(dialogs()[i].places, QStringList({userFolder, examples})) << i;
    }
}

// With ePath on an executable, focusing eGame lists the folders beside it as mods, and focusing
// eExec lists the .cfg files found in them.
TEST_F(MainWindowTest, GameAndExecOfferTheModsAndScriptsBesideTheGame)
{
    const QString game = scratchFile("q2");
    for (const char* file : {"baseq2/pak0.pak", "baseq2/autoexec.cfg", "ctf/game.so", "ctf/duel.cfg", "rogue/pak0.pak",
                             "music/track02.ogg"})
        writeFile(game + "/" + file, "");
    writeFile(game + "/quake2", "");
    // Owner read and execute permission make the empty file usable as the game executable.
    QFile::setPermissions(game + "/quake2", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    showMainWindow();
    control<QLineEdit>(Form1, "ePath")->setText(game + "/quake2");
    frv::Modified = false;

    control<QLineEdit>(Form1, "eGame")->setFocus();
    QApplication::processEvents();
    // baseq2, ctf and rogue are listed. music, which holds only an .ogg file, is not.
    EXPECT_EQ(control<QStringListModel>(Form1, "gameCompletions")->stringList(), QStringList({"baseq2", "ctf", "rogue"}));

    // Choosing one is an edit of the field like any other.
    QTest::keyClicks(control<QLineEdit>(Form1, "eGame"), "c");
    QCompleter* completer = control<QLineEdit>(Form1, "eGame")->completer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }));
    frv::Modified = false; // so that only the choice can set it
    // After typing "c", Down selects the first match and Return accepts it, putting "ctf" in the
    // field.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf");
    EXPECT_TRUE(frv::Modified);

    control<QLineEdit>(Form1, "eExec")->setFocus();
    QApplication::processEvents();
    // The scripts come from two folders: autoexec.cfg from baseq2 and duel.cfg from ctf.
    EXPECT_EQ(control<QStringListModel>(Form1, "execCompletions")->stringList(), QStringList({"autoexec.cfg", "duel.cfg"}));
}

// Enter on a focused button presses it on key-down and acts on key-up, just as Space does. This
// holds for GO and for the language dialog's LOAD button.
TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesItAsSpaceDoes)
{
    const QString record = scratchFile("game-record");
    qputenv("FRV_FAKE_GAME_RECORD", record.toUtf8());
    control<QLineEdit>(Form1, "ePath")->setText(FRV_FAKE_GAME);
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    QTest::keyPress(control<QPushButton>(Form1, "bGO"), Qt::Key_Return);
    EXPECT_TRUE(control<QPushButton>(Form1, "bGO")->isDown());
    EXPECT_TRUE(control<QLineEdit>(Form1, "eCommandLine")->text().isEmpty()) << "a button acts on the release";
    QTest::keyRelease(control<QPushButton>(Form1, "bGO"), Qt::Key_Return);
    qunsetenv("FRV_FAKE_GAME_RECORD");
    // The release starts the game and writes the command line.
    EXPECT_EQ(control<QLineEdit>(Form1, "eCommandLine")->text(), "+set game ctf ");
    const auto game = waitForGameStart(record);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->arguments, (std::vector<std::string>{"+set", "game", "ctf"}));

    trigger(Form1, "Language1");
    QTest::keyClicks(control<QLineEdit>(Form3, "eLang"), "xx");
    // With "xx" typed, Enter on bLoad runs LOAD. The dialog closes and Label5 shows its default
    // text.
    QTest::keyClick(control<QPushButton>(Form3, "bLoad"), Qt::Key_Enter);
    EXPECT_FALSE(Form3->isVisible()) << "LOAD ran and closed the dialog";
    EXPECT_EQ(control<frv::ui::RightLabel>(Form1, "Label5")->text(), "IPServer") << "and applied the defaults";
}

} // namespace
} // namespace frv::test
