// The bar-code reader of the instruction editor on a pseudo-terminal opened by each test, its
// slave's path stored in the workstation's peripheral parameters: every scan lands trimmed in
// the code edit the routing table names (bank, layout, payment type "11"); a code over two
// writes arrives once and of two codes in one burst the second stays; no paying bank and a bank
// without a slip page give their message; no parameters row keeps the reader off without a
// word; a bad port or setting gives the open-failure message and the editor goes on; the stored
// settings as a table over one reused editor ("unchanged" keeps the previous use), checked on
// the slave's attributes where it keeps them and on the port's applied settings for data bits
// and parity; "&Leitor" and the port's lifetime; the 16 lights and labels, with a screenshot.
#include <gtest/gtest.h>

#include "data/ZEMPO.h"
#include "platform/serial/led.h"
#include "platform/serial/serialport.h"
#include "platform/serial/setupdialog.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/reader/editor.h"
#include "tests/platform/serial/pty.h"

namespace zempo::modalidade_test {
namespace {

using db::Value;

const char* const kAbrir =
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
    "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!";
const char* const kSemBanco = "Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!";

const QStringList kRotulos = {"lblCodBarBrd",
                              "lblCodBarHSBC",
                              "lblCodBarBrasil",
                              "lblCodBarraReal",
                              "lblCodBarraUnb",
                              "lblCodBarraCtb",
                              "lblCodBarraItau",
                              "lblCodBarraSantander",
                              "Label269",
                              "Label235",
                              "Label263",
                              "LblCodBarSicoob",
                              "LblCodBarCtoSicoob",
                              "lblSofisaLeitorCodBarraDesativado",
                              "lblBanrisulLeitorCodBarraDesativado",
                              "lblSafraLeitorCodBarraDesativado"};

class Leitor : public EditorTest {
protected:
    Leitor() { insere({.chave = 1}); }

    struct Parametros {
        Value porta = Value();
        Value bps = 9600;
        Value dados = 8;
        Value parada = 1;
        Value paridade = "Nenhum";
        Value fluxo = "Nenhum";
    };
    void parametros(const Parametros& p) {
        executa("DELETE FROM zempo_pcp.parametro_balanca");
        executa(
            "INSERT INTO zempo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, "
            "bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, "
            "controle_fluxo_leitor) VALUES (:e, :s, :p, :b, :d, :t, :r, :f)",
            {{"e", Value(double(EmpresaAtual()))},
             {"s", Value(NomeEstacao())},
             {"p", p.porta},
             {"b", p.bps},
             {"d", p.dados},
             {"t", p.parada},
             {"r", p.paridade},
             {"f", p.fluxo}});
    }
    void noPty() { parametros({.porta = Value(pty.slave().toStdString())}); }

    // What a scanner sends, delivered by the port.
    void escaneia(Editor& e, const QByteArray& bytes) {
        ASSERT_TRUE(e.ComPortLeitor->connected());
        pty.send(bytes);
        ASSERT_TRUE(test::deliverPending(e.ComPortLeitor->handle()));
    }
    static QString texto(Editor& e, const char* edit) {
        auto* le = qobject_cast<QLineEdit*>(e.controle(edit));
        EXPECT_TRUE(le) << edit;
        return le ? le->text() : QString();
    }
    static QStringList legendas(Editor& e) {
        QStringList r;
        for (const QString& n : kRotulos) {
            auto* l = qobject_cast<ui::Label*>(e.controle(n));
            r << (l ? l->caption() : "<" + n + " missing>");
        }
        return r;
    }

