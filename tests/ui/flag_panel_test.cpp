// The flag panel and the flag dialog: adding, editing and deleting flags through the pop-up and the keys.
#include "window_fixture.h"

#include "about_box.h"
#include "flag_dialog.h"
#include "quake/profile_file.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace frv::test {
namespace {

// Each test starts the program and shows the main window, so key and context-menu events reach its
// widgets.
class FlagPanelTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
        showMainWindow();
    }

    // Loads a profile holding the given named entries (index, name, value, checked).
    struct Entry {
        int index;
        const char* name;
        int value;
        bool checked;
    };
    // Writes a [DMFLAGS] profile and loads it: {5, "Weapons stay", 4, false} gives
    // FlagName5=Weapons stay, FlagValue5=4, FlagChecked5=0; the refresh makes the boxes show the
    // loaded table.
    void loadFlags(std::initializer_list<Entry> entries)
    {
        QByteArray text = "[DMFLAGS]\n";
        for (const Entry& e : entries)
            text += QString("FlagName%1=%2\nFlagValue%1=%3\nFlagChecked%1=%4\n")
                        .arg(e.index)
                        .arg(e.name)
                        .arg(e.value)
                        .arg(e.checked ? 1 : 0)
                        .toUtf8();
        const QString path = scratchFile("flags.frv");
        writeFile(path, text);
        frv::LoadProfile(path.toStdString());
        Form1->RefreshFlagBoxes();
    }

    // Indexes of the 32 boxes not hidden, in increasing order; these tests read a hidden box as an
    // empty entry.
    std::vector<int> visibleBoxes() const
    {
        std::vector<int> visible;
        for (int k = 0; k < 32; ++k)
            if (!flagBox(Form1, k)->isHidden())
                visible.push_back(k);
        return visible;
    }

    // A key pressed and released in `widget`: the keys act on the release.
    static void keyUp(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // keyClick sends both press and release, so the handler that acts on the release runs.
        QTest::keyClick(widget, key, modifiers);
    }

    // The dialog as a user fills it in.
    static void typeIntoDialog(const QString& name, const QString& value)
    {
        control<QLineEdit>(Form2, "eFlagName")->setText(name);
        control<QLineEdit>(Form2, "eFlagValue")->setText(value);
    }
};

// Two columns of 16: box 17 stands at x 128 and y 16 + 16 * (17 % 16) = 32.
TEST_F(FlagPanelTest, BoxesStandAtFixedPlacesAndShowThePanelHint)
{
    for (int k = 0; k < 32; ++k) {
        QCheckBox* box = control<QGroupBox>(Form1, "gbDMflags")->findChild<QCheckBox*>(QString("flag%1").arg(k));
        ASSERT_EQ(box, flagBox(Form1, k));
        EXPECT_EQ(box->geometry(), QRect(k < 16 ? 8 : 128, 16 + 16 * (k % 16), 97, 17)) << k;
        EXPECT_TRUE(box->toolTip().isEmpty());
    }
    EXPECT_EQ(control<QGroupBox>(Form1, "gbDMflags")->toolTip(), "[ENTER] to change, [DEL] to delete, RIGHTCLICK to add");
    EXPECT_EQ(control<QGroupBox>(Form1, "gbDMflags")->title(), "DMFLAGS");
}

