// The main window: controls, menu, commands, flag panel, close sequence.
#include "Unit1.h"

#include "Application.h"
#include "Emblem.h"
#include "ErrorReport.h"
#include "MessageBox.h"
#include "SecondaryDialog.h"
#include "TextCodec.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "quake/flags.h"
#include "quake/launch.h"
#include "quake/number_rule.h"
#include "quake/profile_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QThread>

// The main window as other windows reach it; SecondaryDialog::FormClose checks it for null before
// use.
TForm1* Form1 = nullptr;

namespace frv::ui {

// The adapter that flagBox hands out as frv::ICheckBox, forwarding to the flag's check box.
bool FlagBoxBinding::isChecked() const
{
    return box->isChecked();
}

void FlagBoxBinding::setChecked(bool checked)
{
    box->setChecked(checked);
}

} // namespace frv::ui

namespace {

// The client area's size; the constructor adds the menu bar's height to it for the window.
constexpr int ClientWidth = 471;
constexpr int ClientHeight = 322;
// Where the window opens until the restored settings move it.
constexpr int DesignedLeft = 235;
constexpr int DesignedTop = 182;
const char* const FlagPanelHint = "[ENTER] to change, [DEL] to delete, RIGHTCLICK to add";
// Pairs of description and patterns, split on "|" by NameFilters.
const char* const ProfileFilter = "Fravelon (*.frv)|*.frv|All (*.*)|*.*";

// GO's failed start, as a message box without an icon.
class WindowLaunchReport final : public frv::ILaunchReport {
public:
    explicit WindowLaunchReport(QWidget* parent) : parent_(parent) {}
    // Both texts arrive as bytes and are converted for display; the box is parented to the main
    // window.
    void launchFailed(const std::string& text, const std::string& title) override
    {
        frv::ui::MessageBox::show(parent_, frv::ui::fromBytes(title), frv::ui::fromBytes(text), QMessageBox::NoIcon);
    }

private:
    QWidget* parent_;
};

// Both the main keyboard's Return and the keypad's Enter count.
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The open and save dialogs share the profile filter, the save dialog adds the suffix "frv", and
// odPath starts on "quake2.exe". The file name the open dialog holds is the current profile
// throughout: Settings reads and sets it.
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
    buildControls();
    buildMenu();
    // The fixed size covers the client area plus the menu bar, measured after buildMenu has filled
    // the bar.
    fixSize(QSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height()));
    move(DesignedLeft, DesignedTop);
}

TForm1::~TForm1()
{
    // The global is cleared only while it still names this form, so destroying a form that is no
    // longer registered leaves another form's registration alone.
    if (&frv::ProfileFields() == this)
        frv::SetProfileFields(nullptr);
}

