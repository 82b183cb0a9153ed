#pragma once
// A status light bound to a serial port: lit while the port is connected, dark otherwise. Its
// change handler runs (inside the failure guard) with the new state whenever the state changes,
// and once when the light is bound to a port, so a label beside it can follow from the start.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zempo::serial {

class SerialPort;

class Led : public QWidget {
    Q_OBJECT
public:
    explicit Led(QWidget* parent, const QString& name = {});

    void setPort(SerialPort* port);
    SerialPort* port() const { return m_port; }
    bool lit() const { return m_lit; }

    std::function<void(QObject* sender, bool lit)> onChange;

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void setLit(bool on, bool always);

    QPointer<SerialPort> m_port;
    QMetaObject::Connection m_link;
    bool m_lit = false;
};

}  // namespace zempo::serial
