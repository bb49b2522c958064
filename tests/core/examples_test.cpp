// The example profiles that come with the program: each loads, composes through fravelon-cli, and holds its mod's
// whole dmflags table with the values of the game's own sources.
#include "support/files.h"
#include "support/fresh_profile.h"

#include "quake/composer.h"
#include "quake/flags.h"
#include "quake/profile_file.h"

#include <cstdio>
#include <sys/wait.h>
#include <vector>

namespace frv {
namespace {

// What `fravelon-cli line FILE` prints, and its exit status.
std::pair<std::string, int> cliLine(const std::string& file)
{
    // The CLI path and the file stand in single quotes for the shell, and stderr goes into the
    // same pipe, so an error message shows in the text that is compared.
    const std::string command = std::string("'") + FRV_CLI + "' line '" + file + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {"(popen failed)", -1};
    std::string out;
    char buffer[4096];
    // Reading goes on until fread returns 0, at end of output or on error.
    while (const size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = pclose(pipe);
    // The status counts only when the child exited normally; a child ended by a signal gives -1.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class Examples : public test::FreshProfile {
protected:
    test::TempFolder home;
};

TEST_F(Examples, EachHoldsItsModsWholeFlagTableAndComposes)
{
    // Every mod's flags, then what each mod adds.
    const std::vector<int32_t> everyMod = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
    struct Example {
        const char* file;
        const char* game;
        bool deathmatch;
        bool coop;
        std::vector<int32_t> added;
    };
    const Example examples[] = {
        {"deathmatch.frv", "baseq2", true, false, {}},
        {"ctf.frv", "ctf", true, false, {131072, 262144, 524288}},
        {"coop.frv", "baseq2", false, true, {}},
        {"xatrix.frv", "xatrix", true, false, {65536}},
        {"rogue.frv", "rogue", true, false, {131072, 262144, 524288, 1048576}},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.file);
        const std::string file = std::string(FRV_EXAMPLES_DIR) + "/" + example.file;
        // The table is reset before each load so that flags from the previous example cannot stay
        // in it.
        ResetFlagTable();
        LoadProfile(file);
        EXPECT_EQ(profile->text(ProfileText::Path), "quake2");
        EXPECT_EQ(profile->text(ProfileText::Game), example.game);
        EXPECT_EQ(profile->isChecked(ProfileSwitch::DeathMatch), example.deathmatch);
        EXPECT_EQ(profile->isChecked(ProfileSwitch::Coop), example.coop);

        std::vector<int32_t> expected = everyMod;
        expected.insert(expected.end(), example.added.begin(), example.added.end());
        // The table length must be the 16 shared flags plus the mod's own, so 19 for ctf and 20
        // for rogue.
        ASSERT_EQ(size_t{FlagCount}, expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(Flags[k].Value, expected[k]) << "entry " << k;
            EXPECT_FALSE(Flags[k].Name.empty()) << "entry " << k;
        }
        // Entries past the loaded ones, up to MaxFlags, must stay without a name.
        for (size_t k = expected.size(); k < MaxFlags; ++k)
            EXPECT_TRUE(Flags[k].Name.empty()) << "entry " << k;

        const auto [line, status] = cliLine(file);
        EXPECT_EQ(status, 0) << line;
        // The CLI must print exactly the line composed in this process, followed by a newline.
        EXPECT_EQ(line, BuildCommandLine(CurrentGame) + "\n");
        // rfind starting at position 0 checks that the line begins with the game item.
        EXPECT_EQ(line.rfind(std::string("+set game ") + example.game + " ", 0), 0u) << line;
    }
}

} // namespace
} // namespace frv
