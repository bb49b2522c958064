// Start-up of the window application: settings restored, last profile loaded, the command-line run.
#include "window_fixture.h"

#include "about_box.h"
#include "flag_dialog.h"
#include "language_dialog.h"
#include "quake/profile_fields.h"
#include "settings/known_programs.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTimer>

namespace frv::test {
namespace {

// Tests write the settings file before calling start(), since start reads the settings and creates
// the windows.
class StartupTest : public WindowTest {};

TEST_F(StartupTest, FirstStartWithoutSettingsOpensTheDesignedEmptyWindow)
{
    start();
    ASSERT_NE(Form1, nullptr);
    // Without settings, the window has its designed position and central size.
    EXPECT_EQ(Form1->pos(), QPoint(235, 182));
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(471, 322));
    EXPECT_EQ(Form1->windowTitle(), "FRV");
    EXPECT_EQ(Form1->settings().windowState(), frv::wsNormal);
    EXPECT_TRUE(Form1->currentProfileFile().isEmpty());
    // With no profile loaded, every flag box stays hidden.
    for (QCheckBox* box : flagBoxes(Form1))
        EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
    EXPECT_FALSE(frv::Modified);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(Form1->endRequested());
    // Every window exists, created in order, and only the main window is to be shown.
    EXPECT_NE(Form2, nullptr);
    EXPECT_NE(Form3, nullptr);
    EXPECT_NE(AboutBox, nullptr);
    // Start-up creates the program's key but writes no placement value.
    EXPECT_TRUE(hive().contains("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]")) << hive().toStdString();
    EXPECT_FALSE(hive().contains("FormTop"));
}

TEST_F(StartupTest, StoredPlacementIsAppliedAndBadNumbersKeepTheDefault)
{
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n"
              "\"FormState\"=\"0\"\r\n\"FormTop\"=\"0x20\"\r\n\"FormLeft\"=\"abc\"\r\n");
    start();
    // "0x20" is read as hex, giving a top of 32, while the unreadable "abc" keeps the default left
    // of 235, and neither raises a message.
    EXPECT_EQ(Form1->pos(), QPoint(235, 32));
    EXPECT_TRUE(messages().empty());
}

TEST_F(StartupTest, AStoredPlaceOffEveryScreenIsBroughtOntoTheNearestAndStaysStoredUntilTheClose)
{
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n"
              "\"FormTop\"=\"2400\"\r\n\"FormLeft\"=\"3100\"\r\n");
    const QByteArray stored = hive();
    start();
    windows_->showMainWindow();
    const QRect screen = Form1->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Form1->frameGeometry())) << "at " << Form1->x() << "," << Form1->y();
    // The window is moved the least distance needed, so its frame's bottom right meets the bottom
    // right of the available area.
    EXPECT_EQ(Form1->frameGeometry().bottomRight(), screen.bottomRight()) << "the nearest place on the screen";
    // The corrected place is not written back at start-up.
    EXPECT_EQ(hive(), stored);

    // A place from which enough of the title bar shows stays as it is.
    windows_.reset();
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n\"FormTop\"=\"10\"\r\n\"FormLeft\"=\"-200\"\r\n");
    start();
    windows_->showMainWindow();
    // With enough of the title bar on screen, even a negative left is kept unchanged.
    EXPECT_EQ(Form1->pos(), QPoint(-200, 10));
}

TEST_F(StartupTest, StoredSizesStayWithinTheScreensAndNeverBelowTheDesign)
{
    struct Case {
        const char* width;
        const char* height;
    };
    // Cases: far too large, the largest int (which must not overflow), negative and tiny, and
    // finally a size that fits.
    const Case cases[] = {{"100000", "100000"}, {"2147483647", "2147483647"}, {"-5", "3"}, {"600", "400"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        windows_.reset();
        writeHive(QByteArray("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n\"FormWidth\"=\"") + c.width +
                  "\"\r\n\"FormHeight\"=\"" + c.height + "\"\r\n");
        start();
        windows_->showMainWindow();
        QApplication::processEvents();
        const QSize largest = Form1->screen()->availableGeometry().size();
        // The frame may exceed the screen only as far as the designed size needs, so the limit is
        // the larger of the screen and the design.
        EXPECT_LE(Form1->frameGeometry().width(), std::max(largest.width(), 471));
        EXPECT_LE(Form1->frameGeometry().height(), std::max(largest.height(), 340));
        EXPECT_GE(Form1->centralWidget()->width(), 471);
        EXPECT_GE(Form1->centralWidget()->height(), 322);
    }
    // This checks the last case, 600 by 400, which fits and becomes the frame's outer size.
    EXPECT_EQ(Form1->frameGeometry().size(), QSize(600, 400)) << "a size that fits is applied as the outer size";
}

TEST_F(StartupTest, StoredMaximisedStateSkipsThePlacement)
{
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n"
              "\"FormState\"=\"2\"\r\n\"FormTop\"=\"7\"\r\n\"FormLeft\"=\"9\"\r\n");
    start();
    EXPECT_EQ(Form1->settings().windowState(), frv::wsMaximized);
    EXPECT_TRUE(Form1->windowState() & Qt::WindowMaximized);
    // A maximised state ignores the stored top and left, so the position stays the designed one.
    EXPECT_EQ(Form1->pos(), QPoint(235, 182));
}

