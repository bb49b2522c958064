// The language file: named sets of the 24 interface texts of the main window, one INI section per language.
#pragma once

#include "formats/messages.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace frv {

// Named without a folder, so the INI store places it in the per-user folder: one file whatever the folders of
// the program and of the profiles. The languages that come with the program lie in files of the same name in the
// system's configuration folders and the program's data folder.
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

// The files a language is looked for in, in order: the per-user file, then the shipped ones.
std::vector<std::string> LanguageFiles();

// The 24 texts from the first of LanguageFiles that has the code's section: the user's own language wins over
// a shipped one of the same code. A key missing there, or a code that no file has, gives the key's default.
LanguageTexts ReadLanguage(const std::string& code);

// The messages of a language (formats/messages.h), each from the first of LanguageFiles whose section of that code
// has its key, so that a language saved from the dialog, which writes only the 24 texts above, keeps the messages
// shipped with it. A key that no file has gives the message's default.
MessageTexts ReadMessages(const std::string& code);

// ReadMessages(code) made the current messages.
void UseLanguageMessages(const std::string& code);

// The codes of every language the files hold, each once (codes that differ only in case are one language, spelled
// as the first file spells it), in alphabetical order.
std::vector<std::string> AvailableLanguageCodes();

} // namespace frv
