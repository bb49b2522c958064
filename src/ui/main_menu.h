// The main window's menu bar: its menus and commands in their fixed order (a language addresses them by
// position), with their shortcuts.
#pragma once

class QMenuBar;

namespace frv::ui {

// Builds the menus and commands into `bar`; each menu, its entry and each command are named as designed
// ("File1", "New1" ...).
void BuildMainMenu(QMenuBar* bar);

} // namespace frv::ui
