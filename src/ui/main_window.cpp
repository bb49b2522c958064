// The main window: start-up, the commands of its menu and controls, the windows it shows, its close sequence.
#include "main_window.h"

#include "about_box.h"
#include "error_report.h"
#include "flag_dialog.h"
#include "flag_panel.h"
#include "formats/messages.h"
#include "language_dialog.h"
#include "language_places.h"
#include "live_profile.h"
#include "main_menu.h"
#include "message_box.h"
#include "mod_completion.h"
#include "right_label.h"
#include "platform/data_dirs.h"
#include "platform/user_dir.h"
#include "quake/flags.h"
#include "quake/launch.h"
#include "quake/profile_file.h"
#include "quake/profile_table.h"
#include "server_status_tip.h"
#include "settings/known_programs.h"
#include "store/errors.h"
#include "store/number_rule.h"
#include "text_codec.h"
#include "trust_question.h"
#include "widgets.h"
#include "window_placement.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <algorithm>

TForm1* Form1 = nullptr;

namespace {

const char* const ProfileFilter = "Fravelon (*.frv)|*.frv|All (*.*)|*.*";

// GO's failed start, as a message box without an icon.
class WindowLaunchReport final : public frv::ILaunchReport {
public:
    explicit WindowLaunchReport(QWidget* parent) : parent_(parent) {}
    void launchFailed(const std::string& text, const std::string& title) override
    {
        frv::ui::MessageBox::show(parent_, frv::ui::fromBytes(title), frv::ui::fromBytes(text), QMessageBox::NoIcon);
    }

private:
    QWidget* parent_;
};

} // namespace

// The window's placement and current profile file, as the settings store sees them.
class TForm1::Settings final : public frv::IMainWindowSettings {
public:
    Settings(frv::ui::WindowPlacement& placement, frv::ui::FileDialog& od) : placement_(placement), od_(od) {}
    frv::TWindowState windowState() const override { return placement_.windowState(); }
    void setWindowState(frv::TWindowState state) override { placement_.setWindowState(state); }
    int32_t top() const override { return placement_.top(); }
    void setTop(int32_t value) override { placement_.setTop(value); }
    int32_t left() const override { return placement_.left(); }
    void setLeft(int32_t value) override { placement_.setLeft(value); }
    int32_t width() const override { return placement_.width(); }
    void setWidth(int32_t value) override { placement_.setWidth(value); }
    int32_t height() const override { return placement_.height(); }
    void setHeight(int32_t value) override { placement_.setHeight(value); }
    std::string currentProfileFile() const override { return frv::ui::fileNameToBytes(od_.fileName()); }
    void setCurrentProfileFile(const std::string& fileName) override
    {
        od_.setFileName(frv::ui::fileNameFromBytes(fileName));
    }

private:
    frv::ui::WindowPlacement& placement_;
    frv::ui::FileDialog& od_;
};

