// The hive file in the per-user folder: created when first written, never lost when damaged, shared safely
// between processes.
#include "platform/registry.h"
#include "support/child_process.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace frv::platform {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;
namespace fs = std::filesystem;

// The key under HKEY_CURRENT_USER that every test here reads and writes.
const std::string Key = "SOFTWARE\\Fravelon";

// Wraps text as a string-typed registry value.
RegistryValue sz(std::string text)
{
    return {RegType::String, std::move(text)};
}

// Lists every entry in the hive's folder whose name starts with the hive's file name plus
// ".damaged-", whatever kind of file it is. A later test counts a FIFO and a notes file this way.
std::vector<fs::path> copiesBeside(const fs::path& hive)
{
    std::vector<fs::path> copies;
    for (const auto& item : fs::directory_iterator(hive.parent_path()))
        if (item.path().filename().string().starts_with(hive.filename().string() + ".damaged-"))
            copies.push_back(item.path());
    return copies;
}

TEST(HiveFile, IsCreatedWithItsFolderAtTheFirstWrite)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    RegistryValue value;
    // Reading before any write finds nothing and creates no folder.
    EXPECT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::NotFound);
    EXPECT_FALSE(fs::exists(folder.userDir()));

    EXPECT_EQ(CreateCurrentUserKey(Key), RegistryStatus::Ok);
    // Creating the key alone writes the file: the export header, a blank line, the key's section
    // and a blank line.
    EXPECT_EQ(readFile(hive), "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\n");
    EXPECT_EQ(SetCurrentUserValue(Key + "\\Window", "FormTop", sz("182")), RegistryStatus::Ok);
    // Key and value names match whatever their case.
    EXPECT_EQ(QueryCurrentUserValue(Key + "\\WINDOW", "formtop", value), RegistryStatus::Ok);
    EXPECT_EQ(value, sz("182"));
}

TEST(HiveFile, OpeningAnExistingKeyLeavesTheFileAlone)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    // The key is present in another case and the file has no final newline. The file is read-only,
    // so a write would fail; the Ok results and the unchanged text show nothing was written for
    // the key or for its parent "SOFTWARE".
    const std::string text = "Windows Registry Editor Version 5.00\n; mine\n[HKEY_CURRENT_USER\\Software\\fravelon]";
    writeFile(hive, text);
    chmod(hive.c_str(), 0444);
    EXPECT_EQ(CreateCurrentUserKey(Key), RegistryStatus::Ok);
    EXPECT_EQ(CreateCurrentUserKey("SOFTWARE"), RegistryStatus::Ok);
    EXPECT_EQ(readFile(hive), text);
}

TEST(HiveFile, WritesThatCannotBeDoneFailAndChangeNothing)
{
    {
        TempFolder folder;
        // A regular file stands where the per-user folder would be made. Writes fail, while a read
        // reports NotFound.
        writeFile(folder.path() / "config" / "fravelon", "a file where the folder should be");
        RegistryValue value;
        EXPECT_EQ(CreateCurrentUserKey(Key), RegistryStatus::Failed);
        EXPECT_EQ(SetCurrentUserValue(Key, "Lang", sz("fr")), RegistryStatus::Failed);
        EXPECT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::NotFound);
        EXPECT_EQ(readFile(folder.path() / "config" / "fravelon"), "a file where the folder should be");
    }
    {
        TempFolder folder;
        const fs::path hive = folder.userDir() / "registry.reg";
        ASSERT_EQ(SetCurrentUserValue(Key, "Lang", sz("fr")), RegistryStatus::Ok);
        const std::string before = readFile(hive);
        // With a read-only hive, setting a value and creating a new subkey both fail, and the
        // file's bytes stay as they were.
        chmod(hive.c_str(), 0444);
        EXPECT_EQ(SetCurrentUserValue(Key, "Lang", sz("de")), RegistryStatus::Failed);
        EXPECT_EQ(CreateCurrentUserKey(Key + "\\Window"), RegistryStatus::Failed);
        EXPECT_EQ(readFile(hive), before);
    }
}

TEST(HiveFile, AHiveThatCannotBeReadIsAFailureNotAMissingValue)
{
    TempFolder folder;
    // A directory where the hive file should be is a failure for both reads and writes, unlike a
    // missing hive, which reads as NotFound.
    fs::create_directories(folder.userDir() / "registry.reg");
    RegistryValue value;
    EXPECT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::Failed);
    EXPECT_EQ(CreateCurrentUserKey(Key), RegistryStatus::Failed);
}

