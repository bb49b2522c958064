// Locked, atomic file rewrites on Linux and macOS.
#include "platform/atomic_file.h"

#include "platform/extended_attributes.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace frv::platform {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool lockExclusive(int fd)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Our temporary files: ".frv-", six letters or digits, ".tmp". Short, so that a file of any name can have one beside
// it, and never derived from the file's name.
constexpr std::string_view TemporaryPrefix = ".frv-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr size_t TemporaryRandomLength = 6;
constexpr std::string_view TemporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Every writer removes its temporary file before it lets go of the folder's lock: one found under the lock was left
// by a writer that was killed. Only an old one is removed, in case a writer somewhere does not take the lock.
constexpr time_t LeftoverAgeSeconds = 10 * 60;

bool isTemporaryName(std::string_view name)
{
    return name.size() == TemporaryPrefix.size() + TemporaryRandomLength + TemporarySuffix.size() &&
           name.starts_with(TemporaryPrefix) && name.ends_with(TemporarySuffix) &&
           name.substr(TemporaryPrefix.size(), TemporaryRandomLength).find_first_not_of(TemporaryLetters) ==
               std::string_view::npos;
}

std::string newTemporaryName(const std::string& folder)
{
    std::random_device device;
    uint64_t random = uint64_t{device()} << 32 | device();
    std::string name = folder + "/" + std::string(TemporaryPrefix);
    for (size_t i = 0; i < TemporaryRandomLength; ++i, random /= TemporaryLetters.size())
        name += TemporaryLetters[random % TemporaryLetters.size()];
    return name + std::string(TemporarySuffix);
}

void removeLeftoverTemporaries(int folder)
{
    const int fd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    const time_t oldest = std::time(nullptr) - LeftoverAgeSeconds;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (isTemporaryName(entry->d_name) && ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_mtime < oldest)
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

struct Temporary {
    std::string name; // empty when no file could be made
    int error = 0;    // then, why
};

// Gives the new file `fd` the owner, group, mode and extended attributes of the file at `original`; false when one of
// them cannot be given (someone else's file, a group we are not in, an attribute only the system sets).
bool takeIdentity(int fd, const std::string& original, const struct stat& st)
{
    struct stat mine {};
    if (::fstat(fd, &mine) != 0)
        return false;
    if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        return false;
    return ::fchmod(fd, st.st_mode & 07777) == 0 && CopyExtendedAttributes(original, fd);
}

// A new temporary file of ours in `folder` holding `bytes`, synced. Created with `mode` as far as the umask lets
// it, so that its content is never open to more people than the file it replaces. With `original`, it takes that
// file's owner, group, mode and extended attributes once written, or is removed with error EPERM when it cannot.
Temporary writeTemporary(const std::string& folder, const std::string& bytes, mode_t mode,
                         const std::string* original = nullptr, const struct stat* originalStat = nullptr)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = newTemporaryName(folder);
        const FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0666));
        if (!fd.valid() && errno == EEXIST)
            continue;
        if (!fd.valid())
            return {std::string(), errno};
        if (writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0) {
            if (!original || takeIdentity(fd.get(), *original, *originalStat))
                return {std::move(name), 0};
            ::unlink(name.c_str());
            return {std::string(), EPERM};
        }
        const int error = errno;
        ::unlink(name.c_str());
        return {std::string(), error};
    }
    return {std::string(), EEXIST};
}

// Where the old bytes of a file rewritten in place are kept until the new ones are synced.
std::string savingCopyOf(const std::string& path)
{
    return path + ".saving";
}

// Writes `bytes` over the file itself and cuts it to length.
bool overwrite(const std::string& path, const std::string& bytes)
{
    const FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    return fd.valid() && writeAll(fd.get(), bytes) && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 &&
           ::fsync(fd.get()) == 0;
}

