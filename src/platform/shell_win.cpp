// Starting the game on Windows: the shell's "open" with the composed line as parameters.
#include "platform/shell.h"

#include "platform/windows_text.h"

#include <string>

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

namespace frv::platform {

namespace {

// These failure codes are 32 or less, like every value ShellExecuteW returns on failure, so
// callers only test whether the result is above 32.
constexpr intptr_t FileNotFound = SE_ERR_FNF;
constexpr intptr_t AccessDenied = SE_ERR_ACCESSDENIED;

// Set per thread by ShellOpen and read by LastStartError. Zero means the last start succeeded or
// returned early.
thread_local DWORD lastError = 0;

// Returns false when the attributes cannot be read, so a missing path is not treated as a folder.
bool isFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

SystemStartError LastStartError()
{
    if (lastError == 0)
        return {};
    wchar_t* words = nullptr;
    // FormatMessageW allocates the buffer, which LocalFree releases. Language 0 lets the system
    // choose.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, lastError, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring text(words ? words : L"", length);
    LocalFree(words);
    // Strips trailing CR, LF and blanks. When no text remains, the number itself is used:
    // lastError 5 with no message gives "error 5".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return {text.empty() ? "error " + std::to_string(lastError) : NarrowText(text), false};
}

// Any existing entry that is not a folder counts. The extension is not checked.
bool IsProgramFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string LocateProgram(const std::string& file)
{
    if (file.empty())
        return {};
    const std::wstring name = WideText(file);
    wchar_t found[MAX_PATH];
    // A name containing either slash is made absolute against the current folder and must exist. A
    // length of MAX_PATH or more means the buffer was too small, and gives an empty result.
    if (file.find_first_of("\\/") != std::string::npos) {
        const DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH, found, nullptr);
        if (length == 0 || length >= MAX_PATH || GetFileAttributesW(found) == INVALID_FILE_ATTRIBUTES)
            return {};
        return NarrowText(std::wstring_view(found, length));
    }
    // A bare name is searched in the system's default order, with ".exe" added when the name has
    // no extension.
    const DWORD length = SearchPathW(nullptr, name.c_str(), L".exe", MAX_PATH, found, nullptr);
    return length == 0 || length >= MAX_PATH ? std::string() : NarrowText(std::wstring_view(found, length));
}

std::string ProgramFullPath(const std::string& file)
{
    const std::string program = LocateProgram(file);
    if (program.empty())
        return {};
    // The final path of the file itself, links and junctions followed, as the start would reach it.
    const HANDLE handle = CreateFileW(WideText(program).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // When the file cannot be opened, or the final path does not fit, the located path is returned
    // unchanged rather than empty.
    if (handle == INVALID_HANDLE_VALUE)
        return program;
    wchar_t final[MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleW(handle, final, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(handle);
    if (length == 0 || length >= MAX_PATH)
        return program;
    std::wstring_view path(final, length);
    // Drops the long-path prefix so the result compares equal to ordinary paths.
    if (path.starts_with(L"\\\\?\\"))
        path.remove_prefix(4);
    return NarrowText(path);
}

intptr_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory)
{
    // Cleared first so an early return leaves no stale error for LastStartError.
    lastError = 0;
    const std::wstring wideFile = WideText(file);
    if (wideFile.empty())
        return FileNotFound;
    // "open" on a folder shows it in the file manager and reports success: that starts no game.
    if (isFolder(wideFile))
        return AccessDenied;
    // The shell may hand the start to a COM object; it wants COM set up on the calling thread.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    const std::wstring wideParameters = WideText(parameters);
    const std::wstring wideDirectory = WideText(directory);
    // Empty parameters and directory are passed as null, so the shell uses no parameters and the
    // current folder.
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", wideFile.c_str(), wideParameters.empty() ? nullptr : wideParameters.c_str(),
                      wideDirectory.empty() ? nullptr : wideDirectory.c_str(), SW_SHOWNORMAL);
    // A result of 32 or less is a failure. The error is read immediately, before any other call
    // can overwrite it.
    if (reinterpret_cast<intptr_t>(result) <= 32)
        lastError = GetLastError();
    return reinterpret_cast<intptr_t>(result);
}

} // namespace frv::platform
