// The language file.
#include "lang/language_file.h"

#include "formats/text_encoding.h"
#include "platform/data_dirs.h"
#include "store/ini_store.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_set>

namespace frv {

std::string LanguageSection(const std::string& code)
{
    return LanguageSectionPrefix + code;
}

// Writes only to LanguageFileName, the per-user file, and only the 24 window texts. The messages
// in the same section are left as they are.
void WriteLanguage(const std::string& code, const LanguageTexts& texts)
{
    IniWriteBatch file(LanguageFileName);
    const std::string section = LanguageSection(code);
    for (std::size_t i = 0; i < LanguageTextCount; ++i)
        file.WriteString(section, LanguageKeys[i].name, texts[i]);
    file.Flush();
}

std::vector<std::string> LanguageFiles()
{
    // The per-user file always comes first, so the list is never empty. Then come the system
    // configuration folders in the order SystemConfigDirs gives, and the program's data folder
    // when it has one.
    std::vector<std::string> files = {LanguageFileName};
    for (const std::string& folder : platform::SystemConfigDirs())
        files.push_back(folder + "/" + LanguageFileName);
    if (!platform::ProgramDataDir().empty())
        files.push_back(platform::ProgramDataDir() + "/" + LanguageFileName);
    return files;
}

LanguageTexts ReadLanguage(const std::string& code)
{
    const std::string section = LanguageSection(code);
    // The first file that has the language; when none has it, every text is its default.
    std::optional<TIniFile> file;
    // When no file has the section, the loop ends on the last candidate's snapshot, which lacks
    // it, so each ReadString returns its default. `file` is always set, since the list is never
    // empty.
    for (const std::string& candidate : LanguageFiles()) {
        file = TIniFile::Snapshot(candidate);
        if (file->SectionExists(section))
            break;
    }
    LanguageTexts texts;
    for (std::size_t i = 0; i < LanguageTextCount; ++i)
        texts[i] = file->ReadString(section, LanguageKeys[i].name, LanguageKeys[i].defaultText);
    return texts;
}

MessageTexts ReadMessages(const std::string& code)
{
    const std::string section = LanguageSection(code);
    // Every file holding the section is kept, in order, since each message may come from a
    // different one.
    std::vector<TIniFile> files;
    for (const std::string& candidate : LanguageFiles()) {
        TIniFile file = TIniFile::Snapshot(candidate);
        if (file.SectionExists(section))
            files.push_back(std::move(file));
    }
    // A value is one line, so a line break can only be the default: the key is missing.
    const std::string missing = "\n";
    MessageTexts texts = DefaultMessages();
    for (std::size_t i = 0; i < MessageCount; ++i) {
        // The first file whose section has this key wins; later files are not read for it.
        for (const TIniFile& file : files) {
            const std::string value = file.ReadString(section, MessageKeys[i].name, missing);
            if (value != missing) {
                texts[i] = MessageFromFile(value);
                break;
            }
        }
    }
    return texts;
}

void UseLanguageMessages(const std::string& code)
{
    UseMessages(ReadMessages(code));
}

std::vector<std::string> AvailableLanguageCodes()
{
    const std::string_view prefix = LanguageSectionPrefix;
    std::vector<std::string> codes;
    std::unordered_set<std::string> seen; // lowered, so that each code is looked up once however many there are
    for (const std::string& file : LanguageFiles()) {
        for (const std::string& section : TIniFile(file).ReadSections()) {
            // The prefix is matched ignoring ASCII case, and a section that is only the prefix is
            // skipped. So "lang_fr" gives the code "fr", while "LANG_" gives none.
            if (section.size() <= prefix.size() ||
                !formats::SameNameIgnoringAsciiCase(std::string_view(section).substr(0, prefix.size()), prefix))
                continue;
            std::string code = section.substr(prefix.size());
            std::string lowered = code;
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
            // Duplicates are judged by the lowered code. With "LANG_fr" in the per-user file and
            // "LANG_FR" in a shipped one, only "fr" is listed.
            if (seen.insert(std::move(lowered)).second)
                codes.push_back(std::move(code));
        }
    }
    // Sorted ignoring case, so "de", "EN", "fr" keep that order.
    std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return codes;
}

} // namespace frv
