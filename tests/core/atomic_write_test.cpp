// How a file is rewritten: through a temporary file of our own short name, whatever the file's name; never open to
// more people than the file; never left behind for long by a writer that was killed; in place only where the
// folder takes no new file.
#include "platform/private_profile.h"
#include "quake/profile_file.h"
#include "store/errors.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/fresh_profile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>

namespace frv {
namespace {

namespace fs = std::filesystem;
using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;
using test::fileContent;
using test::inodeOf;
using test::ScratchFolder;
using test::writeFile;

class AtomicWrite : public test::FreshProfile {
protected:
    void SetUp() override
    {
        FreshProfile::SetUp();
        fs::create_directories(folder);
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    std::vector<std::string> namesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder scratch;
    const std::string folder = scratch.path("profiles");
};

void setModifiedTime(const std::string& path, time_t when)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST_F(AtomicWrite, FilesOfAnyNameLengthAreReplacedWhole)
{
    for (size_t length : {5, 200, 235, 250, 255}) {
        const std::string name = std::string(length - 4, 'p') + ".frv";
        const std::string file = path(name);
        SCOPED_TRACE(length);
        profile->setText(ProfileText::Game, "ctf");
        ASSERT_NO_THROW(SaveProfile(file));
        const ino_t created = inodeOf(file);
        ASSERT_TRUE(WritePrivateProfileString("GAME", "Game", "dm", file));
        EXPECT_NE(inodeOf(file), created) << "rewritten in place";
        EXPECT_EQ(GetPrivateProfileString("GAME", "Game", "", 1024, file), "dm");
        EXPECT_EQ(namesInFolder(), std::vector<std::string>{name});
        fs::remove(file);
    }
}

TEST_F(AtomicWrite, AKilledWriterLeavesTheFileWholeAndItsPrivateTemporaryGoesLater)
{
    const std::string name = std::string(246, 'k') + ".frv";
    const std::string file = path(name);
    const std::string original = "[GAME]\r\nPlayerName=Ranger\r\n[Server]\r\nrcon_password=secret\r\n";
    writeFile(file, original);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // Names close to ours that are not ours stay, however old.
    const std::vector<std::string> others = {".frv-12345.tmp", ".frv-ABCDEF.tmp.keep", "x.frv-ABCDEF.tmp",
                                             ".frv-ABC_EF.tmp", ".frv-ABCDEFG.tmp"};
    for (const std::string& other : others) {
        writeFile(path(other), "not ours");
        setModifiedTime(path(other), std::time(nullptr) - 3600);
    }

    // The save is killed while it writes: the file-size limit's signal ends the process as kill -9 would.
    for (int child = 0; child < 2; ++child) {
        const int status = test::exitStatusInChild([&] {
            ::umask(0);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const rlimit small{512, 512};
            ::setrlimit(RLIMIT_FSIZE, &small);
            std::signal(SIGXFSZ, SIG_DFL);
            fillFlags({1, 2, 4, 8});
            SaveProfile(file);
            return 0;
        });
        EXPECT_EQ(status, -1) << "the writer was not killed";
    }
    EXPECT_EQ(fileContent(file), original);
    std::vector<std::string> leftovers;
    for (const std::string& item : namesInFolder()) {
        if (item == name || std::find(others.begin(), others.end(), item) != others.end())
            continue;
        leftovers.push_back(item);
        struct stat st {};
        ASSERT_EQ(::stat(path(item).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777 & ~0600u, 0u) << item << " is open to others: " << std::oct << st.st_mode;
    }
    ASSERT_EQ(leftovers.size(), 2u);

    // A young one may belong to a writer still at work; an old one is removed by the next write in the folder.
    setModifiedTime(path(leftovers[0]), std::time(nullptr) - 11 * 60);
    ASSERT_TRUE(WritePrivateProfileString("GAME", "PlayerName", "Scout", file));
    std::vector<std::string> expected = others;
    expected.push_back(name);
    expected.push_back(leftovers[1]);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesInFolder(), expected);
    EXPECT_EQ(GetPrivateProfileString("Server", "rcon_password", "", 1024, file), "secret");
}

TEST_F(AtomicWrite, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace)
{
    const std::string file = path("fixed.frv");
    const std::string original = "[GAME]\r\nGame=ctf\r\nPlayerName=Ranger\r\n";
    writeFile(file, original);
    const ino_t inode = inodeOf(file);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const int status = test::exitStatusInChild([&] {
        if (!test::ObeyFilePermissions())
            return 77;
        if (!WritePrivateProfileString("GAME", "Game", "dm", file))
            return 2;
        // Longer than the disk takes: the old bytes come back.
        test::FileSizeLimit diskFull(original.size() + 4);
        return WritePrivateProfileString("GAME", "PlayerName", std::string(100, 'x'), file) ? 3 : 0;
    });
    ::chmod(folder.c_str(), 0755);
    if (status == 77)
        GTEST_SKIP() << "cannot give up root's way past file permissions";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(fileContent(file), "[GAME]\r\nGame=dm\r\nPlayerName=Ranger\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"fixed.frv"});
}

} // namespace
} // namespace frv
