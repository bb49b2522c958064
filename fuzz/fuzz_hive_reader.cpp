// Fuzzes the hive file reader and its rewrite: any bytes parse, a file is kept as it was read, and a value set
// is read back while everything else of the file stays, its lines not understood included; its keys and values alone
// read as it does.
#include "formats/hive_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using frv::formats::HiveText;
using frv::formats::RegistryValue;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The last bytes choose the value to set; the rest is the file.
    const size_t split = size > 8 ? size - 8 : size;
    const std::string_view file = input.substr(0, split);
    const std::string_view tail = input.substr(split);

    const HiveText hive = HiveText::Parse(file);
    if (!hive.HeaderMissing() && !hive.Reencoded() && file.find_first_not_of(" \t\r\n") != std::string_view::npos)
        check(hive.Text() == file);

    const char* keys[] = {"SOFTWARE\\Fravelon", "SOFTWARE\\Fravelon\\Window", "SOFTWARE\\Fravelon\\LastQuake", ""};
    const char* names[] = {"Lang", "FormTop", "file", ""};
    const std::string key = keys[tail.empty() ? 0 : static_cast<uint8_t>(tail[0]) % 4];
    const std::string name = names[tail.size() < 2 ? 0 : static_cast<uint8_t>(tail[1]) % 4];
    const uint32_t type = tail.size() < 3 ? 1 : static_cast<uint8_t>(tail[2]) % 12;
    const RegistryValue value{type, std::string(tail.substr(tail.size() < 3 ? tail.size() : 3))};

    HiveText changed = hive;
    check(changed.SetValue(key, name, value));
    const HiveText reread = HiveText::Parse(changed.Text());
    check(reread.FindValue(key, name) == value);
    check(reread.HasKey(key));
    check(reread.Text() == changed.Text());
    for (const char* otherKey : keys)
        for (const char* otherName : names)
            if (otherKey != key || otherName != name)
                check(reread.FindValue(otherKey, otherName) == hive.FindValue(otherKey, otherName));
    // Lines not understood stay as they were, in their order: a copy set aside before still holds them.
    check(reread.DamagedLines() == hive.DamagedLines());

    // A hive set aside at the size limit goes on with every value the reads found in it, and nothing damaged.
    const HiveText carried = hive.KeysAndValues();
    check(!carried.IsDamaged());
    for (const char* otherKey : keys)
        for (const char* otherName : names)
            check(carried.FindValue(otherKey, otherName) == hive.FindValue(otherKey, otherName));
    return 0;
}
