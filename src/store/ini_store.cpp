// The INI store over the private-profile service, and the integer reading it shares with the settings store.
#include "store/ini_store.h"

#include "formats/ini_document.h"
#include "formats/messages.h"
#include "platform/private_profile.h"
#include "store/errors.h"
#include "store/number_rule.h"

namespace frv {

namespace {

// Passed as the buffer size of every string read, so a value longer than 1023 bytes comes back
// cut, as the header says.
constexpr size_t ReadBufferSize = 1024;

} // namespace

// Only the two-character prefix is rewritten: "0x1F" becomes "$1F", which the number rule reads as
// 31. "0x" alone (two characters) and " 0x10" (a leading blank) go to StrToIntDef unchanged, and
// both give the default.
int32_t ReadIntegerText(const std::string& text, int32_t defaultValue)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return StrToIntDef("$" + text.substr(2), defaultValue);
    return StrToIntDef(text, defaultValue);
}

TIniFile TIniFile::Snapshot(std::string fileName)
{
    TIniFile file(std::move(fileName));
    // The snapshot is taken from the file name before the store is returned. Every read of this
    // store, and of its copies, which share the pointer, answers from it.
    file.snapshot_ = std::make_shared<const platform::PrivateProfileSnapshot>(file.fileName_);
    return file;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    if (snapshot_)
        return snapshot_->GetString(section, key, defaultValue, ReadBufferSize);
    return platform::GetPrivateProfileString(section, key, defaultValue, ReadBufferSize, fileName_);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) const
{
    IniWriteBatch batch(fileName_);
    batch.WriteString(section, key, value);
    batch.Flush();
}

std::vector<std::string> TIniFile::ReadSections() const
{
    if (snapshot_)
        return snapshot_->SectionNames();
    return platform::GetPrivateProfileSectionNames(fileName_);
}

bool TIniFile::SectionExists(const std::string& section) const
{
    for (const std::string& name : ReadSections())
        if (formats::SameSectionName(name, section))
            return true;
    return false;
}

// A missing key reads as the empty default text, which the number rule rejects, so the integer
// default is used.
int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const
{
    return ReadIntegerText(ReadString(section, key, ""), defaultValue);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) const
{
    IniWriteBatch batch(fileName_);
    batch.WriteInteger(section, key, value);
    batch.Flush();
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) const
{
    IniWriteBatch batch(fileName_);
    batch.WriteBool(section, key, value);
    batch.Flush();
}

void IniWriteBatch::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    writes_.push_back({section, key, value});
}

void IniWriteBatch::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, IntToStr(value));
}

void IniWriteBatch::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniWriteBatch::Flush()
{
    // The pending writes are moved out first, which leaves the batch empty even when a write below
    // throws, so a later Flush never repeats them.
    const std::vector<platform::ProfileWrite> writes = std::move(writes_);
    writes_.clear();

    // All at once; when that fails, one at a time, so that exactly the values before the failing one stay.
    for (size_t made = platform::WritePrivateProfileStrings(writes, fileName_); made < writes.size(); ++made) {
        // The bulk call reports how many writes it made, and the loop starts there. With five
        // writes of which it made two, writes 2, 3 and 4 are retried singly; a failure at 3 raises
        // with writes 0 to 2 made.
        const platform::ProfileWrite& write = writes[made];
        if (!platform::WritePrivateProfileString(write.section, write.key, write.value, fileName_))
            throw Exception(Text(Message::CannotWrite, {fileName_}));
    }
}

} // namespace frv
