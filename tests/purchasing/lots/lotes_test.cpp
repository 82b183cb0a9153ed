// The slaughter lots of an order on the detail's tab "Lotes Abate": the lot list's computed
// columns and its filter by weight kind, the lot group's buttons by the focused lot, the
// European-Union flag written at once, and the checks the schedule and the invoicing release
// run on lots.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;

// Sets up small plants of orders, receivings, pens and lots by direct SQL, then opens the order's
// detail on them and checks what the screen shows or refuses. A test first writes its rows with
// the helpers here and those of the base fixture, and only then calls altera, whose callback gets
// the opened detail. Pens hang on a receiving's item and carry the heads; weighings, closing and
// release dates are added to the lot. Where several cases share one test, each mostly takes its
// own order and lot numbers, so that the rows of one case do not weigh on the next. What was
// written is read back from the database after the detail has closed.
class LotesTest : public DetalheOrdemCompraTest {
protected:
    // Adds a second rancher with his own qualified property, distinct from the order's own owner
    // and property. A test can then tell from the name alone whether a value came through the
    // receiving (MARIA, SITIO BOA VISTA) or from the order itself (JOSE CARLOS, SANTA HELENA).
    LotesTest() {
        executa(
            "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
            "(102, 102, 'MARIA APARECIDA SOUZA', 1)");
        executa(
            "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
            "descricao, cep, habilitado_ue) VALUES (302, 102, 'SITIO BOA VISTA', '14790-000', 1)");
        // The state row supplies the long name that the lot list shows in NOMEUF beside the short
        // UF.
        executa("INSERT INTO zempo_mat.estado (uf, descricao) VALUES ('SP', 'SAO PAULO')");
    }
    // Sets how the order is priced: 1 by carcass weight, 0 by live weight. The row must already
    // exist, since this is a plain UPDATE, and the call belongs before altera so that the detail
    // opens on the new value.
    void pesoMorto(int ordem, int valor) {
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET peso_morto = :v WHERE "
            "id_ordem_compra_gado = :o",
            {{"v", valor}, {"o", ordem}});
    }
    // A receiving r of the order from the owner and property, with one item (r * 10) of BOI.
    void recebimento(int r, int ordem, int dono, int propriedade, int cabecas) {
        executa(
            "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_propriedade_rural, id_entidade_proprietario, quantidade) VALUES (:r, :o, :p, :d, "
            ":c)",
            {{"r", r}, {"o", ordem}, {"p", propriedade}, {"d", dono}, {"c", cabecas}});
        // The item's key is ten times the receiving's, so receiving 1 owns item 10 and receiving 2
        // item 20. Callers pass that key to curral, and the numbers between stay free for extra
        // items, such as the item 11 one test adds by hand.
        executa(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:i, :r, 1, :c)",
            {{"i", r * 10}, {"r", r}, {"c", cabecas}});
    }
    // A pen of the item; lote 0 leaves it outside any lot.
    void curral(int lote, int item, int cabecas, const std::string& numero = "C1") {
        // Lot 0 is turned into a null Value, so the column holds NULL and not a key of zero; the
        // check on unallocated pens depends on that difference.
        executa(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade, quantidade_morto, numero_curral) VALUES (:l, :i, :c, 0, :n)",
            {{"l", lote == 0 ? Value() : Value(lote)}, {"i", item}, {"c", cabecas}, {"n", numero}});
    }
    // One animal weighed in two halves of 120 and 125, 245 in all. A lot with such a row reads as
    // ABATIDO in the list, while the lot without one in the same test reads CURRAL.
    void carcaca(int id, int lote) {
        executa(
            "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
            "id_especie_gado, carcaca1, peso1, carcaca2, peso2) VALUES (:id, :l, 1, 1, 120, 2, "
            "125)",
            {{"id", id}, {"l", lote}});
    }
    // Writes both the closing date and the closing user. The date is what counts: a lot holding
    // the user alone is still refused by VerificaLoteEncerrado.
    void encerra(int lote) {
        executa(
            "UPDATE zempo_pec.lote_abate SET data_encerramento = SYSDATE, usuario_encerramento = "
            "'USUARIO1' WHERE id_lote_abate = :l",
            {{"l", lote}});
    }
    // Sets the release date only and does not close the lot, so cases that need a lot both closed
    // and released call encerra first.
    void liberaFaturamento(int lote) {
        executa(
            "UPDATE zempo_pec.lote_abate SET data_liberacao_fat = SYSDATE WHERE "
            "id_lote_abate = :l",
            {{"l", lote}});
    }
    // The lot ids of the detail's list.
    static std::vector<int> lotes(Detalhe& d) {
        // Walks the detail's own query and leaves its cursor past the last row. A test that goes
        // on to read fields must move it back first, with first() or locate().
        std::vector<int> ids;
        db::Query& q = *d.Q_LoteAbate;
        for (q.first(); !q.eof(); q.next())
            ids.push_back(static_cast<int>(q.fieldByName("ID_LOTE_ABATE").asInteger()));
        return ids;
    }
};

