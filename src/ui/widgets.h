// Small helpers that every window uses; this file knows no window of the program.
#pragma once

#include <QFont>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace frv::ui {

// The small sans-serif font that the windows' pixel geometry was made for.
QFont DesignFont();

// Shows a window that may already be shown, raises it and makes it the active window.
void BringToFront(QWidget& window);

// Return, or Enter on the keypad.
bool IsEnterKey(int key);
bool IsEnterKey(const QKeyEvent* event);

// Makes `button` take Enter when the key is released, not pressed: a button that closes its window on the
// press would leave the release to the main window's focused flag box, which acts on it.
void ClickOnEnterRelease(QPushButton* button);

} // namespace frv::ui
