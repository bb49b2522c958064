// The remembered game programs in the settings store.
#include "settings/known_programs.h"

#include "platform/registry.h"
#include "platform/shell.h"
#include "settings/settings_store.h"

namespace frv {

namespace {

using platform::RegistryStatus;
using platform::RegistryValue;
namespace RegType = platform::RegType;

std::string knownProgramsKey()
{
    return std::string(SettingsKeyPath) + "\\" + KnownProgramsSection;
}

} // namespace

std::string GameProgram(const std::string& gamePath)
{
    return platform::ProgramFullPath(gamePath);
}

bool IsKnownProgram(const std::string& program)
{
    if (program.empty())
        return false;
    RegistryValue value;
    if (platform::QueryCurrentUserValue(knownProgramsKey(), program, value) != RegistryStatus::Ok)
        return false;
    // Value names match without regard to case, paths do not: the value's text must be the path itself.
    return value.type == RegType::String && value.data.substr(0, value.data.find('\0')) == program;
}

bool RememberProgram(const std::string& program)
{
    if (program.empty())
        return false;
    if (IsKnownProgram(program))
        return true;
    return platform::SetCurrentUserValue(knownProgramsKey(), program, RegistryValue{RegType::String, program}) ==
           RegistryStatus::Ok;
}

} // namespace frv
