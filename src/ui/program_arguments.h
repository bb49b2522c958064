// The window program's own command line, once Qt has taken its options out: --help, --version, "--" before a
// file that looks like an option, and the profile of a command-line run.
#pragma once

#include <string>
#include <vector>

namespace frv::ui {

struct ProgramArguments {
    enum class Action { Run, Help, Version, WrongCall };
    Action action = Action::Run;
    std::string profile; // the first argument: a command-line run when not empty, unless `edit`
    bool edit = false;   // --edit PROFILE: open it in the window, start nothing
    std::string problem; // WrongCall: what was wrong
};

// `arguments` without the program's name.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments);

// Help or Version when --help or --version stands before any "--", else Run: answered before the window
// system is reached, so that they work without a display and whatever Qt options stand around them.
ProgramArguments::Action HelpOrVersionAsked(int argc, const char* const* argv);

std::string ProgramUsage();
std::string ProgramHelp();

} // namespace frv::ui
