// The main window's settings: what start-up reads and applies, in which order, where an error stops it, and what
// the close writes.
#include "settings/window_settings.h"
#include "store/errors.h"
#include "support/settings_hive.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace frv {
namespace {

using test::errorOf;
using test::hiveOf;
using test::readFile;
using test::TempFolder;
using test::writeFile;
namespace fs = std::filesystem;
using namespace std::string_literals;

// The lines every hive begins with, prepended to each expected file.
const std::string& Header = test::HiveHeaderLines;
const std::string WindowBlock = "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\n";

// A main window that records every change made to it.
class RecordingWindow : public IMainWindowSettings {
public:
    // These defaults reappear in the expected changes of a first start, which shows restoring
    // falls back to the window's current values.
    TWindowState state = wsNormal;
    int32_t topValue = 100, leftValue = 200, widthValue = 640, heightValue = 480;
    std::string profileFile;
    // Every setter appends one entry in call order, so a test checks both what was applied and in
    // which sequence.
    std::vector<std::string> changes;
    // Runs inside currentProfileFile, letting a test alter the hive after the close has read the
    // placement and before it reads the profile file.
    std::function<void()> beforeProfileFileIsRead;

    TWindowState windowState() const override { return state; }
    void setWindowState(TWindowState value) override
    {
        state = value;
        // The state is logged as a number, so "state 2" is wsMaximized and "state 1" is
        // wsMinimized, going by the cases below.
        changes.push_back("state " + std::to_string(value));
    }
    int32_t top() const override { return topValue; }
    void setTop(int32_t value) override { record("top", topValue, value); }
    int32_t left() const override { return leftValue; }
    void setLeft(int32_t value) override { record("left", leftValue, value); }
    int32_t width() const override { return widthValue; }
    void setWidth(int32_t value) override { record("width", widthValue, value); }
    int32_t height() const override { return heightValue; }
    void setHeight(int32_t value) override { record("height", heightValue, value); }
    std::string currentProfileFile() const override
    {
        if (beforeProfileFileIsRead)
            beforeProfileFileIsRead();
        return profileFile;
    }
    void setCurrentProfileFile(const std::string& fileName) override
    {
        profileFile = fileName;
        changes.push_back("file " + fileName);
    }

private:
    // Updates the field as well as logging, so a later getter returns what was set.
    void record(const char* what, int32_t& field, int32_t value)
    {
        field = value;
        changes.push_back(std::string(what) + " " + std::to_string(value));
    }
};

TEST(WindowSettings, AFirstStartKeepsTheWindowAsDesignedAndCreatesTheKey)
{
    TempFolder folder;
    RecordingWindow window;
    // With no stored values, every setter is still called, with the current values, and the file
    // is applied last with an empty name.
    RestoreMainWindowSettings(window);
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"state 0", "top 100", "left 200", "width 640", "height 480", "file "}));
    EXPECT_EQ(readFile(hiveOf(folder)), Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\n");
    // An absent language gives an empty code.
    EXPECT_EQ(ReadLanguageCode(), "");
}

TEST(WindowSettings, TheStoredStateDecidesWhetherTheBoundsAreRead)
{
    const std::string bounds =
        "\"FormTop\"=\"0x20\"\n\"FormLeft\"=\"abc\"\n\"FormWidth\"=\"\"\n\"FormHeight\"=\"-300\"\n";
    // Top reads 0x20 as 32. "abc" and an empty text fall back to the current 200 and 640. -300
    // passes unchecked.
    const std::vector<std::string> boundsRead = {"top 32", "left 200", "width 640", "height -300"};
    const struct {
        const char* state;
        TWindowState initial;
        std::vector<std::string> stateChange;
        bool boundsApplied;
    } cases[] = {
        {"\"2\"", wsNormal, {"state 2"}, false},
        {"\"258\"", wsNormal, {"state 2"}, false},
        {"\"$102\"", wsNormal, {"state 2"}, false},
        {"\"1\"", wsNormal, {"state 1"}, true},
        {"\"0\"", wsMaximized, {"state 0"}, true},
        {"\"3\"", wsNormal, {}, true},
        {"\"-1\"", wsNormal, {}, true},
        {"\"3\"", wsMaximized, {}, false},
        {"\"abc\"", wsMaximized, {"state 2"}, false},
        {"\"\"", wsMinimized, {"state 1"}, true},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        writeFile(hiveOf(folder),
                  Header + WindowBlock + "\"FormState\"=" + c.state + "\n" + bounds +
                      "\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\n\"file\"=\"/q2/dm.frv\"\n");
        RecordingWindow window;
        window.state = c.initial;
        RestoreMainWindowSettings(window);
        std::vector<std::string> expected = c.stateChange;
        if (c.boundsApplied)
            expected.insert(expected.end(), boundsRead.begin(), boundsRead.end());
        // The profile file is applied in every case, after the state and any bounds.
        expected.push_back("file /q2/dm.frv");
        EXPECT_EQ(window.changes, expected) << c.state << " from state " << int(c.initial);
    }
}

