// The game emblem of this program, painted with Qt: a 48 x 57 picture drawn on grey for the GO button and the
// About box, and the application icon at any size.
#pragma once

#include "emblem_drawing.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;

namespace frv::ui {

QPixmap EmblemPixmap();
QIcon ApplicationIcon();

// Paints `draw`, made on a square of `side` units, scaled to fill `target`.
void PaintDrawing(QPainter& painter, const QRectF& target, double side, void (*draw)(Canvas&));

// `draw`, made on a square of `side` units, as a transparent square image of `pixels` pixels.
QImage RenderDrawing(int pixels, double side, void (*draw)(Canvas&));

} // namespace frv::ui
