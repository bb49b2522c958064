// What works on every field of the live profile at once.
#include "quake/profile_table.h"

#include "quake/flags.h"

namespace frv {

void ResetProfile(ProfileReset how)
{
    IProfileFields& fields = ProfileFields();
    // Empty puts the whole flag table back to its start state. ForNew only unchecks every box and
    // keeps names and values.
    if (how == ProfileReset::Empty) {
        ResetFlagTable();
    } else {
        for (int k = 0; k < MaxFlags; ++k)
            SetFlagChecked(k, false);
    }
    for (const ProfileFieldInfo& field : ProfileFieldTable) {
        // Only ForNew skips rows marked keptByNew, which are Path and Cheats in the table.
        if (how == ProfileReset::ForNew && field.keptByNew)
            continue;
        if (field.kind == FieldKind::Switch)
            fields.setChecked(field.sw, false);
        else
            fields.setText(field.text, "");
    }
    // The command line has no row in the table, so both modes clear it here.
    fields.setText(ProfileText::CommandLine, "");
}

} // namespace frv
