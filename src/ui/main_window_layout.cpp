// The main window's controls, menu bar and flag panel, at their designed places; main_window.cpp connects them.
#include "main_window.h"

#include "emblem.h"
#include "quake/flags.h"
#include "quake/profile_table.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

const char* const FlagPanelHint = "[ENTER] to change, [DEL] to delete, RIGHTCLICK to add";

} // namespace

void TForm1::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(DesignedClientSize);
    setCentralWidget(client);

    Bevel1 = new QFrame(client);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(0, 0, 465, 321);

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
        created->installEventFilter(this);
        return created;
    };
    auto check = [client](const char* name, const char* text, int left, int top) {
        auto* created = new QCheckBox(text, client);
        created->setObjectName(name);
        created->setGeometry(left, top, 97, 17);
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

    eCommandLine = edit("eCommandLine", 8, 296, 449, 19);
    eCommandLine->setStyleSheet("QLineEdit { border: 1px solid palette(mid); }");

    QWidget* previous = flagBoxes[31];
    for (QWidget* next :
         std::initializer_list<QWidget*>{ePath, eGame, eExec, cbDedi, cbDM, eCommandLine, cbCoop, eFragLimit,
                                         eTimeLimit, eMaxClients, ePlayerName, eIP, bGO, cbCheats}) {
        setTabOrder(previous, next);
        previous = next;
    }

    bindProfileFields();
}

void TForm1::bindProfileFields()
{
    for (const frv::ProfileFieldInfo& field : frv::ProfileFieldTable) {
        if (field.kind == frv::FieldKind::Switch)
            switchBoxes_[static_cast<size_t>(field.sw)] = centralWidget()->findChild<QCheckBox*>(field.control);
        else
            textFields_[static_cast<size_t>(field.text)] = centralWidget()->findChild<QLineEdit*>(field.control);
    }
    textFields_[static_cast<size_t>(frv::ProfileText::CommandLine)] = eCommandLine;
    for (QLineEdit* bound : textFields_)
        Q_ASSERT(bound);
    for (QCheckBox* bound : switchBoxes_)
        Q_ASSERT(bound);
}

void TForm1::buildFlagPanel()
{
    gbDMflags = new QGroupBox("DMFLAGS", centralWidget());
    gbDMflags->setObjectName("gbDMflags");
    gbDMflags->setGeometry(8, 8, 233, 281);
    gbDMflags->setToolTip(FlagPanelHint);
    gbDMflags->setContextMenuPolicy(Qt::CustomContextMenu);

    for (int k = 0; k < frv::MaxFlags; ++k) {
        auto* box = new QCheckBox(QString("flag%1").arg(k), gbDMflags);
        box->setObjectName(QString("flag%1").arg(k));
        box->setGeometry(k < 16 ? 8 : 128, 16 + 16 * (k % 16), 97, 17);
        box->installEventFilter(this);
        flagBoxes[static_cast<size_t>(k)] = box;
        flagBindings_[static_cast<size_t>(k)].box = box;
        if (k > 0)
            setTabOrder(flagBoxes[static_cast<size_t>(k - 1)], box);
    }

    popFlagPanel = new QMenu(this);
    popFlagPanel->setObjectName("popFlagPanel");
    add1 = popFlagPanel->addAction("add");
    add1->setObjectName("add1");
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
    auto item = [](QMenu* in, const char* name, const char* caption, QKeySequence shortcut = {}) {
        QAction* created = in->addAction(caption);
        created->setObjectName(name);
        created->setShortcut(shortcut);
        // The shortcuts act from any window of the program (never while the main window is disabled).
        created->setShortcutContext(Qt::ApplicationShortcut);
        return created;
    };
    File1 = menu("File1", "&File");
    New1 = item(File1, "New1", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    Load1 = item(File1, "Load1", "&Load", QKeySequence(Qt::CTRL | Qt::Key_L));
    Save1 = item(File1, "Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    Saveas1 = item(File1, "Saveas1", "S&ave as...");
    Quit1 = item(File1, "Quit1", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    Config1 = menu("Config1", "&Config");
    Language1 = item(Config1, "Language1", "&Language");
    Help1 = menu("Help1", "&Help");
    About1 = item(Help1, "About1", "&About");
}
