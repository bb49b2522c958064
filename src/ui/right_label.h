// A right-aligned label that sizes itself to its text and keeps its right edge when the text changes.
#pragma once

#include <QLabel>

namespace frv::ui {

class RightLabel : public QLabel {
    Q_OBJECT
public:
    // Placed as designed: its right edge is left + width; its width then follows the text.
    RightLabel(const QString& caption, QWidget* parent, int left, int top, int width, int height);

    // New text; the left edge moves, the right edge stays.
    void setCaption(const QString& caption);
    // The x just past the label (left + width), which a new text keeps.
    int rightEdge() const { return right_; }

private:
    int right_;
};

} // namespace frv::ui
