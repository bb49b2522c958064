// Profile files: saving the live profile and the flag table, loading them back, defaults and failures.
#include "quake/profile_file.h"
#include "store/errors.h"
#include "support/files.h"
#include "support/fresh_profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <utility>

namespace frv {
namespace {

using test::fileContent;
using test::FileSizeLimit;
using test::ScratchFolder;
using test::writeFile;

class ProfileFile : public test::FreshProfile {
protected:
    // Fills every text field, every switch and the first three flags. Exec and TimeLimit are empty
    // to show that an empty value is written as "Key=". MaxClients holds text that is no number,
    // and it is saved as it stands.
    void fillSample()
    {
        profile->setText(ProfileText::Path, "C:\\Quake2\\quake2.exe");
        profile->setText(ProfileText::Game, "ctf");
        profile->setText(ProfileText::Exec, "");
        profile->setText(ProfileText::FragLimit, "20");
        profile->setText(ProfileText::TimeLimit, "");
        profile->setText(ProfileText::MaxClients, "abc");
        profile->setText(ProfileText::PlayerName, "Ranger");
        profile->setText(ProfileText::IPServer, "10.0.0.1:27910");
        profile->setChecked(ProfileSwitch::Dedicated, true);
        profile->setChecked(ProfileSwitch::DeathMatch, true);
        profile->setChecked(ProfileSwitch::Coop, false);
        profile->setChecked(ProfileSwitch::Cheats, false);
        fillFlags({4, 1, -5});
        SetFlagChecked(0, true);
        // The expected text shows fillFlags names entries 0 to 2 "f0", "f1" and "f2".
        SetFlagChecked(31, true); // a free entry keeps its check state too
    }

    // What the Windows API makes of the sample's 108 writes into a new file.
    static std::string sampleAsWindowsWritesIt()
    {
        // The [GAME] keys follow the save's order, not the order fillSample sets them in: the
        // three switches stand between Exec and FragLimit, and Cheats comes last.
        std::string expected = "[GAME]\r\nPath=C:\\Quake2\\quake2.exe\r\nGame=ctf\r\nExec=\r\nDedicated=1\r\n"
                               "DeathMatch=1\r\nCoop=0\r\nFragLimit=20\r\nTimeLimit=\r\nMaxClients=abc\r\n"
                               "PlayerName=Ranger\r\nIPServer=10.0.0.1:27910\r\nCheats=0\r\n[DMFLAGS]\r\n";
        const char* names[] = {"f0", "f1", "f2"};
        const char* values[] = {"4", "1", "-5"};
        // Each of the 32 entries is written, even a free one: an empty name, value 0, and its
        // check state, so entry 31 reads "1".
        for (int n = 0; n < 32; ++n) {
            const std::string k = std::to_string(n);
            expected += "FlagName" + k + "=" + (n < 3 ? names[n] : "") + "\r\n";
            expected += "FlagValue" + k + "=" + (n < 3 ? values[n] : "0") + "\r\n";
            expected += "FlagChecked" + k + "=" + (n == 0 || n == 31 ? "1" : "0") + "\r\n";
        }
        return expected;
    }

    // The state a load of a missing file must leave: empty text fields, "0" in the three numeric
    // fields, every switch off, and all 32 flag entries empty with FlagCount 0.
    void expectStartState()
    {
        for (ProfileText field :
             {ProfileText::Path, ProfileText::Game, ProfileText::Exec, ProfileText::PlayerName, ProfileText::IPServer})
            EXPECT_EQ(profile->text(field), "");
        for (ProfileText field : {ProfileText::FragLimit, ProfileText::TimeLimit, ProfileText::MaxClients})
            EXPECT_EQ(profile->text(field), "0");
        for (ProfileSwitch sw :
             {ProfileSwitch::Dedicated, ProfileSwitch::DeathMatch, ProfileSwitch::Coop, ProfileSwitch::Cheats})
            EXPECT_FALSE(profile->isChecked(sw));
        for (int n = 0; n < 32; ++n) {
            EXPECT_EQ(Flags[static_cast<size_t>(n)].Name, "") << n;
            EXPECT_EQ(Flags[static_cast<size_t>(n)].Value, 0) << n;
            EXPECT_FALSE(FlagChecked(n)) << n;
        }
        EXPECT_EQ(FlagCount, 0);
    }

