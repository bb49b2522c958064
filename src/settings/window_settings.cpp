// The main window's placement, last profile file and language code in the settings store.
#include "settings/window_settings.h"

#include "settings/settings_store.h"
#include "store/errors.h"

namespace frv {

namespace {

// A value of the settings store, named once for its read and its write.
struct Setting {
    const char* section; // a subkey of the settings key; empty for the key itself
    const char* name;    // value names match without regard to case
    // The spelling a read uses where it differs: it names the value in a read's error message.
    const char* readAs = nullptr;
    const char* readName() const { return readAs ? readAs : name; }
};

constexpr Setting FormState{"Window", "FormState"};
constexpr Setting LastProfileFile{"LastQuake", "file"};
constexpr Setting LanguageCode{"", "Lang", "lang"};

// The placement, in the order in which it is read and written.
struct PlacementSetting {
    Setting setting;
    int32_t (IMainWindowSettings::*get)() const;
    void (IMainWindowSettings::*set)(int32_t);
};

constexpr PlacementSetting Placement[] = {
    {{"Window", "FormTop"}, &IMainWindowSettings::top, &IMainWindowSettings::setTop},
    {{"Window", "FormLeft"}, &IMainWindowSettings::left, &IMainWindowSettings::setLeft},
    {{"Window", "FormWidth"}, &IMainWindowSettings::width, &IMainWindowSettings::setWidth},
    {{"Window", "FormHeight"}, &IMainWindowSettings::height, &IMainWindowSettings::setHeight},
};

} // namespace

void RestoreMainWindowSettings(IMainWindowSettings& window)
{
    const TRegIniFile store;
    const int32_t state = store.ReadInteger(FormState.section, FormState.name, window.windowState());
    // Only the low byte names a state; a byte that is no state leaves the window as it is.
    const auto stateByte = static_cast<uint8_t>(state & 0xFF);
    if (stateByte <= wsMaximized)
        window.setWindowState(static_cast<TWindowState>(stateByte));

    if (window.windowState() != wsMaximized)
        for (const PlacementSetting& value : Placement)
            (window.*value.set)(store.ReadInteger(value.setting.section, value.setting.name, (window.*value.get)()));

    window.setCurrentProfileFile(
        store.ReadString(LastProfileFile.section, LastProfileFile.name, window.currentProfileFile()));
}

void StoreMainWindowSettings(const IMainWindowSettings& window, const std::string* languageCode)
{
    const TRegIniFile store;
    for (const PlacementSetting& value : Placement)
        store.WriteInteger(value.setting.section, value.setting.name, (window.*value.get)());
    store.WriteInteger(FormState.section, FormState.name, window.windowState());
    store.WriteString(LastProfileFile.section, LastProfileFile.name, window.currentProfileFile());
    if (languageCode)
        store.WriteString(LanguageCode.section, LanguageCode.name, *languageCode);
}

std::string ReadLanguageCode()
{
    return TRegIniFile().ReadString(LanguageCode.section, LanguageCode.readName(), "");
}

std::string PeekLanguageCode()
{
    try {
        return ReadSettingText(SettingsKeyPath, LanguageCode.section, LanguageCode.readName()).value_or("");
    } catch (const ERegistryException&) {
        return {};
    }
}

} // namespace frv
