// The window program's command line.
#include "program_arguments.h"

#include <cstring>

namespace frv::ui {

// Only the first argument chooses the action. Later ones are read only after --edit or a leading
// "--"; any others are ignored, so "--help x" is still Help.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments)
{
    ProgramArguments parsed;
    // No arguments: Run with an empty profile, which is not a command-line run.
    if (arguments.empty())
        return parsed;
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        parsed.action = ProgramArguments::Action::Help;
    } else if (first == "--version") {
        parsed.action = ProgramArguments::Action::Version;
    } else if (first == "--edit") {
        parsed.edit = true;
        // {"--edit", "a.frv"} gives 1 and {"--edit", "--", "-b.frv"} gives 2. {"--edit", "--"} and
        // {"--edit", ""} find no profile and give WrongCall.
        const size_t at = arguments.size() > 1 && arguments[1] == "--" ? 2 : 1;
        if (at < arguments.size() && !arguments[at].empty()) {
            parsed.profile = arguments[at];
        } else {
            parsed.action = ProgramArguments::Action::WrongCall;
            parsed.problem = "--edit needs a profile";
        }
    } else if (first == "--") {
        // A lone "--" is Run with no profile.
        if (arguments.size() > 1)
            parsed.profile = arguments[1];
    } else if (first.size() > 1 && first[0] == '-') {
        parsed.action = ProgramArguments::Action::WrongCall;
        parsed.problem = "unknown option " + first;
    } else {
        parsed.profile = first;
    }
    return parsed;
}

// Each argument is parsed alone, as if it came first, and only Help and Version count. A Qt option
// such as "-platform" parses to WrongCall and is passed over. The scan starts at 1 to skip the
// program's name and stops at "--", so a profile named "--help" after it is not read as a request
// for help.
ProgramArguments::Action HelpOrVersionAsked(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        const ProgramArguments::Action action = ParseProgramArguments({argv[i]}).action;
        if (action == ProgramArguments::Action::Help || action == ProgramArguments::Action::Version)
            return action;
    }
    return ProgramArguments::Action::Run;
}

std::string ProgramUsage()
{
    return "Usage: fravelon [--help] [--version] [Qt options] [--edit] [--] [PROFILE]\n";
}

std::string ProgramHelp()
{
    return ProgramUsage() +
           "Keeps launch profiles for Quake 2 and starts the game from them.\n\n"
           "  PROFILE      load this profile (*.frv), start the game and end: what a double-click on a\n"
           "               profile does. A name without a folder is the file of that name in the current\n"
           "               folder when there is one, else in the per-user folder ($XDG_CONFIG_HOME/fravelon).\n"
           "  --edit       open PROFILE in the window to edit it, start nothing\n"
           "  --           take the next argument as the PROFILE, whatever it looks like\n"
           "  --help       show this help\n"
           "  --version    show the version\n"
           "Qt's own options (-platform, -display, -style ...) are accepted too.\n\n"
           "Exit status: 0 done, 1 a command-line run could not read the profile or start the game, 2 a wrong call.\n";
}

} // namespace frv::ui
