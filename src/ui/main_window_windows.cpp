// The main window and the windows it shows: the flag dialog and the About box disable it, and their close enables
// it again.
#include "main_window.h"

#include "about_box.h"
#include "secondary_window.h"
#include "widgets.h"

void TForm1::setAboutBox(TAboutBox& box)
{
    aboutBox_ = &box;
    enableOnClose(box);
}

void TForm1::enableOnClose(frv::ui::SecondaryWindow& window)
{
    connect(&window, &frv::ui::SecondaryWindow::closed, this, [this, &window] { enableFrom(&window); });
}

void TForm1::showAbove(frv::ui::SecondaryWindow& window)
{
    window.ensureControls();
    frv::ui::KeepAbove(window, *this);
    frv::ui::BringToFront(window);
}

void TForm1::showDisabling(frv::ui::SecondaryWindow& window)
{
    showAbove(window);
    disableFor(&window);
}

void TForm1::disableFor(const QWidget* owner)
{
    disabledBy_ = owner;
    setEnabled(false);
}

void TForm1::enableFrom(const QWidget* owner)
{
    // Never a main window that another window disabled: that one stays disabled until its own window closes.
    if (!disabledBy_ || disabledBy_ != owner)
        return;
    disabledBy_ = nullptr;
    setEnabled(true);
}
