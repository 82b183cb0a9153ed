// The lot tab's links: the weighing-list button dispatching over LAYOUT_ROMANEIO_ORDEM_COMPRA
// (upper-cased; empty and unknown values print the list by carcass), its no-data message, the
// slaughter reports shown in the preview, the hidden "Visualizar Tudo" (the silent login and the
// generator right, audited), the generator opened for the lot, the settlement print's lots in
// key 1 of ZEMPO.CLAUSULA_IN and the move of an item's tolerance heads (all of them or,
// when the database refuses one, none).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "data/ZEMPO.h"
#include "forms/base/Preview.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/print/textprinter.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/LoginFaturamento.h"
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"
#include "tests/purchasing/reports/fixture.h"
#include "weighing/GeraPesagemCarcaca.h"

namespace zempo::relatorios_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;

// Records what each print-mode document looked like at its set-up and prints nothing.
class SetupGravado {
public:
    // The handler is static and captures this, so the recorder must be in place before the button
    // is clicked and stay alive until the form is done. Keep one alive at a time, as destroying
    // any of them clears the handler for all.
    SetupGravado() {
        print::TextPrinter::setSetupHandler([this](print::TextPrinter& p) {
            // Each document adds one entry here and one to textos, so the same index in both
            // vectors describes the same document.
            colunas.push_back(p.tamanhoQteColunas());
            std::string texto;
            for (int pg = 1; pg <= p.pageCount(); ++pg)
                for (const std::string& l : p.pageLines(pg)) texto += l + "\n";
            textos.push_back(texto);
            return std::optional<print::TextOutput>();
        });
    }
    // An empty handler replaces the one holding this, which would otherwise point to a destroyed
    // object at the next print.
    ~SetupGravado() { print::TextPrinter::setSetupHandler({}); }
    std::vector<int> colunas;
    std::vector<std::string> textos;
};

class AbaLoteTest : public RelatoriosTest {
protected:
    AbaLoteTest() {
        insere({1});
        insereLote(11, 1, 1);
        recebimento(1, 1, 11, 3);
        // layout() is a plain UPDATE, which changes nothing on an empty table, so a row must exist
        // before it is called. An existing row is kept.
        if (conta("SELECT COUNT(*) FROM zempo.config_zempo") == 0)
            executa("INSERT INTO zempo.config_zempo (id_config_zempo) VALUES (1)");
    }
    // A null Value stores NULL, which is how the tests express a layout that was never configured.
    // Tests call it before opening the form.
    void layout(const Value& v) {
        executa("UPDATE zempo.config_zempo SET layout_romaneio_ordem_compra = :v", {{"v", v}});
    }
    // WeighingListFollowsTheConfiguredLayout expects ultima_cabeca to be 3 after printing, so
    // adding or removing a row here changes that figure.
    void tresCabecas() {
        carcaca({1, 11, 140, 139});
        carcaca({2, 11, 130, 131});
        carcaca({3, 11, 150, 149});
    }
    static void abaLotes(Detalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        test::settle();
    }
};

// Each layout gets its own form and recorder. The lower-case "layout_g" only reaches the 80-column
// list if the value is upper-cased first; LAYOUT_K is expected to give the same width and heading
// as the empty value.
TEST_F(AbaLoteTest, WeighingListFollowsTheConfiguredLayout) {
    tresCabecas();
    const struct {
        Value valor;
        int colunas;
        const char* texto;  // a text only that member prints
    } casos[] = {
        {Value("layout_g"), 80, "SEQ  PRODUTO"},
        {Value(), 90, "PECUARISTA:"},
        {Value("LAYOUT_X"), 90, "PECUARISTA:"},
        {Value("LAYOUT_K"), 90, "PECUARISTA:"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.isNull() ? "(empty)" : c.valor.asString());
        layout(c.valor);
        // Declared inside the loop so that every layout starts with empty vectors.
        SetupGravado setup;
        altera(1, [&](Detalhe& d) {
            abaLotes(d);
            // Inside a lambda a failed ASSERT leaves only the lambda; the checks after altera()
            // still run.
            ASSERT_TRUE(test::clickButton(&d, "SpeedButton3"));
            EXPECT_EQ(d.ultima_cabeca, 3);
        });
        // Comparing with a one-element vector checks the width and also that exactly one document
        // was set up. It must stay an ASSERT, since textos[0] below needs that entry.
        ASSERT_EQ(setup.colunas, std::vector<int>{c.colunas});
        EXPECT_NE(setup.textos[0].find(c.texto), std::string::npos) << setup.textos[0];
        EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
    }
}

