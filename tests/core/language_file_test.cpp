// The language file: the section of a code, the 24 keys in order, their defaults, and failed writes; the messages
// after them.
#include "lang/language_file.h"

#include "formats/messages.h"

#include "platform/data_dirs.h"
#include "store/errors.h"
#include "store/ini_store.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace frv {
namespace {

namespace fs = std::filesystem;

// Checks how the 24 language texts and the messages are read from and written to frv.ini.
// LanguageFile gives each test a temporary home whose per-user folder holds the file,
// ShippedLanguages adds a file in the system configuration folder and one in the program data
// folder, and Messages also puts the default messages back after each test. A code names the
// section LANG_ plus the code, matched without regard to case; for the 24 texts the first file
// with that section wins whole, while each message key falls through the files to its default.
// Writes touch only the per-user file, key by key.
class LanguageFile : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder()); }
    // Clears the program data folder a test set and gives the owner back read and write, which the
    // read-only test takes away.
    void TearDown() override
    {
        platform::SetProgramDataDir({});
        if (fs::exists(file()))
            fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    }

    fs::path folder() const { return home_.userDir(); }
    fs::path file() const { return folder() / "frv.ini"; }

    std::string content() const
    {
        // Binary streams read and write the bytes as they are, so CRLF ends are compared exactly.
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void setContent(const std::string& bytes) const
    {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // What a language reads as when its file has none of its keys.
    static LanguageTexts defaults()
    {
        // In the program's key order, the same order as keysInFileOrder.
        return {"&File",
                "&New",
                "&Load",
                "&Save",
                "Save &as...",
                "&Quit",
                "&Config",
                "&Language...",
                "&Help",
                "&About...",
                "Path",
                "Game",
                "Exec",
                "FragLimit",
                "TimeLimit",
                "MaxClients",
                "PlayerName",
                "IPServer",
                "Dedicated",
                "Coop",
                "Deathmatch",
                "&G O !",
                "[ENTER] to edit, [DEL] to delete, RIGHTCLICK to add",
                "Cheats"};
    }
    // 24 texts that differ from each other and from the defaults.
    static LanguageTexts sample()
    {
        LanguageTexts texts;
        for (std::size_t i = 0; i < LanguageTextCount; ++i)
            texts[i] = "&Texte " + std::to_string(i) + " \xE9t\xE9 = oui";
        return texts;
    }

    test::TempFolder home_;
};

TEST_F(LanguageFile, EachTextComesFromItsKeyInAHandWrittenFile)
{
    // The keys in the reverse of the program's order, one of them in other letter case, the code too.
    setContent("[lang_xx]\r\ncheats=t24\r\nDMHINT=t23\r\nGO=t22\r\nDEATHMATCH=t21\r\nCOOP=t20\r\nDEDICATED=t19\r\n"
               "IPSERVER=t18\r\nPLAYERNAME=t17\r\nMAXCLIENTS=t16\r\nTIMELIMIT=t15\r\nFRAGLIMIT=t14\r\nEXEC=t13\r\n"
               "GAME=t12\r\nPATH=t11\r\nMENU3.1=t10\r\nMENU3=t9\r\nMENU2.1=t8\r\nMENU2=t7\r\nMENU1.5=t6\r\n"
               "MENU1.4=t5\r\nMENU1.3=t4\r\nMENU1.2=t3\r\nMENU1.1=t2\r\nMENU1=t1\r\n");
    LanguageTexts expected;
    for (std::size_t i = 0; i < LanguageTextCount; ++i)
        expected[i] = "t" + std::to_string(i + 1);
    // The section [lang_xx] answers the code XX, and text i comes from the key of place i+1, so t1
    // fills MENU1.
    EXPECT_EQ(ReadLanguage("XX"), expected);
    // LanguageSection only puts LANG_ before the code, keeping its blanks and case.
    EXPECT_EQ(LanguageSection(" De-ch "), "LANG_ De-ch ");
}

TEST_F(LanguageFile, WrittenLanguageReadsBackUnderTheSameCode)
{
    LanguageTexts texts = sample();
    texts[3] = "";                      // an empty text is a text, not an absent key
    texts[6] = "&Configuration";        // the second top-level entry
    texts[22] = std::string(1023, 'h'); // as long as the store reads
    WriteLanguage("fr", texts);
    EXPECT_EQ(ReadLanguage("fr"), texts);
}

TEST_F(LanguageFile, NewFileHoldsOneSectionWithTheKeysInOrder)
{
    WriteLanguage("fr", sample());
    const char* const keysInFileOrder[] = {
        "MENU1",      "MENU1.1",  "MENU1.2",   "MENU1.3", "MENU1.4",    "MENU1.5",   "MENU2",     "MENU2.1",
        "MENU3",      "MENU3.1",  "PATH",      "GAME",    "EXEC",       "FRAGLIMIT", "TIMELIMIT", "MAXCLIENTS",
        "PLAYERNAME", "IPSERVER", "DEDICATED", "COOP",    "DEATHMATCH", "GO",        "DMHINT",    "CHEATS"};
    // A new file holds one header and the 24 keys in program order, each ended by CRLF.
    std::string expected = "[LANG_fr]\r\n";
    for (std::size_t i = 0; i < LanguageTextCount; ++i)
        expected += std::string(keysInFileOrder[i]) + "=" + sample()[i] + "\r\n";
    EXPECT_EQ(content(), expected);
}

TEST_F(LanguageFile, MissingFileSectionOrKeyGivesDefaults)
{
    EXPECT_EQ(ReadLanguage("fr"), defaults()) << "no file";
    EXPECT_FALSE(fs::exists(file())) << "reading creates nothing";

    setContent("[LANG_de]\r\nMENU1=&Datei\r\n");
    EXPECT_EQ(ReadLanguage("fr"), defaults()) << "no section";

    // PATH= reads as an empty text, while a GO line without '=' gives no value and GO keeps its
    // default.
    setContent("[LANG_fr]\r\nMENU1=&Fichier\r\nPATH=\r\nGO\r\n");
    LanguageTexts expected = defaults();
    expected[0] = "&Fichier";
    expected[10] = ""; // present but empty
    EXPECT_EQ(ReadLanguage("fr"), expected) << "some keys";
}

TEST_F(LanguageFile, ExistingSectionKeepsItsPlaceAndOtherKeys)
{
    setContent("[Top]\r\na=1\r\n[LANG_fr]\r\nOWN=keep\r\nGO=old\r\n[Tail]\r\nb=2\r\n");
    WriteLanguage("fr", sample());

    const std::string after = content();
    // rfind from 0 tests a prefix: [Top] stays first, OWN keeps its place and GO is changed where
    // it stood, before the keys the write adds.
    EXPECT_EQ(after.rfind("[Top]\r\na=1\r\n[LANG_fr]\r\nOWN=keep\r\nGO=" + sample()[21] + "\r\n", 0), 0u) << after;
    EXPECT_NE(after.find("[Tail]\r\nb=2\r\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("old"), std::string::npos) << after;
    EXPECT_EQ(ReadLanguage("fr"), sample());
}

TEST_F(LanguageFile, CodesDifferingInCaseShareOneSection)
{
    WriteLanguage("FR", sample());
    EXPECT_EQ(ReadLanguage("fr"), sample());

    LanguageTexts other = sample();
    other[0] = "&Fi";
    WriteLanguage("Fr", other);
    EXPECT_EQ(ReadLanguage("FR"), other);
    const std::string after = content();
    // The second write went into the existing section: the first and last LANG_ header are the
    // same one.
    EXPECT_EQ(after.find("[LANG_"), after.rfind("[LANG_")) << "one section only:\n" << after;
}

TEST_F(LanguageFile, FailedFirstWriteLeavesTheFileUnchanged)
{
    const std::string before = "[LANG_fr]\r\nMENU1=&Fichier\r\n";
    setContent(before);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    try {
        WriteLanguage("fr", sample());
        FAIL() << "a read-only language file was written";
    } catch (const Exception& error) {
        // The message is the CannotWrite default text with %1 filled by the file name.
        EXPECT_STREQ(error.what(), "Ne peut écrire dans frv.ini");
    }
    EXPECT_EQ(content(), before);
}

TEST_F(LanguageFile, FailedLaterWriteKeepsTheKeysBeforeIt)
{
    WriteLanguage("fr", sample());
    LanguageTexts next = defaults();
    next[5] = "line\nbreak"; // refused by the store with its write error
    EXPECT_THROW(WriteLanguage("fr", next), Exception);

    // The write goes key by key in order, so indices 0 to 4 of next were written before the
    // refusal at 5, and the rest keep sample's texts.
    LanguageTexts expected = sample();
    for (std::size_t i = 0; i < 5; ++i)
        expected[i] = next[i];
    EXPECT_EQ(ReadLanguage("fr"), expected);
}

// The languages that come with the program: a system file in the XDG configuration folder and one in the
// program's data folder, each with a French and a shared section.
class ShippedLanguages : public LanguageFile {
protected:
    void SetUp() override
    {
        LanguageFile::SetUp();
        // The system file gives fr and both; the data file gives de, Both, es and a section that
        // is no language.
        test::writeFile(home_.systemConfigDir() / "frv.ini",
                        "[LANG_fr]\r\nMENU1=&Fichier\r\nGO=&Jouer !\r\n[LANG_both]\r\nMENU1=from xdg\r\n");
        test::writeFile(dataDir() / "frv.ini", "[LANG_de]\r\nMENU1=&Datei\r\n[LANG_Both]\r\nMENU1=from data\r\n"
                                               "[LANG_es]\r\nMENU1=&Archivo\r\n[Other]\r\nk=v\r\n");
        platform::SetProgramDataDir(dataDir().string());
    }
    fs::path dataDir() const { return home_.path() / "share" / "fravelon"; }
    // Defaults with the given places replaced.
    static LanguageTexts with(std::initializer_list<std::pair<std::size_t, const char*>> texts)
    {
        LanguageTexts result = defaults();
        for (const auto& [index, text] : texts)
            result[index] = text;
        return result;
    }
};

TEST_F(ShippedLanguages, ACodeTheUserFileLacksIsReadFromTheFirstShippedFileThatHasIt)
{
    if (test::OnWindows)
        GTEST_SKIP()
            << "Windows has no system configuration folders ($XDG_CONFIG_DIRS): the shipped languages come from the "
               "per-user folder and the program's data folder only";
    EXPECT_EQ(ReadLanguage("fr"), with({{0, "&Fichier"}, {21, "&Jouer !"}})) << "the XDG folder's file";
    EXPECT_EQ(ReadLanguage("de"), with({{0, "&Datei"}})) << "the program's own file";
    // both and Both are one code; the system file's section is found before the data file's.
    EXPECT_EQ(ReadLanguage("both"), with({{0, "from xdg"}})) << "the XDG folder comes first";
    EXPECT_EQ(ReadLanguage("it"), defaults()) << "no file has it";
    EXPECT_FALSE(fs::exists(file())) << "reading creates no per-user file";
}

TEST_F(ShippedLanguages, TheUsersOwnSectionOfACodeWinsWholly)
{
    // A per-user section without GO: GO is the default, not the shipped text.
    setContent("[lang_FR]\r\nMENU1=&Mon fichier\r\n");
    EXPECT_EQ(ReadLanguage("fr"), with({{0, "&Mon fichier"}}));
}

TEST_F(ShippedLanguages, SavingWritesOnlyTheUserFile)
{
    const std::string shipped = test::readFile(dataDir() / "frv.ini");
    const std::string system = test::readFile(home_.systemConfigDir() / "frv.ini");
    WriteLanguage("de", sample());
    EXPECT_EQ(ReadLanguage("de"), sample());
    // Both shipped files keep their bytes though the data file also has a de section.
    EXPECT_EQ(test::readFile(dataDir() / "frv.ini"), shipped);
    EXPECT_EQ(test::readFile(home_.systemConfigDir() / "frv.ini"), system);
    EXPECT_NE(content().find("[LANG_de]"), std::string::npos);
}

TEST_F(ShippedLanguages, TheCodesOnOfferAreEveryFilesOnceEach)
{
    if (test::OnWindows)
        GTEST_SKIP()
            << "Windows has no system configuration folders ($XDG_CONFIG_DIRS): the shipped languages come from the "
               "per-user folder and the program's data folder only";
    setContent("[LANG_FR]\r\nMENU1=x\r\n[lang_pt]\r\n[LANG_]\r\n[Notes]\r\n");
    // Codes come once each from every file, sorted without regard to case since FR falls between
    // es and pt; the user file's spelling FR wins over fr, the system file's both over Both, an
    // empty [lang_pt] still counts, and [LANG_] with no code does not.
    EXPECT_EQ(AvailableLanguageCodes(), (std::vector<std::string>{"both", "de", "es", "FR", "pt"}));
    platform::SetProgramDataDir({});
    // Without the data folder, de and es go.
    EXPECT_EQ(AvailableLanguageCodes(), (std::vector<std::string>{"both", "FR", "pt"}));
}


// The messages: every text besides the 24, each with its key after them.
class Messages : public ShippedLanguages {
protected:
    void TearDown() override
    {
        // UseLanguageMessages changes the messages Text reads, so each test is undone here.
        UseMessages(DefaultMessages());
        ShippedLanguages::TearDown();
    }
    // Looks a message up by its enum value as an index.
    static std::string at(const MessageTexts& texts, Message message) { return texts[static_cast<std::size_t>(message)]; }
};

TEST_F(Messages, AKeyMissingEverywhereGivesTheDesignedFrenchText)
{
    // A section of the 24 texts only, as a file written by the dialog has it.
    setContent("[LANG_xx]\r\nMENU1=&Datei\r\nMSG_ABOUT=Info\r\n");
    const MessageTexts texts = ReadMessages("xx");
    EXPECT_EQ(at(texts, Message::AboutCaption), "Info");
    // Keys absent from the section fall back to the default texts, and a code found nowhere gives
    // DefaultMessages whole.
    EXPECT_EQ(at(texts, Message::LaunchFailed), "Impossible de lancer Quake !");
    EXPECT_EQ(at(texts, Message::UnsavedQuestion), "Le profil a été modifié.\nVoulez-vous enregistrer les modifications ?");
    EXPECT_EQ(at(texts, Message::CannotWrite), "Ne peut écrire dans %1");
    EXPECT_EQ(ReadMessages("nowhere"), DefaultMessages());
    EXPECT_EQ(ReadLanguage("xx")[0], "&Datei") << "the 24 texts read as before";
}

TEST_F(Messages, EachKeyComesFromTheFirstFileWhoseSectionHasIt)
{
    // The user's own "de", saved from the dialog, lacks the messages: the shipped "de" still gives them.
    setContent("[LANG_de]\r\nMENU1=Meine Datei\r\nMSG_CANCEL=Lieber nicht\r\n");
    test::writeFile(dataDir() / "frv.ini", "[LANG_de]\r\nMSG_CANCEL=Abbrechen\r\nMSG_SAVE=&Speichern\r\n");
    const MessageTexts texts = ReadMessages("de");
    EXPECT_EQ(at(texts, Message::CancelButton), "Lieber nicht") << "the user's own wins";
    EXPECT_EQ(at(texts, Message::SaveButton), "&Speichern") << "then the shipped one";
    // The lookup is per key: user file, then shipped file, then default.
    EXPECT_EQ(at(texts, Message::DiscardButton), "&Ne pas enregistrer") << "then the default";
    EXPECT_EQ(ReadLanguage("de")[0], "Meine Datei");
}

TEST_F(Messages, ABackslashNBreaksTheLineAndArgumentsFillTheirPlaces)
{
    setContent("[LANG_en]\r\nMSG_UNSAVED=Changed.\\nSave?\r\nMSG_PROFILETOOLARGE=%2 MiB max, %1 is 100%% too big %3\r\n");
    UseLanguageMessages("en");
    // The two characters \n in the file become a line break.
    EXPECT_EQ(Text(Message::UnsavedQuestion), "Changed.\nSave?");
    // Places are filled in one pass: %1 takes "a %2.frv" and %2 takes 64, the %2 inside the
    // argument is not filled again, %3 has no argument and stays, and %% stays as two characters.
    EXPECT_EQ(Text(Message::ProfileTooLarge, {"a %2.frv", "64"}), "64 MiB max, a %2.frv is 100%% too big %3")
        << "what is put in is not read again; a number with no argument stays";
    UseMessages(DefaultMessages());
    EXPECT_EQ(Text(Message::NoProfile, {"/x/p.frv"}), "No profile file /x/p.frv");
}

// The file that comes with the program: every message in every language, with the same places to fill.
TEST(ShippedLanguageFile, EnglishFrenchGermanAndSpanishCarryEveryMessage)
{
    const std::string file = std::string(FRV_SHIPPED_LANGUAGES) + "/frv.ini";
    const std::regex place("%[1-9]");
    // Gives the set of places %1 to %9 in a text, so order and repeats do not count; %% is no
    // place.
    const auto placesOf = [&](const std::string& text) {
        std::set<std::string> places;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), place); it != std::sregex_iterator(); ++it)
            places.insert(it->str());
        return places;
    };
    const TIniFile shipped = TIniFile::Snapshot(file);
    for (const char* code : {"en", "fr", "de", "es"}) {
        for (const LanguageKey& key : LanguageKeys)
            EXPECT_NE(shipped.ReadString(LanguageSection(code), key.name, "\n"), "\n") << code << " " << key.name;
        for (const MessageKey& key : MessageKeys) {
            const std::string text = shipped.ReadString(LanguageSection(code), key.name, "\n");
            EXPECT_NE(text, "\n") << code << " lacks " << key.name;
            // Each translation must use the same places as the default text, so a default with %1
            // and %2 needs both.
            EXPECT_EQ(placesOf(text), placesOf(key.defaultText)) << code << " " << key.name << ": " << text;
        }
    }
}

} // namespace
} // namespace frv