TEST_F(FlagPanelTest, RightClickOpensThePopUpWhoseAddIsDisabledOnceTheTableIsFull)
{
    // The event goes straight to the panel; the wait lets the menu show after the event returns.
    QContextMenuEvent onPanel(QContextMenuEvent::Mouse, QPoint(50, 50), control<QGroupBox>(Form1, "gbDMflags")->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(control<QGroupBox>(Form1, "gbDMflags"), &onPanel);
    ASSERT_TRUE(QTest::qWaitFor([] { return control<QMenu>(Form1, "popFlagPanel")->isVisible(); }, 2000));
    EXPECT_TRUE(control<QAction>(Form1, "add1")->isEnabled());
    EXPECT_EQ(control<QAction>(Form1, "add1")->text(), "add");
    control<QMenu>(Form1, "popFlagPanel")->hide();

    // Fills all 32 entries; k % 30 keeps the shift below 30, so box 31 gets 1 << 1 = 2.
    for (int k = 0; k < 32; ++k) {
        frv::EditIndex = frv::AddingIndex;
        ASSERT_TRUE(frv::CommitFlag("f" + std::to_string(k), std::to_string(1 << (k % 30))));
    }
    Form1->RefreshFlagBoxes();
    // A right-click on a box opens the panel's menu.
    QContextMenuEvent onBox(QContextMenuEvent::Mouse, QPoint(5, 5), flagBox(Form1, 3)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(flagBox(Form1, 3), &onBox);
    ASSERT_TRUE(QTest::qWaitFor([] { return control<QMenu>(Form1, "popFlagPanel")->isVisible(); }, 2000));
    // With the table full, add is disabled even when the menu comes from a box.
    EXPECT_FALSE(control<QAction>(Form1, "add1")->isEnabled());
    control<QMenu>(Form1, "popFlagPanel")->hide();
}

TEST_F(FlagPanelTest, AddStoresIntoTheLowestFreeEntryAndShowsItsBox)
{
    // Entries 0 and 5 leave entry 1 as the lowest free one.
    loadFlags({{0, "No health", 1, true}, {5, "Weapons stay", 4, false}});
    EXPECT_EQ(visibleBoxes(), (std::vector<int>{0, 5}));
    // Cleared so the checks below show that only a stored entry sets it, not opening the dialog.
    frv::Modified = false;

    trigger(Form1, "add1");
    EXPECT_EQ(frv::EditIndex, frv::AddingIndex);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->windowTitle(), "Add flag");
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_FALSE(frv::Modified);

    typeIntoDialog("Instant items", "16");
    keyUp(control<QLineEdit>(Form2, "eFlagValue"), Qt::Key_Return);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(visibleBoxes(), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(flagBox(Form1, 1)->text(), "Instant items");
    // The new entry lands at index 1 and the loaded check state of entry 0 is untouched.
    EXPECT_EQ(frv::Flags[1].Value, 16);
    EXPECT_TRUE(frv::Modified);
    EXPECT_TRUE(flagBox(Form1, 0)->isChecked());
}

TEST_F(FlagPanelTest, EnterOnABoxEditsItsEntryAndKeepsItsCheckState)
{
    loadFlags({{0, "No health", 1, false}, {1, "Falling damage", -8, true}});
    frv::Modified = false;
    // The press alone opens nothing; the release with Ctrl held still acts, so the modifier is
    // ignored.
    QTest::keyPress(flagBox(Form1, 1), Qt::Key_Return);
    EXPECT_FALSE(Form2->isVisible()) << "the key acts on release";
    keyUp(flagBox(Form1, 1), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(Form2->isVisible());
    EXPECT_EQ(control<QLineEdit>(Form2, "eFlagName")->text(), "Falling damage");
    EXPECT_EQ(control<QLineEdit>(Form2, "eFlagValue")->text(), "-8");
    // The title reads "Add flag" when editing too.
    EXPECT_EQ(Form2->windowTitle(), "Add flag");
    // EditIndex names the entry the dialog's OK stores into.
    EXPECT_EQ(frv::EditIndex, 1);
    EXPECT_FALSE(Form1->isEnabled());

    typeIntoDialog("No falling damage", "8");
    QTest::mouseClick(control<QPushButton>(Form2, "bOK"), Qt::LeftButton);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(flagBox(Form1, 1)->text(), "No falling damage");
    EXPECT_EQ(frv::Flags[1].Value, 8);
    // The edited entry keeps its loaded checked state.
    EXPECT_TRUE(flagBox(Form1, 1)->isChecked());
    EXPECT_TRUE(frv::Modified);

    // Add right after an edit: the dialog still holds that entry's texts; OK adds a second entry like it.
    trigger(Form1, "add1");
    EXPECT_EQ(control<QLineEdit>(Form2, "eFlagName")->text(), "No falling damage");
    EXPECT_EQ(control<QLineEdit>(Form2, "eFlagValue")->text(), "8");
    // The keypad's Enter commits as Return does.
    keyUp(control<QLineEdit>(Form2, "eFlagName"), Qt::Key_Enter);
    EXPECT_EQ(visibleBoxes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(flagBox(Form1, 2)->text(), "No falling damage");
}

TEST_F(FlagPanelTest, EscapeOrTheCloseBoxClosesWithoutStoring)
{
    loadFlags({{0, "No health", 1, false}});
    frv::Modified = false;
    // Both passes use the same loaded entry; each must leave its name, value and Modified as they
    // were.
    for (bool byEscape : {true, false}) {
        keyUp(flagBox(Form1, 0), Qt::Key_Return);
        ASSERT_TRUE(Form2->isVisible());
        typeIntoDialog("Changed", "2");
        if (byEscape)
            keyUp(control<QLineEdit>(Form2, "eFlagName"), Qt::Key_Escape);
        else
            Form2->close();
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_TRUE(Form1->isEnabled());
        EXPECT_EQ(frv::Flags[0].Name, "No health");
        EXPECT_EQ(frv::Flags[0].Value, 1);
        EXPECT_FALSE(frv::Modified);
    }
}

TEST_F(FlagPanelTest, RefusedTextsCloseTheDialogSilently)
{
    loadFlags({{0, "No health", 1, false}});
    frv::Modified = false;
    trigger(Form1, "add1");
    // A value that is no number stores nothing, shows no message and still closes the dialog.
    typeIntoDialog("Bad value", "twelve");
    click(Form2, "bOK");
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(visibleBoxes(), (std::vector<int>{0}));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(frv::Modified);
}

TEST_F(FlagPanelTest, DeleteMovesTheFollowingEntriesUpWithTheirCheckStates)
{
    loadFlags({{0, "A", 1, false}, {1, "B", 2, true}, {2, "C", 4, false}, {3, "D", 8, true}});
    frv::Modified = false;
    // Entries C and D move up to 1 and 2 with their check states and box 3 is hidden; Shift does
    // not stop the Delete.
    QTest::keyPress(flagBox(Form1, 1), Qt::Key_Delete);
    EXPECT_EQ(visibleBoxes().size(), 4u) << "the key acts on release";
    keyUp(flagBox(Form1, 1), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(visibleBoxes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(flagBox(Form1, 1)->text(), "C");
    EXPECT_FALSE(flagBox(Form1, 1)->isChecked());
    EXPECT_EQ(flagBox(Form1, 2)->text(), "D");
    EXPECT_TRUE(flagBox(Form1, 2)->isChecked());
    EXPECT_TRUE(frv::Modified);

    // Other keys do nothing.
    keyUp(flagBox(Form1, 0), Qt::Key_A);
    EXPECT_EQ(visibleBoxes().size(), 3u);
    EXPECT_FALSE(Form2->isVisible());
}

TEST_F(FlagPanelTest, OpenFlagDialogBlocksTheMainWindowUntilItCloses)
{
    loadFlags({{0, "A", 1, false}});
    // The text is checked after Ctrl+N below, to show that key in the dialog leaves the main
    // window's field as it was.
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    keyUp(flagBox(Form1, 0), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_EQ(Form1->disabledBy(), Form2);
    QTest::keyClick(control<QLineEdit>(Form2, "eFlagName"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf");
    // Closing the About box does not enable the main window: disabledBy() names the flag dialog,
    // and only its closing enables it.
    AboutBox->close();
    EXPECT_FALSE(Form1->isEnabled());
    keyUp(control<QLineEdit>(Form2, "eFlagValue"), Qt::Key_Escape);
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(FlagPanelTest, OkButtonIsNoDefaultButton)
{
    trigger(Form1, "add1");
    typeIntoDialog("X", "1");
    // With no default button, the press must leave the dialog open.
    QTest::keyPress(control<QLineEdit>(Form2, "eFlagName"), Qt::Key_Return);
    EXPECT_TRUE(Form2->isVisible()) << "Enter acts on release only, never through a default button";
    EXPECT_FALSE(control<QPushButton>(Form2, "bOK")->isDefault());
    keyUp(control<QLineEdit>(Form2, "eFlagName"), Qt::Key_Return);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(frv::Flags[0].Name, "X");
}

TEST_F(FlagPanelTest, EnterOnTheFocusedOkActsOnRelease)
{
    trigger(Form1, "add1");
    typeIntoDialog("Y", "2");
    // The button takes only the release, so the press goes nowhere else and the dialog stays until
    // it.
    QTest::keyPress(control<QPushButton>(Form2, "bOK"), Qt::Key_Return);
    EXPECT_TRUE(Form2->isVisible()) << "the press alone must leave the release nowhere else to go";
    QTest::keyRelease(control<QPushButton>(Form2, "bOK"), Qt::Key_Return);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(frv::Flags[0].Name, "Y");
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(FlagPanelTest, AReleaseWhosePressWentElsewhereDoesNothing)
{
    loadFlags({{0, "A", 1, false}});
    // The Enter that closed another window (a file dialog, a menu) is released over the focused box, and then over
    // the dialog's fields: neither acts on it.
    QTest::keyRelease(flagBox(Form1, 0), Qt::Key_Return);
    QTest::keyRelease(flagBox(Form1, 0), Qt::Key_Delete);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(frv::Flags[0].Name, "A");

    trigger(Form1, "add1");
    typeIntoDialog("B", "2");
    // Releases with no press in the same widget first: none commits or closes, and FlagCount stays
    // at the one loaded entry.
    QTest::keyRelease(control<QLineEdit>(Form2, "eFlagName"), Qt::Key_Return);
    QTest::keyRelease(control<QLineEdit>(Form2, "eFlagValue"), Qt::Key_Escape);
    QTest::keyRelease(control<QPushButton>(Form2, "bOK"), Qt::Key_Return);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(frv::FlagCount, 1);

    // A press in one field and its release in the other is no keystroke of either.
    QTest::keyPress(control<QLineEdit>(Form2, "eFlagName"), Qt::Key_Return);
    // The press went to the name field, so the value field's release is ignored.
    QTest::keyRelease(control<QLineEdit>(Form2, "eFlagValue"), Qt::Key_Return);
    EXPECT_TRUE(Form2->isVisible());
}

} // namespace
} // namespace frv::test
