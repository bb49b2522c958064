// Why a start failed, in the terms a user can act on.
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/shell.h"

namespace frv::platform {

// The causes are tested in order, and the first that holds wins: empty name, not found, a folder,
// not a program file, missing game folder, then the system's error. `program` ends up as the given
// name, the located path, or the directory.
StartFailure ExplainStartFailure(const std::string& file, const std::string& directory, intptr_t result)
{
    using Reason = StartFailure::Reason;
    StartFailure failure;
    failure.program = file;
    if (file.empty()) {
        failure.reason = Reason::NoProgram;
        return failure;
    }
    // Only a bare name was searched along PATH, so it is the only case reported as NotAlongPath.
    const bool bareName = file.find_first_of(PathSeparators()) == std::string::npos;
    const std::string found = LocateProgram(file);
    if (found.empty()) {
        failure.reason = bareName ? Reason::NotAlongPath : Reason::NoSuchProgram;
        return failure;
    }
    failure.program = found;
    if (IsFolder(found)) {
        failure.reason = Reason::ProgramIsFolder;
        return failure;
    }
    if (!IsProgramFile(found)) {
        failure.reason = Reason::NotExecutable;
        return failure;
    }
    SystemStartError error = LastStartError();
    // Without the system's words, the detail falls back to the result, for example "code 2".
    if (error.words.empty())
        error.words = "code " + std::to_string(result);
    failure.detail = std::move(error.words);
    // The game folder is blamed when the system says so, or when the given directory is not a
    // folder now.
    if (error.inGameFolder || (!directory.empty() && !IsFolder(directory))) {
        failure.reason = Reason::NoGameFolder;
        failure.program = directory;
        return failure;
    }
    failure.reason = Reason::SystemError;
    return failure;
}

} // namespace frv::platform
