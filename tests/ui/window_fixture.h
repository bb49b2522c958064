// What every window test starts from: its own per-user folder and scratch folder, the four windows of one
// run, message boxes recorded and file dialogs answered instead of shown.
#pragma once

#include "application.h"
#include "file_dialog.h"
#include "formats/messages.h"
#include "main_window.h"
#include "message_box.h"
#include "platform/data_dirs.h"
#include "quake/flags.h"
#include "quake/quake_game.h"
#include "support/fake_game.h"
#include "support/files.h"
#include "support/presses.h"
#include "support/user_settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace frv::test {

// Why a test that runs the program with the settings of the test's own does not hold on Windows.
inline constexpr const char* ChildSeesTheUsersRegistry =
    "the program started as a child reads the user's own HKEY_CURRENT_USER on Windows, where the test cannot turn "
    "it to a key of its own, so it takes the stand-in game for an unknown program and asks; the same run is tested "
    "in the test's own process";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        ASSERT_TRUE(scratch_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // No shipped language of the machine's own reaches a test.
        qputenv("XDG_CONFIG_DIRS", (config_.path() + "/xdg").toUtf8());
        // The per-user folder on Windows: %APPDATA%\Fravelon.
        qputenv("APPDATA", config_.path().toUtf8());
        settings_.emplace(userFile({}).toStdString());
        frv::ui::MessageBox::recordInsteadOfShowing(true);
        frv::ui::FileDialog::answerInsteadOfShowing(true);
        frv::ResetFlagTable();
        frv::CurrentGame = {};
    }

    void TearDown() override
    {
        windows_.reset();
        settings_.reset();
        frv::platform::SetProgramDataDir({});
        frv::UseMessages(frv::DefaultMessages());
        frv::ui::MessageBox::recordInsteadOfShowing(false);
        frv::ui::FileDialog::answerInsteadOfShowing(false);
    }

    // Start-up as the program does it (without the message loop).
    void start(const std::string& firstArgument = {}, const std::string& profileToEdit = {})
    {
        windows_ = std::make_unique<frv::ui::ApplicationWindows>(firstArgument, profileToEdit);
    }

    // Shows the main window and waits until it is the active window, so that shortcuts reach it.
    void showMainWindow()
    {
        windows_->showMainWindow();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    QString userFile(const QString& name) const
    {
        return config_.path() + "/" + test::UserFolderName + "/" + name;
    }
    QString scratchFile(const QString& name) const { return scratch_.path() + "/" + name; }

    // The test helpers' whole-file reads and writes, for Qt's strings.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        test::writeFile(path.toStdString(), bytes.toStdString());
    }
    static QByteArray readFile(const QString& path)
    {
        return QByteArray::fromStdString(test::readFile(path.toStdString()));
    }

    // The settings, written and read as the registry editor exports them.
    void writeHive(const QByteArray& body)
    {
        settings_->write("Windows Registry Editor Version 5.00\r\n\r\n" + body.toStdString());
    }
    QByteArray hive() const { return QByteArray::fromStdString(settings_->read()); }
    void removeSettings() { settings_->remove(); }

    static std::deque<frv::ui::MessageBox::Shown>& messages() { return frv::ui::MessageBox::recorded(); }
    static std::deque<frv::ui::FileDialog::Shown>& dialogs() { return frv::ui::FileDialog::shown(); }

    QTemporaryDir config_;
    QTemporaryDir scratch_;
    std::optional<UserSettings> settings_;
    std::unique_ptr<frv::ui::ApplicationWindows> windows_;
};

// What the stand-in game recorded about its start; nullopt when it never started.
inline std::optional<GameRecord> waitForGameStart(const QString& recordPath)
{
    // Events go on meanwhile: a key or a click may have yet to start the game.
    if (!QTest::qWaitFor([&] { return QFile::exists(recordPath); }, 10000))
        return std::nullopt;
    GameRecord record = waitForGameRecord(recordPath.toStdString());
    if (record.facts.empty())
        return std::nullopt;
    return record;
}

} // namespace frv::test