    // A file with one "DMFLAGS" key set, everything else missing.
    std::string fileWithFlagKey(const std::string& line)
    {
        // The counter gives each call its own file name, so two keys in one test never share a
        // file.
        const std::string path = scratch.path("flag" + std::to_string(++files) + ".frv");
        writeFile(path, "[DMFLAGS]\r\n" + line + "\r\n");
        return path;
    }

    // scratch is declared before path because path is built from it, and members start in
    // declaration order.
    ScratchFolder scratch;
    std::string path = scratch.path("sample.frv");
    int files = 0;
};

TEST_F(ProfileFile, SavedFromScratchLikeTheWindowsApi)
{
    fillSample();
    // Set before the save to show that SaveProfile leaves Modified as it found it.
    Modified = true;
    SaveProfile(path);
    EXPECT_EQ(fileContent(path), sampleAsWindowsWritesIt());
    EXPECT_EQ(profile->caption(), "FRV : " + path);
    EXPECT_TRUE(Modified) << "saving leaves Modified to its caller";

    // Saving the same profile again changes nothing, and a normalised file stays byte for byte.
    const auto inode = test::inodeOf(path);
    // The second save must rewrite the same file in place: the same bytes and the same inode, not
    // a new file put in its place.
    SaveProfile(path);
    EXPECT_EQ(fileContent(path), sampleAsWindowsWritesIt());
    EXPECT_EQ(test::inodeOf(path), inode);
}

TEST_F(ProfileFile, LoadGivesBackWhatWasSaved)
{
    fillSample();
    // 1023 bytes is the most a load keeps (see LongValuesLoadCutTo1023Bytes), so this name
    // survives the round trip whole. Entry 2's name holds "=", ";", "#" and quotes, which must
    // come back as text, not as syntax.
    const std::string longName(1023, 'n');
    Flags[5].Name = longName;
    Flags[5].Value = INT32_MIN;
    Flags[2].Name = "a=b ; #c \"d\" e";
    SaveProfile(path);

    // A new profile and an emptied table make sure every value checked below came from the file;
    // Modified is set so the load can be seen to clear it.
    profile = std::make_unique<MemoryProfile>();
    SetProfileFields(profile.get());
    ResetFlagTable();
    Modified = true;
    LoadProfile(path);

    EXPECT_EQ(profile->text(ProfileText::Path), "C:\\Quake2\\quake2.exe");
    EXPECT_EQ(profile->text(ProfileText::Game), "ctf");
    EXPECT_EQ(profile->text(ProfileText::Exec), "");
    EXPECT_EQ(profile->text(ProfileText::FragLimit), "20");
    EXPECT_EQ(profile->text(ProfileText::TimeLimit), "");
    EXPECT_EQ(profile->text(ProfileText::MaxClients), "abc");
    EXPECT_EQ(profile->text(ProfileText::PlayerName), "Ranger");
    EXPECT_EQ(profile->text(ProfileText::IPServer), "10.0.0.1:27910");
    EXPECT_TRUE(profile->isChecked(ProfileSwitch::Dedicated));
    EXPECT_TRUE(profile->isChecked(ProfileSwitch::DeathMatch));
    EXPECT_FALSE(profile->isChecked(ProfileSwitch::Coop));
    EXPECT_FALSE(profile->isChecked(ProfileSwitch::Cheats));
    EXPECT_EQ(Flags[0].Name, "f0");
    EXPECT_EQ(Flags[1].Value, 1);
    EXPECT_EQ(Flags[2].Name, "a=b ; #c \"d\" e");
    EXPECT_EQ(Flags[2].Value, -5);
    EXPECT_EQ(Flags[5].Name, longName);
    EXPECT_EQ(Flags[5].Value, INT32_MIN);
    EXPECT_TRUE(FlagChecked(0));
    EXPECT_FALSE(FlagChecked(1));
    EXPECT_TRUE(FlagChecked(31));
    // 4 counts the entries with a name: 0, 1, 2 and 5. Entry 31 is checked but has no name.
    EXPECT_EQ(FlagCount, 4);
    EXPECT_EQ(profile->caption(), "FRV : " + path);
    EXPECT_FALSE(Modified);
}

TEST_F(ProfileFile, MissingFileLoadsTheDefaults)
{
    fillSample();
    // An entry that has only a value must be emptied too.
    Flags[7].Value = -1;
    Modified = true;
    LoadProfile(scratch.path("none.frv"));
    expectStartState();
    EXPECT_EQ(profile->caption(), "FRV : " + scratch.path("none.frv"));
    EXPECT_FALSE(Modified);
}

TEST_F(ProfileFile, KeysAreFoundByNameWhereverTheyStand)
{
    // LF line ends, a comment line, section and key names in any case, spaces around brackets and
    // "=", a quoted value, and "Path" with no "=".
    writeFile(path, "; written by hand\n[dmflags]\nflagchecked3 = 1\nFLAGNAME3 = late\n\n"
                    "[ game ]\nFragLimit=\nplayername=\"  Quoted  \"\nDedicated=0x1\nPath\n");
    LoadProfile(path);
    // The expectations show the rules. An empty value gives "", while the missing TimeLimit gives
    // its "0" default. Quotes go but the spaces inside them stay. The bare "Path" reads as empty.
    // "0x1" checks the switch, and names match whatever their case.
    EXPECT_EQ(profile->text(ProfileText::FragLimit), "") << "an empty value is no missing key";
    EXPECT_EQ(profile->text(ProfileText::TimeLimit), "0");
    EXPECT_EQ(profile->text(ProfileText::PlayerName), "  Quoted  ");
    EXPECT_EQ(profile->text(ProfileText::Path), "");
    EXPECT_TRUE(profile->isChecked(ProfileSwitch::Dedicated));
    EXPECT_EQ(Flags[3].Name, "late");
    EXPECT_TRUE(FlagChecked(3));
    EXPECT_EQ(FlagCount, 1);
}

TEST_F(ProfileFile, FlagValuesAndSwitchesReadThroughTheNumberRule)
{
    // A value the table cannot read gives 0. This holds for 4294967295, which does not fit, and
    // for text after digits. "0x" hex is read as well as "$" hex, and single quotes around the
    // value are removed.
    const struct {
        const char* stored;
        int32_t value;
    } values[] = {{"0x1F", 31},      {"$1f", 31}, {"4294967295", 0},
                  {"12abc", 0},      {"-$10", 0}, {"-2147483648", INT32_MIN},
                  {"$FFFFFFFF", -1}, {"", 0},     {"'7'", 7}};
    for (const auto& c : values) {
        LoadProfile(fileWithFlagKey(std::string("FlagValue3=") + c.stored));
        EXPECT_EQ(Flags[3].Value, c.value) << "stored: " << c.stored;
    }

    // Any nonzero number checks the box; words such as "true" or "yes" do not.
    const struct {
        const char* stored;
        bool checked;
    } switches[] = {{"2", true},  {"-1", true},    {"0x10", true}, {"1", true},
                    {"0", false}, {"true", false}, {"yes", false}};
    for (const auto& c : switches) {
        const std::string file = scratch.path("switch" + std::to_string(++files) + ".frv");
        writeFile(file, std::string("[GAME]\r\nDedicated=") + c.stored + "\r\n");
        // The box is set to the opposite state first, so each load must set it one way or the
        // other.
        profile->setChecked(ProfileSwitch::Dedicated, !c.checked);
        LoadProfile(file);
        EXPECT_EQ(profile->isChecked(ProfileSwitch::Dedicated), c.checked) << "stored: " << c.stored;
    }
}

TEST_F(ProfileFile, LoneFlagNameStaysAtItsEntry)
{
    // The three filled entries must be emptied, and the lone name must stay at index 5 rather than
    // move to 0.
    fillFlags({1, 2, 3});
    LoadProfile(fileWithFlagKey("FlagName5=Alone"));
    EXPECT_EQ(Flags[5].Name, "Alone");
    EXPECT_EQ(Flags[0].Name, "");
    EXPECT_EQ(FlagCount, 1);
}

TEST_F(ProfileFile, LongValuesLoadCutTo1023Bytes)
{
    // The name is 1500 bytes long, and only its first 1023 are kept.
    const std::string longName = std::string(1000, 'x') + std::string(500, 'y');
    LoadProfile(fileWithFlagKey("FlagName0=" + longName));
    EXPECT_EQ(Flags[0].Name, longName.substr(0, 1023));
}

TEST_F(ProfileFile, SavingOverAnotherFileKeepsWhatItDoesNotOwn)
{
    if (test::OnWindows)
        GTEST_SKIP() << test::SystemProfileLayout;
    // head holds a comment, another section and an inline ";". tail has LF-only lines and a tab.
    // Both must come through byte for byte, and the unknown Extra key in [GAME] must keep its
    // place ahead of the profile's keys.
    const std::string head = "; my servers\r\n[Other]\r\nx = 1 ; keep\r\n\r\n";
    const std::string tail = "[Tail]\nraw\tline\n\n";
    writeFile(path, head + "[GAME]\r\nExtra=keep\r\nPath=old\r\n[DMFLAGS]\r\nFlagName0=a\r\n\r\n" + tail);
    fillSample();
    SaveProfile(path);

    const std::string after = *fileContent(path);
    EXPECT_EQ(after.substr(0, head.size()), head);
    EXPECT_EQ(after.substr(after.size() - tail.size()), tail);
    EXPECT_NE(after.find("[GAME]\r\nExtra=keep\r\nPath=C:\\Quake2\\quake2.exe\r\nGame=ctf\r\n"), std::string::npos);
    EXPECT_NE(after.find("[DMFLAGS]\r\nFlagName0=f0\r\nFlagValue0=4\r\n"), std::string::npos);
    // The blank line before [Tail] still follows the last key written into [DMFLAGS].
    EXPECT_NE(after.find("FlagChecked31=1\r\n\r\n[Tail]"), std::string::npos);

    // Loading the merged file gives the sample's flags; FlagCount is 3 because the old FlagName0=a
    // was overwritten by "f0".
    ResetFlagTable();
    LoadProfile(path);
    EXPECT_EQ(Flags[2].Value, -5);
    EXPECT_EQ(FlagCount, 3);
}

TEST_F(ProfileFile, NameWithoutFolderIsInThePerUserFolder)
{
    fillSample();
    // A bare name is saved under platform::UserDir(), never in the working directory, and the
    // caption keeps the name as given.
    SaveProfile("plain.frv");
    EXPECT_EQ(fileContent(platform::UserDir() + "/plain.frv"), sampleAsWindowsWritesIt());
    EXPECT_FALSE(fileContent("plain.frv"));
    ResetFlagTable();
    LoadProfile("plain.frv");
    EXPECT_EQ(Flags[0].Name, "f0");
    EXPECT_EQ(profile->caption(), "FRV : plain.frv");
}

TEST_F(ProfileFile, FailedSaveStopsAtTheFailingKeyAndKeepsTheCaption)
{
    fillSample();
    const std::string full = sampleAsWindowsWritesIt();
    // Limit is 400 bytes, well below the length of the full sample text, so the save must fail
    // partway through.
    constexpr size_t Limit = 400;
    if (!FileSizeLimit::Plays)
        GTEST_SKIP() << "no full disk can be played on Windows, which has no limit on a process's file sizes";
    try {
        // The limit lives only inside this try block and ends when the block is left, so the later
        // reads are not limited.
        FileSizeLimit diskFull(Limit);
        SaveProfile(path);
        ADD_FAILURE() << "the save went through";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Ne peut écrire dans " + path);
    }
    const std::string written = fileContent(path).value_or("");
    ASSERT_FALSE(written.empty());
    EXPECT_LE(written.size(), Limit);
    EXPECT_EQ(full.substr(0, written.size()), written) << "the keys before the failing one, in order";
    // nextLineEnd + 2 is where the first key left out would end. For example, if 390 bytes were
    // written and that key is 20 bytes, it ends at 410, past 400. So the save wrote every key that
    // fit.
    const size_t nextLineEnd = full.find("\r\n", written.size());
    EXPECT_GT(nextLineEnd + 2, Limit) << "stopped before a key that fit";
    // After a failed save the caption stays the bare "FRV", not "FRV : " plus the path as after a
    // save that goes through.
    EXPECT_EQ(profile->caption(), "FRV");
}

TEST_F(ProfileFile, FailedSaveIntoReadOnlyFileLeavesItAlone)
{
    const std::string before = "[GAME]\r\nPath=old\r\n";
    writeFile(path, before);
    // The file is made read-only, so the save must throw and leave the file as it was.
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    fillSample();
    EXPECT_THROW(SaveProfile(path), Exception);
    EXPECT_EQ(fileContent(path), before);
    EXPECT_EQ(profile->caption(), "FRV");
}

// The window's check boxes mark the profile modified whenever their state is set, as its click handler does.
class ClickingProfile final : public IProfileFields {
public:
    // A box marks the profile modified each time its state is set, even to the state it already
    // has.
    class Box final : public ICheckBox {
    public:
        bool isChecked() const override { return checked_; }
        void setChecked(bool checked) override
        {
            checked_ = checked;
            Modified = true;
        }

