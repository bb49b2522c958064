// The main window's flag panel: its boxes follow the flag table; Enter edits, Delete deletes, the pop-up adds.
#include "main_window.h"

#include "error_report.h"
#include "flag_dialog.h"
#include "quake/flags.h"
#include "store/number_rule.h"
#include "text_codec.h"
#include "widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

// Keeps the dialog for later commands and enables this window again when the dialog closes. Each
// flag the dialog stores relabels the boxes, so an edit or an addition shows on the panel at once.
void TForm1::setFlagDialog(TForm2& dialog)
{
    flagDialog_ = &dialog;
    enableOnClose(dialog);
    connect(&dialog, &TForm2::flagStored, this, [this] { RefreshFlagBoxes(); });
}

// Box k shows the name of flag table entry k, and an entry with an empty name hides its box.
// Before the controls are built there are no boxes, so nothing is done.
void TForm1::RefreshFlagBoxes()
{
    if (!controlsBuilt_)
        return;
    for (int k = 0; k < frv::MaxFlags; ++k) {
        const std::string& name = frv::Flags[static_cast<size_t>(k)].Name;
        QCheckBox* box = flagBoxes[static_cast<size_t>(k)];
        box->setText(frv::ui::fromBytes(name));
        box->setVisible(!name.empty());
    }
}

// Fills the dialog with entry `index`'s name and value, shows it and disables this window. A
// missing dialog or an index past the table does nothing. EditIndex then records which entry is
// being edited.
void TForm1::EditFlag(uint8_t index)
{
    if (!flagDialog_ || index >= frv::MaxFlags)
        return;
    // The dialog's fields exist only once its controls are built.
    flagDialog_->ensureControls();
    const frv::TFlags& entry = frv::Flags[index];
    flagDialog_->eFlagName->setText(frv::ui::fromBytes(entry.Name));
    flagDialog_->eFlagValue->setText(frv::ui::fromBytes(frv::IntToStr(entry.Value)));
    showDisabling(*flagDialog_);
    frv::EditIndex = index;
}

void TForm1::add1Click()
{
    frv::ui::guarded([this] {
        if (!flagDialog_)
            return;
        // AddingIndex in place of an entry's index marks this as an addition. The dialog's fields
        // are not cleared here.
        frv::EditIndex = frv::AddingIndex;
        showDisabling(*flagDialog_);
    });
}

// A sender that is not one of the flag boxes is ignored.
void TForm1::flag0KeyUp(QObject* Sender, int Key)
{
    frv::ui::guarded([this, Sender, Key] {
        const auto found = std::find(flagBoxes.begin(), flagBoxes.end(), Sender);
        if (found == flagBoxes.end())
            return;
        // The box's position is its flag index, as RefreshFlagBoxes labels box k from entry k.
        const auto k = static_cast<uint8_t>(found - flagBoxes.begin());
        if (Key == Qt::Key_Delete) {
            frv::DeleteFlag(k);
            RefreshFlagBoxes();
        } else if (frv::ui::IsEnterKey(Key)) {
            EditFlag(k);
            RefreshFlagBoxes();
        }
    });
}
