// Helpers for the settings tests: the hive file of a test's folder and the message of a settings error.
#pragma once

#include "store/errors.h"
#include "support/files.h"

#include <functional>
#include <string>

namespace frv::test {

inline const std::string HiveHeaderLines = "Windows Registry Editor Version 5.00\n\n";

inline fs::path hiveOf(const TempFolder& folder)
{
    return folder.userDir() / "registry.reg";
}

// The message of the ERegistryException that `action` raises, or "(no error)".
inline std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace frv::test
