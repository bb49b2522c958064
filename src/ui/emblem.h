// The game emblem of this program: a 48 x 57 picture of its own, drawn on grey, for the GO button, the About
// box and the application icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace frv::ui {

inline constexpr int EmblemWidth = 48;
inline constexpr int EmblemHeight = 57;

QPixmap EmblemPixmap();
QIcon ApplicationIcon();

} // namespace frv::ui
