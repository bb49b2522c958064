// The INI store over the private-profile service, and the integer reading it shares with the settings store.
#include "quake/ini_store.h"

#include "platform/exceptions.h"
#include "platform/private_profile.h"
#include "quake/number_rule.h"

namespace frv {

namespace {

constexpr size_t ReadBufferSize = 1024;

} // namespace

int32_t ReadIntegerText(const std::string& text, int32_t defaultValue)
{
    // A C-style hexadecimal value is rewritten with a $ prefix, so "0x1F" becomes "$1F". A bare
    // "0x" has size 2 and goes through unchanged.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return StrToIntDef("$" + text.substr(2), defaultValue);
    return StrToIntDef(text, defaultValue);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    // ReadBufferSize is the capacity handed to the private-profile service for the value.
    return platform::GetPrivateProfileString(section, key, defaultValue, ReadBufferSize, fileName_);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) const
{
    // A failed write raises Exception naming the file; nothing is retried.
    if (!platform::WritePrivateProfileString(section, key, value, fileName_))
        throw Exception("Ne peut écrire dans " + fileName_);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const
{
    // A missing key reaches the parser as the empty text, with `defaultValue` as its fallback.
    return ReadIntegerText(ReadString(section, key, ""), defaultValue);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) const
{
    WriteString(section, key, IntToStr(value));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    // Any non-zero integer reads as true; hexadecimal text such as "0x10" is read as 16.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) const
{
    // Written as "1" or "0", which ReadBool reads back through ReadInteger.
    WriteString(section, key, value ? "1" : "0");
}

} // namespace frv