void TForm1::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    Bevel1 = new QFrame(client);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(0, 0, 465, 321);

    // The flag panel is built before the other controls so that flagBoxes[31] exists when the tab
    // chain below starts from it.
    buildFlagPanel();

    auto label = [client](const char* name, const char* text, int left, int top, int width) {
        auto* created = new frv::ui::RightLabel(text, client, left, top, width, 13);
        created->setObjectName(name);
        return created;
    };
    auto edit = [client, this](const char* name, int left, int top, int width, int height = 21) {
        auto* created = new QLineEdit(client);
        created->setObjectName(name);
        created->setGeometry(left, top, width, height);
        // Each field's mouse releases reach eventFilter, which turns them into clicks.
        created->installEventFilter(this);
        return created;
    };
    auto check = [client, this](const char* name, const char* text, int left, int top) {
        auto* created = new QCheckBox(text, client);
        created->setObjectName(name);
        created->setGeometry(left, top, 97, 17);
        // A toggle marks the profile changed, whether it comes from the user or from setChecked.
        connect(created, &QCheckBox::toggled, this, [this] { flag0Click(); });
        return created;
    };

    Label1 = label("Label1", "Path", 264, 16, 22);
    ePath = edit("ePath", 296, 8, 153);
    Label2 = label("Label2", "Game", 264, 40, 28);
    eGame = edit("eGame", 296, 32, 153);
    Label3 = label("Label3", "Exec", 264, 64, 24);
    eExec = edit("eExec", 296, 56, 153);
    Label4 = label("Label4", "FragLimit", 248, 88, 42);
    eFragLimit = edit("eFragLimit", 296, 80, 41);
    TimeLimit = label("TimeLimit", "TimeLimit", 360, 88, 44);
    eTimeLimit = edit("eTimeLimit", 408, 80, 41);
    MaxClient = label("MaxClient", "MaxClients", 355, 112, 51);
    eMaxClients = edit("eMaxClients", 408, 104, 41);
    lPlayerName = label("lPlayerName", "Player Name", 256, 136, 60);
    ePlayerName = edit("ePlayerName", 328, 128, 121);
    Label5 = label("Label5", "IP Server", 272, 160, 44);
    eIP = edit("eIP", 328, 152, 121);
    cbCheats = check("cbCheats", "Cheats", 256, 176);
    cbDedi = check("cbDedi", "Dedicated", 352, 176);
    cbDM = check("cbDM", "Deathmatch", 256, 192);
    cbCoop = check("cbCoop", "Coop", 352, 192);

    bGO = new QPushButton("&G O !", client);
    bGO->setObjectName("bGO");
    bGO->setGeometry(296, 216, 121, 73);
    bGO->setIcon(QIcon(frv::ui::EmblemPixmap()));
    bGO->setIconSize(QSize(frv::ui::EmblemWidth, frv::ui::EmblemHeight));
    connect(bGO, &QPushButton::clicked, this, [this] { bGOClick(); });

    eCommandLine = edit("eCommandLine", 8, 296, 449, 19);
    eCommandLine->setStyleSheet("QLineEdit { border: 1px solid palette(mid); }");

    // Every edit of a profile field is an unsaved change, whether typed, deleted or pasted.
    for (QLineEdit* field : {ePath, eGame, eExec, eFragLimit, eTimeLimit, eMaxClients, ePlayerName, eIP})
        connect(field, &QLineEdit::textEdited, this, [this] { flag0Click(); });

    // The tab chain runs through the flag boxes first, as buildFlagPanel links them, then
    // continues from the last box through the fields in this order.
    QWidget* previous = flagBoxes[31];
    for (QWidget* next :
         std::initializer_list<QWidget*>{ePath, eGame, eExec, cbDedi, cbDM, eCommandLine, cbCoop, eFragLimit,
                                         eTimeLimit, eMaxClients, ePlayerName, eIP, bGO, cbCheats}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void TForm1::buildFlagPanel()
{
    gbDMflags = new QGroupBox("DMFLAGS", centralWidget());
    gbDMflags->setObjectName("gbDMflags");
    gbDMflags->setGeometry(8, 8, 233, 281);
    gbDMflags->setToolTip(FlagPanelHint);
    // With a custom context menu policy, a right click anywhere on the panel emits
    // customContextMenuRequested, which is handled below.
    gbDMflags->setContextMenuPolicy(Qt::CustomContextMenu);

    for (int k = 0; k < frv::MaxFlags; ++k) {
        auto* box = new QCheckBox(QString("flag%1").arg(k), gbDMflags);
        box->setObjectName(QString("flag%1").arg(k));
        // Two columns of sixteen: k = 17 lands at x 128, y 16 + 16 × 1 = 32.
        box->setGeometry(k < 16 ? 8 : 128, 16 + 16 * (k % 16), 97, 17);
        // Key releases on each box reach eventFilter, where Delete and Enter act on that box's
        // entry.
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this] { flag0Click(); });
        // The box is kept twice: in flagBoxes for the form, and in its binding for the profile
        // code.
        flagBoxes[static_cast<size_t>(k)] = box;
        flagBindings_[static_cast<size_t>(k)].box = box;
        if (k > 0)
            setTabOrder(flagBoxes[static_cast<size_t>(k - 1)], box);
    }

    popFlagPanel = new QMenu(this);
    popFlagPanel->setObjectName("popFlagPanel");
    add1 = popFlagPanel->addAction("add");
    add1->setObjectName("add1");
    connect(add1, &QAction::triggered, this, [this] { add1Click(); });
    connect(gbDMflags, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // No add while every entry is in use.
        add1->setEnabled(frv::CanAddFlag());
        popFlagPanel->popup(gbDMflags->mapToGlobal(pos));
    });
}

