// INI files that are not what they should be: random bytes, NULs, odd line ends, huge lines. No crash, no
// data lost, defaults where nothing parses, and memory that stays a small multiple of the file's size.
#include "lang/language_file.h"
#include "platform/private_profile.h"
#include "platform/user_dir.h"
#include "quake/profile_file.h"
#include "store/errors.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/fresh_profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <unistd.h>

namespace frv {
namespace {

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;
using test::fileContent;
using test::ScratchFolder;
using test::writeFile;

// expectDefaultsLoaded checks the signs of a default profile: empty path, frag limit "0", cheats
// off, all 32 flag names empty and a count of 0.
class IniRobustness : public test::FreshProfile {
protected:
    void expectDefaultsLoaded()
    {
        EXPECT_EQ(profile->text(ProfileText::Path), "");
        EXPECT_EQ(profile->text(ProfileText::FragLimit), "0");
        EXPECT_FALSE(profile->isChecked(ProfileSwitch::Cheats));
        for (int n = 0; n < 32; ++n)
            EXPECT_EQ(Flags[static_cast<size_t>(n)].Name, "");
        EXPECT_EQ(FlagCount, 0);
    }

    ScratchFolder scratch;
};

// Seeding mt19937 makes the bytes the same on every run, so a failing case repeats exactly. Each
// draw gives its low byte.
std::string randomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Each garbage file must load as defaults, clearing the stale name set in entry 4 beforehand. A
// later write of GAME/Path must then succeed and read back, except in the broken UTF-16 case,
// where it fails and the default comes back. In every case the old bytes must still open the file.
TEST_F(IniRobustness, GarbageLoadsDefaultsAndStillTakesWrites)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"random", randomBytes(1 << 20, 7)},
        {"nul", std::string(1 << 16, '\0')},
        {"breaks", std::string(1 << 16, '\r') + std::string(1 << 16, '\n')},
        {"brackets", std::string(1 << 16, '[') + std::string(1 << 16, ']')},
        {"equals", std::string(1 << 16, '=')},
        {"blanks", std::string(1 << 16, '\t') + "\v\f "},
        {"bom only", "\xEF\xBB\xBF"},
        {"utf16 odd", std::string("\xFF\xFE\x00\xD8[", 5)}, // a broken character: no write could keep it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.path(std::string(c.name) + ".frv");
        writeFile(path, c.bytes);
        Flags[4].Name = "stale";
        LoadProfile(path);
        expectDefaultsLoaded();

        // Only the "utf16 odd" case is built to start with this little-endian mark.
        const bool utf16 = c.bytes.rfind("\xFF\xFE", 0) == 0;
        EXPECT_EQ(WritePrivateProfileString("GAME", "Path", "written", path), !utf16);
        EXPECT_EQ(GetPrivateProfileString("GAME", "Path", "d", 1024, path), utf16 ? "d" : "written");
        EXPECT_EQ(GetPrivateProfileString("GAME", "Game", "d", 1024, path), "d");
        const std::string after = fileContent(path).value_or("");
        EXPECT_EQ(after.substr(0, c.bytes.size()), c.bytes) << "the old bytes are all kept";
    }
}

// The saved profile is turned into a CR-only file and loaded again. Its values must come back, and
// writes to the existing GAME section and to a new section must keep the file free of LF bytes.
TEST_F(IniRobustness, CrOnlyProfileLoadsAndStaysCrOnly)
{
    fillFlags({1, 2});
    profile->setText(ProfileText::PlayerName, "Old Mac");
    const std::string path = scratch.path("mac.frv");
    SaveProfile(path);
    std::string crOnly = *fileContent(path);
    // Erasing at at + 1 removes the LF after each CR. The next search starts at at + 1, which now
    // holds the following byte.
    for (size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at + 1))
        crOnly.erase(at + 1, 1);
    writeFile(path, crOnly);

    ResetFlagTable();
    LoadProfile(path);
    EXPECT_EQ(profile->text(ProfileText::PlayerName), "Old Mac");
    EXPECT_EQ(Flags[1].Value, 2);
    EXPECT_EQ(FlagCount, 2);

    ASSERT_TRUE(WritePrivateProfileString("GAME", "New", "key", path));
    ASSERT_TRUE(WritePrivateProfileString("Added", "k", "v", path));
    EXPECT_EQ(fileContent(path)->find('\n'), std::string::npos);
    EXPECT_EQ(GetPrivateProfileString("GAME", "New", "d", 1024, path), "key");
    EXPECT_EQ(GetPrivateProfileString("Added", "k", "d", 1024, path), "v");
}

// Writes `size` bytes made by repeating `pattern` after `head`, without holding them in memory.
void writeLargeFile(const std::string& path, const std::string& head, const std::string& pattern, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // In a void function ASSERT_NE returns on failure, so a null file is never written.
    ASSERT_NE(file, nullptr);
    std::fwrite(head.data(), 1, head.size(), file);
    std::string chunk;
    // The pattern is repeated to at least 64 KiB so each fwrite is large. The final write is cut
    // to reach exactly size bytes, possibly mid-pattern.
    while (chunk.size() < (1 << 16))
        chunk += pattern;
    size_t done = head.size();
    while (done < size) {
        const size_t n = std::min(chunk.size(), size - done);
        std::fwrite(chunk.data(), 1, n, file);
        done += n;
    }
    std::fclose(file);
}

