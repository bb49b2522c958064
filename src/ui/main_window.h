// The main window (TForm1): the live profile's fields and switches, the flag panel, the menu bar and their
// commands. It owns the three secondary windows' part in its life: it shows them, is disabled for the flag
// dialog and the About box, and takes their results through their signals.
#pragma once

#include "file_dialog.h"
#include "quake/profile_fields.h"
#include "right_label.h"
#include "settings/window_settings.h"
#include "widgets.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMoveEvent;
class QPushButton;
class QShowEvent;
class QStringListModel;
class TForm2;
class TForm3;
class TAboutBox;

namespace frv::ui {

class SecondaryWindow;

// A flag box as the core's flag table sees it; until the box exists, the state is kept here.
class FlagBoxBinding final : public frv::ICheckBox {
public:
    QCheckBox* box = nullptr;
    bool checked = false;
    bool isChecked() const override;
    void setChecked(bool checked) override;
};

} // namespace frv::ui

class TForm1 : public QMainWindow, public frv::IProfileFields {
    Q_OBJECT
public:
    // `firstArgument`: the program's first command-line argument; non-empty makes this a command-line run.
    explicit TForm1(std::string firstArgument = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, menu and flag panel, built when the window is first needed: a command-line run that ends
    // never shows the window, and never pays for its controls (their text measuring loads the fonts). Until then
    // the live profile and the language's texts are kept in the window, and then put into the controls.
    void ensureControls();
    bool controlsBuilt() const { return controlsBuilt_; }

    // The secondary windows, created after this one; each is connected once, before it can act.
    void setFlagDialog(TForm2& dialog);
    void setLanguageDialog(TForm3& dialog);
    void setAboutBox(TAboutBox& box);

    // Menu bar, in this order (the language dialog addresses the entries by position).
    QMenu *File1 = nullptr, *Config1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Load1 = nullptr, *Save1 = nullptr, *Saveas1 = nullptr, *Quit1 = nullptr;
    QAction *Language1 = nullptr, *About1 = nullptr;

    frv::ui::RightLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
                        *TimeLimit = nullptr, *MaxClient = nullptr, *lPlayerName = nullptr;
    QCheckBox *cbDedi = nullptr, *cbDM = nullptr, *cbCoop = nullptr, *cbCheats = nullptr;
    QPushButton* bGO = nullptr;
    QGroupBox* gbDMflags = nullptr; // its tool tip is the flag panel's hint, shown by its boxes too
    QLineEdit *ePath = nullptr, *eGame = nullptr, *eExec = nullptr, *eFragLimit = nullptr, *eTimeLimit = nullptr,
              *eMaxClients = nullptr, *ePlayerName = nullptr, *eIP = nullptr, *eCommandLine = nullptr;
    std::array<QCheckBox*, 32> flagBoxes{}; // flag0 .. flag31
    QFrame* Bevel1 = nullptr;
    QStringListModel *gameCompletions = nullptr, *execCompletions = nullptr; // offered by eGame and eExec
    QMenu* popFlagPanel = nullptr;                                           // the flag panel's pop-up menu
    QAction* add1 = nullptr;

    // The open-profile dialog holds the current profile file; sd saves profiles; odPath picks the game.
    frv::ui::FileDialog od, sd, odPath;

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
    // A key released on a flag box: Delete deletes its entry, Enter (or Return) edits it.
    void flag0KeyUp(QObject* Sender, int Key);

    void RefreshFlagBoxes();
    void EditFlag(uint8_t index);

    // The 24 texts of a language, in the order of the language file's keys, onto the menu, the labels, the
    // switches, GO and the flag panel's hint.
    void ApplyLanguage(const QStringList& texts);

    // True once the end of the program has been requested (a command-line run, or a completed close).
    bool endRequested() const { return endRequested_; }
    // A command-line run whose game could not be started.
    bool commandLineRunFailed() const { return endRequested_ && !firstArgument_.empty() && lastLaunchFailed_; }

    // The live profile, for the core.
    std::string text(frv::ProfileText field) const override;
    void setText(frv::ProfileText field, const std::string& value) override;
    bool isChecked(frv::ProfileSwitch sw) const override;
    void setChecked(frv::ProfileSwitch sw, bool checked) override;
    frv::ICheckBox& flagBox(int k) override;
    void setCaption(const std::string& caption) override;
    void repaintNow() override;

    // Moves a window placed off every screen (a monitor unplugged, a scale change) onto the nearest one.
    void keepOnScreen();

    // The window's placement and current profile file, as the settings store sees them.
    frv::IMainWindowSettings& settings() { return settings_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The client area under the menu bar, and the place, as the window was designed.
    static constexpr QSize DesignedClientSize{471, 322};
    static constexpr QPoint DesignedPosition{235, 182};

    class Settings final : public frv::IMainWindowSettings {
    public:
        explicit Settings(TForm1& form) : form_(form) {}
        frv::TWindowState windowState() const override;
        void setWindowState(frv::TWindowState state) override;
        int32_t top() const override;
        void setTop(int32_t value) override;
        int32_t left() const override;
        void setLeft(int32_t value) override;
        int32_t width() const override;
        void setWidth(int32_t value) override;
        int32_t height() const override;
        void setHeight(int32_t value) override;
        std::string currentProfileFile() const override;
        void setCurrentProfileFile(const std::string& fileName) override;

    private:
        TForm1& form_;
    };

    // Layout (main_window_layout.cpp); main_window.cpp connects the controls to the commands.
    void buildControls();
    void buildMenu();
    void buildFlagPanel();
    void bindProfileFields();
    void connectControls();
    void setUpCompletion(); // main_window_completion.cpp

    // The start folder and places of the Load and Save as dialogs.
    void prepareProfileDialog(frv::ui::FileDialog& dialog);
    // Before New, Load or the close drop unsaved edits: asks Save, Discard or Cancel. True when the command may
    // go on: the edits saved through Save as, or discarded; false when cancelled, also in the Save as dialog.
    bool unsavedEditsSettled();
    // Save as without the error report: true when the dialog was confirmed and the profile written.
    bool saveAs();
    // Shows a secondary window above this one.
    void showAbove(frv::ui::SecondaryWindow& window);
    // Shows a window that imitates a modal one: it comes to the front and the main window is disabled for it.
    void showDisabling(frv::ui::SecondaryWindow& window);
    // Enables the main window again when `window`, which may have disabled it, closes.
    void enableOnClose(frv::ui::SecondaryWindow& window);
    void requestEnd();
    void runShortcut(void (TForm1::*command)());

    // Placement (main_window_placement.cpp).
    QSize designedSize() const; // the client area with the menu bar
    QSize frameExtra() const;
    void applyRequestedOuterSize();
    // Called as the window is shown and moved: the window manager's frame may have become known.
    void frameBecameKnown();
    // Moves the window, frame and all, as far as it must to lie within `room`.
    void moveInto(const QRect& room);
    // Fixes the window's size (lifted only while maximised).
    void fixSize(QSize size);

    std::string firstArgument_;
    Settings settings_;
    TForm2* flagDialog_ = nullptr;
    TForm3* languageDialog_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    // The controls of the profile fields, bound by the profile table's control names.
    std::array<QLineEdit*, frv::ProfileTextCount> textFields_{};
    std::array<QCheckBox*, frv::ProfileSwitchCount> switchBoxes_{};
    bool controlsBuilt_ = false;
    std::array<std::string, frv::ProfileTextCount> pendingTexts_;
    std::array<bool, frv::ProfileSwitchCount> pendingSwitches_{};
    std::optional<QStringList> pendingLanguage_;
    std::array<frv::ui::FlagBoxBinding, 32> flagBindings_;
    frv::ui::KeyPresses flagBoxPresses_;
    const QWidget* disabledBy_ = nullptr;
    bool endRequested_ = false;
    bool lastLaunchFailed_ = false;
    // A stored outer size (-1 for a side not stored), re-applied until the window manager's frame is known.
    std::optional<QSize> requestedOuterSize_;
    std::optional<QRect> roomToMoveInto_; // where keepOnScreen put the window before its frame was known
    QSize fixedSize_;
};

extern TForm1* Form1;
