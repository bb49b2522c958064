// The current user's registry hive on Linux and macOS: the file registry.reg in the per-user folder.
#include "platform/registry.h"

#include "formats/hive_text.h"
#include "platform/atomic_file.h"
#include "platform/user_dir.h"

#include <filesystem>
#include <functional>
#include <system_error>

namespace frv::platform {

using formats::HiveText;

namespace {

std::string hivePath()
{
    return UserDir() + "/registry.reg";
}

enum class HiveState { Missing, Read, Unreadable };

HiveState readHive(HiveText& hive)
{
    const FileContent content = ReadRegularFile(hivePath(), NoSizeLimit);
    if (content.status == ReadStatus::Missing)
        return HiveState::Missing;
    if (content.status != ReadStatus::Ok)
        return HiveState::Unreadable;
    hive = HiveText::Parse(content.bytes);
    return HiveState::Read;
}

// Whether an earlier copy beside the hive already holds everything of it that we do not understand, so that
// a damaged hive is set aside once rather than at every write.
bool keptAsideAlready(const std::string& path, const HiveText& hive)
{
    if (hive.HeaderMissing() || hive.Reencoded())
        return false;
    const std::vector<std::string> damaged = hive.DamagedLines();
    const std::filesystem::path hiveFile(path);
    const std::string prefix = hiveFile.filename().string() + ".damaged-";
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(hiveFile.parent_path(), ec)) {
        if (!item.path().filename().string().starts_with(prefix) || !item.is_regular_file(ec))
            continue;
        const FileContent copy = ReadRegularFile(item.path().string(), NoSizeLimit);
        bool holdsAll = copy.status == ReadStatus::Ok;
        for (size_t i = 0; holdsAll && i < damaged.size(); ++i)
            holdsAll = copy.bytes.find(damaged[i]) != std::string::npos;
        if (holdsAll)
            return true;
    }
    return false;
}

// Applies `change` to the hive under the lock of a read-modify-write; false when the change is refused or the
// hive cannot be written.
bool changeHive(const std::function<bool(HiveText&)>& change)
{
    if (!EnsureUserDir())
        return false;
    const std::string path = hivePath();
    bool refused = false;
    const UpdateResult result = UpdateFile(path, NoSizeLimit, [&](const CurrentFile& current) {
        HiveText hive = current.exists ? HiveText::Parse(current.bytes) : HiveText();
        if (!change(hive)) {
            refused = true;
            return FileUpdate{};
        }
        FileUpdate next{hive.Text()};
        next.keepOld =
            current.exists && *next.bytes != current.bytes && hive.IsDamaged() && !keptAsideAlready(path, hive);
        return next;
    });
    return !refused && result != UpdateResult::Failed;
}

} // namespace

RegistryStatus CreateCurrentUserKey(const std::string& keyPath)
{
    HiveText hive;
    if (readHive(hive) == HiveState::Read && hive.HasKey(keyPath))
        return RegistryStatus::Ok;
    return changeHive([&](HiveText& current) { return current.AddKey(keyPath); }) ? RegistryStatus::Ok
                                                                                  : RegistryStatus::Failed;
}

RegistryStatus QueryCurrentUserValue(const std::string& keyPath, const std::string& name, RegistryValue& value)
{
    HiveText hive;
    switch (readHive(hive)) {
    case HiveState::Missing:
        return RegistryStatus::NotFound;
    case HiveState::Unreadable:
        return RegistryStatus::Failed;
    case HiveState::Read:
        break;
    }
    std::optional<RegistryValue> found = hive.FindValue(keyPath, name);
    if (!found)
        return RegistryStatus::NotFound;
    value = std::move(*found);
    return RegistryStatus::Ok;
}

RegistryStatus SetCurrentUserValue(const std::string& keyPath, const std::string& name, const RegistryValue& value)
{
    return changeHive([&](HiveText& hive) { return hive.SetValue(keyPath, name, value); }) ? RegistryStatus::Ok
                                                                                           : RegistryStatus::Failed;
}

} // namespace frv::platform
