// Reading values from INI files: the line, section, entry and value rules of the profile-file API.
#include "platform/private_profile.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace frv {
namespace {

using platform::GetPrivateProfileString;
using test::ScratchFolder;
using test::writeFile;

// A literal with its NUL bytes.
template <size_t N> std::string bytes(const char (&literal)[N])
{
    // N - 1 drops the literal's terminating NUL. Passing the length keeps the embedded NULs that
    // the const char* constructor would stop at.
    return std::string(literal, N - 1);
}

// One lookup: file is the INI text, and expected is what the read should return for that section,
// key and default.
struct ReadCase {
    std::string file;
    std::string section;
    std::string key;
    std::string defaultValue;
    std::string expected;
};

class IniRead : public ::testing::Test {
protected:
    // Writes the text to a new scratch file and reads one value back with the given buffer size,
    // 1024 unless a test says otherwise.
    std::string read(const std::string& file, const ReadCase& c, size_t bufferSize = 1024)
    {
        // A new name each time: a rewrite within the clock's tick with the same size would keep the stamp.
        const std::string path = scratch.path("case" + std::to_string(++files) + ".ini");
        writeFile(path, file);
        return GetPrivateProfileString(c.section, c.key, c.defaultValue, bufferSize, path);
    }
    // PrintToString escapes the file text, so NULs and control bytes stay visible in a failure
    // message.
    void check(const std::vector<ReadCase>& cases)
    {
        for (const ReadCase& c : cases)
            EXPECT_EQ(read(c.file, c), c.expected) << "file: " << ::testing::PrintToString(c.file) << " section: \""
                                                   << c.section << "\" key: \"" << c.key << "\"";
    }
    ScratchFolder scratch;
    // Numbers the scratch files. It is incremented before use, so the first file is case1.ini.
    int files = 0;
};

// CR, LF and CRLF each end a line, even mixed in one file. A NUL ends the text of its line, yet
// reading resumes after that line's break: "cd=ef" is lost while "m=2" is still found. Non-ASCII
// and control bytes in a value come back unchanged, and blank lines before the header are skipped.
TEST_F(IniRead, LinesEndAtLfCrOrCrlfAndTheirTextAtNul)
{
    if (test::OnWindows)
        GTEST_SKIP() << "the system's profile API reads a line past a NUL on Windows";
    const std::string mixed = "[s]\rk1=a\nk2=b\r\nk3=c";
    const std::string withNul = bytes("[s]\r\nk=ab\0cd=ef\r\nm=2\r\n[t\0]\r\nn=3\r\n");
    check({
        {mixed, "s", "k1", "d", "a"},
        {mixed, "s", "k2", "d", "b"},
        {mixed, "s", "k3", "d", "c"},
        {withNul, "s", "k", "d", "ab"},
        {withNul, "s", "m", "d", "2"},
        // "[t" is no header once the NUL cuts the "]" off, so n stays in section s.
        {withNul, "t", "n", "d", "d"},
        {withNul, "s", "n", "d", "3"},
        {"[s]\nk=\xE9\xA0\x01x\xA0\n", "s", "k", "d", "\xE9\xA0\x01x\xA0"},
        {"\n\r\n\r[s]\n\n\nk=v\n", "s", "k", "d", "v"},
    });
}

// Blanks around the brackets and around the name are trimmed, but inner runs of blanks are kept,
// so "Other  Game" matches and "Other Game" does not. The name runs to the last "]", so "[a]b]c"
// is section "a]b". Text after it is dropped: "k=4" is lost and k reads 5. An "=" between the
// brackets is part of the name.
TEST_F(IniRead, SectionHeadersRunToTheLastBracket)
{
    check({
        {"  [ GAME ]  \r\nk=1\r\n", "GAME", "k", "d", "1"},
        {"[  Other  Game  ]\r\nk=2\r\n", "Other  Game", "k", "d", "2"},
        {"[  Other  Game  ]\r\nk=2\r\n", "Other Game", "k", "d", "d"},
        {"[a]b]c\r\nk=3\r\n", "a]b", "k", "d", "3"},
        {"[s]k=4\r\nk=5\r\n", "s", "k", "d", "5"},
        {"[a=b]\r\nk=6\r\n", "a=b", "k", "d", "6"},
        // A "[" line without "]" is an entry of the section before it.
        {"[x\r\nk=7\r\n", "", "k", "d", "7"},
        {"[x\r\nk=7\r\n", "x", "k", "d", "d"},
        {"[s]\r\n[x=8\r\n", "s", "[x", "d", "8"},
    });
}

// Blanks, including tab, \v and \f, are trimmed around both key and value, and the line splits at
// its first "=", so "a=b" is the value. An empty key is allowed. ";" and "#" start ordinary key
// names rather than comments, a ";" inside a value is kept, and a line without "=" gives no entry.
// The 0xA0 bytes are not trimmed.
TEST_F(IniRead, EntriesSplitAtTheFirstEqualsSign)
{
    check({
        {"[s]\r\n \t key1 \v = \f value1 \t\r\n", "s", "key1", "d", "value1"},
        {"[s]\r\nk=a=b\r\n", "s", "k", "d", "a=b"},
        {"[s]\r\n = w\r\n", "s", "", "d", "w"},
        {"[s]\r\n; c1\r\n", "s", "; c1", "d", "d"},
        {"[s]\r\n;k=v\r\n", "s", ";k", "d", "v"},
        {"[s]\r\n;k=v\r\n", "s", "k", "d", "d"},
        {"[s]\r\n#k=v\r\n", "s", "#k", "d", "v"},
        {"[s]\r\nk=v ; note\r\n", "s", "k", "d", "v ; note"},
        {"[s]\r\nk=\xA0v\xA0\r\n", "s", "k", "d", "\xA0v\xA0"},
    });
}

// Only the first section whose name matches, here "[S]" for "s", is searched, and its first
// matching key, k before K, wins. Entries before any header belong to section "". The section and
// key arguments are trimmed and folded the same way.
TEST_F(IniRead, FirstMatchingSectionAndEntryWin)
{
    const std::string file = "k=top\r\n[S]\r\nk=1\r\nK=2\r\n[s]\r\nk=3\r\nj=4\r\n[Game]\r\nPath=x\r\n[\xC9]\r\nu=5\r\n";
    check({
        {file, "", "k", "d", "top"},
        {file, "s", "k", "d", "1"},
        {file, "s", "j", "d", "d"}, // only the first [s] is searched
        {file, " \tGAME \f", " PATH\v", "d", "x"},
        {file, "\xC9", "u", "d", "5"},
        {file, "\xE9", "u", "d", "d"}, // case folds for ASCII only
    });
}

// One matching pair of double or single quotes around the trimmed value is removed, and everything
// inside it is kept, blanks and quotes included. An unclosed quote, mixed quote kinds, a lone
// quote, or a value whose last byte is not the closing quote stays as written. "''''" loses only
// its outer pair.
TEST_F(IniRead, ValuesLoseOneEnclosingPairOfQuotes)
{
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"\"quoted\"", "quoted"},
        {" \"  spaced  \" ", "  spaced  "},
        {"\"\"", ""},
        {"\"a\"b\"", "a\"b"},
        {"'single'", "single"},
        {"\"unbalanced", "\"unbalanced"},
        {"\"a\" b", "\"a\" b"},
        {"'mixed\"", "'mixed\""},
        {"\"", "\""},
        {"''''", "''"},
    };
    // Each stored value goes under [s] as k. The comparison is against c.read, so the case's own
    // expected field goes unused here.
    for (const auto& c : cases)
        EXPECT_EQ(read(std::string("[s]\r\nk=") + c.stored + "\r\n", {"", "s", "k", "d", ""}), c.read)
            << "stored: " << c.stored;
}