// ---------------------------------------------------------------- the lot list

TEST_F(LotesTest, ComputedColumnsOfAnOrderWithTwoLots) {
    // The three head counts differ on purpose: 10 received, 8 in the lot's pen and 18 on the
    // order's item. QUANTIDADE must therefore come from the pens and QUANTIDADE_PREVISTA from the
    // order, and a mix-up would show in the numbers.
    insere({1});
    recebimento(1, 1, 102, 302, 10);
    insereLote(11, 1, 1);
    insereLote(12, 1, 2);
    curral(11, 10, 8);
    carcaca(1, 11);
    // Only lot 11 gets a settlement, so EXISTE_ACERTO must be 1 on it and 0 on lot 12 of the same
    // order; a lookup by order alone would mark both.
    insereAcerto(5, 1, 11, 1);
    executa(
        "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade) VALUES (1, 1, 1, 18)");
    altera(1, [&](Detalhe& d) {
        db::Query& q = *d.Q_LoteAbate;
        ASSERT_EQ(lotes(d), (std::vector<int>{11, 12}));
        // Needed after lotes(), which ran the cursor to the end.
        q.first();
        // The lot's pens name the rancher and the property of their receiving.
        EXPECT_EQ(q.fieldByName("PECUARISTA").asString(), "MARIA APARECIDA SOUZA");
        EXPECT_EQ(q.fieldByName("PROCEDENCIA").asString(), "SITIO BOA VISTA");
        EXPECT_EQ(q.fieldByName("PROPRIEDADE_RURAL").asString(), "SITIO BOA VISTA");
        EXPECT_EQ(q.fieldByName("CIDADE").asString(), "GUAÍRA");
        EXPECT_EQ(q.fieldByName("UF").asString(), "SP");
        EXPECT_EQ(q.fieldByName("NOMEUF").asString(), "SAO PAULO");
        EXPECT_EQ(q.fieldByName("PROPRIEDADE_HABILITADO_UE").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("QUANTIDADE").asInteger(), 8);
        EXPECT_EQ(q.fieldByName("QUANTIDADE_PREVISTA").asInteger(), 18);
        EXPECT_EQ(q.fieldByName("SITUACAO").asString(), "ABATIDO");
        EXPECT_EQ(q.fieldByName("EXISTE_ACERTO").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("SITUACAO_OC").asString(), "PE");
        EXPECT_EQ(q.fieldByName("ASSESSOR").asString(), "PAULO HENRIQUE ASSIS");
        q.next();
        // Without pens: the order's rancher by its receivings, its own property; no heads.
        EXPECT_EQ(q.fieldByName("PECUARISTA").asString(), "MARIA APARECIDA SOUZA");
        EXPECT_EQ(q.fieldByName("PROCEDENCIA").asString(), "FAZENDA SANTA HELENA");
        EXPECT_TRUE(q.fieldByName("QUANTIDADE").isNull());
        EXPECT_EQ(q.fieldByName("PROPRIEDADE_HABILITADO_UE").asInteger(), 0);
        EXPECT_EQ(q.fieldByName("SITUACAO").asString(), "CURRAL");
        EXPECT_EQ(q.fieldByName("EXISTE_ACERTO").asInteger(), 0);
    });
}