void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto menu = [bar](const char* name, const char* caption) {
        QMenu* created = bar->addMenu(caption);
        created->setObjectName(name);
        created->menuAction()->setObjectName(name);
        return created;
    };
    auto item = [this](QMenu* in, const char* name, const char* caption, void (TForm1::*command)(),
                       QKeySequence shortcut = {}) {
        QAction* created = in->addAction(caption);
        created->setObjectName(name);
        created->setShortcut(shortcut);
        // The shortcuts act from any window of the program, but never while the main window is disabled.
        created->setShortcutContext(Qt::ApplicationShortcut);
        connect(created, &QAction::triggered, this, [this, command] { runShortcut(command); });
        return created;
    };
    File1 = menu("File1", "&File");
    New1 = item(File1, "New1", "&New", &TForm1::New1Click, QKeySequence(Qt::CTRL | Qt::Key_N));
    Load1 = item(File1, "Load1", "&Load", &TForm1::load1Click, QKeySequence(Qt::CTRL | Qt::Key_L));
    Save1 = item(File1, "Save1", "&Save", &TForm1::Save1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    Saveas1 = item(File1, "Saveas1", "S&ave as...", &TForm1::saveas1Click);
    Quit1 = item(File1, "Quit1", "&Quit", &TForm1::Quit1Click, QKeySequence(Qt::CTRL | Qt::Key_Q));
    Config1 = menu("Config1", "&Config");
    Language1 = item(Config1, "Language1", "&Language", &TForm1::Language1Click);
    Help1 = menu("Help1", "&Help");
    About1 = item(Help1, "About1", "&About", &TForm1::About1Click);
}

// The enabled check covers menu clicks as well as shortcuts, since both trigger the same action.
void TForm1::runShortcut(void (TForm1::*command)())
{
    if (isEnabled())
        (this->*command)();
}

// ---- Disabling on behalf of another window ----

void TForm1::disableFor(const QWidget* owner)
{
    // The owner is recorded before disabling, so that only that window's close, through
    // enableFrom, enables the form again.
    disabledBy_ = owner;
    setEnabled(false);
}

void TForm1::enableFrom(const QWidget* owner)
{
    // Nothing happens unless this exact window disabled the form: with the About box as owner, the
    // close of the flag dialog leaves the form disabled.
    if (!disabledBy_ || disabledBy_ != owner)
        return;
    disabledBy_ = nullptr;
    setEnabled(true);
}

// ---- Start-up ----