TEST_F(StartupTest, StoredMinimisedStateStartsMinimised)
{
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n\"FormState\"=\"1\"\r\n");
    start();
    EXPECT_EQ(Form1->settings().windowState(), frv::wsMinimized);
}

TEST_F(StartupTest, StoredLastFileThatIsGoneLoadsDefaultsAndSaveWritesThereWithoutADialog)
{
    // The settings name a last file that does not exist on disk.
    const QString gone = scratchFile("gone.frv");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"" + gone.toUtf8() + "\"\r\n");
    start();
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + gone);
    EXPECT_EQ(Form1->currentProfileFile(), gone);
    // The defaults are loaded, but the missing file still becomes the current file and the title.
    EXPECT_EQ(control<QLineEdit>(Form1, "eFragLimit")->text(), "0");
    EXPECT_EQ(control<QLineEdit>(Form1, "ePath")->text(), "");
    EXPECT_FALSE(frv::Modified);

    control<QLineEdit>(Form1, "ePlayerName")->setText("Ranger");
    trigger(Form1, "Save1");
    // Save writes to the missing file's path straight away, asking for no name and showing no
    // error.
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(readFile(gone).contains("PlayerName=Ranger"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(StartupTest, ALastProfileNameThatIsNoUtf8KeepsItsBytesThroughLoadSaveAndClose)
{
    if (test::OnWindows)
        GTEST_SKIP() << "file names are in the ANSI code page on Windows, where the byte \\xe9 is the letter e acute "
                        "of a plain name; StartupTest.ALastProfileNameBeyondAsciiIsFoundAndSavedInPlace covers them";
    // A name written by another system: the byte \xe9 alone is no UTF-8.
    const std::string name = scratchFile("caf").toStdString() + "\xe9.frv";
    // The std::string overload writes to the name's raw bytes, unchanged.
    test::writeFile(name, "[GAME]\r\nGame=ctf\r\n");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"" + QByteArray::fromStdString(name) +
              "\"\r\n");
    start();
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf") << "the file was not found by its bytes";
    // The title shows é where the name holds the lone byte.
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + scratchFile("caf") + QString::fromUtf8("\u00e9.frv"));

    control<QLineEdit>(Form1, "eGame")->setText("rogue");
    trigger(Form1, "Save1");
    EXPECT_NE(test::readFile(name).find("Game=rogue"), std::string::npos);
    // No UTF-8 spelled copy was created beside the original.
    EXPECT_FALSE(QFile::exists(scratchFile("caf") + QString::fromUtf8("\u00e9.frv"))) << "saved under a new name";
    windows_->showMainWindow();
    ASSERT_TRUE(Form1->close());
    // Closing stores the name with its original bytes.
    EXPECT_TRUE(hive().contains(QByteArray::fromStdString(name)));
}

TEST_F(StartupTest, ALastProfileNameBeyondAsciiIsFoundAndSavedInPlace)
{
    const QString name = scratchFile(QString::fromUtf8("caf\u00e9.frv"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GAME]\r\nGame=ctf\r\n");
    file.close();
    // As the program stores it: in the ANSI code page on Windows, in UTF-8 elsewhere.
    const QByteArray stored = test::OnWindows ? name.toLatin1() : name.toUtf8();
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"" + stored + "\"\r\n");
    start();
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf") << "the file was not found";
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + name);

    control<QLineEdit>(Form1, "eGame")->setText("rogue");
    trigger(Form1, "Save1");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Game=rogue"));
    // The scratch folder holds just the one file, so the Save wrote in place under no other name.
    EXPECT_EQ(QDir(scratch_.path()).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()})
        << "saved in place, under no other name";
}

