/*
 * Builds a modal form for a port's settings and turns its controls back into a Settings value.
 * setupPort drives it: load fills the controls, the modal service shows the form, and after OK
 * chosen reads the controls and setSettings applies the result. The rows of the stop bit, parity
 * and flow lists are cast to and from enum values, so their order must stay that of the enums.
 */
#include "platform/serial/setupdialog.h"

#include <QDir>

#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace zempo::serial {

namespace {

const QStringList& parityNames() {
    // "Ímpar" is row 1, Parity::Odd, and "Par" is row 2, Parity::Even.
    static const QStringList n = {"Nenhum", QString::fromUtf8("Ímpar"), "Par", "Marca",
                                  QString::fromUtf8("Espaço")};
    return n;
}
const QStringList& flowNames() {
    static const QStringList n = {"Nenhum", "Hardware", "Software"};
    return n;
}
const QStringList& stopNames() {
    // "1,5" keeps "2" at row 2, the value of StopBits::Two; choosing it for an open port ends in a
    // PortError from controlFlagsFor.
    static const QStringList n = {"1", "1,5", "2"};
    return n;
}

// COM1 to COM8 and the serial devices present.
QStringList portNames() {
    QStringList l;
    for (int i = 1; i <= 8; ++i) l << "COM" + QString::number(i);
    const QDir dev("/dev");
    for (const QString& d :
         dev.entryList({"ttyUSB*", "ttyACM*"}, QDir::System | QDir::Files, QDir::Name))
        l << "/dev/" + d;
    return l;
}

ui::ComboBox* combo(QWidget* parent, const char* name, const char* label, int row,
                    const QStringList& items, bool editable) {
    auto* l = new ui::Label(parent, QString("lbl") + name, QString::fromUtf8(label));
    // Rows are 30 pixels apart: row 2 has its label at y 76 and its box at y 72.
    l->move(12, 16 + row * 30);
    auto* c = new ui::ComboBox(parent, name);
    c->setStyle(editable ? ui::ComboStyle::DropDown : ui::ComboStyle::DropDownList);
    c->setItems(items);
    c->setGeometry(190, 12 + row * 30, 170, 24);
    return c;
}

}  // namespace

SetupDialog::SetupDialog(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption(QString::fromUtf8("Configuração da Porta Serial"));
    setBorderStyle(ui::BorderStyle::Dialog);
    setClientSize(380, 250);
    QStringList rates;
    for (int r : standardBaudRates()) rates << QString::number(r);
    cbPort = combo(this, "cbPort", "Porta", 0, portNames(), true);
    cbBaudRate = combo(this, "cbBaudRate", "Velocidade (bits por segundo)", 1, rates, true);
    cbDataBits = combo(this, "cbDataBits", "Bits de dados", 2, {"5", "6", "7", "8"}, false);
    cbStopBits = combo(this, "cbStopBits", "Bits de parada", 3, stopNames(), false);
    cbParity = combo(this, "cbParity", "Paridade", 4, parityNames(), false);
    cbFlowControl = combo(this, "cbFlowControl", "Controle de fluxo", 5, flowNames(), false);
    B_OK = new ui::Button(this, "B_OK", "OK");
    B_OK->setModalResult(ui::mrOk);
    B_OK->setGeometry(190, 206, 80, 28);
    B_Cancela = new ui::Button(this, "B_Cancela", "Cancelar");
    B_Cancela->setModalResult(ui::mrCancel);
    B_Cancela->setGeometry(280, 206, 80, 28);
}

void SetupDialog::load(const Settings& s) {
    m_loaded = s;
    cbPort->setText(s.port);
    cbBaudRate->setText(QString::number(s.baudRate));
    // Row 0 is 5 bits, so 8 gives row 3; a count outside 5 to 8 is shown as row 3 too.
    cbDataBits->setItemIndex(s.dataBits >= 5 && s.dataBits <= 8 ? s.dataBits - 5 : 3);
    cbStopBits->setItemIndex(int(s.stopBits));
    cbParity->setItemIndex(int(s.parity));
    cbFlowControl->setItemIndex(int(s.flowControl));
}

Settings SetupDialog::chosen() const {
    // Starting from the loaded settings keeps the old value of a field whose list has no row
    // selected.
    Settings s = m_loaded;
    s.port = cbPort->text().trimmed();
    bool ok = false;
    const int rate = cbBaudRate->text().trimmed().toInt(&ok);
    // Checked here because a closed port stores its settings without testing them until it is
    // opened.
    if (!ok || rate <= 0)
        throw PortError(("invalid baud rate: " + cbBaudRate->text()).toStdString());
    s.baudRate = rate;
    if (cbDataBits->itemIndex() >= 0) s.dataBits = cbDataBits->itemIndex() + 5;
    if (cbStopBits->itemIndex() >= 0) s.stopBits = StopBits(cbStopBits->itemIndex());
    if (cbParity->itemIndex() >= 0) s.parity = Parity(cbParity->itemIndex());
    if (cbFlowControl->itemIndex() >= 0) s.flowControl = FlowControl(cbFlowControl->itemIndex());
    return s;
}

bool setupPort(SerialPort& port, QWidget* parent) {
    auto dialog = ui::make<SetupDialog>(parent);
    dialog->load(port.settings());
    if (ui::showModal(*dialog) != ui::mrOk) return false;
    // chosen runs first, so an invalid rate throws while the port is still as it was; a failure
    // inside setSettings closes an open port.
    port.setSettings(dialog->chosen());
    return true;
}

}  // namespace zempo::serial
