// The main window: start-up, the commands of its menu and controls, the windows it shows, its close sequence.
#include "main_window.h"

#include "about_box.h"
#include "application.h"
#include "error_report.h"
#include "flag_dialog.h"
#include "language_dialog.h"
#include "message_box.h"
#include "platform/data_dirs.h"
#include "platform/user_dir.h"
#include "quake/flags.h"
#include "quake/launch.h"
#include "quake/profile_file.h"
#include "quake/profile_table.h"
#include "settings/known_programs.h"
#include "text_codec.h"
#include "trust_question.h"
#include "widgets.h"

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

TForm1::TForm1(std::string firstArgument, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      od(frv::ui::FileDialog::Mode::Open, {}, ProfileFilter),
      sd(frv::ui::FileDialog::Mode::Save, {}, ProfileFilter, "frv"),
      odPath(frv::ui::FileDialog::Mode::Open, "Where is QUAKE2.EXE ?",
             "Quake2|quake2.exe|Exe file (*.exe)|*.exe|all (*.*)|*.*", {}, "quake2.exe"),
      firstArgument_(std::move(firstArgument)), settings_(*this)
{
    setObjectName("Form1");
    setWindowTitle("FRV");
    setFont(frv::ui::DesignFont());
    move(DesignedPosition);
    if (firstArgument_.empty())
        ensureControls();
}

void TForm1::ensureControls()
{
    if (controlsBuilt_)
        return;
    controlsBuilt_ = true;
    buildControls();
    buildMenu();
    connectControls();
    setUpCompletion();
    fixSize(designedSize());
    applyRequestedOuterSize();

    // What the live profile held meanwhile; putting it into the controls is no edit of the user's.
    const bool modified = frv::Modified;
    for (size_t i = 0; i < pendingTexts_.size(); ++i)
        setText(static_cast<frv::ProfileText>(i), pendingTexts_[i]);
    for (size_t i = 0; i < pendingSwitches_.size(); ++i)
        setChecked(static_cast<frv::ProfileSwitch>(i), pendingSwitches_[i]);
    for (frv::ui::FlagBoxBinding& binding : flagBindings_)
        binding.box->setChecked(binding.checked);
    frv::Modified = modified;
    RefreshFlagBoxes();
    if (pendingLanguage_)
        ApplyLanguage(*std::exchange(pendingLanguage_, std::nullopt));
}

TForm1::~TForm1()
{
    if (&frv::ProfileFields() == this)
        frv::SetProfileFields(nullptr);
}

void TForm1::connectControls()
{
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {
        {New1, &TForm1::New1Click},       {Load1, &TForm1::load1Click}, {Save1, &TForm1::Save1Click},
        {Saveas1, &TForm1::saveas1Click}, {Quit1, &TForm1::Quit1Click}, {Language1, &TForm1::Language1Click},
        {About1, &TForm1::About1Click},   {add1, &TForm1::add1Click},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, [this, command = command] { runShortcut(command); });
    connect(bGO, &QPushButton::clicked, this, [this] { bGOClick(); });
    frv::ui::ClickOnEnterRelease(bGO);

    // Every change of a switch or a flag box, and every edit of a profile field, whether typed, deleted or
    // pasted, is an unsaved change.
    for (QCheckBox* box : {cbDedi, cbDM, cbCoop, cbCheats})
        connect(box, &QCheckBox::toggled, this, [this] { flag0Click(); });
    for (QCheckBox* box : flagBoxes)
        connect(box, &QCheckBox::toggled, this, [this] { flag0Click(); });
    for (QLineEdit* field : {ePath, eGame, eExec, eFragLimit, eTimeLimit, eMaxClients, ePlayerName, eIP})
        connect(field, &QLineEdit::textEdited, this, [this] { flag0Click(); });

    connect(gbDMflags, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // No add while every entry is in use.
        add1->setEnabled(frv::CanAddFlag());
        popFlagPanel->popup(gbDMflags->mapToGlobal(pos));
    });
}

