// What the live profile holds, taken as plain values: its fields, switches and the 32 flag entries. Two states
// compare equal when a save of either would write the same profile.
#pragma once

#include "quake/profile_fields.h"

#include <array>
#include <cstdint>
#include <string>

namespace frv {

struct ProfileState {
    struct Flag {
        std::string name;
        int32_t value = 0;
        bool checked = false;
        bool operator==(const Flag&) const = default;
    };
    std::array<std::string, ProfileTextCount> texts; // the command line stays empty: no profile holds it
    std::array<bool, ProfileSwitchCount> switches{};
    std::array<Flag, FlagBoxCount> flags;
    bool operator==(const ProfileState&) const = default;
};

// The live profile and the flag table as they stand.
ProfileState CaptureProfile();

} // namespace frv
