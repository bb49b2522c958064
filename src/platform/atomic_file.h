// Whole-file reads and locked, atomic rewrites: the way every store of ours changes a file.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace frv::platform {

// What identifies one version of a file on disk: a change of any part means the file was changed.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file; nullopt when it is missing or not a regular file.
std::optional<FileStamp> StampOf(const std::string& path);

// No file is larger than this for a caller that sets no limit of its own.
inline constexpr int64_t NoSizeLimit = std::numeric_limits<int64_t>::max();

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

struct FileContent {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes; // Ok only
    FileStamp stamp;   // Ok only; taken before the bytes were read, so a change while reading shows as a new stamp
};

// The whole content of a regular file of at most `maxBytes`. Only a regular file is opened, and without waiting on
// it: a FIFO, a device, a socket or a folder is Unreadable, as is a file that cannot be opened or read. Missing when
// there is no such file or a folder on its path is none.
FileContent ReadRegularFile(const std::string& path, int64_t maxBytes);

// What ReadRegularFile would find, without reading the content.
ReadStatus CheckRegularFile(const std::string& path, int64_t maxBytes);

// The file as UpdateFile finds it.
struct CurrentFile {
    bool exists = false;
    bool tooLarge = false; // larger than UpdateFile's limit, so not read: `bytes` is empty
    std::string bytes;
};

// What is to become of it.
struct FileUpdate {
    std::optional<std::string> bytes; // nullopt: the file stays as it is
    // The bytes replaced are kept beside the file, as path + ".damaged-<time>": a synced copy, or where none can be
    // made (a full disk) the old file itself under that name, the new one taking its place. When neither can be
    // done, the update fails and the file stays as it is.
    bool keepOld = false;
};

enum class UpdateResult { Unchanged, Written, Failed };

// Reads the file (at most `maxBytes` of it) under an exclusive advisory lock held until the end (other writers of
// files in the same folder wait), hands it to `update` and writes what `update` returns, unless that is nothing or
// the same bytes. A link is followed: the file it names is the one changed. The new content replaces the file
// atomically: a temporary file of our own short name in the same folder, created with the file's mode (never
// readable by more than the file), given the file's owner, group, mode and extended attributes, then renamed over
// it. Where that would not keep the file whole (it has other names, its owner, group or attributes cannot be given
// to a new file, or the folder takes no new file or, sticky, lets only the owner replace it), the file is rewritten
// in place: its old bytes are first copied to path + ".saving" where the folder takes a new file, the new bytes
// written over the old and cut to length, and the copy removed once they are synced. An update that finds such a
// copy (its writer was killed) first puts the old bytes back, keeping what the file held as a damaged copy. Failed
// when the folder is missing, the name is empty or a folder, the file is unreadable, read-only (no write bit at
// all, even for root) or cannot be written, or the disk is full; the file is then left as it was. Temporary files
// of ours that killed writers left in the folder are removed once a few minutes old.
UpdateResult UpdateFile(const std::string& path, int64_t maxBytes,
                        const std::function<FileUpdate(const CurrentFile&)>& update);

} // namespace frv::platform
