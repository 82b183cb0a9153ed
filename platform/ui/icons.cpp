/*
 * Paints three glyphs in code, each on its own transparent 16 by 16 pixmap, and hands them out as
 * icons.
 */
#include "platform/ui/icons.h"

#include <QPainter>
#include <QPixmap>

namespace zempo::ui::icons {

namespace {
QPixmap canvas() {
    QPixmap p(16, 16);
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    p.fill(Qt::transparent);
    return p;
}
}  // namespace

QIcon ellipsis() {
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(60, 60, 60));
    g.setPen(Qt::NoPen);
    // The dot centres fall at x 3.5, 8 and 12.5.
    for (int i = 0; i < 3; ++i) g.drawEllipse(QPointF(3.5 + i * 4.5, 11.5), 1.4, 1.4);
    return QIcon(p);
}

QIcon calendar() {
    QPixmap p = canvas();
    QPainter g(&p);
    g.setPen(QColor(90, 90, 90));
    g.setBrush(Qt::white);
    g.drawRect(1, 2, 13, 12);
    g.fillRect(2, 3, 12, 3, QColor(0x3A, 0x6E, 0xA5));
    g.setPen(QColor(120, 120, 120));
    // Points at x 3, 6, 9, 12 and y 8, 10, 12, below the filled band.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) g.drawPoint(3 + c * 3, 8 + r * 2);
    return QIcon(p);
}

QIcon dropDown() {
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(60, 60, 60));
    g.setPen(Qt::NoPen);
    const QPointF tri[3] = {{4, 6}, {12, 6}, {8, 11}};
    g.drawPolygon(tri, 3);
    return QIcon(p);
}

}  // namespace zempo::ui::icons
