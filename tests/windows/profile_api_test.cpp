// The profile files on Windows: the system's profile API under our bounds, the per-user folder, the core's bytes.
#include "platform/private_profile.h"
#include "platform/user_dir.h"
#include "quake/game_folders.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <windows.h>
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#undef GetPrivateProfileSectionNames

namespace frv {
namespace {

using platform::ReadStatus;
using test::fileContent;
using test::writeFile;

// Each test gets a scratch folder of its own, and each path is built with scratch.path(name).
class ProfileApi : public ::testing::Test {
protected:
    test::ScratchFolder scratch;
};

TEST_F(ProfileApi, ThePerUserFolderIsFravelonInTheRoamingApplicationData)
{
    // APPDATA must be set in the test's environment, because the per-user folder is expected
    // directly under it.
    const std::string appData = std::getenv("APPDATA");
    EXPECT_EQ(platform::UserDir(), appData + "\\Fravelon");
    EXPECT_EQ(platform::ResolveFileName("ctf.frv"), appData + "\\Fravelon\\ctf.frv");
    // Any name that holds a separator of either kind is left as given. Only a bare name is placed
    // in the per-user folder.
    EXPECT_EQ(platform::ResolveFileName("sub\\ctf.frv"), "sub\\ctf.frv");
    EXPECT_EQ(platform::ResolveFileName("sub/ctf.frv"), "sub/ctf.frv");
    ASSERT_TRUE(platform::WritePrivateProfileString("GAME", "Game", "ctf", "ctf.frv"));
    // The write creates the file with a single section, and every line ends in CRLF.
    EXPECT_EQ(fileContent(appData + "\\Fravelon\\ctf.frv"), "[GAME]\r\nGame=ctf\r\n");
}

TEST_F(ProfileApi, TheFileBytesAreTheCoresWhateverTheirEncoding)
{
    // On any other ANSI code page the test fails here and does not compare bytes that would mean
    // something else.
    ASSERT_EQ(GetACP(), 1252u) << "the cases below are Windows-1252 bytes";
    const std::string path = scratch.path("bytes.frv");
    // A name written by the original program (Windows-1252), one written by the Linux build (UTF-8), and the five
    // bytes that Windows-1252 leaves without a character.
    writeFile(path, "[GAME]\r\nPlayerName=Ren\xe9\r\nServer=Caf\xc3\xa9\r\nOdd=\x81\x8d\x8f\x90\x9d\r\n");
    // Each read returns the bytes the file holds, whatever their encoding, with no conversion.
    EXPECT_EQ(platform::GetPrivateProfileString("GAME", "PlayerName", "", 1024, path), "Ren\xe9");
    EXPECT_EQ(platform::GetPrivateProfileString("GAME", "Server", "", 1024, path), "Caf\xc3\xa9");
    EXPECT_EQ(platform::GetPrivateProfileString("GAME", "Odd", "", 1024, path), "\x81\x8d\x8f\x90\x9d");
    ASSERT_TRUE(platform::WritePrivateProfileString("GAME", "PlayerName", "\xc9lodie", path));
    // Rewriting one key changes only that key's line. The other lines keep their bytes.
    EXPECT_EQ(fileContent(path),
              "[GAME]\r\nPlayerName=\xc9lodie\r\nServer=Caf\xc3\xa9\r\nOdd=\x81\x8d\x8f\x90\x9d\r\n");
}

TEST_F(ProfileApi, AFileOverTheLimitReadsAsMissingAndTakesNoWrite)
{
    const std::string path = scratch.path("huge.frv");
    writeFile(path, "[GAME]\r\nGame=ctf\r\n");
    // resize_file pads the file with zero bytes to one byte past the limit, so the valid text is
    // still at the start.
    std::filesystem::resize_file(path, platform::MaxPrivateProfileBytes + 1);
    EXPECT_EQ(platform::CheckPrivateProfile(path), ReadStatus::TooLarge);
    EXPECT_EQ(platform::GetPrivateProfileString("GAME", "Game", "none", 1024, path), "none");
    EXPECT_TRUE(platform::GetPrivateProfileSectionNames(path).empty());
    EXPECT_FALSE(platform::WritePrivateProfileString("GAME", "Game", "dm", path));
    // The refused write leaves the file's size exactly as it was.
    EXPECT_EQ(std::filesystem::file_size(path), uint64_t(platform::MaxPrivateProfileBytes + 1));
}

TEST_F(ProfileApi, DeviceNamesAreNeverOpened)
{
    // The list holds reserved device names, a named-pipe path, and a device name with an
    // extension. Windows still treats a name like LPT1.frv as the device.
    for (const char* name : {"NUL", "CON", "COM1", "\\\\.\\pipe\\frv-test", "LPT1.frv"}) {
        EXPECT_EQ(platform::CheckPrivateProfile(name), ReadStatus::Unreadable) << name;
        EXPECT_EQ(platform::GetPrivateProfileString("GAME", "Game", "none", 1024, name), "none") << name;
        EXPECT_FALSE(platform::WritePrivateProfileString("GAME", "Game", "dm", name)) << name;
    }
}

TEST_F(ProfileApi, SectionNamesAndValuesAsTheApiGivesThem)
{
    const std::string path = scratch.path("list.ini");
    writeFile(path, "[GAME]\r\nPath=  \"C:\\Quake 2\\quake2.exe\"  \r\n[DMFLAGS]\r\n[lang.fr]\r\n");
    // Section names come back in file order, and a dot inside a name is kept.
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(path), (std::vector<std::string>{"GAME", "DMFLAGS", "lang.fr"}));
    // Section and key names match whatever their case. The value loses its surrounding spaces and
    // its enclosing quotes, as the system API returns it.
    EXPECT_EQ(platform::GetPrivateProfileString("game", "path", "", 1024, path), "C:\\Quake 2\\quake2.exe");
    // The size counts the terminating null, as the API does, so 6 yields five characters: C:\Qu.
    EXPECT_EQ(platform::GetPrivateProfileString("GAME", "Path", "", 6, path), "C:\\Qu");
    // Trailing spaces of the default are trimmed too, so "dflt  " comes back as "dflt".
    EXPECT_EQ(platform::GetPrivateProfileString("GAME", "None", "dflt  ", 1024, path), "dflt");
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(scratch.path("missing.ini")), std::vector<std::string>{});
}

// Folder names reach the core in the ANSI code page, as every other name does.
TEST_F(ProfileApi, ModFoldersAreNamedInTheAnsiCodePage)
{
    ASSERT_EQ(GetACP(), 1252u) << "the cases below are Windows-1252 bytes";
    // The folders are created from wide names, so their Unicode names exist on disk. gameFolder
    // below spells the same path in ANSI bytes.
    const std::filesystem::path game = std::filesystem::path(scratch.root()) / L"Jeux \u00e9t\u00e9";
    writeFile(game / L"caf\u00e9" / "pak0.pak", "");
    writeFile(game / L"caf\u00e9" / L"d\u00e9fi.cfg", "");
    writeFile(game / "baseq2" / "pak0.pak", "");
    const std::string gameFolder = scratch.root() + "\\Jeux \xe9t\xe9";
    EXPECT_EQ(ModFolders(gameFolder), (std::vector<std::string>{"baseq2", "caf\xe9"}));
    // The literal is split in two because a hex escape takes every following hex digit, and
    // "\xe9fi" would swallow the f.
    EXPECT_EQ(ExecScripts(gameFolder, "caf\xe9"), (std::vector<std::string>{"d\xe9"
                                                                            "fi.cfg"}));
}

} // namespace
} // namespace frv