TForm1::TForm1(std::string firstArgument, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      od(frv::ui::FileDialog::Mode::Open, {}, ProfileFilter),
      sd(frv::ui::FileDialog::Mode::Save, {}, ProfileFilter, "frv"),
      odPath(frv::ui::FileDialog::Mode::Open, frv::ui::fromBytes(frv::Text(frv::Message::GamePathCaption)),
             "Quake2|quake2.exe|Exe file (*.exe)|*.exe|all (*.*)|*.*", {}, "quake2.exe"),
      firstArgument_(std::move(firstArgument)), profile_(std::make_unique<frv::ui::LiveProfile>(*this)),
      placement_(new frv::ui::WindowPlacement(*this)),
      settings_(std::make_unique<Settings>(*placement_, od))
{
    setObjectName("Form1");
    setWindowTitle("FRV");
    setFont(frv::ui::DesignFont());
    move(DesignedPosition);
    if (firstArgument_.empty())
        ensureControls();
}

TForm1::~TForm1()
{
    if (&frv::ProfileFields() == profile_.get())
        frv::SetProfileFields(nullptr);
}

frv::IMainWindowSettings& TForm1::settings()
{
    return *settings_;
}

void TForm1::keepOnScreen()
{
    placement_->keepOnScreen();
}

void TForm1::ensureControls()
{
    if (controlsBuilt_)
        return;
    controlsBuilt_ = true;
    buildControls();
    frv::ui::BuildMainMenu(menuBar());
    connectControls();
    // Menus whose titles a language emptied keep the bar's designed height.
    menuBar()->setMinimumHeight(menuBar()->sizeHint().height());
    placement_->setDesignedSize(
        {DesignedClientSize.width(), DesignedClientSize.height() + menuBar()->sizeHint().height()});
    profile_->bind(eCommandLine, *gbDMflags);
    RefreshFlagBoxes();
    if (pendingLanguage_)
        ApplyLanguage(*std::exchange(pendingLanguage_, std::nullopt));
}

void TForm1::connectControls()
{
    const std::pair<const char*, void (TForm1::*)()> commands[] = {
        {"New1", &TForm1::New1Click},       {"Load1", &TForm1::load1Click}, {"Save1", &TForm1::Save1Click},
        {"Saveas1", &TForm1::saveas1Click}, {"Quit1", &TForm1::Quit1Click}, {"Language1", &TForm1::Language1Click},
        {"About1", &TForm1::About1Click},
    };
    for (const auto& [name, command] : commands) {
        auto* action = menuBar()->findChild<QAction*>(name);
        Q_ASSERT(action);
        // A disabled main window takes no shortcut, also while another window of the program has the focus.
        connect(action, &QAction::triggered, this, [this, command = command] {
            if (isEnabled())
                (this->*command)();
        });
    }
    connect(bGO, &QPushButton::clicked, this, [this] { bGOClick(); });
    frv::ui::ClickOnEnterRelease(bGO);

    // Every change of a switch or a flag box, and every edit of a profile field, whether typed, deleted or
    // pasted, is an unsaved change.
    for (const frv::ProfileFieldInfo& field : frv::ProfileFieldTable) {
        if (field.kind == frv::FieldKind::Switch)
            connect(findChild<QCheckBox*>(field.control), &QCheckBox::toggled, this, [this] { flag0Click(); });
        else
            connect(findChild<QLineEdit*>(field.control), &QLineEdit::textEdited, this, [this] { flag0Click(); });
    }
    connect(gbDMflags, &frv::ui::FlagPanel::boxToggled, this, [this] { flag0Click(); });
    connect(gbDMflags, &frv::ui::FlagPanel::keyReleased, this, [this](int k, int key) { flag0KeyUp(k, key); });
    connect(gbDMflags, &frv::ui::FlagPanel::addChosen, this, [this] { add1Click(); });
    // A completion chosen is an edit of the field like a typed one.
    auto* completion = new frv::ui::ModCompletion(eGame, eExec, *profile_);
    connect(completion, &frv::ui::ModCompletion::chosen, this, [this] { flag0Click(); });
    new frv::ui::ServerStatusTip(*eIP, *eGame, this);
}

// ---- Start-up ----

void TForm1::FormCreate()
{
    frv::ui::guarded([this] {
        frv::FlagCount = 0;
        frv::SetProfileFields(profile_.get());
        RefreshFlagBoxes();
        profileSettled();
        frv::RestoreMainWindowSettings(*settings_);
        if (!od.fileName().isEmpty()) {
            frv::LoadProfile(frv::ui::fileNameToBytes(od.fileName()));
            RefreshFlagBoxes();
            profileSettled();
        }
        if (!firstArgument_.empty()) {
            // A profile that cannot be read is said to be so: that is no failed start of the game.
            if (reportedUnreadable(firstArgument_)) {
                lastLaunchFailed_ = true;
            } else {
                frv::LoadProfile(firstArgument_);
                RefreshFlagBoxes();
                bGOClick();
            }
            requestEnd();
        } else if (!profileToEdit_.empty() && !reportedUnreadable(profileToEdit_)) {
            frv::LoadProfile(profileToEdit_);
            od.setFileName(frv::ui::fileNameFromBytes(frv::platform::ResolveFileName(profileToEdit_)));
            RefreshFlagBoxes();
            profileSettled();
        }
    });
}

bool TForm1::reportedUnreadable(const std::string& profile)
{
    const std::string problem = frv::ProfileReadProblem(profile);
    if (!problem.empty())
        frv::ui::MessageBox::show(this, "FRV", frv::ui::fromBytes(problem), QMessageBox::Warning);
    return !problem.empty();
}

void TForm1::requestEnd()
{
    endRequested_ = true;
    // A request made during start-up is taken by the message loop when it starts: posted now, a modal box
    // later in start-up would take it with its own loop and the program would never end.
    if (QThread::currentThread()->loopLevel() > 0)
        emit endOfProgramRequested();
}

// ---- Commands ----

void TForm1::prepareProfileDialog(frv::ui::FileDialog& dialog)
{
    // Without a current profile the dialog opens in the per-user folder, where a bare profile name lives; the
    // examples that come with the program are one click away.
    const QString userFolder = frv::ui::folderFromBytes(frv::platform::UserDir());
    const QString examples = frv::ui::folderFromBytes(frv::platform::ProgramDataDir()) + "/examples";
    dialog.setStartFolder(QFileInfo(userFolder).isDir() ? userFolder : QDir::homePath());
    QStringList places;
    for (const QString& folder : {userFolder, examples})
        if (QFileInfo(folder).isDir())
            places += folder;
    dialog.setPlaces(places);
}

void TForm1::profileSettled()
{
    settled_ = frv::CaptureProfile();
}

bool TForm1::hasUnsavedEdits() const
{
    // A click into a field, or a box checked and unchecked again, sets Modified but changes nothing worth a
    // question.
    return frv::Modified && frv::CaptureProfile() != settled_;
}

bool TForm1::unsavedEditsSettled()
{
    if (!hasUnsavedEdits())
        return true;
    const auto answer =
        frv::ui::MessageBox::askToSave(this, "FRV", frv::ui::fromBytes(frv::Text(frv::Message::UnsavedQuestion)));
    switch (answer) {
    case frv::ui::MessageBox::Answer::Save:
        return saveAs();
    case frv::ui::MessageBox::Answer::Discard:
        return true;
    case frv::ui::MessageBox::Answer::Cancel:
        break;
    }
    return false;
}

bool TForm1::saveAs(const QString& seed)
{
    const QString current = od.fileName().isEmpty() ? fileBeforeNew_ : od.fileName();
    sd.setFileName(seed.isEmpty() ? current : seed);
    prepareProfileDialog(sd);
    if (!seed.isEmpty())
        sd.setStartFolder(QFileInfo(seed).path());
    if (!sd.execute(this))
        return false;
    frv::SaveProfile(frv::ui::fileNameToBytes(sd.fileName()));
    // The file now named in the caption is the one a later Save writes and the close remembers.
    od.setFileName(sd.fileName());
    fileBeforeNew_.clear();
    profileSettled();
    return true;
}

void TForm1::New1Click()
{
    frv::ui::guarded([this] {
        if (!unsavedEditsSettled())
            return;
        profile_->setCaption("FRV");
        frv::ResetProfile(frv::ProfileReset::ForNew);
        RefreshFlagBoxes();
        // The profile on screen now has no file: a Save asks where, and never overwrites the one loaded before.
        if (!od.fileName().isEmpty())
            fileBeforeNew_ = od.fileName();
        od.setFileName({});
        profileSettled();
        frv::Modified = true;
    });
}

void TForm1::load1Click()
{
    frv::ui::guarded([this] {
        if (!unsavedEditsSettled())
            return;
        prepareProfileDialog(od);
        if (!od.execute(this))
            return;
        frv::LoadProfile(frv::ui::fileNameToBytes(od.fileName()));
        RefreshFlagBoxes();
        fileBeforeNew_.clear();
        profileSettled();
        frv::Modified = false;
    });
}

void TForm1::Save1Click()
{
    frv::ui::guarded([this] {
        if (od.fileName().isEmpty()) {
            if (!saveAs())
                return;
        } else if (!saveOrOfferACopy(od.fileName())) {
            return;
        }
        frv::Modified = false;
    });
}

bool TForm1::saveOrOfferACopy(const QString& fileName)
{
    try {
        frv::SaveProfile(frv::ui::fileNameToBytes(fileName));
    } catch (const frv::Exception&) {
        // A file that cannot be written (an example that came with the program, a folder gone): Save as offers a
        // copy of one's own in the per-user folder; its own failure is reported as usual.
        const QString userFolder = frv::ui::folderFromBytes(frv::platform::UserDir());
        QDir().mkpath(userFolder);
        return saveAs(userFolder + "/" + QFileInfo(fileName).fileName());
    }
    profileSettled();
    return true;
}

void TForm1::saveas1Click()
{
    frv::ui::guarded([this] { saveAs(); });
}

void TForm1::Quit1Click()
{
    close();
}

void TForm1::Language1Click()
{
    frv::ui::guarded([this] {
        if (languageDialog_)
            showAbove(*languageDialog_);
    });
}

void TForm1::About1Click()
{
    frv::ui::guarded([this] {
        if (aboutBox_)
            showDisabling(*aboutBox_);
    });
}

void TForm1::bGOClick()
{
    lastLaunchFailed_ = true;
    frv::ui::guarded([this] {
        // A profile opened from outside may name any program; GO is the user's own choice.
        const std::string program = frv::GameProgram(profile_->text(frv::ProfileText::Path));
        if (!firstArgument_.empty() && !frv::ui::TrustQuestion::allowsStart(nullptr, program, firstArgument_))
            return;
        WindowLaunchReport report(this);
        lastLaunchFailed_ = !frv::LaunchGame(report);
        if (!lastLaunchFailed_)
            frv::RememberProgram(program);
    });
}

void TForm1::ePathClick()
{
    frv::ui::guarded([this] {
        if (odPath.execute(this))
            ePath->setText(odPath.fileName());
        frv::Modified = true;
    });
}

void TForm1::flag0Click()
{
    frv::Modified = true;
}

// ---- Events ----

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled window takes no input: Qt drops it only after the filters have seen it.
    if (!isEnabled())
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Alt and a letter that is no shortcut (those were taken before) types nothing.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) && !key->text().isEmpty())
            return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        // A click is a left button released over the field it was pressed in.
        if (widget && mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            if (watched == ePath)
                ePathClick();
            else if (watched == eGame)
                bGOClick();
            else if (watched == eExec || watched == eFragLimit || watched == eTimeLimit || watched == eMaxClients ||
                     watched == ePlayerName || watched == eIP)
                flag0Click();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A disabled window takes no input, its close box and Alt+F4 included: the window that disabled it is
    // closed first.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // A profile that could not be saved keeps the window open: the edits are still there to save elsewhere.
    bool settled = false;
    frv::ui::guarded([this, &settled] { settled = unsavedEditsSettled(); });
    if (!settled) {
        event->ignore();
        return;
    }
    // Settings that cannot be written (a hive that is a folder, a full disk) are reported once and the close
    // goes on: abandoning it would report the same error at every close, and the program could never end.
    frv::ui::guarded([this] {
        const std::string languageCode = languageDialog_ ? frv::ui::toBytes(languageDialog_->languageCode()) : "";
        frv::StoreMainWindowSettings(*settings_, firstArgument_.empty() ? &languageCode : nullptr);
    });
    event->accept();
    requestEnd();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        odPath.setTitle(frv::ui::fromBytes(frv::Text(frv::Message::GamePathCaption)));
    QMainWindow::changeEvent(event);
}

