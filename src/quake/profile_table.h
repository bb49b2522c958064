// The fields of a launch profile, written down once: each one's key in a profile file, its kind, its default,
// the main window's control that holds it and the launch record's field that a launch copies it into.
#pragma once

#include "quake/profile_fields.h"
#include "quake/quake_game.h"

#include <array>
#include <cstdint>

namespace frv {

enum class FieldKind : uint8_t {
    Text,   // free text
    Number, // text that a launch converts by the number rule into a 16-bit limit
    Switch, // a check box
};

struct ProfileFieldInfo {
    const char* key; // in the profile file's "GAME" section
    FieldKind kind;
    ProfileText text = {};         // Text and Number
    ProfileSwitch sw = {};         // Switch
    const char* defaultText = "";  // what a missing key reads as; a missing switch reads as unchecked
    const char* control = nullptr; // the main window's control, by object name
    bool keptByNew = false;        // the window's New leaves it as it is
    // The launch record's field of the kind's type that a launch fills; none for a field no launch uses.
    std::string TQuakeGame::*gameText = nullptr; // Text
    uint16_t TQuakeGame::*gameLimit = nullptr;   // Number
    bool TQuakeGame::*gameSwitch = nullptr;      // Switch
};

inline constexpr const char* ProfileGameSection = "GAME";

// In the order in which a profile file holds them.
inline constexpr std::array<ProfileFieldInfo, 12> ProfileFieldTable = {{
    {.key = "Path",
     .kind = FieldKind::Text,
     .text = ProfileText::Path,
     .control = "ePath",
     .keptByNew = true,
     .gameText = &TQuakeGame::Path},
    {.key = "Game",
     .kind = FieldKind::Text,
     .text = ProfileText::Game,
     .control = "eGame",
     .gameText = &TQuakeGame::Game},
    {.key = "Exec",
     .kind = FieldKind::Text,
     .text = ProfileText::Exec,
     .control = "eExec",
     .gameText = &TQuakeGame::Exec},
    {.key = "Dedicated",
     .kind = FieldKind::Switch,
     .sw = ProfileSwitch::Dedicated,
     .control = "cbDedi",
     .gameSwitch = &TQuakeGame::Dedicated},
    {.key = "DeathMatch",
     .kind = FieldKind::Switch,
     .sw = ProfileSwitch::DeathMatch,
     .control = "cbDM",
     .gameSwitch = &TQuakeGame::DeathMatch},
    {.key = "Coop",
     .kind = FieldKind::Switch,
     .sw = ProfileSwitch::Coop,
     .control = "cbCoop",
     .gameSwitch = &TQuakeGame::Coop},
    {.key = "FragLimit",
     .kind = FieldKind::Number,
     .text = ProfileText::FragLimit,
     .defaultText = "0",
     .control = "eFragLimit",
     .gameLimit = &TQuakeGame::FragLimit},
    {.key = "TimeLimit",
     .kind = FieldKind::Number,
     .text = ProfileText::TimeLimit,
     .defaultText = "0",
     .control = "eTimeLimit",
     .gameLimit = &TQuakeGame::TimeLimit},
    {.key = "MaxClients",
     .kind = FieldKind::Number,
     .text = ProfileText::MaxClients,
     .defaultText = "0",
     .control = "eMaxClients",
     .gameLimit = &TQuakeGame::MaxClients},
    {.key = "PlayerName",
     .kind = FieldKind::Text,
     .text = ProfileText::PlayerName,
     .control = "ePlayerName",
     .gameText = &TQuakeGame::PlayerName},
    {.key = "IPServer",
     .kind = FieldKind::Text,
     .text = ProfileText::IPServer,
     .control = "eIP",
     .gameText = &TQuakeGame::IPServer},
    {.key = "Cheats",
     .kind = FieldKind::Switch,
     .sw = ProfileSwitch::Cheats,
     .control = "cbCheats",
     .keptByNew = true,
     .gameSwitch = &TQuakeGame::Cheats},
}};

// Every text of the profile but the command line, and every switch, stands in the table exactly once.
constexpr bool TableCoversEveryField()
{
    std::array<int, ProfileTextCount> texts{};
    std::array<int, ProfileSwitchCount> switches{};
    for (const ProfileFieldInfo& field : ProfileFieldTable) {
        if (field.kind == FieldKind::Switch)
            ++switches[static_cast<size_t>(field.sw)];
        else
            ++texts[static_cast<size_t>(field.text)];
    }
    for (int i = 0; i < ProfileTextCount; ++i)
        if (texts[static_cast<size_t>(i)] != (static_cast<ProfileText>(i) == ProfileText::CommandLine ? 0 : 1))
            return false;
    for (int count : switches)
        if (count != 1)
            return false;
    return true;
}
static_assert(TableCoversEveryField(), "each profile field needs one row of ProfileFieldTable");

enum class ProfileReset {
    // The window's New: every flag box unchecked (names and values stay), every field that New does not keep
    // emptied or unchecked, the command line emptied.
    ForNew,
    // An empty profile: every field empty or unchecked, the flag table in its start state.
    Empty,
};

void ResetProfile(ProfileReset how);

} // namespace frv
