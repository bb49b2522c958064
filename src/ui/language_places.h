// Where each text of a language stands: its row in the language dialog (label, field, place, tab order) and the
// text of the main window that it sets. One row per key of the language file, in the file's key order, so a text
// added to the language file is added here once and drives the dialog, the file and the main window alike.
#pragma once

#include "lang/language_file.h"

#include <array>
#include <string_view>

namespace frv::ui {

enum class TextTarget {
    MenuEntry,   // a top-level entry of the menu bar, by position
    MenuCommand, // a command under a top-level entry, by positions
    Label,       // the caption of a right-aligned label, by object name
    Button,      // the caption of a check box or button, by object name
    Hint,        // the tool tip of a control, by object name
};

enum class DialogGroup { Menu, Options };

struct LanguagePlace {
    const char* key;
    // The language dialog's row.
    DialogGroup group;
    const char* labelName;
    const char* labelText;
    int labelLeft, labelTop;
    const char* fieldName;
    int fieldTop;
    int tabOrder; // within its group
    // The main window's text.
    TextTarget target;
    const char* control = nullptr; // Label, Button, Hint
    int entry = -1, command = -1;  // MenuEntry, MenuCommand
};

inline constexpr int MenuFieldLeft = 72;
inline constexpr int OptionsFieldLeft = 104;

inline constexpr std::array<LanguagePlace, LanguageTextCount> LanguagePlaces = {{
    {"MENU1", DialogGroup::Menu, "MENU1", "MENU1", 8, 16, "eMenu1", 8, 0, TextTarget::MenuEntry, nullptr, 0},
    {"MENU1.1", DialogGroup::Menu, "Label1", "MENU1.1", 18, 32, "eMenu11", 24, 1, TextTarget::MenuCommand, nullptr, 0, 0},
    {"MENU1.2", DialogGroup::Menu, "Label3", "MENU1.2", 18, 48, "eMenu12", 40, 2, TextTarget::MenuCommand, nullptr, 0, 1},
    {"MENU1.3", DialogGroup::Menu, "Label4", "MENU1.3", 18, 64, "eMenu13", 56, 3, TextTarget::MenuCommand, nullptr, 0, 2},
    {"MENU1.4", DialogGroup::Menu, "Label5", "MENU1.4", 18, 80, "eMenu14", 72, 4, TextTarget::MenuCommand, nullptr, 0, 3},
    {"MENU1.5", DialogGroup::Menu, "Label20", "MENU1.5", 16, 96, "eMenu15", 88, 9, TextTarget::MenuCommand, nullptr, 0, 4},
    {"MENU2", DialogGroup::Menu, "Label2", "MENU2", 8, 120, "eMenu2", 112, 5, TextTarget::MenuEntry, nullptr, 1},
    {"MENU2.1", DialogGroup::Menu, "Label6", "MENU2.1", 18, 136, "eMenu21", 128, 6, TextTarget::MenuCommand, nullptr, 1, 0},
    {"MENU3", DialogGroup::Menu, "Label7", "MENU3", 8, 160, "eMenu3", 152, 7, TextTarget::MenuEntry, nullptr, 2},
    {"MENU3.1", DialogGroup::Menu, "Label8", "MENU3.1", 18, 176, "eMenu31", 168, 8, TextTarget::MenuCommand, nullptr, 2, 0},
    {"PATH", DialogGroup::Options, "Label9", "PATH", 16, 16, "eLangPath", 16, 0, TextTarget::Label, "Label1"},
    {"GAME", DialogGroup::Options, "Label10", "GAME", 16, 32, "eLangGame", 32, 1, TextTarget::Label, "Label2"},
    {"EXEC", DialogGroup::Options, "Label11", "EXEC", 16, 48, "eLangExec", 48, 2, TextTarget::Label, "Label3"},
    {"FRAGLIMIT", DialogGroup::Options, "Label12", "FRAGLIMIT", 16, 64, "eLangFragLimit", 64, 3, TextTarget::Label, "Label4"},
    {"TIMELIMIT", DialogGroup::Options, "Label13", "TIMELIMIT", 16, 80, "eLangTimeLimit", 80, 4, TextTarget::Label, "TimeLimit"},
    {"MAXCLIENTS", DialogGroup::Options, "Label14", "MAXCLIENTS", 16, 96, "eLangMaxClients", 96, 5, TextTarget::Label, "MaxClient"},
    {"PLAYERNAME", DialogGroup::Options, "Label15", "PLAYERNAME", 16, 112, "eLangPlayerName", 112, 6, TextTarget::Label, "lPlayerName"},
    {"IPSERVER", DialogGroup::Options, "Label16", "IPSERVER", 16, 128, "eLangIP", 128, 7, TextTarget::Label, "Label5"},
    {"DEDICATED", DialogGroup::Options, "Label17", "DEDICATED", 16, 144, "eLangDedi", 144, 8, TextTarget::Button, "cbDedi"},
    {"COOP", DialogGroup::Options, "Label18", "COOP", 16, 160, "eLangCoop", 160, 9, TextTarget::Button, "cbCoop"},
    {"DEATHMATCH", DialogGroup::Options, "Label19", "DEATHMATCH", 16, 176, "eLangDM", 176, 10, TextTarget::Button, "cbDM"},
    {"GO", DialogGroup::Options, "GO", "GO", 16, 208, "eLangGO", 208, 11, TextTarget::Button, "bGO"},
    {"DMHINT", DialogGroup::Options, "Label21", "DM-HINT", 16, 240, "eDMHint", 232, 12, TextTarget::Hint, "gbDMflags"},
    {"CHEATS", DialogGroup::Options, "CHEATS", "CHEATS", 16, 192, "eLangCheats", 192, 13, TextTarget::Button, "cbCheats"},
}};

// Each row stands at the place of its key in the language file.
constexpr bool PlacesFollowTheKeys()
{
    for (std::size_t i = 0; i < LanguagePlaces.size(); ++i)
        if (std::string_view(LanguagePlaces[i].key) != LanguageKeys[i].name)
            return false;
    return true;
}
static_assert(PlacesFollowTheKeys(), "LanguagePlaces must list the language file's keys in their order");

} // namespace frv::ui