TEST_F(StartupTest, LastProfileIsLoadedWithItsFlags)
{
    const QString profile = scratchFile("ctf.frv");
    writeFile(profile, "[GAME]\nGame=ctf\nCheats=1\n[DMFLAGS]\nFlagName0=No health\nFlagValue0=1\nFlagChecked0=1\n"
                       "FlagName5=Weapons stay\nFlagValue5=4\n");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"" + profile.toUtf8() + "\"\r\n");
    start();
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf");
    EXPECT_TRUE(control<QCheckBox>(Form1, "cbCheats")->isChecked());
    // Flags go by their index in the file: box 0 and box 5 show, and box 1 in between stays
    // hidden.
    EXPECT_FALSE(flagBox(Form1, 0)->isHidden());
    EXPECT_EQ(flagBox(Form1, 0)->text(), "No health");
    EXPECT_TRUE(flagBox(Form1, 0)->isChecked());
    EXPECT_TRUE(flagBox(Form1, 1)->isHidden());
    EXPECT_FALSE(flagBox(Form1, 5)->isHidden());
    EXPECT_EQ(flagBox(Form1, 5)->text(), "Weapons stay");
    // Loading at start-up counts as no edit.
    EXPECT_FALSE(frv::Modified);
}

TEST_F(StartupTest, WrongTypeOfStoredValueIsReportedAndStartUpGoesOn)
{
    const QString profile = scratchFile("ctf.frv");
    writeFile(profile, "[GAME]\nGame=ctf\n");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"" + profile.toUtf8() +
              "\"\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n\"FormTop\"=dword:00000020\r\n");
    // The profile is passed as a command-line argument to run.
    start(profile.toStdString());

    // The wrong value type is reported once, as a critical box, and the rest of start-up is
    // skipped. The position stays the designed one, the profile is not loaded and no run is tried.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Fravelon");
    // The closing quote sorts before "." so the error report adds no full stop.
    EXPECT_EQ(messages()[0].text, "Type de données incorrect pour 'FormTop'");
    EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Form1->pos(), QPoint(235, 182));
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "");
    EXPECT_TRUE(Form1->currentProfileFile().isEmpty());
    // The command-line launch and the end request were skipped with the rest; the other windows exist.
    EXPECT_FALSE(Form1->endRequested());
    EXPECT_TRUE(control<QLineEdit>(Form1, "eCommandLine")->text().isEmpty());
    // The other windows are still created.
    EXPECT_NE(AboutBox, nullptr);

    // Started with an argument: the close writes the placement as text again, but no language.
    control<QLineEdit>(Form3, "eLang")->setText("FR");
    EXPECT_TRUE(Form1->close());
    // The close replaces the dword with the current top written as text.
    EXPECT_TRUE(hive().contains("\"FormTop\"=\"182\"")) << hive().toStdString();
    EXPECT_FALSE(hive().contains("dword"));
    EXPECT_FALSE(hive().toLower().contains("\"lang\""));
}

TEST_F(StartupTest, CommandLineRunWithAFailedStartReportsItAndStillEnds)
{
    const QString profile = scratchFile("broken.frv");
    writeFile(profile, "[GAME]\nPath=" + scratchFile("no-such-game").toUtf8() + "\nGame=ctf\n");
    // A stored size, as after every session: restoring it must not build the menu bar either.
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n\"FormWidth\"=\"600\"\r\n\"FormHeight\"=\"400\"\r\n");
    // The run's profile names a game path that does not exist.
    start(profile.toStdString());
    // No menu widget means restoring the stored size did not build the menu bar.
    EXPECT_EQ(Form1->menuWidget(), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Impossible de lancer Quake !\n" + scratchFile("no-such-game") + " n'existe pas.");
    EXPECT_EQ(messages()[0].title, "FRV");
    EXPECT_EQ(messages()[0].icon, QMessageBox::NoIcon);
    // The command line was built, with a trailing space, before the start failed.
    EXPECT_EQ(frv::ProfileFields().text(frv::ProfileText::CommandLine), "+set game ctf ");
    EXPECT_TRUE(Form1->endRequested());
    // A run that ends needs no controls in Form1 or Form3.
    EXPECT_FALSE(Form1->controlsBuilt()) << "a run that ends builds no controls";
    EXPECT_FALSE(Form3->controlsBuilt());
    // The argument's profile is not the current profile file.
    EXPECT_TRUE(Form1->currentProfileFile().isEmpty());
}

