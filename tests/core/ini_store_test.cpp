// The INI store: integers and booleans over text values, and the write error.
#include "store/errors.h"
#include "store/ini_store.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace frv {
namespace {

using test::fileContent;
using test::FileSizeLimit;
using test::ScratchFolder;
using test::writeFile;

// "0x", "0X" or "$" followed by hex digits is read as a 32-bit pattern, so FFFFFFFF gives -1.
// Decimal takes the full int32 range and a leading blank. A bare prefix, a sign before the prefix,
// a doubled or late prefix, trailing text or blanks, more than 32 bits, or a decimal such as
// 4294967295 give the default 77.
TEST(ReadIntegerText, ZeroXBeforeMoreTextIsHexadecimal)
{
    const struct {
        const char* text;
        int32_t expected; // with the default 77
    } cases[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1f", 31},
        {"0xFFFFFFFF", -1},
        {"$FFFFFFFF", -1},
        {"0x", 77},
        {"0X", 77},
        {"0x-1", 77},
        {"0x0x1", 77},
        {"00x1", 77},
        {"4294967295", 77},
        {"12abc", 77},
        {"-$10", 77},
        {"-0x10", 77},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"", 77},
        {"0", 0},
        {" 12", 12},
        {"12 ", 77},
        {"0x100000000", 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIntegerText(c.text, 77), c.expected) << "text: \"" << c.text << "\"";
}

// scratch is declared before path, so it already exists when path is built from it.
class IniStore : public ::testing::Test {
protected:
    ScratchFolder scratch;
    std::string path = scratch.path("store.ini");
};

// The hex, negative and quoted forms all read as numbers. An empty value, a bare name or a missing
// key gives the default 5. As booleans, any nonzero number is true and 0 is false, while "true",
// "yes", an empty value or a missing key give the passed default.
TEST_F(IniStore, IntegersAndBooleansReadThroughTheNumberRule)
{
    writeFile(path, "[n]\r\nhex=0x10\r\nneg=-7\r\nquoted=\"42\"\r\nempty=\r\nword=true\r\nyes=yes\r\n"
                    "two=2\r\nminus=-1\r\nzero=0\r\none=1\r\nalone\r\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("n", "hex", 5), 16);
    EXPECT_EQ(ini.ReadInteger("n", "neg", 5), -7);
    EXPECT_EQ(ini.ReadInteger("n", "quoted", 5), 42);
    EXPECT_EQ(ini.ReadInteger("n", "empty", 5), 5);
    EXPECT_EQ(ini.ReadInteger("n", "alone", 5), 5);
    EXPECT_EQ(ini.ReadInteger("n", "missing", 5), 5);

    const struct {
        const char* key;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    } booleans[] = {
        {"one", true, true},  {"two", true, true},    {"minus", true, true},
        {"hex", true, true},  {"zero", false, false}, {"word", false, true},
        {"yes", false, true}, {"empty", false, true}, {"missing", false, true},
    };
    for (const auto& b : booleans) {
        EXPECT_EQ(ini.ReadBool("n", b.key, false), b.whenDefaultFalse) << b.key;
        EXPECT_EQ(ini.ReadBool("n", b.key, true), b.whenDefaultTrue) << b.key;
    }
}

// Integers are written in decimal and booleans as 1 or 0. Writes into a new file add [s] and then
// the entries in call order with CRLF. An empty string is written as "text=" and reads back as "",
// not the default.
TEST_F(IniStore, NumbersAndBooleansAreWrittenAsPlainText)
{
    const TIniFile ini(path);
    ini.WriteInteger("s", "neg", -5);
    ini.WriteInteger("s", "min", INT32_MIN);
    ini.WriteInteger("s", "zero", 0);
    ini.WriteBool("s", "on", true);
    ini.WriteBool("s", "off", false);
    ini.WriteString("s", "text", "");
    EXPECT_EQ(fileContent(path), "[s]\r\nneg=-5\r\nmin=-2147483648\r\nzero=0\r\non=1\r\noff=0\r\ntext=\r\n");
    EXPECT_EQ(ini.ReadString("s", "text", "d"), "");
    EXPECT_EQ(ini.ReadInteger("s", "min", 0), INT32_MIN);
}

// Each failing write throws an Exception whose message ends with the file name exactly as passed.
// The file's content must not change, and a file that did not exist must still be absent. The
// scratch folder must end with no ".tmp" file.
TEST_F(IniStore, FailedWriteRaisesWithTheNameAsPassedAndKeepsTheFile)
{
    const std::string before = "[s]\r\nk=1\r\n";
    const std::string readOnly = scratch.path("readonly.ini");
    writeFile(readOnly, before);
    std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
    const std::string full = scratch.path("full.ini");
    writeFile(full, before);
    std::filesystem::create_directory(scratch.path("folder.ini"));

    const struct {
        std::string fileName;
        bool diskFull;
    } cases[] = {
        {scratch.path("missing/x.ini"), false},
        {readOnly, false},
        {scratch.path("folder.ini"), false},
        {"", false},
        {full, true},
    };
    for (const auto& c : cases) {
        // The full-disk case runs only where FileSizeLimit can play. The skip at the end reports
        // it otherwise.
        if (c.diskFull && !FileSizeLimit::Plays)
            continue; // said below
        const TIniFile ini(c.fileName);
        const std::optional<std::string> was = fileContent(c.fileName);
        try {
            // The limit lives only inside the try block and is set two past the file's current
            // length.
            std::optional<FileSizeLimit> limit;
            if (c.diskFull)
                limit.emplace(before.size() + 2);
            ini.WriteString("s", "k", std::string(100, 'v'));
            ADD_FAILURE() << "no error writing " << c.fileName;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Ne peut écrire dans " + c.fileName);
        }
        // fileContent is nullopt for a file that did not exist, so this also checks that a failed
        // write creates nothing.
        EXPECT_EQ(fileContent(c.fileName), was) << c.fileName;
    }
    EXPECT_EQ(fileContent(readOnly), before);
    EXPECT_EQ(fileContent(full), before);
    for (const auto& entry : std::filesystem::directory_iterator(scratch.root()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();

    // The per-user folder is made on the first write, unless something else stands in its place.
    std::filesystem::remove_all(platform::UserDir());
    // A plain file standing where the per-user folder should be makes a write to a bare name fail.
    // The message names "plain.frv" as passed.
    writeFile(platform::UserDir(), "not a folder");
    try {
        TIniFile("plain.frv").WriteBool("s", "k", true);
        ADD_FAILURE() << "no error without a per-user folder";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Ne peut écrire dans plain.frv");
    }
    if (!FileSizeLimit::Plays)
        GTEST_SKIP() << "the full-disk case: no full disk can be played on Windows, which has no limit on a process's "
                        "file sizes; the other cases ran";
}

} // namespace
} // namespace frv
