// The slaughter schedule of a day: what each lot holds (pens, species, heads) and the
// day's totals, the sequence of a new lot among the day's lots of the company and line, the
// lock of an exported schedule (and of one whose export cannot be read), moves blocked by a
// weighed carcass when the company closes the schedule at slaughter, pens blocking a delete,
// moves through the lot package, the lot tab's button opening the screen with the order's
// check before a new lot, and the work of a day's schedule beside the lots of other days.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraAlteraEscalaAbate.h"
#include "tests/purchasing/support/detalhe_fixture.h"
#include "tests/support/passos.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Escala = TF_OrdemCompraAlteraEscalaAbate;

constexpr int kDia = 2;  // the schedule's day: today plus this

class EscalaAbate : public DetalheOrdemCompraTest {
protected:
    // A lot of the order on the schedule's day (or another).
    void lote(int id, int ordem, int sequencia, int dia = kDia) {
        executa(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
            "numero_lote, sequencia, data) VALUES (:i, :o, :i, :s, TRUNC(SYSDATE) + :d)",
            {{"i", id}, {"o", ordem}, {"s", sequencia}, {"d", dia}});
    }
    Value sequencia(int lote) {
        return valor("SELECT sequencia FROM zempo_pec.lote_abate WHERE id_lote_abate = :l",
                     {{"l", lote}});
    }
    // The list shown on the order, then the schedule screen shown for it.
    ui::FormPtr<Escala> abre(int ordem) {
        if (!lista) lista = abreLista();
        lista->B_Localiza->click();
        seleciona(*lista, ordem);
        auto e = ui::make<Escala>();
        test::showForm(*e);
        return e;
    }
    void criaUsuarioInac() { db::Session::createUser(database.file(), "INAC", "inac"); }
    void exporta(int dia, int empresa = 1) {
        executa(
            "INSERT INTO inac.historico_exportacao_escala (id_historico_exportacao, "
            "data_abate, codigo_empresa) VALUES (:d, TRUNC(SYSDATE) + :d, :e)",
            {{"d", dia}, {"e", empresa}});
    }
    static bool podeIncluirExcluirMover(Escala& e) {
        return e.B_Novo->isEnabled() && e.B_Exclui->isEnabled() && e.SpeedButton1->isEnabled() &&
               e.SpeedButton2->isEnabled() && e.Novo1->isEnabled() && e.Exclui1->isEnabled();
    }
    static bool nadaPode(Escala& e) {
        return !e.B_Novo->isEnabled() && !e.B_Exclui->isEnabled() && !e.SpeedButton1->isEnabled() &&
               !e.SpeedButton2->isEnabled() && !e.Novo1->isEnabled() && !e.Altera1->isEnabled() &&
               !e.Exclui1->isEnabled();
    }
};

TEST_F(EscalaAbate, NewLotSequenceAsATable) {
    const struct {
        const char* nome;
        struct Existente {
            int linha, empresa, sequencia, dia;
        };
        std::vector<Existente> lotes;
        int esperada;
    } casos[] = {
        {"empty day", {}, 1},
        {"lots 1 to 4 of the line",
         {{1, 1, 1, kDia}, {1, 1, 2, kDia}, {1, 1, 3, kDia}, {1, 1, 4, kDia}},
         5},
        {"another line's 5 and 6 beside them",
         {{1, 1, 1, kDia},
          {1, 1, 2, kDia},
          {1, 1, 3, kDia},
          {1, 1, 4, kDia},
          {2, 1, 5, kDia},
          {2, 1, 6, kDia}},
         5},
        {"another company and another day do not count", {{3, 2, 9, kDia}, {1, 1, 7, kDia + 1}}, 1},
    };
    int ordem = 100, id = 500;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh day for each case: the earlier cases' lots move away.
        executa("UPDATE zempo_pec.lote_abate SET data = data + 100");
        for (const auto& l : c.lotes) {
            insere({++ordem, "PE", l.dia, l.empresa, l.linha});
            lote(++id, ordem, l.sequencia, l.dia);
        }
        const int nova = ++ordem;
        insere({nova, "PE", kDia});
        auto e = abre(nova);
        ASSERT_TRUE(test::clickButton(e.get(), "B_Novo"));
        const Value criado = valor(
            "SELECT MAX(id_lote_abate) FROM zempo_pec.lote_abate WHERE id_ordem_compra_gado = :o",
            {{"o", nova}});
        ASSERT_FALSE(criado.isNull()) << messages.texts().join("|").toStdString();
        EXPECT_EQ(sequencia(criado.asInteger()).asInteger(), c.esperada);
        EXPECT_EQ(
            valor("SELECT data FROM zempo_pec.lote_abate WHERE id_lote_abate = :l", {{"l", criado}})
                .asFloat(),
            hoje + kDia);
        // The list read again shows the stored lot.
        EXPECT_TRUE(e->MainTable->locate("ID_LOTE_ABATE", criado));
        EXPECT_EQ(e->MainTable->fieldByName("SEQUENCIA").asInteger(), c.esperada);
        EXPECT_EQ(e->MainTable->updatesPending(), false);
    }
}

