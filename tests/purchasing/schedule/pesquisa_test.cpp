// The order search window: the list query's parameters it sets (supplier filters exclusive,
// the date flags and range, the states wanted or null), the entity edits' checks, and the
// window itself (made with the list, shown without waiting, a tool window on top, F9).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>

#include "forms/base/NumEdit.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraPesquisa.h"
#include "tests/purchasing/support/lista_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Pesquisa = TF_OrdemCompraPesquisa;

// Drives the search window through its controls and checks the result in the list: a test opens
// the list, brings the window up from it, fills criteria and starts a search, then reads the
// parameters of the list's main query or the orders found. Window and list live together, so both
// are reached through one list held by the fixture, and the window must be open before a criterion
// is typed.
class PesquisaOrdem : public ListaOrdemCompraTest {
public:
    // Adds a second supplier, 102, beside 101, so a filter by supplier has something to leave out.
    PesquisaOrdem() {
        session->execute(
            "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
            "(102, 102, 'MARIA APARECIDA SOUZA', 1)");
        session->execute(
            "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
            "VALUES (102, 5)");
    }
    // Opens the list on the first call only; later calls click the button again and get the same
    // window for as long as that list lives. The reference dies with the list, so take a new one
    // after resetting it.
    Pesquisa& janela() {
        if (!lista) lista = abreLista();
        EXPECT_TRUE(test::clickButton(lista.get(), "B_Pesquisa_Principal"));
        return *F_OrdemCompraPesquisa;
    }
    // Types the code into the edit and leaves it.
    void digita(Pesquisa& p, TNumEdit* edit, const QString& codigo) {
        // A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(test::typeInto(edit, codigo));
        // Moving the focus away makes the edit check its code. NumEdit6 is the place the focus
        // goes to, so this helper cannot be used to leave NumEdit6 itself.
        test::focusOn(p.NumEdit6);
        test::settle();
    }
    // Reads what the last search left in the list's query, so call it after the search button was
    // clicked.
    Value parametro(const char* nome) { return lista->MainTable->paramByName(nome).value(); }

    ui::FormPtr<TF_OrdemCompra> lista;
};

