// GO: compose, show and start.
#include "quake/launch.h"

#include "platform/paths.h"
#include "platform/shell.h"
#include "quake/composer.h"
#include "quake/profile_fields.h"

namespace frv {

std::string ExtractExeDir(const std::string& path)
{
    const auto cut = path.find_last_of(platform::PathSeparators());
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool LaunchGame(ILaunchReport& report, const ShellOpenFunction& shellOpen)
{
    const std::string line = BuildCommandLine(CurrentGame);
    IProfileFields& fields = ProfileFields();
    fields.setText(ProfileText::CommandLine, line);
    fields.repaintNow();
    const intptr_t result = shellOpen(CurrentGame.Path, line, ExtractExeDir(CurrentGame.Path));
    if (result > 32)
        return true;
    report.launchFailed(LaunchFailedText, LaunchFailedTitle);
    return false;
}

bool LaunchGame(ILaunchReport& report)
{
    return LaunchGame(report, platform::ShellOpen);
}

} // namespace frv
