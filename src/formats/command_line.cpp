// Splitting a parameter text into arguments as the Windows C run-time does, so that a game started here sees
// the arguments a Windows build of it would see.
#include "formats/command_line.h"

namespace frv::formats {

std::vector<std::string> SplitCommandLine(const std::string& parameters)
{
    std::vector<std::string> arguments;
    const size_t end = parameters.size();
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    size_t p = 0;
    bool inQuotes = false;

    for (;;) {
        while (p < end && isBlank(parameters[p]))
            ++p;
        if (p == end)
            break;

        std::string argument;
        for (;;) {
            size_t backslashes = 0;
            while (p < end && parameters[p] == '\\') {
                ++p;
                ++backslashes;
            }

            bool copyCharacter = true;
            if (p < end && parameters[p] == '"') {
                if (backslashes % 2 == 0) {
                    if (inQuotes && p + 1 < end && parameters[p + 1] == '"') {
                        ++p; // "" inside a quoted run: one literal quote, and the run goes on
                    } else {
                        copyCharacter = false;
                        inQuotes = !inQuotes;
                    }
                }
                backslashes /= 2;
            }
            argument.append(backslashes, '\\');

            if (p == end || (!inQuotes && isBlank(parameters[p])))
                break;
            if (copyCharacter)
                argument += parameters[p];
            ++p;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

} // namespace frv::formats
