// The language file: named sets of the 24 interface texts of the main window, one INI section per language.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace frv {

// Named without a folder, so the INI store places it in the per-user folder: one file whatever the folders of
// the program and of the profiles.
inline constexpr const char* LanguageFileName = "frv.ini";
inline constexpr const char* LanguageSectionPrefix = "LANG_";
inline constexpr std::size_t LanguageTextCount = 24;

struct LanguageKey {
    const char* name;
    const char* defaultText;
};

// In the order in which the texts are written and read.
inline constexpr std::array<LanguageKey, LanguageTextCount> LanguageKeys = {{
    {"MENU1", "&File"},
    {"MENU1.1", "&New"},
    {"MENU1.2", "&Load"},
    {"MENU1.3", "&Save"},
    {"MENU1.4", "Save &as..."},
    {"MENU1.5", "&Quit"},
    {"MENU2", "&Config"},
    {"MENU2.1", "&Language..."},
    {"MENU3", "&Help"},
    {"MENU3.1", "&About..."},
    {"PATH", "Path"},
    {"GAME", "Game"},
    {"EXEC", "Exec"},
    {"FRAGLIMIT", "FragLimit"},
    {"TIMELIMIT", "TimeLimit"},
    {"MAXCLIENTS", "MaxClients"},
    {"PLAYERNAME", "PlayerName"},
    {"IPSERVER", "IPServer"},
    {"DEDICATED", "Dedicated"},
    {"COOP", "Coop"},
    {"DEATHMATCH", "Deathmatch"},
    {"GO", "&G O !"},
    {"DMHINT", "[ENTER] to edit, [DEL] to delete, RIGHTCLICK to add"},
    {"CHEATS", "Cheats"},
}};

// The place of `key` in LanguageKeys; LanguageTextCount for a name that is none of them.
constexpr std::size_t LanguageKeyIndex(std::string_view key)
{
    for (std::size_t i = 0; i < LanguageTextCount; ++i)
        if (key == LanguageKeys[i].name)
            return i;
    return LanguageTextCount;
}

// The 24 texts of a language, in the order of LanguageKeys.
using LanguageTexts = std::array<std::string, LanguageTextCount>;

// "LANG_" and the code exactly as typed.
std::string LanguageSection(const std::string& code);

// Writes the 24 keys one at a time, in order. A failed write raises the INI store's Exception; the keys
// before it stay written.
void WriteLanguage(const std::string& code, const LanguageTexts& texts);

// The 24 texts; a missing file, section or key gives that key's default.
LanguageTexts ReadLanguage(const std::string& code);

} // namespace frv