// Checks the order of precedence for the name when a lot has no pens: the owner on a receiving
// comes first, then the order's owner, then the agent. The first case has both a receiving and an
// owner and expects the receiving's MARIA, which proves that the receiving wins over JOSE CARLOS.
TEST_F(LotesTest, RancherOfALotWithoutPensFollowsTheOrdersOwnerOrItsAgent) {
    struct Caso {
        const char* nome;
        bool recebimento;  // the order has a receiving from another owner
        bool dono;         // the order has its owner entity
        const char* esperado;
    };
    const Caso casos[] = {
        {"receiving owner", true, true, "MARIA APARECIDA SOUZA"},
        {"the order's owner", false, true, "JOSE CARLOS MENEZES"},
        {"no owner: the agent", false, false, "PAULO HENRIQUE ASSIS"},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++ordem;
        insere({ordem});
        if (!c.dono)
            executa(
                "UPDATE zempo_pec.ordem_compra_gado SET id_entidade_proprietario = NULL "
                "WHERE id_ordem_compra_gado = :o",
                {{"o", ordem}});
        if (c.recebimento) recebimento(ordem, ordem, 102, 302, 5);
        insereLote(ordem * 10, ordem);
        altera(ordem, [&](Detalhe& d) {
            ASSERT_FALSE(d.Q_LoteAbate->isEmpty());
            EXPECT_EQ(d.Q_LoteAbate->fieldByName("PECUARISTA").asString(), c.esperado);
        });
    }
}

// The same four lots are listed under three values of peso_morto. By carcass weight only lot 11
// drops out, because it is started and its pens add up to zero; lot 12, also started, stays since
// its heads are unknown rather than zero. By live weight all four show, and the value 2 matches
// neither kind and gives an empty list.
TEST_F(LotesTest, CarcassWeightOrdersLeaveOutLotsStartedWithoutHeads) {
    struct Caso {
        const char* nome;
        int pesoMorto;
        std::vector<int> esperado;
    };
    // 11 started with no heads in its pens, 12 started without pens (heads unknown), 13 not
    // started without heads, 14 started with heads.
    const Caso casos[] = {
        {"carcass weight", 1, {12, 13, 14}},
        {"live weight", 0, {11, 12, 13, 14}},
        {"neither", 2, {}},
    };
    insere({1});
    recebimento(1, 1, 101, 301, 10);
    // A second item of receiving 1 with zero heads, for the empty pens of lots 11 and 13; item 10
    // keeps the ten heads used by lot 14.
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (11, 1, 1, 0)");
    for (int l : {11, 12, 13, 14}) insereLote(l, 1, l);
    curral(11, 11, 0);
    curral(13, 11, 0, "C2");
    curral(14, 10, 10, "C3");
    executa(
        "UPDATE zempo_pec.lote_abate SET data_inicio = SYSDATE WHERE id_lote_abate IN (11, "
        "12, 14)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pesoMorto(1, c.pesoMorto);
        // The detail is opened anew for each case, so the list is read with the weight kind just
        // written.
        altera(1, [&](Detalhe& d) { EXPECT_EQ(lotes(d), c.esperado); });
    }
}

