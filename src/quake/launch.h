// GO: compose the command line, show it, start the game in its own folder, report a failed start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/shell.h"

namespace frv {

inline constexpr const char* LaunchFailedTitle = "FRV";

// Starts `file` with `parameters` in `directory`; a result above 32 means started.
using ShellOpenFunction =
    std::function<intptr_t(const std::string& file, const std::string& parameters, const std::string& directory)>;

// Where a failed start is told: a message box in the window, standard error in the companion.
class ILaunchReport {
public:
    virtual ~ILaunchReport() = default;
    virtual void launchFailed(const std::string& text, const std::string& title) = 0;
};

// The executable's folder with its closing separator: everything after the last backslash (and, on Linux
// and macOS, slash) is cut. A path without a separator gives the empty text (the launcher's own folder).
std::string ExtractExeDir(const std::string& path);

// The failed start's message: the designed line, then on a second line why, both in the current language.
std::string LaunchFailedText(const platform::StartFailure& failure);

// The GO action: BuildCommandLine(CurrentGame), the line into the command-line field and on screen, then the
// start. Returns true when the game was started; a failure has been reported.
bool LaunchGame(ILaunchReport& report, const ShellOpenFunction& shellOpen);
bool LaunchGame(ILaunchReport& report);

} // namespace frv
