// The emblem and the document icon as shapes, and their SVG form.
#include "emblem_drawing.h"

#include <cstdio>

namespace frv::ui {

namespace {

// The shield runs from MetalLight at its top left to MetalDark at its bottom right; Brass is the
// ring and crosshair.
constexpr Rgb Outline{40, 20, 12};
constexpr Rgb Brass{245, 222, 170};
constexpr Rgb MetalLight{196, 86, 40};
constexpr Rgb MetalDark{92, 30, 14};

// Offsets by origin, so the whole emblem can be drawn elsewhere, as DrawApplicationIcon does.
Point at(Point origin, double x, double y)
{
    return {origin.x + x, origin.y + y};
}

} // namespace

// Every coordinate is a fraction of the emblem's width and height. For a 48 x 57 emblem the ring's
// centre is (24, 25.08) and r is 11.52; each crosshair arm runs from 0.45r to 1.45r out, so it
// starts inside the ring and crosses it.
void DrawEmblem(Canvas& canvas, Point origin)
{
    const double w = EmblemWidth;
    const double h = EmblemHeight;
    using Kind = PathStep::Kind;
    // Top point, right shoulder, two curves through the tip at 0.97 of the height to the left
    // shoulder; Close draws the edge back to the top.
    const Path shield = {
        {Kind::MoveTo, {}, {}, at(origin, w * 0.5, h * 0.03)},
        {Kind::LineTo, {}, {}, at(origin, w * 0.94, h * 0.16)},
        {Kind::CubicTo, at(origin, w * 0.94, h * 0.55), at(origin, w * 0.78, h * 0.80), at(origin, w * 0.5, h * 0.97)},
        {Kind::CubicTo, at(origin, w * 0.22, h * 0.80), at(origin, w * 0.06, h * 0.55), at(origin, w * 0.06, h * 0.16)},
        {Kind::Close, {}, {}, {}},
    };
    // The gradient spans the whole emblem box, origin to far corner, not just the shield.
    canvas.fillPath(shield, {at(origin, 0, 0), at(origin, w, h), MetalLight, MetalDark}, {Outline, 1.5});

    const Point centre = at(origin, w * 0.5, h * 0.44);
    const double r = w * 0.24;
    canvas.strokeCircle(centre, r, {Brass, 2.5});
    const Stroke hair{Brass, 2};
    canvas.strokeLine({centre.x, centre.y - r * 1.45}, {centre.x, centre.y - r * 0.45}, hair);
    canvas.strokeLine({centre.x, centre.y + r * 0.45}, {centre.x, centre.y + r * 1.45}, hair);
    canvas.strokeLine({centre.x - r * 1.45, centre.y}, {centre.x - r * 0.45, centre.y}, hair);
    canvas.strokeLine({centre.x + r * 0.45, centre.y}, {centre.x + r * 1.45, centre.y}, hair);
    canvas.fillCircle(centre, 2.2, Brass);
}

// Shifting right by half the width-height difference centres the emblem in a square of side
// EmblemHeight, the side EmblemIconEngine paints with: 4.5 units for 48 x 57.
void DrawApplicationIcon(Canvas& canvas)
{
    DrawEmblem(canvas, {(EmblemHeight - EmblemWidth) / 2.0, 0});
}

void DrawProfileDocument(Canvas& canvas)
{
    using Kind = PathStep::Kind;
    const double side = EmblemHeight;
    // With side 57 the page spans x 8 to 49 and y 1 to 56, and the fold starts at x 36 on the top
    // edge.
    const double left = 8, right = side - 8, top = 1, bottom = side - 1, fold = 13;
    const Path page = {
        {Kind::MoveTo, {}, {}, {left, top}},         {Kind::LineTo, {}, {}, {right - fold, top}},
        {Kind::LineTo, {}, {}, {right, top + fold}}, {Kind::LineTo, {}, {}, {right, bottom}},
        {Kind::LineTo, {}, {}, {left, bottom}},      {Kind::Close, {}, {}, {}},
    };
    const Rgb paper{250, 248, 242};
    const Rgb edge{120, 112, 100};
    canvas.fillPath(page, {{left, top}, {right, bottom}, paper, {232, 228, 218}}, {edge, 1.5});
    const Path corner = {
        {Kind::MoveTo, {}, {}, {right - fold, top}},
        {Kind::LineTo, {}, {}, {right - fold, top + fold}},
        {Kind::LineTo, {}, {}, {right, top + fold}},
        {Kind::Close, {}, {}, {}},
    };
    // The same colour at both stops gives the folded corner a flat fill.
    canvas.fillPath(corner, {{right - fold, top}, {right, top + fold}, {214, 208, 196}, {214, 208, 196}}, {edge, 1});

    // The emblem at two thirds of its size, low on the page.
    class Scaled final : public Canvas {
    public:
        // Forwards each call to another canvas after scaling about the origin and then offsetting;
        // radii, stroke widths and gradient ends scale too, so the emblem keeps its proportions.
        Scaled(Canvas& to, double factor, Point offset) : to_(to), factor_(factor), offset_(offset) {}
        void fillPath(const Path& path, const Fill& fill, const Stroke& stroke) override
        {
            // Every step's points are mapped whatever its kind; only CubicTo uses the control
            // points.
            Path moved = path;
            for (PathStep& step : moved) {
                step.control1 = map(step.control1);
                step.control2 = map(step.control2);
                step.to = map(step.to);
            }
            to_.fillPath(moved, {map(fill.from), map(fill.to), fill.start, fill.end}, scaled(stroke));
        }
        void strokeCircle(Point centre, double radius, const Stroke& stroke) override
        {
            to_.strokeCircle(map(centre), radius * factor_, scaled(stroke));
        }
        void strokeLine(Point from, Point to, const Stroke& stroke) override
        {
            to_.strokeLine(map(from), map(to), scaled(stroke));
        }
        void fillCircle(Point centre, double radius, Rgb color) override
        {
            to_.fillCircle(map(centre), radius * factor_, color);
        }

    private:
        Point map(Point p) const { return {offset_.x + p.x * factor_, offset_.y + p.y * factor_}; }
        Stroke scaled(const Stroke& s) const { return {s.color, s.width * factor_}; }
        Canvas& to_;
        double factor_;
        Point offset_;
    };
    const double factor = 2.0 / 3.0;
    // With side 57 the emblem becomes 32 x 38; x offset (57 - 32) / 2 = 12.5 centres it, and y
    // offset 56 - 4 - 38 = 14 leaves it 4 units above the page's bottom edge.
    Scaled emblem(canvas, factor, {(side - EmblemWidth * factor) / 2, bottom - 4 - EmblemHeight * factor});
    DrawEmblem(emblem);
}

namespace {

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string color(Rgb c)
{
    // Masking each channel keeps the text to seven characters plus the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
    return text;
}

std::string point(Point p)
{
    return number(p.x) + "," + number(p.y);
}

std::string strokeAttributes(const Stroke& stroke)
{
    // Square caps and bevelled joins, as Qt's pens draw them.
    return " stroke=\"" + color(stroke.color) + "\" stroke-width=\"" + number(stroke.width) +
           "\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\"";
}

// Gradients accumulate in defs_ and shapes in body_; document wraps both.
class SvgCanvas final : public Canvas {
public:
    void fillPath(const Path& path, const Fill& fill, const Stroke& stroke) override
    {
        // Each fill gets its own numbered gradient; userSpaceOnUse puts it in the shapes' own
        // coordinates.
        const std::string id = "fill" + std::to_string(++gradients_);
        defs_ += "    <linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + number(fill.from.x) +
                 "\" y1=\"" + number(fill.from.y) + "\" x2=\"" + number(fill.to.x) + "\" y2=\"" + number(fill.to.y) +
                 "\">\n      <stop offset=\"0\" stop-color=\"" + color(fill.start) +
                 "\"/>\n      <stop offset=\"1\" stop-color=\"" + color(fill.end) + "\"/>\n    </linearGradient>\n";
        std::string d;
        for (const PathStep& step : path) {
            if (!d.empty())
                d += ' ';
            switch (step.kind) {
            case PathStep::Kind::MoveTo:
                d += "M" + point(step.to);
                break;
            case PathStep::Kind::LineTo:
                d += "L" + point(step.to);
                break;
            case PathStep::Kind::CubicTo:
                d += "C" + point(step.control1) + " " + point(step.control2) + " " + point(step.to);
                break;
            case PathStep::Kind::Close:
                d += "Z";
                break;
            }
        }
        body_ += "  <path d=\"" + d + "\" fill=\"url(#" + id + ")\"" + strokeAttributes(stroke) + "/>\n";
    }
    void strokeCircle(Point centre, double radius, const Stroke& stroke) override
    {
        body_ += "  <circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" + number(radius) +
                 "\" fill=\"none\"" + strokeAttributes(stroke) + "/>\n";
    }
    void strokeLine(Point from, Point to, const Stroke& stroke) override
    {
        body_ += "  <line x1=\"" + number(from.x) + "\" y1=\"" + number(from.y) + "\" x2=\"" + number(to.x) +
                 "\" y2=\"" + number(to.y) + "\"" + strokeAttributes(stroke) + "/>\n";
    }
    void fillCircle(Point centre, double radius, Rgb fill) override
    {
        body_ += "  <circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" + number(radius) +
                 "\" fill=\"" + color(fill) + "\"/>\n";
    }

    // Width, height and viewBox all equal side, so one drawing unit is one SVG user unit.
    std::string document(double side) const
    {
        const std::string s = number(side);
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s +
               "\" height=\"" + s + "\" viewBox=\"0 0 " + s + " " + s + "\">\n  <defs>\n" + defs_ + "  </defs>\n" +
               body_ + "</svg>\n";
    }

private:
    std::string defs_;
    std::string body_;
    int gradients_ = 0;
};

} // namespace

// A fresh canvas per call, so gradient numbering restarts at fill1 in every document.
std::string DrawingAsSvg(double side, void (*draw)(Canvas&))
{
    SvgCanvas canvas;
    draw(canvas);
    return canvas.document(side);
}

} // namespace frv::ui
