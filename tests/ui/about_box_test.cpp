// The About box: its texts, the emblem's drift and where it stops, and every way the box closes.
#include "window_fixture.h"

#include "about_box.h"
#include "flag_dialog.h"
#include "language_dialog.h"
#include "platform/random.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

namespace frv::test {
namespace {

// The unseeded generator's first draws of a number from 0 to 4 (worked out apart from the program):
// 0 0 | 4 1 | 1 3 | 1 0 | 1 2 | 0 2, so the first six drift steps move the emblem by
// (-1,-1), (+3,0), (0,+2), (0,-1), (0,+1), (-1,+1).
class AboutBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
        // The drift is driven step by step here; the real timer gets a test of its own.
        control<QTimer>(AboutBox, "Timer1")->stop();
        frv::platform::ResetRandom();
    }
    // The generator as it stands before drift step `step` (counted from 0) of an unseeded run.
    static void beforeStep(int step)
    {
        frv::platform::ResetRandom();
        for (int i = 0; i < 2 * step; ++i)
            frv::platform::Random(5);
    }
    QPoint emblem() const { return control<QLabel>(AboutBox, "ProgramIcon")->pos(); }
};

TEST_F(AboutBoxTest, ShowsItsTextsInAFixedBox)
{
    EXPECT_EQ(AboutBox->windowTitle(), "A propos");
    EXPECT_EQ(AboutBox->size(), QSize(298, 213));
    EXPECT_EQ(control<QFrame>(AboutBox, "Panel1")->geometry(), QRect(8, 8, 281, 161));
    EXPECT_EQ(control<QLabel>(AboutBox, "ProgramIcon")->geometry(), QRect(16, 16, 49, 57));
    EXPECT_FALSE(control<QLabel>(AboutBox, "ProgramIcon")->pixmap().isNull());
    EXPECT_EQ(control<QLabel>(AboutBox, "ProductName")->text(), "Fravelon");
    EXPECT_EQ(control<QLabel>(AboutBox, "Comments")->text(), "Dont't forget to read the README.TXT");
    EXPECT_EQ(control<QLabel>(AboutBox, "Label1")->text(), "N'oubliez pas de consulter le fichier LISEZMOI.TXT");
    EXPECT_EQ(control<QPushButton>(AboutBox, "OKButton")->geometry(), QRect(111, 180, 75, 25));
    EXPECT_TRUE(control<QPushButton>(AboutBox, "OKButton")->isDefault());
    if (test::OnWindows)
        GTEST_SKIP() << "Qt's offscreen platform measures text with no font of the system's on Windows, wider than "
                        "any screen's; the About box's screenshot under the Windows platform shows the texts' fit";
    // Every text fits inside the panel, none on top of another, once the box has measured them as it is shown.
    AboutBox->ensurePolished();
    EXPECT_EQ(control<QLabel>(AboutBox, "ProductName")->size(), control<QLabel>(AboutBox, "ProductName")->sizeHint());
    const QLabel* column[] = {control<QLabel>(AboutBox, "Copyright"), control<QLabel>(AboutBox, "Comments"), control<QLabel>(AboutBox, "Label1"), control<QLabel>(AboutBox, "Label2")};
    for (const QLabel* label : column)
        EXPECT_LE(label->x() + label->sizeHint().width(), 281) << label->objectName().toStdString();
    EXPECT_LE(control<QLabel>(AboutBox, "Comments")->y() + control<QLabel>(AboutBox, "Comments")->height(), control<QLabel>(AboutBox, "Label1")->y());
}

TEST_F(AboutBoxTest, UnseededRunDriftsTheSameWayEveryTime)
{
    const QPoint expected[] = {{15, 15}, {18, 15}, {18, 17}, {18, 16}, {18, 17}, {17, 18}};
    for (int run = 0; run < 2; ++run) {
        frv::platform::ResetRandom();
        control<QLabel>(AboutBox, "ProgramIcon")->move(16, 16);
        for (const QPoint& where : expected) {
            AboutBox->Timer1Timer();
            EXPECT_EQ(emblem(), where) << "run " << run;
        }
    }
}

TEST_F(AboutBoxTest, DriftStepClampsAtTwoAndClosesOnlyBeyondThePanel)
{
    struct Case {
        int step;
        QPoint from;
        QPoint to;
        bool closes;
    };
    const Case cases[] = {
        {0, {2, 2}, {2, 2}, false},       // -1 from 2 stays at 2
        {0, {3, 3}, {2, 2}, false},       //
        {0, {-40, 1}, {2, 2}, false},     // never below 2
        {1, {278, 16}, {281, 16}, false}, // the panel's width itself does not close
        {1, {279, 16}, {282, 16}, true},  // one more does, and the emblem still moves
        {1, {16, 161}, {19, 161}, false}, // the panel's height itself does not close
        {1, {16, 162}, {19, 162}, true},   {2, {16, 160}, {16, 162}, true},
        {2, {300, 300}, {300, 302}, true}, // beyond on both axes: closed twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " from " << c.from.x() << "," << c.from.y());
        trigger(Form1, "About1");
        ASSERT_TRUE(AboutBox->isVisible());
        ASSERT_FALSE(Form1->isEnabled());
        beforeStep(c.step);
        control<QLabel>(AboutBox, "ProgramIcon")->move(c.from);

        AboutBox->Timer1Timer();
        EXPECT_EQ(emblem(), c.to);
        EXPECT_EQ(AboutBox->isVisible(), !c.closes);
        EXPECT_EQ(Form1->isEnabled(), c.closes);
        AboutBox->hide();
        Form1->enableFrom(AboutBox);
    }
}

