// The file dialogs' filters on Linux and on Windows, and their test answers.
#include "file_dialog.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

namespace frv::test {
namespace {

// Each description is kept and its patterns follow in parentheses; on Linux '*.*' becomes '*' so
// files with no extension match, and 'quake2.exe' becomes a list of native program names.
TEST(FileDialogFilters, DescriptionsStayAndPatternsMatchNativeFiles)
{
    struct Case {
        const char* filter;
        QStringList expected;
        // On Windows, where the patterns are the system's own, when they differ.
        std::optional<QStringList> onWindows;
    };
    // A case with no onWindows value expects the same list on both systems; a filter without '|'
    // gives no filter at all.
    const Case cases[] = {
        {"Fravelon (*.frv)|*.frv|All (*.*)|*.*", {"Fravelon (*.frv) (*.frv)", "All (*.*) (*)"},
         QStringList{"Fravelon (*.frv) (*.frv)", "All (*.*) (*.*)"}},
        {"Quake2|quake2.exe|Exe file (*.exe)|*.exe|all (*.*)|*.*",
         {"Quake2 (quake2 q2pro yquake2 q2repro quake2.x86_64 quake2.exe)", "Exe file (*.exe) (*.exe)",
          "all (*.*) (*)"},
         QStringList{"Quake2 (quake2.exe)", "Exe file (*.exe) (*.exe)", "all (*.*) (*.*)"}},
        {"Pictures|*.bmp;*.ico", {"Pictures (*.bmp *.ico)"}, {}},
        {"Dangling|", {"Dangling ()"}, {}},
        {"No pattern", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frv::ui::NameFilters(c.filter), test::OnWindows && c.onWindows ? *c.onWindows : c.expected)
            << c.filter;
}

class FileDialogAnswers : public WindowTest {};

// Queued answers are consumed one per execute() in the order given.
TEST_F(FileDialogAnswers, ConfirmedDialogKeepsTheFullPathAndACancelKeepsTheOldName)
{
    // The last argument is the name the first dialog starts from.
    frv::ui::FileDialog dialog(frv::ui::FileDialog::Mode::Open, "Pick", "All|*.*", {}, "start.frv");
    frv::ui::FileDialog::setNextFileName(scratchFile("sub/../chosen.frv"));
    frv::ui::FileDialog::setNextCancel();
    // The chosen path is normalised, 'sub/..' dropped.
    EXPECT_TRUE(dialog.execute(nullptr));
    EXPECT_EQ(dialog.fileName(), scratchFile("chosen.frv"));
    // The cancel returns false and leaves the name from the first answer.
    EXPECT_FALSE(dialog.execute(nullptr));
    EXPECT_EQ(dialog.fileName(), scratchFile("chosen.frv"));
    EXPECT_FALSE(dialog.execute(nullptr)) << "no answer left: cancelled";
    // Every execute() is recorded, the third included; the second starts from the name the first
    // chose.
    ASSERT_EQ(dialogs().size(), 3u);
    EXPECT_EQ(dialogs()[0].seed, "start.frv");
    EXPECT_EQ(dialogs()[1].seed, scratchFile("chosen.frv"));
    EXPECT_EQ(dialogs()[0].title, "Pick");
}

} // namespace
} // namespace frv::test
