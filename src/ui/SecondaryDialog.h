// What the language dialog and the About box share: a fixed dialog window, created once and only hidden by its
// closes, whose close enables the main window when this window disabled it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace frv::ui {

// A label at (left, top) that sizes itself to its text when its window is first polished (a word-wrapped one
// keeps its width and takes the height its text needs).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top);

// Shows a window that may already be shown, raises it and makes it the active window.
void BringToFront(QWidget& window);

// Makes `button` take Enter when the key is released, not pressed: a button that closes its window on the
// press would leave the release to the main window's focused flag box, which acts on it.
void ClickOnEnterRelease(QPushButton* button);

class SecondaryDialog : public QDialog {
    Q_OBJECT
public:
    SecondaryDialog(const char* name, const QString& caption, QSize clientSize);

    // The close handler, run by every close: enables the main window, but only when this window disabled it.
    void FormClose();

protected:
    bool event(QEvent* event) override;
    // A close by the program itself (a button, a drift step): hides the window and runs the close handler.
    void closeForm();
    // Escape closes nothing here: only the window's own close commands, and its buttons, close it. Enter
    // presses the default button, if there is one, on release.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace frv::ui
