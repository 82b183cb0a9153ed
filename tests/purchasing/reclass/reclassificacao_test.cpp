// The reclassification of a lot's weighings, headless as a buyer does it: the grid of the lot's
// weighings with its lookups and required cells, the confirmation that re-derives each weight
// class and rewrites weighings and slaughter registrations in one transaction, the close of the
// lot through the shared routine, the exit question, and the button of the order detail's lot
// group that opens it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/ReclassificacaoPesagens.h"
#include "tests/purchasing/support/detalhe_fixture.h"
#include "weighing/LoteAbateQuantidadeMortos.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using ui::MessageButton;

// The tests register their answers under these texts, so they must match the questions the screen
// asks.
const char* const kPergunta = "Deseja Encerrar o Lote?";
const char* const kSair = "As alterações realizadas não serão salvas. Deseja realmente sair?";

// One weighing of lot 10; registro false leaves it without a slaughter registration.
struct Carcaca {
    int id;
    // The two halves together decide the class: 125 + 125 is 250 kg, which for species 1 falls in
    // class 102, the default of the next field.
    double peso1 = 125, peso2 = 125;
    int especie = 1, classe = 102;
    int tipA = 1, qualA = 1;
    // These are Values and not ints so that a weighing can leave half B empty: Value() is written
    // as null.
    Value tipB = Value(1), qualB = Value(1);
    bool registro = true;
    // 0 means that the weighing's id serves as the sequence, so plain weighings are listed in the
    // order of their ids.
    int sequencia = 0;  // slaughter sequence of the registration
};