// ---- The flag panel ----

void TForm1::setFlagDialog(TForm2& dialog)
{
    flagDialog_ = &dialog;
    enableOnClose(dialog);
    connect(&dialog, &TForm2::flagStored, this, [this] { RefreshFlagBoxes(); });
}

void TForm1::RefreshFlagBoxes()
{
    if (!controlsBuilt_)
        return;
    for (int k = 0; k < frv::MaxFlags; ++k)
        gbDMflags->showEntry(k, frv::Flags[static_cast<size_t>(k)].Name);
}

void TForm1::EditFlag(uint8_t index)
{
    if (!flagDialog_ || index >= frv::MaxFlags)
        return;
    const frv::TFlags& entry = frv::Flags[index];
    flagDialog_->showEntry(frv::ui::fromBytes(entry.Name), frv::ui::fromBytes(frv::IntToStr(entry.Value)));
    showDisabling(*flagDialog_);
    frv::EditIndex = index;
}

void TForm1::add1Click()
{
    frv::ui::guarded([this] {
        if (!flagDialog_)
            return;
        frv::EditIndex = frv::AddingIndex;
        showDisabling(*flagDialog_);
    });
}

void TForm1::flag0KeyUp(int k, int Key)
{
    frv::ui::guarded([this, k, Key] {
        if (k < 0 || k >= frv::MaxFlags)
            return;
        if (Key == Qt::Key_Delete) {
            frv::DeleteFlag(static_cast<uint8_t>(k));
            RefreshFlagBoxes();
        } else if (frv::ui::IsEnterKey(Key)) {
            EditFlag(static_cast<uint8_t>(k));
            RefreshFlagBoxes();
        }
    });
}

