// line, launch, show and new: a profile file through the same core calls as the window's Load, GO and Save.
#include "command.h"
#include "json_text.h"

#include "formats/messages.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/private_profile.h"
#include "platform/user_dir.h"
#include "quake/composer.h"
#include "quake/flags.h"
#include "quake/launch.h"
#include "quake/profile_file.h"
#include "quake/profile_table.h"

#include <ostream>

namespace frv::cli {

namespace {

// Reports a failed launch by writing only the first text to the error stream, one line per
// failure; the second argument is ignored.
class StreamReport final : public ILaunchReport {
public:
    explicit StreamReport(std::ostream& err) : err_(err) {}
    void launchFailed(const std::string& text, const std::string&) override { err_ << text << "\n"; }

private:
    std::ostream& err_;
};

// Prints every entry of ProfileFieldTable as "key: value", with switches as yes/no and texts
// passed through forOutput. It then prints a flags summary and one line per named flag slot.
void showText(Streams& io)
{
    IProfileFields& fields = ProfileFields();
    for (const ProfileFieldInfo& f : ProfileFieldTable) {
        io.out << f.key << ": ";
        if (f.kind == FieldKind::Switch)
            io.out << (fields.isChecked(f.sw) ? "yes" : "no");
        else
            io.out << forOutput(fields.text(f.text), io);
        io.out << "\n";
    }
    // The count comes from FlagCount, while the dmflags number is the sum that SumCheckedFlags
    // returns for the checked flags.
    io.out << "Flags: " << static_cast<int>(FlagCount) << " named, dmflags " << SumCheckedFlags() << "\n";
    // Walks all MaxFlags slots and skips those with an empty name, so the printed index is the
    // slot number and can have gaps, for example 0, 3, 7.
    for (int k = 0; k < MaxFlags; ++k) {
        const TFlags& entry = Flags[static_cast<size_t>(k)];
        if (entry.Name.empty())
            continue;
        io.out << "  " << k << " [" << (FlagChecked(k) ? "x" : " ") << "] " << entry.Value << " "
               << forOutput(entry.Name, io) << "\n";
    }
}

// Writes the JSON by hand. Each element is preceded by the separator, which is "\n" for the first
// and ",\n" afterwards, so no trailing comma appears.
void showJson(const std::string& fileName, Streams& io)
{
    IProfileFields& fields = ProfileFields();
    io.out << "{\n  \"file\": " << jsonString(fileName) << ",\n  \"fields\": {";
    const char* separator = "\n";
    for (const ProfileFieldInfo& f : ProfileFieldTable) {
        io.out << separator << "    " << jsonString(f.key) << ": ";
        if (f.kind == FieldKind::Switch)
            io.out << (fields.isChecked(f.sw) ? "true" : "false");
        else
            io.out << jsonString(fields.text(f.text));
        separator = ",\n";
    }
    io.out << "\n  },\n  \"flags\": [";
    separator = "\n";
    for (int k = 0; k < MaxFlags; ++k) {
        const TFlags& entry = Flags[static_cast<size_t>(k)];
        if (entry.Name.empty())
            continue;
        io.out << separator << "    {\"index\": " << k << ", \"name\": " << jsonString(entry.Name)
               << ", \"value\": " << entry.Value << ", \"checked\": " << (FlagChecked(k) ? "true" : "false") << "}";
        separator = ",\n";
    }
    // With FlagCount at zero the array closes as "[]" without a blank line inside it.
    io.out << (FlagCount > 0 ? "\n  " : "") << "],\n  \"dmflags\": " << SumCheckedFlags() << "\n}\n";
}

} // namespace

// ProfileReadProblem returns an empty text when the file can be read. Any other text is the
// message, printed to the error stream, and the result is then false.
bool checkReadable(const std::string& fileName, bool mustExist, Streams& io)
{
    const std::string problem = ProfileReadProblem(fileName, mustExist);
    if (!problem.empty())
        io.err << problem << "\n";
    return problem.empty();
}

// A profile that cannot be read loads as an empty one without a word; a script deserves to hear about it.
bool loadExistingProfile(const std::string& fileName, Streams& io)
{
    if (!checkReadable(fileName, true, io))
        return false;
    // Loads into the shared profile state that ProfileFields, Flags and FlagChecked read
    // afterwards, so every command must load before printing.
    LoadProfile(fileName);
    return true;
}

// A file without the profile's section loads as an empty profile: scripts still get that, people a warning.
void warnWhenNoProfile(const std::string& fileName, Streams& io)
{
    // Only warns: the command goes on with the empty profile and still ends with Done.
    if (!HasGameSection(fileName))
        io.err << Text(Message::NoGameSection, {platform::ResolveFileName(fileName)}) << "\n";
}

// Fails only when the file cannot be read. Otherwise it prints the command line that
// BuildCommandLine makes for CurrentGame from the loaded profile.
int lineCommand(const Arguments& arguments, Streams& io)
{
    if (!loadExistingProfile(arguments[0], io))
        return WorkFailed;
    warnWhenNoProfile(arguments[0], io);
    io.out << forOutput(BuildCommandLine(CurrentGame), io) << "\n";
    return Done;
}

// Unlike line and show, it does not warn about a missing game section. The exit code follows
// LaunchGame's result.
int launchCommand(const Arguments& arguments, Streams& io)
{
    if (!loadExistingProfile(arguments[0], io))
        return WorkFailed;
    StreamReport report(io.err);
    const bool started = LaunchGame(report);
    // The command line field is read after LaunchGame returns and is printed whether or not the
    // launch started.
    io.out << forOutput(ProfileFields().text(ProfileText::CommandLine), io) << "\n";
    return started ? Done : WorkFailed;
}

int showCommand(const Arguments& arguments, Streams& io)
{
    // Any second argument counts as an option, and only "--json" is accepted. A wrong one ends
    // with WrongCall before the file is touched.
    const bool json = arguments.size() == 2;
    if (json && arguments[1] != "--json") {
        io.err << "Unknown option " << arguments[1] << "\n";
        return WrongCall;
    }
    if (!loadExistingProfile(arguments[0], io))
        return WorkFailed;
    warnWhenNoProfile(arguments[0], io);
    if (json)
        showJson(arguments[0], io);
    else
        showText(io);
    return Done;
}

// Writes an empty profile to the named file and prints where it landed. "duel.frv" that does not
// exist yet goes to the current folder, while "maps/duel.frv" is used as given.
int newCommand(const Arguments& arguments, Streams& io)
{
    std::string fileName = arguments[0];
    // A bare name that is nowhere yet is made where a later `launch NAME` looks first: the current folder.
    const bool bareName = fileName.find_first_of(platform::PathSeparators()) == std::string::npos;
    if (bareName && platform::CheckPrivateProfile(fileName) == platform::ReadStatus::Missing)
        fileName = platform::InCurrentFolder(fileName);
    // The reset comes before the save, so nothing from profile state loaded earlier ends up in the
    // new file.
    ResetProfile(ProfileReset::Empty);
    SaveProfile(fileName);
    io.out << forOutput(platform::ResolveFileName(fileName), io) << "\n";
    return Done;
}

} // namespace frv::cli
