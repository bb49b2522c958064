// The emblem and the profile document icon, written down once as shapes on an abstract canvas: the window paints
// them with Qt, the build writes them as SVG and PNG icons, so no second copy of the picture can drift.
#pragma once

#include <string>
#include <vector>

namespace frv::ui {

struct Point {
    double x = 0, y = 0;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Stroke {
    Rgb color;
    double width = 1;
};

// A linear gradient in the drawing's coordinates; a solid colour has the same colour at both ends.
struct Fill {
    Point from, to;
    Rgb start, end;
};

struct PathStep {
    enum class Kind { MoveTo, LineTo, CubicTo, Close };
    Kind kind;
    Point control1, control2, to; // the controls only for CubicTo
};
using Path = std::vector<PathStep>;

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fillPath(const Path& path, const Fill& fill, const Stroke& stroke) = 0;
    virtual void strokeCircle(Point centre, double radius, const Stroke& stroke) = 0;
    virtual void strokeLine(Point from, Point to, const Stroke& stroke) = 0;
    virtual void fillCircle(Point centre, double radius, Rgb color) = 0;
};

// The emblem's own size: a rust-red shield with a crosshair, in a 48 x 57 box.
inline constexpr int EmblemWidth = 48;
inline constexpr int EmblemHeight = 57;

// Draws the emblem with its box's top left corner at `origin`, at its own size (scale the canvas for others).
void DrawEmblem(Canvas& canvas, Point origin = {});

// The icon of a profile file: a page with a folded corner and the emblem on it, on a square of EmblemHeight.
void DrawProfileDocument(Canvas& canvas);

// Writes what `draw` paints on a square of `side` units as an SVG document of that view box.
std::string DrawingAsSvg(double side, void (*draw)(Canvas&));

// The application icon: the emblem centred on a square of EmblemHeight.
void DrawApplicationIcon(Canvas& canvas);

} // namespace frv::ui
