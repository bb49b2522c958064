// The error classes of the window class library that the core raises, and the text of the default error report.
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

// The message as the default error report shows it: a full stop is added unless the text is empty or its
// last byte is "." or sorts before ".".
std::string WithFullStop(const std::string& message);

} // namespace frv