// The column's lock follows the focused lot: lot 11 has a pen from the qualified property 302 and
// can be edited, lot 12 has no pens, falls back on the order's property and is read-only. Editing
// lot 11 also shows that post writes the flag and the settlement note together.
TEST_F(LotesTest, TheEuropeanUnionFlagIsWrittenAtOnceAndLockedForPropertiesNotQualified) {
    insere({1});
    recebimento(1, 1, 102, 302, 10);
    insereLote(11, 1, 1);
    insereLote(12, 1, 2);
    curral(11, 10, 10);
    executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET programa_bonus = 1");
    altera(1, [&](Detalhe& d) {
        ui::GridColumn* ue = d.cxGrid2DBTableView1->columnByField("HABILITADO_UE");
        ASSERT_NE(ue, nullptr);
        db::Query& q = *d.Q_LoteAbate;
        // Moving the query to a lot is what makes the grid column take that lot's lock, so each
        // readOnly check comes right after its locate.
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", Value(11)));
        EXPECT_FALSE(ue->readOnly()) << "the property of the lot's pens qualifies";
        q.edit();
        q.fieldByName("HABILITADO_UE").setAsInteger(1);
        q.fieldByName("OBSERVACOES_ACERTO").setAsString("PAGAR NA SEXTA");
        q.post();
        // Nothing may stay cached after post; the row is already in the database without a save of
        // the whole order.
        EXPECT_FALSE(q.updatesPending());
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", Value(12)));
        EXPECT_TRUE(ue->readOnly()) << "the order's property does not qualify";
    });
    // Read after the detail has closed, so the values come from the table and not from the
    // screen's query.
    EXPECT_EQ(valor("SELECT habilitado_ue || ' ' || observacoes_acerto FROM zempo_pec.lote_abate "
                    "WHERE id_lote_abate = 11")
                  .asString(),
              "1 PAGAR NA SEXTA");
}

// The order is set for slaughter three days ahead, so a DATA of hoje + 3 can only come from the
// order; a default of the current day would fail.
TEST_F(LotesTest, ANewLotRowTakesTheNextKeyAndTheOrdersSlaughterDate) {
    insere({1, "PE", 3});
    insereLote(11, 1, 1);
    altera(1, [&](Detalhe& d) {
        db::Query& q = *d.Q_LoteAbate;
        q.append();
        // The lots written by the tests have small keys, so a key of 1000 or more shows that the
        // sequence gave it. The appended row is then cancelled and not stored.
        EXPECT_GE(q.fieldByName("ID_LOTE_ABATE").asFloat(), 1000) << "from ZEMPO_PEC.SQ_LOTE_ABATE";
        EXPECT_EQ(q.fieldByName("DATA").asFloat(), hoje + 3);
        q.cancel();
    });
}

// ---------------------------------------------------------------- the lot group's buttons

