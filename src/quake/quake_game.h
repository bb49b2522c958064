// The launch record: a snapshot of the live profile, taken at each launch.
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

} // namespace frv