TEST_F(EscalaAbate, ExportedScheduleLocksAddDeleteAndMove) {
    insere({1, "PE", kDia});
    lote(11, 1, 1);
    lote(12, 1, 2);
    const struct {
        const char* nome;
        bool usuario;      // the database user INAC exists
        int diaExportado;  // the day (offset) with an export row; -1: none
        int empresa;
        bool bloqueado;
    } casos[] = {
        {"no outside system, a row all the same", false, kDia, 1, false},
        {"exported day", true, kDia, 1, true},
        {"another day exported", true, kDia + 1, 1, false},
        {"another company's export", true, kDia, 2, false},
    };
    bool criado = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM inac.historico_exportacao_escala");
        if (c.usuario && !criado) {
            criaUsuarioInac();
            criado = true;
        }
        if (c.diaExportado >= 0) exporta(c.diaExportado, c.empresa);
        auto e = abre(1);
        EXPECT_EQ(e->bloqueadoPorExportacao(), c.bloqueado);
        if (c.bloqueado)
            EXPECT_TRUE(nadaPode(*e));
        else
            EXPECT_TRUE(podeIncluirExcluirMover(*e));
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(EscalaAbate, AnUnreadableExportHistoryLocksAndShowsTheError) {
    insere({1, "PE", kDia});
    lote(11, 1, 1);
    criaUsuarioInac();
    executa("DROP TABLE inac.historico_exportacao_escala");
    auto e = abre(1);
    EXPECT_TRUE(e->bloqueadoPorExportacao());
    EXPECT_TRUE(nadaPode(*e));
    ASSERT_EQ(messages.count(), 1) << messages.texts().join("|").toStdString();
    EXPECT_EQ(messages.last().type, ui::MessageType::Error);
    EXPECT_TRUE(messages.last().text.contains("historico_exportacao_escala", Qt::CaseInsensitive))
        << messages.last().text.toStdString();
    // Nothing is written through the locked screen.
    e->B_NovoClick(e->B_Novo);
    e->B_ExcluiClick(e->B_Exclui);
    e->SpeedButton1Click(e->SpeedButton1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_pec.lote_abate").asInteger(), 1);
}

TEST_F(EscalaAbate, AWeighedCarcassStopsMovesWhenTheCompanyClosesAtSlaughter) {
    insere({1, "PE", kDia});
    insere({2, "PE", kDia + 1});
    lote(11, 1, 1);
    lote(12, 1, 2);
    lote(21, 2, 1, kDia + 1);
    const struct {
        const char* nome;
        int fechamento;
        int loteComCarcaca;  // 0: none
        bool move;
    } casos[] = {
        {"closing at slaughter, nothing weighed", 1, 0, true},
        {"closing at slaughter, another day weighed", 1, 21, true},
        {"closing at slaughter, a carcass of the day", 1, 12, false},
        {"no closing at slaughter, a carcass of the day", 0, 12, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(
            "UPDATE zempo_pec.parametros SET fechamento_escala_abate = :f "
            "WHERE codigo_empresa = 1",
            {{"f", c.fechamento}});
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        if (c.loteComCarcaca)
            executa(
                "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) "
                "VALUES (1, :l)",
                {{"l", c.loteComCarcaca}});
        auto e = abre(1);
        EXPECT_EQ(e->SpeedButton1->isEnabled(), c.move);
        EXPECT_EQ(e->SpeedButton2->isEnabled(), c.move);
        EXPECT_TRUE(e->B_Novo->isEnabled());
        EXPECT_TRUE(e->B_Exclui->isEnabled());
    }
}

// Each lot shows the pens it holds, the species put into them, the heads allocated and the
// heads foreseen (the order's items while nothing is allocated), and the day's totals split
// oxen and cows by the species' sex.
TEST_F(EscalaAbate, TheScheduleShowsWhatTheLotsHold) {
    insereEspecieVaca();
    executa("UPDATE zempo_pec.especie_gado SET sexo = 'M' WHERE id_especie_gado = 1");
    executa("UPDATE zempo_pec.especie_gado SET sexo = 'F' WHERE id_especie_gado = 2");
    insere({1, "PE", kDia});
    insere({2, "PE", kDia});
    insereItem(1, 1, {.especie = 1, .quantidade = 12});
    insereItem(2, 1, {.especie = 2, .quantidade = 8});
    insereItem(3, 2, {.especie = 1, .quantidade = 1500});
    lote(11, 1, 1);
    lote(12, 2, 2);
    executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
        "VALUES (1, 1)");
    const struct {
        int item, especie, quantidade;
        const char* curral;
    } pens[] = {{10, 1, 12, "C7"}, {11, 2, 8, "C8"}};
    for (const auto& c : pens) {
        executa(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:i, 1, :e, :q)",
            {{"i", c.item}, {"e", c.especie}, {"q", c.quantidade}});
        executa(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade, numero_curral) VALUES (11, :i, :q, :c)",
            {{"i", c.item}, {"q", c.quantidade}, {"c", std::string(c.curral)}});
    }
    auto e = abre(1);
    db::Query& q = *e->MainTable;
    const struct {
        int lote;
        const char *curral, *especie, *prevista, *quantidade;
    } linhas[] = {
        {11, "C7, C8", "BOI, VACA", "20", "20"},
        {12, "", "", "1.500", ""},  // nothing allocated yet: the order's items foreseen
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.lote);
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", Value(l.lote)));
        EXPECT_EQ(q.fieldByName("CURRAL").displayText(), l.curral);
        EXPECT_EQ(q.fieldByName("ESPECIE").displayText(), l.especie);
        EXPECT_EQ(q.fieldByName("QUANTIDADE_PREVISTA").displayText(), l.prevista);
        EXPECT_EQ(q.fieldByName("QUANTIDADE").displayText(), l.quantidade);
    }
    EXPECT_EQ(e->lblBois->caption(), "12");
    EXPECT_EQ(e->lblVacas->caption(), "8");
    EXPECT_EQ(e->lblTotalGado->caption(), "20");
    EXPECT_EQ(e->lblTotalPrevisto->caption(), "1.520");
}

