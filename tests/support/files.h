// The tests' files: a fresh folder per test that is also the per-user folder's root, and whole-file helpers.
#pragma once

#include "platform/atomic_file.h"
#include "platform/user_dir.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace frv::test {

namespace fs = std::filesystem;

#ifdef _WIN32
inline constexpr bool OnWindows = true;
inline constexpr const char* UserFolderName = "Fravelon";
#else
inline constexpr bool OnWindows = false;
inline constexpr const char* UserFolderName = "fravelon";
#endif

// Why a test of how our profile writer lays out a file does not hold on Windows.
inline constexpr const char* SystemProfileLayout =
    "the system's profile API writes on Windows and lays the whole file out its own way (blank lines, blanks "
    "around names, line ends, an empty section name, UTF-16 files); docs/design/windows.md lists what differs";

// Sets a variable of this process's environment, or removes it (nullopt), for the programs it starts too.
inline void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
#endif
}

// A fresh folder, removed at the end; XDG_CONFIG_HOME and XDG_CONFIG_DIRS point into it for the lifetime of the
// object.
class TempFolder {
public:
    TempFolder()
    {
        std::random_device random;
        for (int attempt = 0; path_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / ("frv-test-" + std::to_string(random()));
            if (fs::create_directory(candidate))
                path_ = candidate;
            else if (attempt > 100)
                throw std::runtime_error("cannot make a test folder");
        }
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace);
        setVariable("XDG_CONFIG_HOME", (path_ / "config").string());
        // No shipped language of the machine's own reaches a test.
        setVariable("XDG_CONFIG_DIRS", (path_ / "xdg").string());
        // The per-user folder on Windows: %APPDATA%\Fravelon.
        setVariable("APPDATA", (path_ / "config").string());
    }
    ~TempFolder()
    {
        for (const auto& [name, value] : savedVariables_)
            setEnvironmentVariable(name, value);
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // The per-user folder the core uses while this object lives.
    fs::path userDir() const { return path_ / "config" / UserFolderName; }

    // The folder that $XDG_CONFIG_DIRS names while this object lives (not made here).
    fs::path systemConfigDir() const { return path_ / "xdg" / "fravelon"; }

private:
    void setVariable(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        savedVariables_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setEnvironmentVariable(name, value);
    }

    fs::path path_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedVariables_;
};

// Writes `bytes` as the whole file, folders made as needed.
inline void writeFile(const fs::path& file, const std::string& bytes)
{
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// The whole file; empty when there is none.
inline std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A fresh temporary folder whose per-user folder exists, for the INI tests' files; see TempFolder.
class ScratchFolder {
public:
    ScratchFolder() : root_(folder_.path().string()) { fs::create_directories(platform::UserDir()); }

    const std::string& root() const { return root_; }
    std::string path(const std::string& name) const { return root_ + "/" + name; }

private:
    TempFolder folder_;
    std::string root_;
};

// The whole file; nullopt when there is no regular file of that name.
inline std::optional<std::string> fileContent(const fs::path& path)
{
    std::error_code ignored;
    if (!fs::is_regular_file(path, ignored))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file's identity on its volume (0 when there is no regular file): a replaced file gets a new one.
inline uint64_t inodeOf(const fs::path& path)
{
    const std::optional<platform::FileStamp> stamp = platform::StampOf(path.string());
    return stamp ? stamp->inode : 0;
}

#ifdef _WIN32
// Windows has no per-process limit on file sizes: no full disk can be played there.
class FileSizeLimit {
public:
    static constexpr bool Plays = false;
    explicit FileSizeLimit(uint64_t) {}
};
#else

// Lowers the largest file this process may write, as a full disk would, for the scope's lifetime.
class FileSizeLimit {
public:
    static constexpr bool Plays = true;
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

} // namespace frv::test
