// A FIFO, a socket or a device where the hive, a profile or the language file should be: none is ever waited on,
// each reads as no data, and a write to it fails.
#include "lang/language_file.h"
#include "platform/private_profile.h"
#include "platform/registry.h"
#include "quake/profile_file.h"
#include "settings/settings_store.h"
#include "support/child_process.h"
#include "support/fresh_profile.h"
#include "support/settings_hive.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace frv {
namespace {

namespace fs = std::filesystem;
using platform::RegistryStatus;

// Creates the non-regular file named by kind at path. Any kind other than "fifo" or "socket"
// becomes a symbolic link to /dev/zero, which is how "device" reaches a character device. A failed
// ASSERT here returns only from this helper.
void makeSpecialFile(const fs::path& path, const std::string& kind)
{
    if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must hold the path and its closing zero. Copying at most sizeof - 1 bytes into
        // the zeroed address keeps that last zero.
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        // Binding leaves the socket's file at the path, and it stays after the descriptor is
        // closed.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else {
        fs::create_symlink("/dev/zero", path);
    }
}

class SpecialFiles : public test::FreshProfile {};

TEST_F(SpecialFiles, AreNeverWaitedOnAndReadAsNoFile)
{
    for (const char* kind : {"fifo", "socket", "device"}) {
        SCOPED_TRACE(kind);
        // Each kind gets a new folder, so names left by the previous kind do not make mkfifo or
        // bind fail.
        const test::TempFolder folder;
        fs::create_directories(folder.userDir());
        const fs::path profileFile = folder / "server.frv";
        for (const fs::path& path : {test::hiveOf(folder), profileFile, folder.userDir() / LanguageFileName})
            makeSpecialFile(path, kind);

        // The checks run in a child process with 30 passed as its limit, so a check that blocks on
        // a FIFO cannot hang the test. Per the message below, a killed child gives -1. Any other
        // nonzero status is the number of the first check that failed.
        const int failedCheck = test::exitStatusInChild(
            [&] {
                const TRegIniFile store;
                if (store.ReadString("LastQuake", "file", "none") != "none")
                    return 2;
                platform::RegistryValue value;
                if (platform::QueryCurrentUserValue(SettingsKeyPath, "Lang", value) != RegistryStatus::Failed)
                    return 3;
                // This is set first so the check sees the load replace it: a file that reads as no
                // data leaves Game empty and FragLimit at "0".
                profile->setText(ProfileText::Game, "stale");
                LoadProfile(profileFile.string());
                if (profile->text(ProfileText::Game) != "" || profile->text(ProfileText::FragLimit) != "0")
                    return 4;
                if (ReadLanguage("fr")[0] != LanguageKeys[0].defaultText)
                    return 5;
                if (platform::WritePrivateProfileString("GAME", "Game", "ctf", profileFile.string()))
                    return 6;
                return 0;
            },
            30);
        EXPECT_EQ(failedCheck, 0) << "-1: killed while waiting";
    }
}

} // namespace
} // namespace frv