// Rewrites the file itself, for a file that a replacement would not keep whole (other names, another owner) or a
// folder that takes no new file. A complete copy of the old bytes is put beside it first where the folder takes
// one, and removed once the new bytes are synced: a writer killed in between leaves it for the next update to put
// back. When the rewrite fails, the old bytes are put back.
bool rewriteInPlace(int folder, const std::string& path, const std::string& bytes, const std::string& old,
                    mode_t mode)
{
    const std::string saving = savingCopyOf(path);
    bool kept = false;
    if (const Temporary copy = writeTemporary(folderOf(path), old, mode); !copy.name.empty()) {
        kept = ::rename(copy.name.c_str(), saving.c_str()) == 0;
        if (!kept)
            ::unlink(copy.name.c_str());
        else
            ::fsync(folder);
    }
    if (overwrite(path, bytes)) {
        if (kept)
            ::unlink(saving.c_str());
        return true;
    }
    if (overwrite(path, old) && kept)
        ::unlink(saving.c_str());
    return false;
}

// Gives `source` a second name beside `path`: path + ".damaged-<local time>", never over an existing file. The
// name, or empty when none could be made.
std::string linkBeside(const std::string& source, const std::string& path)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + ".damaged-" + stamp + (attempt ? "-" + std::to_string(attempt) : "");
        if (::link(source.c_str(), name.c_str()) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// A synced copy of the bytes read from `path`, beside it; false when none can be made (a full disk, a folder that
// takes no new file) or the bytes were not read.
bool keepCopyBeside(int folder, const std::string& path, const CurrentFile& current)
{
    if (current.tooLarge)
        return false;
    const Temporary copy = writeTemporary(folderOf(path), current.bytes, 0600);
    if (copy.name.empty())
        return false;
    const bool kept = !linkBeside(copy.name, path).empty();
    ::unlink(copy.name.c_str());
    ::fsync(folder); // the copy's name, before the file is replaced
    return kept;
}

// The file that `path` names once its links are followed, missing or not: a rename over the link itself would
// leave the linked file as it was and put an unlinked copy in its place.
std::string followLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0 || static_cast<size_t>(length) >= sizeof target)
            return path;
        const std::string link(target, static_cast<size_t>(length));
        path = link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
}

// A copy that a killed in-place rewrite left beside the file: the file may hold a mix of old and new bytes, so the
// old ones are put back, and what the file held is kept aside as a damaged copy. False when it cannot be put back.
bool restoreInterruptedRewrite(int folder, const std::string& path, int64_t maxBytes)
{
    const std::string saving = savingCopyOf(path);
    const FileContent old = ReadRegularFile(saving, maxBytes);
    if (old.status != ReadStatus::Ok)
        return true; // none, or nothing a writer of ours could have left
    const FileContent now = ReadRegularFile(path, maxBytes);
    if (now.status == ReadStatus::Ok && now.bytes != old.bytes) {
        CurrentFile mixed;
        mixed.exists = true;
        mixed.bytes = now.bytes;
        keepCopyBeside(folder, path, mixed);
        if (!overwrite(path, old.bytes))
            return false;
    }
    ::unlink(saving.c_str());
    ::fsync(folder);
    return true;
}

FileStamp stampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
#ifdef __APPLE__
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtimespec.tv_sec) * 1000000000 + st.st_mtimespec.tv_nsec;
#else
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
    return stamp;
}

// Opens a regular file of at most `maxBytes` for reading and returns its descriptor, or -1 with the reason in
// `status`. Nothing else is opened (opening a device can act on it), and nothing is waited on: opening a FIFO
// waits for a writer, so the file is opened without blocking and checked again once open.
int openRegular(const std::string& path, int64_t maxBytes, struct stat& st, ReadStatus& status)
{
    status = ReadStatus::Missing;
    if (path.empty())
        return -1;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            status = ReadStatus::Unreadable;
        return -1;
    }
    status = ReadStatus::Unreadable;
    if (!S_ISREG(st.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            status = ReadStatus::Missing;
        return -1;
    }
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        status = st.st_size > maxBytes ? ReadStatus::TooLarge : ReadStatus::Ok;
        if (status == ReadStatus::Ok)
            return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

FileContent ReadRegularFile(const std::string& path, int64_t maxBytes)
{
    FileContent content;
    struct stat st {};
    const FileDescriptor fd(openRegular(path, maxBytes, st, content.status));
    if (content.status != ReadStatus::Ok)
        return content;
    content.stamp = stampOf(st);
    content.bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return content;
        // A file can grow while it is read, and some report no size at all.
        if (n < 0 || static_cast<int64_t>(content.bytes.size()) + n > maxBytes) {
            content.status = n < 0 ? ReadStatus::Unreadable : ReadStatus::TooLarge;
            content.bytes = std::string();
            return content;
        }
        content.bytes.append(buffer, static_cast<size_t>(n));
    }
}

