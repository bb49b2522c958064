// fravelon-cli: launch profiles without the window, for scripts, dedicated servers and terminals.
#include "command.h"

#include "formats/messages.h"
#include "formats/text_encoding.h"
#include "lang/language_file.h"
#include "platform/data_dirs.h"
#include "platform/user_dir.h"
#include "settings/window_settings.h"
#include "store/errors.h"
#include "version.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace frv::cli {

namespace {

// run matches a command by exact name, in this order. Argument counts are checked after
// reordering, so options and option values count. For example, status ADDRESS --json --timeout 5
// gives 4. status names no file first because its first argument may be an address.
constexpr Command commands[] = {
    {"line", "FILE", "print the game's command line of profile FILE", 1, 1, lineCommand},
    {"launch", "FILE", "start the game from profile FILE as GO does, and print its command line", 1, 1, launchCommand},
    {"show", "FILE [--json]", "print the fields and flags of profile FILE", 1, 2, showCommand, true, {"--json"}},
    {"get", "FILE SECTION KEY [DEFAULT]", "print one value of an INI file", 3, 4, getCommand},
    {"set", "FILE SECTION KEY VALUE", "write one value into an INI file", 4, 4, setCommand},
    {"new", "FILE", "save an empty profile to FILE", 1, 1, newCommand},
    {"status", "ADDRESS|PROFILE [--json] [--timeout SECONDS]", "ask a game server what it runs", 1, 4, statusCommand,
     false, {"--json", "--timeout="}},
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
        // Pads the call to 30 columns so the summaries line up. "line FILE" (9 characters) gets 21
        // spaces, and a call of 30 or more characters gets one.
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

// The arguments as getopt orders them: the others first, then the options with their values ("--name=value" split
// in two). A "--" ends the options; what follows it is taken as it stands. A word of two dashes that is none of
// the command's options is refused; one dash is an ordinary argument, as "-5" is a value.
std::optional<Arguments> inGetoptOrder(const Arguments& arguments, const Command& command, Streams& io)
{
    Arguments others;
    Arguments options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Everything after "--" joins the plain arguments. Options collected before it are still
        // appended at the end.
        if (word == "--") {
            others.insert(others.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
            break;
        }
        if (!word.starts_with("--")) {
            others.push_back(word);
            continue;
        }
        // With no '=', name is the whole word.
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        // A word matches "--json" exactly. A word named "--timeout" matches the spelling
        // "--timeout=".
        const auto known = std::find_if(command.options.begin(), command.options.end(), [&](const char* option) {
            const std::string_view spelled = option;
            return spelled == name || spelled == name + "=";
        });
        if (known == command.options.end()) {
            io.err << "Unknown option " << name << "\n";
            return std::nullopt;
        }
        // The name is kept without '=', so "--timeout=5" and "--timeout 5" both reach the command
        // as the two words "--timeout", "5".
        options.push_back(name);
        if (std::string_view(*known).ends_with('=')) {
            // A value-taking option takes the next word whatever it is, even "--json". As the last
            // word, it is passed on with no value.
            if (equals != std::string::npos)
                options.push_back(word.substr(equals + 1));
            else if (i + 1 < arguments.size())
                options.push_back(arguments[++i]);
        } else if (equals != std::string::npos) {
            // An option that takes no value refuses one given with '=', as in "--json=yes".
            io.err << "Option " << name << " takes no value\n";
            return std::nullopt;
        }
    }
    others.insert(others.end(), options.begin(), options.end());
    return others;
}

} // namespace

std::string forOutput(const std::string& text, const Streams& io)
{
    // Only a terminal gets escaped control characters; piped output keeps the bytes as they are.
    return io.outIsTerminal ? formats::EscapeControls(text) : text;
}

int run(const Arguments& arguments, Streams& io)
{
    if (arguments.empty()) {
        printUsage(io.err);
        return WrongCall;
    }
    const std::string& name = arguments[0];
    // --help and --version count only as the first word. After a command name they are unknown
    // options unless the command lists them.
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
        std::optional<Arguments> ordered = inGetoptOrder(Arguments(arguments.begin() + 1, arguments.end()), c, io);
        if (!ordered) {
            io.err << "Usage: " << program << " " << c.name << " " << c.usage << "\n";
            return WrongCall;
        }
        Arguments& rest = *ordered;
        // After reordering, the first plain argument is the file, so an option before it does not
        // shift it.
        if (c.firstIsFile && !rest.empty())
            rest[0] = platform::ProfileArgumentPath(rest[0]);
        // The language chosen in the window speaks here too.
        UseLanguageMessages(PeekLanguageCode());
        // Stays WrongCall when the argument count is out of range, so the usage line below is
        // printed for that case and for a command that itself returns WrongCall.
        int status = WrongCall;
        if (rest.size() >= c.minArguments && rest.size() <= c.maxArguments) {
            // A thrown error becomes WorkFailed with its message on standard error and no usage
            // line.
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
    // Reached only when no command's name matched.
    io.err << "Unknown command " << name << "\n";
    printUsage(io.err);
    return WrongCall;
}

} // namespace frv::cli

int main(int argc, char** argv)
{
    // The languages that come with the program, wherever it was installed (or built).
    if (const std::string folder = frv::platform::RunningProgramFolder(); !folder.empty())
        frv::platform::SetProgramDataDir(folder + "/" + frv::DataDirFromProgramDir);
    // Only standard output is tested for a terminal; standard error is always written as it is.
    frv::cli::Streams io{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1};
    const int status = frv::cli::run(frv::cli::Arguments(argv + 1, argv + argc), io);
    std::cout.flush();
    return status;
}
