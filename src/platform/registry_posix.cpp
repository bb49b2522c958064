// The current user's registry hive on Linux and macOS: the file registry.reg in the per-user folder.
#include "platform/registry.h"

#include "formats/hive_text.h"
#include "platform/atomic_file.h"
#include "platform/user_dir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>

namespace frv::platform {

using formats::HiveText;

namespace {

// A real hive is well under a kilobyte. A larger file is taken for damaged: it reads as holding no value, and the
// next write sets it aside and starts a new hive. No write of ours makes one.
constexpr int64_t MaxHiveBytes = int64_t{1} << 20;

// Copies of damaged hives kept beside the hive; older ones are removed.
constexpr size_t MaxDamagedCopies = 5;

std::string hivePath()
{
    return UserDir() + "/registry.reg";
}

enum class HiveState { Missing, Read, Unreadable };

struct ReadHive {
    HiveState state = HiveState::Missing;
    std::shared_ptr<const HiveText> hive; // Read only
};

// The hive as last read, kept while its file's stamp stays the same: start-up reads one value at a time.
class HiveCache {
public:
    ReadHive read()
    {
        const std::string path = hivePath();
        const std::optional<FileStamp> stamp = StampOf(path);
        std::lock_guard<std::mutex> lock(mutex_);
        if (hive_ && stamp && *stamp == stamp_ && path == path_)
            return {HiveState::Read, hive_};
        hive_.reset();
        const FileContent content = ReadRegularFile(path, MaxHiveBytes);
        switch (content.status) {
        case ReadStatus::Missing:
            return {HiveState::Missing, nullptr};
        case ReadStatus::Unreadable:
            return {HiveState::Unreadable, nullptr};
        case ReadStatus::TooLarge:
            return {HiveState::Read, std::make_shared<const HiveText>()};
        case ReadStatus::Ok:
            break;
        }
        hive_ = std::make_shared<const HiveText>(HiveText::Parse(content.bytes));
        path_ = path;
        stamp_ = content.stamp;
        return {HiveState::Read, hive_};
    }

    // After our own write, which can keep the size and a coarse modification time.
    void forget()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hive_.reset();
    }

private:
    std::mutex mutex_;
    std::string path_;
    FileStamp stamp_;
    std::shared_ptr<const HiveText> hive_;
};

HiveCache& hiveCache()
{
    static HiveCache cache;
    return cache;
}

// The copies set aside beside the hive (its name, ".damaged-", the date and time, and "-<n>" for a second copy
// in the same second), newest first. Other names are no copies of ours.
std::vector<std::filesystem::path> damagedCopies(const std::string& path)
{
    struct Copy {
        std::string stamp;
        unsigned long attempt;
        std::filesystem::path path;
    };
    const std::filesystem::path hiveFile(path);
    const std::string prefix = hiveFile.filename().string() + ".damaged-";
    constexpr size_t StampLength = 15; // 20261216-123456
    std::vector<Copy> copies;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(hiveFile.parent_path(), ec)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with(prefix) || name.size() < prefix.size() + StampLength)
            continue;
        const std::string stamp = name.substr(prefix.size(), StampLength);
        const std::string rest = name.substr(prefix.size() + StampLength);
        if (stamp.find_first_not_of("0123456789-") != std::string::npos ||
            (!rest.empty() && (rest.size() > 4 || rest[0] != '-' ||
                               rest.find_first_not_of("0123456789", 1) != std::string::npos || rest.size() == 1)))
            continue;
        copies.push_back({stamp, rest.empty() ? 0 : std::stoul(rest.substr(1)), item.path()});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.attempt > b.attempt;
    });
    std::vector<std::filesystem::path> paths;
    paths.reserve(copies.size());
    for (Copy& copy : copies)
        paths.push_back(std::move(copy.path));
    return paths;
}

// Whether the newest copy beside the hive already holds the same lines not understood, so that a damaged hive is
// set aside once rather than at every write. Only that copy is read: the cost of a write stays bounded however
// many copies lie there.
bool keptAsideAlready(const std::string& path, const HiveText& hive)
{
    if (hive.HeaderMissing() || hive.Reencoded())
        return false;
    const std::vector<std::filesystem::path> copies = damagedCopies(path);
    if (copies.empty())
        return false;
    const FileContent copy = ReadRegularFile(copies.front().string(), MaxHiveBytes);
    return copy.status == ReadStatus::Ok && HiveText::Parse(copy.bytes).DamagedLines() == hive.DamagedLines();
}

void removeOldDamagedCopies(const std::string& path)
{
    const std::vector<std::filesystem::path> copies = damagedCopies(path);
    std::error_code ec;
    for (size_t i = MaxDamagedCopies; i < copies.size(); ++i)
        std::filesystem::remove(copies[i], ec);
}

// Applies `change` to the hive under the lock of a read-modify-write; false when the change is refused or the
// hive cannot be written.
bool changeHive(const std::function<bool(HiveText&)>& change)
{
    if (!EnsureUserDir())
        return false;
    const std::string path = hivePath();
    bool refused = false;
    bool setAside = false;
    const UpdateResult result = UpdateFile(path, MaxHiveBytes, [&](const CurrentFile& current) {
        HiveText hive = current.exists && !current.tooLarge ? HiveText::Parse(current.bytes) : HiveText();
        if (!change(hive)) {
            refused = true;
            return FileUpdate{};
        }
        FileUpdate next{hive.Text()};
        next.keepOld = current.tooLarge || (current.exists && *next.bytes != current.bytes && hive.IsDamaged() &&
                                            !keptAsideAlready(path, hive));
        if (next.bytes->size() > MaxHiveBytes) {
            // Written, the hive would read as damaged and the next write would start a new one without its
            // values. It is set aside now instead, and its keys and values go on in a new hive with this change.
            HiveText carried = HiveText::Parse(current.bytes).KeysAndValues();
            if (!change(carried) || carried.Text().size() > MaxHiveBytes) {
                refused = true;
                return FileUpdate{};
            }
            next = FileUpdate{carried.Text(), true};
        }
        setAside = next.keepOld;
        return next;
    });
    if (result == UpdateResult::Written)
        hiveCache().forget();
    if (result == UpdateResult::Written && setAside)
        removeOldDamagedCopies(path);
    return !refused && result != UpdateResult::Failed;
}

} // namespace

RegistryStatus CreateCurrentUserKey(const std::string& keyPath)
{
    const ReadHive read = hiveCache().read();
    if (read.state == HiveState::Read && read.hive->HasKey(keyPath))
        return RegistryStatus::Ok;
    return changeHive([&](HiveText& current) { return current.AddKey(keyPath); }) ? RegistryStatus::Ok
                                                                                  : RegistryStatus::Failed;
}

RegistryStatus QueryCurrentUserValue(const std::string& keyPath, const std::string& name, RegistryValue& value)
{
    const ReadHive read = hiveCache().read();
    switch (read.state) {
    case HiveState::Missing:
        return RegistryStatus::NotFound;
    case HiveState::Unreadable:
        return RegistryStatus::Failed;
    case HiveState::Read:
        break;
    }
    std::optional<RegistryValue> found = read.hive->FindValue(keyPath, name);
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