TEST(HiveFile, ADamagedHiveIsSetAsideOnceAndItsLinesStay)
{
    // The damage is a line of raw bytes and a dword with no valid digits; the header, the key and
    // the Lang line are still well formed.
    const std::string damaged = "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                                "\"Lang\"=\"fr\"\n"
                                "\x01\x02 binary junk \xff\n"
                                "\"FormTop\"=dword:xyz\n";
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    writeFile(hive, damaged);
    RegistryValue value;
    ASSERT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::Ok);
    EXPECT_EQ(value, sz("fr"));

    // Opening a key that already exists writes nothing, so nothing is set aside yet.
    EXPECT_EQ(CreateCurrentUserKey(Key), RegistryStatus::Ok);
    EXPECT_TRUE(copiesBeside(hive).empty()) << "nothing was rewritten yet";

    ASSERT_EQ(SetCurrentUserValue(Key, "Lang", sz("de")), RegistryStatus::Ok);
    ASSERT_EQ(SetCurrentUserValue(Key + "\\Window", "FormTop", sz("1")), RegistryStatus::Ok);
    // Two writes leave a single copy: the file is set aside only once.
    const std::vector<fs::path> copies = copiesBeside(hive);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), damaged);
    const std::string now = readFile(hive);
    // The unreadable lines stay in the rewritten hive, in their order.
    EXPECT_NE(now.find("\x01\x02 binary junk \xff\n\"FormTop\"=dword:xyz\n"), std::string::npos) << now;
    EXPECT_NE(now.find("\"Lang\"=\"de\""), std::string::npos) << now;
}

TEST(HiveFile, AHiveWithoutHeaderIsSetAsideBeforeItGetsOne)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    // A hive with the older "REGEDIT4" header counts as headerless.
    const std::string original = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\"Lang\"=\"fr\"\n";
    writeFile(hive, original);
    ASSERT_EQ(SetCurrentUserValue(Key, "Other", sz("1")), RegistryStatus::Ok);
    ASSERT_EQ(SetCurrentUserValue(Key, "Other", sz("2")), RegistryStatus::Ok);
    const std::vector<fs::path> copies = copiesBeside(hive);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), original);
    // The new header goes on top, the old lines, the REGEDIT4 line among them, stay beneath it,
    // and the value lands in the key's section. The second write makes no second copy.
    EXPECT_EQ(readFile(hive), "Windows Registry Editor Version 5.00\n\n" + original.substr(0, original.size() - 1) +
                                  "\n\"Other\"=\"2\"\n");
}

TEST(HiveFile, AHiveChangedByAnotherProgramIsReadAgain)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    const std::string head = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n";
    RegistryValue value;
    ASSERT_EQ(SetCurrentUserValue(Key, "Lang", sz("fr")), RegistryStatus::Ok);
    ASSERT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::Ok);
    EXPECT_EQ(value, sz("fr"));

    // The new text differs in size from the old, which is enough for the change to be seen.
    writeFile(hive, head + "\"Lang\"=\"it\"\n");
    ASSERT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::Ok);
    EXPECT_EQ(value, sz("it"));

    // Same size, same file: only the modification time tells.
    writeFile(hive, head + "\"Lang\"=\"de\"\n");
    // UTIME_OMIT leaves the access time alone. The modification time moves 5 seconds ahead, so it
    // differs from the earlier write even within the same second.
    const struct timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, hive.c_str(), later, 0), 0);
    ASSERT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::Ok);
    EXPECT_EQ(value, sz("de"));

    fs::remove(hive);
    // Once the hive is gone, the value reads as NotFound again rather than coming from what was
    // read before.
    EXPECT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::NotFound);
}

TEST(HiveFile, AHiveOverTheSizeLimitHoldsNoValueAndIsSetAsideByTheNextWrite)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    // The hive is well formed, but its ";" padding takes it past the 1 MiB limit.
    const std::string huge = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                             "\"Lang\"=\"fr\"\n" +
                             std::string(1 << 20, ';') + "\n";
    writeFile(hive, huge);
    RegistryValue value;
    EXPECT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::NotFound);
    EXPECT_TRUE(copiesBeside(hive).empty()) << "a read sets nothing aside";

    ASSERT_EQ(SetCurrentUserValue(Key, "Other", sz("1")), RegistryStatus::Ok);
    const std::vector<fs::path> copies = copiesBeside(hive);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(readFile(copies[0]) == huge);
    // The new hive holds only the value just written: Lang is not carried over from the hive that
    // was over the limit.
    EXPECT_EQ(readFile(hive), "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                              "\"Other\"=\"1\"\n\n");
    EXPECT_EQ(QueryCurrentUserValue(Key, "Lang", value), RegistryStatus::NotFound);
}

