// The private-profile service on Linux and macOS: INI files read through a small cache of parsed files and
// written through locked, atomic rewrites.
#include "platform/private_profile.h"

#include "formats/ini_document.h"
#include "platform/atomic_file.h"
#include "platform/user_dir.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace frv::platform {

using formats::IniDocument;
using formats::ReadProfileValue;

namespace {

// The profile-file API takes C strings: an argument ends at its first NUL.
std::string_view asCString(const std::string& s)
{
    return std::string_view(s.data(), s.find('\0') == std::string::npos ? s.size() : s.find('\0'));
}

// Recently read files, parsed, kept while their stamp is unchanged: a profile's 108 reads cost one parse.
class ParseCache {
public:
    std::shared_ptr<const IniDocument> documentAt(const std::string& path, ReadStatus& status)
    {
        const std::optional<FileStamp> stamp = StampOf(path);
        if (!stamp) {
            status = CheckRegularFile(path, MaxPrivateProfileBytes);
            return nullptr;
        }
        status = ReadStatus::Ok;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (size_t i = 0; i < slots_.size(); ++i) {
                if (slots_[i].path != path)
                    continue;
                if (slots_[i].stamp == *stamp) {
                    std::shared_ptr<const IniDocument> document = slots_[i].document;
                    std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(i),
                                slots_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                    return document;
                }
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        FileContent content = ReadRegularFile(path, MaxPrivateProfileBytes);
        status = content.status;
        if (content.status != ReadStatus::Ok)
            return nullptr;
        auto document = std::make_shared<const IniDocument>(IniDocument::Own(std::move(content.bytes)));
        remember(path, content.stamp, document);
        return document;
    }

    // After our own write: an in-place rewrite can keep the size and a coarse modification time. Other
    // names of the same file go too.
    void forget(const std::string& path)
    {
        const std::optional<FileStamp> now = StampOf(path);
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(slots_, [&](const Slot& slot) {
            return slot.path == path || (now && slot.stamp.device == now->device && slot.stamp.inode == now->inode);
        });
    }

private:
    static constexpr size_t MaxFiles = 8;
    static constexpr size_t MaxBytes = size_t{32} << 20;

    struct Slot {
        std::string path;
        FileStamp stamp;
        std::shared_ptr<const IniDocument> document;
        size_t bytes;
    };

    void remember(const std::string& path, const FileStamp& stamp, std::shared_ptr<const IniDocument> document)
    {
        const size_t bytes = document->MemoryUse();
        if (bytes > MaxBytes)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(slots_, [&](const Slot& slot) { return slot.path == path; });
        slots_.insert(slots_.begin(), Slot{path, stamp, std::move(document), bytes});
        size_t total = 0;
        size_t kept = 0;
        while (kept < slots_.size() && kept < MaxFiles && total + slots_[kept].bytes <= MaxBytes)
            total += slots_[kept++].bytes;
        slots_.resize(kept);
    }

    std::mutex mutex_;
    std::vector<Slot> slots_; // most recently used first
};

ParseCache& parseCache()
{
    static ParseCache cache;
    return cache;
}

} // namespace

ReadStatus CheckPrivateProfile(const std::string& fileName)
{
    return CheckRegularFile(ResolveFileName(std::string(asCString(fileName))), MaxPrivateProfileBytes);
}

PrivateProfileSnapshot::PrivateProfileSnapshot(const std::string& fileName)
{
    const std::string path = ResolveFileName(std::string(asCString(fileName)));
    if (!path.empty())
        document_ = parseCache().documentAt(path, status_);
}

std::string PrivateProfileSnapshot::GetString(const std::string& section, const std::string& key,
                                              const std::string& defaultValue, size_t bufferSize) const
{
    return ReadProfileValue(document_.get(), asCString(section), asCString(key), asCString(defaultValue), bufferSize);
}

std::vector<std::string> PrivateProfileSnapshot::SectionNames() const
{
    return document_ ? document_->SectionNames() : std::vector<std::string>();
}

size_t WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& fileName)
{
    // A write that would not read back as written (a line break or a NUL, a key that reads as a section or
    // splits at its "=") is refused: it could add sections and keys of its own or hide others.
    size_t accepted = 0;
    while (accepted < writes.size() &&
           !formats::WhyUnwritable(writes[accepted].section, writes[accepted].key, writes[accepted].value))
        ++accepted;
    if (accepted == 0)
        return 0;

    const std::string name(asCString(fileName));
    const std::string path = ResolveFileName(name);
    if (path.empty())
        return 0;
    if (path != name)
        EnsureUserDir(); // the per-user folder is made when first written to

    bool refused = false;
    const UpdateResult result = UpdateFile(path, MaxPrivateProfileBytes, [&](const CurrentFile& current) {
        if (current.tooLarge) {
            refused = true;
            return FileUpdate{};
        }
        const IniDocument document =
            IniDocument::Borrow(current.exists ? std::string_view(current.bytes) : std::string_view());
        if (!document.Writable()) {
            refused = true;
            return FileUpdate{};
        }
        std::vector<formats::ValueWrite> edits;
        edits.reserve(accepted);
        for (size_t i = 0; i < accepted; ++i)
            edits.push_back({writes[i].section, writes[i].key, writes[i].value});
        return FileUpdate{document.WithValues(edits)};
    });
    if (result == UpdateResult::Written)
        parseCache().forget(path);
    return result == UpdateResult::Failed || refused ? 0 : accepted;
}

} // namespace frv::platform
