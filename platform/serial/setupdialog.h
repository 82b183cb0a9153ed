#pragma once
// The set-up dialog of a serial port: port, rate, data bits, stop bits, parity and flow
// control, shown modally through the modal service. OK hands the choice to the port (applied at
// once when the port is open, at its next open otherwise); Cancel changes nothing. The choice is
// not stored anywhere else.
#include "platform/serial/serialport.h"
#include "platform/ui/form.h"

namespace zempo::ui {
class Button;
class ComboBox;
class Label;
}  // namespace zempo::ui

namespace zempo::serial {

class SetupDialog : public ui::Form {
    Q_OBJECT
public:
    explicit SetupDialog(QWidget* parent = nullptr, const QString& name = "F_ConfiguraPortaSerial");

    ui::ComboBox* cbPort;  // editable: a device path may be typed
    ui::ComboBox* cbBaudRate;
    ui::ComboBox* cbDataBits;
    ui::ComboBox* cbStopBits;
    ui::ComboBox* cbParity;
    ui::ComboBox* cbFlowControl;
    ui::Button* B_OK;
    ui::Button* B_Cancela;

    void load(const Settings& s);
    // What the controls show; throws PortError for a rate that is not a number.
    Settings chosen() const;

private:
    Settings m_loaded;
};

// Shows the dialog over the port's settings; true when the user confirmed and the port took
// the choice. A failure to apply it (the port open with a setting it refuses) throws PortError,
// the port being closed then.
bool setupPort(SerialPort& port, QWidget* parent = nullptr);

}  // namespace zempo::serial
