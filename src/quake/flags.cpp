// The flag table and its operations.
#include "quake/flags.h"

#include "store/number_rule.h"

namespace frv {

// The CheckBox pointers stay null until SetProfileFields or the first ProfileFields call binds
// them.
std::array<TFlags, MaxFlags> Flags;
uint8_t FlagCount = 0;
uint8_t EditIndex = 0;
bool Modified = false;

namespace {

ICheckBox& boxOf(int k)
{
    TFlags& entry = Flags[static_cast<size_t>(k)];
    // ProfileFields binds every entry to the core's in-memory profile when no window has
    // registered, so the dereference below has a box.
    if (!entry.CheckBox)
        ProfileFields(); // binds the core's own profile on first use
    return *entry.CheckBox;
}

int lowestFreeEntry()
{
    // Returns the first entry with an empty name, or -1 when all 32 are named.
    for (int k = 0; k < MaxFlags; ++k)
        if (Flags[static_cast<size_t>(k)].Name.empty())
            return k;
    return -1;
}

void freeEntry(TFlags& entry)
{
    entry.Name.clear();
    entry.Value = -1;
}

} // namespace

bool FlagChecked(int k)
{
    return boxOf(k).isChecked();
}

void SetFlagChecked(int k, bool checked)
{
    boxOf(k).setChecked(checked);
}

bool CanAddFlag()
{
    return lowestFreeEntry() >= 0;
}

bool CommitFlag(const std::string& nameText, const std::string& valueText)
{
    const bool adding = EditIndex == AddingIndex;
    // An edit takes EditIndex as it is. The range check then refuses values from 32 up to 254.
    const int target = adding ? lowestFreeEntry() : EditIndex;
    if (target < 0 || target >= MaxFlags)
        return false;
    if (nameText.empty())
        return false;
    // -1 serves as the failure mark, so the text "-1" is refused along with text that is not a
    // number.
    const int32_t value = StrToIntDef(valueText, -1);
    if (value == -1)
        return false;

    TFlags& entry = Flags[static_cast<size_t>(target)];
    entry.Name = nameText;
    entry.Value = value;
    // Editing an existing entry leaves FlagCount unchanged.
    if (adding)
        ++FlagCount;
    Modified = true;
    return true;
}

void DeleteFlag(uint8_t i)
{
    if (i >= MaxFlags)
        return;
    freeEntry(Flags[i]);
    // Example with i = 3: entries 4..31 move to 3..30 with their names, values and check states.
    for (int j = i + 1; j < MaxFlags; ++j) {
        TFlags& below = Flags[static_cast<size_t>(j - 1)];
        const TFlags& above = Flags[static_cast<size_t>(j)];
        below.Name = above.Name;
        below.Value = above.Value;
        SetFlagChecked(j - 1, FlagChecked(j));
    }
    // After the shift, entry 31 still holds its old name unless it was already free, so it is
    // freed here.
    if (!Flags[MaxFlags - 1].Name.empty())
        freeEntry(Flags[MaxFlags - 1]);
    if (FlagCount > 0)
        --FlagCount;
    Modified = true;
}

void RecountFlags()
{
    uint8_t count = 0;
    for (const TFlags& entry : Flags)
        if (!entry.Name.empty())
            ++count;
    FlagCount = count;
}

int32_t SumCheckedFlags()
{
    // The unsigned sum wraps without overflow trouble. For example, checked values 4 and 16 give
    // 20.
    uint32_t sum = 0;
    for (int k = 0; k < MaxFlags; ++k)
        if (!Flags[static_cast<size_t>(k)].Name.empty() && FlagChecked(k))
            sum += static_cast<uint32_t>(Flags[static_cast<size_t>(k)].Value);
    return static_cast<int32_t>(sum);
}

void ResetFlagTable()
{
    for (int k = 0; k < MaxFlags; ++k) {
        Flags[static_cast<size_t>(k)].Name.clear();
        Flags[static_cast<size_t>(k)].Value = 0;
        // Check states are cleared through the bound boxes, so the live profile shows every flag
        // unchecked.
        SetFlagChecked(k, false);
    }
    FlagCount = 0;
    EditIndex = 0;
    Modified = false;
}

} // namespace frv
