// A stand-in game for the launch tests. It writes what it was started with to the file named by
// FRV_FAKE_GAME_RECORD: its working directory, whether its standard input is the same file as the one named
// by FRV_FAKE_GAME_LAUNCHER_STDIN ("dev:inode"), then every argument after the program name, one per line,
// each byte as two hexadecimal digits. Then it stays alive for FRV_FAKE_GAME_SLEEP_MS milliseconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

} // namespace

int main(int argc, char** argv)
{
    const char* record = std::getenv("FRV_FAKE_GAME_RECORD");
    if (record) {
        std::string text;
        char cwd[4096];
        text += "cwd ";
        text += getcwd(cwd, sizeof cwd) ? hex(cwd) : "";
        text += "\n";
        struct stat in {};
        std::string stdinId = fstat(0, &in) == 0 ? std::to_string(in.st_dev) + ":" + std::to_string(in.st_ino) : "";
        const char* launcherStdin = std::getenv("FRV_FAKE_GAME_LAUNCHER_STDIN");
        text += std::string("stdin-shared ") + (launcherStdin && stdinId == launcherStdin ? "yes" : "no") + "\n";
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
