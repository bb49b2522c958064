// The live profile taken as plain values.
#include "quake/profile_state.h"

#include "quake/flags.h"

namespace frv {

// The command line is left empty in the state, so two states differ only in what a save would
// write.
ProfileState CaptureProfile()
{
    const IProfileFields& fields = ProfileFields();
    ProfileState state;
    for (int i = 0; i < ProfileTextCount; ++i)
        if (static_cast<ProfileText>(i) != ProfileText::CommandLine)
            state.texts[static_cast<size_t>(i)] = fields.text(static_cast<ProfileText>(i));
    for (int i = 0; i < ProfileSwitchCount; ++i)
        state.switches[static_cast<size_t>(i)] = fields.isChecked(static_cast<ProfileSwitch>(i));
    for (int k = 0; k < MaxFlags; ++k) {
        const TFlags& entry = Flags[static_cast<size_t>(k)];
        // An entry without a check box counts as unchecked.
        state.flags[static_cast<size_t>(k)] = {entry.Name, entry.Value, entry.CheckBox && entry.CheckBox->isChecked()};
    }
    return state;
}

} // namespace frv