// ---- The language ----

void TForm1::setLanguageDialog(TForm3& dialog)
{
    languageDialog_ = &dialog;
    connect(&dialog, &TForm3::languageApplied, this, [this](const QStringList& texts) { ApplyLanguage(texts); });
}

namespace {

// The main menu's entry `entry`, or its command `command` under it; null when the menu has no such place.
QAction* menuPlace(QMenuBar* bar, int entry, int command = -1)
{
    QAction* top = bar->actions().value(entry);
    if (!top || command < 0)
        return top;
    return top->menu() ? top->menu()->actions().value(command) : nullptr;
}

} // namespace

void TForm1::ApplyLanguage(const QStringList& texts)
{
    if (!controlsBuilt_) {
        pendingLanguage_ = texts;
        return;
    }
    for (std::size_t i = 0; i < frv::ui::LanguagePlaces.size(); ++i) {
        const frv::ui::LanguagePlace& place = frv::ui::LanguagePlaces[i];
        const QString text = texts.value(int(i));
        switch (place.target) {
        case frv::ui::TextTarget::MenuEntry:
        case frv::ui::TextTarget::MenuCommand:
            if (QAction* action = menuPlace(menuBar(), place.entry, place.command))
                action->setText(text);
            break;
        case frv::ui::TextTarget::Label:
            findChild<frv::ui::RightLabel*>(place.control)->setCaption(text);
            break;
        case frv::ui::TextTarget::Button:
            findChild<QAbstractButton*>(place.control)->setText(text);
            break;
        case frv::ui::TextTarget::Hint:
            findChild<QWidget*>(place.control)->setToolTip(text);
            break;
        }
    }
}

