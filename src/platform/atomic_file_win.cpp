// Whole-file reads and atomic rewrites on Windows. The profile files and the settings go through the system's own
// API there; these serve the core's other reads, and rewrites that keep the same promises where Windows allows.
#include "platform/atomic_file.h"

#include "platform/windows_text.h"

#include <ctime>
#include <mutex>
#include <random>
#include <string_view>
#include <windows.h>

namespace frv::platform {

namespace {

// Owns one HANDLE and closes it when it goes out of scope; copying is deleted so no two objects
// close the same handle.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (valid())
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Readers open files with every share mode, so an open read never stops another process from
// writing, renaming over or deleting the same file.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The errors that mean "nothing is there" rather than a failure: missing file or folder, bad name,
// unreachable network path, bad drive.
bool isMissingError(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_BAD_NETPATH || error == ERROR_INVALID_DRIVE;
}

// A device name (CON, NUL, COM1, \\.\pipe\...) is no file: it is never opened, as opening one can act on it.
bool namesDevice(const std::wstring& path)
{
    // A device name expands to a full path that starts with the four characters \\.\. If the full
    // path does not fit, GetFullPathNameW returns the size it needs, which is at least MAX_PATH +
    // 8, so the name is not counted as a device.
    wchar_t full[MAX_PATH + 8];
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH + 8, full, nullptr);
    return length >= 4 && length < MAX_PATH + 8 && std::wstring_view(full, 4) == L"\\\\.\\";
}

FileStamp stampOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    FileStamp stamp;
    stamp.device = info.dwVolumeSerialNumber;
    // The 64-bit file index is built from its two halves: high 1 and low 2 give 2^32 + 2.
    stamp.inode = uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    stamp.size = static_cast<int64_t>(uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow);
    // FILETIME counts 100 ns ticks, so one tick becomes 100 ns. The count starts from the FILETIME
    // origin, so stamps are only good for comparing with each other.
    stamp.modifiedNs =
        static_cast<int64_t>(uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 | info.ftLastWriteTime.dwLowDateTime) *
        100;
    return stamp;
}

// Opens a regular file of at most `maxBytes` for reading, or returns an invalid handle with the reason in `status`.
HANDLE openRegular(const std::string& path, int64_t maxBytes, BY_HANDLE_FILE_INFORMATION& info, ReadStatus& status)
{
    status = ReadStatus::Missing;
    if (path.empty())
        return INVALID_HANDLE_VALUE;
    const std::wstring wide = WideText(path);
    if (wide.empty())
        return INVALID_HANDLE_VALUE;
    // From here on, any failure counts as Unreadable unless it is shown to be a missing file.
    status = ReadStatus::Unreadable;
    if (namesDevice(wide))
        return INVALID_HANDLE_VALUE;
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissingError(error))
            status = ReadStatus::Missing;
        else if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES)
            status = ReadStatus::Missing;
        return INVALID_HANDLE_VALUE;
    }
    // Only disk files that are not folders are kept; pipes and character devices are closed. The
    // size is checked before any byte is read.
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        status = stampOf(info).size > maxBytes ? ReadStatus::TooLarge : ReadStatus::Ok;
        if (status == ReadStatus::Ok)
            return handle;
    }
    CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE handle, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // Writes go in chunks of at most 1 MiB so each count fits a DWORD. A write of zero bytes
        // ends the loop as a failure rather than spinning.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const auto cut = path.find_last_of("\\/");
    if (cut == std::string::npos)
        return ".";
    // A root keeps its separator: "C:\a" gives "C:\", "\a" gives "\", "C:\dir\a" gives "C:\dir",
    // and a bare "a" gives ".".
    return path.substr(0, cut == 0 || (cut == 2 && path[1] == ':') ? cut + 1 : cut);
}

constexpr std::string_view TemporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A new file of ours in `folder` holding `bytes`, flushed; empty when none could be made.
std::wstring writeTemporary(const std::string& folder, const std::string& bytes)
{
    std::random_device device;
    // Each attempt draws 64 random bits and uses six base-62 digits of them. A name clash makes
    // CREATE_NEW fail with ERROR_FILE_EXISTS and is retried, up to 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t random = uint64_t{device()} << 32 | device();
        std::string name = folder + "\\.frv-";
        for (int i = 0; i < 6; ++i, random /= TemporaryLetters.size())
            name += TemporaryLetters[random % TemporaryLetters.size()];
        const std::wstring wide = WideText(name + ".tmp");
        // Share mode 0 keeps every other opener out while the bytes are written.
        Handle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() && GetLastError() == ERROR_FILE_EXISTS)
            continue;
        if (!file.valid())
            return {};
        // The buffers are flushed before the caller renames the file, so a crash after the rename
        // cannot leave the new name pointing at unwritten bytes.
        if (writeAll(file.get(), bytes) && FlushFileBuffers(file.get()))
            return wide;
        CloseHandle(file.get());
        DeleteFileW(wide.c_str());
        return {};
    }
    return {};
}

