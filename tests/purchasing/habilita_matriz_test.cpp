// The state rule of the order detail: for each situation, modification, right and company
// parameter, which state buttons are on with which hint and glyph, and what the items, payment
// forms, discount tables, header and negotiation controls become.
//
// Each case runs the rule twice on the shown detail, once with every control it may touch
// switched on and once with all of them off (hints "?", no glyph), so that a control the rule
// leaves alone shows as '-' and one it sets shows its state.
#include <gtest/gtest.h>

#include <QIcon>
#include <QString>
#include <string>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/habilita_fixture.h"

namespace zempo::habilita_test {
namespace {

using db::Value;

// Glyphs and hints of Fechar, Cancelar and Aprovar.
std::string glifos(const TF_OrdemCompraDetalhe& d) {
    std::string s;
    for (const ui::ToolButton* b : {d.SpeedButton25, d.SpeedButton28, d.SpeedButton38})
        s += glifo(b);
    return s;
}

std::string dicas(const TF_OrdemCompraDetalhe& d) {
    return (d.SpeedButton25->hint() + " / " + d.SpeedButton28->hint() + " / " +
            d.SpeedButton38->hint())
        .toStdString();
}

const char* const kNenhumaDica = "? / ? / ?";

struct Caso {
    const char* nome;
    const char* situacao;
    Value modifica;  // ID_MODIFICA_OC
    // Rights of the user: cancel, approval permission of the company, discount tables.
    bool cancelar, aprovar, desconto;
    int aprovacao;  // APROVACAO_ORDEM_COMPRA
    int bloqueio;   // BLOQ_NEGOCIACAO_OC_APROVADA
    int especie;    // VALIDAR_ESPECIE_NEGOCIADA_OC (items of approved and received orders)
    // Fechar, Cancelar, Aprovar, Modificar: '1' on, '0' off, '-' left as it was.
    const char* botoes;
    // Glyphs of Fechar, Cancelar, Aprovar: F close, C cancel, A approve, R undo, '-' left.
    const char* glifos;
    const char* dicas;  // hints of Fechar / Cancelar / Aprovar
    // D discount tables, U futures, P payment add and delete, G payment grid editable,
    // I item add, A item alter and delete, H header (advisor, supplier, property, slaughter
    // responsible and their searches), T both dates, N slaughter type, "Pesar no Balanção",
    // weight kind, currency edit and button.
    const char* demais;
};

const char* const kPendente = "Fecha Ordem Compra / Cancela Aprovação / Aprova Ordem Compra";
const char* const kFechada = "Desfazer fechamento / Cancela Aprovação / Aprova Ordem Compra";
const char* const kCancelada = "Fecha Ordem Compra / Desfazer cancelamento / Aprova Ordem Compra";
const char* const kAprovada = "Fecha Ordem Compra / Cancela Aprovação / Desfazer aprovação";

TEST_F(HabilitaTest, StateRuleByTheSituationRightsAndParameters) {
    const Value nulo, zero(0), aberta(7);
    // clang-format off
    const Caso casos[] = {
        //                                         c  ap d   apr blq esp  FCAM    glyphs dicas        DUPGIAHTN
        {"PE with every right",       "PE", nulo,  1, 1, 1,  1,  0,  0,  "110-", "FCA", kPendente,  "111111---"},
        {"PE without rights",         "PE", nulo,  0, 0, 0,  0,  0,  0,  "110-", "FCA", kPendente,  "111111---"},
        {"FE, approved by the firm",  "FE", nulo,  1, 1, 1,  1,  0,  0,  "1110", "RCA", kFechada,   "101100001"},
        {"FE, negotiation blocked",   "FE", nulo,  0, 0, 0,  1,  1,  0,  "1000", "RCA", kFechada,   "000000010"},
        {"FE, no approval in use",    "FE", nulo,  1, 1, 1,  0,  0,  0,  "1100", "RCA", kFechada,   "10-------"},
        {"FE, modification 0",        "FE", zero,  1, 1, 1,  0,  0,  0,  "----", "---", kNenhumaDica, "---------"},
        {"FE, modification 0, firm",  "FE", zero,  1, 1, 1,  1,  0,  0,  "----", "---", kNenhumaDica, "--1100001"},
        {"FE in modification",        "FE", aberta, 1, 1, 0, 0,  0,  0,  "0100", "FCR", kFechada,   "001-11---"},
        {"FE in modification, firm",  "FE", aberta, 0, 1, 1, 1,  0,  0,  "0010", "FCR", kFechada,   "101100001"},
        {"FE in modification, block", "FE", aberta, 1, 1, 1, 1,  1,  0,  "0110", "FCR", kFechada,   "100000010"},
        {"CA without rights",         "CA", nulo,  0, 0, 0,  1,  0,  0,  "0100", "FRA", kCancelada, "10-------"},
        {"AC with every right",       "AC", nulo,  1, 1, 1,  1,  0,  0,  "0000", "FCA", kPendente,  "10-------"},
        {"AP with every right",       "AP", nulo,  1, 1, 1,  1,  0,  0,  "0111", "FCR", kAprovada,  "101100001"},
        {"AP without rights, block",  "AP", nulo,  0, 0, 0,  1,  1,  0,  "0001", "FCR", kAprovada,  "000000010"},
        {"AP, no approval in use",    "AP", nulo,  1, 1, 1,  0,  0,  0,  "0101", "FCR", kAprovada,  "10-------"},
        {"RE, species kept",          "RE", nulo,  1, 1, 1,  1,  0,  1,  "0001", "FCA", kPendente,  "101110001"},
        {"RE, no approval in use",    "RE", nulo,  1, 1, 0,  0,  0,  0,  "0001", "FCA", kPendente,  "00--01---"},
        {"unknown code",              "XX", nulo,  1, 1, 1,  1,  0,  0,  "----", "---", kNenhumaDica, "---------"},
    };
    // clang-format on
    insere({1, "PE"});
    naDetalhe(1, [&](TF_OrdemCompraDetalhe& d) {
        // Fechar, Cancelar, Aprovar, Modificar, then the "demais" column's groups.
        const Grupos grupos = {
            {d.SpeedButton25},
            {d.SpeedButton28},
            {d.SpeedButton38},
            {d.btnModificar},
            {d.btnIncluirTabelaDesconto, d.btnAlterarTabelaDesconto},
            {d.ckbNegociacaoMercadoFuturo},
            {d.SpeedButton15, d.SpeedButton16},
            {},
            {d.SpeedButton6},
            {d.SpeedButton11, d.SpeedButton13},
            {d.DBEdit1, d.SpeedButton12, d.DBEdit2, d.SpeedButton9, d.DBEdit3, d.SpeedButton10,
             d.DBEDT_ResponsavelAbate, d.BTN_ResponsavelAbate},
            {d.AdrockDBDateTimeEdit1, d.AdrockDBDateTimeEdit2},
            {d.cxDBRadioGroup1, d.DBCheckBox2, d.cxDBRadioGroupNegociacao, d.DBEdit4, d.b_moeda},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            direitos(c.cancelar, c.desconto);
            permissaoAprovacao(1, c.aprovar);
            parametro(1, "aprovacao_ordem_compra", c.aprovacao);
            parametro(1, "bloq_negociacao_oc_aprovada", c.bloqueio);
            parametro(1, "validar_especie_negociada_oc", c.especie);
            releConsultas(d);
            defineSituacao(d, c.situacao, c.modifica);

            std::string glifosPorBase[2], dicasPorBase[2];
            const std::string estados = sobreBase(d, grupos, [&](bool ligado) {
                for (ui::ToolButton* b : {d.SpeedButton25, d.SpeedButton28, d.SpeedButton38}) {
                    b->setHint("?");
                    b->setGlyph(QIcon());
                }
                d.AtivaBotoes(*d.MainTable);
                glifosPorBase[ligado] = glifos(d);
                dicasPorBase[ligado] = dicas(d);
            });
            EXPECT_EQ(estados.substr(0, 4), c.botoes);
            EXPECT_EQ(estados.substr(4), c.demais);
            EXPECT_EQ(glifosPorBase[0], glifosPorBase[1]);
            EXPECT_EQ(glifosPorBase[1], c.glifos);
            EXPECT_EQ(dicasPorBase[0], dicasPorBase[1]);
            EXPECT_EQ(dicasPorBase[1], c.dicas);
        }
    });
}

// The approval right is read for the order's own company when the rule runs, not taken from
// the list's reading for the company of its first line.
TEST_F(HabilitaTest, ApprovalRightIsReadForTheOrdersCompany) {
    const struct {
        int empresaComPermissao;
        bool aprovar;
    } casos[] = {{2, true}, {1, false}};
    insere({5, "FE", 0, 2, 3});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresaComPermissao);
        permissaoAprovacao(1, c.empresaComPermissao == 1);
        permissaoAprovacao(2, c.empresaComPermissao == 2);
        abreListaNaLinha(3);
        naDetalhe(5, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(estado({d.SpeedButton38}), c.aprovar ? '1' : '0');
        });
    }
}