TEST(WindowSettings, AValueOfTheWrongTypeStopsStartUpAndTheNextCloseCuresIt)
{
    TempFolder folder;
    writeFile(hiveOf(folder), Header + WindowBlock +
                                  "\"FormState\"=\"0\"\n\"FormTop\"=dword:00000020\n\"FormLeft\"=\"5\"\n\n"
                                  "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\n\"file\"=\"/q2/dm.frv\"\n");
    RecordingWindow window;
    EXPECT_EQ(errorOf([&] { RestoreMainWindowSettings(window); }), "Type de données incorrect pour 'FormTop'");
    // The type error stops start-up right after the state is applied, so no bound and no file is
    // set.
    EXPECT_EQ(window.changes, std::vector<std::string>{"state 0"});

    const std::string lang = "fr";
    StoreMainWindowSettings(window, &lang);
    // The existing Window values are rewritten in place and the missing ones appended. LastQuake
    // gets the window's empty file. The settings key's block, absent from the file, is appended
    // last, which shows Lang is the close's final write.
    EXPECT_EQ(readFile(hiveOf(folder)), Header + WindowBlock +
                                            "\"FormState\"=\"0\"\n\"FormTop\"=\"100\"\n\"FormLeft\"=\"200\"\n"
                                            "\"FormWidth\"=\"640\"\n\"FormHeight\"=\"480\"\n\n"
                                            "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\n\"file\"=\"\"\n\n"
                                            "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\"Lang\"=\"fr\"\n\n");

    RecordingWindow next;
    next.topValue = next.leftValue = next.widthValue = next.heightValue = 1;
    // Values of 1 in the window would show through if a bound were missing, so the expected
    // 100..480 prove they come from the hive.
    RestoreMainWindowSettings(next);
    EXPECT_EQ(next.changes,
              (std::vector<std::string>{"state 0", "top 100", "left 200", "width 640", "height 480", "file "}));
}

TEST(WindowSettings, TheCloseWritesEverythingAsTextInItsOrder)
{
    TempFolder folder;
    RecordingWindow window;
    window.state = wsMaximized;
    window.topValue = -8;
    window.leftValue = 4000;
    window.profileFile = "/home/me/\"ctf\" \\ games.frv";
    const std::string lang = "fr";
    StoreMainWindowSettings(window, &lang);
    // The settings key exists from opening, so Lang's block comes first. Within Window the bounds
    // precede FormState, and the file name's quotes and backslash are escaped with backslashes.
    EXPECT_EQ(readFile(hiveOf(folder)),
              Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\"Lang\"=\"fr\"\n\n" + WindowBlock +
                  "\"FormTop\"=\"-8\"\n\"FormLeft\"=\"4000\"\n\"FormWidth\"=\"640\"\n\"FormHeight\"=\"480\"\n"
                  "\"FormState\"=\"2\"\n\n"
                  "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\n"
                  "\"file\"=\"/home/me/\\\"ctf\\\" \\\\ games.frv\"\n\n");

    RecordingWindow restored;
    RestoreMainWindowSettings(restored);
    // A stored maximized state skips the bounds, leaving only the state and the file.
    EXPECT_EQ(restored.changes, (std::vector<std::string>{"state 2", "file /home/me/\"ctf\" \\ games.frv"}));
    EXPECT_EQ(ReadLanguageCode(), "fr");

    // Without a language code the stored one stays.
    window.state = wsNormal;
    // A null language code writes no Lang, so the stored "fr" stays.
    StoreMainWindowSettings(window, nullptr);
    EXPECT_EQ(ReadLanguageCode(), "fr");
    // The state is now stored as normal, so the bounds are applied and the earlier -8 comes back.
    RestoreMainWindowSettings(restored);
    EXPECT_EQ(restored.topValue, -8);
}

