// The discount tables of an order: which company tables the link dialog offers, its count
// question, one committing link per table (a failure keeps what was linked, a rerun adds the
// rest), the percentage negotiated on the order, and the class search's species.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "forms/base/NumEdit.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchasing/TabelaDescontoDetalhe.h"
#include "tests/purchasing/discounts/descontos_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;
using Dialogo = TF_OrdemCompraDetalheInsereTabelaDesconto;
using Ids = std::vector<int>;

// The candidates come back as doubles, so the ids are cut to int to compare them with the expected
// lists. The order is kept, so a comparison also checks the order of the rows.
Ids comoInteiros(const std::vector<double>& v) {
    Ids ids;
    for (double d : v) ids.push_back(int(d));
    return ids;
}

// Each case adds filters to a fresh set of links and compares the ids offered. With {1, 11, 2, 1},
// class 11 leaves tables 1 and 2, typification 2 leaves table 2, and species 1 and quality 1 agree
// with it, so {2} is expected.
TEST_F(DescontosTest, CandidatosPorFiltro) {
    const struct {
        const char* nome;
        // The values stand in the order species, class, typification, quality; 0 leaves that
        // filter out.
        FiltroTabelaDesconto filtro;
        int jaVinculada;  // a table linked to the order first (0: none)
        Ids esperadas;
    } casos[] = {
        {"all filters 0: every table of the company", {}, 0, {1, 2, 3, 4, 5}},
        {"species alone", {2, 0, 0, 0}, 0, {4, 5}},
        {"class alone", {0, 11, 0, 0}, 0, {1, 2}},
        {"typification alone", {0, 0, 2, 0}, 0, {2, 5}},
        {"quality alone", {0, 0, 0, 2}, 0, {3, 5}},
        {"all filters together", {1, 11, 2, 1}, 0, {2}},
        {"a table already linked is not offered", {}, 3, {1, 2, 4, 5}},
        {"another company's class gives nothing", {0, 91, 0, 0}, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the links of the case before must go first; otherwise
        // table 3, linked by the seventh case, would still be missing from the offer of a case
        // added after it.
        executa("DELETE FROM zempo_pec.ordem_compra_tabela_desconto");
        if (c.jaVinculada) vincula(c.jaVinculada);
        EXPECT_EQ(comoInteiros(CandidatosTabelaDesconto(*session, 1, 1, c.filtro)), c.esperadas);
    }
}

// Drives the link dialog from inside its own modal run: a test sets acaoDialogo, presses "+" on
// the order's tab, and the handler registered in the constructor passes the dialog to that action.
class DialogoTest : public DescontosTest {
protected:
    // The link dialog, whenever it is shown, runs acaoDialogo.
    DialogoTest() {
        // The handler captures this and reads acaoDialogo only when the dialog is shown, so one
        // registration serves a test that sets a new action between two runs.
        modal.on("F_OrdemCompraDetalheInsereTabelaDesconto", [this](ui::Form& f) {
            auto* d = dynamic_cast<Dialogo*>(&f);
            // A failed assertion leaves only this handler, not the test, so a form of another type
            // is reported and its action is skipped.
            ASSERT_NE(d, nullptr);
            if (acaoDialogo) acaoDialogo(*d);
        });
    }
    // Presses "+" on the tab of order 1 (the dialog runs acaoDialogo).
    void pressionaIncluir() {
        // acaoDialogo has to be set before this call, because the dialog opens and runs it during
        // the click.
        altera(1, [&](Detalhe& d) {
            d.PageControl1->setActivePage(d.tabTabelaDesconto);
            EXPECT_TRUE(test::clickButton(&d, "btnIncluirTabelaDesconto"));
        });
    }
    // May hold references to the locals of the function that set it, as in confirma; set it anew
    // before the dialog is shown again from elsewhere.
    std::function<void(Dialogo&)> acaoDialogo;

    // Presses "+" on the tab of order 1, confirms in the dialog with the filters and answers
    // the count question with resposta (none when no question is due); returns the tab's rows
    // afterwards.
    int confirma(const FiltroTabelaDesconto& filtro, std::optional<ui::MessageButton> resposta,
                 bool* fechou = nullptr) {
        // Stays -1 if the action on the detail form never runs, a count that no test expects, so a
        // form that fails to open cannot pass as "no rows".
        int linhas = -1;
        // Only stored here; it runs later, inside the click on "+" below, while filtro, resposta
        // and fechou are still alive.
        acaoDialogo = [&](Dialogo& d) {
            EXPECT_EQ(d.edtEmpresa->text(), " 01 - FRIGORIFICO BARRETOS LTDA");
            EXPECT_EQ(test::focusedName(), "nedtEspecie");
            EXPECT_EQ(d.ProgressBar1->position(), 0);
            d.nedtEspecie->setValue(filtro.especie);
            d.nedtClassificacao->setValue(filtro.classificacao);
            d.nedtTipificacao->setValue(filtro.tipificacao);
            d.nedtQualidade->setValue(filtro.qualidade);
            // The answer is queued before the click, since the question comes up while B_Confirma
            // is being handled.
            if (resposta) messages.answer(*resposta);
            EXPECT_TRUE(test::clickButton(&d, "B_Confirma"));
            if (fechou) *fechou = !d.isVisible();
        };
        // The dialog is finished when the click on "+" returns, so the count read after it covers
        // all links of the order, those of earlier runs included.
        altera(1, [&](Detalhe& d) {
            EXPECT_TRUE(d.tabTabelaDesconto->tabVisible());
            d.PageControl1->setActivePage(d.tabTabelaDesconto);
            EXPECT_TRUE(test::clickButton(&d, "btnIncluirTabelaDesconto"));
            linhas = d.Q_TabelaDesconto->recordCount();
        });
        return linhas;
    }
};

// Runs the dialog twice with no filter: the first run links tables 1 to 5, the second finds no
// candidate left, so it asks nothing, links nothing and stays open.
TEST_F(DialogoTest, SimVinculaCadaCandidatoENaoRepeteNaSegundaVez) {
    bool fechou = false;
    EXPECT_EQ(confirma({}, ui::MessageButton::Yes, &fechou), 5);
    EXPECT_TRUE(fechou);
    // Stops the test here if no message was shown, since the next check reads the first one by
    // index.
    ASSERT_GE(messages.count(), 1);
    EXPECT_EQ(messages.shown()[0].text,
              "Existem 5 registro(s) a ser(em) gerados. Deseja continuar?");
    EXPECT_EQ(vinculadas(), (Ids{1, 2, 3, 4, 5}));
    // Each link copies its table's percentage, with the server date and the database user.
    EXPECT_EQ(valor("SELECT percentual_desconto FROM zempo_pec.ordem_compra_tabela_desconto "
                    "WHERE id_tabela_desconto = 4")
                  .asFloat(),
              4.0);
    // One count checks user, date, empty alteration date and id together: a single link that
    // misses one of the conditions brings the result below 5.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_pec.ordem_compra_tabela_desconto WHERE "
                    "usuario_criacao = 'USUARIO1' AND TRUNC(data_criacao) = TRUNC(SYSDATE) AND "
                    "data_alteracao IS NULL AND id_oc_tabela_desconto >= 1000")
                  .asInteger(),
              5);

    // Empties the message list so that the check of the second run sees its own messages alone.
    messages.clear();
    bool segundaFechou = true;
    // No answer is queued because no question is due. The 5 rows are those of the first run, so
    // the count proves that nothing was added or lost.
    EXPECT_EQ(confirma({}, std::nullopt, &segundaFechou), 5);
    EXPECT_FALSE(segundaFechou);
    EXPECT_EQ(messages.texts(), QStringList{"Não existem registros a serem gerado(s)."});
}