// An order in FE whose modification was opened, through the show: close and modify off, the
// approve button with the undo glyph and the approve hint; without approval in use the items
// and payment forms are open again, with it the approved-order rules close the items and the
// header again and leave the payment forms to the negotiation block.
TEST_F(HabilitaTest, ClosedOrderInModificationAsShown) {
    const struct {
        int aprovacao, bloqueio;
        char itens, cabecalho, pagamento, datas;
    } casos[] = {
        {0, 0, '1', '1', '1', '1'},
        {1, 0, '0', '0', '1', '0'},
        {1, 1, '0', '0', '0', '1'},
    };
    insere({1, "FE"});
    ordem(1, "id_modifica_oc", Value(7));
    direitos(true, true);
    permissaoAprovacao(1, true);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.aprovacao << c.bloqueio);
        parametro(1, "aprovacao_ordem_compra", c.aprovacao);
        parametro(1, "bloq_negociacao_oc_aprovada", c.bloqueio);
        naDetalhe(1, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(estado({d.SpeedButton25, d.btnModificar}), '0');
            EXPECT_EQ(estado({d.SpeedButton28}), '1');
            EXPECT_EQ(estado({d.SpeedButton38}), c.aprovacao == 1 ? '1' : '0');
            EXPECT_EQ(glifo(d.SpeedButton38), 'R');
            EXPECT_EQ(d.SpeedButton38->hint(), "Aprova Ordem Compra");
            EXPECT_EQ(estado({d.SpeedButton6, d.SpeedButton11, d.SpeedButton13}), c.itens);
            EXPECT_EQ(estado({d.DBEdit1, d.SpeedButton12, d.DBEdit2, d.SpeedButton9, d.DBEdit3,
                              d.SpeedButton10, d.DBEDT_ResponsavelAbate, d.BTN_ResponsavelAbate}),
                      c.cabecalho);
            EXPECT_EQ(estado({d.SpeedButton15, d.SpeedButton16}), c.pagamento);
            EXPECT_EQ(estado({d.AdrockDBDateTimeEdit1, d.AdrockDBDateTimeEdit2}), c.datas);
        });
    }
}

}  // namespace
}  // namespace zempo::habilita_test