// A hive just under the limit: the write that would cross it sets the hive aside and carries every value into a new
// one, so that no later write of the same close starts from nothing.
TEST(HiveFile, AWriteThatWouldCrossTheLimitCarriesTheValuesIntoANewHive)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    // The padding leaves this hive 200 bytes or so under 1 MiB. Adding a 300-byte FormLeft would
    // take it over.
    const std::string head = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                             "\"Lang\"=\"fr\"\n; " +
                             std::string((1 << 20) - 200, ';') + "\n";
    const std::string nearlyFull = head + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\n\"FormTop\"=\"12\"\n";
    writeFile(hive, nearlyFull);

    // The close's writes: the first would take the file over the limit.
    ASSERT_EQ(SetCurrentUserValue(Key + "\\Window", "FormLeft", sz(std::string(300, 'x'))), RegistryStatus::Ok);
    ASSERT_EQ(SetCurrentUserValue(Key + "\\Window", "FormWidth", sz("640")), RegistryStatus::Ok);
    ASSERT_EQ(SetCurrentUserValue(Key + "\\Window", "FormHeight", sz("480")), RegistryStatus::Ok);

    // The new hive drops the padding and carries each value across, so after all three writes it
    // stays within the limit.
    EXPECT_LE(fs::file_size(hive), size_t{1} << 20);
    const std::vector<fs::path> copies = copiesBeside(hive);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(readFile(copies[0]) == nearlyFull);
    const struct {
        std::string key;
        std::string name;
        std::string data;
    } expected[] = {{Key, "Lang", "fr"},
                    {Key + "\\Window", "FormTop", "12"},
                    {Key + "\\Window", "FormLeft", std::string(300, 'x')},
                    {Key + "\\Window", "FormWidth", "640"},
                    {Key + "\\Window", "FormHeight", "480"}};
    for (const auto& e : expected) {
        RegistryValue value;
        EXPECT_EQ(QueryCurrentUserValue(e.key, e.name, value), RegistryStatus::Ok) << e.name;
        EXPECT_EQ(value, sz(e.data)) << e.name;
    }
}

// A value that cannot fit even in a new hive is refused; the hive keeps what it holds.
TEST(HiveFile, AValueLargerThanTheLimitIsRefusedAndNothingIsLost)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    ASSERT_EQ(SetCurrentUserValue(Key, "Lang", sz("fr")), RegistryStatus::Ok);
    const std::string before = readFile(hive);
    // Even with the header and nothing else, a 1 MiB value cannot fit. The write fails, the file
    // keeps its bytes and no copy is made.
    EXPECT_EQ(SetCurrentUserValue(Key, "Huge", sz(std::string(1 << 20, 'x'))), RegistryStatus::Failed);
    EXPECT_EQ(readFile(hive), before);
    EXPECT_TRUE(copiesBeside(hive).empty());
}

// However many copies lie beside the hive, a write reads at most the newest, and only the newest few are kept.
TEST(HiveFile, OnlyTheNewestDamagedCopiesAreReadAndKept)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    const std::string damaged = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                                "\"Lang\"=\"fr\"\njunk line\n";
    fs::create_directories(folder.userDir());
    // Older copies of other damage; "-10" is newer than "-9" of the same second.
    const std::string old = "registry.reg.damaged-20200101-000000";
    // Four older copies of other damage, with the suffixes none, -1, -2 and -9.
    for (const std::string suffix : {"", "-1", "-2", "-9"})
        writeFile(folder.userDir() / (old + suffix), "other damage\n");
    // A FIFO under the oldest name: the write would block if it opened every copy, so passing
    // shows only the newest is read.
    ASSERT_EQ(::mkfifo((folder.userDir() / "registry.reg.damaged-20190101-000000").c_str(), 0600), 0);
    writeFile(folder.userDir() / (old + "-10"), damaged);
    // The name matches the prefix but carries no date, so it is no copy; it must outlive the
    // pruning.
    writeFile(folder.userDir() / "registry.reg.damaged-notes", "not a copy of ours\n");
    writeFile(hive, damaged);

    // The newest copy holds this damage already: nothing more is set aside.
    ASSERT_EQ(SetCurrentUserValue(Key, "Lang", sz("de")), RegistryStatus::Ok);
    // 7 means four copies of other damage, the FIFO, "-10" and the notes file. Nothing new was
    // added because the newest copy already holds this damage.
    EXPECT_EQ(copiesBeside(hive).size(), 7u);

    // New damage is set aside, and the oldest copies go.
    writeFile(hive, damaged + "more junk\n");
    ASSERT_EQ(SetCurrentUserValue(Key, "Lang", sz("it")), RegistryStatus::Ok);
    std::vector<std::string> names;
    for (const fs::path& copy : copiesBeside(hive))
        names.push_back(copy.filename().string());
    std::sort(names.begin(), names.end());
    // Six entries remain: the notes file, the four newest older copies and the new one. The FIFO
    // and the unsuffixed 2020 copy, the two oldest, are gone.
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], old + "-1");
    EXPECT_EQ(names[1], old + "-10");
    EXPECT_EQ(names[2], old + "-2");
    EXPECT_EQ(names[3], old + "-9");
    EXPECT_TRUE(readFile(folder.userDir() / names[4]) == damaged + "more junk\n") << names[4];
    EXPECT_EQ(names[5], "registry.reg.damaged-notes");
}

