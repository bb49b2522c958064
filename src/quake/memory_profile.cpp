// The in-memory live profile and the registration of the live profile.
#include "quake/memory_profile.h"

#include "quake/flags.h"

namespace frv {

std::string MemoryProfile::text(ProfileText field) const
{
    auto it = texts_.find(field);
    // A field never set reads as the empty text.
    return it == texts_.end() ? std::string() : it->second;
}

void MemoryProfile::setText(ProfileText field, const std::string& value)
{
    texts_[field] = value;
}

bool MemoryProfile::isChecked(ProfileSwitch sw) const
{
    auto it = switches_.find(sw);
    // A switch never set reads as unchecked.
    return it != switches_.end() && it->second;
}

void MemoryProfile::setChecked(ProfileSwitch sw, bool checked)
{
    switches_[sw] = checked;
}

namespace {

MemoryProfile& coreProfile()
{
    // Created on first use and kept until the program ends, so the pointers taken into it stay
    // valid.
    static MemoryProfile profile;
    return profile;
}

IProfileFields* liveProfile = nullptr;

} // namespace

IProfileFields& ProfileFields()
{
    // Without a registered window, the first use binds the core's profile and its flag boxes.
    if (!liveProfile)
        SetProfileFields(nullptr);
    return *liveProfile;
}

void SetProfileFields(IProfileFields* fields)
{
    // Every registration rebinds all 32 flag entries, so Flags reads and sets the check boxes of
    // the new live profile.
    liveProfile = fields ? fields : &coreProfile();
    for (int k = 0; k < FlagBoxCount; ++k)
        Flags[static_cast<size_t>(k)].CheckBox = &liveProfile->flagBox(k);
}

} // namespace frv
