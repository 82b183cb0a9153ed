// The layout table, the two output modes and the list button's refusals.
#include <QFile>

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/print/textprinter.h"
#include "platform/ui/messages.h"
#include "tests/weighing/lists/fixture.h"
#include "weighing/RomaneioPesagem.h"
#include "weighing/RomaneioPesagemSql.h"

namespace zempo::romaneio_test {
namespace {

using db::Value;

// The layout value is matched whatever its case but not trimmed: "layout_g" equals "LAYOUT_G",
// while " LAYOUT_K" with its leading blank falls back to PorCarcaca and PesagemArquivo, as do null
// and the unlisted "LAYOUT_A".
TEST(TabelaRomaneio, ValorDaConfiguracaoEmMaiusculas) {
    using M = MembroRomaneio;
    using A = ArquivoRomaneio;
    struct Caso {
        Value valor;
        LayoutRomaneio layout;
    };
    const Caso casos[] = {
        {Value(std::string("LAYOUT_G")), {M::DuasColunas, A::DuasColunasArquivo}},
        {Value(std::string("layout_g")), {M::DuasColunas, A::DuasColunasArquivo}},
        {Value(std::string("LAYOUT_H")), {M::RelatorioAbate, A::PdfRelatorioAbate}},
        {Value(std::string("LAYOUT_I")), {M::Abate, A::Abate}},
        {Value(std::string("Layout_J")), {M::AbateDesconto, A::AbateDesconto}},
        {Value(std::string("LAYOUT_K")), {M::SemDestino, A::PesagemArquivo}},
        {Value(std::string("LAYOUT_L")), {M::ComPrecos, A::PesagemArquivo}},
        {Value(std::string("LAYOUT_M")), {M::RelatorioLayoutM, A::PesagemArquivo}},
        {Value(std::string("LAYOUT_N")), {M::RelatorioLayoutN, A::PesagemArquivo}},
        {Value(std::string("LAYOUT_A")), {M::PorCarcaca, A::PesagemArquivo}},
        {Value(std::string(" LAYOUT_K")), {M::PorCarcaca, A::PesagemArquivo}},
        {Value(), {M::PorCarcaca, A::PesagemArquivo}},
    };
    for (const Caso& c : casos) {
        // A null has no text to show, so asString is called only for the other values.
        SCOPED_TRACE(c.valor.isNull() ? "(nulo)" : c.valor.asString());
        EXPECT_EQ(c.layout, LayoutRomaneioDe(c.valor));
    }
}

// Unlike the layout, the sub-layout keeps its case: "layout_a" is not "LAYOUT_A" and gives
// Simples, the fallback for null and unknown values too.
TEST(TabelaRomaneio, SubLayoutComparadoComoGravado) {
    using S = SubLayoutRomaneio;
    const std::pair<Value, S> casos[] = {
        {Value(std::string("LAYOUT_A")), S::A},
        {Value(std::string("LAYOUT_B")), S::B},
        {Value(std::string("LAYOUT_C")), S::C},
        {Value(std::string("LAYOUT_D")), S::D},
        {Value(std::string("layout_a")), S::Simples},
        {Value(std::string("LAYOUT_E")), S::Simples},
        {Value(), S::Simples},
    };
    for (const auto& [valor, sub] : casos) {
        SCOPED_TRACE(valor.isNull() ? "(nulo)" : valor.asString());
        EXPECT_EQ(sub, SubLayoutRomaneioDe(valor));
    }
}

class Modos : public RomaneioTest {
protected:
    // The header and the rows of one lot, both open once the constructor ends. What a test inserts
    // later is not something these queries were opened with, which the reread test depends on.
    struct Detalhe {
        Detalhe(db::Session& s, double lote)
            : cab(s, "Q_PesagemCarcaca"), linhas(s, "Q_Principal") {
            cab.sql().setText(SqlPesagemCarcaca());
            cab.paramByName("ID_LOTE_ABATE").setAsFloat(lote);
            cab.open();
            linhas.sql().setText(SqlPrincipal());
            linhas.paramByName("ID_LOTE_ABATE").setAsFloat(lote);
            linhas.open();
        }
        db::Query cab, linhas;
    };
    int setups = 0;
    // An empty optional is the answer of a cancelled set-up. The handler belongs to the
    // TextPrinter class rather than to doc, and setups tells whether, and how often, the set-up
    // was reached.
    void cancelaSetup() {
        print::TextPrinter::setSetupHandler([this](print::TextPrinter&) {
            ++setups;
            return std::optional<print::TextOutput>();
        });
    }
};

TEST_F(Modos, SemLinhaDeConfiguracaoListaPorCarcaca) {
    executa("DELETE FROM zempo.config_zempo");
    EXPECT_TRUE(ConfigRomaneio(s(), "LAYOUT_ROMANEIO_ORDEM_COMPRA").isNull());
    cancelaSetup();
    Detalhe d(s(), 10);
    d.cab.close();  // the button opens the header record itself
    ContextoRomaneio c{doc, s(), d.cab, d.linhas, 10, 1, {}};
    // True although the set-up was cancelled: the result says the list was handled, not that
    // anything reached a printer.
    EXPECT_TRUE(ImprimeRomaneioLote(c));
    EXPECT_EQ(1, setups);
    // The plain sub-layout: no company line, the header from line 2.
    EXPECT_EQ("", doc.pageLines(1)[0]);
    EXPECT_EQ(0u, doc.pageLines(1)[1].find("PECUARISTA:  JOSE CARLOS MENEZES"));
}

TEST_F(Modos, SemEmpresaALinhaDaEmpresaFicaEmBranco) {
    config(nullptr, "LAYOUT_A");
    cancelaSetup();
    Detalhe d(s(), 10);
    // Company 0 stands where the other tests give 1. Sub-layout A still keeps the company's line,
    // so the header begins one line lower than in the plain form, at index 2.
    printModeRomaneio(doc, 90,
                      [&] { ImprimeRomaneioPesagemLayout(doc, s(), d.cab, d.linhas, 10, 0, 99); });
    EXPECT_EQ("", doc.pageLines(1)[0]);
    EXPECT_EQ(0u, doc.pageLines(1)[2].find("PECUARISTA:"));
}

// Whatever throws inside, the error must reach the caller and the document must be closed, or the
// next list would start on one still open.
TEST_F(Modos, ModoImpressaoFechaODocumentoAposFalha) {
    cancelaSetup();
    EXPECT_THROW(printModeRomaneio(doc, 90,
                                   [&] {
                                       doc.imp(1, 1, "INICIO");
                                       throw db::Error(1722, "ORA-01722: invalid number");
                                   }),
                 db::Error);
    EXPECT_FALSE(doc.aberto());
    // The body failed, so the set-up is never offered for a half-written list.
    EXPECT_EQ(0, setups);
    // The set-up failing closes it too.
    print::TextPrinter::setSetupHandler(
        [](print::TextPrinter&) -> std::optional<print::TextOutput> {
            throw std::runtime_error("impressora indisponível");
        });
    // The body is empty here, so the exception can only come from the set-up handler.
    EXPECT_THROW(printModeRomaneio(doc, 80, [] {}), std::runtime_error);
    EXPECT_FALSE(doc.aberto());
    // 80 is the width given to this second call, replacing the 90 of the first.
    EXPECT_EQ(80, doc.tamanhoQteColunas());
    EXPECT_EQ(66, doc.tamanhoQteLinhas());
}

TEST_F(Modos, SetupCanceladoNaoImprimeNada) {
    const std::string saida = dir.file("cancelado.txt");
    cancelaSetup();
    Detalhe d(s(), 10);
    ContextoRomaneio c{doc, s(), d.cab, d.linhas, 10, 1, {}};
    EXPECT_TRUE(ImprimeRomaneioLote(c));
    EXPECT_EQ(1, setups);
    // No output was chosen, so none is recorded in the document.
    EXPECT_FALSE(doc.output().has_value());
    EXPECT_FALSE(doc.aberto());
    // The file form with its print flag goes to the set-up and never writes the name given.
    EXPECT_FALSE(ImprimeRomaneioPesagemArquivo(doc, s(), true, saida, 10, 1));
    EXPECT_EQ(2, setups);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(saida)));
}

