// The live profile, held or in the controls.
#include "live_profile.h"

#include "flag_panel.h"
#include "quake/flags.h"
#include "quake/profile_table.h"
#include "text_codec.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

namespace frv::ui {

// Once bind has set `box`, the state is the control's; before that it is the held value, which the
// constructor set for every entry.
bool LiveProfile::FlagBox::isChecked() const
{
    return box ? box->isChecked() : held->isChecked();
}

void LiveProfile::FlagBox::setChecked(bool checked)
{
    if (box)
        box->setChecked(checked);
    else
        held->setChecked(checked);
}

// Each flag entry starts out pointing at the matching box of `held_`, so flag reads and writes
// before bind go into the held profile.
LiveProfile::LiveProfile(QWidget& window) : window_(window)
{
    for (int k = 0; k < frv::FlagBoxCount; ++k)
        flagBoxes_[static_cast<size_t>(k)].held = &held_.flagBox(k);
}

void LiveProfile::bind(QLineEdit* commandLine, FlagPanel& flags)
{
    // Switch entries of the table fill `switches_` by their switch index, all others fill
    // `fields_` by their text index, each control found under `window_` by its object name.
    for (const frv::ProfileFieldInfo& field : frv::ProfileFieldTable) {
        if (field.kind == frv::FieldKind::Switch)
            switches_[static_cast<size_t>(field.sw)] = window_.findChild<QCheckBox*>(field.control);
        else
            fields_[static_cast<size_t>(field.text)] = window_.findChild<QLineEdit*>(field.control);
    }
    // Set after the table loop so the given command-line field is the one used for that text.
    fields_[static_cast<size_t>(frv::ProfileText::CommandLine)] = commandLine;
    // Every slot must have a control, since the accessors below dereference them without a check
    // once bound.
    for (QLineEdit* field : fields_)
        Q_ASSERT(field);
    for (QCheckBox* box : switches_)
        Q_ASSERT(box);

    // Putting the held values into the controls can set Modified through their change signals;
    // restoring it keeps that transfer from counting as an edit.
    const bool modified = frv::Modified;
    // Set first so the setText and setChecked calls below write into the controls rather than back
    // into `held_`.
    bound_ = true;
    for (int i = 0; i < frv::ProfileTextCount; ++i)
        setText(static_cast<frv::ProfileText>(i), held_.text(static_cast<frv::ProfileText>(i)));
    for (int i = 0; i < frv::ProfileSwitchCount; ++i)
        setChecked(static_cast<frv::ProfileSwitch>(i), held_.isChecked(static_cast<frv::ProfileSwitch>(i)));
    for (int k = 0; k < frv::FlagBoxCount; ++k) {
        FlagBox& entry = flagBoxes_[static_cast<size_t>(k)];
        entry.box = flags.box(k);
        entry.box->setChecked(entry.held->isChecked());
    }
    frv::Modified = modified;
}

std::string LiveProfile::text(frv::ProfileText field) const
{
    if (!bound_)
        return held_.text(field);
    // Read live from the control, converted back to bytes.
    return toBytes(fields_.at(static_cast<size_t>(field))->text());
}

void LiveProfile::setText(frv::ProfileText field, const std::string& value)
{
    if (!bound_) {
        // As the field would hold it: the text it shows, written back as UTF-8.
        held_.setText(field, toBytes(fromBytes(value)));
        return;
    }
    // `at` throws for an index outside the array instead of reading past it.
    QLineEdit* edit = fields_.at(static_cast<size_t>(field));
    edit->setText(fromBytes(value));
    // A text put in by the program shows from its start, as a path or a command line is read.
    edit->setCursorPosition(0);
}

bool LiveProfile::isChecked(frv::ProfileSwitch sw) const
{
    return bound_ ? switches_.at(static_cast<size_t>(sw))->isChecked() : held_.isChecked(sw);
}

void LiveProfile::setChecked(frv::ProfileSwitch sw, bool checked)
{
    if (bound_)
        switches_.at(static_cast<size_t>(sw))->setChecked(checked);
    else
        held_.setChecked(sw, checked);
}

// The entry object stays the same across bind, so a reference taken before bind follows the state
// into the box.
frv::ICheckBox& LiveProfile::flagBox(int k)
{
    return flagBoxes_.at(static_cast<size_t>(k));
}

void LiveProfile::setCaption(const std::string& caption)
{
    window_.setWindowTitle(fromBytes(caption));
}

void LiveProfile::repaintNow()
{
    window_.repaint();
}

} // namespace frv::ui
