// The smaller rules of the order detail: adding items to an approved or received order, the
// discount tables of a lot released for invoicing, the settlement button, the negotiation data
// and the header of an order of a company that approves its orders.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/habilita_fixture.h"

namespace zempo::habilita_test {
namespace {

using db::Value;

TEST_F(HabilitaTest, ItemsOfAnApprovedOrReceivedOrderFollowTheQuotaOrSpeciesCheck) {
    const struct {
        const char* situacao;
        int cota;     // VALIDAR_COTA_OC of the purchase-order parameters
        int especie;  // VALIDAR_ESPECIE_NEGOCIADA_OC of the company's parameters
        bool inclui;
    } casos[] = {
        {"PE", 1, 1, false}, {"FE", 1, 1, false}, {"CA", 1, 1, false}, {"AC", 1, 1, false},
        {"AP", 1, 0, true},  {"AP", 2, 0, false}, {"AP", 0, 1, true},  {"AP", 0, 0, false},
        {"RE", 1, 0, true},  {"RE", 2, 1, true},  {"RE", 0, 0, false},
    };
    insere({1, "PE"});
    naDetalhe(1, [&](TF_OrdemCompraDetalhe& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message()
                         << c.situacao << " cota " << c.cota << " especie " << c.especie);
            parametroCompra(1, "validar_cota_oc", c.cota);
            parametro(1, "validar_especie_negociada_oc", c.especie);
            releConsultas(d);
            defineSituacao(d, c.situacao);
            EXPECT_EQ(d.habilitaBotaoInclui(), c.inclui);
        }
    });
}

// Both discount-table buttons go off when the current lot (the first) is released for
// invoicing, whatever the state would give them.
TEST_F(HabilitaTest, ReleasedLotTurnsTheDiscountTablesOff) {
    const struct {
        int ordem;
        const char* situacao;
        std::vector<const char*> lotes;  // further columns of each lot, in sequence
        char desconto;
    } casos[] = {
        {1, "PE", {}, '1'},
        {2, "PE", {""}, '1'},
        {3, "PE", {"data_liberacao_fat = TRUNC(SYSDATE)"}, '0'},
        {4, "PE", {"data_liberacao_fat_wf = TRUNC(SYSDATE)"}, '0'},
        {5, "PE", {"", "data_liberacao_fat = TRUNC(SYSDATE)"}, '1'},
        {6, "CA", {"data_liberacao_fat = TRUNC(SYSDATE)"}, '0'},
        {7, "AP", {"data_liberacao_fat = TRUNC(SYSDATE)"}, '0'},
        {8, "AP", {""}, '1'},
    };
    direitos(false, true);
    int idLote = 100;
    for (const auto& c : casos) {
        insere({c.ordem, c.situacao});
        for (const char* colunas : c.lotes) lote(++idLote, c.ordem, colunas);
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        naDetalhe(c.ordem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(estado({d.btnIncluirTabelaDesconto, d.btnAlterarTabelaDesconto}), c.desconto);
        });
    }
}

// "Acerto": only with the system setting gera_faturamento_ordem_compra = 1; off without
// complete lot prices or without a settlement with entry invoices; on for a calculated order
// whose settlement group of the lowest invoice is closed; otherwise as it was. Checked as
// shown (the design state is off) and by the rule run again with the button on.
TEST_F(HabilitaTest, SettlementButton) {
    struct Acerto {
        int encerrado, nota;  // nota 0: the settlement has no entry invoice
    };
    const struct {
        const char* nome;
        int gera;
        const char* situacao;
        // The lot's price line: every column the settlement needs, or one of them missing
        // (a column set to NULL); nullptr: no price line.
        const char* precoSemColuna;
        std::vector<Acerto> acertos;
        char acerto;  // '1' on, '0' off, '-' as it was
    } casos[] = {
        {"setting off", 0, "AC", "", {{1, 9}}, '-'},
        {"no price line", 1, "AC", nullptr, {{1, 9}}, '0'},
        {"price line without a unit value", 1, "AC", "valor_unitario", {{1, 9}}, '0'},
        {"price line without the tax species", 1, "AC", "especie_pauta", {{1, 9}}, '0'},
        {"price line without the invoice species", 1, "AC", "id_especie_gado_nota", {{1, 9}}, '0'},
        {"price line without a discount", 1, "AC", "desconto", {{1, 9}}, '0'},
        {"price line without net weight", 1, "AC", "peso_liquido", {{1, 9}}, '0'},
        {"no settlement", 1, "AC", "", {}, '0'},
        {"settlement without invoices", 1, "AC", "", {{1, 0}}, '0'},
        {"closed settlement", 1, "AC", "", {{1, 9}}, '1'},
        {"open settlement", 1, "AC", "", {{0, 9}}, '-'},
        {"open group has the lower invoice", 1, "AC", "", {{0, 5}, {1, 9}}, '-'},
        {"closed group has the lower invoice", 1, "AC", "", {{1, 3}, {0, 7}}, '1'},
        {"approved order", 1, "AP", "", {{1, 9}}, '-'},
        {"received order", 1, "RE", "", {{1, 9}}, '-'},
    };
    int ordem = 0, idAcerto = 1000;
    for (const auto& c : casos) {
        insere({++ordem, c.situacao});
        lote(100 + ordem, ordem);
        if (c.precoSemColuna) {
            session->execute(
                "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
                "quantidade, peso, peso_liquido, desconto, valor_unitario, id_especie_gado_nota, "
                "especie_pauta) VALUES (:id, :id, 10, 2400, 2400, 0, 310.5, 1, 1)",
                {{"id", Value(100 + ordem)}});
            if (*c.precoSemColuna)
                session->execute(std::string("UPDATE zempo_pec.lote_abate_preco SET ") +
                                     c.precoSemColuna + " = NULL WHERE id_lote_abate_preco = :id",
                                 {{"id", Value(100 + ordem)}});
        }
        for (const Acerto& a : c.acertos)
            insereAcerto(++idAcerto, ordem, 0, a.encerrado, 0, a.nota);
    }
    ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        config("gera_faturamento_ordem_compra", c.gera);
        // A line without net weight also disagrees with its weighing when the screen closes.
        if (c.precoSemColuna && std::string(c.precoSemColuna) == "peso_liquido")
            messages.answerWhen("peso(s) divergente(s)", ui::MessageButton::No);
        naDetalhe(++ordem, [&](TF_OrdemCompraDetalhe& d) {
            const bool mostrado = d.btnAcerto->isEnabled();
            d.btnAcerto->setEnabled(true);
            d.AtivaBotoes(*d.MainTable);
            const char depois = estado({d.btnAcerto});
            const char observado = mostrado ? '1' : depois == '1' ? '-' : '0';
            EXPECT_EQ(observado, c.acerto);
        });
    }
}