TEST_F(LotesTest, TheLotGroupsButtonsFollowTheFocusedLot) {
    enum Lib { Desligado, Libera, Desfaz };
    // One expected state of the group: prices, weighings, packing list, classification and
    // settlement are SpeedButton1 to 5 in that order, and acerto also stands for the
    // single-receipt box.
    struct Estado {
        // classificacao true: left on as it was before the focus (the matrix does not touch it)
        bool precos, pesagens, romaneio, classificacao, acerto;
        // Covers both whether the release button is on and what it would do: Desligado is off,
        // Libera would release the lot, Desfaz would take the release back.
        Lib libera;
    };
    using Prepara = std::function<void(int lote, int ordem)>;
    // prepara runs after the lot is inserted and before the detail opens, and brings the lot into
    // the situation of the case. Its arguments are the lot and the order, both needed by
    // insereAcerto.
    struct Caso {
        const char* nome;
        Prepara prepara;
        Estado carcaca;  // the order priced by carcass weight
        Estado vivo;     // the order priced by live weight
    };
    const Caso casos[] = {
        {"settled",
         [this](int l, int o) {
             encerra(l);
             insereAcerto(l, o, l, 1);
         },
         {false, false, true, false, true, Desligado},
         {false, false, true, false, true, Desligado}},
        {"closed, not released",
         [this](int l, int) { encerra(l); },
         {true, true, true, true, true, Libera},
         {true, true, true, true, true, Libera}},
        {"released with an open settlement",
         [this](int l, int o) {
             encerra(l);
             liberaFaturamento(l);
             insereAcerto(l, o, l, 0);
         },
         {false, true, true, true, true, Desligado},
         {false, true, true, true, true, Desligado}},
        {"released, its settlement cancelled",
         [this](int l, int o) {
             encerra(l);
             liberaFaturamento(l);
             insereAcerto(l, o, l, 0, 1);
         },
         {false, true, true, true, true, Desfaz},
         {false, true, true, true, true, Desfaz}},
        {"not closed at slaughter",
         [](int, int) {},
         {false, true, true, true, true, Desligado},
         {true, true, true, true, true, Libera}},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        for (int pm : {1, 0}) {
            SCOPED_TRACE(std::string(c.nome) + (pm == 1 ? " / carcass weight" : " / live weight"));
            ++ordem;
            // Lot keys follow the order's: order 1 has lot 10, and order 10, the last case by live
            // weight, has lot 100.
            const int lote = ordem * 10;
            insere({ordem});
            pesoMorto(ordem, pm);
            insereLote(lote, ordem);
            c.prepara(lote, ordem);
            const Estado& e = pm == 1 ? c.carcaca : c.vivo;
            altera(ordem, [&](Detalhe& d) {
                d.PageControl2->setActivePage(d.TabSheet12);
                // Button 4 starts on and the release button off, the opposite of what the handler
                // must produce where it acts. Thus a classification button found off was switched
                // off by the handler, and a release button found on was switched on by it.
                d.SpeedButton4->setEnabled(true);
                d.b_LiberaFaturamento->setEnabled(false);
                // Called directly so that the matrix is applied after the buttons were preset; the
                // focus change at opening has already passed.
                d.cxGrid2DBTableView1FocusedRecordChanged();
                EXPECT_EQ(d.SpeedButton1->isEnabled(), e.precos);
                EXPECT_EQ(d.SpeedButton2->isEnabled(), e.pesagens);
                EXPECT_EQ(d.SpeedButton3->isEnabled(), e.romaneio);
                EXPECT_EQ(d.SpeedButton4->isEnabled(), e.classificacao);
                EXPECT_EQ(d.SpeedButton5->isEnabled(), e.acerto);
                EXPECT_EQ(d.cbReciboUnico->isEnabled(), e.acerto);
                EXPECT_EQ(d.b_LiberaFaturamento->isEnabled(), e.libera != Desligado);
                if (e.libera == Libera) {
                    // The flag records what the next click means, not the lot's present state:
                    // true when the click would release, false when it would undo a release. The
                    // hint has to agree with it.
                    EXPECT_TRUE(d.liberado_faturamento);
                    EXPECT_EQ(d.b_LiberaFaturamento->hint(),
                              "Libera Ordem de Compra para o Faturamento.");
                } else if (e.libera == Desfaz) {
                    EXPECT_FALSE(d.liberado_faturamento);
                    EXPECT_EQ(d.b_LiberaFaturamento->hint(),
                              "Desfaz Liberação da Ordem de Compra para o Faturamento.");
                }
            });
        }
    }
}

// With no focused lot the handler turns off buttons 1 to 4 and the release, but does not touch
// button 5, which is switched on beforehand to prove it. The orders used are 2 for carcass weight
// and 1 for live weight.
TEST_F(LotesTest, AnOrderWithoutLotsLeavesTheLotGroupOff) {
    for (int pm : {1, 0}) {
        SCOPED_TRACE(pm);
        insere({pm + 1});
        pesoMorto(pm + 1, pm);
        altera(pm + 1, [&](Detalhe& d) {
            d.SpeedButton5->setEnabled(true);
            d.cxGrid2DBTableView1FocusedRecordChanged();
            for (ui::ToolButton* b : {d.SpeedButton1, d.SpeedButton2, d.SpeedButton3,
                                      d.SpeedButton4, d.b_LiberaFaturamento})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_TRUE(d.SpeedButton5->isEnabled()) << "the settlement print is left alone";
            EXPECT_TRUE(d.SpeedButton39->isEnabled()) << "the day's schedule takes the first lot";
        });
    }
}

