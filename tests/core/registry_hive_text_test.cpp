// The hive file's text: what each kind of line reads as, what is kept byte for byte, and how values are written.
#include "formats/hive_text.h"
#include "formats/text_encoding.h"

#include <gtest/gtest.h>

namespace frv::formats {
namespace {

// Key and WindowKey carry no root. The tests expect them to match sections under HKEY_CURRENT_USER
// and not those under HKEY_LOCAL_MACHINE, and new sections to be written under HKEY_CURRENT_USER.
const std::string Key = "SOFTWARE\\Fravelon";
const std::string WindowKey = "SOFTWARE\\Fravelon\\Window";

// Shorthand for a RegType::String value. The expectations compare whole RegistryValue objects, so
// the type and every byte must both match.
RegistryValue sz(std::string text)
{
    return {RegType::String, std::move(text)};
}

TEST(HiveText, ReadsEveryKindOfValueOfAnExport)
{
    const HiveText hive =
        HiveText::Parse("Windows Registry Editor Version 5.00\r\n"
                        "\r\n"
                        "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\r\n"
                        "@=\"default\"\r\n"
                        "\"Lang\"=\"fr\"\r\n"
                        "\"Path\"=\"C:\\\\Games\\\\\\\"q2\\\"\\\\\"\r\n"
                        "\"Top\"=dword:00000020\r\n"
                        "\"Bin\"=hex:01,02,ff\r\n"
                        "\"Expand\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00\r\n"
                        "\"Accent\"=hex(2):e9,00,3d,d8,00,de,00,00\r\n"
                        "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
                        "\"Big\"=hex(b):01,00,00,00,00,00,00,80\r\n"
                        "\"Odd\"=hex(100):aa\r\n"
                        "\"NoData\"=hex(1):\r\n"
                        "\"Empty\"=\"\"\r\n"
                        "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\r\n"
                        "  15,16,17,18,19\r\n"
                        "\"Spaced\" = \"x\"  \r\n"
                        "\r\n"
                        "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n"
                        "\"FormTop\"=\"182\"\r\n"
                        "\r\n");
    // Bytes 0 to 25 make up the 26 bytes of "Long", split across a line ending in a backslash and
    // its indented continuation.
    std::string counting;
    for (int i = 0; i < 26; ++i)
        counting += static_cast<char>(i);
    // Lookups ignore case in both path and name. @ reads as the empty name, dword:00000020 becomes
    // four little-endian bytes, and hex(2) and hex(7) data turn from UTF-16LE into UTF-8 that
    // keeps its zero terminators: 14 bytes of "%PATH%" become 7. hex(1) with no bytes equals an
    // empty string. A value belongs only to its own section, so FormTop is not found in Key and
    // Lang is not found in WindowKey.
    const struct {
        std::string key, name;
        std::optional<RegistryValue> value;
    } cases[] = {
        {Key, "", sz("default")},
        {Key, "lang", sz("fr")},
        {Key, "Path", sz("C:\\Games\\\"q2\"\\")},
        {Key, "Top", RegistryValue{RegType::DWord, std::string("\x20\0\0\0", 4)}},
        {Key, "Bin", RegistryValue{RegType::Binary, "\x01\x02\xff"}},
        {Key, "Expand", RegistryValue{RegType::ExpandString, std::string("%PATH%\0", 7)}},
        {Key, "Accent", RegistryValue{RegType::ExpandString, std::string("\xC3\xA9\xF0\x9F\x98\x80\0", 7)}},
        {Key, "Multi", RegistryValue{RegType::MultiString, std::string("a\0b\0\0", 5)}},
        {Key, "Big", RegistryValue{RegType::QWord, std::string("\x01\0\0\0\0\0\0\x80", 8)}},
        {Key, "Odd", RegistryValue{0x100, "\xaa"}},
        {Key, "NoData", sz("")},
        {Key, "Empty", sz("")},
        {Key, "Long", RegistryValue{RegType::Binary, counting}},
        {Key, "Spaced", sz("x")},
        {"software\\FRAVELON\\window", "formtop", sz("182")},
        {Key, "FormTop", std::nullopt},
        {WindowKey, "Lang", std::nullopt},
        {"SOFTWARE\\Fravelon\\LastQuake", "file", std::nullopt},
    };
    // The streamed path and name show which case failed, since one message covers them all.
    for (const auto& c : cases)
        EXPECT_EQ(hive.FindValue(c.key, c.name), c.value) << c.key << " / " << c.name;
    // The continued hex line and the spaced line are not counted as damage.
    EXPECT_FALSE(hive.IsDamaged());
    // HasKey also accepts a key that appears only as an ancestor of a section, here "software",
    // and it ignores case.
    EXPECT_TRUE(hive.HasKey("software"));
    EXPECT_TRUE(hive.HasKey(WindowKey));
    EXPECT_FALSE(hive.HasKey("SOFTWARE\\Fravelon\\LastQuake"));
    // A prefix counts only when it ends at a whole path component, so "Frav" does not match.
    EXPECT_FALSE(hive.HasKey("SOFTWARE\\Frav"));
}

TEST(HiveText, LinesNotUnderstoodAreIgnoredAndKeptAsTheyStand)
{
    // Each line breaks exactly one rule. The cases are a nine-digit dword, an empty dword, a
    // non-hex digit, an empty hex byte, a three-digit byte, an unclosed hex( type, an unclosed
    // quote, text after the closing quote, no '=', "-" as data, an unknown type prefix, an
    // unquoted name, and control bytes.
    const char* damagedLines[] = {
        "\"A\"=dword:123456789",
        "\"A\"=dword:",
        "\"A\"=hex:0g",
        "\"A\"=hex:01,,02",
        "\"A\"=hex:100",
        "\"A\"=hex(2:00",
        "\"A\"=\"unterminated",
        "\"A\"=\"x\" trailing",
        "\"A\"",
        "\"A\"=-",
        "\"A\"=str:x",
        "A=\"1\"",
        "garbage \x01\xff",
    };
    for (const char* damaged : damagedLines) {
        // The damaged line sits between two good values of the same key, so the test also shows
        // that reading goes on with the next line.
        const std::string text = "Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                                 "\"Before\"=\"1\"\n" +
                                 std::string(damaged) +
                                 "\n"
                                 "\"After\"=\"2\"\n";
        HiveText hive = HiveText::Parse(text);
        EXPECT_EQ(hive.FindValue(Key, "A"), std::nullopt) << damaged;
        EXPECT_EQ(hive.FindValue(Key, "Before"), sz("1")) << damaged;
        EXPECT_EQ(hive.FindValue(Key, "After"), sz("2")) << damaged;
        // DamagedLines gives each line as it stands, without its line break.
        EXPECT_EQ(hive.DamagedLines(), std::vector<std::string>{damaged});
        EXPECT_TRUE(hive.IsDamaged());

        ASSERT_TRUE(hive.SetValue(Key, "After", sz("3")));
        // The expected text drops the last four bytes, "\"2\"\n", and appends "\"3\"\n". Only the
        // line that was set changes, and the damaged line stays byte for byte.
        EXPECT_EQ(hive.Text(), text.substr(0, text.size() - 4) + "\"3\"\n") << damaged;
    }
}

TEST(HiveText, ABrokenKeyLineOwnsTheValuesUnderIt)
{
    // The input holds a value before any key, a key line missing its ']', a deletion key ([-...]),
    // an empty path component, an unknown root, and a hex value whose continuation never comes.
    const std::string text = "Windows Registry Editor Version 5.00\n\n"
                             "\"Orphan\"=\"0\"\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                             "\"Lang\"=\"fr\"\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window\n"
                             "\"FormTop\"=\"1\"\n"
                             "[-HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                             "\"Lang\"=\"de\"\n"
                             "[HKEY_CURRENT_USER\\\\SOFTWARE]\n"
                             "[HKEY_NOWHERE\\SOFTWARE\\Fravelon]\n"
                             "\"Lang\"=\"it\"\n"
                             "\"Tail\"=hex:01,\\\n";
    const HiveText hive = HiveText::Parse(text);
    // Lang "de" and "it" sit under damaged key lines. They do not replace "fr" in the section read
    // before them.
    EXPECT_EQ(hive.FindValue(Key, "Lang"), sz("fr"));
    EXPECT_EQ(hive.FindValue(Key, "FormTop"), std::nullopt);
    EXPECT_EQ(hive.FindValue(WindowKey, "FormTop"), std::nullopt);
    // The orphan is found neither under the empty path nor under any later key.
    EXPECT_EQ(hive.FindValue("", "Orphan"), std::nullopt);
    // Only the broken key lines are listed. The values under them are skipped without being
    // reported on their own, while the orphan and the unfinished hex line are reported.
    EXPECT_EQ(hive.DamagedLines(),
              (std::vector<std::string>{"\"Orphan\"=\"0\"", "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window",
                                        "[-HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]", "[HKEY_CURRENT_USER\\\\SOFTWARE]",
                                        "[HKEY_NOWHERE\\SOFTWARE\\Fravelon]", "\"Tail\"=hex:01,\\"}));
    // Nothing was set, so Text returns the input unchanged, damaged lines included.
    EXPECT_EQ(hive.Text(), text);
}

TEST(HiveText, AHandWrittenFileChangesOnlyInTheLinesSet)
{
    // The input holds a byte order mark, CRLF breaks, comment lines, an HKEY_LOCAL_MACHINE
    // section, a lowercase path, an indented value spaced around '=', continued hex, and no break
    // after the last line.
    const std::string before = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                               "; my settings, edited by hand\r\n"
                               "\r\n"
                               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Fravelon]\r\n"
                               "\"FormTop\"=\"999\"\r\n"
                               "\r\n"
                               "[HKEY_CURRENT_USER\\software\\fravelon\\window]\r\n"
                               "  \"formtop\" = dword:00000001   \r\n"
                               "; keep this comment\r\n"
                               "\"Other\"=hex:01,\\\r\n"
                               "      02\r\n"
                               "\r\n"
                               "\r\n"
                               "; about the next key\r\n"
                               "[HKEY_CURRENT_USER\\Elsewhere]\r\n"
                               "\"X\"=\"y\"";
    HiveText hive = HiveText::Parse(before);
    // None of these features counts as damage.
    ASSERT_FALSE(hive.IsDamaged());
    // The match is the lowercase HKEY_CURRENT_USER section. Its whole line, indentation and
    // trailing blanks included, becomes one plain line that keeps the file's spelling "formtop",
    // while the HKEY_LOCAL_MACHINE "999" stays.
    ASSERT_TRUE(hive.SetValue(WindowKey, "FormTop", sz("182")));
    // A new name goes after the section's last value line, which is the continuation "      02",
    // and before the blank lines and the comment that lead into the next key.
    ASSERT_TRUE(hive.SetValue(WindowKey, "FormLeft", sz("40")));
    // Neither key exists yet, so each gets a new section at the end in call order. Each new
    // section takes the file's CRLF and is wrapped in blank lines, its path reuses the spelling
    // already in the file ("software\\fravelon"), and the unterminated "X"="y" line first receives
    // its break.
    ASSERT_TRUE(hive.SetValue("SOFTWARE\\Fravelon\\LastQuake", "file", sz("/home/me/dm.frv")));
    ASSERT_TRUE(hive.SetValue(Key, "Lang", sz("fr")));
    EXPECT_EQ(hive.Text(), "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                           "; my settings, edited by hand\r\n"
                           "\r\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Fravelon]\r\n"
                           "\"FormTop\"=\"999\"\r\n"
                           "\r\n"
                           "[HKEY_CURRENT_USER\\software\\fravelon\\window]\r\n"
                           "\"formtop\"=\"182\"\r\n"
                           "; keep this comment\r\n"
                           "\"Other\"=hex:01,\\\r\n"
                           "      02\r\n"
                           "\"FormLeft\"=\"40\"\r\n"
                           "\r\n"
                           "\r\n"
                           "; about the next key\r\n"
                           "[HKEY_CURRENT_USER\\Elsewhere]\r\n"
                           "\"X\"=\"y\"\r\n"
                           "\r\n"
                           "[HKEY_CURRENT_USER\\software\\fravelon\\LastQuake]\r\n"
                           "\"file\"=\"/home/me/dm.frv\"\r\n"
                           "\r\n"
                           "[HKEY_CURRENT_USER\\software\\fravelon]\r\n"
                           "\"Lang\"=\"fr\"\r\n"
                           "\r\n");
    // Rereading with yet another case finds the rewritten line, so the old dword line is gone.
    EXPECT_EQ(HiveText::Parse(hive.Text()).FindValue(WindowKey, "FORMTOP"), sz("182"));
}

TEST(HiveText, ANewHiveIsAnExportOfItsKeys)
{
    // A default hive's text is the header and a blank line with LF breaks.
    HiveText hive;
    ASSERT_TRUE(hive.AddKey(Key));
    // Adding an existing key again succeeds without writing a second section.
    ASSERT_TRUE(hive.AddKey(Key));
    // SetValue creates a missing section, here after Key's, and writes under HKEY_CURRENT_USER
    // with the spelling passed.
    ASSERT_TRUE(hive.SetValue(WindowKey, "FormTop", sz("182")));
    ASSERT_TRUE(hive.SetValue(WindowKey, "FormState", sz("0")));
    // Lang joins the earlier Key section ahead of the Window section, and an empty string is
    // written as "".
    ASSERT_TRUE(hive.SetValue(Key, "Lang", sz("")));
    EXPECT_EQ(hive.Text(), "Windows Registry Editor Version 5.00\n"
                           "\n"
                           "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                           "\"Lang\"=\"\"\n"
                           "\n"
                           "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\n"
                           "\"FormTop\"=\"182\"\n"
                           "\"FormState\"=\"0\"\n"
                           "\n");
}

TEST(HiveText, EveryValueMakesTheRoundTripWithoutBreakingTheFile)
{
    // Every byte from 0 to 255, so string and binary data must survive zeros, line breaks, control
    // bytes and byte runs that are not UTF-8.
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += static_cast<char>(i);
    // Beyond plain values, the cases include a string with embedded line breaks and a whole key
    // line that must not open a key, a string holding a zero, a DWord of only two bytes, type
    // 0xFFFFFFFF, and RegType::None with no data.
    const RegistryValue values[] = {
        sz("plain"),
        sz(""),
        sz("C:\\Quake2\\\"baseq2\"\\"),
        sz("two\nlines\r\n[HKEY_CURRENT_USER\\Evil]"),
        sz(std::string("zero\0byte", 9)),
        sz("caf\xC3\xA9 \xF0\x9F\x98\x80"),
        sz("latin1 caf\xE9 \xED\xB2\x80"),
        sz(allBytes),
        {RegType::DWord, std::string("\xff\0\0\x80", 4)},
        {RegType::DWord, "\x01\x02"},
        {RegType::Binary, allBytes},
        {RegType::ExpandString, std::string("%HOME%\\q2\0", 10)},
        {RegType::MultiString, std::string("a\0b\0\0", 5)},
        {RegType::QWord, std::string("\x01\0\0\0\0\0\0\0", 8)},
        {0xFFFFFFFF, "x"},
        {RegType::None, ""},
    };
    for (const RegistryValue& value : values) {
        HiveText hive;
        // The name holds quotes, a backslash and blanks, so it needs the same escaping as string
        // data. It is read back below in another case.
        ASSERT_TRUE(hive.SetValue(WindowKey, "Value \"quoted\" \\ name", value));
        // A value after it shows that the first value's written form neither swallows nor damages
        // the next line.
        ASSERT_TRUE(hive.SetValue(WindowKey, "Next", sz("after")));
        const HiveText reread = HiveText::Parse(hive.Text());
        EXPECT_FALSE(reread.IsDamaged()) << hive.Text();
        EXPECT_EQ(reread.FindValue(WindowKey, "value \"QUOTED\" \\ name"), value) << hive.Text();
        EXPECT_EQ(reread.FindValue(WindowKey, "Next"), sz("after"));
        EXPECT_FALSE(reread.HasKey("Evil"));
        // Reparsing and printing with no changes gives the same text, so the written form is
        // stable.
        EXPECT_EQ(reread.Text(), hive.Text());
    }
}

TEST(HiveText, RefusesWhatCannotBeWritten)
{
    HiveText hive;
    const std::string before = hive.Text();
    // The refused cases are a name with a line break, an empty path component, a leading or
    // trailing backslash, and a path with CR LF.
    EXPECT_FALSE(hive.SetValue(Key, "line\nbreak", sz("x")));
    EXPECT_FALSE(hive.SetValue("SOFTWARE\\\\Fravelon", "x", sz("x")));
    EXPECT_FALSE(hive.SetValue("\\SOFTWARE", "x", sz("x")));
    EXPECT_FALSE(hive.SetValue("SOFTWARE\\", "x", sz("x")));
    EXPECT_FALSE(hive.AddKey("SOFTWARE\\a\r\nb"));
    // Refused calls leave the text as it was.
    EXPECT_EQ(hive.Text(), before);
}

TEST(HiveText, ReplacingAValueKeepsItsPlaceAndSpelling)
{
    // The last line has no break.
    HiveText hive = HiveText::Parse("Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                                    "\"lang\"=dword:00000001\n"
                                    "\"Last\"=\"1\"");
    // The replaced line keeps the name's spelling "lang" and its place, and a dword may become a
    // string.
    ASSERT_TRUE(hive.SetValue(Key, "LANG", sz("fr")));
    // Replacing the unterminated last line does not add a break to it.
    ASSERT_TRUE(hive.SetValue(Key, "LAST", sz("2")));
    EXPECT_EQ(hive.Text(), "Windows Registry Editor Version 5.00\n\n"
                           "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                           "\"lang\"=\"fr\"\n"
                           "\"Last\"=\"2\"");
    // Appending first ends the old last line with the file's "\n", then writes the new line with
    // its own break.
    ASSERT_TRUE(hive.SetValue(Key, "New", sz("3")));
    EXPECT_EQ(hive.Text(), "Windows Registry Editor Version 5.00\n\n"
                           "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                           "\"lang\"=\"fr\"\n"
                           "\"Last\"=\"2\"\n"
                           "\"New\"=\"3\"\n");
}

TEST(HiveText, WritingAfterAnUnfinishedLastLineChangesNoValue)
{
    // Each ending leaves the last line unfinished: a lone CR, no break, a hex line waiting for its
    // continuation, a hex line ending in two backslashes, and a comment ending in a backslash.
    const char* endings[] = {
        "\"FormTop\"=dword:00000019\r",
        "\"FormTop\"=dword:00000019",
        "\"FormTop\"=dword:00000019\n\"Tail\"=hex:01,\\",
        "\"FormTop\"=dword:00000019\n\"Tail\"=hex:01,\\\\",
        "\"FormTop\"=dword:00000019\n; comment \\",
    };
    for (const char* ending : endings) {
        const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                                 "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\r\n" +
                                 std::string(ending);
        HiveText hive = HiveText::Parse(text);
        // Writes to the same key and to a new key must not join the unfinished line. FormTop still
        // reads back as 0x19 in four little-endian bytes.
        ASSERT_TRUE(hive.SetValue(WindowKey, "FormLeft", sz("5")));
        ASSERT_TRUE(hive.SetValue(Key, "Lang", sz("fr")));
        const HiveText reread = HiveText::Parse(hive.Text());
        EXPECT_EQ(reread.FindValue(WindowKey, "FormTop"), (RegistryValue{RegType::DWord, std::string("\x19\0\0\0", 4)}))
            << ending;
        EXPECT_EQ(reread.FindValue(WindowKey, "FormLeft"), sz("5")) << ending;
        EXPECT_EQ(reread.FindValue(Key, "Lang"), sz("fr")) << ending;
        // The last line starts after the final '\n'. It must appear unchanged in the new text,
        // wherever it ends up.
        const std::string lastLine = text.substr(text.rfind('\n') + 1);
        EXPECT_NE(hive.Text().find(lastLine), std::string::npos) << ending;
    }
}

TEST(HiveText, HexDataCutShortAtTheEndStayLastAndNeverBecomeAValue)
{
    // The first is the 36-byte input of the hive fuzzer: a blank line after it would complete the data as "hex:".
    const char* files[] = {
        "[HKEY_CURRENT_USER]\n\"\"=hex:\\",
        "[HKEY_CURRENT_USER]\n\"\"=hex:\\\n",
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER]\r\n\"\"=hex:\\  \r\n",
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"A\"=\"1\"\n\"\"=hex:01,\\\n  02,\\",
        "\"\"=hex:\\",
        // Lines outside any key stay there: only the cut-short data go after the new lines.
        "Windows Registry Editor Version 5.00\n\n\"Lang\"=\"outside\"\n\"\"=hex:\\",
    };
    for (const char* file : files) {
        const std::string text = file;
        // The cut-short data run from the last `""=hex:` to the end of the input.
        const std::string unfinished = text.substr(text.rfind("\"\"=hex:"));
        HiveText hive = HiveText::Parse(text);
        ASSERT_TRUE(hive.SetValue(Key, "Lang", sz("fr"))) << text;
        // The empty path is accepted as a key.
        ASSERT_TRUE(hive.SetValue("", "Root", sz("r"))) << text;
        const HiveText reread = HiveText::Parse(hive.Text());
        // Even with new lines written around them, the cut-short data never become a value with
        // the empty name.
        EXPECT_EQ(reread.FindValue("", ""), std::nullopt) << hive.Text();
        EXPECT_EQ(reread.FindValue(Key, "Lang"), sz("fr")) << hive.Text();
        EXPECT_EQ(reread.FindValue("", "Root"), sz("r")) << hive.Text();
        // The text still ends with the cut-short data, so no written line can follow them and
        // complete them.
        EXPECT_TRUE(hive.Text().ends_with(unfinished)) << hive.Text();
        // Printing the reread again changes nothing, and the same lines are reported.
        EXPECT_EQ(reread.Text(), hive.Text());
        EXPECT_EQ(reread.DamagedLines(), hive.DamagedLines());
    }
}

