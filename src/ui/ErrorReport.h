// The application's default error report: every event handler runs through `guarded`, so that no error
// crosses the event loop; an error is shown with the error icon, titled "Fravelon".
#pragma once

#include "MessageBox.h"
#include "TextCodec.h"
#include "platform/exceptions.h"

#include <utility>

namespace frv::ui {

inline constexpr const char* ApplicationTitle = "Fravelon";

inline void ShowError(const std::string& message)
{
    MessageBox::show(nullptr, ApplicationTitle, fromBytes(WithFullStop(message)), QMessageBox::Critical);
}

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