// Focusing a lot refreshes its totals. Lot 11 has two M lines that count, of 250 and 500, giving a
// weight of 750, with quantities of 3 + 0 = 3 and totals of 4 + 6 = 10. The V line of 900 stays
// out, or the weight would be 1650.
TEST_F(LotesTest, FocusingALotReadsItsPriceTotalsAndSettledAdvances) {
    insere({1});
    insereLote(11, 1, 1);
    insereLote(12, 1, 2);
    inserePreco({1, 11, "M", 250, 250, {}, 0, {}, 4, 3});
    // 10 kg discounted: its net weight agrees with the weighing, so closing asks nothing.
    inserePreco({2, 11, "M", 500, 490, {}, 10, {}, 6, 0});
    inserePreco({3, 11, "V", 900, 900});
    inserePreco({4, 12, "M", 0, 0, {}, 0, {}, 2, 2});
    insereAcerto(5, 1, 11, 0);
    // Sets the advance on the settlement just inserted, so it must follow insereAcerto. Lot 12 has
    // no settlement and must read 0, not null and not lot 11's 1500.
    executa("UPDATE zempo_pec.acerto SET valor_adiantamento = 1500");
    executa("UPDATE zempo_pec.carcaca_pesagem SET modificado = 1");
    altera(1, [&](Detalhe& d) {
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", Value(11)));
        EXPECT_EQ(d.Q_AdiantamentoLote->fieldByName("ADIANTAMENTO").asFloat(), 1500);
        EXPECT_EQ(d.Q_TotalLoteAbatePreco->fieldByName("QUANTIDADE").asFloat(), 3);
        EXPECT_EQ(d.Q_TotalLoteAbatePreco->fieldByName("PESO").asFloat(), 750);
        EXPECT_EQ(d.Q_TotalLoteAbatePreco->fieldByName("QUANTIDADE_TOTAL").asFloat(), 10);
        // The focus also keeps starting figures in two members, and they match PESO and
        // QUANTIDADE_TOTAL (10), not QUANTIDADE (3).
        EXPECT_EQ(d.peso_inicial, 750);
        EXPECT_EQ(d.quantidade_inicial, 10);
        EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_LOTE_ABATE").asInteger(), 11);
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", Value(12)));
        EXPECT_EQ(d.Q_AdiantamentoLote->fieldByName("ADIANTAMENTO").asFloat(), 0);
        EXPECT_TRUE(d.Q_TotalLoteAbatePreco->fieldByName("PESO").isNull())
            << "lines without weight do not count";
    });
}

// ---------------------------------------------------------------- checks on lots

TEST_F(LotesTest, LaunchingANewLotIsRefusedOnceTheOrderHasALotOrAReceiving) {
    struct Caso {
        const char* nome;
        bool lote, recebido;
        bool resultado;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"nothing yet", false, false, true, nullptr},
        {"a lot", true, false, false,
         "Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo "
         "lote, somente será possível após o Recebimento do Gado, através do programa \"Altera "
         "Escala do Abate\""},
        {"received", true, true, false,
         "Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através "
         "do programa \"Altera Escala do Abate\""},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++ordem;
        insere({ordem});
        if (c.lote) insereLote(ordem * 10, ordem);
        if (c.recebido) recebimento(ordem, ordem, 101, 301, 5);
        altera(ordem, [&](Detalhe& d) {
            // Empties the recorder so that the count covers this call alone, not messages from
            // opening the detail or from the case before.
            messages.clear();
            EXPECT_EQ(d.LancarLoteAbatePreco(ordem), c.resultado);
            if (!c.mensagem) {
                EXPECT_EQ(messages.count(), 0);
                // Leaves only the callback; the loop goes on with the next case.
                return;
            }
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, c.mensagem);
            EXPECT_EQ(messages.last().title, "Atenção");
            EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
        });
    }
}