// Each huge file is read in a child process, whose peak memory growth must stay within
// allowedFactor times the file size plus 8 MiB. Both reads must return their expected values, or
// the child counts as failed. The 64 MiB line returns its first 1023 'x' bytes, and "nothing but
// headers" is allowed a factor of 6.
TEST_F(IniRobustness, HugeFilesReadWithinAFewTimesTheirSize)
{
#ifdef FRV_UNDER_ASAN
    GTEST_SKIP() << "the sanitizer's shadow memory hides what reading costs";
#endif
    constexpr size_t MiB = size_t{1} << 20;
    const struct {
        const char* name;
        std::string head;
        std::string pattern;
        size_t size;
        long allowedFactor;
        std::string expected;
    } cases[] = {
        {"one line of 64 MiB", "[GAME]\r\nPath=", "x", 64 * MiB, 2, std::string(1023, 'x')},
        {"nothing but headers", "", "[a]\n", 8 * MiB, 6, "d"},
        {"short entries", "[GAME]\n", "k\n", 8 * MiB, 2, "d"},
        {"random bytes", "", randomBytes(MiB, 11), 8 * MiB, 2, "d"},
        {"utf-16", "\xFF\xFE", std::string("[\0a\0]\0\n\0", 8), 8 * MiB, 3, "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.path("huge.ini");
        writeLargeFile(path, c.head, c.pattern, c.size);
        const long growth = test::peakGrowthInChild([&] {
            return GetPrivateProfileString("GAME", "Path", "d", 1024, path) == c.expected &&
                   GetPrivateProfileString("a", "missing", "d", 1024, path) == "d";
        });
        ASSERT_GE(growth, 0) << "the child failed";
        // For the 64 MiB line at factor 2, this allows 136 MiB.
        EXPECT_LE(growth, c.allowedFactor * static_cast<long>(c.size) + static_cast<long>(8 * MiB))
            << "grew by " << growth / static_cast<long>(MiB) << " MiB";
        std::filesystem::remove(path);
    }
}

// A file of exactly MaxPrivateProfileBytes passes the check, and one byte more is TooLarge. The
// oversized profile and language file must load as defaults within 8 MiB of growth. Writes must
// then fail, false for the profile and an Exception for the language, leaving each file's size and
// head unchanged.
TEST_F(IniRobustness, FilesOverTheLimitAreNeitherReadNorWritten)
{
    const std::string path = scratch.path("huge.frv");
    const std::string language = platform::UserDir() + "/" + LanguageFileName;
    const std::string profileHead = "[GAME]\r\nPath=big\r\nGame=ctf\r\n";
    const std::string languageHead = "[LANG_xx]\r\nMENU1=&Fichier\r\n";
    // Sparse files: the size without the disk space.
    const auto makeFile = [](const std::string& file, const std::string& head, off_t size) {
        writeFile(file, head);
        // truncate extends the file to size with its head kept at the start. Inside the lambda,
        // ASSERT_EQ returns only from the lambda.
        ASSERT_EQ(::truncate(file.c_str(), size), 0);
    };
    makeFile(path, profileHead, platform::MaxPrivateProfileBytes);
    EXPECT_EQ(platform::CheckPrivateProfile(path), platform::ReadStatus::Ok);

    makeFile(path, profileHead, platform::MaxPrivateProfileBytes + 1);
    // The language file is over the limit too, so ReadLanguage must fall back to its default
    // texts.
    makeFile(language, languageHead, platform::MaxPrivateProfileBytes + 1);
    EXPECT_EQ(platform::CheckPrivateProfile(path), platform::ReadStatus::TooLarge);
    const long growth = test::peakGrowthInChild([&] {
        LoadProfile(path);
        return profile->text(ProfileText::Path).empty() && profile->text(ProfileText::Game).empty() &&
               GetPrivateProfileString("GAME", "Path", "d", 1024, path) == "d" &&
               ReadLanguage("xx")[0] == LanguageKeys[0].defaultText;
    });
    ASSERT_GE(growth, 0) << "the child failed";
#ifndef FRV_UNDER_ASAN
    EXPECT_LE(growth, 8L << 20) << "grew by " << (growth >> 20) << " MiB";
#endif

    EXPECT_FALSE(WritePrivateProfileString("GAME", "Path", "small", path));
    EXPECT_THROW(WriteLanguage("xx", LanguageTexts{}), Exception);
    // Both files must keep their oversized length and their original first bytes.
    for (const auto& [file, head] : {std::pair{path, profileHead}, std::pair{language, languageHead}}) {
        EXPECT_EQ(std::filesystem::file_size(file), static_cast<uintmax_t>(platform::MaxPrivateProfileBytes + 1));
        std::string start(head.size(), '\0');
        std::ifstream(file, std::ios::binary).read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, head);
    }
}

} // namespace
} // namespace frv