TEST_F(StartupTest, CommandLineRunOfAMissingProfileSaysSoAndStartsNothing)
{
    const QString profile = scratchFile("nosuch.frv");
    start(profile.toStdString());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "No profile file " + profile);
    EXPECT_EQ(messages()[0].title, "FRV");
    EXPECT_EQ(messages()[0].icon, QMessageBox::Warning);
    // An empty command line shows that no start was tried once the file was missing.
    EXPECT_EQ(frv::ProfileFields().text(frv::ProfileText::CommandLine), "") << "no start was tried";
    EXPECT_TRUE(Form1->endRequested());
    // Both flags are set, so the run ends and reports failure.
    EXPECT_TRUE(Form1->commandLineRunFailed());
}

TEST_F(StartupTest, AProfileOpenedForEditingIsLoadedStartsNothingAndSavesToItself)
{
    const QString profile = scratchFile("duel.frv");
    writeFile(profile, "[GAME]\nPath=" + QByteArray(FRV_FAKE_GAME) + "\nGame=ctf\n[DMFLAGS]\nFlagName0=No health\nFlagValue0=1\n");
    // The record file appears only if the game program is started.
    qputenv("FRV_FAKE_GAME_RECORD", scratchFile("record").toUtf8());
    // An empty first argument and the profile as the second opens it for editing instead of
    // running it.
    start({}, profile.toStdString());
    showMainWindow();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(Form1->endRequested());
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "ctf");
    EXPECT_EQ(flagBox(Form1, 0)->text(), "No health");
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + profile);
    EXPECT_FALSE(QFile::exists(scratchFile("record"))) << "opening for editing starts nothing";

    QTest::keyClicks(control<QLineEdit>(Form1, "eExec"), "duel.cfg");
    // The Ctrl+S shortcut saves the opened file directly, since it is the current file.
    shortcut(Form1, QKeySequence("Ctrl+S"));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(readFile(profile).contains("Exec=duel.cfg")) << "Save writes the file opened, with no dialog";
    EXPECT_TRUE(Form1->close());
    // Closing stores it in the settings as the last profile.
    EXPECT_TRUE(hive().contains(profile.toUtf8())) << "it is the last profile now";
    qunsetenv("FRV_FAKE_GAME_RECORD");
}

TEST_F(StartupTest, AProfileToEditThatIsMissingIsSaidAndTheWindowOpensAsUsual)
{
    const QString last = scratchFile("last.frv");
    writeFile(last, "[GAME]\nGame=last\n");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"" + last.toUtf8() + "\"\r\n");
    // The profile to edit does not exist; the settings name another last profile.
    start({}, scratchFile("gone.frv").toStdString());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "No profile file " + scratchFile("gone.frv"));
    // The window opens as usual and falls back to the last profile from the settings.
    EXPECT_FALSE(Form1->endRequested());
    showMainWindow();
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), "last");
}

TEST_F(StartupTest, ControlsBuiltAfterACommandLineRunShowWhatItLoadedWithoutAnEdit)
{
    const QString profile = scratchFile("run.frv");
    writeFile(profile,
              "[GAME]\nPath=" + scratchFile("no-such-game").toUtf8() +
                  "\nGame=caf\xe9\nCoop=1\n[DMFLAGS]\nFlagName3=Quad drop\nFlagValue3=16384\nFlagChecked3=1\n");
    start(profile.toStdString());
    ASSERT_FALSE(Form1->controlsBuilt());
    // The field reads the lone byte as é, so the text comes back UTF-8 encoded.
    EXPECT_EQ(frv::ProfileFields().text(frv::ProfileText::Game), "caf\xc3\xa9") << "as the field shows it";

    // Controls are built only now, after the run, from the profile already loaded.
    Form1->ensureControls();
    EXPECT_EQ(control<QLineEdit>(Form1, "eGame")->text(), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_TRUE(control<QCheckBox>(Form1, "cbCoop")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(Form1, "cbDM")->isChecked());
    // Only the checked flag 3 contributes to dmflags, giving 16384.
    EXPECT_EQ(control<QLineEdit>(Form1, "eCommandLine")->text(), QString::fromUtf8("+set game caf\xc3\xa9 +set coop 1 +set dmflags 16384 "));
    EXPECT_FALSE(flagBox(Form1, 3)->isHidden());
    EXPECT_TRUE(flagBox(Form1, 3)->isChecked());
    EXPECT_TRUE(flagBox(Form1, 0)->isHidden());
    // Filling the controls afterwards sets no Modified flag and keeps the run's profile as the
    // title.
    EXPECT_FALSE(frv::Modified) << "putting the loaded profile into the controls is no edit";
    EXPECT_EQ(Form1->windowTitle(), "FRV : " + profile);
}

// A settings error during start-up cancels the command-line run, so the program goes on as a
// window with all three windows' controls built.
TEST_F(StartupTest, ACommandLineRunThatFailsInStartUpGoesOnAsAWindowWithItsControls)
{
    const QString profile = scratchFile("run.frv");
    writeFile(profile, "[GAME]\nGame=ctf\n");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n\"FormTop\"=dword:00000020\r\n");
    start(profile.toStdString());
    EXPECT_FALSE(Form1->endRequested());
    EXPECT_TRUE(Form1->controlsBuilt());
    EXPECT_TRUE(Form2->controlsBuilt());
    EXPECT_TRUE(Form3->controlsBuilt());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Type de données incorrect pour 'FormTop'");
}

