// The main window's placement, last profile file and language code in the settings store.
#include "settings/window_settings.h"

#include "settings/settings_store.h"

namespace frv {

namespace {

constexpr const char* WindowSection = "Window";
constexpr const char* LastQuakeSection = "LastQuake";

} // namespace

void RestoreMainWindowSettings(IMainWindowSettings& window)
{
    const TRegIniFile store;
    const int32_t state = store.ReadInteger(WindowSection, "FormState", window.windowState());
    // Only the low byte names a state; a byte that is no state leaves the window as it is.
    const auto stateByte = static_cast<uint8_t>(state & 0xFF);
    if (stateByte <= wsMaximized)
        window.setWindowState(static_cast<TWindowState>(stateByte));

    if (window.windowState() != wsMaximized) {
        window.setTop(store.ReadInteger(WindowSection, "FormTop", window.top()));
        window.setLeft(store.ReadInteger(WindowSection, "FormLeft", window.left()));
        window.setWidth(store.ReadInteger(WindowSection, "FormWidth", window.width()));
        window.setHeight(store.ReadInteger(WindowSection, "FormHeight", window.height()));
    }

    window.setCurrentProfileFile(store.ReadString(LastQuakeSection, "file", window.currentProfileFile()));
}

void StoreMainWindowSettings(const IMainWindowSettings& window, const std::string* languageCode)
{
    const TRegIniFile store;
    store.WriteInteger(WindowSection, "FormTop", window.top());
    store.WriteInteger(WindowSection, "FormLeft", window.left());
    store.WriteInteger(WindowSection, "FormWidth", window.width());
    store.WriteInteger(WindowSection, "FormHeight", window.height());
    store.WriteInteger(WindowSection, "FormState", window.windowState());
    store.WriteString(LastQuakeSection, "file", window.currentProfileFile());
    if (languageCode)
        store.WriteString("", "Lang", *languageCode);
}

std::string ReadLanguageCode()
{
    return TRegIniFile().ReadString("", "lang", "");
}

} // namespace frv