TEST_F(PesquisaOrdem, ParametersAsATable) {
    // The last second of a day as a fraction of it: 23:59:59 is 86399 of 86400 seconds.
    const double fimDoDia = 86399.0 / 86400.0;
    // Both supplier edits feed the one parameter PROPRIETARIO; nota tells them apart, 0 for the
    // order's supplier and 1 for the invoice's. With 102 in NumEdit5 the row expects 102 and 0,
    // with 101 in NumEdit1 it expects 101 and 1.
    struct Caso {
        const char* nome;
        std::function<void(PesquisaOrdem&, Pesquisa&)> prepara;
        double assessor, proprietario, nota, especie, ordem;
        int flag;  // the date flag set: 0 ORDEM_COMPRA ... 3 EMISSAO
        bool janelaDoPlanner;
        std::vector<const char*> situacoes;  // nullptr: null
    };
    const std::vector<Caso> casos = {
        {"nothing chosen",
         [](PesquisaOrdem&, Pesquisa&) {},
         0,
         0,
         0,
         0,
         0,
         1,
         true,
         {"PE", "FE", "RE", nullptr, nullptr, nullptr}},
        {"agent, species and order number",
         [](PesquisaOrdem& t, Pesquisa& p) {
             t.digita(p, p.NumEdit4, "201");
             p.DBLookupComboBox1->setKeyValue(Value(1));
             // Set directly, since typing through digita ends on this same edit and would never
             // leave it.
             p.NumEdit6->setValue(7);
         },
         201,
         0,
         0,
         1,
         7,
         1,
         true,
         {"PE", "FE", "RE", nullptr, nullptr, nullptr}},
        {"the order's supplier",
         [](PesquisaOrdem& t, Pesquisa& p) { t.digita(p, p.NumEdit5, "102"); },
         0,
         102,
         0,
         0,
         0,
         1,
         true,
         {"PE", "FE", "RE", nullptr, nullptr, nullptr}},
        {"the invoice's supplier",
         [](PesquisaOrdem& t, Pesquisa& p) { t.digita(p, p.NumEdit1, "101"); },
         0,
         101,
         1,
         0,
         0,
         1,
         true,
         {"PE", "FE", "RE", nullptr, nullptr, nullptr}},
        {"closing dates",
         [](PesquisaOrdem&, Pesquisa& p) {
             // The check box comes first because the period's controls are disabled until it is
             // on. The dates it fills in are today's, hence the one-day range expected below.
             p.CheckBox7->setChecked(true);
             p.RadioGroup1->setItemIndex(2);
         },
         0,
         0,
         0,
         0,
         0,
         2,
         false,
         {"PE", "FE", "RE", nullptr, nullptr, nullptr}},
        {"purchase dates, every state",
         [](PesquisaOrdem&, Pesquisa& p) {
             p.CheckBox7->setChecked(true);
             // Index 0 chooses ORDEM_COMPRA; without a chosen period the flag is ABATE, index 1.
             p.RadioGroup1->setItemIndex(0);
             for (ui::CheckBox* c : {p.CheckBox4, p.CheckBox5, p.CheckBox6}) c->setChecked(true);
         },
         0,
         0,
         0,
         0,
         0,
         0,
         false,
         {"PE", "FE", "RE", "AC", "AP", "CA"}},
        {"no state",
         [](PesquisaOrdem&, Pesquisa& p) {
             // These three are on by default, so clearing them leaves all six state parameters
             // null.
             for (ui::CheckBox* c : {p.CheckBox1, p.CheckBox2, p.CheckBox3}) c->setChecked(false);
         },
         0,
         0,
         0,
         0,
         0,
         1,
         true,
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Dropping the list drops its window too, so each case starts from the default criteria
        // rather than from the previous case's.
        lista.reset();
        Pesquisa& p = janela();
        ASSERT_TRUE(p.isVisible());
        c.prepara(*this, p);
        ASSERT_TRUE(test::clickButton(&p, "SpeedButton1"));
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(parametro("EMPRESA").asFloat(), 1);
        EXPECT_EQ(parametro("ID_LINHA_PRODUCAO").asFloat(), 1);
        EXPECT_EQ(parametro("ASSESSOR").asFloat(), c.assessor);
        EXPECT_EQ(parametro("PROPRIETARIO").asFloat(), c.proprietario);
        EXPECT_EQ(parametro("PROPRIETARIO_NOTA").asFloat(), c.nota);
        EXPECT_EQ(parametro("ID_ESPECIE_GADO").asFloat(), c.especie);
        EXPECT_EQ(parametro("ID_ORDEM_COMPRA_GADO").asFloat(), c.ordem);
        const char* flags[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
        // Exactly one date flag may be 1; the other three must be 0, or the range would apply to
        // more than one date.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parametro(flags[i]).asFloat(), i == c.flag ? 1 : 0) << flags[i];
        // With no period chosen the range is 14 days either side of today; a chosen one runs from
        // today at 0:00 to 23:59:59.
        if (c.janelaDoPlanner) {
            EXPECT_EQ(parametro("DATA_INICIO").asFloat(), hoje - 14);
            EXPECT_EQ(parametro("DATA_FIM").asFloat(), hoje + 14);
        } else {
            EXPECT_EQ(parametro("DATA_INICIO").asFloat(), hoje);
            EXPECT_DOUBLE_EQ(parametro("DATA_FIM").asFloat(), hoje + fimDoDia);
        }
        // Each state keeps its own slot, SITUACAO1 to SITUACAO6, and a state not wanted leaves
        // null there.
        for (int i = 0; i < 6; ++i) {
            const Value v = parametro(("SITUACAO" + std::to_string(i + 1)).c_str());
            if (c.situacoes[i])
                EXPECT_EQ(v.asString(), c.situacoes[i]) << i + 1;
            else
                EXPECT_TRUE(v.isNull()) << i + 1;
        }
        // The query is open after every search, even with all states null.
        EXPECT_TRUE(lista->MainTable->active());
    }
}

TEST_F(PesquisaOrdem, TheListShowsWhatTheSearchFinds) {
    // The fields are order, state, days from today, company, line and supplier. Order 1 differs by
    // supplier, order 3 by state and order 4 by date, so each filter has one order to reject.
    insere({1, "PE", 1, 1, 1, 101});
    insere({2, "PE", 2, 1, 1, 102});
    insere({3, "AP", 3, 1, 1, 102});
    insere({4, "PE", 40, 1, 1, 102});  // outside the planner's window
    Pesquisa& p = janela();
    digita(p, p.NumEdit5, "102");
    ASSERT_TRUE(test::clickButton(&p, "SpeedButton1"));
    EXPECT_EQ(item(*lista, 1), nullptr);
    EXPECT_NE(item(*lista, 2), nullptr);
    EXPECT_EQ(item(*lista, 3), nullptr);  // approved orders are not asked for
    EXPECT_EQ(lista->MainTable->recordCount(), 1);
    // F9 searches again, now with the approved ones.
    p.CheckBox5->setChecked(true);
    // The key goes to the focused control, so the focus must be inside the search window for F9 to
    // reach it.
    ASSERT_TRUE(test::focusOn(p.NumEdit6));
    test::pressKey(Qt::Key_F9);
    EXPECT_NE(item(*lista, 3), nullptr);
    // Orders 2 and 3; order 4 stays out by its date and order 1 by its supplier.
    EXPECT_EQ(lista->MainTable->recordCount(), 2);
}

TEST_F(PesquisaOrdem, EntityEditsCheckTheKindAndExcludeEachOther) {
    Pesquisa& p = janela();
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(p.borderStyle(), ui::BorderStyle::ToolWindow);
    EXPECT_EQ(p.caption(), "Pesquisa Ordem de Compra");
    // A rancher is no agent.
    digita(p, p.NumEdit4, "101");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "O Código selecionado não é um assessor válido! ");
    // A refused code is put back to 0, its name is blanked and the focus returns to the edit.
    EXPECT_EQ(p.NumEdit4->Value(), 0);
    EXPECT_TRUE(p.Label6->text().isEmpty());
    EXPECT_EQ(test::focusedName(), "NumEdit4");
    digita(p, p.NumEdit4, "201");
    EXPECT_EQ(p.Label6->text(), "PAULO HENRIQUE ASSIS");
    EXPECT_EQ(p.assessor, 201);
    // An agent is no rancher.
    messages.clear();
    digita(p, p.NumEdit5, "201");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "O Código selecionado não é um pecuarista válido! ");
    // The order's supplier switches the invoice's off, 0 switches it on again.
    digita(p, p.NumEdit5, "101");
    EXPECT_EQ(p.Label7->text(), "JOSE CARLOS MENEZES");
    EXPECT_FALSE(p.NumEdit1->isEnabled());
    EXPECT_FALSE(p.SpeedButton4->isEnabled());
    digita(p, p.NumEdit5, "0");
    EXPECT_EQ(p.Label7->text(), "<Todos>");
    EXPECT_TRUE(p.NumEdit1->isEnabled());
    EXPECT_TRUE(p.SpeedButton4->isEnabled());
    // "Selecionar Data" switches the period on with today's dates and off cleared.
    EXPECT_FALSE(p.RadioGroup1->isEnabled());
    p.CheckBox7->setChecked(true);
    EXPECT_TRUE(p.RadioGroup1->isEnabled());
    EXPECT_EQ(*p.cxDataInicial->date(), hoje);
    p.CheckBox7->setChecked(false);
    EXPECT_FALSE(p.cxDataFinal->isEnabled());
    EXPECT_FALSE(p.cxDataInicial->date().has_value());
}

