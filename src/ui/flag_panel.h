// The flag panel: the 32 flag boxes at their fixed places, the pop-up menu that adds a flag, and the keys
// released on a box. It knows the flag table only through the names it is asked to show.
#pragma once

#include "quake/profile_fields.h"
#include "widgets.h"

#include <QGroupBox>
#include <array>
#include <string>

class QAction;
class QCheckBox;
class QMenu;

namespace frv::ui {

class FlagPanel final : public QGroupBox {
    Q_OBJECT
public:
    explicit FlagPanel(QWidget* parent);

    static constexpr int BoxCount = frv::FlagBoxCount;

    QCheckBox* box(int k) const { return boxes_.at(static_cast<size_t>(k)); }
    // The entry number of `box`, or -1 for anything else.
    int indexOf(const QObject* box) const;
    // Box k takes `name` as its caption and is shown only while the name is not empty.
    void showEntry(int k, const std::string& name);

signals:
    // A key released on box k, whose press went to that box.
    void keyReleased(int k, int key);
    // The user changed the state of a box.
    void boxToggled();
    // The pop-up's "add".
    void addChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QCheckBox*, BoxCount> boxes_{};
    QMenu* popFlagPanel_ = nullptr;
    QAction* add1_ = nullptr;
    KeyPresses presses_;
};

} // namespace frv::ui
