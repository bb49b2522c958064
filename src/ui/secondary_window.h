// What the flag dialog, the language dialog and the About box share: a fixed dialog window, created once and
// only hidden by its closes, that says when it closes to whoever listens (the main window).
#pragma once

#include "formats/messages.h"
#include "widgets.h"

#include <QDialog>

class QLabel;

namespace frv::ui {

// A label at (left, top) that sizes itself to its text when its window is first polished (a word-wrapped one
// keeps its width and takes the height its text needs).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top);

class SecondaryWindow : public QDialog {
    Q_OBJECT
public:
    // The caption is the message's text in the current language, and follows a change of language.
    SecondaryWindow(const char* name, frv::Message caption, QSize clientSize);

    // The close handler, run by every close: the close box, the system menu, Alt+F4 and the window's own
    // commands.
    void FormClose();

    // Builds the window's controls the first time it is called: a command-line run that ends never needs them
    // (their text measuring would load the fonts).
    void ensureControls();
    bool controlsBuilt() const { return controlsBuilt_; }

signals:
    void closed();

protected:
    virtual void buildControls() {}
    // Centres the window on its screen now, and once more, frame and all, each time it is shown and its window
    // manager's frame is known.
    void centreOnScreen();
    bool event(QEvent* event) override;
    // A close by the program itself (a button, a drift step): hides the window and runs the close handler.
    void closeForm();
    // Escape closes nothing here: only the window's own close commands, and its buttons, close it. Enter
    // presses the default button, if there is one, on release.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void centreFrame();
    frv::Message caption_;
    KeyPresses presses_;
    bool centred_ = false;
    bool centrePending_ = false;
    bool controlsBuilt_ = false;
};

} // namespace frv::ui
