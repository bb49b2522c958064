// A stand-in game for the launch tests. It writes what it was started with to the file named by
// FRV_FAKE_GAME_RECORD, one fact a line: "cwd" its working directory (hex), "stdin-shared" whether its standard
// input is the file named by FRV_FAKE_GAME_LAUNCHER_STDIN ("dev:inode"), "stdin" that of its own standard
// input, "pid" and "sid" its process and session ids, "fds" its open descriptors above 2 (comma-separated),
// then "arg" with every argument after the program name, one per line, each byte as two hexadecimal digits.
// Then it stays alive for FRV_FAKE_GAME_SLEEP_MS milliseconds. On Windows it records its folder, its process id and
// its arguments, which the C run-time splits from its command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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