// Each test starts with lot 10 of order 1, without weighings. It adds its own through
// insereCarcaca, which always writes them to lot 10, the lot that abre() opens.
class Reclassificacao : public DetalheOrdemCompraTest {
protected:
    Reclassificacao() {
        // The session's company is set first, because the band-B columns follow it.
        session->setCompany(1);
        insere({1});
        insereEspecieVaca();
        // Each of the three lists has a reason for its rows: an inactive typification that must
        // not be offered, two qualities to switch between, and weight ranges that start a
        // hundredth above the previous end. A total of 240 is therefore BOI ATE 240, and 240.01 is
        // already the next class.
        for (const char* sql : {
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES "
                 "(1, 'NORMAL')",
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES "
                 "(2, 'TF')",
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, ativo) "
                 "VALUES (3, 'INATIVA', 0)",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (1, 'NORMAL')",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (2, 'REGULAR')",
                 // BOI: up to 240 and above; VACA: up to 200 and 200 to 300; an inactive VACA
                 // class and one of company 2 above 300.
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (101, 1, 'BOI ATE 240', 1, 1, 0, 240)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (102, 1, 'BOI ACIMA 240', 1, 1, 240.01, 9999)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (201, 2, 'VACA ATE 200', 1, 1, 0, 200)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (202, 2, 'VACA 200 A 300', 1, 1, 200.01, 300)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (203, 2, 'VACA ACIMA 300 INATIVA', 1, 0, 300.01, 9999)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (204, 2, 'VACA ACIMA 300 EMPRESA 2', 2, 1, 300.01, 9999)",
             })
            executa(sql);
        insereLote(10, 1);
    }
    // The halves get the numbers 2·id−1 and 2·id, so weighing 3 has halves 5 and 6 and no two
    // weighings share a number.
    void insereCarcaca(const Carcaca& c) {
        executa(
            "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
            "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
            "id_tipificacao_gado, id_qualidade_carcaca, id_tipificacao_gado_b, "
            "id_qualidade_carcaca_b, modificado) VALUES (:id, 10, :e, :c1, :p1, :c2, :p2, :cl, "
            ":ta, :qa, :tb, :qb, 0)",
            {{"id", c.id},
             {"e", c.especie},
             {"c1", 2 * c.id - 1},
             {"p1", c.peso1},
             {"c2", 2 * c.id},
             {"p2", c.peso2},
             {"cl", c.classe},
             {"ta", c.tipA},
             {"qa", c.qualA},
             {"tb", c.tipB},
             {"qb", c.qualB}});
        // The stand-in registers a new weighing for the slaughter by itself.
        executa("DELETE FROM zempo_pec.registro_abate WHERE id_carcaca_pesagem = :id",
                {{"id", c.id}});
        // The registration repeats the values of the weighing, so a later difference between the
        // two tables can come only from the screen.
        if (c.registro)
            executa(
                "INSERT INTO zempo_pec.registro_abate (id_carcaca_pesagem, id_lote_abate, "
                "sequencia_abate, id_especie, id_qualidade, id_tipificacao, id_tipificacao_b, "
                "id_qualidade_b) VALUES (:id, 10, :s, :e, :qa, :ta, :tb, :qb)",
                {{"id", c.id},
                 {"s", c.sequencia ? c.sequencia : c.id},
                 {"e", c.especie},
                 {"qa", c.qualA},
                 {"ta", c.tipA},
                 {"tb", c.tipB},
                 {"qb", c.qualB}});
    }
    // There is no company in the condition, so the parameter changes for every company and the
    // session's one is covered whichever it is.
    void bandaB(int v) {
        executa("UPDATE zempo_pec.parametros SET utiliza_desclassificacao_banda = :v", {{"v", v}});
    }
    // informarMortos is handed to the form as it is. With 1 the close of the lot brings up the
    // dead animals dialog; with 0 it asks only whether to close.
    ui::FormPtr<TF_ReclassificacaoPesagens> abre(int informarMortos = 0) {
        auto f = ui::make<TF_ReclassificacaoPesagens>(10, informarMortos);
        test::showForm(*f);
        return f;
    }
    static QModelIndex celula(TF_ReclassificacaoPesagens& f, int linha, const char* campo) {
        ui::DataGrid& g = *f.cxGrid1DBTableView1;
        // The column is found by its field name, so the tests do not depend on the order of the
        // columns. The row is counted from 0 in the order shown, not by weighing id.
        return g.tableView()->model()->index(linha, g.columnByField(campo)->index());
    }
    // Chooses a value in a lookup cell as the grid's list does (its key); "" clears it.
    static bool escolhe(TF_ReclassificacaoPesagens& f, int linha, const char* campo,
                        const QString& chave) {
        // Setting the value through the model takes the path of a grid edit, including the check
        // of required cells. A refused value comes back as false.
        const bool ok = f.cxGrid1DBTableView1->tableView()->model()->setData(
            celula(f, linha, campo), chave, Qt::EditRole);
        // Lets the events set off by the edit run, so that the caller sees the row already posted.
        test::settle();
        return ok;
    }
    static QString texto(TF_ReclassificacaoPesagens& f, int linha, const char* campo) {
        // The display role gives what the user reads, such as the description behind a lookup key
        // or a formatted weight, and not the stored value.
        return celula(f, linha, campo).data(Qt::DisplayRole).toString();
    }
    // A column of a weighing as stored.
    Value coluna(const char* tabela, const char* campo, int id) {
        // Table and column names cannot be bound as parameters, so they are joined into the
        // statement. The id is bound.
        return valor(std::string("SELECT ") + campo + " FROM zempo_pec." + tabela +
                         " WHERE id_carcaca_pesagem = :id",
                     {{"id", id}});
    }
    int64_t inteiro(const char* tabela, const char* campo, int id) {
        // A null is read as 0 here, so a test that must tell an empty column from a zero uses
        // coluna() and isNull().
        return coluna(tabela, campo, id).asInteger();
    }
    // The closing date is the mark of a closed lot: null means that it is still open.
    bool encerrado() {
        return !valor("SELECT data_encerramento FROM zempo_pec.lote_abate WHERE id_lote_abate = 10")
                    .isNull();
    }
};

// ---------------------------------------------------------------- opening

