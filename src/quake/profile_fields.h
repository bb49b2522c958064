// How the core reaches the live profile: the main window's fields and check boxes, or an in-memory stand-in.
#pragma once

#include <string>

namespace frv {

// The texts of the live profile, plus the command-line display that GO fills.
enum class ProfileText { Path, Game, Exec, FragLimit, TimeLimit, MaxClients, PlayerName, IPServer, CommandLine };
inline constexpr int ProfileTextCount = 9;
static_assert(static_cast<int>(ProfileText::CommandLine) + 1 == ProfileTextCount);

// The four switches of the live profile.
enum class ProfileSwitch { Dedicated, DeathMatch, Coop, Cheats };
inline constexpr int ProfileSwitchCount = 4;
static_assert(static_cast<int>(ProfileSwitch::Cheats) + 1 == ProfileSwitchCount);

// A check box as the core sees it: a checked state to read and set.
class ICheckBox {
public:
    virtual ~ICheckBox() = default;
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked) = 0;
};

// A check box that is only a value, for the in-memory profile and the unbound flag table.
class PlainCheckBox final : public ICheckBox {
public:
    bool isChecked() const override { return checked_; }
    void setChecked(bool checked) override { checked_ = checked; }

private:
    bool checked_ = false;
};

inline constexpr int FlagBoxCount = 32;

// The live profile. The main window implements it with its controls; MemoryProfile holds plain values.
class IProfileFields {
public:
    virtual ~IProfileFields() = default;
    virtual std::string text(ProfileText field) const = 0;
    virtual void setText(ProfileText field, const std::string& value) = 0;
    virtual bool isChecked(ProfileSwitch sw) const = 0;
    virtual void setChecked(ProfileSwitch sw, bool checked) = 0;
    // The check box of flag entry k, 0 to 31; the same object for the whole run.
    virtual ICheckBox& flagBox(int k) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Puts pending changes on screen at once (GO shows the line before it starts the game).
    virtual void repaintNow() {}
};

// The one live profile that the free functions of the core use. Until a window registers itself it is a
// MemoryProfile owned by the core.
IProfileFields& ProfileFields();

// Makes `fields` the live profile and binds flag entry k to its box k (nullptr: back to the core's own
// in-memory profile). The caller keeps `fields` alive while it is registered.
void SetProfileFields(IProfileFields* fields);

} // namespace frv