void TForm1::runShortcut(void (TForm1::*command)())
{
    if (isEnabled())
        (this->*command)();
}

// ---- Start-up ----

void TForm1::FormCreate()
{
    frv::ui::guarded([this] {
        frv::FlagCount = 0;
        frv::SetProfileFields(this);
        if (controlsBuilt_)
            for (QCheckBox* box : flagBoxes)
                box->hide();
        frv::RestoreMainWindowSettings(settings_);
        if (!od.fileName().isEmpty()) {
            frv::LoadProfile(frv::ui::toBytes(od.fileName()));
            RefreshFlagBoxes();
        }
        if (!firstArgument_.empty()) {
            frv::LoadProfile(firstArgument_);
            RefreshFlagBoxes();
            bGOClick();
            requestEnd();
        }
    });
}

void TForm1::requestEnd()
{
    endRequested_ = true;
    // A request made during start-up is taken by the message loop when it starts: posted now, a modal box
    // later in start-up would take it with its own loop and the program would never end.
    if (QThread::currentThread()->loopLevel() > 0)
        frv::ui::PostEndOfProgram();
}

// ---- Commands ----

void TForm1::prepareProfileDialog(frv::ui::FileDialog& dialog)
{
    // Without a current profile the dialog opens in the per-user folder, where a bare profile name lives; the
    // examples that come with the program are one click away.
    const QString userFolder = QString::fromStdString(frv::platform::UserDir());
    const QString examples = QString::fromStdString(frv::platform::ProgramDataDir()) + "/examples";
    dialog.setStartFolder(QFileInfo(userFolder).isDir() ? userFolder : QDir::homePath());
    QStringList places;
    for (const QString& folder : {userFolder, examples})
        if (QFileInfo(folder).isDir())
            places += folder;
    dialog.setPlaces(places);
}

bool TForm1::unsavedEditsSettled()
{
    if (!frv::Modified)
        return true;
    const auto answer = frv::ui::MessageBox::askToSave(
        this, "FRV", QString::fromUtf8("Le profil a été modifié.\nVoulez-vous enregistrer les modifications ?"));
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

bool TForm1::saveAs()
{
    sd.setFileName(od.fileName());
    prepareProfileDialog(sd);
    if (!sd.execute(this))
        return false;
    frv::SaveProfile(frv::ui::toBytes(sd.fileName()));
    // The file now named in the caption is the one a later Save writes and the close remembers.
    od.setFileName(sd.fileName());
    return true;
}

void TForm1::New1Click()
{
    frv::ui::guarded([this] {
        if (!unsavedEditsSettled())
            return;
        setCaption("FRV");
        frv::ResetProfile(frv::ProfileReset::ForNew);
        RefreshFlagBoxes();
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
        frv::LoadProfile(frv::ui::toBytes(od.fileName()));
        RefreshFlagBoxes();
        frv::Modified = false;
    });
}

void TForm1::Save1Click()
{
    frv::ui::guarded([this] {
        if (!od.fileName().isEmpty())
            frv::SaveProfile(frv::ui::toBytes(od.fileName()));
        else if (!saveAs())
            return;
        frv::Modified = false;
    });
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
        const std::string program = frv::GameProgram(text(frv::ProfileText::Path));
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
    const bool isFlagBox = std::find(flagBoxes.begin(), flagBoxes.end(), watched) != flagBoxes.end();
    if (isFlagBox && flagBoxPresses_.releaseFollowsPressIn(watched, event)) {
        flag0KeyUp(watched, static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::MouseButtonRelease) {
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
    bool closed = false;
    frv::ui::guarded([this, &closed] {
        if (!unsavedEditsSettled())
            return;
        const std::string languageCode = languageDialog_ ? frv::ui::toBytes(languageDialog_->languageCode()) : "";
        frv::StoreMainWindowSettings(settings_, firstArgument_.empty() ? &languageCode : nullptr);
        closed = true;
    });
    if (!closed) {
        event->ignore();
        return;
    }
    event->accept();
    requestEnd();
}