TEST_F(Modos, ArquivoQueNaoPodeSerGravadoEAvisado) {
    // The folder sem-pasta is not created, so opening the file fails. That failure is reported as
    // one message naming the file and a false result, not as an exception.
    const std::string saida = dir.file("sem-pasta/ROMANEIO.txt");
    EXPECT_FALSE(ImprimeRomaneioPesagemArquivo(doc, s(), false, saida, 10, 1));
    EXPECT_FALSE(doc.aberto());
    ASSERT_EQ(1u, messages.shown().size());
    EXPECT_TRUE(messages.texts()[0].contains("ROMANEIO.txt"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(saida)));
}

TEST_F(Modos, ArquivoComErroDoBancoNaoGravaNada) {
    const std::string saida = dir.file("erro.txt");
    // The quotes make the dot part of a single table name. Without this table the list's sanitary
    // slaughters cannot be read.
    executa("DROP TABLE \"zempo_pec.abate_sanitario\"");
    // A database error goes through to the caller, unlike a file that cannot be written, and must
    // leave neither an open document nor a partial file.
    EXPECT_THROW(ImprimeRomaneioPesagemArquivo(doc, s(), false, saida, 10, 1), std::exception);
    EXPECT_FALSE(doc.aberto());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(saida)));
}

TEST_F(Modos, BotaoSemPesagensAvisaENaoImprime) {
    cancelaSetup();
    // Lot 20 has pens but no weighing, so the header has data and the rows are empty.
    Detalhe d(s(), 20);
    ContextoRomaneio c{doc, s(), d.cab, d.linhas, 20, 1, {}};
    EXPECT_FALSE(ImprimeRomaneioLote(c));
    ASSERT_EQ(1u, messages.shown().size());
    EXPECT_EQ("Não há dados para impressão do relatório!", messages.texts()[0]);
    EXPECT_EQ(ui::MessageType::Information, messages.shown()[0].type);
    // The refusal comes before any printing, so the set-up is not reached.
    EXPECT_EQ(0, setups);
}

