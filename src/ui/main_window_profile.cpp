// The main window as the core's live profile: its fields, switches, flag boxes and caption.
#include "main_window.h"

#include "text_codec.h"

#include <QCheckBox>
#include <QLineEdit>

namespace frv::ui {

bool FlagBoxBinding::isChecked() const
{
    return box ? box->isChecked() : checked;
}

void FlagBoxBinding::setChecked(bool state)
{
    if (box)
        box->setChecked(state);
    else
        checked = state;
}

} // namespace frv::ui

std::string TForm1::text(frv::ProfileText field) const
{
    if (!controlsBuilt_)
        return pendingTexts_.at(static_cast<size_t>(field));
    return frv::ui::toBytes(textFields_.at(static_cast<size_t>(field))->text());
}

void TForm1::setText(frv::ProfileText field, const std::string& value)
{
    if (!controlsBuilt_) {
        // As the field would hold it: the text it shows, written back as UTF-8.
        pendingTexts_.at(static_cast<size_t>(field)) = frv::ui::toBytes(frv::ui::fromBytes(value));
        return;
    }
    QLineEdit* edit = textFields_.at(static_cast<size_t>(field));
    edit->setText(frv::ui::fromBytes(value));
    // A text put in by the program shows from its start, as a path or a command line is read.
    edit->setCursorPosition(0);
}

bool TForm1::isChecked(frv::ProfileSwitch sw) const
{
    if (!controlsBuilt_)
        return pendingSwitches_.at(static_cast<size_t>(sw));
    return switchBoxes_.at(static_cast<size_t>(sw))->isChecked();
}

void TForm1::setChecked(frv::ProfileSwitch sw, bool checked)
{
    if (!controlsBuilt_)
        pendingSwitches_.at(static_cast<size_t>(sw)) = checked;
    else
        switchBoxes_.at(static_cast<size_t>(sw))->setChecked(checked);
}

frv::ICheckBox& TForm1::flagBox(int k)
{
    return flagBindings_.at(static_cast<size_t>(k));
}

void TForm1::setCaption(const std::string& caption)
{
    setWindowTitle(frv::ui::fromBytes(caption));
}

void TForm1::repaintNow()
{
    repaint();
}