TEST_F(EscalaAbate, PensBlockADeleteAndAFreeLotGoes) {
    insere({1, "PE", kDia});
    lote(11, 1, 1);
    lote(12, 1, 2);
    executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
        "VALUES (1, 1)");
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (10, 1, 1, 20)");
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, numero_curral) VALUES (11, 10, 20, 'C7')");
    auto e = abre(1);
    ASSERT_TRUE(e->MainTable->locate("ID_LOTE_ABATE", Value(11)));
    EXPECT_EQ(e->MainTable->fieldByName("QUANTIDADE").asInteger(), 20);
    ASSERT_TRUE(test::clickButton(e.get(), "B_Exclui"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais");
    EXPECT_EQ(messages.last().title, "Atenção");
    EXPECT_FALSE(sequencia(11).isNull());

    ASSERT_TRUE(e->MainTable->locate("ID_LOTE_ABATE", Value(12)));
    ASSERT_TRUE(test::clickButton(e.get(), "B_Exclui"));
    EXPECT_EQ(messages.count(), 1);  // no question
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM zempo_pec.lote_abate WHERE id_lote_abate = 12").asInteger(), 0);
    EXPECT_EQ(e->MainTable->recordCount(), 1);
    EXPECT_FALSE(e->MainTable->updatesPending());
}

TEST_F(EscalaAbate, MovesSwapWithTheNeighbourAndKeepTheLotCurrent) {
    insere({1, "PE", kDia});
    insere({2, "PE", kDia});
    insere({3, "PE", kDia, 1, 2});  // another line of the company: not a neighbour
    lote(11, 1, 1);
    lote(12, 2, 3);
    lote(13, 1, 5);
    lote(31, 3, 4);
    auto e = abre(1);
    ASSERT_TRUE(e->MainTable->locate("ID_LOTE_ABATE", Value(12)));
    ASSERT_TRUE(test::clickButton(e.get(), "SpeedButton1"));
    EXPECT_EQ(sequencia(12).asInteger(), 1);
    EXPECT_EQ(sequencia(11).asInteger(), 3);
    EXPECT_EQ(e->MainTable->fieldByName("ID_LOTE_ABATE").asInteger(), 12);
    ASSERT_TRUE(test::clickButton(e.get(), "SpeedButton2"));
    ASSERT_TRUE(test::clickButton(e.get(), "SpeedButton2"));
    EXPECT_EQ(sequencia(12).asInteger(), 5);
    EXPECT_EQ(sequencia(13).asInteger(), 3);
    EXPECT_EQ(sequencia(31).asInteger(), 4);
    EXPECT_EQ(e->MainTable->fieldByName("ID_LOTE_ABATE").asInteger(), 12);
}

TEST_F(EscalaAbate, PackageRefusesMovesPastTheEnds) {
    insere({1, "PE", kDia});
    lote(11, 1, 1);
    lote(12, 1, 2);
    const std::string bloco =
        "BEGIN ZEMPO_PEC.PKG_LOTE_ABATE.%s(:l, TRUNC(SYSDATE) + 2, 1, :linha); END;";
    const struct {
        const char* rotina;
        int lote;
        int linha;
        int codigo;  // 0: moved
    } casos[] = {
        {"ADIANTA_ABATE", 11, 1, 20733},
        {"RETARDA_ABATE", 12, 1, 20734},
        {"RETARDA_ABATE", 11, 0, 0},
        {"ADIANTA_ABATE", 12, 2, 20732},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.lote));
        std::string sql = bloco;
        sql.replace(sql.find("%s"), 2, c.rotina);
        int codigo = 0;
        try {
            executa(sql, {{"l", c.lote}, {"linha", c.linha}});
        } catch (const db::Error& e) {
            codigo = e.code();
        }
        EXPECT_EQ(codigo, c.codigo);
    }
    EXPECT_EQ(sequencia(11).asInteger(), 2);
    EXPECT_EQ(sequencia(12).asInteger(), 1);
}

