// Writing values into INI files: where a value goes, what is kept byte for byte, and when a write is refused.
#include "formats/ini_document.h"
#include "platform/private_profile.h"
#include "support/files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace frv {
namespace {

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;
using test::fileContent;
using test::inodeOf;
using test::ScratchFolder;
using test::writeFile;

// Checks how WritePrivateProfileString and the IniDocument beneath it place values in INI text,
// comparing whole files byte for byte. Each WriteCase gives a starting file or none, one section,
// key and value, and the exact bytes expected after; IniWrite::check runs a list of them, each on
// a fresh file in the scratch folder. Other tests check that a write that changes nothing leaves
// the file and its inode alone, that refused names leave it untouched, that a batch through
// WithValues matches single writes, and, off Windows, that links are followed and that forked
// writers lose no key.
struct WriteCase {
    std::optional<std::string> before; // nullopt: no file yet
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

class IniWrite : public ::testing::Test {
protected:
    // An empty before string makes an existing empty file, unlike nullopt; each case must report
    // success and leave exactly its after bytes, and a mismatch prints the inputs.
    void check(const std::vector<WriteCase>& cases)
    {
        for (const WriteCase& c : cases) {
            // Numbering from case1.ini keeps each case of one test on its own file, so no case
            // starts from another's result.
            const std::string path = scratch.path("case" + std::to_string(++files) + ".ini");
            if (c.before)
                writeFile(path, *c.before);
            EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path));
            EXPECT_EQ(fileContent(path), c.after) << "before: " << ::testing::PrintToString(c.before) << " writing ["
                                                  << c.section << "] " << c.key << "=" << c.value;
        }
    }
    ScratchFolder scratch;
    int files = 0;
};

