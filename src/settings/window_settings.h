// What the main window keeps in the settings store: its placement, the last profile file and the language.
#pragma once

#include <cstdint>
#include <string>

namespace frv {

enum TWindowState : uint8_t { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// The main window as the settings see it.
class IMainWindowSettings {
public:
    virtual ~IMainWindowSettings() = default;
    virtual TWindowState windowState() const = 0;
    virtual void setWindowState(TWindowState state) = 0;
    virtual int32_t top() const = 0;
    virtual void setTop(int32_t value) = 0;
    virtual int32_t left() const = 0;
    virtual void setLeft(int32_t value) = 0;
    virtual int32_t width() const = 0;
    virtual void setWidth(int32_t value) = 0;
    virtual int32_t height() const = 0;
    virtual void setHeight(int32_t value) = 0;
    virtual std::string currentProfileFile() const = 0;
    virtual void setCurrentProfileFile(const std::string& fileName) = 0;
};

// Start-up: open the store, "Window" "FormState" (then, unless maximised, "FormTop", "FormLeft",
// "FormWidth", "FormHeight", each applied at once), then "LastQuake" "file" as the current profile file.
// Each read's default is the window's value at that moment. Stops at the first error, which passes on.
void RestoreMainWindowSettings(IMainWindowSettings& window);

// Close: "FormTop", "FormLeft", "FormWidth", "FormHeight", "FormState", "LastQuake" "file", then "Lang" when
// `languageCode` is given. Stops at the first error, which passes on.
void StoreMainWindowSettings(const IMainWindowSettings& window, const std::string* languageCode);

// The stored language code ("lang" in the settings key itself), empty when none.
std::string ReadLanguageCode();

// The stored language code as ReadLanguageCode reads it, but never creating the settings key and never failing: empty
// when there is none or it cannot be read. For the messages of a run that must write no setting.
std::string PeekLanguageCode();

} // namespace frv
