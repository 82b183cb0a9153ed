// The slaughter lists with and without the weight discount: compared byte for byte with the
// expected files and added up as they read, their discounted figures, slaughter order and
// continuation pages; and the list button's dispatch to the two-column and slaughter lists.
#include <QFile>

#include "platform/db/query.h"
#include "platform/print/textprinter.h"
#include "tests/weighing/slaughter_lists/fixture.h"
#include "tests/weighing/slaughter_lists/somas.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagem.h"
#include "weighing/RomaneioPesagemSql.h"

namespace zempo::abate_test {
namespace {

using db::Value;

class Abate : public ListasTest {
protected:
    Abate() {
        // The rancher's receiving names another property, which the lot header record shows.
        executa(
            "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
            "descricao) VALUES (202, 101, 'SITIO SAO JOAO')");
        executa("UPDATE zempo_pec.recebimento_gado SET id_propriedade_rural = 202");
        // 120.5 + 119.5 kg at 2 %; ten cows of 240 kg at 2 %; fifty oxen without a discount;
        // the cow 5 without a slaughter registration.
        insere({1, 120.5, 119.5, 1, 10, 1, 1, 2});
        for (int i = 2; i <= 11; ++i) insere({double(i), 120, 120, 2, 30, 1, 1, 2});
        muitas(50, 12);
        executa("DELETE FROM zempo_pec.registro_abate WHERE id_carcaca_pesagem = 5");
    }
    std::string arquivo(bool desconto) {
        const std::string saida = dir.file(desconto ? "j.txt" : "i.txt");
        const bool ok = desconto ? ImprimeRomaneioAbateDesconto(doc, s(), false, saida, 10)
                                 : ImprimeRomaneioAbate(doc, s(), false, saida, 10, nullptr);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(doc.aberto());
        return leArquivo(saida);
    }
};

TEST_F(Abate, ListasComparadasComOsArquivosEsperados) {
    struct Caso {
        const char* arquivo;
        bool desconto;
        const char* fazenda;  // line 5
        // the first weighing's row and the cows' summary row, from their first column
        const char* linha10;
        const char* resumoVaca;
    } casos[] = {
        {"abate_desconto.txt", true, "FAZENDA...: FAZENDA SANTA RITA",
         "001 BOI       120,50 119,50 240,00 118,09 117,11 235,20 15,68 NORMAL    ATE 240",
         "VACA    NORMAL    VACA UNICA        0010 2400,00     048,00  2352,00       235,20  "
         "15,68"},
        {"abate.txt", false, "FAZENDA...: SITIO SAO JOAO",
         "001 BOI       120,50 119,50 240,00 15,68   ATE 240",
         "VACA    VACA UNICA        0010 2400,00       160,00  235,20  15,68"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const std::string atual = arquivo(c.desconto);
        EXPECT_EQ(esperado(c.arquivo, atual), atual);
        ConfereSomasAbate(atual, c.desconto);
        ASSERT_EQ(doc.pageCount(), 2);
        const auto p1 = doc.pageLines(1);
        EXPECT_EQ(p1[0], " FRIGORIFICO BARRETOS LTDA");
        EXPECT_EQ(p1[2],
                  "LOTE......: 00001  DATA:  15/12/2026             IMPRESSO EM: 16/12/2026");
        EXPECT_EQ(p1[4].substr(0, c.desconto ? 30 : 26), c.fazenda);
        EXPECT_EQ(p1[9], c.linha10);
        // 54 weighings on page 1 (lines 10 to 63); page 2 repeats the header, no titles.
        EXPECT_EQ(p1[62].substr(0, 3), "055");
        EXPECT_EQ(p1[63], "");
        const auto p2 = doc.pageLines(2);
        EXPECT_EQ(p2[0], p1[0]);
        EXPECT_EQ(p2[7].substr(0, 3), "056");
        // The weighing without registration comes last, as sequence 000.
        EXPECT_EQ(p2[13].substr(0, 8), "000 VACA");
        EXPECT_EQ(p2[14], std::string(90, '-'));
        const std::string texto = doc.textFile();
        EXPECT_NE(texto.find(c.resumoVaca), std::string::npos);
    }
}

TEST_F(Abate, PercentualVazioNaoDescontaNada) {
    arquivo(true);
    // Ox 12 (124.5 + 136 kg) has no percentage: its own weights are the discounted ones.
    const auto p1 = doc.pageLines(1);
    EXPECT_EQ(p1[19].substr(0, 62),
              "012 BOI       124,50 136,00 260,50 124,50 136,00 260,50 17,37 ");
}

TEST_F(Abate, CabecalhoDoLoteDoDetalhe) {
    // The order detail hands over its own header record: its rancher, property and city.
    db::Query cab(s(), "Q_PesagemCarcaca");
    cab.sql().setText(SqlPesagemCarcaca());
    cab.paramByName("ID_LOTE_ABATE").setAsFloat(10);
    cab.open();
    ASSERT_FALSE(cab.isEmpty());
    executa("UPDATE zempo_ven.entidade SET nome = 'OUTRO NOME' WHERE id_entidade = 101");
    ASSERT_TRUE(ImprimeRomaneioAbate(doc, s(), false, dir.file("i.txt"), 10, &cab));
    EXPECT_EQ(doc.pageLines(1)[3].substr(0, 31), "PECUARISTA: JOSE CARLOS MENEZES");
    EXPECT_EQ(doc.fonteTamanhoPadrao(), 10);
}

TEST_F(Abate, BotaoDaListaImprimeOsNovosLayouts) {
    struct Caso {
        const char* valor;
        std::function<bool(print::TextPrinter&, const std::string&)> membro;
    } casos[] = {
        {"layout_g",
         [this](print::TextPrinter& d, const std::string&) {
             printModeRomaneio(d, 80, [&] { ImprimeRomaneioDuasColunas(d, s(), 10); });
             return true;
         }},
        {"LAYOUT_I",
         [this](print::TextPrinter& d, const std::string& f) {
             return ImprimeRomaneioAbate(d, s(), true, f, 10, nullptr);
         }},
        {"LAYOUT_J",
         [this](print::TextPrinter& d, const std::string& f) {
             return ImprimeRomaneioAbateDesconto(d, s(), true, f, 10);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        executa("UPDATE zempo.config_zempo SET layout_romaneio_ordem_compra = :v",
                {{"v", Value(std::string(c.valor))}});
        std::string saida;
        print::TextPrinter::setSetupHandler([&saida](print::TextPrinter&) {
            print::TextOutput o;
            o.kind = print::TextOutput::TextFile;
            o.fileName = saida;
            return std::optional<print::TextOutput>(o);
        });
        // The member run by itself, its set-up answered with a file...
        saida = dir.file("membro.txt");
        print::TextPrinter proprio;
        ASSERT_TRUE(c.membro(proprio, saida));
        // ... and the list button of the order detail.
        saida = dir.file("botao.txt");
        db::Query cab(s(), "Q_PesagemCarcaca");
        cab.sql().setText(SqlPesagemCarcaca());
        cab.paramByName("ID_LOTE_ABATE").setAsFloat(10);
        db::Query linhas(s(), "Q_Principal");
        linhas.sql().setText(SqlPrincipal());
        linhas.paramByName("ID_LOTE_ABATE").setAsFloat(10);
        bool outros = false;
        ContextoRomaneio ctx{
            doc, s(), cab, linhas, 10, 1, [&](MembroRomaneio, double) { outros = true; }};
        ASSERT_TRUE(ImprimeRomaneioLote(ctx));
        EXPECT_FALSE(outros);
        EXPECT_FALSE(doc.aberto());
        const std::string botao = leArquivo(dir.file("botao.txt"));
        EXPECT_FALSE(botao.empty());
        EXPECT_EQ(botao, leArquivo(dir.file("membro.txt")));
    }
}

// Weights of three places whose binary sums lie just below the half cent (120,105 + 129,85 is
// 249,95499... in binary): the line and the summary print their decimal sum, 249,96.
TEST_F(Abate, SomasDePesosDeTresCasas) {
    executa("DELETE FROM zempo_pec.carcaca_pesagem");
    insere({1, 120.105, 129.85, 1, 10});
    insere({2, 120.105, 119.10, 1, 10});
    for (const bool desconto : {false, true}) {
        SCOPED_TRACE(desconto ? "LAYOUT_J" : "LAYOUT_I");
        const std::string texto = arquivo(desconto);
        const auto p1 = doc.pageLines(1);
        EXPECT_EQ(p1[9].substr(0, 35), "001 BOI       120,11 129,85 249,96 ") << texto;
        EXPECT_EQ(p1[10].substr(0, 35), "002 BOI       120,11 119,10 239,21 ") << texto;
        // 249,955 + 239,205 kg gross, in the class's row and in the total.
        EXPECT_NE(texto.find("0002 0489,16"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("0489,15"), std::string::npos) << texto;
    }
}

TEST_F(Abate, FalhaFechaODocumento) {
    // A failing statement reaches the caller after the document is closed.
    executa("DROP TABLE zempo_pec.parametros");
    EXPECT_ANY_THROW(ImprimeRomaneioAbateDesconto(doc, s(), false, dir.file("x.txt"), 10));
    EXPECT_FALSE(doc.aberto());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("x.txt"))));
    EXPECT_EQ(doc.fonteTamanhoPadrao(), 10);
}

}  // namespace
}  // namespace zempo::abate_test