// A copy of the file beside it, as path + ".damaged-<local time>", never over an existing file.
bool keepCopyBeside(const std::string& path)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The first name is just the stamp; a copy made in the same second then tries "-1", "-2" and
    // so on. Passing TRUE makes CopyFileW refuse an existing name, and any other error stops the
    // search.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = path + ".damaged-" + stamp + (attempt ? "-" + std::to_string(attempt) : "");
        if (CopyFileW(WideText(path).c_str(), WideText(name).c_str(), TRUE))
            return true;
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

// Windows locks no folder: writers in this process take turns, and the rename keeps any reader from a half file.
std::mutex& writersInProcess()
{
    // The mutex is created on first use and shared by every UpdateFile call in the process.
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::optional<FileStamp> StampOf(const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION info{};
    ReadStatus status;
    // NoSizeLimit gives a stamp for a file of any size; a missing file, a device or a folder gives
    // nullopt.
    const Handle file(openRegular(path, NoSizeLimit, info, status));
    if (!file.valid())
        return std::nullopt;
    return stampOf(info);
}

FileContent ReadRegularFile(const std::string& path, int64_t maxBytes)
{
    FileContent content;
    BY_HANDLE_FILE_INFORMATION info{};
    const Handle file(openRegular(path, maxBytes, info, content.status));
    if (content.status != ReadStatus::Ok)
        return content;
    content.stamp = stampOf(info);
    // The reserve uses the reported size, but each chunk is still checked against maxBytes because
    // the file can grow while it is read.
    content.bytes.reserve(static_cast<size_t>(content.stamp.size));
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
            content.status = ReadStatus::Unreadable;
            content.bytes = std::string();
            return content;
        }
        if (n == 0)
            return content;
        if (static_cast<int64_t>(content.bytes.size()) + n > maxBytes) {
            content.status = ReadStatus::TooLarge;
            content.bytes = std::string();
            return content;
        }
        content.bytes.append(buffer, n);
    }
}

ReadStatus CheckRegularFile(const std::string& path, int64_t maxBytes)
{
    ReadStatus status;
    BY_HANDLE_FILE_INFORMATION info{};
    // The file is opened and closed again at once; only the status is reported.
    const Handle file(openRegular(path, maxBytes, info, status));
    return status;
}

UpdateResult UpdateFile(const std::string& path, int64_t maxBytes,
                        const std::function<FileUpdate(const CurrentFile&)>& update)
{
    if (path.empty() || path.back() == '/' || path.back() == '\\')
        return UpdateResult::Failed;
    const std::wstring wide = WideText(path);
    // The lock is held across the read, the callback and the rename, so two updates in this
    // process cannot each overwrite the other's change.
    const std::lock_guard<std::mutex> lock(writersInProcess());

    CurrentFile current;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    current.exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A missing file is fine, because it will be created; any other failure to read the attributes
    // fails the update.
    if (!current.exists && !isMissingError(GetLastError()))
        return UpdateResult::Failed;
    if (current.exists) {
        // Folders and read-only files are refused before anything is written.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
            return UpdateResult::Failed;
        FileContent content = ReadRegularFile(path, maxBytes);
        current.tooLarge = content.status == ReadStatus::TooLarge;
        if (content.status != ReadStatus::Ok && !current.tooLarge)
            return UpdateResult::Failed;
        current.bytes = std::move(content.bytes);
    }

    const FileUpdate next = update(current);
    // When the callback gives no bytes, or gives the bytes already there, nothing is written. A
    // file that is too large cannot be compared, so it is always rewritten.
    if (!next.bytes || (current.exists && !current.tooLarge && *next.bytes == current.bytes))
        return UpdateResult::Unchanged;
    // The temporary file is made in the target's folder, so the move below stays on one volume.
    const std::wstring replacement = writeTemporary(folderOf(path), *next.bytes);
    if (replacement.empty())
        return UpdateResult::Failed;
    // The damaged-copy is made before the move; if that copy fails, the temporary file is deleted
    // and the file stays as it was. MOVEFILE_WRITE_THROUGH makes the move return only once it is
    // flushed.
    if ((current.exists && next.keepOld && !keepCopyBeside(path)) ||
        !MoveFileExW(replacement.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(replacement.c_str());
        return UpdateResult::Failed;
    }
    return UpdateResult::Written;
}

} // namespace frv::platform