TEST_F(Reclassificacao, TheGridListsTheLotsWeighingsBySlaughterSequence) {
    // 3 is slaughtered before 1; 2 has no registration and shows its row number (at most 3),
    // which puts it first.
    insereCarcaca({1, 130, 125, 1, 102, 1, 1, Value(1), Value(1), true, 5});
    // Both band-B values are null and there is no registration, so this row covers the empty cell
    // and the row number at once.
    insereCarcaca({2, 110, 100, 1, 101, 2, 2, Value(), Value(), false});
    insereCarcaca({3, 120, 121, 2, 202, 1, 2, Value(2), Value(1), true, 4});
    auto f = abre();
    db::Query& q = *f->Q_Pesagens;
    ASSERT_EQ(q.rowCount(), 3);
    std::vector<int64_t> ordem, seq;
    for (int r = 0; r < q.rowCount(); ++r) {
        ordem.push_back(q.valueAt(r, q.fieldByName("ID_CARCACA_PESAGEM")).asInteger());
        seq.push_back(q.valueAt(r, q.fieldByName("SEQ")).asInteger());
    }
    // Weighing 2 has a row number of at most 3, below the sequence 4 of weighing 3 and the 5 of
    // weighing 1.
    EXPECT_EQ(ordem, (std::vector<int64_t>{2, 3, 1}));
    // Only a range is checked, because the row number depends on the order in which the database
    // returns the three rows.
    EXPECT_GE(seq[0], 1) << "the row number of a weighing without registration";
    EXPECT_LE(seq[0], 3);
    EXPECT_EQ(seq[1], 4);
    EXPECT_EQ(seq[2], 5);

    EXPECT_EQ(f->caption(), "Reclassificação Pesagens");
    EXPECT_EQ(texto(*f, 1, "ESPECIE_A"), "VACA");
    EXPECT_EQ(texto(*f, 1, "TIPIFICACAO_A"), "NORMAL");
    EXPECT_EQ(texto(*f, 1, "QUALIDADE_A"), "REGULAR");
    EXPECT_EQ(texto(*f, 1, "PESO_A"), "120,00");
    // 120 + 121 is 241 kg, which lies in the VACA range from 200.01 to 300 named two lines below
    // as the class.
    EXPECT_EQ(texto(*f, 1, "PESO_TOTAL"), "241,00");
    EXPECT_EQ(texto(*f, 1, "CLASSIFICACAO"), "VACA 200 A 300");
    EXPECT_EQ(texto(*f, 0, "TIPIFICACAO_B"), "");
    EXPECT_EQ(q.valueAt(1, q.fieldByName("DESCRICAO_ESPECIE")).asString(), "2-VACA");
    // The number of weighings of the lot is a column of the row itself, as is its company.
    EXPECT_EQ(q.fieldByName("PESADAS").asInteger(), 3);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(q.state(), db::DataSetState::Edit) << "the first row is put into edit";
    // Being in edit is not yet a change. Otherwise leaving the untouched screen would ask about
    // unsaved changes.
    EXPECT_FALSE(q.modified());
    // The lists offer the active species and typifications only.
    EXPECT_EQ(f->Q_Especie->rowCount(), 2);
    // Three typifications exist, but INATIVA is not active, so two remain.
    EXPECT_EQ(f->Q_Tipificacao->rowCount(), 2);
    EXPECT_EQ(f->Q_Qualidade->rowCount(), 2);
    // The read-only columns refuse the edit.
    QAbstractItemModel* m = f->cxGrid1DBTableView1->tableView()->model();
    for (const char* campo : {"SEQ", "PESO_A", "PESO_B", "PESO_TOTAL", "CLASSIFICACAO"})
        EXPECT_FALSE(m->flags(celula(*f, 0, campo)) & Qt::ItemIsEditable) << campo;
    EXPECT_TRUE(m->flags(celula(*f, 0, "ESPECIE_A")) & Qt::ItemIsEditable);
    // One line per weighing: none is added or removed.
    EXPECT_ANY_THROW(q.append());
    EXPECT_ANY_THROW(q.deleteRecord());
    EXPECT_EQ(q.rowCount(), 3);
}

