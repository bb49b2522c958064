// Start-up: the application object and the four windows, then the message loop.
#include "application.h"

#include "about_box.h"
#include "emblem.h"
#include "flag_dialog.h"
#include "lang/language_file.h"
#include "language_dialog.h"
#include "main_window.h"
#include "platform/data_dirs.h"
#include "platform/user_dir.h"
#include "program_arguments.h"
#include "settings/window_settings.h"
#include "version.h"
#include "widgets.h"

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace frv::ui {

void SetUpApplication(QApplication& app)
{
    // The application name, not the display name: a display name would be appended to every window title.
    QApplication::setApplicationName(ApplicationName);
    // The desktop entry's name, which Wayland compositors match against the window's app id.
    QGuiApplication::setDesktopFileName(ApplicationId);
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setFont(DesignFont());
    // Closing the main window ends the program itself; a secondary window left open must not keep it alive,
    // and no other window's close handler may run at the end.
    app.setQuitOnLastWindowClosed(false);
}

ApplicationWindows::ApplicationWindows(const std::string& firstArgument, const std::string& profileToEdit)
{
    // The messages speak the chosen language from the first one on: a command-line run may fail before the
    // language dialog reads the language (and reports settings that cannot be read).
    UseLanguageMessages(PeekLanguageCode());
    form1_ = std::make_unique<TForm1>(firstArgument);
    Form1 = form1_.get();
    QObject::connect(Form1, &TForm1::endOfProgramRequested, Form1, [] { PostEndOfProgram(); });
    Form1->setProfileToEdit(profileToEdit);
    Form1->FormCreate();
    // A command-line run that ends shows no window: the windows with fields go without their controls (the About
    // box has none, and its emblem drifts from creation on).
    const bool shown = !Form1->endRequested();
    if (shown)
        Form1->ensureControls();

    form2_ = std::make_unique<TForm2>();
    Form2 = form2_.get();
    Form1->setFlagDialog(*Form2);
    if (shown)
        Form2->ensureControls();

    form3_ = std::make_unique<TForm3>();
    Form3 = form3_.get();
    Form1->setLanguageDialog(*Form3);
    if (shown)
        Form3->ensureControls();
    Form3->FormCreate();

    aboutBox_ = std::make_unique<TAboutBox>();
    AboutBox = aboutBox_.get();
    Form1->setAboutBox(*AboutBox);
}

ApplicationWindows::~ApplicationWindows()
{
    AboutBox = nullptr;
    aboutBox_.reset();
    Form3 = nullptr;
    form3_.reset();
    Form2 = nullptr;
    form2_.reset();
    Form1 = nullptr;
    form1_.reset();
}

void ApplicationWindows::showMainWindow()
{
    form1_->ensureControls();
    form1_->keepOnScreen();
    // show() keeps the state set before it: minimised, maximised or normal.
    form1_->show();
}

int ApplicationWindows::runMessageLoop()
{
    // A command-line run: the loop would take the end request first thing, so the window would vanish before it
    // was ever painted; it is not shown at all.
    if (form1_->endRequested())
        return form1_->commandLineRunFailed() ? 1 : 0;
    showMainWindow();
    return QApplication::exec();
}

void PostEndOfProgram()
{
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

int RunApplication(int argc, char** argv)
{
    switch (HelpOrVersionAsked(argc, argv)) {
    case ProgramArguments::Action::Help:
        std::cout << ProgramHelp();
        return 0;
    case ProgramArguments::Action::Version:
        std::cout << "fravelon " << Version << "\n";
        return 0;
    default:
        break;
    }
    // Qt takes its options out of whatever it is given: it is given only what stands before a "--", so that a
    // profile after it is taken literally whatever it looks like.
    const int doubleDash =
        int(std::find_if(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--") == 0; }) - argv);
    std::vector<char*> qtArguments(argv, argv + doubleDash);
    qtArguments.push_back(nullptr);
    int qtCount = doubleDash;
    QApplication app(qtCount, qtArguments.data());
    SetUpApplication(app);
    // The shipped languages and examples, wherever the program was installed (or built).
    platform::SetProgramDataDir(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" + DataDirFromProgramDir).toStdString());
    std::vector<std::string> arguments(qtArguments.begin() + 1, qtArguments.begin() + qtCount);
    arguments.insert(arguments.end(), argv + doubleDash, argv + argc);
    const ProgramArguments parsed = ParseProgramArguments(arguments);
    if (parsed.action == ProgramArguments::Action::WrongCall) {
        std::cerr << "fravelon: " << parsed.problem << "\n" << ProgramUsage();
        return 2;
    }
    const std::string profile = platform::ProfileArgumentPath(parsed.profile);
    ApplicationWindows windows(parsed.edit ? std::string() : profile, parsed.edit ? profile : std::string());
    return windows.runMessageLoop();
}

} // namespace frv::ui
