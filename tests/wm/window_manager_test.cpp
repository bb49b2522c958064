// The windows under a real window manager, driven through the X server as a user drives them: sizes under a
// frame, stacking, keys through menus and dialogs. Every window test elsewhere runs without a frame.
#include "ui/window_fixture.h"

#include "about_box.h"
#include "flag_dialog.h"
#include "language_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QTimer>
#include <cstdlib>

namespace frv::test {
namespace {

// Runs a program, waits up to 10 s for it to finish and returns its standard output decoded as
// UTF-8; a program that fails to start or outlasts the wait yields only what had been read,
// possibly an empty string.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Goes through output(), so each xdotool command has finished, or used up its 10 s, before the
// test goes on; what it prints is dropped.
void xdotool(const QStringList& arguments)
{
    output("xdotool", arguments);
}

// The native X window id in decimal, the same form stacking() produces, so ids from both compare
// as plain strings.
QString windowId(const QWidget* window)
{
    return QString::number(window->winId());
}

// A key pressed and, as a person's finger does, released a moment later; the program goes on meanwhile.
void tap(const QString& key)
{
    // Detached so the test's event loop keeps running while the key is down; the 0.25 s gap makes
    // the press act first and the release arrive later, which is how the Enter tests see where a
    // late release lands.
    QProcess::startDetached("sh", {"-c", "xdotool keydown " + key + "; sleep 0.25; xdotool keyup " + key});
}

// The client windows from bottom to top, as the window manager stacks them.
QStringList stacking()
{
    // xprop prints the ids in hex after a '#'; each is parsed base 16 and rewritten in decimal to
    // match windowId(), so "0x400005" becomes "4194309". Without a '#' in the output the list
    // comes back empty.
    const QString line = output("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
    QStringList ids;
    for (const QString& hex : line.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids += QString::number(hex.trimmed().toULongLong(nullptr, 16));
    return ids;
}

// Each test starts the program, then calls showFramed() before it checks anything, so every check
// runs on a window the window manager has already framed.
class WindowManagerTest : public WindowTest {
protected:
    // Shows the main window and waits until the window manager has framed and activated it.
    void showFramed()
    {
        windows_->showMainWindow();
        // Activation is awaited first; only then is the frame checked, since a window differs from
        // its frame geometry only once the window manager has reparented it and reported its
        // decorations.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1, 5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return Form1->frameGeometry() != Form1->geometry(); }, 5000))
            << "no frame from the window manager";
        QTest::qWait(100);
    }

    // Brings a secondary window up as its command does and waits until the window manager shows it.
    static void waitShown(QWidget* window)
    {
        // Exposure rather than activation, since a secondary window need not take the focus; the
        // extra 200 ms lets the window manager finish placing it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 5000));
        QTest::qWait(200);
    }

    // A click of the real mouse at a point of the screen.
    static void clickAt(QPoint global)
    {
        // Pointer move and button-1 click in one xdotool command, so the click travels through the
        // X server and the window manager rather than straight into Qt.
        xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
    }
};

TEST_F(WindowManagerTest, EveryWindowHasItsDesignedClientAreaUnderTheFrameAtEveryStart)
{
    // The second round starts from the settings the first round's close saved, so the sizes must
    // also hold on a restored start.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "after a restart");
        WindowTest::start();
        showFramed();
        EXPECT_EQ(Form1->centralWidget()->size(), QSize(471, 322));
        // The height is the central area plus the menu bar and the width the central area alone,
        // so the window adds no margins of its own.
        EXPECT_EQ(Form1->geometry().height(), 322 + Form1->menuBar()->height());
        EXPECT_EQ(Form1->geometry().width(), 471);
        const QRect outer = Form1->frameGeometry();
        EXPECT_FALSE(output("xprop", {"-id", windowId(Form1), "_NET_WM_ALLOWED_ACTIONS"}).contains("MAXIMIZE"))
            << "no maximise action";

        // Closing saves the outer size: the hive must hold the frame's width and height, not the
        // client area's.
        ASSERT_TRUE(Form1->close());
        const QByteArray settings = hive();
        EXPECT_TRUE(settings.contains("\"FormWidth\"=\"" + QByteArray::number(outer.width()) + "\""))
            << settings.toStdString();
        EXPECT_TRUE(settings.contains("\"FormHeight\"=\"" + QByteArray::number(outer.height()) + "\""))
            << settings.toStdString();
        // Drops the windows so that the next round builds them anew.
        windows_.reset();
    }

    start();
    showFramed();
    // Each secondary window is opened through its menu command; its client size must match the
    // designed one while its frame size differs.
    const std::pair<QWidget*, QSize> secondary[] = {
        {Form2, QSize(182, 93)}, {Form3, QSize(485, 269)}, {AboutBox, QSize(298, 213)}};
    for (const auto& [window, size] : secondary) {
        SCOPED_TRACE(window->objectName().toStdString());
        if (window == Form2)
            trigger(Form1, "add1");
        else if (window == Form3)
            trigger(Form1, "Language1");
        else
            trigger(Form1, "About1");
        waitShown(window);
        EXPECT_EQ(window->geometry().size(), size);
        EXPECT_NE(window->frameGeometry().size(), size) << "framed by the window manager";
        window->close();
    }
}

TEST_F(WindowManagerTest, AClickOnTheDisabledMainWindowNeverHidesTheWindowThatDisabledIt)
{
    start();
    showFramed();
    for (QWidget* disabler : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(AboutBox)}) {
        SCOPED_TRACE(disabler->objectName().toStdString());
        if (disabler == Form2)
            trigger(Form1, "add1");
        else
            trigger(Form1, "About1");
        waitShown(disabler);
        // The main window's title bar, clear of the centred dialogs.
        clickAt(Form1->frameGeometry().topLeft() + QPoint(60, 8));
        QTest::qWait(300);
        const QStringList order = stacking();
        ASSERT_TRUE(order.contains(windowId(Form1)) && order.contains(windowId(disabler)))
            << order.join(' ').toStdString();
        // stacking() runs bottom to top, so a higher index means the window that disabled the main
        // one is still above it.
        EXPECT_GT(order.indexOf(windowId(disabler)), order.indexOf(windowId(Form1)));
        EXPECT_TRUE(disabler->isVisible());
        disabler->close();
        ASSERT_TRUE(Form1->isEnabled());
    }
}

TEST_F(WindowManagerTest, AboutBoxChosenFromTheMenuWithTheKeyboardStaysOpen)
{
    start();
    showFramed();
    // alt+h opens the Help menu; --clearmodifiers keeps any held modifier from joining the
    // keystroke.
    xdotool({"key", "--clearmodifiers", "alt+h"});
    ASSERT_TRUE(QTest::qWaitFor([] { return control<QMenu>(Form1, "Help1")->isVisible(); }, 3000));
    tap("Return");
    ASSERT_TRUE(QTest::qWaitFor([] { return AboutBox->isVisible(); }, 3000));
    // Longer than the 0.25 s tap, so the Enter release has certainly been delivered by the time
    // the box is checked again.
    QTest::qWait(800);
    EXPECT_TRUE(AboutBox->isVisible()) << "the release of the Enter that chose the entry pressed OK";
    EXPECT_FALSE(Form1->isEnabled());
}

TEST_F(WindowManagerTest, TheEnterThatConfirmsTheOpenDialogDoesNotOpenTheFlagEditor)
{
    // The dialog's file and the last-used file carry different flag names, so the text of the
    // first flag box shows which one was loaded.
    const QString profile = scratchFile("flags.frv");
    writeFile(profile, "[DMFLAGS]\nFlagName0=No health\nFlagValue0=1\n");
    writeFile(userFile("last.frv"), "[DMFLAGS]\nFlagName0=Weapons stay\nFlagValue0=4\n");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"" + userFile("last.frv").toUtf8() +
              "\"\r\n");
    frv::ui::FileDialog::answerInsteadOfShowing(false); // the real Open dialog, answered from the keyboard
    start();
    showFramed();
    // The flag box holds the focus so that a stray Enter release would reach it and bring up
    // Form2.
    flagBox(Form1, 0)->setFocus();
    // The dialog opens on this file, as it does on the current profile: Enter alone confirms it.
    Form1->settings().setCurrentProfileFile(profile.toStdString());
    QTest::qWait(100);

