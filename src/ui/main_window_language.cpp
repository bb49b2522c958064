// The main window in a language: the language dialog hands it the 24 texts of the language file's keys.
#include "main_window.h"

#include "lang/language_file.h"
#include "language_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

void TForm1::setLanguageDialog(TForm3& dialog)
{
    languageDialog_ = &dialog;
    // Each language the dialog applies reaches ApplyLanguage through this connection.
    connect(&dialog, &TForm3::languageApplied, this, [this](const QStringList& texts) { ApplyLanguage(texts); });
}

namespace {

// The main menu's entry `entry`, or its command `command` under it; null when the menu has no such place.
QAction* menuPlace(QMenuBar* bar, int entry, int command = -1)
{
    // value() gives null for an index past the bar's actions, so a missing entry is found as null
    // rather than read out of range.
    QAction* top = bar->actions().value(entry);
    if (!top || command < 0)
        return top;
    // A command is looked up only under an entry that has a menu. A plain action has no commands,
    // and asking for one gives null.
    return top->menu() ? top->menu()->actions().value(command) : nullptr;
}

// Null is accepted, so a menu place that menuPlace could not find is simply passed over.
void setActionText(QAction* action, const QString& text)
{
    if (action)
        action->setText(text);
}

} // namespace

// Before the controls exist, the texts wait in pendingLanguage_, and a later call replaces an
// earlier one. Each text is looked up by its key's index, and value() gives an empty string for an
// index outside the list.
void TForm1::ApplyLanguage(const QStringList& texts)
{
    if (!controlsBuilt_) {
        pendingLanguage_ = texts;
        return;
    }
    const auto text = [&texts](const char* key) { return texts.value(frv::LanguageKeyIndex(key)); };
    QMenuBar* bar = menuBar();
    // For example, menuPlace(bar, 0, 2) is the third command of the first menu and gets MENU1.3.
    setActionText(menuPlace(bar, 0), text("MENU1"));
    setActionText(menuPlace(bar, 0, 0), text("MENU1.1"));
    setActionText(menuPlace(bar, 0, 1), text("MENU1.2"));
    setActionText(menuPlace(bar, 0, 2), text("MENU1.3"));
    setActionText(menuPlace(bar, 0, 3), text("MENU1.4"));
    setActionText(menuPlace(bar, 0, 4), text("MENU1.5"));
    setActionText(menuPlace(bar, 1), text("MENU2"));
    setActionText(menuPlace(bar, 1, 0), text("MENU2.1"));
    setActionText(menuPlace(bar, 2), text("MENU3"));
    setActionText(menuPlace(bar, 2, 0), text("MENU3.1"));
    Label1->setCaption(text("PATH"));
    Label2->setCaption(text("GAME"));
    Label3->setCaption(text("EXEC"));
    Label4->setCaption(text("FRAGLIMIT"));
    Label5->setCaption(text("IPSERVER"));
    lPlayerName->setCaption(text("PLAYERNAME"));
    TimeLimit->setCaption(text("TIMELIMIT"));
    MaxClient->setCaption(text("MAXCLIENTS"));
    cbDedi->setText(text("DEDICATED"));
    cbDM->setText(text("DEATHMATCH"));
    cbCoop->setText(text("COOP"));
    bGO->setText(text("GO"));
    gbDMflags->setToolTip(text("DMHINT"));
    cbCheats->setText(text("CHEATS"));
}