// "k=" and "k=   " are entries with an empty value. A line holding only "k" still ends the search,
// so the default comes back and the later "k=late" is never reached.
TEST_F(IniRead, EmptyValueIsNotMissingButANameAloneIs)
{
    check({
        {"[s]\r\nk=\r\n", "s", "k", "d", ""},
        {"[s]\r\nk=   \r\n", "s", "k", "d", ""},
        {"[s]\r\nk\r\n", "s", "k", "d", "d"},
        {"[s]\r\nk\r\nk=late\r\n", "s", "k", "d", "d"},
        {"[s]\r\nk=1\r\n", "s", "other", "d", "d"},
        {"[s]\r\nk=1\r\n", "t", "k", "d", "d"},
    });
}

// With nothing found, the default loses its trailing spaces, though not tabs, and then one
// enclosing quote pair: "\"q \"  " becomes "\"q \"" and then "q ". The all-space default of two
// spaces comes back as one space.
TEST_F(IniRead, DefaultLosesTrailingSpacesThenQuotes)
{
    check({
        {"", "s", "k", "abc  ", "abc"},
        {"", "s", "k", "  ", " "},
        {"", "s", "k", " x ", " x"},
        {"", "s", "k", "x\t", "x\t"},
        {"", "s", "k", "\"q \"  ", "q "},
        {"", "s", "k", "'", "'"},
    });
}