    // The Enter is scheduled from a timer because the test keeps waiting in an event loop while
    // the Open dialog is up; 1.5 s gives the dialog time to appear.
    QTimer::singleShot(1500, [] { tap("Return"); });
    xdotool({"key", "--clearmodifiers", "ctrl+l"});
    ASSERT_TRUE(QTest::qWaitFor([] { return flagBox(Form1, 0)->text() == "No health"; }, 8000))
        << "the profile was not loaded through the dialog";
    QTest::qWait(800);
    EXPECT_FALSE(Form2->isVisible()) << "the release reached the focused flag box";
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(WindowManagerTest, EnterOnTheFocusedGoStartsTheGame)
{
    const QString record = scratchFile("game-record");
    // Set before start() so the fake game writes its arguments to this file, where
    // waitForGameStart reads them; it is unset again before any assertion can end the test.
    qputenv("FRV_FAKE_GAME_RECORD", record.toUtf8());
    start();
    showFramed();
    control<QLineEdit>(Form1, "ePath")->setText(FRV_FAKE_GAME);
    control<QLineEdit>(Form1, "eGame")->setText("ctf");
    control<QPushButton>(Form1, "bGO")->setFocus();
    QTest::qWait(100);
    tap("Return");
    const auto game = waitForGameStart(record);
    qunsetenv("FRV_FAKE_GAME_RECORD");
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->arguments, (std::vector<std::string>{"+set", "game", "ctf"}));
}

TEST_F(WindowManagerTest, TheEmblemGoesBackOnlyWhenTheFocusComesFromAWindowOfTheProgram)
{
    start();
    showFramed();
    trigger(Form1, "Language1"); // open before the About box disables the main window
    waitShown(Form3);
    trigger(Form1, "About1");
    waitShown(AboutBox);
    QProcess other; // another application
    other.start("xmessage", {"-name", "other", "another application"});
    ASSERT_TRUE(other.waitForStarted());
    QTest::qWait(800);
    // The first line of the search output is the id of the other application's window.
    const QString otherWindow = output("xdotool", {"search", "--sync", "--classname", "other"}).section('\n', 0, 0);
    ASSERT_FALSE(otherWindow.isEmpty());

    xdotool({"windowactivate", "--sync", otherWindow});
    QTest::qWait(200);
    // The emblem is moved to x 150, so x above 100 afterwards means it was not put back and x
    // below 100 means it was.
    control<QLabel>(AboutBox, "ProgramIcon")->move(150, 20);
    xdotool({"windowactivate", "--sync", windowId(AboutBox)});
    QTest::qWait(300);
    EXPECT_GT(control<QLabel>(AboutBox, "ProgramIcon")->x(), 100) << "put back on a return from another application";

    xdotool({"windowactivate", "--sync", windowId(Form3)});
    QTest::qWait(200);
    control<QLabel>(AboutBox, "ProgramIcon")->move(150, 20);
    xdotool({"windowactivate", "--sync", windowId(AboutBox)});
    QTest::qWait(300);
    EXPECT_LT(control<QLabel>(AboutBox, "ProgramIcon")->x(), 100) << "not put back on a return from the language dialog";
    other.kill();
    other.waitForFinished();
}

TEST_F(WindowManagerTest, AClickThatClosesACompletionStillReachesTheControlUnderIt)
{
    WindowTest::start();
    showFramed();
    auto* game = control<QLineEdit>(Form1, "eGame");
    auto* dm = control<QCheckBox>(Form1, "cbDM");
    Form1->activateWindow();
    game->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->hasFocus(); }, 3000));
    // After the focus came in, which lists the mods beside the game (none here).
    control<QStringListModel>(Form1, "gameCompletions")->setStringList({"ctf", "rogue"});
    // "ct" matches only "ctf", so the completer has a single entry to offer and opens its pop-up.
    xdotool({"type", "--delay", "50", "ct"});
    QAbstractItemView* popup = game->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 3000))
        << "no completion was offered for " << game->text().toStdString();

    ASSERT_FALSE(dm->isChecked());
    // Six pixels in from the left at mid-height hits the check box's indicator.
    clickAt(dm->mapToGlobal(QPoint(6, dm->height() / 2)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dm->isChecked(); }, 3000)) << "the pop-up took the click for itself";
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(WindowManagerTest, SecondaryWindowsAreCentredFrameAndAll)
{
    WindowTest::start();
    showFramed();
    for (QWidget* window : {static_cast<QWidget*>(AboutBox), static_cast<QWidget*>(Form2)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        trigger(Form1, window == AboutBox ? "About1" : "add1");
        waitShown(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }, 5000));
        QTest::qWait(300);
        const QPoint screenCentre = window->screen()->availableGeometry().center();
        const QPoint frameCentre = window->frameGeometry().center();
        // A tolerance of one pixel, since QRect::center() divides integer coordinates and may
        // round a half-pixel either way.
        EXPECT_LE(std::abs(frameCentre.x() - screenCentre.x()), 1);
        EXPECT_LE(std::abs(frameCentre.y() - screenCentre.y()), 1);
        window->close();
    }
}

} // namespace
} // namespace frv::test
