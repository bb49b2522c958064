// The emblem and the icons painted with QPainter.
#include "emblem.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace frv::ui {

namespace {

QColor qColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

QPointF qPoint(Point p)
{
    return QPointF(p.x, p.y);
}

// Carries out Canvas calls on a borrowed QPainter, so the drawing code that also feeds SvgCanvas
// paints on screen; every shape is antialiased.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter) : p_(painter) { p_.setRenderHint(QPainter::Antialiasing); }

    // Rebuilds the steps as a QPainterPath, then draws it once, filled with a two-stop gradient
    // from fill.from (start colour) to fill.to (end colour) and outlined with the stroke.
    void fillPath(const Path& path, const Fill& fill, const Stroke& stroke) override
    {
        QPainterPath shape;
        for (const PathStep& step : path) {
            switch (step.kind) {
            case PathStep::Kind::MoveTo:
                shape.moveTo(qPoint(step.to));
                break;
            case PathStep::Kind::LineTo:
                shape.lineTo(qPoint(step.to));
                break;
            case PathStep::Kind::CubicTo:
                shape.cubicTo(qPoint(step.control1), qPoint(step.control2), qPoint(step.to));
                break;
            case PathStep::Kind::Close:
                shape.closeSubpath();
                break;
            }
        }
        QLinearGradient gradient(qPoint(fill.from), qPoint(fill.to));
        gradient.setColorAt(0, qColor(fill.start));
        gradient.setColorAt(1, qColor(fill.end));
        p_.setPen(pen(stroke));
        p_.setBrush(gradient);
        p_.drawPath(shape);
    }
    // The brush is cleared so the ring stays hollow whatever an earlier fillPath left set.
    void strokeCircle(Point centre, double radius, const Stroke& stroke) override
    {
        p_.setPen(pen(stroke));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(qPoint(centre), radius, radius);
    }
    void strokeLine(Point from, Point to, const Stroke& stroke) override
    {
        p_.setPen(pen(stroke));
        p_.drawLine(qPoint(from), qPoint(to));
    }
    // The pen is removed so the disc has no outline and its size is just the radius.
    void fillCircle(Point centre, double radius, Rgb color) override
    {
        p_.setPen(Qt::NoPen);
        p_.setBrush(qColor(color));
        p_.drawEllipse(qPoint(centre), radius, radius);
    }

private:
    // Caps and joins are left at Qt's defaults, square and bevel, which the SVG stroke attributes
    // copy.
    static QPen pen(const Stroke& stroke) { return QPen(qColor(stroke.color), stroke.width); }
    QPainter& p_;
};

// Draws the application icon at whatever size is asked for, when it is asked for: a start that never shows an
// icon (a command-line run, the offscreen platform) never pays for drawing one.
class EmblemIconEngine final : public QIconEngine {
public:
    // The drawing is square, so it goes into the largest centred square of rect: a 64 x 48 rect at
    // (0, 0) gives side 48 and a square starting at (8, 0).
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        PaintDrawing(*painter, square, EmblemHeight, DrawApplicationIcon);
    }

    // Each request paints afresh onto a transparent pixmap of exactly the size asked for.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new EmblemIconEngine; }
};

} // namespace

// save and restore leave the caller's transform as it was. Each drawing unit becomes
// target.width() / side pixels across: a 57-unit drawing in a 114-pixel square is drawn at 2x.
void PaintDrawing(QPainter& painter, const QRectF& target, double side, void (*draw)(Canvas&))
{
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / side, target.height() / side);
    PainterCanvas canvas(painter);
    draw(canvas);
    painter.restore();
}

// The premultiplied ARGB image starts fully transparent; painter.end() finishes painting before
// the image is returned.
QImage RenderDrawing(int pixels, double side, void (*draw)(Canvas&))
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintDrawing(painter, QRectF(0, 0, pixels, pixels), side, draw);
    painter.end();
    return image;
}

QPixmap EmblemPixmap()
{
    // Drawn once: the GO button and the About box show the same picture.
    static const QString key = QStringLiteral("frv-emblem");
    QPixmap pixmap;
    // The cache may evict the entry; a miss simply draws and inserts it again.
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Unlike the icon, this picture is opaque grey and drawn one unit per pixel, without scaling.
    pixmap = QPixmap(EmblemWidth, EmblemHeight);
    pixmap.fill(QColor(192, 192, 192));
    QPainter painter(&pixmap);
    PainterCanvas canvas(painter);
    DrawEmblem(canvas);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon ApplicationIcon()
{
    // The icon owns the engine, which draws each size only when asked.
    return QIcon(new EmblemIconEngine);
}

} // namespace frv::ui