TEST_F(Reclassificacao, DeadAnimalColumnsCountTheCompanysDestinationsAndThePens) {
    executa(
        "UPDATE zempo_pec.parametros SET tipificacao_mortos = 2, tipificacao_sequestro = 1 "
        "WHERE codigo_empresa = 1");
    // With typification 1 this weighing counts for tipificacao_sequestro. The next two have 2 and
    // count for tipificacao_mortos. The weights all differ, so a sum shows which rows went into
    // it.
    insereCarcaca({1, 100, 101});
    insereCarcaca({2, 110, 111, 1, 102, 2});
    insereCarcaca({3, 120, 121, 1, 102, 2});
    executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
        "VALUES (1, 1)");
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (1, 1, 1, 4)");
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, quantidade_morto) VALUES (10, 1, 3, 2)");
    auto f = abre();
    const db::Query& q = *f->Q_Pesagens;
    EXPECT_EQ(q.fieldByName("QUANTIDADE_MORTOS_VIAGEM").asInteger(), 2);
    // Both halves of the two weighings with typification 2 are added: 110 + 111 + 120 + 121 = 462.
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_MORTOS_VIAGEM").asFloat(), 462);
    EXPECT_EQ(q.fieldByName("QUANTIDADE_MORTOS_SEQUESTRO").asInteger(), 1);
    // Only the first weighing carries typification 1: 100 + 101 = 201.
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_MORTOS_SEQUESTRO").asFloat(), 201);
    // This 2 is the quantidade_morto of the pen line, not the two weighings counted above.
    EXPECT_EQ(q.fieldByName("QUANTIDADE_MORTO").asInteger(), 2);
}

TEST_F(Reclassificacao, BandBColumnsFollowTheSessionCompanysParameter) {
    insereCarcaca({1});
    executa(
        "UPDATE zempo_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE "
        "codigo_empresa = 2");
    struct Caso {
        const char* nome;
        int empresaSessao;
        int bandaEmpresa1;
        bool visivel;
    };
    // The third case separates the two companies: the parameter is off for company 1, which owns
    // the lot, and on for the session's company 2, and the columns are shown.
    const Caso casos[] = {
        {"company 1 off", 1, 0, false},
        {"company 1 on", 1, 1, true},
        {"session on company 2", 2, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        session->setCompany(c.empresaSessao);
        executa(
            "UPDATE zempo_pec.parametros SET utiliza_desclassificacao_banda = :v WHERE "
            "codigo_empresa = 1",
            {{"v", c.bandaEmpresa1}});
        // The form is opened after the session and the parameter are set, so each case gets a
        // fresh form that reads them.
        auto f = abre();
        EXPECT_EQ(f->UtilizaBandaB(), c.visivel);
        for (const char* campo : {"TIPIFICACAO_B", "QUALIDADE_B"})
            EXPECT_EQ(f->cxGrid1DBTableView1->columnByField(campo)->visible(), c.visivel) << campo;
        // The parameter hides the classification of half B, not its weight, which is still part of
        // the total.
        EXPECT_TRUE(f->cxGrid1DBTableView1->columnByField("PESO_B")->visible());
        // Opening put the first row into edit, so the edit is cancelled before the form goes away.
        f->Q_Pesagens->cancel();
    }
}

// ---------------------------------------------------------------- editing

TEST_F(Reclassificacao, AnEmptyRequiredCellIsRefusedWithItsMessage) {
    // The band-B cells are also required, and they are shown only with the parameter on.
    bandaB(1);
    insereCarcaca({1});
    struct Caso {
        const char* campo;
        const char* mensagem;
    };
    // The texts are compared whole, and the one for TIPIFICACAO_B differs by a word from the one
    // for TIPIFICACAO_A, so each cell has its own entry.
    const Caso casos[] = {
        {"ESPECIE_A", "Espécie é um campo obrigatório. Por favor, verifique!"},
        {"TIPIFICACAO_A", "Tipificação é um campo obrigatório. Por favor, verifique!"},
        {"QUALIDADE_A", "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {"TIPIFICACAO_B", "Tipificação é campo obrigatório. Por favor, verifique!"},
        {"QUALIDADE_B", "Qualidade é um campo obrigatório. Por favor, verifique!"},
    };
    auto f = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        messages.clear();
        // An empty key clears the cell, which the grid refuses with false and exactly one message.
        EXPECT_FALSE(escolhe(*f, 0, c.campo, ""));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, c.mensagem);
        EXPECT_EQ(messages.last().type, ui::MessageType::Error);
        EXPECT_EQ(f->Q_Pesagens->fieldByName(c.campo).asInteger(), 1) << "the value stays";
    }
    // Five refused edits must leave nothing to confirm, or the exit would ask about changes that
    // were never accepted.
    EXPECT_FALSE(f->Q_Pesagens->updatesPending());
}