TEST_F(DialogoTest, NaoDeixaODialogoAbertoSemVincular) {
    // Starts as true so that the check for false can hold only if the action really ran and saw
    // the dialog still visible.
    bool fechou = true;
    // Species 2 leaves tables 4 and 5, hence the question about 2 records; after No, the tab still
    // has 0 rows.
    EXPECT_EQ(confirma({2, 0, 0, 0}, ui::MessageButton::No, &fechou), 0);
    EXPECT_FALSE(fechou);
    EXPECT_EQ(messages.last().text, "Existem 2 registro(s) a ser(em) gerados. Deseja continuar?");
    EXPECT_TRUE(vinculadas().empty());
}

// The links are made in ascending order and the run ends at the first failure: tables 1 and 2
// stay, 3 is refused, and 4 and 5 are not reached even though nothing refuses them.
TEST_F(DialogoTest, FalhaNoTerceiroMantemOsDoisPrimeirosENovaExecucaoVinculaORestante) {
    recusaVinculo(3);
    EXPECT_EQ(confirma({}, ui::MessageButton::Yes), 2);
    // Looks for the trigger's text as a part of the messages, since the error may be shown with
    // other text around it.
    EXPECT_TRUE(messages.texts().join("\n").contains("vinculo recusado"))
        << messages.texts().join("\n").toStdString();
    EXPECT_EQ(vinculadas(), (Ids{1, 2}));

    semRecusas();
    messages.clear();
    // The rerun counts only what is missing: 5 candidates less the 2 kept links gives the 3 in the
    // question, and the tab ends with all 5 rows.
    EXPECT_EQ(confirma({}, ui::MessageButton::Yes), 5);
    EXPECT_EQ(messages.shown()[0].text,
              "Existem 3 registro(s) a ser(em) gerados. Deseja continuar?");
    EXPECT_EQ(vinculadas(), (Ids{1, 2, 3, 4, 5}));
}