// ---- The windows it shows ----

void TForm1::setAboutBox(TAboutBox& box)
{
    aboutBox_ = &box;
    enableOnClose(box);
}

void TForm1::enableOnClose(frv::ui::SecondaryWindow& window)
{
    connect(&window, &frv::ui::SecondaryWindow::closed, this, [this, &window] { enableFrom(&window); });
}

void TForm1::showAbove(frv::ui::SecondaryWindow& window)
{
    window.ensureControls();
    frv::ui::KeepAbove(window, *this);
    frv::ui::BringToFront(window);
}

void TForm1::showDisabling(frv::ui::SecondaryWindow& window)
{
    showAbove(window);
    disableFor(&window);
}

void TForm1::disableFor(const QWidget* owner)
{
    if (!disabledBy_)
        focusBeforeDisabled_ = focusWidget();
    disabledBy_ = owner;
    setEnabled(false);
}

void TForm1::enableFrom(const QWidget* owner)
{
    // Never a main window that another window disabled: that one stays disabled until its own window closes.
    if (!disabledBy_ || disabledBy_ != owner)
        return;
    disabledBy_ = nullptr;
    setEnabled(true);
    // Enabling hands the focus to the first control; a Delete pressed next must reach the flag that had it.
    if (focusBeforeDisabled_ && focusBeforeDisabled_->isVisible())
        focusBeforeDisabled_->setFocus(Qt::OtherFocusReason);
    focusBeforeDisabled_.clear();
}
