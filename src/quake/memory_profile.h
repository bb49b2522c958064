// A live profile held in plain values: the companion program's and the tests' stand-in for the main window.
#pragma once

#include "quake/profile_fields.h"

#include <array>
#include <map>

namespace frv {

class MemoryProfile final : public IProfileFields {
public:
    std::string text(ProfileText field) const override;
    void setText(ProfileText field, const std::string& value) override;
    bool isChecked(ProfileSwitch sw) const override;
    void setChecked(ProfileSwitch sw, bool checked) override;
    ICheckBox& flagBox(int k) override { return boxes_.at(static_cast<size_t>(k)); }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    const std::string& caption() const { return caption_; }

private:
    std::map<ProfileText, std::string> texts_;
    std::map<ProfileSwitch, bool> switches_;
    std::array<PlainCheckBox, FlagBoxCount> boxes_;
    std::string caption_ = "FRV";
};

} // namespace frv
