// The sales contracts read with an order (each value in its currency's mask) and the ICMS guides
// of its entry invoices with their footers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/format.h"
#include "platform/ui/pages.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// Order 1 gets guides and order 2 none, so one set of rows serves both the filled and the empty
// page. Contracts are added only by the test that reads them.
class ContratoGuiaTest : public DetalheOrdemCompraTest {
protected:
    ContratoGuiaTest() {
        insere({1});
        insere({2});
        for (const char* sql : {
                 "UPDATE zempo_pec.parametro_ordem_compra_gado SET informar_guia_recolhimento = 1 "
                 "WHERE codigo_empresa = 1",
                 "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, uf) "
                 "VALUES (102, 102, '  MARIA DAS DORES  ', 1, 'MG')",
                 "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
                 "VALUES (1101, 101, 'JOSE CARLOS MENEZES')",
                 "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
                 "VALUES (1102, 102, 'MARIA DAS DORES')",
                 // Its entity is gone: a supplier without entity.
                 "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
                 "VALUES (1103, 999, 'SEM ENTIDADE')",
                 "INSERT INTO zempo_nfe.nota_fiscal (id_nota_fiscal) VALUES (81)",
                 "INSERT INTO zempo_nfe.nota_fiscal (id_nota_fiscal) VALUES (82)",
                 "INSERT INTO zempo_nfe.nota_fiscal (id_nota_fiscal) VALUES (84)",
             })
            executa(sql);
        // Entry invoices: 501 and 502 listed; 503 has no electronic invoice; 504 a supplier
        // without entity.
        const struct {
            // An empty db::Value in nfe is stored as null, which is how invoice 503 goes without
            // an electronic invoice.
            int sequencial, numero, fornecedor;
            db::Value nfe;
            double icms;
        } notas[] = {{501, 9002, 1101, 81, 1000.5},
                     {502, 9001, 1102, 82, 200},
                     {503, 9003, 1101, {}, 300},
                     {504, 9004, 1103, 84, 400}};
        for (const auto& n : notas) {
            executa(
                "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                "nota_entrada, codigo_fornecedor, valor_icms, id_nota_fiscal) VALUES (:s, 1, :n, "
                ":f, :i, :e)",
                {{"s", n.sequencial},
                 {"n", n.numero},
                 {"f", n.fornecedor},
                 {"i", n.icms},
                 {"e", n.nfe}});
            // The guide takes the invoice's sequence number as its own id, and all belong to order
            // 1. The operation code 1101.9 has a fraction on purpose: the listing must show 1101,
            // cut and not rounded to 1102.
            executa(
                "INSERT INTO zempo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, "
                "id_ordem_compra_gado, sequencial_nota_entrada, codigo_natureza_operacao, "
                "numero_guia, valor_pagamento, frete, icms_pauta, taxa, aproveitamento) VALUES "
                "(:s, 1, :s, 1101.9, 'G' || :s, 10.25, 1, 2, 3, -4)",
                {{"s", n.sequencial}});
        }
    }

public:
    // Public because PrintTo, a free function outside the fixture, has to name this type.
    struct Linha {
        int nota;
        int pecuarista;
        std::string nome, uf;
        int cfop;
        // Lets whole vectors of rows be compared in one expectation.
        bool operator==(const Linha&) const = default;
    };

protected:
    // Walks the query from its first record to the end and leaves the cursor there, so a caller
    // that needs a given record must position it again.
    static std::vector<Linha> linhas(db::Query& q) {
        std::vector<Linha> v;
        for (q.first(); !q.eof(); q.next())
            v.push_back({int(q.fieldByName("NOTA_ENTRADA").asInteger()),
                         int(q.fieldByName("CODIGO_PECUARISTA").asInteger()),
                         q.fieldByName("NOME_PECUARISTA").asString(),
                         q.fieldByName("UF").asString(), int(q.fieldByName("CFOP").asInteger())});
        return v;
    }
};

// Found by googletest through the argument's namespace; a failed comparison then prints rows like
// 9001/102/MARIA DAS DORES/MG/1101 instead of raw bytes.
void PrintTo(const ContratoGuiaTest::Linha& l, std::ostream* os) {
    *os << l.nota << "/" << l.pecuarista << "/" << l.nome << "/" << l.uf << "/" << l.cfop;
}

TEST_F(ContratoGuiaTest, GuiasComNotaEletronicaEEntidadeDoFornecedor) {
    altera(1, [&](Detalhe& d) {
        ASSERT_TRUE(d.TbS_GuiaRecolhimentoICMS->tabVisible());
        db::Query& q = *d.Qr_OrdemComprasGuia;
        ASSERT_TRUE(q.active());
        // Invoice 9001 comes before 9002 although its sequence number, 502, is the higher one. The
        // supplier's name loses the spaces around it, and 503 and 504 do not appear.
        EXPECT_EQ(linhas(q), (std::vector<Linha>{{9001, 102, "MARIA DAS DORES", "MG", 1101},
                                                 {9002, 101, "JOSE CARLOS MENEZES", "SP", 1101}}));
        d.PageControl2->setActivePage(d.TbS_GuiaRecolhimentoICMS);
        ui::DataGrid& g = *d.DBGridGuiaRecolhimento;
        EXPECT_TRUE(g.readOnly());
        // Footers add up the two listed guides only: ICMS is 1000.50 + 200 = 1.200,50, where all
        // four would give 1.900,50. Payment is 2 x 10.25 = 20,50, and the negative APROVEITAMENTO
        // keeps its sign, 2 x -4 = -8,00.
        const struct {
            const char* campo;
            const char* rodape;
        } rodapes[] = {{"VALOR_ICMS", "1.200,50"}, {"VALOR_PAGAMENTO", "20,50"},
                       {"FRETE", "2,00"},          {"ICMS_PAUTA", "4,00"},
                       {"TAXA", "6,00"},           {"APROVEITAMENTO", "-8,00"}};
        for (const auto& r : rodapes) {
            SCOPED_TRACE(r.campo);
            // Footers are addressed by column index, so the index is looked up by field name and
            // the test does not depend on the column order.
            const int coluna = g.columnByField(r.campo)->index();
            EXPECT_EQ(g.footerText(coluna), r.rodape);
            EXPECT_EQ(q.fieldByName(r.campo).displayFormat(), "##,###,##0.00");
        }
    });
}

