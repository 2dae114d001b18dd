/*
 * Builds two small status icons at run time. drawn() paints a coloured disc with a white stroked
 * mark into one pixmap per size and collects them in one QIcon. tick() and cross() each supply the
 * mark's path and build their icon once.
 */
#include "ui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

// One pixmap per size, drawn in a 16-unit square scaled to it.
QIcon drawn(const QColor& disc, const std::function<void(QPainterPath&)>& mark)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing uses a 16-unit square; at 24 px the scale is 1.5, so the 14-unit disc is 21
        // px wide and the 2-unit pen is 3 px.
        p.scale(size / 16.0, size / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QPainterPath path;
        mark(path);
        QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

namespace Icons {

QIcon tick()
{
    // Static, so the pixmaps are painted on the first call only; later calls return the stored
    // icon.
    static const QIcon icon = drawn(QColor(0x2E, 0x9E, 0x3F), [](QPainterPath& path) {
        path.moveTo(4.5, 8.5);
        path.lineTo(7.0, 11.0);
        path.lineTo(11.5, 5.5);
    });
    return icon;
}

QIcon cross()
{
    static const QIcon icon = drawn(QColor(0xD3, 0x2F, 0x2F), [](QPainterPath& path) {
        path.moveTo(5.5, 5.5);
        path.lineTo(10.5, 10.5);
        path.moveTo(10.5, 5.5);
        path.lineTo(5.5, 10.5);
    });
    return icon;
}

} // namespace Icons
