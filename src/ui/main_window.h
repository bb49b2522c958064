// The main window (TForm1): the live profile's fields and switches, the flag panel, the menu bar and their
// commands. It shows the three secondary windows, is disabled for the flag dialog and the About box, and takes
// their results through their signals. Its parts with a job of their own live in classes of their own: the flag
// panel, the live profile, the placement, the completions and the menu bar.
#pragma once

#include "file_dialog.h"
#include "settings/window_settings.h"

#include "quake/profile_state.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QCloseEvent;
class QLineEdit;
class QPushButton;
class TForm2;
class TForm3;
class TAboutBox;

namespace frv::ui {
class FlagPanel;
class LiveProfile;
class SecondaryWindow;
class WindowPlacement;
} // namespace frv::ui

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `firstArgument`: the program's first command-line argument; non-empty makes this a command-line run.
    explicit TForm1(std::string firstArgument = {}, QWidget* parent = nullptr);
    // A profile to open for editing at start-up, as Load would, in place of the last one; before FormCreate.
    void setProfileToEdit(std::string fileName) { profileToEdit_ = std::move(fileName); }
    ~TForm1() override;

    // The controls, menu and flag panel, built when the window is first needed: a command-line run that ends
    // never shows the window, and never pays for its controls (their text measuring loads the fonts). Until then
    // the live profile holds its values, and the language's texts wait here.
    void ensureControls();
    bool controlsBuilt() const { return controlsBuilt_; }

    // The secondary windows, created after this one; each is connected once, before it can act.
    void setFlagDialog(TForm2& dialog);
    void setLanguageDialog(TForm3& dialog);
    void setAboutBox(TAboutBox& box);

    // Disables the main window on behalf of `owner` (the flag dialog, the About box).
    void disableFor(const QWidget* owner);
    // Enables the main window, but only when `owner` is the window that disabled it.
    void enableFrom(const QWidget* owner);
    const QWidget* disabledBy() const { return disabledBy_; }

    // Start-up of the window: binds the flag table, restores placement and last profile, runs a command-line
    // launch. An error is reported and skips the rest.
    void FormCreate();

    // Commands; each reports its own errors.
    void New1Click();
    void load1Click();
    void Save1Click();
    void saveas1Click();
    void Quit1Click();
    void Language1Click();
    void About1Click();
    void bGOClick();
    void ePathClick();
    void flag0Click();
    void add1Click();
    // A key released on flag box k: Delete deletes its entry, Enter (or Return) edits it.
    void flag0KeyUp(int k, int Key);

    void RefreshFlagBoxes();
    void EditFlag(uint8_t index);

    // The 24 texts of a language, in the order of the language file's keys, onto the menu, the labels, the
    // switches, GO and the flag panel's hint.
    void ApplyLanguage(const QStringList& texts);

    // True once the end of the program has been requested (a command-line run, or a completed close).
    bool endRequested() const { return endRequested_; }
    // A command-line run whose game could not be started.
    bool commandLineRunFailed() const { return endRequested_ && !firstArgument_.empty() && lastLaunchFailed_; }

    // The file that Save writes and the close stores as the last profile file.
    QString currentProfileFile() const { return od.fileName(); }

    // Moves a window placed off every screen (a monitor unplugged, a scale change) onto the nearest one.
    void keepOnScreen();

    // The window's placement and current profile file, as the settings store sees them.
    frv::IMainWindowSettings& settings();

signals:
    // The close went through, or a command-line run is done: the program is to end.
    void endOfProgramRequested();

private:
    // Says why `profile` cannot be read, if it cannot; true when it said so.
    bool reportedUnreadable(const std::string& profile);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The client area under the menu bar, and the place, as the window was designed.
    static constexpr QSize DesignedClientSize{471, 322};
    static constexpr QPoint DesignedPosition{235, 182};

    class Settings;

    // Layout (main_window_layout.cpp); connectControls connects them to the commands.
    void buildControls();
    void connectControls();

    // The start folder and places of the Load and Save as dialogs.
    void prepareProfileDialog(frv::ui::FileDialog& dialog);
    // Before New, Load or the close drop unsaved edits: asks Save, Discard or Cancel. True when the command may
    // go on: the edits saved through Save as, or discarded; false when cancelled, also in the Save as dialog.
    bool unsavedEditsSettled();
    // Save as without the error report: true when the dialog was confirmed and the profile written. The dialog
    // opens on `seed`, or on the current profile file.
    bool saveAs(const QString& seed = {});
    // Save to `fileName`; a file that cannot be written offers Save as in the per-user folder instead. True when
    // the profile was written.
    bool saveOrOfferACopy(const QString& fileName);
    // The profile as last loaded or saved (or as New left it): the close asks only when it differs from that.
    void profileSettled();
    bool hasUnsavedEdits() const;
    // Shows a secondary window above this one.
    void showAbove(frv::ui::SecondaryWindow& window);
    // Shows a window that imitates a modal one: it comes to the front and the main window is disabled for it.
    void showDisabling(frv::ui::SecondaryWindow& window);
    // Enables the main window again when `window`, which may have disabled it, closes.
    void enableOnClose(frv::ui::SecondaryWindow& window);
    void requestEnd();

    // The open-profile dialog holds the current profile file; sd saves profiles; odPath picks the game.
    frv::ui::FileDialog od, sd, odPath;

    // The controls that the commands use; the others are reached by their names.
    QLineEdit *ePath = nullptr, *eGame = nullptr, *eExec = nullptr, *eFragLimit = nullptr, *eTimeLimit = nullptr,
              *eMaxClients = nullptr, *ePlayerName = nullptr, *eIP = nullptr, *eCommandLine = nullptr;
    QPushButton* bGO = nullptr;
    frv::ui::FlagPanel* gbDMflags = nullptr;

    std::string firstArgument_;
    std::string profileToEdit_;
    std::unique_ptr<frv::ui::LiveProfile> profile_;
    frv::ui::WindowPlacement* placement_;
    std::unique_ptr<Settings> settings_;
    TForm2* flagDialog_ = nullptr;
    TForm3* languageDialog_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    bool controlsBuilt_ = false;
    std::optional<QStringList> pendingLanguage_;
    const QWidget* disabledBy_ = nullptr;
    QPointer<QWidget> focusBeforeDisabled_; // given back when the window is enabled again
    // After New the profile has no file: Save asks where, starting from the file that was current before.
    QString fileBeforeNew_;
    frv::ProfileState settled_;
    bool endRequested_ = false;
    bool lastLaunchFailed_ = false;
};

extern TForm1* Form1;