TEST_F(Reclassificacao, AChosenValueIsPostedToTheRowAtOnce) {
    insereCarcaca({1});
    insereCarcaca({2});
    auto f = abre();
    // Row 1 is weighing 2, since both weighings use their id as the sequence.
    ASSERT_TRUE(escolhe(*f, 1, "ESPECIE_A", "2"));
    db::Query& q = *f->Q_Pesagens;
    // Opening put the first row into edit, so Browse shows that the choice was posted and not left
    // in an open edit.
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(q.valueAt(1, q.fieldByName("ESPECIE_A")).asInteger(), 2);
    EXPECT_EQ(texto(*f, 1, "ESPECIE_A"), "VACA");
    // The posted value is held in the dataset as a pending update. The database keeps species 1
    // until B_Confirma.
    EXPECT_EQ(inteiro("carcaca_pesagem", "id_especie_gado", 2), 1) << "nothing is written yet";
}

// ---------------------------------------------------------------- confirming

TEST_F(Reclassificacao, ConfirmingReDerivesTheClassAndRewritesEveryWeighing) {
    bandaB(1);
    // 1: 250 kg BOI to VACA; 2: unchanged (rewritten and marked); 3: no registration, so
    // listed first by its row number.
    insereCarcaca({1, 125, 125, 1, 102, 1, 1, Value(1), Value(1), true, 10});
    insereCarcaca({2, 100, 100, 1, 101, 2, 2, Value(2), Value(2), true, 20});
    insereCarcaca({3, 150, 150, 1, 102, 1, 1, Value(), Value(), false});
    auto f = abre();
    // The edits below go by row number, so the test first makes sure that row 1 is weighing 1. Row
    // 0 is then weighing 3, and weighing 2 comes last.
    ASSERT_EQ(
        f->Q_Pesagens->valueAt(1, f->Q_Pesagens->fieldByName("ID_CARCACA_PESAGEM")).asInteger(), 1);
    // Only the species is changed, not the class. With 250 kg, VACA leads to class 202, which the
    // confirmation has to find by itself.
    ASSERT_TRUE(escolhe(*f, 1, "ESPECIE_A", "2"));
    ASSERT_TRUE(escolhe(*f, 1, "TIPIFICACAO_A", "2"));
    ASSERT_TRUE(escolhe(*f, 1, "QUALIDADE_B", "2"));
    ASSERT_TRUE(escolhe(*f, 0, "QUALIDADE_A", "2"));
    ASSERT_TRUE(test::clickButton(f.get(), "B_Confirma"));
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();

    struct Esperado {
        int id;
        int especie, classe, tipA, qualA;
        Value tipB, qualB;
    };
    // Weighing 1 takes class 202 from its new species. Weighing 2 keeps its values but is still
    // marked as modified. Weighing 3, at 300 kg of BOI, stays in class 102 and keeps its empty
    // half B.
    const Esperado esperados[] = {
        {1, 2, 202, 2, 1, Value(1), Value(2)},
        {2, 1, 101, 2, 2, Value(2), Value(2)},
        {3, 1, 102, 1, 2, Value(), Value()},
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(inteiro("carcaca_pesagem", "id_especie_gado", e.id), e.especie);
        EXPECT_EQ(inteiro("carcaca_pesagem", "id_classificacao_pesagem", e.id), e.classe);
        EXPECT_EQ(inteiro("carcaca_pesagem", "id_tipificacao_gado", e.id), e.tipA);
        EXPECT_EQ(inteiro("carcaca_pesagem", "id_qualidade_carcaca", e.id), e.qualA);
        // The typification is compared only for being null or not; its stored value is compared in
        // the registration below, for the weighings that have one.
        EXPECT_EQ(coluna("carcaca_pesagem", "id_tipificacao_gado_b", e.id).isNull(),
                  e.tipB.isNull());
        EXPECT_EQ(coluna("carcaca_pesagem", "id_qualidade_carcaca_b", e.id).asInteger(),
                  e.qualB.isNull() ? 0 : e.qualB.asInteger());
        EXPECT_EQ(inteiro("carcaca_pesagem", "modificado", e.id), 1);
        // Weighing 3 has no slaughter registration to compare.
        if (e.id == 3) continue;
        EXPECT_EQ(inteiro("registro_abate", "id_especie", e.id), e.especie);
        EXPECT_EQ(inteiro("registro_abate", "id_tipificacao", e.id), e.tipA);
        EXPECT_EQ(inteiro("registro_abate", "id_qualidade", e.id), e.qualA);
        EXPECT_EQ(inteiro("registro_abate", "id_tipificacao_b", e.id), e.tipB.asInteger());
        EXPECT_EQ(inteiro("registro_abate", "id_qualidade_b", e.id), e.qualB.asInteger());
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_pec.registro_abate").asInteger(), 2)
        << "a weighing without registration adds none";
    // The grid shows the stored weighings again, with nothing pending.
    db::Query& q = *f->Q_Pesagens;
    EXPECT_FALSE(q.updatesPending());
    // The class on the grid is the newly derived one, although nobody typed it: the rows were read
    // again after the write.
    EXPECT_EQ(texto(*f, 1, "CLASSIFICACAO"), "VACA 200 A 300");
    // The confirmation must end its transaction and put the session's replication variable back to
    // 0, or later work in the same session would run under the wrong conditions.
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(session->packageVariable("zempo.pkg_rpl.g_replication_mode").asInteger(), 0);
    // Nothing is pending: closing asks nothing.
    EXPECT_TRUE(f->closeForm());
}

TEST_F(Reclassificacao, WithoutBandBTheHalfBValuesAreWrittenEmpty) {
    // Half B starts with 2 in both fields, so the nulls found below can only have been written by
    // the confirmation.
    insereCarcaca({1, 125, 125, 1, 102, 1, 1, Value(2), Value(2)});
    auto f = abre();
    ASSERT_FALSE(f->UtilizaBandaB());
    // No cell is changed before the press. The confirmation still rewrites the weighing, which the
    // modified mark at the end confirms.
    ASSERT_TRUE(test::clickButton(f.get(), "B_Confirma"));
    for (const char* campo : {"id_tipificacao_gado_b", "id_qualidade_carcaca_b"})
        EXPECT_TRUE(coluna("carcaca_pesagem", campo, 1).isNull()) << campo;
    for (const char* campo : {"id_tipificacao_b", "id_qualidade_b"})
        EXPECT_TRUE(coluna("registro_abate", campo, 1).isNull()) << campo;
    EXPECT_EQ(inteiro("carcaca_pesagem", "modificado", 1), 1);
}

TEST_F(Reclassificacao, AMissingClassNamesSpeciesWeightAndCompanyAndWritesNothing) {
    struct Caso {
        const char* nome;
        double peso1, peso2;
        const char* peso;  // as the message writes it
    };
    // VACA has no active class of company 1 above 300 kg (an inactive one and one of company
    // 2 do not count).
    const Caso casos[] = {
        {"whole kilograms", 160, 150, "310"},
        {"a fraction", 160.5, 150, "310,5"},
    };
    // The ids go on from case to case: the first uses 1 and 2, the second 3 and 4.
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Registrations are deleted before the weighings they refer to.
        executa("DELETE FROM zempo_pec.registro_abate");
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        // The first weighing can be written; the second fails and takes the first back.
        insereCarcaca({++id, 100, 100, 1, 101, 1, 1, Value(1), Value(1), true, 1});
        insereCarcaca({++id, c.peso1, c.peso2, 1, 102, 1, 1, Value(1), Value(1), true, 2});
        auto f = abre();
        ASSERT_TRUE(escolhe(*f, 0, "QUALIDADE_A", "2"));
        // At more than 300 kg, VACA has no usable class, so this row cannot be written. The row
        // before it has a valid change and is the one that must be taken back.
        ASSERT_TRUE(escolhe(*f, 1, "ESPECIE_A", "2"));
        messages.clear();
        test::clickButton(f.get(), "B_Confirma");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text.toStdString(),
                  std::string("Atenção! Classificação Pesagem não localizada! Espécie: 1-BOI "
                              "Peso: ") +
                      c.peso + " Empresa: 1");
        // Both weighings must hold their first values in both tables. A change left on the first
        // one would mean that the rows were committed one by one.
        for (int w : {id - 1, id}) {
            EXPECT_EQ(inteiro("carcaca_pesagem", "modificado", w), 0) << w;
            EXPECT_EQ(inteiro("carcaca_pesagem", "id_qualidade_carcaca", w), 1) << w;
            EXPECT_EQ(inteiro("carcaca_pesagem", "id_especie_gado", w), 1) << w;
            EXPECT_EQ(inteiro("registro_abate", "id_qualidade", w), 1) << w;
        }
        // The failure must leave the session as a success does: no open transaction and the
        // replication variable at 0.
        EXPECT_FALSE(session->inTransaction());
        EXPECT_EQ(session->packageVariable("zempo.pkg_rpl.g_replication_mode").asInteger(), 0);
        // The grid was read again: the choices are gone.
        EXPECT_FALSE(f->Q_Pesagens->updatesPending());
        EXPECT_EQ(texto(*f, 1, "ESPECIE_A"), "BOI");
    }
}