void TForm1::FormCreate()
{
    // The flag count is reset and this form is registered as the profile fields before any of the
    // loads below.
    frv::ui::guarded([this] {
        frv::FlagCount = 0;
        frv::SetProfileFields(this);
        // All boxes start hidden; RefreshFlagBoxes shows only those whose entry has a name.
        for (QCheckBox* box : flagBoxes)
            box->hide();
        // Restoring sets the open dialog's file name through Settings::setCurrentProfileFile,
        // which is why the remembered profile is then loaded from od.
        frv::RestoreMainWindowSettings(settings_);
        if (!od.fileName().isEmpty()) {
            frv::LoadProfile(frv::ui::toBytes(od.fileName()));
            RefreshFlagBoxes();
        }
        // With a first argument the run is non-interactive: that profile is loaded, the game
        // launched and the end of the program requested.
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

bool TForm1::saveAs()
{
    // The save dialog is seeded with the current profile's name, so Save as proposes that file.
    sd.setFileName(od.fileName());
    // A cancel returns false and changes nothing; a failed write throws out to the caller's
    // guarded.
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
        // An unsaved profile is offered to Save as before it is replaced.
        if (frv::Modified)
            saveAs();
        setCaption("FRV");
        for (QCheckBox* box : flagBoxes)
            box->setChecked(false);
        // ePath is not in this list, so the game path carries over into the new profile.
        for (QLineEdit* field : {eGame, eExec, eFragLimit, eTimeLimit, eMaxClients, ePlayerName, eIP})
            field->clear();
        for (QCheckBox* box : {cbDedi, cbCoop, cbDM})
            box->setChecked(false);
        eCommandLine->clear();
        RefreshFlagBoxes();
        // Set last: the new blank profile counts as unsaved, so the next New, Load or close offers
        // to save it.
        frv::Modified = true;
    });
}

void TForm1::load1Click()
{
    frv::ui::guarded([this] {
        if (frv::Modified)
            saveAs();
        // A cancelled open returns before the load and leaves Modified as it was.
        if (!od.execute(this))
            return;
        frv::LoadProfile(frv::ui::toBytes(od.fileName()));
        RefreshFlagBoxes();
        // Cleared after the load and refresh, since any check box the load toggles sets it again
        // through flag0Click.
        frv::Modified = false;
    });
}

void TForm1::Save1Click()
{
    frv::ui::guarded([this] {
        // With a current file, the profile is written there without a dialog; otherwise Save as
        // asks, and a cancel keeps the profile marked unsaved.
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
    // close() runs closeEvent, so Quit saves and stores the settings as the close box does.
    close();
}

void TForm1::Language1Click()
{
    frv::ui::guarded([] {
        // The language window is only brought forward; unlike About, it leaves the main window
        // enabled.
        if (Form3)
            frv::ui::BringToFront(*Form3);
    });
}

void TForm1::About1Click()
{
    frv::ui::guarded([this] {
        if (AboutBox)
            showDisabling(*AboutBox);
    });
}

void TForm1::showDisabling(QWidget& window)
{
    // The window is shown first, then the main window is disabled on its behalf; its close enables
    // the main window again through enableFrom.
    frv::ui::BringToFront(window);
    disableFor(&window);
}

void TForm1::bGOClick()
{
    frv::ui::guarded([this] {
        // The report lives only for this launch; a failed start is shown as a box without an icon
        // over this window.
        WindowLaunchReport report(this);
        frv::LaunchGame(report);
    });
}

void TForm1::ePathClick()
{
    frv::ui::guarded([this] {
        // The chosen executable's absolute path replaces ePath's text.
        if (odPath.execute(this))
            ePath->setText(odPath.fileName());
        frv::Modified = true;
    });
}

void TForm1::flag0Click()
{
    // Only marked: nothing is saved until Save, Save as, or the offer that New, Load and close
    // make.
    frv::Modified = true;
}

// ---- Flag panel ----

void TForm1::RefreshFlagBoxes()
{
    // The box shows the entry's name as its text, and a box whose entry has an empty name is
    // hidden.
    for (int k = 0; k < frv::MaxFlags; ++k) {
        const std::string& name = frv::Flags[static_cast<size_t>(k)].Name;
        QCheckBox* box = flagBoxes[static_cast<size_t>(k)];
        box->setText(frv::ui::fromBytes(name));
        box->setVisible(!name.empty());
    }
}

void TForm1::EditFlag(uint8_t index)
{
    // Without the flag dialog, or with an index past the table, nothing is shown.
    if (!Form2 || index >= frv::MaxFlags)
        return;
    const frv::TFlags& entry = frv::Flags[index];
    Form2->eFlagName->setText(frv::ui::fromBytes(entry.Name));
    Form2->eFlagValue->setText(frv::ui::fromBytes(frv::IntToStr(entry.Value)));
    showDisabling(*Form2);
    // EditIndex tells the flag dialog which entry it edits; add1Click sets AddingIndex instead,
    // for a new entry.
    frv::EditIndex = index;
}

void TForm1::add1Click()
{
    frv::ui::guarded([this] {
        if (!Form2)
            return;
        frv::EditIndex = frv::AddingIndex;
        showDisabling(*Form2);
    });
}

void TForm1::flag0KeyUp(QObject* Sender, int Key)
{
    frv::ui::guarded([this, Sender, Key] {
        // The position in flagBoxes is the entry index, so the tenth box is entry 9.
        const auto found = std::find(flagBoxes.begin(), flagBoxes.end(), Sender);
        if (found == flagBoxes.end())
            return;
        const auto k = static_cast<uint8_t>(found - flagBoxes.begin());
        // Delete removes the entry and Enter opens it in the flag dialog; either way the boxes are
        // refreshed from the table.
        if (Key == Qt::Key_Delete) {
            frv::DeleteFlag(k);
            RefreshFlagBoxes();
        } else if (isEnterKey(Key)) {
            EditFlag(k);
            RefreshFlagBoxes();
        }
    });
}

// ---- Events ----

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeated releases are skipped, so holding Delete removes one entry, not many.
        if (!key->isAutoRepeat() && std::find(flagBoxes.begin(), flagBoxes.end(), watched) != flagBoxes.end())
            flag0KeyUp(watched, key->key());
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
    // The base filter does not consume the event, so fields and boxes still receive the keys and
    // clicks handled here.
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
    // guarded returns false when Save as or storing the settings threw; the error has been shown,
    // and the close is refused below, so the window stays open.
    const bool closed = frv::ui::guarded([this] {
        if (frv::Modified)
            saveAs();
        // The code is empty when the language window or its field is missing.
        const std::string languageCode = Form3 && Form3->eLang ? frv::ui::toBytes(Form3->eLang->text()) : "";
        // A run started with an argument passes no code, so the stored "Lang" is left as it is.
        frv::StoreMainWindowSettings(settings_, firstArgument_.empty() ? &languageCode : nullptr);
    });
    if (!closed) {
        event->ignore();
        return;
    }
    event->accept();
    // The end is requested only after the close is accepted, so a refused close never ends the
    // program.
    requestEnd();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // A fixed-size window, except while maximised.
        fixSize(fixedSize_);
    }
    QMainWindow::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Each show and each move retries the outer size, and whichever first finds the frame known
    // applies it.
    applyOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    applyOuterSize();
}

void TForm1::fixSize(QSize size)
{
    // Each side is at least 1: fixSize(QSize(0, 400)) keeps 1 × 400. The size is remembered even
    // while maximised, so changeEvent applies it again on leaving that state.
    fixedSize_ = QSize(std::max(size.width(), 1), std::max(size.height(), 1));
    // While maximised, all limits are lifted so the window can fill the screen; otherwise the
    // minimum and maximum are both the fixed size.
    if (QWidget::windowState() & Qt::WindowMaximized) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(fixedSize_);
    }
}