TEST_F(EscalaAbate, TheLotTabOpensTheScheduleAndChecksTheOrderBeforeANewLot) {
    insere({1, "PE", kDia});
    lote(11, 1, 1);
    bool aberta = false;
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        ASSERT_TRUE(d.SpeedButton39->isEnabled());
        modal.on("F_OrdemCompraAlteraEscalaAbate", [&](ui::Form& f) {
            aberta = true;
            auto& e = dynamic_cast<Escala&>(f);
            EXPECT_EQ(f.caption(), "Altera Escala de Abate");
            EXPECT_EQ(*e.cxDataAbate->date(), hoje + kDia);
            EXPECT_FALSE(e.cxDataAbate->isEnabled());
            EXPECT_FALSE(e.DBLookupComboBox1->isEnabled());
            EXPECT_FALSE(e.B_Altera->isVisible());
            EXPECT_FALSE(e.B_Print->isVisible());
            test::clickButton(&e, "B_Novo");
            // A new lot takes its data for the grid until the list is read again.
            executa("UPDATE zempo_pec.lote_abate SET sequencia = 9 WHERE id_lote_abate = 11");
        });
        ASSERT_TRUE(test::clickButton(&d, "SpeedButton39"));
        // The lot list is read again after the screen closes.
        ASSERT_FALSE(d.Q_LoteAbate->isEmpty());
        EXPECT_EQ(d.Q_LoteAbate->fieldByName("SEQUENCIA").asInteger(), 9);
    });
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(messages.texts().join("|").contains("Já existe um Lote Abate lançado"))
        << messages.texts().join("|").toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_pec.lote_abate").asInteger(), 1);
}

