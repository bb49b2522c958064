// Start-up of the window application: the application object's set-up and the four windows of one run.
#pragma once

#include <memory>
#include <string>

class QApplication;
class TForm1;
class TForm2;
class TForm3;
class TAboutBox;

namespace frv::ui {

inline constexpr const char* ApplicationName = "Fravelon";

// Title, icon and font of the application object.
void SetUpApplication(QApplication& app);

// The four windows, created in the order TForm1, TForm2, TForm3, TAboutBox; each global (Form1 ...) is set
// before that window's creation handler runs. Destroyed in reverse order without running any close handler.
class ApplicationWindows {
public:
    // `firstArgument`: a profile to run (a command-line run); `profileToEdit`: one to open in the window.
    explicit ApplicationWindows(const std::string& firstArgument, const std::string& profileToEdit = {});
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    // Shows the main window in the state its creation restored (minimised, maximised or normal).
    void showMainWindow();
    // The message loop: shows the main window, then dispatches events until the end is requested; an end
    // requested during start-up (a command-line run) is taken at once, with status 1 when the game could not be
    // started.
    int runMessageLoop();

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TAboutBox> aboutBox_;
};

// Queues the end of the message loop. exit() rather than quit(), because quit() would close the windows and so
// run the main window's close sequence.
void PostEndOfProgram();

// The program: set-up, windows, message loop.
int RunApplication(int argc, char** argv);

} // namespace frv::ui