TEST_F(DialogoTest, UmaTabelaVinculadaEntreALeituraEAGravacaoNaoSeRepete) {
    // The insert itself checks that the order does not hold the table yet: a table another
    // user links after the candidates were read is skipped, not linked twice.
    VinculoTabelaDesconto vinculo(*session);
    // Plays the other user: the fixture's helper writes this link directly, without the object
    // under test.
    vincula(2);
    vinculo.vincula(1, 2);
    vinculo.vincula(1, 4);
    EXPECT_EQ(vinculadas(), (Ids{2, 4}));
    // The fixture's links carry the user ZEMPO, while those made through the dialog carry
    // USUARIO1. ZEMPO here shows that the first row was left as it was and not replaced.
    EXPECT_EQ(valor("SELECT usuario_criacao FROM zempo_pec.ordem_compra_tabela_desconto WHERE "
                    "id_tabela_desconto = 2")
                  .asString(),
              "ZEMPO");
}

// An empty species is not the same as 0: 0 means every species, while an empty field stops the
// search with a message and sends the focus back to it.
TEST_F(DialogoTest, PesquisaDeClassificacao) {
    acaoDialogo = [&](Dialogo& d) {
        // An empty species is asked for.
        d.nedtEspecie->setText("");
        EXPECT_TRUE(test::clickButton(&d, "btnClassificacao"));
        EXPECT_EQ(messages.last().text, "É necessário informar a Espécie Gado!");
        EXPECT_EQ(test::focusedName(), "nedtEspecie");
        // The names of the forms shown so far are searched, which proves that the message came
        // instead of the search dialog and not before it.
        EXPECT_TRUE(modal.shown().filter("F_PesquisaGlobal5").isEmpty());
    };
    pressionaIncluir();
}