// The schedule reads the day's lots through the index on the lot's date, and sums the pens of
// that day's lots only: a plant's years of lots of the same company and line on other days,
// each with its pen, add no work to showing the day, moving a lot in it and adding one.
TEST_F(EscalaAbate, ADaysScheduleCostsTheSameBesideOtherDaysLots) {
    insere({1, "PE", kDia});
    insere({2, "PE", kDia});
    lote(11, 1, 1);
    lote(12, 1, 2);
    executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
        "VALUES (1, 1)");
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (10, 1, 1, 20)");
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, numero_curral) VALUES (11, 10, 20, 'C7')");
    lista = abreLista();
    // Shows the schedule for order 2, moves lot 12 earlier and back, adds order 2's lot; the
    // steps of all that, the new lot removed again.
    const auto trabalho = [&] {
        lista->B_Localiza->click();
        seleciona(*lista, 2);
        int64_t passos = 0;
        {
            test::ContaPassos conta(*session);
            auto e = ui::make<Escala>();
            test::showForm(*e);
            EXPECT_EQ(e->MainTable->recordCount(), 2);
            EXPECT_EQ(e->lblTotalGado->caption(), "20");
            EXPECT_TRUE(e->MainTable->locate("ID_LOTE_ABATE", Value(12)));
            EXPECT_TRUE(test::clickButton(e.get(), "SpeedButton1"));
            EXPECT_TRUE(test::clickButton(e.get(), "SpeedButton2"));
            EXPECT_TRUE(test::clickButton(e.get(), "B_Novo"));
            passos = conta.passos();
        }
        EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_pec.lote_abate WHERE id_ordem_compra_gado = 2")
                      .asInteger(),
                  1)
            << messages.texts().join("|").toStdString();
        executa("DELETE FROM zempo_pec.lote_abate WHERE id_ordem_compra_gado = 2");
        return passos;
    };
    const int64_t sozinho = trabalho();
    // 300 earlier days of the company's line, an order each with a lot and its pen.
    session->startTransaction();
    for (int i = 0; i < 300; ++i) {
        const int o = 50000 + i;  // beyond the keys the lot sequence hands out
        insere({o, "AP", -400 - i});
        const db::Binds b = {{"o", o}};
        executa(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
            "numero_lote, sequencia, data) VALUES (:o, :o, 1, 1, TRUNC(SYSDATE) + :d)",
            {{"o", o}, {"d", -400 - i}});
        executa(
            "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
            "VALUES (:o, :o)",
            b);
        executa(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:o, :o, 1, 20)",
            b);
        executa(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade, numero_curral) VALUES (:o, :o, 20, 'C1')",
            b);
    }
    session->commit();
    const int64_t comHistorico = trabalho();
    // The work of the day alone, give or take the deeper index searches of a larger table.
    EXPECT_LT(comHistorico, sozinho + sozinho / 10)
        << "alone: " << sozinho << " steps, beside 300 other days: " << comHistorico;
}

}  // namespace
}  // namespace zempo::lista_oc_test