QSize TForm1::frameExtra() const
{
    // The frame's width and height around the client area; applyOuterSize treats a null size as a
    // frame not yet known.
    return frameGeometry().size() - geometry().size();
}

void TForm1::applyOuterSize()
{
    // The window manager's frame may become known only after the window is shown; the stored size is an
    // outer size, so it is applied again then, or the window would grow by its frame at every start.
    if (!restoredOuterSize_ || !isVisible() || frameExtra().isNull())
        return;
    // For example, a stored outer size of 487 × 380 with a frame of 16 × 39 gives a client of 471
    // × 341. The stored size is then dropped, so it is applied once.
    const QSize client = *restoredOuterSize_ - frameExtra();
    restoredOuterSize_.reset();
    fixSize(client);
}

// ---- The live profile ----

QLineEdit* TForm1::profileEdit(frv::ProfileText field) const
{
    // Each profile text maps to one edit; the return after the switch covers values outside the
    // enumeration.
    switch (field) {
    case frv::ProfileText::Path:
        return ePath;
    case frv::ProfileText::Game:
        return eGame;
    case frv::ProfileText::Exec:
        return eExec;
    case frv::ProfileText::FragLimit:
        return eFragLimit;
    case frv::ProfileText::TimeLimit:
        return eTimeLimit;
    case frv::ProfileText::MaxClients:
        return eMaxClients;
    case frv::ProfileText::PlayerName:
        return ePlayerName;
    case frv::ProfileText::IPServer:
        return eIP;
    case frv::ProfileText::CommandLine:
        return eCommandLine;
    }
    return eCommandLine;
}

QCheckBox* TForm1::switchBox(frv::ProfileSwitch sw) const
{
    switch (sw) {
    case frv::ProfileSwitch::Dedicated:
        return cbDedi;
    case frv::ProfileSwitch::DeathMatch:
        return cbDM;
    case frv::ProfileSwitch::Coop:
        return cbCoop;
    case frv::ProfileSwitch::Cheats:
        return cbCheats;
    }
    return cbCheats;
}

