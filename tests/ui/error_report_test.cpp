// The default error report's full-stop rule.
#include "error_report.h"

#include <gtest/gtest.h>

namespace frv::ui {
namespace {

// The cases show the last character compared with '.': a quote, a blank, a dash or '.' itself
// stays as is; '/', a letter or an accented letter gets a full stop; an empty message stays empty.
TEST(ErrorText, AFullStopIsAddedUnlessTheLastCharacterSortsAtOrBeforeIt)
{
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Type de données incorrect pour 'FormTop'", "Type de données incorrect pour 'FormTop'"},
        {"Ne peut écrire dans a.frv", "Ne peut écrire dans a.frv."},
        {"Already.", "Already."},
        {"Ends with a closing quote'", "Ends with a closing quote'"},
        {"Ends with a blank ", "Ends with a blank "},
        {"Ends with a dash -", "Ends with a dash -"},
        {"Ends with a slash/", "Ends with a slash/."},
        {"Accent é", "Accent é."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

} // namespace
} // namespace frv::ui
