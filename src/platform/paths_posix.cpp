// Paths and file patterns on Linux and macOS.
#include "platform/paths.h"

#include "formats/text_encoding.h"

namespace frv::platform {

std::string_view PathSeparators()
{
    // Both characters count here, so a path written with Windows backslashes still splits at them.
    return "\\/";
}

std::vector<std::string> NativeFilePatterns(std::string_view pattern)
{
    if (pattern == "*.*")
        return {"*"};
    // The match ignores ASCII case, so "QUAKE2.EXE" also yields the native engine names, with
    // "quake2.exe" itself kept last.
    if (formats::SameNameIgnoringAsciiCase(pattern, "quake2.exe"))
        return {"quake2", "q2pro", "yquake2", "q2repro", "quake2.x86_64", "quake2.exe"};
    return {std::string(pattern)};
}

std::string PathText(const std::filesystem::path& path)
{
    return path.string();
}

std::filesystem::path TextPath(const std::string& text)
{
    return text;
}

} // namespace frv::platform