std::string TForm1::text(frv::ProfileText field) const
{
    return frv::ui::toBytes(profileEdit(field)->text());
}

void TForm1::setText(frv::ProfileText field, const std::string& value)
{
    QLineEdit* edit = profileEdit(field);
    edit->setText(frv::ui::fromBytes(value));
    // A text put in by the program shows from its start, as a path or a command line is read.
    edit->setCursorPosition(0);
}

bool TForm1::isChecked(frv::ProfileSwitch sw) const
{
    return switchBox(sw)->isChecked();
}

void TForm1::setChecked(frv::ProfileSwitch sw, bool checked)
{
    switchBox(sw)->setChecked(checked);
}

frv::ICheckBox& TForm1::flagBox(int k)
{
    // at() throws std::out_of_range for an index outside the bindings instead of reading past
    // them.
    return flagBindings_.at(static_cast<size_t>(k));
}

void TForm1::setCaption(const std::string& caption)
{
    setWindowTitle(frv::ui::fromBytes(caption));
}

void TForm1::repaintNow()
{
    // repaint() paints at once instead of scheduling a paint, so the window updates even while the
    // caller keeps the event loop busy.
    repaint();
}

// ---- Placement, as the settings store sees it ----

frv::TWindowState TForm1::Settings::windowState() const
{
    // The minimised bit is tested first, so a window minimised from the maximised state is stored
    // as minimised.
    const Qt::WindowStates state = form_.QWidget::windowState();
    if (state & Qt::WindowMinimized)
        return frv::wsMinimized;
    if (state & Qt::WindowMaximized)
        return frv::wsMaximized;
    return frv::wsNormal;
}

void TForm1::Settings::setWindowState(frv::TWindowState state)
{
    switch (state) {
    case frv::wsMinimized:
        form_.QWidget::setWindowState(Qt::WindowMinimized);
        break;
    case frv::wsMaximized:
        form_.QWidget::setWindowState(Qt::WindowMaximized);
        break;
    default:
        // Any other value, wsNormal included, restores the normal state.
        form_.QWidget::setWindowState(Qt::WindowNoState);
        break;
    }
}

int32_t TForm1::Settings::top() const
{
    // Placement is read from the frame, so the stored values are outer ones; move() on a top-level
    // window also places its frame, which keeps reads and writes on the same corner.
    return form_.frameGeometry().top();
}

void TForm1::Settings::setTop(int32_t value)
{
    // The other coordinate is kept from the current position, since top and left are restored one
    // at a time.
    form_.move(form_.pos().x(), value);
}

int32_t TForm1::Settings::left() const
{
    return form_.frameGeometry().left();
}

void TForm1::Settings::setLeft(int32_t value)
{
    form_.move(value, form_.pos().y());
}

int32_t TForm1::Settings::width() const
{
    return form_.frameGeometry().width();
}

void TForm1::Settings::setWidth(int32_t value)
{
    const QSize outer(value, height());
    // The outer size is kept for applyOuterSize, and the client width is fixed now from whatever
    // frame is known. Before the window is shown frameExtra may be zero, so a value of 487 gives a
    // client 487 wide until that correction.
    form_.restoredOuterSize_ = outer;
    form_.fixSize(QSize(value - form_.frameExtra().width(), form_.fixedSize_.height()));
}

int32_t TForm1::Settings::height() const
{
    return form_.frameGeometry().height();
}

void TForm1::Settings::setHeight(int32_t value)
{
    const QSize outer(width(), value);
    form_.restoredOuterSize_ = outer;
    form_.fixSize(QSize(form_.fixedSize_.width(), value - form_.frameExtra().height()));
}

std::string TForm1::Settings::currentProfileFile() const
{
    // The open dialog's file name is the current profile: Save writes to it, and the close stores
    // it as the file to load at the next start.
    return frv::ui::toBytes(form_.od.fileName());
}

void TForm1::Settings::setCurrentProfileFile(const std::string& fileName)
{
    form_.od.setFileName(frv::ui::fromBytes(fileName));
}