ReadStatus CheckRegularFile(const std::string& path, int64_t maxBytes)
{
    ReadStatus status;
    struct stat st {};
    const FileDescriptor fd(openRegular(path, maxBytes, st, status));
    return status;
}

UpdateResult UpdateFile(const std::string& name, int64_t maxBytes,
                        const std::function<FileUpdate(const CurrentFile&)>& update)
{
    if (name.empty() || name.back() == '/')
        return UpdateResult::Failed;
    const std::string path = followLinks(name);

    FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || !lockExclusive(folder.get()))
        return UpdateResult::Failed;
    removeLeftoverTemporaries(folder.get());
    if (!restoreInterruptedRewrite(folder.get(), path, maxBytes))
        return UpdateResult::Failed;

    struct stat st {};
    CurrentFile current;
    current.exists = ::stat(path.c_str(), &st) == 0;
    if (!current.exists && errno != ENOENT)
        return UpdateResult::Failed;
    if (current.exists) {
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
            return UpdateResult::Failed;
        FileContent content = ReadRegularFile(path, maxBytes);
        current.tooLarge = content.status == ReadStatus::TooLarge;
        if (content.status != ReadStatus::Ok && !current.tooLarge)
            return UpdateResult::Failed;
        current.bytes = std::move(content.bytes);
    }

    const FileUpdate next = update(current);
    if (!next.bytes || (current.exists && !current.tooLarge && *next.bytes == current.bytes))
        return UpdateResult::Unchanged;
    const bool keepOld = current.exists && next.keepOld;

    // A replacement is a new file: it would split a hard link, so a linked file is never replaced.
    const bool linked = current.exists && st.st_nlink > 1;
    Temporary replacement;
    if (!linked)
        replacement = writeTemporary(folderOf(path), *next.bytes, current.exists ? st.st_mode & 07777 : 0666,
                                     current.exists ? &path : nullptr, &st);
    bool oldBytesKept = false;
    if (!replacement.name.empty()) {
        // Without room for a copy, the old file takes the kept name and the rename below leaves it there.
        std::string oldFileKept;
        oldBytesKept = keepOld && keepCopyBeside(folder.get(), path, current);
        if (keepOld && !oldBytesKept) {
            oldFileKept = linkBeside(path, path);
            if (oldFileKept.empty()) {
                ::unlink(replacement.name.c_str());
                return UpdateResult::Failed;
            }
        }
        if (::rename(replacement.name.c_str(), path.c_str()) == 0)
            return UpdateResult::Written;
        replacement.error = errno;
        ::unlink(replacement.name.c_str());
        if (!oldFileKept.empty())
            ::unlink(oldFileKept.c_str());
    }
    // Where a replacement would not keep the file whole, the file is rewritten where it stands: other names, an
    // owner, group or attribute that a new file of ours cannot take (EPERM), a folder that takes no new file or,
    // sticky, lets only the file's owner replace it (EACCES, EPERM).
    const bool inPlace = current.exists && !current.tooLarge &&
                         (linked || replacement.error == EPERM || replacement.error == EACCES);
    if (!inPlace || (keepOld && !oldBytesKept && !keepCopyBeside(folder.get(), path, current)))
        return UpdateResult::Failed;
    return rewriteInPlace(folder.get(), path, *next.bytes, current.bytes, st.st_mode & 0666) ? UpdateResult::Written
                                                                                             : UpdateResult::Failed;
}

} // namespace frv::platform