// ---------------------------------------------------------------- leaving and closing the lot

TEST_F(Reclassificacao, LeavingWithUnconfirmedChangesAsksFirst) {
    insereCarcaca({1});
    auto f = abre();
    // The first row is in edit since the opening, yet an edit without a change must not raise the
    // question.
    EXPECT_TRUE(f->closeForm()) << "nothing changed: no question";
    EXPECT_EQ(messages.count(), 0);

    f = abre();
    ASSERT_TRUE(escolhe(*f, 0, "QUALIDADE_A", "2"));
    // No keeps the form open with the change still pending, so the next attempt asks again.
    messages.answerWhen(kSair, MessageButton::No);
    EXPECT_FALSE(f->closeForm());
    EXPECT_TRUE(f->isVisible());
    messages.answerWhen(kSair, MessageButton::Yes);
    EXPECT_TRUE(f->closeForm());
    // Two attempts with a pending change give two questions, one answered No and one Yes.
    EXPECT_EQ(messages.count(), 2);
    // Leaving with Yes drops the pending choice instead of writing it.
    EXPECT_EQ(inteiro("carcaca_pesagem", "id_qualidade_carcaca", 1), 1);
}

TEST_F(Reclassificacao, ClosingTheLotRunsTheSharedCloseAndClosesTheScreen) {
    insereCarcaca({1});
    auto f = abre();
    EXPECT_TRUE(f->btnEncerrarLote->isEnabled());
    EXPECT_EQ(f->btnEncerrarLote->caption(), "&Encerrar Lote");
    // With No the press must have no effect at all: the lot stays open and so does the screen.
    messages.answerWhen(kPergunta, MessageButton::No);
    ASSERT_TRUE(test::clickButton(f.get(), "btnEncerrarLote"));
    EXPECT_FALSE(encerrado());
    EXPECT_TRUE(f->isVisible());

    messages.answerWhen(kPergunta, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "btnEncerrarLote"));
    EXPECT_TRUE(encerrado());
    // Closing does more than set the date: the price lines of the lot must exist afterwards.
    EXPECT_GT(valor("SELECT COUNT(*) FROM zempo_pec.lote_abate_preco WHERE id_lote_abate = 10")
                  .asInteger(),
              0)
        << "the package builds the lot's price lines";
    // A successful close also closes the screen, without a press on B_Sair.
    EXPECT_FALSE(f->isVisible());

    // A closed lot: the button is off, the grid can still be confirmed.
    f = abre();
    // The lot cannot be closed twice, and the button shows it from the opening on.
    EXPECT_FALSE(f->btnEncerrarLote->isEnabled());
    ASSERT_TRUE(escolhe(*f, 0, "QUALIDADE_A", "2"));
    ASSERT_TRUE(test::clickButton(f.get(), "B_Confirma"));
    // The new quality reached the table, so closing the lot does not stop a reclassification.
    EXPECT_EQ(inteiro("carcaca_pesagem", "id_qualidade_carcaca", 1), 2);
}