// The 300-byte value makes this file about 300 bytes longer than the hive rewritten with
// Lang="fr", so a size limit can admit one and not the other.
const std::string DamagedWithLongValue = "Windows Registry Editor Version 5.00\n\n"
                                         "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                                         "\"Lang\"=\"" +
                                         std::string(300, 'x') +
                                         "\"\n"
                                         "\x01\x02 binary junk \xff\n";

TEST(HiveFile, WithoutRoomForACopyTheDamagedHiveItselfIsKeptAside)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    writeFile(hive, DamagedWithLongValue);
    struct stat before {};
    ASSERT_EQ(::stat(hive.c_str(), &before), 0);
    {
        // Room for the new, shorter hive but not for a copy of the old one.
        test::FileSizeLimit diskAlmostFull(DamagedWithLongValue.size() - 100);
        ASSERT_EQ(SetCurrentUserValue(Key, "Lang", sz("fr")), RegistryStatus::Ok);
    }
    const std::vector<fs::path> copies = copiesBeside(hive);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), DamagedWithLongValue);
    struct stat kept {};
    ASSERT_EQ(::stat(copies[0].c_str(), &kept), 0);
    // The same inode shows the old file was renamed aside rather than copied.
    EXPECT_EQ(kept.st_ino, before.st_ino) << "the old file itself, renamed aside";
    EXPECT_EQ(readFile(hive), "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                              "\"Lang\"=\"fr\"\n\x01\x02 binary junk \xff\n");
}

TEST(HiveFile, ADamagedHiveThatCannotBeKeptAsideIsNotRewritten)
{
    TempFolder folder;
    const fs::path hive = folder.userDir() / "registry.reg";
    writeFile(hive, DamagedWithLongValue);
    // A hive that can be written in a folder that takes no new file: neither a copy nor a new name.
    ASSERT_EQ(::chmod(folder.userDir().c_str(), 0555), 0);
    // This runs in a child so that whatever ObeyFilePermissions changes ends with that process. 77
    // marks a child that could not make permissions apply.
    const int status = test::exitStatusInChild([] {
        if (!test::ObeyFilePermissions())
            return 77;
        return SetCurrentUserValue(Key, "Lang", sz("fr")) == RegistryStatus::Failed ? 0 : 2;
    });
    ::chmod(folder.userDir().c_str(), 0755);
    if (status == 77)
        GTEST_SKIP() << "cannot give up root's way past file permissions";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(hive), DamagedWithLongValue);
    EXPECT_TRUE(copiesBeside(hive).empty());
}

TEST(HiveFile, TwoProcessesWritingAtOnceLoseNothing)
{
    TempFolder folder;
    // Two forked writers each set 40 values into three subkeys of their own (i % 3), writing the
    // same hive file at the same time. The parent then expects all 80 values.
    constexpr int ValuesEach = 40;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            bool ok = true;
            for (int i = 0; i < ValuesEach; ++i) {
                const std::string key = Key + "\\Writer" + std::to_string(child) + "\\" + std::to_string(i % 3);
                // ok stays true only if every write returned Ok; a child reports any failed write
                // through its exit status.
                ok = ok &&
                     SetCurrentUserValue(key, "V" + std::to_string(i), sz(std::to_string(i))) == RegistryStatus::Ok;
            }
            // _exit ends the child without running the exit handlers of the test process it was
            // forked from.
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < ValuesEach; ++i) {
            RegistryValue value;
            const std::string key = Key + "\\Writer" + std::to_string(child) + "\\" + std::to_string(i % 3);
            ASSERT_EQ(QueryCurrentUserValue(key, "V" + std::to_string(i), value), RegistryStatus::Ok)
                << key << " V" << i;
            EXPECT_EQ(value, sz(std::to_string(i)));
        }
    }
}

} // namespace
} // namespace frv::platform
