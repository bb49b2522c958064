// The main window's menu bar.
#include "main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace frv::ui {

namespace {

// A menu command: its object name, its caption with the mnemonic marked by `&`, and a shortcut
// that is empty when the command has none.
struct Command {
    const char* name;
    const char* caption;
    QKeyCombination shortcut = {};
};

struct Menu {
    const char* name;
    const char* caption;
    std::initializer_list<Command> commands;
};

} // namespace

void BuildMainMenu(QMenuBar* bar)
{
    // The order of menus and commands is fixed, since a language's texts address them by position.
    const Menu menus[] = {
        {"File1",
         "&File",
         {{"New1", "&New", Qt::CTRL | Qt::Key_N},
          {"Load1", "&Load", Qt::CTRL | Qt::Key_L},
          {"Save1", "&Save", Qt::CTRL | Qt::Key_S},
          {"Saveas1", "S&ave as..."},
          {"Quit1", "&Quit", Qt::CTRL | Qt::Key_Q}}},
        {"Config1", "&Config", {{"Language1", "&Language"}}},
        {"Help1", "&Help", {{"About1", "&About"}}},
    };
    bar->setObjectName("MainMenu1");
    for (const Menu& menu : menus) {
        QMenu* created = bar->addMenu(menu.caption);
        created->setObjectName(menu.name);
        // The menu's entry in the bar gets the same name, so it too can be found by name.
        created->menuAction()->setObjectName(menu.name);
        for (const Command& command : menu.commands) {
            QAction* item = created->addAction(command.caption);
            item->setObjectName(command.name);
            // Only New, Load, Save and Quit carry a shortcut; an empty combination leaves the
            // others without one.
            if (command.shortcut != QKeyCombination())
                item->setShortcut(QKeySequence(command.shortcut));
            // The shortcuts act from any window of the program (never while the main window is disabled).
            item->setShortcutContext(Qt::ApplicationShortcut);
        }
    }
}

} // namespace frv::ui
