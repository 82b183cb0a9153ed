// The hand scanner on the workstation's serial port: its settings come from the peripheral
// parameters of the company and workstation, each scanned line goes into the code edit of the
// row's paying bank (checking and cutting it stay the edit's own confirmation), every bar-code
// page shows a light and a label telling whether the reader is connected, and "&Leitor" opens
// the port's set-up dialog.
//
// The port is made once with the editor and stays open between uses (the editor is reused);
// every show sets it up again from the stored parameters. Closing the editor leaves it open; it
// closes when the editor is destroyed.
#include <QString>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/query.h"
#include "platform/serial/datapacket.h"
#include "platform/serial/led.h"
#include "platform/serial/serialport.h"
#include "platform/serial/setupdialog.h"
#include "platform/ui/dataaware.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

QString tl(const char* s) {
    return QString::fromUtf8(s);
}

// A light, the page it sits on, its label and where both go on the page.
struct LuzLeitor {
    const char* luz;
    const char* pagina;
    const char* rotulo;
    int x, y;
};

const std::vector<LuzLeitor>& luzesLeitor() {
    // Under the code edit of the slip pages (their payee account starts lower); on the bills
    // pages below the layout choice, right of the value.
    static const std::vector<LuzLeitor> t = {
        {"ComLed1", "TabSheet_terceiro", "lblCodBarBrd", 130, 34},
        {"ComLed2", "TabSheet2", "lblCodBarHSBC", 130, 34},
        {"ComLed3", "TabDupBancariaBB", "lblCodBarBrasil", 130, 34},
        {"ComLed4", "TabDupBancariaReal", "lblCodBarraReal", 130, 34},
        {"ComLed5", "TabDupBancariaUnb", "lblCodBarraUnb", 130, 34},
        {"ComLed6", "TabDupBancariaCtb", "lblCodBarraCtb", 130, 34},
        {"ComLed7", "TabDupBancariaItau", "lblCodBarraItau", 130, 34},
        {"ComLed8", "TabDupBancariaSantander", "lblCodBarraSantander", 130, 34},
        {"ComLed11", "TabContasTributosComCodigoBarrasSantander", "Label269", 500, 50},
        {"ComLed9", "TabDupBancariaBradesco", "Label235", 130, 34},
        {"ComLed10", "TabContasTributosComCodigoBarras", "Label263", 500, 50},
        {"ComLedSicoob", "TbSDupBancariaSicoob", "LblCodBarSicoob", 130, 34},
        {"ComLedCtoSicoob", "TbSContasTributosComCodigoBarrasSicoob", "LblCodBarCtoSicoob", 500,
         50},
        {"ComLed12", "tabSofisaTT", "lblSofisaLeitorCodBarraDesativado", 130, 34},
        {"ComLed13", "tabBanrisulTT", "lblBanrisulLeitorCodBarraDesativado", 130, 34},
        {"ComLed14", "tabSafraTitulo", "lblSafraLeitorCodBarraDesativado", 130, 34},
    };
    return t;
}

// The code edit a scan goes to, by paying bank (and layout for Bradesco): for bills and taxes
// with a bar code (payment type "11") and for any other type.
struct DestinoLeitor {
    int banco;
    int leiaute;  // 237 only: 1 "CNAB 240", 2 any other layout, 0 any
    const char* contas;
    const char* outros;
};

