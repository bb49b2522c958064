// The command-line composer: the snapshot, the items in their order, the 16-bit limits.
#include "support/fresh_profile.h"

#include "quake/composer.h"
#include "store/errors.h"
#include "store/number_rule.h"

#include <gtest/gtest.h>

namespace frv {
namespace {

// Each test starts from the fresh profile that FreshProfile provides; the helpers write profile
// fields and switches, and compose() builds the line from CurrentGame, which the tests read back
// afterwards as the snapshot that composing took from the profile.
class Composer : public test::FreshProfile {
protected:
    void set(ProfileText field, const std::string& value) { profile->setText(field, value); }
    void on(ProfileSwitch sw) { profile->setChecked(sw, true); }
    std::string compose() { return BuildCommandLine(CurrentGame); }
};

TEST_F(Composer, ComposesTheExampleLineByteForByte)
{
    set(ProfileText::Game, "ctf");
    on(ProfileSwitch::DeathMatch);
    // Both flags are checked below, so the dmflags item carries their sum, 16 + 2 = 18.
    fillFlags({16, 2});
    SetFlagChecked(0, true);
    SetFlagChecked(1, true);
    set(ProfileText::FragLimit, "20");
    set(ProfileText::PlayerName, "Ranger");
    set(ProfileText::IPServer, "10.0.0.5");
    on(ProfileSwitch::Cheats);

    // Every item ends with a blank, so the whole line ends with a trailing space, and items with
    // no value give nothing at all.
    EXPECT_EQ(compose(), "+set game ctf +set deathmatch 1 +set dmflags 18 +set fraglimit 20 "
                         "+set playername Ranger +set name Ranger +connect 10.0.0.5 +set cheats 1 ");
}

TEST_F(Composer, EmptyProfileGivesTheEmptyText)
{
    set(ProfileText::Path, "/usr/games/quake2");
    EXPECT_EQ(compose(), "");
    // Path makes no item in the line, yet the snapshot still takes it from the profile.
    EXPECT_EQ(CurrentGame.Path, "/usr/games/quake2");
}

TEST_F(Composer, EveryItemInItsFixedOrder)
{
    set(ProfileText::Path, "q2");
    set(ProfileText::Game, "rogue");
    set(ProfileText::Exec, "server.cfg");
    set(ProfileText::FragLimit, "30");
    set(ProfileText::TimeLimit, "$14");
    set(ProfileText::MaxClients, " 8");
    set(ProfileText::PlayerName, "Two Words");
    set(ProfileText::IPServer, "q2.example:27910");
    // The switches are turned on in a different order from the one the line shows, so the order
    // below comes from the composer and not from the order of the calls.
    for (ProfileSwitch sw :
         {ProfileSwitch::Dedicated, ProfileSwitch::DeathMatch, ProfileSwitch::Coop, ProfileSwitch::Cheats})
        on(sw);
    fillFlags({-3});
    SetFlagChecked(0, true);

    // "$14" is read as hexadecimal 0x14 = 20 and " 8" with its leading blank as 8; "Two Words"
    // holds a blank and so goes in quotes; a negative flag value keeps its sign in dmflags.
    EXPECT_EQ(compose(), "+set game rogue +set deathmatch 1 +set coop 1 +set dedicated 1 +set dmflags -3 "
                         "+set fraglimit 30 +set timelimit 20 +set maxclients 8 +set playername \"Two Words\" "
                         "+set name \"Two Words\" +connect q2.example:27910 +set cheats 1 +exec server.cfg ");
}

TEST_F(Composer, SingleItemsStandAlone)
{
    set(ProfileText::Exec, "autoexec.cfg");
    EXPECT_EQ(compose(), "+exec autoexec.cfg ");

    set(ProfileText::Exec, "");
    // The checked values add up to 5 + (-5) = 0, and a zero sum makes no dmflags item.
    fillFlags({5, -5});
    SetFlagChecked(0, true);
    SetFlagChecked(1, true);
    EXPECT_EQ(compose(), "") << "a dmflags sum of 0 gives no item even with flags checked";
}

TEST_F(Composer, LimitsAreCutToSixteenBits)
{
    struct LimitCase {
        const char* text;
        uint16_t value;
    };
    // A leading blank is accepted but a trailing one gives 0; values wrap modulo 65536, so "-1"
    // gives 65535, "65536" gives 0 and "70000" gives 70000 - 65536 = 4464; "4294967296" also gives
    // 0.
    const LimitCase cases[] = {
        {"20", 20},    {"$14", 20},      {" 20", 20},  {"0", 0},        {"", 0},       {"word", 0},       {"20 ", 0},
        {"-1", 65535}, {"65535", 65535}, {"65536", 0}, {"70000", 4464}, {"-65536", 0}, {"4294967296", 0},
    };
    for (const LimitCase& c : cases) {
        set(ProfileText::FragLimit, c.text);
        const std::string line = compose();
        EXPECT_EQ(CurrentGame.FragLimit, c.value) << c.text;
        // A limit of 0 makes no item, so only nonzero values show as "+set fraglimit N ".
        EXPECT_EQ(line, c.value ? "+set fraglimit " + IntToStr(c.value) + " " : "") << c.text;
    }
}

TEST_F(Composer, TextsWithABlankATabOrASemicolonStandInQuotesAndOthersUnchanged)
{
    struct QuoteCase {
        ProfileText field;
        const char* value;
        const char* line;
    };
    const QuoteCase cases[] = {
        {ProfileText::Game, "my mod", "+set game \"my mod\" "},
        {ProfileText::Game, "ctf;set cheats 1", "+set game \"ctf;set cheats 1\" "},
        {ProfileText::Exec, "my server.cfg", "+exec \"my server.cfg\" "},
        {ProfileText::Exec, "a.cfg;set cheats 1", "+exec \"a.cfg;set cheats 1\" "},
        {ProfileText::Exec, "a\tb", "+exec \"a\tb\" "},
        {ProfileText::PlayerName, " +set rcon_password x ",
         "+set playername \" +set rcon_password x \" +set name \" +set rcon_password x \" "},
        {ProfileText::PlayerName, "x;quit", "+set playername \"x;quit\" +set name \"x;quit\" "},
        {ProfileText::IPServer, "10.0.0.5;rcon x", "+connect \"10.0.0.5;rcon x\" "},
        // Everything else goes as it stands: no other byte is special to the game's console.
        {ProfileText::PlayerName, "J\xe9r\xf4me$'\\`*",
         "+set playername J\xe9r\xf4me$'\\`* +set name J\xe9r\xf4me$'\\`* "},
        {ProfileText::IPServer, "[::1]:27910", "+connect [::1]:27910 "},
    };
    for (const QuoteCase& c : cases) {
        for (ProfileText field : {ProfileText::Game, ProfileText::Exec, ProfileText::PlayerName, ProfileText::IPServer})
            set(field, field == c.field ? c.value : "");
        EXPECT_EQ(compose(), c.line) << c.value;
    }
}

TEST_F(Composer, ATextTheGameCannotBeGivenIsRefusedWithItsFieldNamed)
{
    const std::pair<ProfileText, const char*> fields[] = {
        {ProfileText::Game, "Game"},
        {ProfileText::Exec, "Exec"},
        {ProfileText::PlayerName, "PlayerName"},
        {ProfileText::IPServer, "IPServer"},
    };
    for (const auto& [field, name] : fields) {
        // A double quote, a line feed, a carriage return, other control bytes and DEL cannot be
        // passed to the game, and each must raise an Exception instead of giving a line.
        for (const char* value : {"Big \"Ranger\"", "\"", "a\nb", "a\rb", "a\x01", "a\x1b[31m", "a\x7f"}) {
            set(ProfileText::Game, "ctf");
            set(field, value);
            try {
                compose();
                ADD_FAILURE() << name << " accepted [" << value << "]";
            } catch (const Exception& e) {
                // The message must name the field as "Le champ " followed by its name and a blank.
                EXPECT_NE(e.Message().find(std::string("Le champ ") + name + " "), std::string::npos) << e.Message();
            }
            set(field, "");
        }
    }
}

TEST_F(Composer, TwoCallsGiveEqualTextsAndSnapshots)
{
    set(ProfileText::Game, "ctf");
    set(ProfileText::MaxClients, "16");
    on(ProfileSwitch::Coop);
    const std::string first = compose();
    const TQuakeGame snapshot = CurrentGame;
    // Composing again gives the same text and an equal snapshot, so a call leaves nothing behind
    // that changes the next one.
    EXPECT_EQ(compose(), first);
    EXPECT_EQ(CurrentGame, snapshot);
}

TEST_F(Composer, TheSnapshotFollowsTheFieldsAtEachCall)
{
    set(ProfileText::Game, "ctf");
    compose();
    set(ProfileText::Game, "");
    // The snapshot is taken again at each call, so a field emptied after a compose leaves neither
    // an item nor a stale value behind.
    EXPECT_EQ(compose(), "");
    EXPECT_EQ(CurrentGame.Game, "");
}

} // namespace
} // namespace frv