TEST_F(Reclassificacao, TheDeadAnimalsDialogDecidesTheClose) {
    insereCarcaca({1});
    insereCarcaca({2});
    // The close presets the dialog from the weighing screen's list of the lot, which follows
    // the plant's stock control version.
    if (valor("SELECT COUNT(*) FROM zempo.config_zempo").asInteger() == 0)
        executa("INSERT INTO zempo.config_zempo (id_config_zempo) VALUES (1)");
    // The row is created above when the table is empty, because this update would otherwise change
    // nothing.
    executa("UPDATE zempo.config_zempo SET versao_controle_estoque = 1");
    // Two heads received into the lot's pen, both weighed.
    executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
        "VALUES (1, 1)");
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (1, 1, 1, 2)");
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, quantidade_morto) VALUES (10, 1, 2, 0)");
    struct Caso {
        const char* nome;
        bool grava;
        bool fecha;
    };
    // The order of the cases matters: the first leaves the lot open, which the second needs in
    // order to close it.
    for (const Caso& c : {Caso{"left unsaved", false, false}, Caso{"saved", true, true}}) {
        SCOPED_TRACE(c.nome);
        // The company marks its dead animals by destinations no weighing carries.
        executa(
            "UPDATE zempo_pec.parametros SET tipificacao_mortos = 2, tipificacao_sequestro = 2");
        // The 1 asks for the dead animals dialog as part of the close.
        auto f = abre(1);
        messages.answerWhen(kPergunta, MessageButton::Yes);
        // Leaving the dialog without saving raises this question. It is answered only in that
        // case, since saving does not lead to it.
        if (!c.grava) messages.answerWhen("Dados alterados", MessageButton::No);
        bool mostrado = false;
        // The handler is set before the press, because the dialog opens and must be answered while
        // the click is still running.
        modal.next([&](ui::Form& form) {
            mostrado = true;
            EXPECT_EQ(form.objectName(), "F_LoteAbateQuantidadeMortos");
            auto& m = static_cast<TF_LoteAbateQuantidadeMortos&>(form);
            // The dialog comes filled from the lot: two weighings and the company of the order.
            EXPECT_EQ(m.Q_MainTable->fieldByName("QTDE_PESADAS").asFloat(), 2);
            EXPECT_EQ(m.Q_MainTable->fieldByName("CODIGO_EMPRESA").asFloat(), 1);
            EXPECT_TRUE(test::clickButton(&m, c.grava ? "B_Grava" : "B_Sair"));
        });
        ASSERT_TRUE(test::clickButton(f.get(), "btnEncerrarLote"));
        EXPECT_TRUE(mostrado);
        // The saved dialog is the condition for the close. Left unsaved, it stops the close even
        // though the question was answered Yes, and the screen stays open.
        EXPECT_EQ(encerrado(), c.fecha);
        EXPECT_EQ(f->isVisible(), !c.fecha);
    }
}

