/*
 * Paints a round light whose colour follows a port's connection state. setPort swaps the signal
 * connection and then takes the state from the port at once; later connectionChanged signals also
 * go through setLit, which repaints and reports to onChange.
 */
#include "platform/serial/led.h"

#include <QPainter>

#include "platform/serial/serialport.h"
#include "platform/ui/guard.h"

namespace zempo::serial {

Led::Led(QWidget* parent, const QString& name) : QWidget(parent) {
    if (!name.isEmpty()) setObjectName(name);
    resize(sizeHint());
}

void Led::setPort(SerialPort* port) {
    disconnect(m_link);
    m_port = port;
    if (port)
        m_link = connect(port, &SerialPort::connectionChanged, this,
                         [this](bool on) { setLit(on, false); });
    setLit(port && port->connected(), true);
}

void Led::setLit(bool on, bool always) {
    if (on == m_lit && !always) return;
    m_lit = on;
    update();
    // The state is stored before the handler runs, so lit() already returns the new value there.
    if (onChange) ui::guard([&] { onChange(this, on); }, this);
}

void Led::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin leaves room for the outline: at 16 by 16 the circle is 14 wide and starts at (1,
    // 1).
    const int d = std::min(width(), height()) - 2;
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    QRadialGradient g(r.center() - QPointF(d / 5.0, d / 5.0), d / 1.4);
    const QColor base = m_lit ? QColor(40, 210, 40) : QColor(20, 80, 20);
    g.setColorAt(0, base.lighter(m_lit ? 170 : 130));
    g.setColorAt(1, base);
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.drawEllipse(r);
}

}  // namespace zempo::serial