TEST_F(Modos, BotaoReleAsPesagensEEntregaOsOutrosLayouts) {
    Detalhe d(s(), 10);
    // Weighing 12 is missing from the rows d has opened; the handler can receive 12 as the last
    // one only if the button reads them again.
    insere(10, {12, 2, 100, 100, 20, 1, 1});  // after the detail read its rows
    struct Caso {
        const char* layout;
        MembroRomaneio membro;
        double ultima;
    };
    const Caso casos[] = {
        // "LAYOUT_G", "LAYOUT_I" and "LAYOUT_J" print by themselves
        // (tests/weighing/slaughter_lists).
        {"LAYOUT_M", MembroRomaneio::RelatorioLayoutM, 12},
        {"LAYOUT_N", MembroRomaneio::RelatorioLayoutN, 12},
        {"LAYOUT_H", MembroRomaneio::RelatorioAbate, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.layout);
        config(k.layout, nullptr);
        // Declared inside the loop so that a call from an earlier layout cannot pass for one in
        // this round.
        std::optional<std::pair<MembroRomaneio, double>> chamado;
        ContextoRomaneio c{doc,
                           s(),
                           d.cab,
                           d.linhas,
                           10,
                           1,
                           [&](MembroRomaneio m, double u) { chamado = {m, u}; }};
        EXPECT_TRUE(ImprimeRomaneioLote(c));
        ASSERT_TRUE(chamado.has_value());
        EXPECT_EQ(k.membro, chamado->first);
        EXPECT_EQ(k.ultima, chamado->second);
        // Without a handler the layout is refused with an error, nothing printed.
        ContextoRomaneio semOutros{doc, s(), d.cab, d.linhas, 10, 1, {}};
        EXPECT_THROW(ImprimeRomaneioLote(semOutros), std::runtime_error);
    }
}

// Without a start the list without destination prints blanks for its date and time, and the
// file of a lot without a header record prints its labels with empty values.
TEST_F(Modos, SemInicioESemCabecalhoImprimemEmBranco) {
    cancelaSetup();
    Detalhe d(s(), 20);
    printModeRomaneio(
        doc, 90, [&] { ImprimeRomaneioPesagemSemDestino(doc, s(), d.cab, d.linhas, 20, 0, 1); });
    EXPECT_EQ("QUANTIDADE:  6                    DATA:                         HORA:",
              doc.pageLines(1)[4]);

    executa(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) "
        "VALUES (40, 1, 9)");
    // Gives the lot a row to print, so the empty header values can be told from an empty file.
    insere(40, {41, 1, 120, 120, 11, 1, 1});
    const std::string nome = dir.file("sem-cabecalho.txt");
    ASSERT_TRUE(ImprimeRomaneioPesagemArquivo(doc, s(), false, nome, 40, 1));
    const std::vector<std::string> p = doc.pageLines(1);
    EXPECT_EQ("PECUARISTA:                                                     LOTE:", p[1]);
    // The file form shows a missing start time as 00:00, where the list above leaves it blank.
    EXPECT_EQ("QUANTIDADE:                       DATA:                         HORA:00:00", p[4]);
    // The number printed for a weighing's first half is twice its id less one: 2 x 41 - 1 = 81,
    // padded to 0081.
    EXPECT_EQ(0u, p[9].find("0081    120,00"));
}

}  // namespace
}  // namespace zempo::romaneio_test