// The number criteria start blank (any order, agent or supplier), also after a search typed
// one; the window has its close button and Esc closes it, with the focus on any criterion.
TEST_F(PesquisaOrdem, NumberCriteriaStartBlankAndEscClosesTheWindow) {
    Pesquisa& p = janela();
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (TNumEdit* e : {p.NumEdit6, p.NumEdit4, p.NumEdit5, p.NumEdit1}) {
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
        EXPECT_EQ(e->paintedText(), "") << e->objectName().toStdString();
    }
    // Gives the edit a value, so the blank expected after reopening proves that showing the window
    // clears it.
    digita(p, p.NumEdit4, "201");
    for (QWidget* foco : std::initializer_list<QWidget*>{p.NumEdit4, p.CheckBox7}) {
        SCOPED_TRACE(foco->objectName().toStdString());
        ASSERT_TRUE(p.isVisible());
        // A control on a hidden page cannot take the focus, so its page is brought up first.
        p.PageControl1->setActivePage(foco == p.NumEdit4 ? p.TabSheet1 : p.TabSheet2);
        ASSERT_TRUE(test::focusOn(foco));
        test::pressKey(Qt::Key_Escape);
        EXPECT_FALSE(p.isVisible());
        EXPECT_TRUE(lista->isVisible());
        // Esc only hides the window: the button shows the same object again, which also leaves it
        // open for the next pass.
        EXPECT_EQ(&janela(), &p);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.NumEdit4->paintedText(), "");
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(PesquisaOrdem, TheWindowLivesWithTheList) {
    {
        // The list is made but not shown, so the window must come from making the list, not from
        // showing it.
        auto l = ui::make<TF_OrdemCompra>();
        ASSERT_NE(F_OrdemCompraPesquisa, nullptr);
        EXPECT_EQ(F_OrdemCompraPesquisa->parent(), l.get());
        EXPECT_FALSE(F_OrdemCompraPesquisa->isVisible());
    }
    // The global pointer must be null once the list is gone, or later code would follow it to a
    // destroyed window.
    EXPECT_EQ(F_OrdemCompraPesquisa, nullptr);
}

}  // namespace
}  // namespace zempo::lista_oc_test