    test::PseudoTerminal pty;
};

TEST_F(Leitor, EachBankSendsTheScanToItsCodeEdit) {
    noPty();
    const struct {
        int banco;
        const char* leiaute;
        const char* tipo;
        const char* edit;
    } casos[] = {
        {1, "CNAB 240", "31", "edtCodBarBB"},
        {1, "CNAB 240", "11", "edtCodBarBB"},
        {33, "CNAB 240", "31", "edtCodBarSantander"},
        {33, "CNAB 240", "11", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {41, "CNAB 240", "31", "edtBanrisulCodBarraTT"},
        {41, "CNAB 240", "11", "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
        {237, "CNAB 240", "31", "edtCodBarBradesco"},
        {237, "CNAB 240", "11", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {237, "PAGFOR", "31", "ed_Codigo_Barra"},
        {237, "PAGFOR", "11", "ed_Codigo_Barra"},
        {341, "CNAB 240", "11", "edtCodBarItau"},
        {356, "CNAB 240", "31", "edtCodBarReal"},
        {399, "CNAB 240", "30", "edtCodBarHSBC"},
        {409, "CNAB 240", "31", "edtCodBarUnb"},
        {422, "CNAB 240", "11", "edtSafraCodBarraTT"},
        {422, "CNAB 240", "COB", "edtSafraCodBarraTT"},
        {637, "CNAB 240", "31", "edtSofisaCodBarraTT"},
        {637, "CNAB 240", "11", "EdtCodBarraSofisaCtaTriComCodigoBarra"},
        {745, "CNAB 240", "31", "edtCodBarCtb"},
        {756, "CNAB 240", "31", "EdtCodBarraSicoob"},
        {756, "CNAB 240", "11", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
    };
    existente(1, "31", [&](Editor& e) {
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        int n = 0;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + " " + c.tipo);
            db::Query& q = *e.MainTable;
            q.fieldByName("CODIGO_BANCO_MODALIDADE").setAsFloat(c.banco);
            q.fieldByName("MODALIDADE_PAGAMENTO").setAsString(c.tipo);
            e.leiaute_pagfor = c.leiaute;
            const QString codigo =
                QString("2379290000000012345123456789012345678901234%1").arg(n++ % 10);
            escaneia(e, ("  \t" + codigo + " \r\n").toLatin1());
            EXPECT_EQ(texto(e, c.edit), codigo);
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    });
}

TEST_F(Leitor, SplitScansBurstsAndRowsWithoutABank) {
    noPty();
    existente(1, "31", [&](Editor& e) {
        // One code over two writes arrives once, whole.
        escaneia(e, "81650000001234500012");
        EXPECT_TRUE(texto(e, "edtCodBarBB").isEmpty());
        escaneia(e, "025031512345678901234567\r\n");
        EXPECT_EQ(texto(e, "edtCodBarBB"), "81650000001234500012025031512345678901234567");
        // Two codes in one burst: the second replaces the first.
        escaneia(e, "11111\r\n22222\r\n");
        EXPECT_EQ(texto(e, "edtCodBarBB"), "22222");
        EXPECT_TRUE(messages.texts().isEmpty());
        // No paying bank, or one without a slip page.
        for (const Value& banco : {Value(), Value(104)}) {
            messages.clear();
            e.MainTable->fieldByName("CODIGO_BANCO_MODALIDADE").setValue(banco);
            escaneia(e, "33333\r\n");
            EXPECT_EQ(messages.texts(), QStringList{txt(kSemBanco)});
            EXPECT_EQ(messages.last().type, ui::MessageType::Error);
        }
        EXPECT_EQ(texto(e, "edtCodBarBB"), "22222");
    });
}

TEST_F(Leitor, NoParametersRowKeepsTheReaderOffSilently) {
    // No row, and a row that sets up only the workstation's scale.
    for (const bool balanca : {false, true}) {
        SCOPED_TRACE(balanca);
        if (balanca) parametros({});
        existente(1, "31", [&](Editor& e) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            EXPECT_FALSE(e.ComPortLeitor->connected());
            EXPECT_EQ(legendas(e), QStringList(QVector<QString>(16, "Leitor CodBar desativado")));
            for (serial::Led* l : e.findChildren<serial::Led*>()) EXPECT_FALSE(l->lit());
        });
    }
}

TEST_F(Leitor, ABadPortOrSettingFailsTheOpenAndTheEditorGoesOn) {
    for (const Parametros& p :
         {Parametros{.porta = "/dev/zempo-sem-leitor"}, Parametros{.porta = "/etc/passwd"},
          Parametros{.porta = Value(pty.slave().toStdString()), .parada = 1.5}}) {
        SCOPED_TRACE(p.porta.asString());
        parametros(p);
        messages.clear();
        existente(1, "31", [&](Editor& e) {
            EXPECT_EQ(messages.texts(), QStringList{txt(kAbrir)});
            EXPECT_FALSE(e.ComPortLeitor->connected());
            EXPECT_EQ(legendas(e)[2], "Leitor CodBar desativado");
            // The editor is usable: another paying bank shows its tab.
            EXPECT_TRUE(test::typeInto(e.DBEdit2, "341"));
            test::pressKey(Qt::Key_Return);
            EXPECT_TRUE(e.TabItau->tabVisible());
        });
    }
}

TEST_F(Leitor, TheStoredSettingsAsATable) {
    const struct {
        const char* nome;
        Parametros p;
        int bps;
        int dados;
        serial::StopBits parada;
        serial::Parity paridade;
        serial::FlowControl fluxo;
    } casos[] = {
        // First use: what a column leaves unchanged is the port's initial setting.
        {"outside every list",
         {.bps = 57600, .dados = 9, .parada = 0, .paridade = "Qualquer", .fluxo = "Qualquer"},
         9600,
         8,
         serial::StopBits::Two,
         serial::Parity::Space,
         serial::FlowControl::Hardware},
        {"14400 7 2 Par Software",
         {.bps = 14400, .dados = 7, .parada = 2, .paridade = "Par", .fluxo = "Software"},
         14400,
         7,
         serial::StopBits::Two,
         serial::Parity::Even,
         serial::FlowControl::Software},
        // Unchanged now means what the previous use left.
        {"unchanged keeps the previous use",
         {.bps = 115200, .dados = 4, .parada = 1, .paridade = "Ímpar", .fluxo = Value()},
         14400,
         7,
         serial::StopBits::One,
         serial::Parity::Odd,
         serial::FlowControl::Software},
        {"2400 5 Marca Nenhum",
         {.bps = 2400, .dados = 5, .parada = 1, .paridade = "Marca", .fluxo = "Nenhum"},
         2400,
         5,
         serial::StopBits::One,
         serial::Parity::Mark,
         serial::FlowControl::None},
        {"38400 6 Nenhum Hardware",
         {.bps = 38400, .dados = 6, .parada = 1, .paridade = "Nenhum", .fluxo = "Hardware"},
         38400,
         6,
         serial::StopBits::One,
         serial::Parity::None,
         serial::FlowControl::Hardware},
        {"empty parity is space",
         {.bps = 4800, .dados = 8, .parada = 1, .paridade = Value(), .fluxo = Value()},
         4800,
         8,
         serial::StopBits::One,
         serial::Parity::Space,
         serial::FlowControl::Hardware},
        {"19200",
         {.bps = 19200},
         19200,
         8,
         serial::StopBits::One,
         serial::Parity::None,
         serial::FlowControl::None},
    };
    Parametros primeiro = casos[0].p;
    primeiro.porta = Value(pty.slave().toStdString());
    parametros(primeiro);
    existente(1, "31", [&](Editor& e) {
        bool primeiraVez = true;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            Parametros p = c.p;
            p.porta = Value(pty.slave().toStdString());
            parametros(p);
            if (!primeiraVez) e.ConfiguraLeitorCodBar();
            primeiraVez = false;
            ASSERT_TRUE(e.ComPortLeitor->connected());
            const serial::Settings& s = e.ComPortLeitor->settings();
            EXPECT_EQ(s.port, pty.slave());
            const termios2 t = pty.attributes();
            EXPECT_EQ(t.c_ospeed, unsigned(c.bps));
            EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.parada == serial::StopBits::Two);
            EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.fluxo == serial::FlowControl::Hardware);
            EXPECT_EQ((t.c_iflag & IXON) != 0, c.fluxo == serial::FlowControl::Software);
            // The pseudo-terminal keeps 8 bits without parity whatever it is told.
            EXPECT_EQ(s.dataBits, c.dados);
            EXPECT_EQ(s.parity, c.paridade);
            EXPECT_EQ(s.stopBits, c.parada);
            EXPECT_EQ(s.flowControl, c.fluxo);
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        // 1.5 stop bits: no such setting here, the open fails with the message.
        parametros({.porta = Value(pty.slave().toStdString()), .parada = 1.5});
        e.ConfiguraLeitorCodBar();
        EXPECT_EQ(messages.texts(), QStringList{txt(kAbrir)});
        EXPECT_FALSE(e.ComPortLeitor->connected());
    });
}

TEST_F(Leitor, TheLightsAndTheSetupButton) {
    noPty();
    existente(341, "30", [&](Editor& e) {
        EXPECT_EQ(e.findChildren<serial::Led*>().size(), 16);
        EXPECT_EQ(legendas(e), QStringList(QVector<QString>(16, "Leitor CodBar ativado")));
        // The type's caption as the list stores it, so the picture shows the row as a user
        // would have chosen it.
        e.MainTable->fieldByName("DESCRICAO_MODALIDADE")
            .setAsString("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ");
        escaneia(e, "23792900000000123451234567890123456789012345\r\n");
        foto(e, "LeitorCodBar_Itau_Boleto");
        EXPECT_EQ(e.B_Leitor->hint(),
                  txt("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
        // "&Leitor": the port closes (the lights go out), the dialog's choice is applied when it
        // reopens, and nothing is stored.
        QStringList durante;
        modal.on("F_ConfiguraPortaSerial", [&](ui::Form& f) {
            durante = legendas(e);
            auto& d = static_cast<serial::SetupDialog&>(f);
            EXPECT_EQ(d.cbPort->text(), pty.slave());
            d.cbBaudRate->setText("19200");
            EXPECT_TRUE(test::clickButton(&d, "B_OK"));
        });
        EXPECT_TRUE(test::clickButton(&e, "B_Leitor"));
        EXPECT_EQ(durante, QStringList(QVector<QString>(16, "Leitor CodBar desativado")));
        EXPECT_TRUE(e.ComPortLeitor->connected());
        EXPECT_EQ(pty.attributes().c_ospeed, 19200u);
        EXPECT_EQ(valor("SELECT bits_segundos_leitor FROM zempo_pcp.parametro_balanca").asInteger(),
                  9600);
        // A dialog whose choice the port refuses: swallowed, the reader stays off.
        modal.on("F_ConfiguraPortaSerial", [&](ui::Form& f) {
            static_cast<serial::SetupDialog&>(f).cbStopBits->setItemIndex(1);
            EXPECT_TRUE(test::clickButton(&f, "B_OK"));
        });
        messages.clear();
        EXPECT_TRUE(test::clickButton(&e, "B_Leitor"));
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_FALSE(e.ComPortLeitor->connected());
    });
}

TEST_F(Leitor, ThePortOutlivesTheEditorsCloseUntilTheNextShow) {
    noPty();
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        instrucao(1, 1, "31", 100);
        d.ReabreModalidades();
        serial::SerialPort* porta = nullptr;
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
            auto& e = static_cast<Editor&>(f);
            porta = e.ComPortLeitor;
            EXPECT_TRUE(porta->connected());
            fecha(e);
        });
        d.SpeedButton2Click(d.SpeedButton2);
        ASSERT_TRUE(porta);
        EXPECT_TRUE(porta->connected());
        // The next show sets the reader up again from the stored row: now there is none.
        executa("DELETE FROM zempo_pcp.parametro_balanca");
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
            auto& e = static_cast<Editor&>(f);
            EXPECT_FALSE(e.ComPortLeitor->connected());
            fecha(e);
        });
        d.SpeedButton2Click(d.SpeedButton2);
    });
}

}  // namespace
}  // namespace zempo::modalidade_test