TEST(HiveText, ALineNotUnderstoodReadsTheSameOnceAWriteEndsIt)
{
    // Last lines without a final LF: plain, with a CR, with a blank and a CR, and a broken key
    // line with a CR.
    for (const char* last : {"garbage", "garbage\r", "garbage \r", "[HKEY_NOWHERE\r"}) {
        const std::string text =
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n" + std::string(last);
        HiveText hive = HiveText::Parse(text);
        // The write must end the last line. The reread reports the same damaged lines as the
        // original, so ending the line neither repairs it nor changes how it reads.
        ASSERT_TRUE(hive.SetValue(WindowKey, "FormTop", sz("1")));
        const HiveText reread = HiveText::Parse(hive.Text());
        EXPECT_EQ(reread.DamagedLines(), HiveText::Parse(text).DamagedLines()) << hive.Text();
        // A line ending in CR is completed with a LF into a CRLF. A line without one is found as
        // it stands.
        EXPECT_NE(hive.Text().find(std::string(last) + (std::string(last).ends_with('\r') ? "\n" : "")),
                  std::string::npos);
    }
}

TEST(HiveText, TheLastOfTwoEqualNamesIsTheValue)
{
    HiveText hive = HiveText::Parse("Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                                    "\"Lang\"=\"fr\"\n"
                                    "\n"
                                    "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n"
                                    "\"LANG\"=\"de\"\n");
    // The path appears twice, and the later "LANG" wins over the earlier "Lang".
    EXPECT_EQ(hive.FindValue(Key, "lang"), sz("de"));
    ASSERT_TRUE(hive.SetValue(Key, "Lang", sz("it")));
    // After the write, the value read is the new one, whichever line held it.
    EXPECT_EQ(HiveText::Parse(hive.Text()).FindValue(Key, "lang"), sz("it"));
}

