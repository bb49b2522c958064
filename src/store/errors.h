// The errors that the stores raise, with the class names and messages that users see.
#pragma once

#include <stdexcept>
#include <string>

namespace frv {

// Base error: the profile and language files raise it when a write fails.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string Message() const { return what(); }
};

// Raised by the settings store.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

} // namespace frv