// The negotiation data follow the argument; the supplier, property and slaughter responsible
// follow whether a lot's slaughter schedule is closed, as do the advances (open only then).
TEST_F(HabilitaTest, NegotiationDataAndTheClosedSchedule) {
    const struct {
        bool libera, escalaFechada;
    } casos[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    insere({1, "PE"});
    lote(100, 1);
    naDetalhe(1, [&](TF_OrdemCompraDetalhe& d) {
        auto* adiantamento = new ui::ToolButton(d.Panel40, "btnAdiantamentoTeste", "Incluir");
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message()
                         << "libera " << c.libera << " escala " << c.escalaFechada);
            session->execute(c.escalaFechada ? "UPDATE zempo_pec.lote_abate SET data_fechamento "
                                               "= TRUNC(SYSDATE)"
                                             : "UPDATE zempo_pec.lote_abate SET data_fechamento "
                                               "= NULL");
            d.liberaDadosNegociacao(c.libera);
            const char libera = c.libera ? '1' : '0';
            const char fornecedor = c.escalaFechada ? '0' : '1';
            EXPECT_EQ(estado({d.DBEdit1, d.SpeedButton12}), libera);
            EXPECT_EQ(estado({d.DBEdit2, d.SpeedButton9, d.DBEdit3, d.SpeedButton10,
                              d.DBEDT_ResponsavelAbate, d.BTN_ResponsavelAbate}),
                      fornecedor);
            EXPECT_EQ(
                estado({d.DBEdit4, d.b_moeda, d.AdrockDBDateTimeEdit1, d.AdrockDBDateTimeEdit2,
                        d.cxDBRadioGroup1, d.DBEdt_Procedencia, d.b_destino_abate, d.DBCheckBox2,
                        d.cxDBRadioGroupNegociacao, d.DBCheckBox4, d.DBCheckBox1, d.SpeedButton15,
                        d.SpeedButton16, d.edtPesoOrigem, d.edtRendimentoNegociado, d.edtLucroLote,
                        d.edtReducaoCusto}),
                libera);
            auto cor = [](bool ligado) {
                return ligado ? ui::colors::window() : ui::colors::menu();
            };
            for (ui::DBEdit* e : {d.DBEdit1, d.DBEdit4, d.DBEdt_Procedencia})
                EXPECT_EQ(e->color(), cor(c.libera)) << e->objectName().toStdString();
            for (ui::DBEdit* e : {d.DBEdit2, d.DBEDT_ResponsavelAbate, d.DBEdit3})
                EXPECT_EQ(e->color(), cor(!c.escalaFechada)) << e->objectName().toStdString();
            for (ui::DBNumberEdit* e :
                 {d.edtPesoOrigem, d.edtRendimentoNegociado, d.edtLucroLote, d.edtReducaoCusto})
                EXPECT_EQ(e->color(), c.libera ? ui::colors::window() : ui::colors::buttonFace())
                    << e->objectName().toStdString();
            EXPECT_EQ(estado({adiantamento}), c.escalaFechada ? '1' : '0');
        }
    });
}

// The header of an order: changed only in a company that approves its orders.
TEST_F(HabilitaTest, SupplierFieldsOnlyWhereOrdersAreApproved) {
    const struct {
        int aprovacao;
        bool habilita;
        char depois;  // each case starts from the opposite state
    } casos[] = {{1, true, '1'}, {1, false, '0'}, {0, true, '0'}, {0, false, '1'}};
    insere({1, "PE"});
    naDetalhe(1, [&](TF_OrdemCompraDetalhe& d) {
        const std::initializer_list<QWidget*> cabecalho = {d.DBEdit1,
                                                           d.SpeedButton12,
                                                           d.DBEdit2,
                                                           d.SpeedButton9,
                                                           d.DBEdit3,
                                                           d.SpeedButton10,
                                                           d.DBEDT_ResponsavelAbate,
                                                           d.BTN_ResponsavelAbate};
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << c.aprovacao << " " << c.habilita);
            parametro(1, "aprovacao_ordem_compra", c.aprovacao);
            releConsultas(d);
            for (QWidget* w : cabecalho) w->setEnabled(!c.habilita);
            d.HabilitaCamposFornecedor(c.habilita);
            EXPECT_EQ(estado(cabecalho), c.depois);
        }
    });
}

}  // namespace
}  // namespace zempo::habilita_test
