// The launch record and the composer of the game's command line.
#pragma once

#include <cstdint>
#include <string>

namespace frv {

// A snapshot of the live profile, taken at each launch.
struct TQuakeGame {
    int32_t DMFlags = 0;
    std::string Path;
    std::string Game;
    std::string Exec;
    uint16_t FragLimit = 0;
    uint16_t TimeLimit = 0;
    uint16_t MaxClients = 0;
    std::string PlayerName;
    std::string IPServer;
    bool Dedicated = false;
    bool DeathMatch = false;
    bool Coop = false;
    bool Cheats = false;

    bool operator==(const TQuakeGame&) const = default;
};

extern TQuakeGame CurrentGame;

// Refreshes CurrentGame from the live profile, then composes the game's console commands from `game`
// ("+set game ctf +set deathmatch 1 ..."): each item ends with one blank; the empty text when none applies.
// A text value holding a blank, a tab or `;` stands in double quotes; a text value holding a double quote or a
// control character other than the tab raises Exception naming its field.
std::string BuildCommandLine(TQuakeGame& game);

} // namespace frv