// A file name that is no UTF-8 (a profile named on a system in Latin-1) comes back byte for byte.
TEST(WindowSettings, TheLastProfileNameKeepsItsBytes)
{
    TempFolder folder;
    for (const std::string name : {"/q2/caf\xe9.frv", "/q2/\xff\xfe.frv", "/q2/caf\xc3\xa9.frv"}) {
        RecordingWindow window;
        window.profileFile = name;
        StoreMainWindowSettings(window, nullptr);
        RecordingWindow restored;
        RestoreMainWindowSettings(restored);
        EXPECT_EQ(restored.profileFile, name);
    }
}

TEST(WindowSettings, ALanguageWrittenAsLangIsFoundAsLang)
{
    TempFolder folder;
    // The value is stored as "lAnG" and still found. The write below updates it under that same
    // spelling.
    writeFile(hiveOf(folder), Header + "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\"lAnG\"=\"de\"\n");
    EXPECT_EQ(ReadLanguageCode(), "de");
    const std::string lang = "en";
    StoreMainWindowSettings(RecordingWindow(), &lang);
    EXPECT_EQ(ReadLanguageCode(), "en");
    EXPECT_NE(readFile(hiveOf(folder)).find("\"lAnG\"=\"en\"\n"), std::string::npos);
}

TEST(WindowSettings, AFailedCloseKeepsWhatItWroteBeforeTheError)
{
    {
        TempFolder folder;
        RecordingWindow window;
        window.topValue = 11;
        window.profileFile = "/q2/base.frv";
        // The hive turns read-only after the placement is written and before the last file is.
        window.beforeProfileFileIsRead = [&] { chmod(hiveOf(folder).c_str(), 0444); };
        const std::string lang = "fr";
        EXPECT_EQ(errorOf([&] { StoreMainWindowSettings(window, &lang); }), "Erreur de création de la clé LastQuake");
        window.beforeProfileFileIsRead = nullptr;
        RecordingWindow restored;
        RestoreMainWindowSettings(restored);
        EXPECT_EQ(restored.topValue, 11);
        EXPECT_EQ(restored.profileFile, "");
        EXPECT_EQ(ReadLanguageCode(), "");
    }
    {
        TempFolder folder;
        // The first close creates every key and value, so the failure below is at setting data,
        // not at creating a key.
        StoreMainWindowSettings(RecordingWindow(), nullptr);
        const std::string before = readFile(hiveOf(folder));
        chmod(hiveOf(folder).c_str(), 0444);
        RecordingWindow window;
        window.topValue = 1;
        EXPECT_EQ(errorOf([&] { StoreMainWindowSettings(window, nullptr); }),
                  "Erreur à définition des données pour 'FormTop'");
        // The failed close leaves the hive byte for byte as before.
        EXPECT_EQ(readFile(hiveOf(folder)), before);
    }
}

TEST(WindowSettings, ADamagedHiveGivesDefaultsAndIsKeptAside)
{
    TempFolder folder;
    const std::string damaged = Header + WindowBlock +
                                "\"FormTop\"=\"7\"\n"
                                "\"FormLeft\"=hex:zz\n"
                                "\x00\x13garbage\x7f\xff\n"s +
                                "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake\n"
                                "\"file\"=\"/q2/old.frv\"\n";
    writeFile(hiveOf(folder), damaged);
    RecordingWindow window;
    RestoreMainWindowSettings(window);
    // Only FormTop's readable value is applied. The broken key header hides LastQuake's file, so
    // it comes back empty.
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"state 0", "top 7", "left 200", "width 640", "height 480", "file "}));

    window.leftValue = 33;
    window.profileFile = "/q2/new.frv";
    StoreMainWindowSettings(window, nullptr);
    std::vector<std::string> copies;
    for (const auto& item : fs::directory_iterator(folder.userDir()))
        if (item.path().filename().string().starts_with("registry.reg.damaged-"))
            copies.push_back(readFile(item.path()));
    // The close keeps exactly one copy of the damaged text beside the hive.
    EXPECT_EQ(copies, std::vector<std::string>{damaged});
    const std::string hive = readFile(hiveOf(folder));
    // The rewritten hive still holds the unreadable lines as they were, while the new values below
    // read back.
    EXPECT_NE(hive.find("\"FormLeft\"=hex:zz\n\x00\x13garbage\x7f\xff\n"s), std::string::npos);

    RecordingWindow restored;
    RestoreMainWindowSettings(restored);
    EXPECT_EQ(restored.leftValue, 33);
    EXPECT_EQ(restored.profileFile, "/q2/new.frv");
}

} // namespace
} // namespace frv
