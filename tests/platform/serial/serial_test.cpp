// The serial layer on pseudo-terminals: port names (COMn, device paths under /dev only, nothing
// created), the settings as the slave keeps them (rate with and without a B-constant, stop
// bits, flow control) and as the layer applied them (data bits and parity, which the
// pseudo-terminal driver overrides), settings the device cannot take, a change while open, the
// packet splitter over real reads and as a table over fed bytes, the light and its change
// event through open, close and a hang-up, and the set-up dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/serial/datapacket.h"
#include "platform/serial/led.h"
#include "platform/serial/serialport.h"
#include "platform/serial/setupdialog.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets.h"
#include "tests/platform/serial/pty.h"
#include "tests/support/ui/uitest.h"

namespace zempo::serial {
namespace {

using test::deliverPending;
using test::PseudoTerminal;

class Serial : public test::UiTest {};

TEST_F(Serial, PortNames) {
    EXPECT_EQ(SerialPort::devicePathFor("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::devicePathFor("com12"), "/dev/ttyS11");
    EXPECT_EQ(SerialPort::devicePathFor(" COM2 "), "/dev/ttyS1");
    PseudoTerminal pty;
    EXPECT_EQ(SerialPort::devicePathFor(pty.slave()), pty.slave());
    const QString outside = QDir::tempPath() + "/zempo-serial-not-a-port";
    QFile::remove(outside);
    for (const QString& nome :
         {QString(""), QString("COM0"), QString("/etc/passwd"), QString("/dev/../etc/passwd"),
          QString("/dev/zempo-no-such-port"), outside}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_THROW(SerialPort::devicePathFor(nome), PortError);
        SerialPort port;
        port.setPort(nome);
        EXPECT_THROW(port.open(), PortError);
        EXPECT_FALSE(port.connected());
    }
    // Nothing is ever created for a missing port.
    EXPECT_FALSE(QFile::exists("/dev/zempo-no-such-port"));
    EXPECT_FALSE(QFile::exists(outside));
    // A device that is no terminal.
    SerialPort nulo;
    nulo.setPort("/dev/null");
    EXPECT_THROW(nulo.open(), PortError);
    EXPECT_FALSE(nulo.connected());
}

TEST_F(Serial, TheSettingsOnThePseudoTerminal) {
    const struct {
        const char* nome;
        Settings s;
        unsigned codigo;  // the rate's code in c_cflag
    } casos[] = {
        {"defaults", {}, B9600},
        {"2400 7E2 software",
         {.baudRate = 2400,
          .dataBits = 7,
          .stopBits = StopBits::Two,
          .parity = Parity::Even,
          .flowControl = FlowControl::Software},
         B2400},
        {"14400 5 mark none",
         {.baudRate = 14400,
          .dataBits = 5,
          .parity = Parity::Mark,
          .flowControl = FlowControl::None},
         BOTHER},
        {"38400 6 space", {.baudRate = 38400, .dataBits = 6, .parity = Parity::Space}, B38400},
        {"19200 odd", {.baudRate = 19200, .parity = Parity::Odd}, B19200},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PseudoTerminal pty;
        SerialPort port;
        Settings s = c.s;
        s.port = pty.slave();
        port.setSettings(s);
        ASSERT_NO_THROW(port.open());
        ASSERT_TRUE(port.connected());
        EXPECT_EQ(port.devicePath(), pty.slave());
        const termios2 t = pty.attributes();
        EXPECT_EQ(t.c_ospeed, unsigned(s.baudRate));
        EXPECT_EQ(t.c_cflag & CBAUD, c.codigo);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, s.stopBits == StopBits::Two);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, s.flowControl == FlowControl::Hardware);
        EXPECT_EQ((t.c_iflag & IXON) != 0, s.flowControl == FlowControl::Software);
        EXPECT_EQ((t.c_iflag & IXOFF) != 0, s.flowControl == FlowControl::Software);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_EQ(t.c_iflag & (ICRNL | IGNCR), 0u);
        // Data bits and parity: the driver keeps 8 bits without parity whatever it is told,
        // so the layer's own record is what shows them.
        EXPECT_EQ(port.settings().dataBits, s.dataBits);
        EXPECT_EQ(port.settings().parity, s.parity);
    }
}

// Data bits and parity as the layer hands them to the terminal (the pseudo-terminal above
// replaces them with 8 bits and no parity, so only this shows a wrong mapping).
TEST_F(Serial, TheControlBitsOfEachSetting) {
    const struct {
        const char* nome;
        Settings s;
        unsigned bits;
    } casos[] = {
        {"8N1 none", {.flowControl = FlowControl::None}, CS8},
        {"7E1 none",
         {.dataBits = 7, .parity = Parity::Even, .flowControl = FlowControl::None},
         CS7 | PARENB},
        {"6O2 hardware",
         {.dataBits = 6, .stopBits = StopBits::Two, .parity = Parity::Odd},
         CS6 | PARENB | PARODD | CSTOPB | CRTSCTS},
        {"5M1 software",
         {.dataBits = 5, .parity = Parity::Mark, .flowControl = FlowControl::Software},
         CS5 | PARENB | CMSPAR | PARODD},
        {"8S1 none",
         {.parity = Parity::Space, .flowControl = FlowControl::None},
         CS8 | PARENB | CMSPAR},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(controlFlagsFor(c.s), c.bits);
    }
    EXPECT_THROW(controlFlagsFor({.dataBits = 4}), PortError);
    EXPECT_THROW(controlFlagsFor({.stopBits = StopBits::OneAndHalf}), PortError);
}

TEST_F(Serial, SettingsTheDeviceCannotTakeFailTheOpen) {
    PseudoTerminal pty;
    const struct {
        const char* nome;
        Settings s;
    } casos[] = {
        {"1.5 stop bits", {.stopBits = StopBits::OneAndHalf}},
        {"9 data bits", {.dataBits = 9}},
        {"rate 0", {.baudRate = 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SerialPort port;
        Settings s = c.s;
        s.port = pty.slave();
        port.setSettings(s);
        EXPECT_THROW(port.open(), PortError);
        EXPECT_FALSE(port.connected());
        EXPECT_EQ(port.handle(), -1);
    }
}

TEST_F(Serial, AChangeWhileOpenIsAppliedAtOnce) {
    PseudoTerminal pty;
    SerialPort port;
    port.setPort(pty.slave());
    port.open();
    port.setBaudRate(14400);
    EXPECT_EQ(pty.attributes().c_ospeed, 14400u);
    port.setStopBits(StopBits::Two);
    EXPECT_NE(pty.attributes().c_cflag & CSTOPB, 0u);
    // A setting refused while open closes the port.
    EXPECT_THROW(port.setStopBits(StopBits::OneAndHalf), PortError);
    EXPECT_FALSE(port.connected());
    // A closed port only keeps the change for its next open.
    port.setStopBits(StopBits::One);
    port.setBaudRate(4800);
    EXPECT_FALSE(port.connected());
    port.open();
    EXPECT_EQ(pty.attributes().c_ospeed, 4800u);
}

TEST_F(Serial, PacketsFromThePort) {
    PseudoTerminal pty;
    SerialPort port;
    port.setPort(pty.slave());
    port.open();
    DataPacket pacotes;
    pacotes.setPort(&port);
    pacotes.setStopString("\r\n");
    QStringList recebidos;
    pacotes.onPacket = [&](QObject*, const QString& p) { recebidos << p; };

    pty.send("  23791234 \r\n");
    ASSERT_TRUE(deliverPending(port.handle()));
    EXPECT_EQ(recebidos, QStringList{"  23791234 "});
    recebidos.clear();
    // One code over two writes arrives once, whole.
    pty.send("8165000000");
    ASSERT_TRUE(deliverPending(port.handle()));
    EXPECT_TRUE(recebidos.isEmpty());
    pty.send("12345\r\n");
    ASSERT_TRUE(deliverPending(port.handle()));
    EXPECT_EQ(recebidos, QStringList{"816500000012345"});
    recebidos.clear();
    // Two codes in one burst: two packets, in order.
    pty.send("111\r\n222\r\n");
    ASSERT_TRUE(deliverPending(port.handle()));
    EXPECT_EQ(recebidos, (QStringList{"111", "222"}));
}

TEST_F(Serial, TheSplitterAsATable) {
    const struct {
        const char* nome;
        const char* inicio;
        const char* fim;
        std::vector<QByteArray> partes;
        QStringList pacotes;
        int limite = 1024;
    } casos[] = {
        {"stop only", "", "\r\n", {"12\r\n34\r\n"}, {"12", "34"}},
        {"stop split over reads", "", "\r\n", {"12\r", "\n3", "4\r\n"}, {"12", "34"}},
        {"empty packet", "", "\r\n", {"\r\n"}, {""}},
        {"no stop yet", "", "\r\n", {"1234"}, {}},
        {"start and stop",
         "\x02",
         "\x03",
         {"xx\x02"
          "12\x03yy\x02"
          "34\x03"},
         {"12", "34"}},
        {"start split over reads", "<<", ">>", {"ab<", "<12>", ">"}, {"12"}},
        {"bytes above 127 stay one character", "", "\n", {"\xe9\n"}, {QString(QChar(0xe9))}},
        {"a packet past the limit is dropped", "", "\n", {QByteArray(2000, '9') + "\n1\n"}, {"1"}},
        // The whole line goes, its tail too: "8888888888" is the end of the same line.
        {"endless input is dropped",
         "",
         "\n",
         {QByteArray(1500, '9'), QByteArray(10, '8') + "\n"},
         {}},
        {"a line past the limit is dropped up to its stop",
         "",
         "\r\n",
         {"0123456789", "ABC\r\n", "XY\r\n"},
         {"XY"},
         8},
        {"a packet of the limit's size", "", "\r\n", {"01234567\r", "\n"}, {"01234567"}, 8},
        {"one past the limit", "", "\r\n", {"012345678\r\nOK\r\n"}, {"OK"}, 8},
        {"the stop split while dropping", "", "\r\n", {"123456", "7\r", "\nOK\r\n"}, {"OK"}, 4},
        {"dropping with a start string",
         "\x02",
         "\x03",
         {"\x02"
          "123456789",
          "\x03\x02"
          "ok\x03"},
         {"ok"},
         4},
        {"without a stop a read past the limit is dropped", "", "", {"12345", "123"}, {"123"}, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        DataPacket p;
        p.setMaxBufferSize(c.limite);
        p.setStartString(c.inicio);
        p.setStopString(c.fim);
        QStringList r;
        p.onPacket = [&](QObject*, const QString& s) { r << s; };
        for (const QByteArray& b : c.partes) p.feed(b);
        EXPECT_EQ(r, c.pacotes);
    }
}

// A device that sends an endless line: nothing of it is ever delivered, memory stays bounded,
// and the first whole line after its stop string comes through.
TEST_F(Serial, AnEndlessLineIsDroppedWholeOnThePortAndInTheSplitter) {
    const QByteArray lixo = QByteArray("lixo sem fim ").repeated(5 << 20).left(64 << 20);
    {
        SCOPED_TRACE("64 MB fed to the splitter");
        DataPacket p;
        p.setStopString("\r\n");
        QStringList r;
        p.onPacket = [&](QObject*, const QString& s) { r << s; };
        for (qsizetype at = 0; at < lixo.size(); at += 65536) p.feed(lixo.mid(at, 65536));
        p.feed("TAIL\r\n");
        p.feed("OK\r\n");
        EXPECT_EQ(r, QStringList{"OK"});
    }
    PseudoTerminal pty;
    SerialPort port;
    port.setPort(pty.slave());
    port.open();
    DataPacket pacotes;
    pacotes.setPort(&port);
    pacotes.setStopString("\r\n");
    QStringList recebidos;
    pacotes.onPacket = [&](QObject*, const QString& p) { recebidos << p; };
    auto le = [&] { ASSERT_TRUE(deliverPending(port.handle())); };
    {
        SCOPED_TRACE("1,500 bytes in three writes");
        for (int i = 0; i < 3; ++i) {
            pty.send(QByteArray(500, char('0' + i)));
            le();
        }
        pty.send("ABC\r\n");
        le();
        EXPECT_TRUE(recebidos.isEmpty()) << recebidos.join("|").left(80).toStdString();
        pty.send("NEXT\r\n");
        le();
        EXPECT_EQ(recebidos, QStringList{"NEXT"});
        recebidos.clear();
    }
    {
        // Enough to pass any limit many times over; the 64 MB went through the splitter above.
        SCOPED_TRACE("4 MB on the port");
        pty.stream(lixo.left(4 << 20), le);
        pty.send("TAIL\r\n");
        le();
        EXPECT_TRUE(recebidos.isEmpty()) << recebidos.join("|").left(80).toStdString();
        pty.send("OK\r\n");
        le();
        EXPECT_EQ(recebidos, QStringList{"OK"});
    }
}

TEST_F(Serial, TheLightFollowsTheConnection) {
    PseudoTerminal pty;
    SerialPort port;
    port.setPort(pty.slave());
    QWidget janela;
    Led led(&janela, "ComLed1");
    std::vector<bool> mudancas;
    led.onChange = [&](QObject* s, bool aceso) {
        EXPECT_EQ(s, &led);
        mudancas.push_back(aceso);
    };
    led.setPort(&port);
    EXPECT_FALSE(led.lit());
    port.open();
    EXPECT_TRUE(led.lit());
    port.close();
    EXPECT_FALSE(led.lit());
    port.open();
    EXPECT_EQ(mudancas, (std::vector<bool>{false, true, false, true}));
    // The device goes away: the port closes itself and the light goes out.
    pty.hangUp();
    for (int i = 0; i < 100 && port.connected(); ++i) {
        pollfd p{port.handle(), POLLIN, 5000};
        poll(&p, 1, 5000);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(port.connected());
    EXPECT_FALSE(led.lit());
    EXPECT_EQ(mudancas.back(), false);
}

TEST_F(Serial, TheSetupDialog) {
    PseudoTerminal pty;
    SerialPort port;
    port.setPort(pty.slave());
    port.open();
    modal.on("F_ConfiguraPortaSerial", [](ui::Form& f) {
        auto& d = static_cast<SetupDialog&>(f);
        EXPECT_EQ(d.cbBaudRate->text(), "9600");
        EXPECT_EQ(d.cbFlowControl->text(), "Hardware");
        d.cbBaudRate->setText("14400");
        d.cbStopBits->setItemIndex(2);
        d.cbParity->setItemIndex(1);
        d.cbFlowControl->setItemIndex(0);
        d.cbDataBits->setItemIndex(2);
        const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/serial";
        QDir().mkpath(pasta);
        EXPECT_TRUE(test::writeScreenshot(d, pasta + "/setup.png"));
        EXPECT_TRUE(test::clickButton(&d, "B_OK"));
    });
    EXPECT_TRUE(setupPort(port));
    const Settings& s = port.settings();
    EXPECT_EQ(s.port, pty.slave());
    EXPECT_EQ(s.baudRate, 14400);
    EXPECT_EQ(s.dataBits, 7);
    EXPECT_EQ(s.stopBits, StopBits::Two);
    EXPECT_EQ(s.parity, Parity::Odd);
    EXPECT_EQ(s.flowControl, FlowControl::None);
    EXPECT_TRUE(port.connected());
    EXPECT_EQ(pty.attributes().c_ospeed, 14400u);
    EXPECT_EQ(pty.attributes().c_cflag & CRTSCTS, 0u);

    // Cancel changes nothing.
    modal.on("F_ConfiguraPortaSerial", [](ui::Form& f) {
        static_cast<SetupDialog&>(f).cbBaudRate->setText("2400");
        EXPECT_TRUE(test::clickButton(&f, "B_Cancela"));
    });
    EXPECT_FALSE(setupPort(port));
    EXPECT_EQ(port.settings().baudRate, 14400);
}

}  // namespace
}  // namespace zempo::serial
