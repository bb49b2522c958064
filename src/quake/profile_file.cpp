// Profile files: the twelve "GAME" keys and the 96 "DMFLAGS" keys, in the order the file lays them out.
#include "quake/profile_file.h"

#include "quake/flags.h"
#include "quake/ini_store.h"
#include "quake/profile_fields.h"

namespace frv {

namespace {

const char* const GameSection = "GAME";
const char* const FlagSection = "DMFLAGS";

struct GameKey {
    const char* name;
    bool isSwitch;
    ProfileText text;
    ProfileSwitch sw;
    const char* defaultText;
};

// The file's order of the "GAME" keys.
const GameKey GameKeys[] = {
    {"Path", false, ProfileText::Path, {}, ""},
    {"Game", false, ProfileText::Game, {}, ""},
    {"Exec", false, ProfileText::Exec, {}, ""},
    {"Dedicated", true, {}, ProfileSwitch::Dedicated, nullptr},
    {"DeathMatch", true, {}, ProfileSwitch::DeathMatch, nullptr},
    {"Coop", true, {}, ProfileSwitch::Coop, nullptr},
    {"FragLimit", false, ProfileText::FragLimit, {}, "0"},
    {"TimeLimit", false, ProfileText::TimeLimit, {}, "0"},
    {"MaxClients", false, ProfileText::MaxClients, {}, "0"},
    {"PlayerName", false, ProfileText::PlayerName, {}, ""},
    {"IPServer", false, ProfileText::IPServer, {}, ""},
    {"Cheats", true, {}, ProfileSwitch::Cheats, nullptr},
};

std::string numbered(const char* key, int n)
{
    return key + std::to_string(n);
}

} // namespace

void SaveProfile(const std::string& fileName)
{
    IniWriteBatch ini(fileName);
    IProfileFields& fields = ProfileFields();
    for (const GameKey& key : GameKeys) {
        if (key.isSwitch)
            ini.WriteBool(GameSection, key.name, fields.isChecked(key.sw));
        else
            ini.WriteString(GameSection, key.name, fields.text(key.text));
    }
    for (int n = 0; n < MaxFlags; ++n) {
        const TFlags& entry = Flags[static_cast<size_t>(n)];
        ini.WriteString(FlagSection, numbered("FlagName", n), entry.Name);
        ini.WriteInteger(FlagSection, numbered("FlagValue", n), entry.Value);
        ini.WriteBool(FlagSection, numbered("FlagChecked", n), FlagChecked(n));
    }
    ini.Flush();
    fields.setCaption("FRV : " + fileName);
}

void LoadProfile(const std::string& fileName)
{
    const TIniFile ini(fileName);
    IProfileFields& fields = ProfileFields();
    for (const GameKey& key : GameKeys) {
        if (key.isSwitch)
            fields.setChecked(key.sw, ini.ReadBool(GameSection, key.name, false));
        else
            fields.setText(key.text, ini.ReadString(GameSection, key.name, key.defaultText));
    }
    for (int n = 0; n < MaxFlags; ++n) {
        TFlags& entry = Flags[static_cast<size_t>(n)];
        entry.Name = ini.ReadString(FlagSection, numbered("FlagName", n), "");
        entry.Value = ini.ReadInteger(FlagSection, numbered("FlagValue", n), 0);
        SetFlagChecked(n, ini.ReadBool(FlagSection, numbered("FlagChecked", n), false));
    }
    RecountFlags();
    fields.setCaption("FRV : " + fileName);
    Modified = false; // last: the check boxes' click handlers set it while the values came in
}

} // namespace frv
