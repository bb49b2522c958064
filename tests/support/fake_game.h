// The stand-in game of the launch tests: where it is put, and what it recorded about its start.
#pragma once

#include "support/files.h"

#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace frv::test {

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

using ConsoleCommand = std::vector<std::string>;

// What the stand-in game recorded: one value per fact, its arguments decoded, and the console commands that an
// engine would run from them, each as its words.
struct GameRecord {
    std::map<std::string, std::string> facts;
    std::vector<std::string> arguments;
    std::vector<ConsoleCommand> console;

    std::string workingDirectory() const
    {
        const auto found = facts.find("cwd");
        return found == facts.end() ? std::string() : found->second;
    }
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
        if (name == "arg") {
            record.arguments.push_back(unhex(value));
        } else if (name == "cmd") {
            ConsoleCommand words;
            std::istringstream hexWords(value);
            std::string word;
            while (hexWords >> word)
                words.push_back(unhex(word));
            record.console.push_back(words);
        } else {
            record.facts[name] = name == "cwd" ? unhex(value) : value;
        }
    }
    return record;
}

} // namespace frv::test
