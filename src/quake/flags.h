// The flag table: 32 named dmflags entries, each bound to a check box, and its operations.
#pragma once

#include "quake/profile_fields.h"

#include <array>
#include <cstdint>
#include <string>

namespace frv {

struct TFlags {
    std::string Name; // empty: a free entry
    int32_t Value = 0;
    ICheckBox* CheckBox = nullptr; // bound by SetProfileFields; never changes afterwards
};

inline constexpr int MaxFlags = 32;
static_assert(MaxFlags == FlagBoxCount, "each flag entry has its check box");
inline constexpr uint8_t AddingIndex = 255;
static_assert(MaxFlags <= AddingIndex, "an entry number never reads as the adding mark");

extern std::array<TFlags, MaxFlags> Flags;
extern uint8_t FlagCount; // entries in use
extern uint8_t EditIndex; // the entry the flag dialog edits, or AddingIndex
extern bool Modified;     // the live profile has unsaved changes

// The check state of entry k, through its bound box.
bool FlagChecked(int k);
void SetFlagChecked(int k, bool checked);

// Stores the flag dialog's texts into entry EditIndex, or into the lowest free entry when adding. Refused
// (false, nothing changed) for an empty name, a value that is no number or is -1, or an add to a full table.
bool CommitFlag(const std::string& nameText, const std::string& valueText);

// Frees entry i and moves the entries above it down one place, check states included.
void DeleteFlag(uint8_t i);

// FlagCount := the number of named entries, wherever they stand.
void RecountFlags();

// Sum of the values of the named, checked entries, wrapping modulo 2^32.
int32_t SumCheckedFlags();

// True while a free entry is left for an add.
bool CanAddFlag();

// The start state: all entries free with value 0 and unchecked, the counters 0, Modified false.
void ResetFlagTable();

} // namespace frv