    private:
        bool checked_ = false;
    };
    std::string text(ProfileText field) const override { return plain.text(field); }
    void setText(ProfileText field, const std::string& value) override { plain.setText(field, value); }
    bool isChecked(ProfileSwitch sw) const override { return plain.isChecked(sw); }
    // The switches mark the profile modified the same way the boxes do.
    void setChecked(ProfileSwitch sw, bool checked) override
    {
        plain.setChecked(sw, checked);
        Modified = true;
    }
    ICheckBox& flagBox(int k) override { return boxes[static_cast<size_t>(k)]; }
    void setCaption(const std::string& caption) override { plain.setCaption(caption); }

    // plain stores the texts, switches and caption; boxes hold the flag check states apart from
    // plain, one for each of FlagBoxCount.
    MemoryProfile plain;
    std::array<Box, FlagBoxCount> boxes;
};

// A window whose first field set runs `onFirstText`, as if another program saved the file during the load.
class InterruptedProfile final : public IProfileFields {
public:
    std::string text(ProfileText field) const override { return plain.text(field); }
    void setText(ProfileText field, const std::string& value) override
    {
        // The callback is swapped for nullptr before it runs, so it fires only once, before the
        // first field is stored.
        if (onFirstText)
            std::exchange(onFirstText, nullptr)();
        plain.setText(field, value);
    }
    bool isChecked(ProfileSwitch sw) const override { return plain.isChecked(sw); }
    void setChecked(ProfileSwitch sw, bool checked) override { plain.setChecked(sw, checked); }
    ICheckBox& flagBox(int k) override { return plain.flagBox(k); }
    void setCaption(const std::string& caption) override { plain.setCaption(caption); }

