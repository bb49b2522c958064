// A stand-in game for the launch tests. It writes what it was started with to the file named by
// FRV_FAKE_GAME_RECORD, one fact a line: "cwd" its working directory (hex), "stdin-shared" whether its standard
// input is the file named by FRV_FAKE_GAME_LAUNCHER_STDIN ("dev:inode"), "stdin" that of its own standard
// input, "pid" and "sid" its process and session ids, "fds" its open descriptors above 2 (comma-separated),
// then "arg" with every argument after the program name, one per line, each byte as two hexadecimal digits,
// then "cmd" with every console command that a Quake 2 engine would run from those arguments, one per line, its
// words in hexadecimal separated by blanks. Then it stays alive for FRV_FAKE_GAME_SLEEP_MS milliseconds. On
// Windows it records its folder, its process id and its arguments, which the C run-time splits from its command
// line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

#ifdef _WIN32
std::string processFacts()
{
    return "pid " + std::to_string(_getpid()) + "\n";
}
#else
std::string openDescriptorsAboveStandard()
{
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return "?";
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = std::atoi(entry->d_name);
        if (fd > 2 && fd != dirfd(dir))
            list += (list.empty() ? "" : ",") + std::to_string(fd);
    }
    closedir(dir);
    return list;
}

std::string processFacts()
{
    std::string text;
    struct stat in {};
    std::string stdinId = fstat(0, &in) == 0 ? std::to_string(in.st_dev) + ":" + std::to_string(in.st_ino) : "";
    const char* launcherStdin = std::getenv("FRV_FAKE_GAME_LAUNCHER_STDIN");
    text += std::string("stdin-shared ") + (launcherStdin && stdinId == launcherStdin ? "yes" : "no") + "\n";
    text += "stdin " + stdinId + "\n";
    text += "pid " + std::to_string(getpid()) + "\n";
    text += "sid " + std::to_string(getsid(0)) + "\n";
    text += "fds " + openDescriptorsAboveStandard() + "\n";
    return text;
}
#endif

// The console text an engine builds from its arguments: "+set A B" takes exactly the next two arguments and
// gives "set A B"; any other "+command" takes the arguments up to the next one that starts with '+', joined by
// blanks. Each gives one line.
std::string consoleText(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "+set" && i + 2 < argc) {
            text += std::string("set ") + argv[i + 1] + " " + argv[i + 2] + "\n";
            i += 2;
        } else if (argument.size() > 1 && argument[0] == '+') {
            text += argument.substr(1);
            while (i + 1 < argc && argv[i + 1][0] != '+')
                text += std::string(" ") + argv[++i];
            text += "\n";
        }
    }
    return text;
}

// The console's commands: the text is cut at ';' and line breaks outside double quotes; each command's words are
// cut at blanks and control characters, a quoted word running to its closing quote, which is stripped.
std::vector<std::vector<std::string>> consoleCommands(const std::string& text)
{
    std::vector<std::string> lines(1);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (!quoted && (c == ';' || c == '\n'))
            lines.emplace_back();
        else
            lines.back() += c;
    }
    std::vector<std::vector<std::string>> commands;
    for (const std::string& line : lines) {
        std::vector<std::string> words;
        size_t p = 0;
        for (;;) {
            while (p < line.size() && static_cast<unsigned char>(line[p]) <= ' ')
                ++p;
            if (p == line.size())
                break;
            std::string word;
            if (line[p] == '"') {
                const size_t close = line.find('"', p + 1);
                word = line.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
                p = close == std::string::npos ? line.size() : close + 1;
            } else {
                while (p < line.size() && static_cast<unsigned char>(line[p]) > ' ')
                    word += line[p++];
            }
            words.push_back(word);
        }
        if (!words.empty())
            commands.push_back(words);
    }
    return commands;
}

} // namespace

int main(int argc, char** argv)
{
    const char* record = std::getenv("FRV_FAKE_GAME_RECORD");
    if (record) {
        std::string text;
        std::error_code ec;
        text += "cwd " + hex(std::filesystem::current_path(ec).string()) + "\n";
        text += processFacts();
        for (int i = 1; i < argc; ++i)
            text += "arg " + hex(argv[i]) + "\n";
        for (const std::vector<std::string>& command : consoleCommands(consoleText(argc, argv))) {
            text += "cmd";
            for (const std::string& word : command)
                text += " " + hex(word);
            text += "\n";
        }
        const std::string temporary = std::string(record) + ".part";
        if (FILE* f = std::fopen(temporary.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
            std::rename(temporary.c_str(), record);
        }
    }
    if (const char* sleepMs = std::getenv("FRV_FAKE_GAME_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleepMs)));
    return 0;
}
