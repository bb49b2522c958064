// fravelon-cli: launch profiles without the window, for scripts, dedicated servers and terminals.
#include "command.h"

#include "formats/text_encoding.h"
#include "platform/user_dir.h"
#include "store/errors.h"
#include "version.h"

#include <iostream>
#include <unistd.h>

namespace frv::cli {

namespace {

constexpr Command commands[] = {
    {"line", "FILE", "print the game's command line of profile FILE", 1, 1, lineCommand},
    {"launch", "FILE", "start the game from profile FILE as GO does, and print its command line", 1, 1, launchCommand},
    {"show", "FILE [--json]", "print the fields and flags of profile FILE", 1, 2, showCommand},
    {"get", "FILE SECTION KEY [DEFAULT]", "print one value of an INI file", 3, 4, getCommand},
    {"set", "FILE SECTION KEY VALUE", "write one value into an INI file", 4, 4, setCommand},
    {"new", "FILE", "save an empty profile to FILE", 1, 1, newCommand},
    {"status", "ADDRESS|PROFILE [--json] [--timeout SECONDS]", "ask a game server what it runs", 1, 4, statusCommand,
     false},
};

constexpr const char* program = "fravelon-cli";

void printUsage(std::ostream& to)
{
    to << "Usage: " << program << " COMMAND ARGUMENTS (" << program << " --help lists the commands)\n";
}

void printHelp(std::ostream& to)
{
    to << "Usage: " << program << " COMMAND ARGUMENTS\n"
       << "Reads, writes and starts Fravelon launch profiles (*.frv) without the window.\n\n";
    for (const Command& c : commands) {
        const std::string call = std::string(c.name) + " " + c.usage;
        to << "  " << call << std::string(call.size() < 30 ? 30 - call.size() : 1, ' ') << c.summary << "\n";
    }
    to << "  --help                        show this help\n"
       << "  --version                     show the version\n\n"
       << "A FILE without a folder is the file of that name in the current folder when there is one, else in\n"
       << "the per-user folder ($XDG_CONFIG_HOME/fravelon).\n"
       << "status takes an ADDRESS (host, host:port, [IPv6]:port; port 27910 unless told) or a PROFILE (a\n"
       << "name ending in .frv or with a folder), whose IPServer it asks; 1 when the server does not answer.\n"
       << "Exit status: 0 done, 1 the work failed (the reason on standard error), 2 wrong call.\n";
}

} // namespace

std::string forOutput(const std::string& text, const Streams& io)
{
    return io.outIsTerminal ? formats::EscapeControls(text) : text;
}

int run(const Arguments& arguments, Streams& io)
{
    if (arguments.empty()) {
        printUsage(io.err);
        return WrongCall;
    }
    const std::string& name = arguments[0];
    if (name == "--help" || name == "-h") {
        printHelp(io.out);
        return Done;
    }
    if (name == "--version") {
        io.out << program << " " << Version << "\n";
        return Done;
    }
    for (const Command& c : commands) {
        if (name != c.name)
            continue;
        Arguments rest(arguments.begin() + 1, arguments.end());
        if (c.firstIsFile && !rest.empty())
            rest[0] = platform::ProfileArgumentPath(rest[0]);
        int status = WrongCall;
        if (rest.size() >= c.minArguments && rest.size() <= c.maxArguments) {
            try {
                status = c.run(rest, io);
            } catch (const Exception& e) {
                io.err << e.Message() << "\n";
                return WorkFailed;
            } catch (const std::exception& e) {
                io.err << e.what() << "\n";
                return WorkFailed;
            }
        }
        if (status == WrongCall)
            io.err << "Usage: " << program << " " << c.name << " " << c.usage << "\n";
        return status;
    }
    io.err << "Unknown command " << name << "\n";
    printUsage(io.err);
    return WrongCall;
}

} // namespace frv::cli

int main(int argc, char** argv)
{
    frv::cli::Streams io{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1};
    const int status = frv::cli::run(frv::cli::Arguments(argv + 1, argv + argc), io);
    std::cout.flush();
    return status;
}
