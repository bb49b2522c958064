// The right-aligned, self-sizing label.
#include "right_label.h"

namespace frv::ui {

// `right_` is fixed here: left 10 and width 100 keep the right edge at 110 for every later
// caption.
RightLabel::RightLabel(const QString& caption, QWidget* parent, int left, int top, int width, int height)
    : QLabel(parent), right_(left + width)
{
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    setGeometry(left, top, width, height);
    setCaption(caption);
}

void RightLabel::setCaption(const QString& caption)
{
    setText(caption);
    const QSize hint = sizeHint();
    const int textWidth = hint.width();
    // A text 40 wide at right edge 110 is placed at x 70 with width 40. The height never drops
    // below the designed one.
    setGeometry(right_ - textWidth, y(), textWidth, std::max(height(), hint.height()));
}

} // namespace frv::ui
