// GO: compose, show and start.
#include "quake/launch.h"

#include "formats/messages.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "quake/composer.h"
#include "quake/profile_fields.h"

namespace frv {

std::string ExtractExeDir(const std::string& path)
{
    // The closing separator is kept. For example, "C:\Games\q2\quake2.exe" gives "C:\Games\q2\".
    const auto cut = path.find_last_of(platform::PathSeparators());
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string LaunchFailedText(const platform::StartFailure& failure)
{
    using Reason = platform::StartFailure::Reason;
    const std::string& program = failure.program;
    std::string why;
    // Each reason selects its own message; the program and the failure detail go in as message
    // arguments where the message uses them.
    switch (failure.reason) {
    case Reason::NoProgram:
        why = Text(Message::NoProgram);
        break;
    case Reason::NotAlongPath:
        why = Text(Message::NotAlongPath, {program});
        break;
    case Reason::NoSuchProgram:
        why = Text(Message::NoSuchProgram, {program});
        break;
    case Reason::ProgramIsFolder:
        why = Text(Message::ProgramIsFolder, {program});
        break;
    case Reason::NotExecutable:
        why = Text(Message::NotExecutable, {program});
        break;
    case Reason::NoGameFolder:
        why = Text(Message::NoGameFolder, {program, failure.detail});
        break;
    case Reason::SystemError:
        why = Text(Message::SystemError, {failure.detail});
        break;
    }
    // The general headline comes first, then the specific reason on its own line.
    return Text(Message::LaunchFailed) + "\n" + why;
}

bool LaunchGame(ILaunchReport& report, const ShellOpenFunction& shellOpen)
{
    // BuildCommandLine first refreshes CurrentGame from the live profile, so Path below is the
    // current one. A value it cannot pass throws before anything is shown or started.
    const std::string line = BuildCommandLine(CurrentGame);
    IProfileFields& fields = ProfileFields();
    fields.setText(ProfileText::CommandLine, line);
    // Painting now puts the line on screen before the start, which can block.
    fields.repaintNow();
    const std::string directory = ExtractExeDir(CurrentGame.Path);
    const intptr_t result = shellOpen(CurrentGame.Path, line, directory);
    // A result above 32 means started. Any other result goes, with the path and folder, to
    // ExplainStartFailure to find the reason.
    if (result > 32)
        return true;
    report.launchFailed(LaunchFailedText(platform::ExplainStartFailure(CurrentGame.Path, directory, result)),
                        LaunchFailedTitle);
    return false;
}

bool LaunchGame(ILaunchReport& report)
{
    // Starts through platform::ShellOpen; the other overload takes any starter with the same
    // signature.
    return LaunchGame(report, platform::ShellOpen);
}

} // namespace frv
