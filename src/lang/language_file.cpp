// The language file.
#include "lang/language_file.h"

#include "store/ini_store.h"

namespace frv {

std::string LanguageSection(const std::string& code)
{
    return LanguageSectionPrefix + code;
}

void WriteLanguage(const std::string& code, const LanguageTexts& texts)
{
    IniWriteBatch file(LanguageFileName);
    const std::string section = LanguageSection(code);
    for (std::size_t i = 0; i < LanguageTextCount; ++i)
        file.WriteString(section, LanguageKeys[i].name, texts[i]);
    file.Flush();
}

LanguageTexts ReadLanguage(const std::string& code)
{
    const TIniFile file(LanguageFileName);
    const std::string section = LanguageSection(code);
    LanguageTexts texts;
    for (std::size_t i = 0; i < LanguageTextCount; ++i)
        texts[i] = file.ReadString(section, LanguageKeys[i].name, LanguageKeys[i].defaultText);
    return texts;
}

} // namespace frv
