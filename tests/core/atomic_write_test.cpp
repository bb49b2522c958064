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

#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>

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

// A hard link stays one file, and the owner, group, mode and extended attributes stay those of the file.
TEST_F(AtomicWrite, ASaveKeepsTheFilesNamesOwnerModeAndAttributes)
{
    const std::string file = path("shared.frv");
    const std::string other = path("other-name.frv");
    writeFile(file, "[GAME]\r\nGame=ctf\r\n");
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    const bool attributes = ::setxattr(file.c_str(), "user.frv.note", "kept", 4, 0) == 0;
    const ino_t inode = inodeOf(file);
    ASSERT_TRUE(WritePrivateProfileString("GAME", "Game", "dm", file));
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(fileContent(other), "[GAME]\r\nGame=dm\r\n");
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"other-name.frv", "shared.frv"})) << "no copy left";

    // A single name is replaced whole, and the new file takes everything of the old one it can be given.
    ASSERT_EQ(::unlink(other.c_str()), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 4242, 4243), 0);
    }
    ASSERT_TRUE(WritePrivateProfileString("GAME", "Game", "coop", file));
    EXPECT_NE(inodeOf(file), inode) << "a single name is replaced whole";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(st.st_gid, 4243u);
    }
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(file.c_str(), "user.frv.note", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
    EXPECT_EQ(fileContent(file), "[GAME]\r\nGame=coop\r\n");
}

// A group member saves another user's profile in a shared sticky folder: a replacement would take the file from
// its owner (or not be allowed at all), so it is rewritten in place and stays the owner's.
TEST_F(AtomicWrite, AGroupMembersSaveInAStickyFolderKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make the other user's file";
    const std::string shared = scratch.path("shared");
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(scratch.path("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string file = shared + "/team.frv";
    writeFile(file, "[GAME]\r\nGame=ctf\r\n");
    ASSERT_EQ(::chown(file.c_str(), 4242, 4243), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    const ino_t inode = inodeOf(file);
    const int status = test::exitStatusInChild([&] {
        const gid_t group = 4243;
        if (::setgroups(1, &group) != 0 || ::setgid(4244) != 0 || ::setuid(4245) != 0)
            return 77;
        return WritePrivateProfileString("GAME", "Game", "dm", file) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4243u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(fileContent(file), "[GAME]\r\nGame=dm\r\n");
    EXPECT_FALSE(fs::exists(file + ".saving"));
}

// A writer killed in the middle of an in-place rewrite leaves its copy of the old bytes; the next write puts them
// back before it changes anything, and keeps what the file held aside.
TEST_F(AtomicWrite, TheNextWriteRepairsAnInterruptedRewriteInPlace)
{
    const std::string file = path("linked.frv");
    writeFile(file, "[GAME]\r\nGame=ctf\r\nPlayerName=Ran");
    writeFile(file + ".saving", "[GAME]\r\nGame=ctf\r\nPlayerName=Ranger\r\n");
    ASSERT_EQ(::link(file.c_str(), path("second.frv").c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileString("GAME", "Game", "dm", file));
    EXPECT_EQ(fileContent(path("second.frv")), "[GAME]\r\nGame=dm\r\nPlayerName=Ranger\r\n");
    const std::vector<std::string> names = namesInFolder();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(names[1].starts_with("linked.frv.damaged-")) << names[1];
    EXPECT_EQ(fileContent(path(names[1])), "[GAME]\r\nGame=ctf\r\nPlayerName=Ran");
}

// `set` on a hard-linked profile (rewritten in place) is killed before each of its system calls in turn: the
// profile is then the old one, the new one, or the old one is in the copy beside it and the next write puts it
// back.
TEST_F(AtomicWrite, AKillAtAnyStepOfAnInPlaceRewriteLeavesAWholeOrRecoverableFile)
{
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is missing (scripts/install-deps.sh installs it)";
    const std::string file = path("linked.frv");
    const std::string oldBytes = "[GAME]\r\nPlayerName=" + std::string(3000, 'o') + "\r\n[Other]\r\nkept=1\r\n";
    const std::string newBytes = "[GAME]\r\nPlayerName=short\r\n[Other]\r\nkept=1\r\n";
    writeFile(file, oldBytes);
    ASSERT_EQ(::link(file.c_str(), path("second.frv").c_str()), 0);
    const std::string cli = FRV_CLI;
    const std::string trace = scratch.path("calls.txt");
    const auto runSet = [&](const std::string& strace) {
        // LeakSanitizer, in a sanitized build, cannot run under strace's ptrace and would fail the run at its end.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + strace + " " + cli + " set " + file +
                                    " GAME PlayerName short >/dev/null 2>&1";
        return std::system(command.c_str());
    };

    // The calls of one whole run, counted by name.
    ASSERT_EQ(runSet("strace -f -qq -o " + trace), 0);
    ASSERT_EQ(fileContent(file), newBytes);
    std::map<std::string, int> calls;
    std::istringstream lines(*fileContent(trace));
    for (std::string line; std::getline(lines, line);) {
        // "[pid] name(arguments) = result"
        const size_t paren = line.find('(');
        size_t begin = paren;
        while (begin != std::string::npos && begin > 0 && (std::isalnum(static_cast<unsigned char>(line[begin - 1])) ||
                                                           line[begin - 1] == '_'))
            --begin;
        if (paren != std::string::npos && begin < paren)
            ++calls[line.substr(begin, paren - begin)];
    }
    ASSERT_GT(calls["ftruncate"], 0) << "the file was not rewritten in place";

    int killed = 0;
    int recovered = 0;
    for (const auto& [call, count] : calls) {
        for (int n = 1; n <= count; ++n) {
            writeFile(file, oldBytes); // the same file: its other name sees it too
            fs::remove(file + ".saving");
            for (const std::string& name : namesInFolder())
                if (name != "linked.frv" && name != "second.frv")
                    fs::remove(path(name));
            const int status = runSet("strace -f -qq -o /dev/null -e trace=" + call + " -e inject=" + call +
                                      ":signal=SIGKILL:when=" + std::to_string(n));
            killed += status != 0;
            const std::optional<std::string> now = fileContent(file);
            const std::optional<std::string> copy = fileContent(file + ".saving");
            const bool whole = now == oldBytes || now == newBytes;
            EXPECT_TRUE(whole || copy == oldBytes) << "killed at " << call << " #" << n;
            if (copy) {
                EXPECT_EQ(copy, oldBytes) << "killed at " << call << " #" << n;
                ++recovered;
                ASSERT_TRUE(WritePrivateProfileString("Other", "kept", "1", file));
                EXPECT_EQ(fileContent(file), oldBytes) << "killed at " << call << " #" << n;
                EXPECT_FALSE(fs::exists(file + ".saving"));
            }
            EXPECT_EQ(fileContent(path("second.frv")), fileContent(file));
        }
    }
    EXPECT_GT(killed, 20);
    EXPECT_GT(recovered, 0) << "no kill fell between the copy and its removal";
}

} // namespace
} // namespace frv
