// The INI store: text, integer and boolean values of one INI file, read and written one value at a time.
#pragma once

#include "platform/private_profile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace frv {

class TIniFile {
public:
    explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    // A store whose reads all answer from one reading of the file, made now: a load of many keys costs one parse
    // however large the file, and sees one version of it. Writes still go to the file.
    static TIniFile Snapshot(std::string fileName);
    const std::string& FileName() const { return fileName_; }

    // At most 1023 bytes; the default only when the file, the section or the key is missing.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // Raises Exception "Ne peut écrire dans <file name>" (in the current language) when the file cannot be written.
    void WriteString(const std::string& section, const std::string& key, const std::string& value) const;

    // "0x"/"0X" before more text reads as "$"; then the number rule with the default.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const;
    void WriteInteger(const std::string& section, const std::string& key, int32_t value) const;

    // Whether the file has a section of that name (compared as the reads compare it).
    bool SectionExists(const std::string& section) const;
    // The names of the file's sections, in file order.
    std::vector<std::string> ReadSections() const;

    // Read as an integer with default 1 or 0; true when not 0. Written as "1" or "0".
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    void WriteBool(const std::string& section, const std::string& key, bool value) const;

private:
    std::string fileName_;
    std::shared_ptr<const platform::PrivateProfileSnapshot> snapshot_;
};

// Many values of one file written as TIniFile writes them, in one rewrite of the file: Flush makes them in
// order and, when one cannot be made, raises TIniFile's error with every value before it written.
class IniWriteBatch {
public:
    explicit IniWriteBatch(std::string fileName) : fileName_(std::move(fileName)) {}

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void Flush();

private:
    std::string fileName_;
    std::vector<platform::ProfileWrite> writes_;
};

// "0x"/"0X" at the start of a text longer than two characters becomes "$", then the number rule. Shared by
// the INI store and the settings store.
int32_t ReadIntegerText(const std::string& text, int32_t defaultValue);

} // namespace frv
