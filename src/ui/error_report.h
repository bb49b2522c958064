// The application's default error report: every event handler runs through `guarded`, so that no error
// crosses the event loop; an error is shown with the error icon, titled "Fravelon".
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace frv::ui {

inline constexpr const char* ApplicationTitle = "Fravelon";

// The message as the report shows it: a full stop is added unless the text is empty or its last byte is "."
// or sorts before ".".
std::string WithFullStop(const std::string& message);

// Shows `message` in the report's box.
void ShowError(const std::string& message);

// Runs `handler`; an error ends it and is reported. Returns false when an error was reported.
template <typename Handler> bool guarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        ShowError(error.what());
        return false;
    }
}

} // namespace frv::ui
