// Test helpers for runs of real programs: a fresh folder per test that is also the per-user folder's root,
// file helpers, and the stand-in game's record.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace frv::test {

namespace fs = std::filesystem;

// A fresh folder, removed at the end; XDG_CONFIG_HOME and XDG_CONFIG_DIRS point into it for the lifetime of the
// object.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "frv-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        setVariable("XDG_CONFIG_HOME", (path_ / "config").string());
        // No shipped language of the machine's own reaches a test.
        setVariable("XDG_CONFIG_DIRS", (path_ / "xdg").string());
    }
    ~TempFolder()
    {
        for (const auto& [name, value] : savedVariables_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // The per-user folder the core uses while this object lives.
    fs::path userDir() const { return path_ / "config" / "fravelon"; }

    // The folder that $XDG_CONFIG_DIRS names while this object lives (not made here).
    fs::path systemConfigDir() const { return path_ / "xdg" / "fravelon"; }

private:
    void setVariable(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        savedVariables_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    fs::path path_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedVariables_;
};

inline void writeFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A copy of the stand-in game at `target` (folders created), executable.
inline void placeFakeGame(const fs::path& target)
{
    fs::create_directories(target.parent_path());
    fs::copy_file(FRV_FAKE_GAME, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

inline std::string unhex(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// What the stand-in game recorded: one value per fact, and its arguments decoded.
struct GameRecord {
    std::map<std::string, std::string> facts;
    std::vector<std::string> arguments;
};

// Waits (up to a few seconds) for the stand-in game to write `file`; empty facts when it never did.
inline GameRecord waitForGameRecord(const fs::path& file)
{
    GameRecord record;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::istringstream lines(readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t blank = line.find(' ');
        const std::string name = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (name == "arg")
            record.arguments.push_back(unhex(value));
        else
            record.facts[name] = name == "cwd" ? unhex(value) : value;
    }
    return record;
}

} // namespace frv::test
