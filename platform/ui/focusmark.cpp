#include "platform/ui/focusmark.h"

#include <QPainter>
#include <QPen>
#include <QRect>
#include <QWidget>

#include "platform/ui/colors.h"

namespace zempo::ui {

void paintFocusMark(QWidget& viewport) {
    QPainter p(&viewport);
    QPen pen(colors::highlight());
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen of two pixels centred on the rectangle one pixel inside the edge: both pixels lie
    // within the viewport.
    p.drawRect(viewport.rect().adjusted(1, 1, -1, -1));
}

}  // namespace zempo::ui