    MemoryProfile plain;
    std::function<void()> onFirstText;
};

TEST_F(ProfileFile, ALoadReadsOneVersionOfTheFileHoweverLarge)
{
    if (test::OnWindows)
        GTEST_SKIP()
            << "the system's profile API reads the file anew at each call on Windows: a load while another program "
               "rewrites the file can mix two versions";
    // The second is larger than the cache of parsed files holds.
    for (size_t padding : {size_t{0}, size_t{40} << 20}) {
        SCOPED_TRACE(padding);
        fillSample();
        SaveProfile(path);
        if (padding > 0) {
            // The second round appends a [Notes] section of 40 MiB of ";" after the saved profile.
            std::ofstream(path, std::ios::binary | std::ios::app) << "[Notes]\r\n" << std::string(padding, ';');
        }
        InterruptedProfile window;
        // Rewrites the file with other values just as the load sets its first field. The checks
        // below expect every field and flag from the version the load began with.
        window.onFirstText = [&] {
            writeFile(path, "[GAME]\r\nPath=other\r\nGame=dm\r\nPlayerName=Other\r\n[DMFLAGS]\r\nFlagName0=x\r\n");
        };
        SetProfileFields(&window);
        LoadProfile(path);
        EXPECT_EQ(window.text(ProfileText::Path), "C:\\Quake2\\quake2.exe");
        EXPECT_EQ(window.text(ProfileText::Game), "ctf");
        EXPECT_EQ(window.text(ProfileText::PlayerName), "Ranger");
        EXPECT_EQ(Flags[0].Name, "f0");
        EXPECT_EQ(Flags[2].Value, -5);
        // Gives the fixture's own profile back, since window goes out of scope at the end of this
        // round.
        SetProfileFields(profile.get());
    }
}

TEST_F(ProfileFile, LoadClearsModifiedAfterTheBoxesAreSet)
{
    fillSample();
    SaveProfile(path);
    ClickingProfile window;
    SetProfileFields(&window);
    // ClickingProfile marks the profile modified while the load sets its boxes. Modified ends
    // false only if the load clears it after every box is set.
    LoadProfile(path);
    EXPECT_TRUE(window.boxes[0].isChecked());
    EXPECT_FALSE(Modified);
}

} // namespace
} // namespace frv
