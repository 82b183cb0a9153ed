// The locks the order detail applies when it is shown: the list's consultation mode, the
// closed slaughter schedule, the settled lot and the approved order; and the TAC and origin
// monitoring set-up.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/control.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/habilita_fixture.h"

namespace zempo::habilita_test {
namespace {

using db::Value;

std::vector<ui::MenuItem*> itensDosMenus(TF_OrdemCompraDetalhe& d) {
    return {d.Detalhe1,  d.Detalhe2,  d.MenuItem7, d.Detalhes1, d.Adiciona1, d.Adiciona2,
            d.Adiciona4, d.Adiciona5, d.Modifica1, d.Modifica2, d.Modifica4, d.MenuItem12,
            d.Exclui1,   d.Exclui2,   d.Exclui4,   d.Exclui5};
}

TEST_F(HabilitaTest, ConsultationModeLeavesOnlyTheExit) {
    insere({1, "PE"});
    abreListaNaLinha().form = "C";
    naDetalhe(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(estado({d.B_Sair}), '1');
        EXPECT_EQ(estado({d.B_Novo, d.B_Grava, d.SpeedButton25, d.SpeedButton28, d.SpeedButton6,
                          d.SpeedButton15, d.btnIncluirTabelaDesconto, d.b_moeda, d.btnAcerto,
                          d.btnImprimeListaPesagem, d.AdrockDBDateTimeEdit1,
                          d.AdrockDBDateTimeEdit2, d.cxDBRadioGroup1, d.cxDBRadioGroupNegociacao,
                          d.DBCheckBox2, d.DBCheckBox4, d.DBCheckBox1}),
                  '0');
        // Edits stay enabled but take no typing.
        for (ui::DBEdit* e : {d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit4, d.DBEdt_Procedencia}) {
            EXPECT_EQ(estado({e}), '1') << e->objectName().toStdString();
            EXPECT_TRUE(e->readOnly()) << e->objectName().toStdString();
        }
        for (ui::MenuItem* m : itensDosMenus(d))
            EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
        if (d.MainTable->isEditing()) d.MainTable->cancel();
        EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
        EXPECT_FALSE(d.isVisible());
    });
}

// Order in edit with the setting gera_faturamento_ordem_compra = 0: a closed schedule locks
// the supplier, property and slaughter responsible; a closed, live settlement of the current
// lot locks the whole screen and the payment grid. With the setting on neither applies.
TEST_F(HabilitaTest, ScheduleAndSettledLotLocks) {
    const struct {
        const char* nome;
        int gera;
        bool escalaFechada;
        int acertoEncerrado, acertoCancelado;  // -1: no settlement of the lot
        char fornecedor;                       // supplier, property, responsible, searches
        bool consulta;                         // the consultation lock
    } casos[] = {
        {"nothing closed", 0, false, -1, 0, '1', false},
        {"closed schedule", 0, true, -1, 0, '0', false},
        {"closed schedule and settlement", 0, true, 1, 0, '0', true},
        {"closed settlement", 0, false, 1, 0, '1', true},
        {"open settlement", 0, false, 0, 0, '1', false},
        {"cancelled settlement", 0, true, 1, 1, '0', false},
        {"setting on", 1, true, 1, 0, '1', false},
    };
    parametro(1, "aprovacao_ordem_compra", 0);
    int ordem = 0;
    for (const auto& c : casos) {
        insere({++ordem, "PE"});
        lote(100 + ordem, ordem, c.escalaFechada ? "data_fechamento = TRUNC(SYSDATE)" : "");
        if (c.acertoEncerrado >= 0)
            insereAcerto(1000 + ordem, ordem, 100 + ordem, c.acertoEncerrado, c.acertoCancelado);
    }
    ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        config("gera_faturamento_ordem_compra", c.gera);
        naDetalhe(++ordem, [&](TF_OrdemCompraDetalhe& d) {
            // The consultation lock leaves edits enabled (read-only) and turns buttons off.
            EXPECT_EQ(estado({d.DBEdit2, d.DBEdit3, d.DBEDT_ResponsavelAbate}), c.fornecedor);
            EXPECT_EQ(estado({d.SpeedButton9, d.SpeedButton10, d.BTN_ResponsavelAbate}),
                      c.consulta ? '0' : c.fornecedor);
            EXPECT_EQ(estado({d.B_Grava, d.SpeedButton25}), c.consulta ? '0' : '1');
            EXPECT_EQ(estado({d.B_Sair}), '1');
            EXPECT_EQ(d.DBEdit1->readOnly(), c.consulta);
            EXPECT_EQ(d.DBGrid14->readOnly(), c.consulta);
        });
    }
}

