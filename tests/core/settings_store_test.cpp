// The settings store: its key, how values read as texts and integers, its errors, and writes shared between
// processes.
#include "settings/settings_store.h"
#include "store/errors.h"
#include "support/child_process.h"
#include "support/settings_hive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace frv {
namespace {

using test::errorOf;
using test::hiveOf;
using test::readFile;
using test::TempFolder;
using test::writeFile;
namespace fs = std::filesystem;

const std::string& Header = test::HiveHeaderLines;

// Overwrites the whole hive, so each call leaves a file that holds the header, the Window subkey
// and this one value line, and nothing else.
void writeWindowValue(const TempFolder& folder, const std::string& line)
{
    writeFile(hiveOf(folder), Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\n" + line + "\n");
}

// The text read, or the message of the error raised.
std::string readOrError(const std::function<std::string()>& read)
{
    // Only ERegistryException is turned into text. Any other exception escapes and fails the test,
    // so a table can mix expected texts with expected messages without hiding other failures.
    try {
        return read();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
}

TEST(SettingsStore, OpeningCreatesTheKeyWithoutValues)
{
    TempFolder folder;
    const TRegIniFile store;
    // Constructing the store is enough to write the hive: the file then holds the settings key
    // with an empty value list and no subkeys.
    EXPECT_EQ(readFile(hiveOf(folder)), Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\n");
    // An empty section names the settings key itself. An absent value gives back the default
    // rather than raising.
    EXPECT_EQ(store.ReadString("", "lang", "none"), "none");
    EXPECT_EQ(store.ReadInteger("Window", "FormTop", 7), 7);
}

TEST(SettingsStore, IntegersReadAsTheIniStoreReadsThem)
{
    const struct {
        const char* line;
        int32_t expected;
    } cases[] = {
        {"\"FormTop\"=\"0x20\"", 32},    {"\"FormTop\"=\"0X1f\"", 31},
        {"\"FormTop\"=\"$10\"", 16},     {"\"FormTop\"=\" -12\"", -12},
        {"\"FormTop\"=\"abc\"", 99},     {"\"FormTop\"=\"12 \"", 99},
        {"\"FormTop\"=\"0x\"", 99},      {"\"FormTop\"=\"2147483648\"", 99},
        {"\"FormTop\"=\"\"", 99},        {"\"FormTop\"=hex(1):", 99},
        {"\"FormTop\"=hex(4):", 99},     {"\"FormTop\"=hex(2):34,00,32,00,00,00,39,00", 42},
        {"\"FormTop\"=hex(1):35,00", 5}, {"\"FormLeft\"=\"5\"", 99},
    };
    for (const auto& c : cases) {
        // A fresh folder per case gives each case its own hive, so no case sees another's value.
        TempFolder folder;
        writeWindowValue(folder, c.line);
        // The name is asked for as "formtop", which finds "FormTop", so value names match
        // regardless of case. The FormLeft case shows that a different name gives the default.
        EXPECT_EQ(TRegIniFile().ReadInteger("Window", "formtop", 99), c.expected) << c.line;
    }
}

TEST(SettingsStore, AValueWithDataOfAnotherTypeRaisesTheTypeError)
{
    const struct {
        const char* line;
        const char* result; // the text read, or the error
    } cases[] = {
        {"\"FormTop\"=dword:00000020", "Type de données incorrect pour 'FormTop'"},
        {"\"FormTop\"=hex:31,32", "Type de données incorrect pour 'FormTop'"},
        {"\"FormTop\"=hex(7):31,00,00,00,00,00", "Type de données incorrect pour 'FormTop'"},
        {"\"FormTop\"=hex(b):01,00,00,00,00,00,00,00", "Type de données incorrect pour 'FormTop'"},
        {"\"FormTop\"=hex(0):31", "Type de données incorrect pour 'FormTop'"},
        {"\"FormTop\"=hex:", ""},
        {"\"FormTop\"=hex(7):", ""},
        {"\"FormTop\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00", "%HOME%"},
        {"\"FormTop\"=\"182\"", "182"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        writeWindowValue(folder, c.line);
        const TRegIniFile store;
        EXPECT_EQ(readOrError([&] { return store.ReadString("Window", "FormTop", "default"); }), c.result) << c.line;
        // The name in the message is the one asked for, and integers raise the same error.
        if (std::string(c.result).starts_with("Type")) {
            EXPECT_EQ(errorOf([&] { store.ReadInteger("Window", "formTOP", 1); }),
                      "Type de données incorrect pour 'formTOP'");
        }
    }
}

TEST(SettingsStore, WritesAreTextThatReplacesAnyTypeAndKeepsTheFirstSpelling)
{
    TempFolder folder;
    // The stored key path is in lower case and LANG holds a dword, so this hive tests both a type
    // change and the keeping of the stored spelling.
    writeFile(hiveOf(folder), Header + "[HKEY_CURRENT_USER\\software\\fravelon]\n\"LANG\"=dword:00000001\n\n"
                                       "[HKEY_CURRENT_USER\\software\\fravelon\\Window]\n"
                                       "\"FormTop\"=hex(b):01,00,00,00,00,00,00,00\n");
    const TRegIniFile store;
    store.WriteString("", "Lang", "fr");
    // Writing into a section spelled "window" still lands in the existing "Window" key. In the
    // expected file both values follow in write order.
    store.WriteInteger("Window", "FormTop", -5);
    store.WriteInteger("window", "FormLeft", 0);
    // An empty text is stored as "" and read back as empty, not as the default. A new section gets
    // its own block, appended at the end with the spelling of the write.
    store.WriteString("LastQuake", "file", "");
    EXPECT_EQ(store.ReadString("", "lang", ""), "fr");
    EXPECT_EQ(store.ReadInteger("Window", "FormTop", 1), -5);
    EXPECT_EQ(store.ReadString("lastquake", "FILE", "default"), "");
    // Every write became a quoted text, replacing the dword and qword data. "LANG",
    // "software\\fravelon" and "Window" keep their stored spelling.
    EXPECT_EQ(readFile(hiveOf(folder)), Header + "[HKEY_CURRENT_USER\\software\\fravelon]\n\"LANG\"=\"fr\"\n\n"
                                                 "[HKEY_CURRENT_USER\\software\\fravelon\\Window]\n"
                                                 "\"FormTop\"=\"-5\"\n"
                                                 "\"FormLeft\"=\"0\"\n"
                                                 "\n"
                                                 "[HKEY_CURRENT_USER\\software\\fravelon\\LastQuake]\n"
                                                 "\"file\"=\"\"\n"
                                                 "\n");
}

TEST(SettingsStore, AFolderThatCannotBeWrittenFailsTheCreationOfKeys)
{
    TempFolder folder;
    // A plain file sits where the settings folder must be created, so the hive's folder cannot be
    // made.
    writeFile(folder.path() / "config" / "fravelon", "not a folder");
    // Opening does not throw, and reads fall back to their defaults.
    const TRegIniFile store; // not reported
    EXPECT_EQ(store.ReadString("LastQuake", "file", "default"), "default");
    EXPECT_EQ(store.ReadInteger("Window", "FormTop", 3), 3);
    EXPECT_EQ(errorOf([&] { store.WriteInteger("Window", "FormTop", 1); }), "Erreur de création de la clé Window");
    // The root key's section is empty, so its message ends in an empty name after "clé ". The
    // blocking file is left as it was.
    EXPECT_EQ(errorOf([&] { store.WriteString("", "Lang", "fr"); }), "Erreur de création de la clé ");
    EXPECT_EQ(readFile(folder.path() / "config" / "fravelon"), "not a folder");
}

TEST(SettingsStore, AReadOnlyHiveFailsTheWriteAndKeepsWhatWasWritten)
{
    TempFolder folder;
    {
        const TRegIniFile store;
        store.WriteInteger("Window", "FormTop", 10);
    }
    const std::string before = readFile(hiveOf(folder));
    chmod(hiveOf(folder).c_str(), 0444);
    const TRegIniFile store;
    // Writing to an existing key fails at setting the data, naming the value. A key that does not
    // exist yet, as in LastQuake, fails at its creation.
    EXPECT_EQ(errorOf([&] { store.WriteInteger("Window", "FormTop", 20); }),
              "Erreur à définition des données pour 'FormTop'");
    EXPECT_EQ(errorOf([&] { store.WriteString("", "Lang", "fr"); }), "Erreur à définition des données pour 'Lang'");
    EXPECT_EQ(errorOf([&] { store.WriteString("LastQuake", "file", "x"); }), "Erreur de création de la clé LastQuake");
    EXPECT_EQ(store.ReadInteger("Window", "FormTop", 0), 10);
    // No failed write changes a byte of the hive, and the earlier value still reads back.
    EXPECT_EQ(readFile(hiveOf(folder)), before);
}

TEST(SettingsStore, AHiveLostAfterOpeningFailsTheFetch)
{
    TempFolder folder;
    const TRegIniFile store;
    // The hive is swapped for a directory after opening. The read then fails at fetching, naming
    // the value, which shows reads go to the hive after the store is open.
    fs::remove(hiveOf(folder));
    fs::create_directory(hiveOf(folder));
    EXPECT_EQ(errorOf([&] { store.ReadString("LastQuake", "file", ""); }),
              "Erreur à l'obtention des données pour 'file'");
}

TEST(SettingsStore, ASectionNeverLeadsOutOfTheSettingsKey)
{
    TempFolder folder;
    const TRegIniFile store;
    // A section that starts or ends with a backslash is refused at key creation, and the hive
    // stays with the settings key alone.
    EXPECT_EQ(errorOf([&] { store.WriteString("\\Evil", "x", "1"); }), "Erreur de création de la clé \\Evil");
    EXPECT_EQ(errorOf([&] { store.WriteString("Window\\", "x", "1"); }), "Erreur de création de la clé Window\\");
    EXPECT_EQ(readFile(hiveOf(folder)), Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\n");
}

std::string repeated(const std::string& line, size_t bytes)
{
    std::string text;
    text.reserve(bytes);
    // Only whole copies of line are added, so the size is the largest multiple of line.size() not
    // above bytes. For example, "[\n" with bytes = MiB - 1024 gives 523776 copies, exactly 1047552
    // bytes. An empty line would never end the loop.
    while (text.size() + line.size() <= bytes)
        text += line;
    return text;
}

TEST(SettingsStore, HugeHivesStartInBoundedMemoryAndTime)
{
#ifdef FRV_UNDER_ASAN
    GTEST_SKIP() << "the sanitizer's shadow memory hides what reading costs";
#endif
    // MiB is 1048576 bytes. The first two texts exceed it, while the last three keep their filler
    // 1024 bytes below it before the header and window blocks are added.
    constexpr size_t MiB = size_t{1} << 20;
    const std::string window = "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\n\"FormTop\"=\"182\"\n";
    const struct {
        const char* name;
        std::string text;
        int32_t formTop; // -1: read as no value
    } cases[] = {
        // Over the limit: read as empty, set aside by the write that opening makes.
        {"a million blank lines", Header + std::string(MiB, '\n') + window, -1},
        {"a million comment lines", Header + repeated("; a comment\n", MiB * 11 / 10) + window, -1},
        // Within it: read once, in a few times its size.
        {"blank lines", Header + std::string(MiB - 1024, '\n') + window, 182},
        {"broken key lines", Header + repeated("[\n", MiB - 1024) + window, 182},
        {"values", Header + window + repeated("\"FormLeft\"=\"1\"\n", MiB - 1024) + window, 182},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeFile(hiveOf(folder), c.text);
        // Measured in a child process, so the peak reflects this store alone. Ten rounds of reads
        // make any per-read growth visible in the peak.
        const long growth = test::peakGrowthInChild([&] {
            const TRegIniFile store;
            bool ok = true;
            for (int read = 0; read < 10; ++read) {
                // The && stops further comparisons once one read mismatches, and the function
                // returns false.
                ok = ok && store.ReadInteger("Window", "FormTop", -1) == c.formTop;
                ok = ok && store.ReadString("LastQuake", "file", "none") == "none";
            }
            return ok;
        });
        ASSERT_GE(growth, 0) << "the child failed or ran out of time";
        // The bound is 32L << 20 = 33554432 bytes. growth >> 20 reports whole MiB.
        EXPECT_LE(growth, 32L << 20) << "grew by " << (growth >> 20) << " MiB";

        std::vector<std::string> copies;
        for (const auto& item : fs::directory_iterator(folder.userDir()))
            if (item.path().filename().string().starts_with("registry.reg.damaged-"))
                copies.push_back(item.path().string());
        // An oversized hive is copied aside once, byte for byte, and replaced by a bare settings
        // key. A hive within the limit gets no copy and keeps its size, so opening rewrote
        // nothing.
        if (c.formTop == -1) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(fs::file_size(copies[0]), c.text.size());
            EXPECT_EQ(readFile(hiveOf(folder)), Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\n");
        } else {
            EXPECT_TRUE(copies.empty());
            EXPECT_EQ(fs::file_size(hiveOf(folder)), c.text.size());
        }
    }
}

TEST(SettingsStore, TwoProcessesWritingAtOnceLoseNothing)
{
    TempFolder folder;
    constexpr int ValuesEach = 25;
    const char* sections[] = {"Window", "LastQuake"};
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        // Both children run at once. ASSERT returns from the test in the parent if fork fails.
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            // Any exception in a child becomes exit code 1. _exit skips gtest's and the library's
            // exit-time work, which belongs to the parent.
            try {
                const TRegIniFile store;
                for (int i = 0; i < ValuesEach; ++i)
                    store.WriteInteger(sections[child], "V" + std::to_string(i), i * 10 + child);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // A store opened after both children exited must see all 50 values.
    const TRegIniFile store;
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < ValuesEach; ++i)
            EXPECT_EQ(store.ReadInteger(sections[child], "V" + std::to_string(i), -1), i * 10 + child)
                << sections[child] << " V" << i;
}

} // namespace
} // namespace frv
