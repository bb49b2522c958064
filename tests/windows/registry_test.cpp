// The settings store on the system's registry: HKEY_CURRENT_USER\SOFTWARE\Fravelon with the registry's value types.
#include "platform/registry.h"
#include "settings/settings_store.h"
#include "store/errors.h"

#include <gtest/gtest.h>

#include <random>
#include <windows.h>

namespace frv {
namespace {

using platform::RegistryStatus;
using platform::RegistryValue;
namespace RegType = platform::RegType;

// Every test sees a fresh HKEY_CURRENT_USER: the real one is redirected to a key of its own, removed at the end.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random suffix gives each test a key that a key left over from an earlier run will not
        // collide with.
        keyName_ = L"Software\\Fravelon tests\\" + std::to_wstring(std::random_device()());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyName_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_,
                                  nullptr),
                  ERROR_SUCCESS);
        // From here on, every use of HKEY_CURRENT_USER in this process, including the code under
        // test, lands under root_.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, root_), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // The override is dropped first, so that HKEY_CURRENT_USER means the user's real key
        // again. Then the test key is deleted there with its whole subtree.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(root_);
        RegDeleteTreeW(HKEY_CURRENT_USER, keyName_.c_str());
    }

    // The value as the registry holds it: its type and its bytes.
    std::pair<DWORD, std::string> raw(const wchar_t* key, const wchar_t* name)
    {
        DWORD type = 0;
        DWORD size = 0;
        // The first call passes no buffer and only asks for the size. A missing value returns
        // REG_NONE with the marker "(missing)".
        if (RegGetValueW(root_, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) != ERROR_SUCCESS)
            return {REG_NONE, "(missing)"};
        std::string bytes(size, '\0');
        RegGetValueW(root_, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, bytes.data(), &size);
        // The second call fills the buffer, and the string is cut to the size that was actually
        // returned. RRF_NOEXPAND keeps expandable strings as they are stored.
        bytes.resize(size);
        return {type, bytes};
    }

    // This builds the exact bytes a REG_SZ holds: the UTF-16 code units plus two zero bytes for
    // the terminator. For example, L"fr" gives 4 + 2 = 6 bytes.
    static std::string utf16(std::wstring_view text)
    {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)) +
               std::string(2, '\0');
    }

    HKEY root_ = nullptr;
    std::wstring keyName_;
};

TEST_F(Registry, OpeningCreatesTheKeyAndWritesAreStringsThatReadBack)
{
    // Constructing the store is enough to create SOFTWARE\Fravelon, and the open below checks that
    // the key exists.
    const TRegIniFile settings;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(root_, L"SOFTWARE\\Fravelon", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    // An empty section writes to the key itself, and a named section becomes a subkey.
    settings.WriteString("", "Lang", "fr");
    settings.WriteInteger("Window", "Left", -12);
    EXPECT_EQ(raw(L"SOFTWARE\\Fravelon", L"Lang"), std::make_pair(DWORD{REG_SZ}, utf16(L"fr")));
    // Integers are stored as decimal text in a REG_SZ, not as a DWORD.
    EXPECT_EQ(raw(L"SOFTWARE\\Fravelon\\Window", L"Left"), std::make_pair(DWORD{REG_SZ}, utf16(L"-12")));
    EXPECT_EQ(settings.ReadString("", "lang", "en"), "fr") << "names match whatever their case";
    EXPECT_EQ(settings.ReadInteger("window", "Left", 0), -12);
    // Both a missing value and a missing subkey fall back to the default.
    EXPECT_EQ(settings.ReadString("", "Missing", "dflt"), "dflt");
    EXPECT_EQ(settings.ReadInteger("Nowhere", "Top", 7), 7);
}

TEST_F(Registry, AValueOfAnotherTypeRaisesTheTypeErrorAndAWriteReplacesIt)
{
    const TRegIniFile settings;
    const DWORD number = 1;
    // A DWORD is placed under Lang directly, so the string read meets a value of the wrong type.
    ASSERT_EQ(RegSetKeyValueW(root_, L"SOFTWARE\\Fravelon", L"Lang", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
    try {
        settings.ReadString("", "Lang", "en");
        ADD_FAILURE() << "no error for a number";
    } catch (const ERegistryException& e) {
        // The message text is compared exactly, including the value's name.
        EXPECT_EQ(e.Message(), "Type de données incorrect pour 'Lang'");
    }
    // A write under a name in different case replaces the existing value rather than adding a
    // second one, and its type becomes REG_SZ.
    settings.WriteString("", "LANG", "de");
    EXPECT_EQ(raw(L"SOFTWARE\\Fravelon", L"Lang"), std::make_pair(DWORD{REG_SZ}, utf16(L"de")));
    EXPECT_EQ(settings.ReadString("", "Lang", "en"), "de");
}

TEST_F(Registry, TextIsTheAnsiCodePageInsideAndUtf16InTheRegistry)
{
    ASSERT_EQ(GetACP(), 1252u) << "the cases below are Windows-1252 bytes";
    const TRegIniFile settings;
    // Text passed in is in the ANSI code page. It is stored as UTF-16 and converted back when
    // read.
    settings.WriteString("", "Last", "C:\\Jeux\\Ren\xe9.frv");
    EXPECT_EQ(raw(L"SOFTWARE\\Fravelon", L"Last"), std::make_pair(DWORD{REG_SZ}, utf16(L"C:\\Jeux\\Ren\u00e9.frv")));
    EXPECT_EQ(settings.ReadString("", "Last", ""), "C:\\Jeux\\Ren\xe9.frv");

    RegistryValue value;
    EXPECT_EQ(platform::QueryCurrentUserValue("SOFTWARE\\Fravelon", "Last", value), RegistryStatus::Ok);
    // The platform query returns the string in the ANSI code page, with its terminating zero kept
    // in the bytes.
    EXPECT_EQ(value, (RegistryValue{RegType::String, std::string("C:\\Jeux\\Ren\xe9.frv") + '\0'}));
}

TEST_F(Registry, ValuesKeepTheirTypesAndBytes)
{
    // The length argument is needed because the zero byte inside the literal would otherwise end
    // the string.
    const std::string binary("\x01\x00\xff", 3);
    const std::string dword("\x2a\x00\x00\x00", 4);
    ASSERT_EQ(platform::SetCurrentUserValue("SOFTWARE\\Fravelon", "Bin", {RegType::Binary, binary}),
              RegistryStatus::Ok);
    ASSERT_EQ(platform::SetCurrentUserValue("SOFTWARE\\Fravelon", "Num", {RegType::DWord, dword}), RegistryStatus::Ok);
    RegistryValue value;
    EXPECT_EQ(platform::QueryCurrentUserValue("SOFTWARE\\Fravelon", "Bin", value), RegistryStatus::Ok);
    EXPECT_EQ(value, (RegistryValue{RegType::Binary, binary}));
    // Value names match whatever their case here as well.
    EXPECT_EQ(platform::QueryCurrentUserValue("SOFTWARE\\Fravelon", "num", value), RegistryStatus::Ok);
    EXPECT_EQ(value, (RegistryValue{RegType::DWord, dword}));
    EXPECT_EQ(platform::QueryCurrentUserValue("SOFTWARE\\Fravelon", "None", value), RegistryStatus::NotFound);
    // A missing value and a missing key give the same status.
    EXPECT_EQ(platform::QueryCurrentUserValue("SOFTWARE\\Nowhere", "Bin", value), RegistryStatus::NotFound);
}

} // namespace
} // namespace frv