TEST_F(AboutBoxTest, ShownBoxLeftAloneClosesItselfAndEnablesTheMainWindow)
{
    trigger(Form1, "About1");
    ASSERT_EQ(emblem(), QPoint(16, 16));
    int ticks = 0;
    while (AboutBox->isVisible() && ticks < 2000) {
        AboutBox->Timer1Timer();
        ++ticks;
    }
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    // The mean step is +1 per axis: the top, with the shorter way, passes 161 after some 145 ticks.
    EXPECT_GT(ticks, 100);
    EXPECT_LT(ticks, 250);
    EXPECT_TRUE(emblem().x() > 281 || emblem().y() > 161);
}

TEST_F(AboutBoxTest, TimerTicksEvenWhenHiddenAndClosesAShownBoxByItself)
{
    control<QTimer>(AboutBox, "Timer1")->start();
    EXPECT_EQ(control<QTimer>(AboutBox, "Timer1")->interval(), 100);
    ASSERT_FALSE(AboutBox->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(emblem() != QPoint(16, 16), 2000);

    trigger(Form1, "About1");
    // Its activation puts the emblem back at (16, 16); move it only after that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    control<QLabel>(AboutBox, "ProgramIcon")->move(279, 159);
    QTRY_VERIFY_WITH_TIMEOUT(!AboutBox->isVisible(), 5000);
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(AboutBoxTest, ShowingOrReturningFromAnotherWindowOfTheProgramPutsTheEmblemBack)
{
    trigger(Form1, "Language1"); // open before the About box disables the main window
    control<QLabel>(AboutBox, "ProgramIcon")->move(400, 300); // where the hidden ticks took it
    trigger(Form1, "About1");
    EXPECT_EQ(emblem(), QPoint(16, 16));

    // The focus moving as the window system tells it: back to the box from another window of the program puts
    // the emblem back; back from another application (no window of ours had the focus) does not.
    const auto focusMovesTo = [](QWidget* window) {
        emit qGuiApp->focusWindowChanged(window ? window->windowHandle() : nullptr);
    };
    focusMovesTo(Form3);
    control<QLabel>(AboutBox, "ProgramIcon")->move(100, 50);
    focusMovesTo(AboutBox);
    EXPECT_EQ(emblem(), QPoint(16, 16)) << "back from the language dialog";

    control<QLabel>(AboutBox, "ProgramIcon")->move(100, 50);
    focusMovesTo(nullptr);
    focusMovesTo(AboutBox);
    EXPECT_EQ(emblem(), QPoint(100, 50)) << "back from another application";
}

TEST_F(AboutBoxTest, EveryWayOfClosingHidesTheBoxAndEnablesTheMainWindow)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"OK", [] { QTest::mouseClick(control<QPushButton>(AboutBox, "OKButton"), Qt::LeftButton); }},
        {"Enter", [] { QTest::keyClick(AboutBox, Qt::Key_Return); }},
        {"close box", [] { AboutBox->close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        trigger(Form1, "About1");
        ASSERT_FALSE(Form1->isEnabled());
        close();
        EXPECT_FALSE(AboutBox->isVisible());
        EXPECT_TRUE(Form1->isEnabled());
    }
}

TEST_F(AboutBoxTest, EnterClosesTheBoxOnReleaseSoTheMainWindowNeverGetsTheRelease)
{
    for (QWidget* target : {static_cast<QWidget*>(control<QPushButton>(AboutBox, "OKButton")), static_cast<QWidget*>(AboutBox)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        trigger(Form1, "About1");
        QTest::keyPress(target, Qt::Key_Return);
        EXPECT_TRUE(AboutBox->isVisible());
        EXPECT_FALSE(Form1->isEnabled());
        QTest::keyRelease(target, Qt::Key_Return);
        EXPECT_FALSE(AboutBox->isVisible());
        EXPECT_TRUE(Form1->isEnabled());
    }
}

TEST_F(AboutBoxTest, AReleaseWhosePressChoseTheMenuEntryLeavesTheBoxOpen)
{
    // Alt+H, Enter: the menu takes the press and shows the box, whose OK gets the release.
    trigger(Form1, "About1");
    QTest::keyRelease(control<QPushButton>(AboutBox, "OKButton"), Qt::Key_Return);
    QTest::keyRelease(AboutBox, Qt::Key_Enter);
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
}

TEST_F(AboutBoxTest, EscapeClosesNeitherTheBoxNorTheLanguageDialog)
{
    trigger(Form1, "About1");
    QTest::keyClick(control<QPushButton>(AboutBox, "OKButton"), Qt::Key_Escape);
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    AboutBox->close();

    trigger(Form1, "Language1");
    QTest::keyClick(control<QLineEdit>(Form3, "eLang"), Qt::Key_Escape);
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(AboutBoxTest, HiddenBoxClosingAgainNeverEnablesAWindowTheFlagDialogDisabled)
{
    control<QLabel>(AboutBox, "ProgramIcon")->move(300, 300); // the hidden box's emblem has long left the panel
    Form1->disableFor(Form2);
    for (int i = 0; i < 20; ++i)
        AboutBox->Timer1Timer();
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_EQ(Form1->disabledBy(), Form2);
    EXPECT_FALSE(AboutBox->isVisible());
}

} // namespace
} // namespace frv::test
