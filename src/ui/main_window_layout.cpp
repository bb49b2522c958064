// The main window's controls at their designed places; main_window.cpp connects them.
#include "main_window.h"

#include "emblem.h"
#include "flag_panel.h"
#include "right_label.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

// Places every control on a fixed-size client at its designed coordinates. The object names set
// here let controls not kept in members be found later. Only the line edits get this window as
// their event filter.
void TForm1::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    // The placement code adds the menu bar's height to this fixed client size to get the designed
    // window size.
    client->setFixedSize(DesignedClientSize);
    setCentralWidget(client);

    auto* bevel = new QFrame(client);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setGeometry(0, 0, 465, 321);

    // The flag panel is created first, and its last box is where the tab order below starts.
    gbDMflags = new frv::ui::FlagPanel(client);

    // Every label is 13 high. Its width is given per label.
    auto label = [client](const char* name, const char* text, int left, int top, int width) {
        auto* created = new frv::ui::RightLabel(text, client, left, top, width, 13);
        created->setObjectName(name);
    };
    // Line edits are 21 high unless a height is given, as for eCommandLine's 19.
    auto edit = [client, this](const char* name, int left, int top, int width, int height = 21) {
        auto* created = new QLineEdit(client);
        created->setObjectName(name);
        created->setGeometry(left, top, width, height);
        created->installEventFilter(this);
        return created;
    };
    // Every switch gets the same 97 by 17 box.
    auto check = [client](const char* name, const char* text, int left, int top) {
        auto* created = new QCheckBox(text, client);
        created->setObjectName(name);
        created->setGeometry(left, top, 97, 17);
        return created;
    };

    label("Label1", "Path", 264, 16, 22);
    ePath = edit("ePath", 296, 8, 153);
    label("Label2", "Game", 264, 40, 28);
    eGame = edit("eGame", 296, 32, 153);
    label("Label3", "Exec", 264, 64, 24);
    eExec = edit("eExec", 296, 56, 153);
    label("Label4", "FragLimit", 248, 88, 42);
    eFragLimit = edit("eFragLimit", 296, 80, 41);
    label("TimeLimit", "TimeLimit", 360, 88, 44);
    eTimeLimit = edit("eTimeLimit", 408, 80, 41);
    label("MaxClient", "MaxClients", 355, 112, 51);
    eMaxClients = edit("eMaxClients", 408, 104, 41);
    label("lPlayerName", "Player Name", 256, 136, 60);
    ePlayerName = edit("ePlayerName", 328, 128, 121);
    label("Label5", "IP Server", 272, 160, 44);
    eIP = edit("eIP", 328, 152, 121);
    // The switches are kept only as locals here, so later code reaches them by the object names
    // set here.
    QCheckBox* cbCheats = check("cbCheats", "Cheats", 256, 176);
    QCheckBox* cbDedi = check("cbDedi", "Dedicated", 352, 176);
    QCheckBox* cbDM = check("cbDM", "Deathmatch", 256, 192);
    QCheckBox* cbCoop = check("cbCoop", "Coop", 352, 192);

    // The ampersand makes Alt+G press GO.
    bGO = new QPushButton("&G O !", client);
    bGO->setObjectName("bGO");
    bGO->setGeometry(296, 216, 121, 73);
    bGO->setIcon(QIcon(frv::ui::EmblemPixmap()));
    bGO->setIconSize(QSize(frv::ui::EmblemWidth, frv::ui::EmblemHeight));

    // eCommandLine spans the client below the other controls, with a thin border in the palette's
    // mid colour.
    eCommandLine = edit("eCommandLine", 8, 296, 449, 19);
    eCommandLine->setStyleSheet("QLineEdit { border: 1px solid palette(mid); }");

    // Tab runs from the flag panel's last box through this list in its order, not in screen order.
    // For example, Tab on cbDM goes to eCommandLine, not to cbCoop beside it.
    QWidget* previous = gbDMflags->box(frv::ui::FlagPanel::BoxCount - 1);
    for (QWidget* next :
         std::initializer_list<QWidget*>{ePath, eGame, eExec, cbDedi, cbDM, eCommandLine, cbCoop, eFragLimit,
                                         eTimeLimit, eMaxClients, ePlayerName, eIP, bGO, cbCheats}) {
        setTabOrder(previous, next);
        previous = next;
    }
}