// The statement is written out in the test, so a change to the search's SELECT has to be made here
// too. Class 91 is also BOI but belongs to company 2, so it must not appear for species 0 or 1.
TEST_F(DialogoTest, ClassesDaEmpresaPorEspecie) {
    // The class search's SELECT with species 0 lists the company's classes of every species.
    const char* sql =
        "SELECT ID_CLASSIFICACAO_PESAGEM FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM WHERE "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA AND (:ID_ESPECIE_GADO = 0 OR ID_ESPECIE_GADO = "
        ":ID_ESPECIE_GADO) ORDER BY 1";
    const struct {
        int especie;
        Ids classes;
    } casos[] = {{0, {11, 12, 21}}, {1, {11, 12}}, {2, {21}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        auto st = session->prepare(sql);
        st->bind("CODIGO_EMPRESA", db::Value(1));
        // One bind by name serves both places where the parameter stands in the statement.
        st->bind("ID_ESPECIE_GADO", db::Value(c.especie));
        Ids ids;
        // execute stands on the first row when there is one, so hasRow is asked before the first
        // read and an empty result gives an empty list.
        for (st->execute(); st->hasRow(); st->next()) ids.push_back(int(st->value(0).asInteger()));
        EXPECT_EQ(ids, c.classes);
    }
}

// Both 0 and -1 give the text for "all", with its trailing space. The species field is used twice
// in a row, so its label must also change from that text to "VACA".
TEST_F(DialogoTest, SaidaDosCamposMostraDescricao) {
    acaoDialogo = [&](Dialogo& d) {
        const struct {
            TNumEdit* edit;
            ui::Label* descricao;
            double valor;
            const char* texto;
        } casos[] = {
            {d.nedtEspecie, d.lblDescEspecie, 0, "< Todas > "},
            {d.nedtEspecie, d.lblDescEspecie, 2, "VACA"},
            {d.nedtClassificacao, d.lblDescClassificacao, 12, "BOI PESADO"},
            {d.nedtTipificacao, d.lblDescTipificacao, 2, "TF"},
            {d.nedtQualidade, d.lblDescQualidade, -1, "< Todas > "},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.texto);
            c.edit->setValue(c.valor);
            // The exit handler is called directly, so these cases do not depend on where the focus
            // is; the unknown id below goes through a real change of focus.
            c.edit->onExit(c.edit);
            EXPECT_EQ(c.descricao->caption(), c.texto);
        }
        // An unknown id shows nothing and keeps the focus in its field.
        EXPECT_TRUE(test::focusOn(d.nedtQualidade));
        d.nedtQualidade->setValue(77);
        // Id 77 is no quality of the fixture, so leaving the field is refused: focusOn reports
        // false and the label is emptied.
        EXPECT_FALSE(test::focusOn(d.nedtTipificacao));
        EXPECT_EQ(d.lblDescQualidade->caption(), "");
        EXPECT_EQ(test::focusedName(), "nedtQualidade");
        // With 77 the field would go on holding the focus, so it gets back 0, the value for no
        // filter, before the action ends.
        d.nedtQualidade->setValue(0);
    };
    pressionaIncluir();
}

// ---------------------------------------------------------------- the percentage on the order

class AlteracaoTest : public DescontosTest {
protected:
    // Alters the first row of the tab of order 1: acao acts on the detail form.
    void alteraPrimeira(const std::function<void(TF_TabelaDescontoDetalhe&)>& acao,
                        bool porDuploClique = false) {
        // acao is copied into the handler, which stays registered after this function has
        // returned.
        modal.on("F_TabelaDescontoDetalhe", [acao](ui::Form& f) {
            auto* d = dynamic_cast<TF_TabelaDescontoDetalhe*>(&f);
            ASSERT_NE(d, nullptr);
            EXPECT_FALSE(ui::visibleFlag(d->B_Novo));
            EXPECT_FALSE(d->Grava1->isVisible());
            // Only the percentage can be changed.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     d->edtEspecie, d->btnEspecie, d->edtClassificacao, d->btnClassificacao,
                     d->edtTipificacao, d->btnTipificacao, d->edtQualidade, d->btnQualidade})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            // The cursor must already be in the one field that can be changed, so the user can
            // type the percentage at once.
            EXPECT_EQ(test::focusedName(), "edtPercentual");
            EXPECT_EQ(d->vCodigoEmpresa.asInteger(), 1);
            acao(*d);
        });
        // The test must have linked exactly one table before; the first row is then the only one,
        // and no row has to be selected.
        altera(1, [&](Detalhe& d) {
            d.PageControl1->setActivePage(d.tabTabelaDesconto);
            ASSERT_EQ(d.Q_TabelaDesconto->recordCount(), 1);
            // Both ways must open the same form, so the checks in the handler above hold for the
            // double click and for the button alike.
            if (porDuploClique)
                d.DBGridTabelaDesconto->onDblClick(d.DBGridTabelaDesconto);
            else
                EXPECT_TRUE(test::clickButton(&d, "btnAlterarTabelaDesconto"));
            // Read after the detail form has closed, so it shows what the tab itself displays
            // then, not what was typed in the form.
            EXPECT_EQ(d.Q_TabelaDesconto->fieldByName("PERCENTUAL_DESCONTO").displayText(),
                      percentualMostrado);
        });
    }
    // Set by the test before alteraPrimeira. It is the formatted text, with a decimal comma and
    // two places: "1,5" typed in the form is "1,50" here.
    std::string percentualMostrado;
};

