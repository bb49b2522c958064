// The core's 8-bit text to and from the UTF-16 of the Windows API.
#include "platform/windows_text.h"

#include <climits>
#include <windows.h>

namespace frv::platform {

std::wstring WideText(std::string_view text)
{
    // The API takes int lengths, so empty text or text longer than INT_MAX gives empty text.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    // Two passes: the call with no buffer returns the needed count, and the second fills it. With
    // an explicit length, no terminating null is counted.
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string NarrowText(std::wstring_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    // The same two passes as WideText. Passing null for the default character leaves the system's
    // default for characters the code page lacks.
    std::string narrow(
        static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr);
    return narrow;
}

} // namespace frv::platform
