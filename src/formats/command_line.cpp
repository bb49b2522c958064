// Splitting a parameter text into the game's arguments. The engines rebuild their console text from the
// arguments and strip the quotes there, so the quotes travel inside the argument: "+set name "Big Ranger""
// gives the console `set name "Big Ranger"`, one name with its blank.
#include "formats/command_line.h"

namespace frv::formats {

std::vector<std::string> SplitCommandLine(const std::string& parameters)
{
    std::vector<std::string> arguments;
    std::string argument;
    bool inArgument = false;
    bool inQuotes = false;
    for (const char c : parameters) {
        if (!inQuotes && (c == ' ' || c == '\t')) {
            if (inArgument)
                arguments.push_back(std::move(argument));
            argument.clear();
            inArgument = false;
            continue;
        }
        if (c == '"')
            inQuotes = !inQuotes;
        argument += c;
        inArgument = true;
    }
    if (inArgument)
        arguments.push_back(std::move(argument));
    return arguments;
}

} // namespace frv::formats