// Lot 11 has the closing date and passes without a message; lot 12 lacks it and is refused with
// exactly one warning. A successful check must stay silent, hence the zero count between the two
// calls.
TEST_F(LotesTest, ALotIsReleasedOnlyOnceClosedAtSlaughter) {
    insere({1});
    insereLote(11, 1, 1);
    insereLote(12, 1, 2);
    encerra(11);
    // The closing user alone does not close it.
    executa(
        "UPDATE zempo_pec.lote_abate SET usuario_encerramento = 'USUARIO1' WHERE "
        "id_lote_abate = 12");
    altera(1, [&](Detalhe& d) {
        messages.clear();
        EXPECT_TRUE(d.VerificaLoteEncerrado(11));
        EXPECT_EQ(messages.count(), 0);
        EXPECT_FALSE(d.VerificaLoteEncerrado(12));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text,
                  "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não "
                  "foi encerrado no Abate.");
        EXPECT_EQ(messages.last().title, "Atenção");
    });
}

// Order 1 has two pens outside any lot, C7 and C9, and the message must name both with their
// species. Pen C3 is also unallocated but belongs to order 2, whose slaughter is a day later, so
// it must not appear in today's message.
TEST_F(LotesTest, PensLeftOutsideEveryLotAreListed) {
    insere({1});
    insere({2, "PE", 1});
    recebimento(1, 1, 101, 301, 10);
    recebimento(2, 1, 101, 301, 10);
    recebimento(3, 2, 101, 301, 10);
    insereLote(11, 1, 1);
    insereLote(12, 1, 2);
    curral(11, 10, 10, "C1");
    curral(0, 20, 6, "C7");
    curral(0, 20, 4, "C9");
    curral(0, 30, 10, "C3");
    altera(1, [&](Detalhe& d) {
        messages.clear();
        // True means that unallocated pens were found and reported, so false is the good outcome
        // here, unlike VerificaLoteEncerrado.
        EXPECT_TRUE(d.VerificaCurralNaoAlocado(1, 1, hoje));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text,
                  "Atenção!\r\rExiste Curral não alocado para o Abate:\rC7 - ( BOI )\rC9 - ( BOI "
                  ")\r\r\rVerifique a Escala do Abate!");
        EXPECT_EQ(messages.last().title, "Atenção");
        messages.clear();
        // Another slaughter day or another company: nothing to say.
        EXPECT_FALSE(d.VerificaCurralNaoAlocado(1, 1, hoje + 1));
        EXPECT_FALSE(d.VerificaCurralNaoAlocado(1, 2, hoje));
        // A lot holds one pen row per received item: the item's two pens go to two lots.
        executa(
            "UPDATE zempo_pec.lote_abate_curral SET id_lote_abate = 11 WHERE "
            "id_lote_abate IS NULL AND numero_curral = 'C7'");
        executa(
            "UPDATE zempo_pec.lote_abate_curral SET id_lote_abate = 12 WHERE "
            "id_lote_abate IS NULL AND numero_curral = 'C9'");
        // The pens were allocated while the detail stayed open, so this result also shows that the
        // check reads the table on each call and not rows loaded at opening.
        EXPECT_FALSE(d.VerificaCurralNaoAlocado(1, 1, hoje));
        EXPECT_EQ(messages.count(), 0);
    });
}

TEST_F(LotesTest, ScreenshotOfTheLotTab) {
    insere({1});
    recebimento(1, 1, 102, 302, 10);
    insereLote(11, 1, 1);
    curral(11, 10, 10);
    carcaca(1, 11);
    // Closing the lot makes the release available, which is the state in which the button carries
    // its glyph and caption.
    encerra(11);
    altera(1, [&](Detalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        d.PageControl2Change(d.PageControl2);
        // Lets pending layout and paint work finish; the widths measured below and the picture
        // depend on it.
        test::settle();
        // The release button shows its whole caption beside the glyph the lot gave it.
        ASSERT_FALSE(d.b_LiberaFaturamento->glyph().isNull());
        EXPECT_GE(d.b_LiberaFaturamento->width(), d.b_LiberaFaturamento->sizeHint().width());
        const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_lots";
        // The folder is created first, as writing the picture into a missing folder would fail.
        QDir().mkpath(pasta);
        EXPECT_TRUE(test::writeScreenshot(d, pasta + "/lotes_abate.png"));
    });
}

}  // namespace
}  // namespace zempo::lista_oc_test
