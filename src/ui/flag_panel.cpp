// The flag panel.
#include "flag_panel.h"

#include "quake/flags.h"
#include "text_codec.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace frv::ui {

namespace {

// This tooltip stands until a language sets another; the DMHINT row of a language finds this group
// by its object name gbDMflags.
const char* const FlagPanelHint = "[ENTER] to change, [DEL] to delete, RIGHTCLICK to add";

} // namespace

FlagPanel::FlagPanel(QWidget* parent) : QGroupBox("DMFLAGS", parent)
{
    setObjectName("gbDMflags");
    setGeometry(8, 8, 233, 281);
    setToolTip(FlagPanelHint);
    setContextMenuPolicy(Qt::CustomContextMenu);

    for (int k = 0; k < BoxCount; ++k) {
        auto* created = new QCheckBox(QString("flag%1").arg(k), this);
        created->setObjectName(QString("flag%1").arg(k));
        // The boxes stand in two columns of 16: boxes 0 to 15 at x 8 and the rest at x 128, 16
        // units apart. Box 17, for example, is at (128, 32).
        created->setGeometry(k < 16 ? 8 : 128, 16 + 16 * (k % 16), 97, 17);
        created->installEventFilter(this);
        // QCheckBox::toggled also fires when code changes the state, not only on a click.
        connect(created, &QCheckBox::toggled, this, &FlagPanel::boxToggled);
        boxes_[static_cast<size_t>(k)] = created;
        // The tab chain follows the box index, down the first column and then the second.
        if (k > 0)
            setTabOrder(boxes_[static_cast<size_t>(k - 1)], created);
    }

    popFlagPanel_ = new QMenu(this);
    popFlagPanel_->setObjectName("popFlagPanel");
    add1_ = popFlagPanel_->addAction("add");
    add1_->setObjectName("add1");
    connect(add1_, &QAction::triggered, this, &FlagPanel::addChosen);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // No add while every entry is in use.
        add1_->setEnabled(frv::CanAddFlag());
        // The request's point is relative to the group, so it is mapped to screen coordinates for
        // popup.
        popFlagPanel_->popup(mapToGlobal(pos));
    });
}

int FlagPanel::indexOf(const QObject* box) const
{
    const auto found = std::find(boxes_.begin(), boxes_.end(), box);
    // This is a linear search over the boxes. Every slot is filled in the constructor, so a null
    // pointer also gives -1.
    return found == boxes_.end() ? -1 : static_cast<int>(found - boxes_.begin());
}

void FlagPanel::showEntry(int k, const std::string& name)
{
    // box uses at(), so a k outside 0 to BoxCount-1 throws std::out_of_range.
    QCheckBox* shown = box(k);
    shown->setText(fromBytes(name));
    // An empty name hides the box and marks the entry as unused; a non-empty name shows it again.
    shown->setVisible(!name.empty());
}

bool FlagPanel::eventFilter(QObject* watched, QEvent* event)
{
    const int k = indexOf(watched);
    // Only the boxes install this filter, so k is negative only for other objects. Only a release
    // whose press went to the same box is emitted.
    if (k >= 0 && presses_.releaseFollowsPressIn(watched, event))
        emit keyReleased(k, static_cast<QKeyEvent*>(event)->key());
    return QGroupBox::eventFilter(watched, event);
}

} // namespace frv::ui
