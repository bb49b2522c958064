// The commands of fravelon-cli: each one a function over its arguments that returns the exit status.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

namespace frv::cli {

// Exit statuses.
inline constexpr int Done = 0;
inline constexpr int WorkFailed = 1;
inline constexpr int WrongCall = 2;

struct Streams {
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false; // then values are printed with their control characters escaped
};

// `text` as it is printed on standard output: control characters escaped on a terminal.
std::string forOutput(const std::string& text, const Streams& io);

using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;   // the arguments after the name
    const char* summary; // one line for --help
    size_t minArguments;
    size_t maxArguments;
    int (*run)(const Arguments& arguments, Streams& io);
    bool firstIsFile = true; // the first argument is named as the window program's profile argument is
    // The options the command takes, each "--name", or "--name=" when a value follows it. They may stand
    // anywhere among the other arguments; the command sees them after the others, in the order given.
    std::initializer_list<const char*> options = {};
};

// Whether INI file `fileName` can be read; when not, says why on standard error. A missing file passes unless
// `mustExist` (profile_commands.cpp).
bool checkReadable(const std::string& fileName, bool mustExist, Streams& io);

// Loads profile `fileName` as the window's Load does; false, with the reason on standard error, when it is
// missing or cannot be read (profile_commands.cpp).
bool loadExistingProfile(const std::string& fileName, Streams& io);

// Profile commands (profile_commands.cpp).
int lineCommand(const Arguments& arguments, Streams& io);
int launchCommand(const Arguments& arguments, Streams& io);
int showCommand(const Arguments& arguments, Streams& io);
int newCommand(const Arguments& arguments, Streams& io);

// Single INI values (ini_commands.cpp).
int getCommand(const Arguments& arguments, Streams& io);
int setCommand(const Arguments& arguments, Streams& io);

// A game server's status, asked over the network (status_command.cpp).
int statusCommand(const Arguments& arguments, Streams& io);

// The whole program: dispatch, --help, --version, wrong calls (main.cpp).
int run(const Arguments& arguments, Streams& io);

} // namespace frv::cli