// Class 11's table 1 stands at 2.00 % for the company. After 1,5 is saved on the order, the
// company's row must still read 2.0 and only the link 1,5.
TEST_F(AlteracaoTest, PercentualDaOrdemNaoMudaATabelaDaEmpresa) {
    vincula(1);
    percentualMostrado = "1,50";
    alteraPrimeira([](TF_TabelaDescontoDetalhe& d) {
        EXPECT_EQ(d.txtEmpresa->text(), " 01 - FRIGORIFICO BARRETOS LTDA");
        EXPECT_EQ(d.txtEspecie->text(), "BOI");
        EXPECT_TRUE(test::typeInto(d.edtPercentual, "1,5"));
        EXPECT_TRUE(test::clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(valor("SELECT percentual_desconto FROM zempo_pec.tabela_desconto WHERE "
                    "id_tabela_desconto = 1")
                  .asFloat(),
              2.0);
    // Joins the whole audit trail into one text. A CASE without ELSE gives null when its date does
    // not match, so the text then differs from the expected one. The creation user and the date
    // three days back come from the fixture's link and must survive the change.
    const auto linha = valor(
        "SELECT percentual_desconto || '|' || usuario_alteracao || '|' || "
        "CASE WHEN TRUNC(data_alteracao) = TRUNC(SYSDATE) THEN 'hoje' END || '|' || "
        "usuario_criacao || '|' || CASE WHEN data_criacao = TRUNC(SYSDATE) - 3 THEN 'antes' END "
        "FROM zempo_pec.ordem_compra_tabela_desconto WHERE id_tabela_desconto = 1");
    EXPECT_EQ(linha.asString(), "1,5|USUARIO1|hoje|ZEMPO|antes");
}

TEST_F(AlteracaoTest, DuploCliqueAltera) {
    vincula(4);
    percentualMostrado = "4,00";
    // The percentage is "4,00" whether or not the form opens, so this flag is what proves that the
    // double click opened it.
    bool aberto = false;
    alteraPrimeira(
        [&](TF_TabelaDescontoDetalhe& d) {
            aberto = true;
            d.close();
        },
        true);
    EXPECT_TRUE(aberto);
}

// When the database refuses the update, the form must stay open with the record still in edit, so
// the user's input is not lost.
TEST_F(AlteracaoTest, GravacaoRecusadaFicaEmEdicao) {
    vincula(1);
    recusaAlteracao();
    percentualMostrado = "2,00";
    alteraPrimeira([&](TF_TabelaDescontoDetalhe& d) {
        EXPECT_TRUE(test::typeInto(d.edtPercentual, "1,5"));
        EXPECT_TRUE(test::clickButton(&d, "B_Grava"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_TRUE(messages.texts().join("\n").contains("alteracao recusada"));
        // The edit is cancelled first and the pending update dropped next, so that the close finds
        // nothing left to save and the tab shows 2,00 again.
        d.MainTable->cancel();
        d.MainTable->cancelUpdates();
        d.close();
    });
    // No WHERE is needed, since the order's single link is the only row of the table in this test.
    EXPECT_EQ(
        valor("SELECT percentual_desconto FROM zempo_pec.ordem_compra_tabela_desconto").asFloat(),
        2.0);
}

// The handlers are called directly, so they must look at the button's state themselves; the double
// click on the grid has to obey the state of the alter button.
TEST_F(AlteracaoTest, BotoesDesligadosNaoFazemNada) {
    vincula(1);
    altera(1, [&](Detalhe& d) {
        d.PageControl1->setActivePage(d.tabTabelaDesconto);
        d.btnIncluirTabelaDesconto->setEnabled(false);
        d.btnAlterarTabelaDesconto->setEnabled(false);
        d.btnIncluirTabelaDescontoClick(d.btnIncluirTabelaDesconto);
        d.btnAlterarTabelaDescontoClick(d.btnAlterarTabelaDesconto);
        d.DBGridTabelaDesconto->onDblClick(d.DBGridTabelaDesconto);
    });
    // The text is part of the names of both forms, the link dialog and the percentage form, so one
    // filter proves that neither was shown.
    EXPECT_TRUE(modal.shown().filter("TabelaDesconto").isEmpty())
        << modal.shown().join(",").toStdString();
}

// Weights are shown with three places and a point for thousands (9.999,000), percentages with two
// (3,00). Table 3 is used because its quality 2 gives REGULAR and its class has a broken initial
// weight, 240,001.
TEST_F(AlteracaoTest, FormatosDaAba) {
    vincula(3);
    altera(1, [&](Detalhe& d) {
        db::Query& q = *d.Q_TabelaDesconto;
        ASSERT_TRUE(q.active());
        EXPECT_EQ(q.fieldByName("DESC_EMPRESA").asString(), " 01 - FRIGORIFICO BARRETOS LTDA");
        EXPECT_EQ(q.fieldByName("PESO_INICIAL").displayText(), "240,001");
        EXPECT_EQ(q.fieldByName("PESO_FINAL").displayText(), "9.999,000");
        EXPECT_EQ(q.fieldByName("PERCENTUAL_DESCONTO").displayText(), "3,00");
        EXPECT_EQ(q.fieldByName("DESC_QUALIDADE_CARCACA").asString(), "REGULAR");
    });
}

// The fixture turns discount control on, so it is turned off before the order is opened. A link
// exists, which shows that the tab stays hidden and its query closed because of the parameter and
// not for want of rows.
TEST_F(DescontosTest, SemControleDeDescontoAAbaNaoAbre) {
    executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET controle_desconto = 0");
    vincula(1);
    altera(1, [&](Detalhe& d) {
        EXPECT_FALSE(d.tabTabelaDesconto->tabVisible());
        EXPECT_FALSE(d.Q_TabelaDesconto->active());
    });
}

}  // namespace
}  // namespace zempo::lista_oc_test