// No guides is different from no page: the query is open but empty, and the footers read "0,00"
// instead of staying blank.
TEST_F(ContratoGuiaTest, OrdemSemGuiasTemRodapesZerados) {
    altera(2, [&](Detalhe& d) {
        ASSERT_TRUE(d.Qr_OrdemComprasGuia->active());
        EXPECT_TRUE(d.Qr_OrdemComprasGuia->isEmpty());
        ui::DataGrid& g = *d.DBGridGuiaRecolhimento;
        for (const char* campo : {"VALOR_ICMS", "VALOR_PAGAMENTO", "APROVEITAMENTO"})
            EXPECT_EQ(g.footerText(g.columnByField(campo)->index()), "0,00") << campo;
    });
}

// With the parameter at 0 the page is hidden and its query is not even opened. The update runs
// before altera because the detail must find the value when it opens.
TEST_F(ContratoGuiaTest, SemParametroAGuiaNaoAbre) {
    executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET informar_guia_recolhimento = 0");
    altera(1, [&](Detalhe& d) {
        EXPECT_FALSE(d.TbS_GuiaRecolhimentoICMS->tabVisible());
        EXPECT_FALSE(d.Qr_OrdemComprasGuia->active());
    });
}

// Contract 72 is linked to the order before 71 but is expected second, so the list does not follow
// the order of the links. Its mask turns 1234.5 into "US$ 1.234,50".
TEST_F(ContratoGuiaTest, ContratosComAMascaraDaMoeda) {
    for (const char* sql : {
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao, mascara) VALUES (2, "
             "'DOLAR', '\"US$ \"#,0.00')",
             "INSERT INTO zempo_fin.cliente (codigo_cliente, razao_social) VALUES (5, 'CLIENTE "
             "SA')",
             "INSERT INTO zempo_fin.representante (codigo_representante, razao_social) VALUES (6, "
             "'TRADER SA')",
             "INSERT INTO zempo_pcp.contrato (id_contrato, descricao, valor, situacao, tipo, "
             "codigo_moeda, codigo_cliente, trader) VALUES (72, 'EXPORTACAO', 1234.5, 4, 'E', 2, "
             "5, 6)",
             // REAL (1) has no mask.
             "INSERT INTO zempo_pcp.contrato (id_contrato, descricao, valor, situacao, tipo, "
             "codigo_moeda) VALUES (71, 'INTERNO', 98765.4, 9, 'X', 1)",
             "INSERT INTO zempo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, "
             "id_ordem_compra_gado, id_contrato) VALUES (1, 1, 72)",
             "INSERT INTO zempo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, "
             "id_ordem_compra_gado, id_contrato) VALUES (2, 1, 71)",
         })
        executa(sql);
    altera(1, [&](Detalhe& d) {
        db::Query& q = *d.Q_ContratoVenda;
        ASSERT_TRUE(q.active());
        ASSERT_EQ(q.recordCount(), 2);
        // Contract 71 has state 9 and type X, which have no description and come out as empty
        // text, as do its absent client and trader. Contract 72 has 4 and E, shown as "Concluído"
        // and "Exportação".
        const struct {
            int contrato;
            const char *valor, *situacao, *tipo, *cliente, *trader;
        } casos[] = {{71, "98.765,40", "", "", "", ""},
                     {72, "US$ 1.234,50", "Concluído", "Exportação", "CLIENTE SA", "TRADER SA"}};
        q.first();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.contrato);
            EXPECT_EQ(q.fieldByName("ID_CONTRATO").asInteger(), c.contrato);
            EXPECT_EQ(q.fieldByName("VALOR").displayText(), c.valor);
            EXPECT_EQ(q.fieldByName("SITUACAO_CONTRATO").asString(), c.situacao);
            EXPECT_EQ(q.fieldByName("TIPO_CONTRATO").asString(), c.tipo);
            EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_CLIENTE").asString(), c.cliente);
            EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_REPRESENTANTE").asString(), c.trader);
            q.next();
        }
        // The loop's last next() had no record to move to, so the fields still read contract 72,
        // the last one.
        EXPECT_EQ(q.fieldByName("MASCARA_MOEDA").asString(), "\"US$ \"#,0.00");
        q.first();
        // Contract 71's currency has no mask of its own, so the query supplies ",0.00", which
        // gives 98.765,40 above.
        EXPECT_EQ(q.fieldByName("MASCARA_MOEDA").asString(), ",0.00");
    });
}

}  // namespace
}  // namespace zempo::lista_oc_test