// The approved-order lock of the show, run on the shown detail from everything on and from
// everything off ('-': left as it was). Unlike the state rule it never opens the payment forms.
TEST_F(HabilitaTest, ApprovedOrderLock) {
    const struct {
        const char* nome;
        const char* situacao;
        int aprovacao, bloqueio, especie;
        bool loteAcertado;  // the current lot has a closed settlement
        // I item add, A item alter and delete, H header, P payment add and delete,
        // G payment grid editable, T both dates, N slaughter type, "Pesar no Balanção",
        // weight kind, currency edit and button.
        const char* esperado;
    } casos[] = {
        {"pending", "PE", 1, 0, 0, false, "-------"},
        {"closed, no approval in use", "FE", 0, 0, 0, false, "-------"},
        {"closed", "FE", 1, 0, 0, false, "000-001"},
        {"approved", "AP", 1, 0, 0, false, "0000001"},
        {"approved, negotiation blocked", "AP", 1, 1, 0, false, "0000010"},
        {"closed, negotiation blocked", "FE", 1, 1, 0, false, "0000010"},
        {"received", "RE", 1, 0, 0, false, "000-001"},
        {"received, settled lot", "RE", 1, 0, 0, true, "0000001"},
        {"received, species kept", "RE", 1, 0, 1, false, "100-001"},
    };
    insere({1, "PE"});
    lote(100, 1);
    naDetalhe(1, [&](TF_OrdemCompraDetalhe& d) {
        const Grupos grupos = {
            {d.SpeedButton6},
            {d.SpeedButton11, d.SpeedButton13},
            {d.DBEdit1, d.SpeedButton12, d.DBEdit2, d.SpeedButton9, d.DBEdit3, d.SpeedButton10,
             d.DBEDT_ResponsavelAbate, d.BTN_ResponsavelAbate},
            {d.SpeedButton15, d.SpeedButton16},
            {},
            {d.AdrockDBDateTimeEdit1, d.AdrockDBDateTimeEdit2},
            {d.cxDBRadioGroup1, d.DBCheckBox2, d.cxDBRadioGroupNegociacao, d.DBEdit4, d.b_moeda},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            session->execute("DELETE FROM zempo_pec.acerto_lote");
            session->execute("DELETE FROM zempo_pec.acerto");
            if (c.loteAcertado) insereAcerto(1000, 1, 100, 1);
            parametro(1, "aprovacao_ordem_compra", c.aprovacao);
            parametro(1, "bloq_negociacao_oc_aprovada", c.bloqueio);
            parametro(1, "validar_especie_negociada_oc", c.especie);
            releConsultas(d);
            defineSituacao(d, c.situacao);
            EXPECT_EQ(sobreBase(d, grupos, [&](bool) { d.BloqueioOrdemAprovada(); }), c.esperado);
        }
    });
}

// The TAC panel, the receiving-property page and the monitoring tab follow the company's
// origin-monitoring integration; the TAC numbers are typed only while the order is pending;
// the monitoring reads the order's main and receiving property under scratch key 25.
TEST_F(HabilitaTest, MonitoringAndTacByTheIntegrationParameter) {
    const struct {
        int ordem;
        int integracao;  // UTILIZA_INTEGRACAO_NICEPLANET
        const char* situacao;
        int recebimento;  // ID_PROPRIEDADE_RURAL_RECEB
        std::vector<int> chaves;
    } casos[] = {
        {1, 0, "PE", 302, {}},
        {2, 1, "PE", 0, {301}},
        {3, 1, "FE", 302, {301, 302}},
    };
    session->execute(
        "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) "
        "VALUES (302, 101, 'FAZENDA BOA VISTA')");
    for (const auto& c : casos) {
        insere({c.ordem, c.situacao});
        ordem(c.ordem, "id_propriedade_rural_receb", Value(c.recebimento));
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        parametroCompra(1, "utiliza_integracao_niceplanet", c.integracao);
        session->execute("DELETE FROM zempo.clausula_in");
        naDetalhe(c.ordem, [&](TF_OrdemCompraDetalhe& d) {
            const bool ligada = c.integracao == 1;
            EXPECT_EQ(ui::visibleFlag(d.pnlNumeroMonitoramentoTac), ligada);
            EXPECT_EQ(d.tbPropriedadeRecebimento->tabVisible(), ligada);
            EXPECT_EQ(d.tabMonitoramento->tabVisible(), ligada);
            EXPECT_EQ(estado({d.DBEditNumeroMonitoramentoTac, d.DBEditNumeroMonitTacReceb}),
                      std::string(c.situacao) == "PE" ? '1' : '0');
            std::vector<int> chaves;
            auto st = session->prepare(
                "SELECT numero FROM zempo.clausula_in WHERE chave = 25 ORDER BY numero");
            for (st->execute(); st->hasRow(); st->next())
                chaves.push_back(int(st->value(0).asInteger()));
            EXPECT_EQ(chaves, c.chaves);
        });
    }
}

// A new order has no property yet: with the integration on the screen opens without a
// failure and hands no property to the monitoring.
TEST_F(HabilitaTest, NewOrderWithTheMonitoringIntegration) {
    parametroCompra(1, "utiliza_integracao_niceplanet", 1);
    novo([&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.tabMonitoramento->tabVisible());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo.clausula_in WHERE chave = 25"), 0);
        if (lista->MainTable->isEditing()) lista->MainTable->cancel();
    });
    EXPECT_EQ(messages.texts(), QStringList());
}

}  // namespace
}  // namespace zempo::habilita_test
