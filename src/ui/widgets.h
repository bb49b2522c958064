// Small helpers that every window uses; this file knows no window of the program.
#pragma once

#include <QFont>
#include <utility>
#include <vector>

class QEvent;
class QCompleter;
class QKeyEvent;
class QLineEdit;
class QStringListModel;
class QObject;
class QPushButton;
class QWidget;

namespace frv::ui {

// The small sans-serif font that the windows' pixel geometry was made for.
QFont DesignFont();

// Shows a window that may already be shown, raises it and makes it the active window.
void BringToFront(QWidget& window);

// Tells every window that the program's language changed, as Qt does when a translation is installed: each
// takes its texts again in its changeEvent.
void AnnounceLanguageChange();

// Makes `window` a transient of `owner`: the window manager keeps it above its owner, and a click on the owner
// never hides it.
void KeepAbove(QWidget& window, QWidget& owner);

// Remembers the keys pressed in each widget and not yet released there, so that a release acts only in the
// widget that took its press: a press that closed a window (a menu's Enter, a dialog's OK) leaves its release
// to whatever has the focus next, which must not act on it.
class KeyPresses {
public:
    // To be given every event of the watched widgets; true for a key release whose press went to `widget`.
    bool releaseFollowsPressIn(const QObject* widget, const QEvent* event);

private:
    std::vector<std::pair<const QObject*, int>> pressed_;
};

// Makes `field` offer the strings of `model` as completions, whatever their letters' case.
QCompleter* CompleteFrom(QLineEdit* field, QStringListModel* model);

// Return, or Enter on the keypad.
bool IsEnterKey(int key);
bool IsEnterKey(const QKeyEvent* event);

// Makes Enter press `button` as Space does: down while the key is held, a click when it is released, provided
// the press went to the button.
void ClickOnEnterRelease(QPushButton* button);

} // namespace frv::ui
