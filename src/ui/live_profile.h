// The live profile as the core reaches it: the main window's fields, switches and flag boxes. Until the window
// builds its controls (a command-line run that ends never does) the profile is held in plain values, and those go
// into the controls when they are bound.
#pragma once

#include "quake/memory_profile.h"
#include "quake/profile_fields.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace frv::ui {

class FlagPanel;

class LiveProfile final : public frv::IProfileFields {
public:
    // The caption and the repaint go to `window`.
    explicit LiveProfile(QWidget& window);

    // From now on the profile is the controls of `window` named in the profile table, its command-line field and
    // the boxes of `flags`; what the profile held meanwhile goes into them, which is no edit of the user's.
    void bind(QLineEdit* commandLine, FlagPanel& flags);
    bool bound() const { return bound_; }

    std::string text(frv::ProfileText field) const override;
    void setText(frv::ProfileText field, const std::string& value) override;
    bool isChecked(frv::ProfileSwitch sw) const override;
    void setChecked(frv::ProfileSwitch sw, bool checked) override;
    frv::ICheckBox& flagBox(int k) override;
    void setCaption(const std::string& caption) override;
    void repaintNow() override;

private:
    // A flag entry's check state: the held value until the box is bound, then the box.
    class FlagBox final : public frv::ICheckBox {
    public:
        bool isChecked() const override;
        void setChecked(bool checked) override;
        frv::ICheckBox* held = nullptr;
        QCheckBox* box = nullptr;
    };

    QWidget& window_;
    frv::MemoryProfile held_;
    bool bound_ = false;
    std::array<QLineEdit*, frv::ProfileTextCount> fields_{};
    std::array<QCheckBox*, frv::ProfileSwitchCount> switches_{};
    std::array<FlagBox, frv::FlagBoxCount> flagBoxes_;
};

} // namespace frv::ui