// ---------------------------------------------------------------- from the order detail

TEST_F(Reclassificacao, TheLotGroupsButtonOpensTheFocusedLotAndRereadsItsPrices) {
    insereCarcaca({1});
    bool mostrado = false;
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        // The lot group is on this page, so it is shown before its button is used.
        d.PageControl2->setActivePage(d.TabSheet12);
        ASSERT_FALSE(d.Q_LoteAbate->isEmpty());
        // The focus of a lot leaves the button as it was.
        d.SpeedButton4->setEnabled(true);
        // The price lines are built by the close, so the count must start at 0 for the later check
        // to mean anything.
        EXPECT_EQ(d.Q_LoteAbatePreco->rowCount(), 0) << "the lot is not closed yet";
        modal.on("F_ReclassificacaoPesagens", [&](ui::Form& form) {
            mostrado = true;
            auto& r = static_cast<TF_ReclassificacaoPesagens&>(form);
            EXPECT_EQ(r.ID_LOTE_ABATE, 10);
            // From the order detail the form is opened without the dead animals dialog, so the
            // close below needs only the one answer.
            EXPECT_EQ(r.informar_animais_mortos, 0);
            EXPECT_EQ(r.Q_Pesagens->rowCount(), 1);
            // The answer is registered inside the handler, just before the press that raises the
            // question.
            messages.answerWhen(kPergunta, MessageButton::Yes);
            EXPECT_TRUE(test::clickButton(&r, "btnEncerrarLote"));
        });
        // The click returns after the modal form has closed, so the checks below see the detail as
        // the buyer finds it on coming back.
        EXPECT_TRUE(test::clickButton(&d, "SpeedButton4"));
        EXPECT_TRUE(mostrado);
        EXPECT_TRUE(encerrado());
        // The detail was open before the lines existed, so it can show them only by reading the
        // lot's prices again after the dialog.
        EXPECT_GT(d.Q_LoteAbatePreco->rowCount(), 0) << "the lines were read again";
    });
}

}  // namespace
}  // namespace zempo::lista_oc_test