// A modal box running its own event loop after the main window exists must not cancel the end that
// the failed run requested.
TEST_F(StartupTest, CommandLineRunEndsEvenWhenABoxRanItsOwnLoopLaterInStartUp)
{
    const QString profile = scratchFile("broken.frv");
    writeFile(profile, "[GAME]\nPath=" + scratchFile("no-such-game").toUtf8() + "\n");
    start(profile.toStdString());
    ASSERT_TRUE(Form1->endRequested());

    // A modal box after the main window's creation (the language dialog's error report, say) runs an event loop
    // of its own; it must stay open until answered, and must not take the end of the program away.
    QEventLoop box;
    bool answered = false;
    QTimer::singleShot(50, &box, [&] {
        answered = true;
        box.quit();
    });
    box.exec();
    EXPECT_TRUE(answered);

    // If the program does not end by itself within 3 seconds, this timer ends it, also with 1. The
    // stillRunning flag is what tells the two endings apart.
    QTimer runaway;
    runaway.setSingleShot(true);
    bool stillRunning = false;
    QObject::connect(&runaway, &QTimer::timeout, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    runaway.start(3000);
    EXPECT_EQ(windows_->runMessageLoop(), 1) << "the game could not be started";
    EXPECT_FALSE(stillRunning) << "the command-line run did not end by itself";
}

#if defined(FRV_APP) && defined(FRV_FAKE_GAME)
// The built program runs a profile from the command line. It must start the game in the game
// program's folder with the profile's settings as arguments, exit with 0, and leave the settings
// byte for byte as they were.
TEST_F(StartupTest, CommandLineRunStartsTheGameInItsFolderEndsAndWritesNoSetting)
{
    if (test::OnWindows)
        GTEST_SKIP() << ChildSeesTheUsersRegistry;
    const QString profile = scratchFile("run.frv");
    writeFile(profile, "[GAME]\nPath=" + QByteArray(FRV_FAKE_GAME) + "\nGame=ctf\nDeathMatch=1\nFragLimit=20\n");
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\r\n\"Lang\"=\"FR\"\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n\"file\"=\"\"\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n\"FormTop\"=\"40\"\r\n\"FormLeft\"=\"50\"\r\n");
    // Started from Fravelon before, so the run asks nothing.
    ASSERT_TRUE(frv::RememberProgram(frv::GameProgram(FRV_FAKE_GAME)));
    // The snapshot is taken after RememberProgram, so only the run's own writes would show as a
    // difference.
    const QByteArray before = hive();
    const QString record = scratchFile("game-record");

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config_.path());
    environment.insert("FRV_FAKE_GAME_RECORD", record);
    app.setProcessEnvironment(environment);
    app.start(FRV_APP, {profile});
    ASSERT_TRUE(app.waitForFinished(20000)) << "the command-line run did not end by itself";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);

    // The game records its working folder and arguments; canonical paths are compared so links and
    // relative parts cannot cause false mismatches.
    const auto game = waitForGameStart(record);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(QDir(QString::fromStdString(game->workingDirectory())).canonicalPath(),
              QFileInfo(FRV_FAKE_GAME).canonicalPath());
    // Each setting becomes a "+set name value" triple, in the order game, deathmatch, fraglimit.
    const std::vector<std::string> expected = {"+set", "game", "ctf",       "+set", "deathmatch",
                                               "1",    "+set", "fraglimit", "20"};
    EXPECT_EQ(game->arguments, expected);
    EXPECT_EQ(hive(), before);
}
#endif

} // namespace
} // namespace frv::test
