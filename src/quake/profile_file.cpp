// Profile files: the "GAME" keys of the profile fields and the 96 "DMFLAGS" keys, in the order the file lays
// them out.
#include "quake/profile_file.h"

#include "formats/messages.h"
#include "platform/private_profile.h"
#include "platform/user_dir.h"
#include "quake/flags.h"
#include "quake/profile_table.h"
#include "store/ini_store.h"

namespace frv {

namespace {

// The section that holds the flag table. Each entry n takes three keys in it, named by appending n
// to "FlagName", "FlagValue" and "FlagChecked".
const char* const FlagSection = "DMFLAGS";

// Appends n in decimal with no padding, so numbered("FlagName", 7) gives "FlagName7" and
// numbered("FlagName", 10) gives "FlagName10".
std::string numbered(const char* key, int n)
{
    return key + std::to_string(n);
}

} // namespace

// Writes the table's fields in their table order, then every flag entry, and only sets the caption
// after Flush has returned.
void SaveProfile(const std::string& fileName)
{
    IniWriteBatch ini(fileName);
    IProfileFields& fields = ProfileFields();
    for (const ProfileFieldInfo& field : ProfileFieldTable) {
        // Number fields are text in the window, so they are written as strings like Text fields;
        // only Switch rows go out as booleans.
        if (field.kind == FieldKind::Switch)
            ini.WriteBool(ProfileGameSection, field.key, fields.isChecked(field.sw));
        else
            ini.WriteString(ProfileGameSection, field.key, fields.text(field.text));
    }
    for (int n = 0; n < MaxFlags; ++n) {
        const TFlags& entry = Flags[static_cast<size_t>(n)];
        ini.WriteString(FlagSection, numbered("FlagName", n), entry.Name);
        ini.WriteInteger(FlagSection, numbered("FlagValue", n), entry.Value);
        // The checked state comes from FlagChecked(n) rather than from the entry, so it is
        // whatever the flag's check box shows.
        ini.WriteBool(FlagSection, numbered("FlagChecked", n), FlagChecked(n));
    }
    ini.Flush();
    // Because this runs after Flush, a step that throws earlier leaves the caption naming the
    // previous file.
    fields.setCaption("FRV : " + fileName);
}

// Every read comes from one snapshot of the file, so a key that is absent falls back to the
// default given here.
void LoadProfile(const std::string& fileName)
{
    const TIniFile ini = TIniFile::Snapshot(fileName);
    IProfileFields& fields = ProfileFields();
    for (const ProfileFieldInfo& field : ProfileFieldTable) {
        // A missing switch reads as unchecked, and a missing text reads as the row's defaultText.
        // For example, an absent FragLimit shows "0" and an absent Path shows "".
        if (field.kind == FieldKind::Switch)
            fields.setChecked(field.sw, ini.ReadBool(ProfileGameSection, field.key, false));
        else
            fields.setText(field.text, ini.ReadString(ProfileGameSection, field.key, field.defaultText));
    }
    for (int n = 0; n < MaxFlags; ++n) {
        TFlags& entry = Flags[static_cast<size_t>(n)];
        // A missing entry comes back with an empty name, value 0 and an unchecked box, so a
        // partial file still fills every slot up to MaxFlags.
        entry.Name = ini.ReadString(FlagSection, numbered("FlagName", n), "");
        entry.Value = ini.ReadInteger(FlagSection, numbered("FlagValue", n), 0);
        SetFlagChecked(n, ini.ReadBool(FlagSection, numbered("FlagChecked", n), false));
    }
    // This runs once, after all entries have been loaded, so it counts the complete table.
    RecountFlags();
    fields.setCaption("FRV : " + fileName);
    Modified = false; // last: the check boxes' click handlers set it while the values came in
}

std::string ProfileReadProblem(const std::string& fileName, bool mustExist)
{
    // The resolved name is used only in the messages. The status itself is taken from fileName as
    // given.
    const std::string resolved = platform::ResolveFileName(fileName);
    // A read, not only an open: some files open and then fail to read (/proc/self/mem).
    switch (platform::PrivateProfileSnapshot(fileName).Status()) {
    case platform::ReadStatus::Ok:
        return {};
    case platform::ReadStatus::Missing:
        // Only a missing file depends on mustExist. An unreadable or oversized file is always
        // reported.
        if (!mustExist)
            return {};
        return Text(platform::IsDanglingLink(resolved) ? Message::ProfileIsDanglingLink : Message::NoProfile, {resolved});
    case platform::ReadStatus::Unreadable:
        // A link that is unreadable yet counts as dangling is reported as a loop of links.
        return Text(platform::IsDanglingLink(resolved) ? Message::ProfileIsLinkLoop : Message::ProfileUnreadable, {resolved});
    case platform::ReadStatus::TooLarge:
        // The limit is shown in whole MiB. A limit of 8388608 bytes shows as 8.
        return Text(Message::ProfileTooLarge, {resolved, std::to_string(platform::MaxPrivateProfileBytes >> 20)});
    }
    // This is reached only by a status that no case above handles, and it reads as no problem.
    return {};
}

bool HasGameSection(const std::string& fileName)
{
    return TIniFile::Snapshot(fileName).SectionExists(ProfileGameSection);
}

} // namespace frv
