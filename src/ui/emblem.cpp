// The emblem: a rust-red shield with a crosshair, drawn with QPainter.
#include "emblem.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>

namespace frv::ui {

namespace {

void drawEmblem(QPainter& p, qreal w, qreal h)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(w * 0.5, h * 0.03);
    shield.lineTo(w * 0.94, h * 0.16);
    shield.cubicTo(w * 0.94, h * 0.55, w * 0.78, h * 0.80, w * 0.5, h * 0.97);
    shield.cubicTo(w * 0.22, h * 0.80, w * 0.06, h * 0.55, w * 0.06, h * 0.16);
    shield.closeSubpath();

    QLinearGradient metal(0, 0, w, h);
    metal.setColorAt(0, QColor(196, 86, 40));
    metal.setColorAt(1, QColor(92, 30, 14));
    p.setPen(QPen(QColor(40, 20, 12), 1.5));
    p.setBrush(metal);
    p.drawPath(shield);

    const QPointF centre(w * 0.5, h * 0.44);
    const qreal r = w * 0.24;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(245, 222, 170), 2.5));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(QColor(245, 222, 170), 2));
    p.drawLine(QPointF(centre.x(), centre.y() - r * 1.45), QPointF(centre.x(), centre.y() - r * 0.45));
    p.drawLine(QPointF(centre.x(), centre.y() + r * 0.45), QPointF(centre.x(), centre.y() + r * 1.45));
    p.drawLine(QPointF(centre.x() - r * 1.45, centre.y()), QPointF(centre.x() - r * 0.45, centre.y()));
    p.drawLine(QPointF(centre.x() + r * 0.45, centre.y()), QPointF(centre.x() + r * 1.45, centre.y()));
    p.setBrush(QColor(245, 222, 170));
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, 2.2, 2.2);
}

// Draws the icon at whatever size is asked for, when it is asked for: a start that never shows an icon (a
// command-line run, the offscreen platform) never pays for drawing one.
class EmblemIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const qreal h = rect.height();
        const qreal w = std::min<qreal>(rect.width(), h * EmblemWidth / EmblemHeight);
        painter->save();
        painter->translate(rect.x() + (rect.width() - w) / 2, rect.y());
        drawEmblem(*painter, w, h);
        painter->restore();
    }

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

QPixmap EmblemPixmap()
{
    // Drawn once: the GO button and the About box show the same picture.
    static const QString key = QStringLiteral("frv-emblem");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(EmblemWidth, EmblemHeight);
    pixmap.fill(QColor(192, 192, 192));
    QPainter painter(&pixmap);
    drawEmblem(painter, EmblemWidth, EmblemHeight);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon ApplicationIcon()
{
    return QIcon(new EmblemIconEngine);
}

} // namespace frv::ui