TEST_F(IniWrite, NewFilesSectionsAndKeysInCrlf)
{
    // The layout checked here is this code's own; on Windows the system profile API does the
    // writing, so the test skips with the reason in SystemProfileLayout.
    if (test::OnWindows)
        GTEST_SKIP() << test::SystemProfileLayout;
    // Leading blanks and tabs are dropped from section, key and value while trailing ones stay: "
    // \ts \t" gives the header [s \t] and " k " the key "k ". A last line with no end gets CRLF
    // before the new section, and a blank line before it stays.
    check({
        {std::nullopt, "GAME", "Path", "C:\\q2", "[GAME]\r\nPath=C:\\q2\r\n"},
        {std::nullopt, "", "k", "v", "k=v\r\n"},
        {"", "s", "k", "", "[s]\r\nk=\r\n"},
        {std::nullopt, " \ts \t", " k ", " \"q\" ", "[s \t]\r\nk =\"q\" \r\n"},
        {"[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"[a]\r\nx=1\r\n\r\n", "b", "k", "v", "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
        {"[a]\r\nx=1", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
    });
}

TEST_F(IniWrite, NewKeyFollowsTheLastEntryOfTheFirstMatchingSection)
{
    if (test::OnWindows)
        GTEST_SKIP() << test::SystemProfileLayout;
    // A new key goes after the last key or comment of the first section matching without regard to
    // case, before the blank lines that close it; the later [s] is never chosen, and "[x" with no
    // closing bracket is an entry of [s], not a header. An empty or blank section name means the
    // top of the file, so "[]" is a separate section.
    check({
        {"[a]\r\nx=1\r\n; note\r\n\r\n[b]\r\ny=2\r\n", "A", "z", "3",
         "[a]\r\nx=1\r\n; note\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
        {"[a]\r\n\r\n[b]\r\n", "a", "k", "1", "[a]\r\nk=1\r\n\r\n[b]\r\n"},
        {"[a]", "a", "k", "1", "[a]\r\nk=1\r\n"},
        {"[a]\r\nx=1", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
        {"[s]\r\nk=1\r\n[t]\r\n[s]\r\nj=3\r\n", "s", "j", "4", "[s]\r\nk=1\r\nj=4\r\n[t]\r\n[s]\r\nj=3\r\n"},
        {"[s]\r\n[x\r\n", "s", "k", "1", "[s]\r\n[x\r\nk=1\r\n"},
        // The unnamed section is the top of the file, before any header.
        {"[a]\r\nx=1\r\n", "", "k", "v", "k=v\r\n[a]\r\nx=1\r\n"},
        {"t=1\r\n\r\n[a]\r\n", " ", "u", "2", "t=1\r\nu=2\r\n\r\n[a]\r\n"},
        {"[]\r\nx=1\r\n", "", "x", "2", "x=2\r\n[]\r\nx=1\r\n"},
    });
}

TEST_F(IniWrite, ExistingKeyChangesWhereItStands)
{
    if (test::OnWindows)
        GTEST_SKIP() << test::SystemProfileLayout;
    // Section and key match without regard to case and the line keeps its own spelling; a bare
    // "name" line counts as the key and gains "=v", only the first of two equal keys changes, and
    // the whole value after the first "=" is replaced. The explicit length 20 keeps the NUL and
    // "junk" in the string, and the line after them survives.
    check({
        {"[Game]\r\nName=Foo\r\n", "GAME", "NAME", "bar", "[Game]\r\nName=bar\r\n"},
        {"[s]\r\nname\r\nx=1\r\n", "s", "name", "v", "[s]\r\nname=v\r\nx=1\r\n"},
        {"[s]\r\n  name  \r\n", "s", "name", "v", "[s]\r\n  name=v\r\n"},
        {"[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n", "s", "k", "9", "[s]\r\nk=9\r\nk=2\r\n[s]\r\nk=3\r\n"},
        {"[s]\r\nk=old\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"[s]\r\nk=\r\n", "s", "k", "  new  ", "[s]\r\nk=new  \r\n"},
        {"[s]\r\nk=a=b\r\n", "s", "k", "c", "[s]\r\nk=c\r\n"},
        {std::string("[s]\r\nk=1\0junk\r\nz=2\r\n", 20), "s", "k", "2", "[s]\r\nk=2\r\nz=2\r\n"},
    });
}

TEST_F(IniWrite, LinesNotWrittenKeepTheirBytesAndLineEnds)
{
    if (test::OnWindows)
        GTEST_SKIP() << test::SystemProfileLayout;
    // In the first case the blanks between "=" and the old value stay while its trailing blanks
    // go, turning "  x  =  1  " into "  x  =  2". A key for the unnamed section goes after any
    // leading mark, and one whose own bytes begin with a mark gets an empty line before it, ended
    // like the file's lines, or CRLF for a new file.
    check({
        {"  [a]  \n\n; hi\n  x  =  1  \n[b]\ny=2", "a", "x", "2", "  [a]  \n\n; hi\n  x  =  2\n[b]\ny=2"},
        {"[a]\nx=1\n", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        {"[a]\rx=1\r", "b", "y", "2", "[a]\rx=1\r[b]\ry=2\r"},
        {"[a]\r\nx=1\n", "a", "y", "2", "[a]\r\nx=1\ny=2\r\n"},
        {"a\rb\n\n[s]\r", "", "k", "v", "a\rb\nk=v\r\n\n[s]\r"},
        {"\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "\xC3\xA9", "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\r\n"},
        {"\xEF\xBB\xBF[s]\r\nk=1\r\n", "", "t", "1", "\xEF\xBB\xBFt=1\r\n[s]\r\nk=1\r\n"},
        {"\xEF\xBB\xBF", "s", "k", "1", "\xEF\xBB\xBF[s]\r\nk=1\r\n"},
        // A key that would start the file with a byte-order mark goes on the second line.
        {std::nullopt, "", "\xFE\xFFk", "1", "\r\n\xFE\xFFk=1\r\n"},
        {"[s]\n", "", "\xEF\xBB\xBFk", "1", "\n\xEF\xBB\xBFk=1\n[s]\n"},
        {"\xEF\xBB\xBF[s]\n", "", "\xEF\xBB\xBFk", "1", "\xEF\xBB\xBF\xEF\xBB\xBFk=1\n[s]\n"},
    });
}

TEST_F(IniWrite, WriteThatChangesNothingLeavesTheFileAlone)
{
    if (test::OnWindows)
        GTEST_SKIP() << test::SystemProfileLayout;
    const std::string path = scratch.path("same.ini");
    const std::string before = "[s]\r\nk  =  v  \r\nq=\"x\"\r\n";
    writeFile(path, before);
    const auto inode = inodeOf(path);
    // Each of these reads back as what the file already gives: "k  =  v  " reads as v, section and
    // key match after case and leading blanks, and " \tv" loses its leading blanks, so nothing is
    // written.
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", path));
    EXPECT_TRUE(WritePrivateProfileString("S", " K", " \tv", path));
    EXPECT_TRUE(WritePrivateProfileString("s", "q", "\"x\"", path));
    EXPECT_EQ(fileContent(path), before);
    EXPECT_EQ(inodeOf(path), inode) << "the file was replaced";

    // Reading "x" is no reason to skip writing the quotes away.
    EXPECT_TRUE(WritePrivateProfileString("s", "q", "x", path));
    // Only the q value is rewritten; the k line keeps its blanks.
    EXPECT_EQ(fileContent(path), "[s]\r\nk  =  v  \r\nq=x\r\n");
}

TEST_F(IniWrite, WrittenValuesReadBackAfterTheirLeadingBlanks)
{
    const std::string path = scratch.path("round.ini");
    const struct {
        const char* written;
        const char* read;
    } cases[] = {{"plain", "plain"}, {"  lead", "lead"}, {"trail  ", "trail"},
                 {"\"q\"", "q"},     {"", ""},           {"a=b;c#d", "a=b;c#d"}};
    for (const auto& c : cases) {
        // Every case rewrites the same key, so the read checks the latest write; the read drops
        // leading and trailing blanks and surrounding quotes, keeps ';', '#' and '=' as text, and
        // gives an empty value as empty rather than "default".
        ASSERT_TRUE(WritePrivateProfileString("s", "k", c.written, path));
        EXPECT_EQ(GetPrivateProfileString("s", "k", "default", 1024, path), c.read) << "written: " << c.written;
    }
}

// A name that would not read back as written could add sections and keys or hide the ones there.
TEST_F(IniWrite, NamesAndValuesThatWouldNotReadBackAreRefused)
{
    const std::string path = scratch.path("breaks.ini");
    const std::string before = "[s]\r\nk=1\r\n";
    writeFile(path, before);
    using namespace std::string_literals;
    // Refused: a CR or LF in any part, a key that would read as a header even after blanks, a key
    // holding "=" that would split elsewhere, and a NUL in any part, kept in the strings by the s
    // literals. Only "k " with the value "=x" is allowed.
    const struct {
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"s", "k", "2\r\n[evil]\r\nx=1"},
        {"s", "k", "2\n"},
        {"s", "k", "\r2"},
        {"s\r\nx", "k", "2"},
        {"s", "k\nx", "2"},
        {"new\n", "k", "2"},
        {"s", "[DMFLAGS]", "1"},
        {"s", " \t[k", "1"},
        {"s", "Path=evil", "x"},
        {"s", "k ", "=x"}, // fine: the value may hold "="
        {"s", "k\0x"s, "2"},
        {"s\0x"s, "k", "2"},
        {"s", "k", "2\0x"s},
    };
    for (const auto& c : cases) {
        // After the one allowed write the file is reset, so the final check can still expect the
        // original bytes.
        const bool fine = c.value == "=x";
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, path), fine)
            << ::testing::PrintToString(c.section + "|" + c.key + "|" + c.value);
        // WhyUnwritable must give a reason exactly for the cases the writer refuses.
        EXPECT_EQ(formats::WhyUnwritable(c.section, c.key, c.value).has_value(), !fine);
        if (fine)
            writeFile(path, before);
    }
    EXPECT_EQ(fileContent(path), before);
    // A refused write to a path with no file creates none.
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "x\ny", scratch.path("never.ini")));
    EXPECT_FALSE(fileContent(scratch.path("never.ini")));
}

// A save makes its 108 writes in one pass; it must leave what 108 single writes would leave, whatever the file.
TEST_F(IniWrite, ManyWritesInOnePassGiveWhatOneAtATimeGives)
{
    using formats::IniDocument;
    using formats::ValueWrite;
    const std::vector<std::string> files = {
        "",
        "[a]\r\nx=1\r\n; note\r\n\r\n[b]\r\ny=2\r\n",
        "[a]\rx=1\r",
        "[a]\r\nx=1",
        "a\rb\n\n[s]\r",
        "\xEF\xBB\xBF",
        "[s]\r\nname\r\nk=1\r\nk=2\r\n[t]\r\n[S]\r\nk=3\r\n",
        std::string("[s]\r\nk=1\0junk\r\nz=2\r\n", 20),
        "[s]\n  k  =  v  \nq=\"x\"",
        "[s]\r\n\n",
        "=\t\x80\n[s]\r\nk = \t v\r\n",
    };
    const std::vector<std::vector<ValueWrite>> batches = {
        {{"s", "k", "v"}, {"s", "K", "v"}, {"s", "k", "w"}},
        {{"s", "name", "1"}, {"s", "name", "2"}, {"t", "n", "3"}, {"s", "new", "4"}, {"s", "NEW", "5"}},
        {{"n1", "a", "1"}, {"n2", "b", "2"}, {"N1", "c", "3"}, {"", "top", "4"}, {"", "top2", "5"}},
        {{"a", "x", "2"}, {"a", "x", "1"}, {"b", "y", "2 "}, {"a", "z", ""}, {"c", "\xEF\xBB\xBFk", "1"}},
        {{"", "\xFE\xFFk", "1"}, {"", "j", "2"}, {"s", "k", "v"}, {"s", "k", "v"}},
        {{" s ", " k", "  v"}, {"s", "q", "x"}, {"s", "k", "v  "}},
        // An empty value leaves the blanks after "=" trailing: the next value goes right after the "=".
        {{"", "", "a"}, {"", "", ""}, {"", "", "b"}, {"s", "k", ""}, {"s", "k", "c"}},
    };
    for (const std::string& file : files) {
        for (const std::vector<ValueWrite>& batch : batches) {
            std::string oneAtATime = file;
            bool changed = false;
            // WithValue gives no text when a write changes nothing, so changed records whether any
            // single write in the batch changed the file.
            for (const ValueWrite& write : batch) {
                if (std::optional<std::string> next =
                        IniDocument::Borrow(oneAtATime).WithValue(write.section, write.key, write.value)) {
                    oneAtATime = std::move(*next);
                    changed = true;
                }
            }
            const std::optional<std::string> inOnePass = IniDocument::Borrow(file).WithValues(batch);
            // WithValues must give no text exactly when no single write changed anything, and
            // otherwise the text the single writes left; a batch that sets x to 2 and back to 1
            // still counts as a change.
            EXPECT_EQ(inOnePass.has_value(), changed) << ::testing::PrintToString(file);
            EXPECT_EQ(inOnePass.value_or(file), oneAtATime) << ::testing::PrintToString(file);
        }
    }
}

// A UTF-16 file is written in UTF-16, in its own byte order; one that would not come back byte for byte is refused.
TEST_F(IniWrite, Utf16FilesAreWrittenInUtf16)
{
    if (test::OnWindows)
        GTEST_SKIP() << test::SystemProfileLayout;
    // Builds UTF-16 bytes for ASCII text: the mark for the chosen order, then each character with
    // a zero byte before it for big-endian or after it for little-endian.
    const auto utf16 = [](std::string_view text, bool bigEndian) {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : text)
            out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    for (const bool bigEndian : {false, true}) {
        const std::string path = scratch.path(bigEndian ? "wide-be.ini" : "wide-le.ini");
        writeFile(path, utf16("[s]\r\nk=v\r\n", bigEndian));
        EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, path), "v");
        EXPECT_TRUE(WritePrivateProfileString("s", "k", "w", path));
        EXPECT_TRUE(WritePrivateProfileString("t", "n", "1", path));
        // The changed key and the new section come out in the same byte order with the same mark.
        EXPECT_EQ(fileContent(path), utf16("[s]\r\nk=w\r\n[t]\r\nn=1\r\n", bigEndian));
        EXPECT_EQ(GetPrivateProfileString("t", "n", "d", 1024, path), "1");
    }
    // A lone high surrogate, and an odd last byte: the UTF-8 copy cannot give them back.
    for (const std::string& broken : {std::string("\xFF\xFE[\0s\0]\0\r\0\n\0\x00\xD8", 14),
                                      std::string("\xFF\xFE[\0s\0]\0\r\0\n\0k", 13)}) {
        const std::string path = scratch.path("broken.ini");
        writeFile(path, broken);
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "w", path));
        EXPECT_EQ(fileContent(path), broken);
    }
}