// The fixture's lot 11 is used without calling tresCabecas(), so it has no carcass rows. The
// layouts include two that open the preview when there is data, LAYOUT_H and LAYOUT_M.
TEST_F(AbaLoteTest, ALotWithoutWeighingsHasNoDataToPrint) {
    for (const char* l : {"", "LAYOUT_H", "LAYOUT_M", "LAYOUT_I"}) {
        SCOPED_TRACE(l);
        layout(*l ? Value(l) : Value());
        // Messages add up over the rounds, so without this the count of 1 would fail from the
        // second layout on.
        messages.clear();
        SetupGravado setup;
        altera(1, [&](Detalhe& d) {
            abaLotes(d);
            ASSERT_TRUE(test::clickButton(&d, "SpeedButton3"));
        });
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, "Não há dados para impressão do relatório!");
        // The message has to replace the printing, not accompany it: no document may reach its
        // set-up.
        EXPECT_TRUE(setup.colunas.empty());
    }
}

TEST_F(AbaLoteTest, SlaughterReportsShowInThePreview) {
    tresCabecas();
    int paginas = 0;
    modal.on("F_Preview", [&](ui::Form& f) {
        auto* p = dynamic_cast<TF_Preview*>(&f);
        ASSERT_NE(p, nullptr);
        // The page count is copied out while the preview is open, because the assertions run after
        // the form has been dealt with.
        paginas = p->ppViewer1->pageCount();
    });
    for (const char* l : {"LAYOUT_H", "layout_m", "LAYOUT_N"}) {
        SCOPED_TRACE(l);
        layout(Value(l));
        // Back to zero each round, so the pages of the previous layout cannot satisfy the check
        // for this one.
        paginas = 0;
        altera(1, [&](Detalhe& d) {
            abaLotes(d);
            ASSERT_TRUE(test::clickButton(&d, "SpeedButton3"));
        });
        EXPECT_GE(paginas, 1);
        EXPECT_TRUE(modal.shown().contains("F_Preview"));
    }
}

TEST_F(AbaLoteTest, VisualizarTudoTogglesTheGeneratorForAHolderOfTheRightOnly) {
    // With this flag at 0 the test still expects the audit rows counted below, two of them for the
    // user holding the right.
    executa("UPDATE zempo.config_zempo SET ativa_log_auditoria = 0");
    // The next modal form is the silent login: the password typed and confirmed.
    auto login = [&](const char* senha) {
        // The handler serves a single form, so login() is called before every click. senha is
        // captured by value because login() has returned by the time the form appears.
        modal.next([senha](ui::Form& f) {
            auto* l = dynamic_cast<TF_LoginFaturamento*>(&f);
            ASSERT_NE(l, nullptr) << f.objectName().toStdString();
            test::typeInto(l->Edit2, senha);
            l->B_OkClick(nullptr);
        });
    };
    const struct {
        const char* nome;
        int direito;
        const char* senha;
        std::vector<bool> visivel;  // after each toggle
        // Showing and hiding are both audited: the toggles {true, false} give 2 rows, while a
        // refused toggle gives none.
        int auditorias;
        // Tells the two refusals apart: a missing right brings the permission message, a wrong
        // password does not.
        bool recusa;
    } casos[] = {
        {"with the right", 1, "senha1", {true, false}, 2, false},
        {"without the right", 0, "senha1", {false, false}, 0, true},
        {"wrong password", 1, "errada", {false, false}, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The employee is inserted again under code 1 with the right of the current case, so the
        // previous row has to go first.
        executa("DELETE FROM zempo_rh.funcionario");
        executa(
            "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
            "permite_gerar_pesagem, permissao_ordem_compra_gado) VALUES (1, 'USUARIO UM', "
            "'USUARIO1', :d, 1)",
            {{"d", c.direito}});
        executa("DELETE FROM zempo.log_zempo");
        messages.clear();
        altera(1, [&](Detalhe& d) {
            abaLotes(d);
            EXPECT_TRUE(d.SpeedButton2->isHidden()) << "hidden when the form opens";
            for (bool esperado : c.visivel) {
                login(c.senha);
                d.VisualizarTudo1->click();
                EXPECT_EQ(!d.SpeedButton2->isHidden(), esperado);
            }
        });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo.log_zempo WHERE action = 'VISUALIZAR TUDO'"),
                  c.auditorias);
        EXPECT_EQ(messages.texts().contains(kSemPermissaoGerarPesagem), c.recusa)
            << messages.texts().join("|").toStdString();
    }
}