// A missing file, a missing folder, a folder given as the file, and an empty name each give the
// default.
TEST_F(IniRead, MissingFileOrFolderGivesTheDefault)
{
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, scratch.path("none.ini")), "d");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, scratch.path("no/such/folder.ini")), "d");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, scratch.root()), "d");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, ""), "d");
}

// A buffer of size n returns at most n − 1 bytes: 1024 gives 1023, while 1 and 0 give "". The
// default is cut too, so "0123456789" with size 5 gives "0123". The quoted case comes back without
// its leading quote, so the quotes go before the cut.
TEST_F(IniRead, BufferKeepsSizeMinusOneBytes)
{
    // 70,000 bytes, and the switch from 'a' to 'b' at 700 falls inside the first 1023, so the test
    // shows which end the cut keeps.
    const std::string longValue = std::string(700, 'a') + std::string(69300, 'b');
    const std::string file = "[s]\r\nk=" + longValue + "\r\n";
    EXPECT_EQ(read(file, {"", "s", "k", "d", ""}), longValue.substr(0, 1023));
    EXPECT_EQ(read(file, {"", "s", "k", "d", ""}, 100000), longValue);
    EXPECT_EQ(read(file, {"", "s", "k", "d", ""}, 1), "");
    EXPECT_EQ(read(file, {"", "s", "k", "d", ""}, 0), "");
    EXPECT_EQ(read(file, {"", "s", "missing", "0123456789", ""}, 5), "0123");
    EXPECT_EQ(read("[s]\r\nk=\"" + longValue + "\"\r\n", {"", "s", "k", "d", ""}), longValue.substr(0, 1023));
}

TEST_F(IniRead, ByteOrderMarksAreNotPartOfTheFirstLine)
{
    if (test::OnWindows)
        GTEST_SKIP()
            << "the text of a UTF-16 or UTF-8 file reaches the core in the ANSI code page on Windows, as the "
               "system's 8-bit calls give it (\"e acute\" as 0xE9, characters outside it as ?), and as UTF-8 on Linux";
    EXPECT_EQ(read("\xEF\xBB\xBF[s]\r\nk=v\r\n", {"", "s", "k", "d", ""}), "v");
    EXPECT_EQ(read("\xEF\xBB\xBFk=top\r\n", {"", "", "k", "d", ""}), "top");

    // UTF-16 is read through UTF-8: "[s]\r\nk=vé\r\n" with U+1F600 after it.
    const std::u16string text = u"[s]\r\nk=v\u00e9\U0001F600\r\n";
    std::string little = "\xFF\xFE";
    std::string big = "\xFE\xFF";
    // Each 16-bit unit is written low byte first for the little-endian copy and high byte first
    // for the big-endian one. U+1F600 takes two units in the u16string, so it becomes four bytes.
    for (char16_t unit : text) {
        little += static_cast<char>(unit & 0xFF);
        little += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit & 0xFF);
    }
    EXPECT_EQ(read(little, {"", "s", "k", "d", ""}), "v\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(read(big, {"", "s", "k", "d", ""}), "v\xC3\xA9\xF0\x9F\x98\x80");
}

// The section, key and default are each cut at their first NUL: "s\0x" reads section s, and the
// default "de\0f" comes back as "de".
TEST_F(IniRead, ArgumentsEndAtTheirFirstNul)
{
    const std::string file = "[s]\r\nk=v\r\n";
    EXPECT_EQ(read(file, {"", std::string("s\0x", 3), std::string("k\0y", 3), "d", ""}), "v");
    EXPECT_EQ(read(file, {"", "s", "missing", std::string("de\0f", 4), ""}), "de");
}

// A bare file name is looked up in UserDir(). A name with a folder part, even "./", is not taken
// from there, so it gives the default here.
TEST_F(IniRead, NameWithoutFolderIsInThePerUserFolder)
{
    writeFile(platform::UserDir() + "/plain.ini", "[s]\r\nk=user\r\n");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, "plain.ini"), "user");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, "./plain.ini"), "d");
}

// Repeated reads of an unchanged file agree. A rewrite of the same size is seen once its
// modification time moves, a change of size is seen directly, and a removed file gives the
// default.
TEST_F(IniRead, ChangedFileIsReadAfresh)
{
    const std::string path = scratch.path("changing.ini");
    writeFile(path, "[s]\r\nk=first\r\n");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, path), "first");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, path), "first");

    // Same size, rewritten in place: only the modification time tells.
    writeFile(path, "[s]\r\nk=other\r\n");
    // The stamp is set 5 seconds ahead, because a same-size rewrite within one clock tick could
    // otherwise look unchanged.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, path), "other");

    writeFile(path, "[s]\r\nk=longer value\r\n");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, path), "longer value");
    std::filesystem::remove(path);
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, path), "d");
}

} // namespace
} // namespace frv
