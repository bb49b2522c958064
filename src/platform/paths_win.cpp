// Paths and file patterns on Windows.
#include "platform/paths.h"

#include "platform/windows_text.h"

namespace frv::platform {

std::string_view PathSeparators()
{
    return "\\/";
}

std::vector<std::string> NativeFilePatterns(std::string_view pattern)
{
    // On Windows the pattern is already native and passes through unchanged.
    return {std::string(pattern)};
}

std::string PathText(const std::filesystem::path& path)
{
    // native() is already wide, so only the narrowing runs, without std::filesystem's UTF-8 step.
    return NarrowText(path.native());
}

std::filesystem::path TextPath(const std::string& text)
{
    return WideText(text);
}

} // namespace frv::platform