TEST_F(IniWrite, NameWithoutFolderGoesToThePerUserFolderMadeOnFirstWrite)
{
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "plain.frv"));
    // A name with no folder lands in UserDir and reads back from there.
    EXPECT_EQ(fileContent(platform::UserDir() + "/plain.frv"), "[s]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", 1024, "plain.frv"), "v");

    // With the folder removed, the first write makes it again.
    std::filesystem::remove_all(platform::UserDir());
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "plain.frv"));
    EXPECT_EQ(fileContent(platform::UserDir() + "/plain.frv"), "[s]\r\nk=v\r\n");
    // Other folders are never made.
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", scratch.path("missing/sub/x.ini")));
    EXPECT_FALSE(std::filesystem::exists(scratch.path("missing")));
}

TEST_F(IniWrite, DocumentWritesThatChangeNothingSayNothing)
{
    const formats::IniDocument document = formats::IniDocument::Borrow("[s]\r\nk=v\r\n");
    EXPECT_FALSE(document.WithValue("s", "k", "v"));
    EXPECT_FALSE(document.WithValue("s", "k", "v\r\n"));
    EXPECT_EQ(document.WithValue("s", "k", "w"), "[s]\r\nk=w\r\n");
}

#ifdef _WIN32
TEST_F(IniWrite, WriteThroughALinkChangesTheFileItNames)
{
    GTEST_SKIP() << "Windows profiles are not reached through symbolic links, which need a privilege to make there";
}