TEST_F(AbaLoteTest, TheGeneratorOpensForTheFocusedLotAndThePricesAreReadAgain) {
    executa("UPDATE zempo_pec.lote_abate SET data_inicio = SYSDATE WHERE id_lote_abate = 11");
    // The checks inside the handler run only if the generator opens; this flag makes the test fail
    // when it does not.
    bool aberto = false;
    modal.on("F_GeraPesagemCarcaca", [&](ui::Form& f) {
        auto* g = dynamic_cast<TF_GeraPesagemCarcaca*>(&f);
        ASSERT_NE(g, nullptr);
        aberto = true;
        EXPECT_EQ(g->lblLote->text(), "11");
    });
    altera(1, [&](Detalhe& d) {
        abaLotes(d);
        // The button starts hidden, so it is shown directly here, leaving the login and the right
        // to the previous test.
        d.SpeedButton2->setVisible(true);
        ASSERT_TRUE(test::clickButton(&d, "SpeedButton2"));
        EXPECT_TRUE(d.Q_LoteAbatePreco->active());
        EXPECT_TRUE(d.SpeedButton2->isEnabled());
        EXPECT_TRUE(d.SpeedButton3->isEnabled());
    });
    EXPECT_TRUE(aberto);
}

// The report form is intercepted and its fields and the key 1 rows are read while it is open. With
// the focus on lot 11, settlement 1 yields 11, 12 and 13; with single receipt ticked, the selected
// rows decide, or every lot if none is selected.
TEST_F(AbaLoteTest, SettlementPrintListsTheLotsSettledTogether) {
    // Lot 11 settled with 12 and 13 in one live settlement; 14 settled apart; 15 in a cancelled
    // one only.
    for (int l : {12, 13, 14, 15}) insereLote(l, 1, l - 10);
    insereAcerto(1, 1, 11, 1);
    executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 12)");
    executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 13)");
    insereAcerto(2, 1, 14, 1);
    insereAcerto(3, 1, 15, 1, 1);
    const struct {
        const char* nome;
        bool unico;
        // Rows count from 0 and lots 11 to 15 fill rows 0 to 4, so {3, 4} means lots 14 and 15.
        // focado is an offset in the same order, 4 being lot 15.
        std::vector<int> selecionados;  // rows of the grid
        int focado;
        std::vector<int> esperado;
        int recibo;
    } casos[] = {
        {"the focused lot and its companions", false, {}, 0, {11, 12, 13}, 0},
        {"single receipt, no selection: every lot", true, {}, 0, {11, 12, 13, 14, 15}, 1},
        {"single receipt, two selected", true, {3, 4}, 0, {14, 15}, 1},
        {"a lot in a cancelled settlement is alone", false, {}, 4, {15}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<int> lotes;
        // Neither 0 nor 1, so a case in which the form never opens fails.
        int recibo = -1;
        // Registered again in each round because it refers to lotes and recibo, which live for one
        // round only.
        modal.on("F_OrdemCompraDetalheRelAdiantamento", [&](ui::Form& f) {
            auto* r = dynamic_cast<TF_OrdemCompraDetalheRelAdiantamento*>(&f);
            ASSERT_NE(r, nullptr);
            recibo = r->vIMPRIME_RECIBO_UNICO;
            EXPECT_EQ(r->vORDEM_COMPRA, 1);
            EXPECT_EQ(r->vFILTRA_LOTE_ABATE, 1);
            auto st = session->prepare(
                "SELECT NUMERO FROM ZEMPO.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
            for (st->execute(); st->hasRow(); st->next())
                lotes.push_back(static_cast<int>(st->value(0).asInteger()));
        });
        altera(1, [&](Detalhe& d) {
            abaLotes(d);
            d.cbReciboUnico->setChecked(c.unico);
            d.Q_LoteAbate->first();
            d.Q_LoteAbate->moveBy(c.focado);
            for (int row : c.selecionados) d.cxGrid2DBTableView1->selectRow(row, true);
            ASSERT_TRUE(test::clickButton(&d, "SpeedButton5"));
        });
        EXPECT_EQ(lotes, c.esperado);
        EXPECT_EQ(recibo, c.recibo);
    }
}

class ToleranciaTest : public AbaLoteTest {
protected:
    // Four weighings in the light class and an item moving two heads to the heavy one; the
    // move runs from the lot tab, failing or not.
    void moveDuasCabecas(bool falha) {
        // The third value runs from 121 to 124, making carcass 4 the heaviest and 3 the next.
        for (int i = 1; i <= 4; ++i) carcaca({i, 11, 120.0 + i, 120});
        // Here 11 and 12 are the classes moved from and to, not lots: of the 4 heads, 2 go from
        // class 11 to class 12.
        executa(
            "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
            "id_ordem_compra_gado, id_especie_gado, quantidade, quantidade_tolerancia, "
            "de_classificacao, para_classificacao) VALUES (1, 1, 1, 4, 2, 11, 12)");
        altera(1, [&](Detalhe& d) {
            abaLotes(d);
            // Reopened for order 1, so the item just inserted is its only row when the move runs.
            db::Query& t = *d.Q_ConsultaTolerancia;
            t.close();
            t.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(1);
            t.open();
            ASSERT_EQ(t.recordCount(), 1);
            if (falha)
                EXPECT_ANY_THROW(d.AtualizaCarcaca_Pesagem());
            else
                d.AtualizaCarcaca_Pesagem();
        });
    }
    // Gives one "id:class:modificado" text per carcass in id order, so "3:12:1" is carcass 3 in
    // class 12, marked as modified.
    std::vector<std::string> linhas() {
        auto st = session->prepare(
            "SELECT id_carcaca_pesagem, id_classificacao_pesagem, modificado FROM "
            "zempo_pec.carcaca_pesagem ORDER BY id_carcaca_pesagem");
        std::vector<std::string> l;
        for (st->execute(); st->hasRow(); st->next())
            l.push_back(st->value(0).asString() + ":" + st->value(1).asString() + ":" +
                        st->value(2).asString());
        return l;
    }
};

// Two heads leave class 11, starting from the heaviest: 4 (124) and 3 (123) go to class 12, while
// 1 and 2 keep their class and their 0.
TEST_F(ToleranciaTest, ToleranceHeadsMoveTheHeaviestWeighingsOfTheClass) {
    moveDuasCabecas(false);
    EXPECT_EQ(linhas(), (std::vector<std::string>{"1:11:0", "2:11:0", "3:12:1", "4:12:1"}));
}

TEST_F(ToleranciaTest, AMoveFailingOnTheSecondHeadMovesNone) {
    // The database refuses the second head moved (the heaviest, 4, goes first).
    char* erro = nullptr;
    // In SQLite, RAISE(ABORT) undoes only the failing statement and keeps the transaction open, so
    // the earlier update of carcass 4 is undone only if the move rolls back. The schema and table
    // names are quoted as one identifier, and the TEMP trigger belongs to this connection alone.
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TEMP TRIGGER recusa_cabeca BEFORE UPDATE ON "
                           "\"zempo_pec.carcaca_pesagem\" WHEN NEW.id_carcaca_pesagem = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'cabeca recusada'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    moveDuasCabecas(true);
    // Carcass 4 had already been updated when 3 was refused, so "4:11:0" is the entry that proves
    // the rollback.
    EXPECT_EQ(linhas(), (std::vector<std::string>{"1:11:0", "2:11:0", "3:11:0", "4:11:0"}));
    // The exception must not leave a transaction open on the shared session.
    EXPECT_FALSE(session->inTransaction());
}

}  // namespace
}  // namespace zempo::relatorios_test