TEST(HiveText, AFileWithoutHeaderIsReadAndGetsOne)
{
    HiveText hive = HiveText::Parse("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\"Lang\"=\"fr\"\n");
    EXPECT_EQ(hive.FindValue(Key, "Lang"), sz("fr"));
    // A missing header is reported and counts as damage, yet the values are still read.
    EXPECT_TRUE(hive.HeaderMissing());
    EXPECT_TRUE(hive.IsDamaged());
    // Text puts the standard header and a blank line in front, with the file's LF breaks.
    EXPECT_EQ(hive.Text(), "Windows Registry Editor Version 5.00\n\n"
                           "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\"Lang\"=\"fr\"\n");
    EXPECT_FALSE(HiveText::Parse(hive.Text()).IsDamaged());
}

TEST(HiveText, AUtf16ExportIsReadAsText)
{
    const std::string utf8 = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\r\n"
                             "\"file\"=\"C:\\\\Jeux\\\\\xC3\xA9t\xC3\xA9.frv\"\r\n\r\n";
    // "\xFF\xFE" is the UTF-16LE byte order mark, followed by the whole export in UTF-16LE.
    const HiveText hive = HiveText::Parse("\xFF\xFE" + TextToUtf16Le(utf8));
    EXPECT_EQ(hive.FindValue("SOFTWARE\\Fravelon\\LastQuake", "file"), sz("C:\\Jeux\\\xC3\xA9t\xC3\xA9.frv"));
    // Reencoded reports the conversion. Text gives the UTF-8 form without the byte order mark.
    EXPECT_TRUE(hive.Reencoded());
    EXPECT_EQ(hive.Text(), utf8);
}

TEST(HiveText, EmptyOrBlankFilesAreNewHives)
{
    // Empty text, only line breaks, or only blanks are not damage even without a header, and their
    // text becomes that of a default hive.
    for (const char* text : {"", "\n\n", " \r\n\t"}) {
        const HiveText hive = HiveText::Parse(text);
        EXPECT_FALSE(hive.IsDamaged());
        EXPECT_EQ(hive.Text(), HiveText().Text());
    }
}

} // namespace
} // namespace frv::formats