const std::vector<DestinoLeitor>& destinosLeitor() {
    static const std::vector<DestinoLeitor> t = {
        {1, 0, "edtCodBarBB", "edtCodBarBB"},
        {33, 0, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
        {41, 0, "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
        {237, 1, "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"},
        {237, 2, "ed_Codigo_Barra", "ed_Codigo_Barra"},
        {341, 0, "edtCodBarItau", "edtCodBarItau"},
        {356, 0, "edtCodBarReal", "edtCodBarReal"},
        {399, 0, "edtCodBarHSBC", "edtCodBarHSBC"},
        {409, 0, "edtCodBarUnb", "edtCodBarUnb"},
        {422, 0, "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
        {637, 0, "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
        {745, 0, "edtCodBarCtb", "edtCodBarCtb"},
        {756, 0, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
    };
    return t;
}

// The stored parameters over the port's current settings; a value outside a column's list
// keeps the setting the port had (its initial one, or what the last use left).
serial::Settings parametrosLeitor(const db::Query& q, serial::Settings s) {
    s.port = QString::fromStdString(q.fieldByName("porta_leitor").asString());
    const db::Field& bps = q.fieldByName("bits_segundos_leitor");
    if (!bps.isNull()) {
        const double v = bps.asFloat();
        for (int taxa : {2400, 4800, 9600, 14400, 19200, 38400})
            if (v == taxa) s.baudRate = taxa;
    }
    const db::Field& dados = q.fieldByName("bits_dados_leitor");
    if (!dados.isNull()) {
        const double v = dados.asFloat();
        for (int bits : {5, 6, 7, 8})
            if (v == bits) s.dataBits = bits;
    }
    const db::Field& parada = q.fieldByName("Bits_Parada_leitor");
    const double p = parada.isNull() ? 0 : parada.asFloat();
    s.stopBits = p == 1     ? serial::StopBits::One
                 : p == 1.5 ? serial::StopBits::OneAndHalf
                            : serial::StopBits::Two;
    const std::string paridade = q.fieldByName("Paridade_leitor").asString();
    s.parity = paridade == "Nenhum"  ? serial::Parity::None
               : paridade == "Par"   ? serial::Parity::Even
               : paridade == "Ímpar" ? serial::Parity::Odd
               : paridade == "Marca" ? serial::Parity::Mark
                                     : serial::Parity::Space;
    const std::string fluxo = q.fieldByName("Controle_Fluxo_leitor").asString();
    if (fluxo == "Nenhum") s.flowControl = serial::FlowControl::None;
    if (fluxo == "Hardware") s.flowControl = serial::FlowControl::Hardware;
    if (fluxo == "Software") s.flowControl = serial::FlowControl::Software;
    return s;
}

// Blanks and control characters at both ends.
QString aparaCodigo(const QString& s) {
    qsizetype i = 0, j = s.size();
    while (i < j && s[i].unicode() <= 0x20) ++i;
    while (j > i && s[j - 1].unicode() <= 0x20) --j;
    return s.mid(i, j - i);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaLeitor() {
    // The bar-code edits of the bills-and-taxes pages under the names the routing uses, where
    // the pages still carry their generic edit; the HSBC slip page's caption gives its name to
    // the reader's label.
    for (const auto& [pagina, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"TabContasTributosComCodigoBarrasSantander",
              "edtCodBarraSantanderCtaTriComCodigoBarra"},
             {"TabContasTributosComCodigoBarras", "edtCodBarraBradescoCtaTriComCodigoBarra"},
             {"tabBanrisulContasTributosComCodigoBarras",
              "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
             {"tabSofisaContasTributosComCodigoBarras", "EdtCodBarraSofisaCtaTriComCodigoBarra"},
             {"TbSContasTributosComCodigoBarrasSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra"}})
        if (QWidget* w = controle(QString("edtCodBarContas") + pagina); w && !controle(nome))
            w->setObjectName(nome);
    if (QWidget* w = controle("TabSheet2"))
        if (QWidget* l = w->findChild<ui::Label*>("lblCodBarHSBC"))
            l->setObjectName("lblCodigoBarrasHSBC");

    // Initial settings: COM2, 9600 baud, 8 data bits, one stop bit, no parity, output flow by
    // CTS with the RTS handshake, DTR off, no XON/XOFF.
    ComPortLeitor = new serial::SerialPort(this, "ComPortLeitor");
    ComDataPacketLeitor = new serial::DataPacket(this, "ComDataPacketLeitor");
    ComDataPacketLeitor->setPort(ComPortLeitor);
    ComDataPacketLeitor->setStopString("\r\n");
    ComDataPacketLeitor->onPacket = [this](QObject* s, const QString& p) {
        ComDataPacketLeitorPacket(s, p);
    };
    Q_ParametroPerifericos = CriaConsulta(
        m_parametroPerifericos, "Q_ParametroPerifericos",
        "SELECT /*PRG #6018 */ * FROM zempo_pcp.parametro_balanca WHERE codigo_empresa = "
        ":codigo_empresa AND estacao = :estacao");
    for (const LuzLeitor& l : luzesLeitor()) {
        QWidget* pagina = controle(l.pagina);
        if (!pagina) continue;
        auto* rotulo = pagina->findChild<ui::Label*>(l.rotulo);
        if (!rotulo) rotulo = new ui::Label(pagina, l.rotulo);
        rotulo->move(l.x + 20, l.y + 1);
        auto* luz = new serial::Led(pagina, l.luz);
        luz->setGeometry(l.x, l.y, 16, 16);
        luz->onChange = [this](QObject* s, bool ligado) { ComLedChange(s, ligado); };
        luz->setPort(ComPortLeitor);
    }
    B_Leitor->setHint(tl("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    B_Leitor->onClick = [this](QObject* s) { B_LeitorClick(s); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar() {
    try {
        if (ComPortLeitor->connected()) ComPortLeitor->close();
        db::Query& q = *Q_ParametroPerifericos;
        q.close();
        q.paramByName("codigo_empresa").setAsFloat(double(EmpresaAtual()));
        q.paramByName("estacao").setAsString(
            QString::fromStdString(NomeEstacao()).toUpper().toStdString());
        q.open();
        // A workstation whose row configures only its scale has no reader either.
        if (q.isEmpty() || q.fieldByName("porta_leitor").asString().empty()) return;
        ComPortLeitor->setSettings(parametrosLeitor(q, ComPortLeitor->settings()));
        ComDataPacketLeitor->setStartString("");
        ComDataPacketLeitor->setStopString("\r\n");
        ComPortLeitor->open();
    } catch (const std::exception&) {
        // The reader stays off; the editor goes on without it.
        ui::messages().error(
            tl("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
               "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(QObject*, const QString& Str) {
    const QString codigo = aparaCodigo(Str);
    if (!MainTable) return;
    db::Query& q = *MainTable;
    const db::Field& fb = q.fieldByName("CODIGO_BANCO_MODALIDADE");
    const int banco = fb.isNull() ? 0 : int(fb.asFloat());
    const bool contas = q.fieldByName("MODALIDADE_PAGAMENTO").asString() == "11";
    const int leiaute = leiaute_pagfor == "CNAB 240" ? 1 : 2;
    for (const DestinoLeitor& d : destinosLeitor()) {
        if (d.banco != banco || (d.leiaute && d.leiaute != leiaute)) continue;
        if (auto* e = findChild<QLineEdit*>(tl(contas ? d.contas : d.outros))) {
            // As if typed: a data-aware edit writes it into its column when it is left.
            auto* b = dynamic_cast<ui::DataBinding*>(e);
            if (b && !b->dataField().isEmpty() && !b->beginEdit()) return;
            e->setText(codigo);
            if (b && !b->dataField().isEmpty()) b->setPending(true);
            return;
        }
    }
    ui::messages().error(tl("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(QObject*) {
    // The choice lasts until the next show, which applies the stored parameters again.
    try {
        if (ComPortLeitor->connected()) ComPortLeitor->close();
        serial::setupPort(*ComPortLeitor, this);
        if (!ComPortLeitor->connected()) ComPortLeitor->open();
    } catch (const std::exception&) {
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedChange(QObject* Sender, bool Ligado) {
    const QString luz = Sender ? Sender->objectName() : QString();
    for (const LuzLeitor& l : luzesLeitor()) {
        if (luz != l.luz) continue;
        if (auto* r = findChild<ui::Label*>(l.rotulo))
            r->setCaption(Ligado ? "Leitor CodBar ativado" : "Leitor CodBar desativado");
    }
}

}  // namespace zempo