TEST_F(IniWrite, ConcurrentWritersLoseNothing)
{
    GTEST_SKIP() << "the system's profile API writes on Windows, and takes no lock of ours; "
                    "docs/design/windows.md says what it gives";
}
#else
// A file reached through a link (a shared profile, a managed settings folder) is changed where it lies.
TEST_F(IniWrite, WriteThroughALinkChangesTheFileItNames)
{
    namespace fs = std::filesystem;
    fs::create_directory(scratch.path("data"));
    const std::string real = scratch.path("data/real.ini");
    writeFile(real, "[s]\r\nk=1\r\n");
    fs::permissions(real, fs::perms(0640));
    // frv.ini links to the real file by a path relative to UserDir, chain.ini links to that link,
    // and dangling.ini names a file that does not exist yet.
    fs::create_symlink(fs::relative(real, platform::UserDir()), platform::UserDir() + "/frv.ini");
    fs::create_symlink("frv.ini", platform::UserDir() + "/chain.ini");
    fs::create_symlink("data/later.ini", scratch.path("dangling.ini"));

    ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "frv.ini"));
    ASSERT_TRUE(WritePrivateProfileString("s", "j", "3", "chain.ini"));
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "4", scratch.path("dangling.ini")));

    // Both writes reach the real file, keep its 0640 mode and leave the links as links; the
    // dangling link's target is created.
    EXPECT_EQ(fileContent(real), "[s]\r\nk=2\r\nj=3\r\n");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(platform::UserDir() + "/frv.ini"));
    EXPECT_TRUE(fs::is_symlink(platform::UserDir() + "/chain.ini"));
    EXPECT_EQ(GetPrivateProfileString("s", "j", "d", 1024, "frv.ini"), "3");
    EXPECT_TRUE(fs::is_symlink(scratch.path("dangling.ini")));
    EXPECT_EQ(fileContent(scratch.path("data/later.ini")), "[s]\r\nk=4\r\n");
}

// Two processes writing their own keys into one file at once: the lock keeps every key.
TEST_F(IniWrite, ConcurrentWritersLoseNothing)
{
    const std::string path = scratch.path("shared.ini");
    constexpr int WritesEach = 200;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child writes 200 keys into its own section and leaves through _exit, which skips the
        // exit handlers and destructors of the copied parent state.
        if (children[c] == 0) {
            bool ok = true;
            // Calling the write before "&& ok" makes every write happen even after one fails.
            for (int i = 0; i < WritesEach; ++i)
                ok = WritePrivateProfileString(c == 0 ? "one" : "two", "key" + std::to_string(i),
                                               std::to_string(c * 1000 + i), path) &&
                     ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child exits 0 only if all its writes returned true.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int missing = 0;
    // Key i of child c must read c*1000+i, so key7 in section two reads 1007; the default "lost"
    // counts any that are gone.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < WritesEach; ++i)
            if (GetPrivateProfileString(c == 0 ? "one" : "two", "key" + std::to_string(i), "lost", 1024, path) !=
                std::to_string(c * 1000 + i))
                ++missing;
    EXPECT_EQ(missing, 0);
}
#endif

} // namespace
} // namespace frv
