// The filter dialogs: criterion rows turned into bound WHERE conditions between the markers,
// the test-open with "1 = 0", the free condition checked and its literals bound, the sort list,
// and the OK/Cancel bases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "forms/base/ControlGrid.h"
#include "forms/base/CriterioFiltro.h"
#include "forms/base/Filter.h"
#include "forms/base/Filter5.h"
#include "forms/base/FiltroGlobal.h"
#include "forms/base/FiltroGlobal2.h"
#include "forms/base/InputQuery.h"
#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/forms/dialogs/fixture.h"

namespace zempo {
namespace {

using test::clickButton;
using test::focusedName;
using test::focusOn;
using test::pressKey;
using test::typeInto;

// ---------------------------------------------------------------- the free condition

const std::vector<std::string> kColunas{"CODIGO", "NOME", "CIDADE", "CADASTRO", "LIMITE", "Código"};

// The name "filtro_1" is passed as already taken, and the match ignores case, so numbering starts
// at :FILTRO_2. Seven literals give :FILTRO_2 to :FILTRO_8, and parametros[i] belongs to
// :FILTRO_(i+2).
TEST(CriterioFiltro, AcceptedConditionWithBoundLiterals) {
    const CriterioConvertido c = converteCriterio(
        " \"NOME\" = 'O''Brien' AND limite >= 100.5 OR NOT ( \"CODIGO\" IN (1, -2) ) AND "
        "\"CADASTRO\" BETWEEN TO_DATE('01/01/2023', 'DD-MM-YYYY') AND TO_DATE('31/12/2023') AND "
        "\"CIDADE\" is not null and \"Código\" like '%7'",
        kColunas, {"filtro_1"});
    // The statement is rebuilt from its parts, not copied: keywords come out in capitals, spacing
    // is evened, and the unquoted limite becomes "LIMITE". IS NOT NULL has no literal and so uses
    // up no number.
    EXPECT_EQ(c.sql,
              "\"NOME\" = :FILTRO_2 AND \"LIMITE\" >= :FILTRO_3 OR NOT ( \"CODIGO\" IN ( "
              ":FILTRO_4 , :FILTRO_5 ) ) AND \"CADASTRO\" BETWEEN :FILTRO_6 AND :FILTRO_7 AND "
              "\"CIDADE\" IS NOT NULL AND \"Código\" LIKE :FILTRO_8");
    ASSERT_EQ(c.parametros.size(), 7u);
    // The doubled quote of the literal is undone, because the bound value is the text itself.
    EXPECT_EQ(c.parametros[0].valor, db::Value("O'Brien"));
    EXPECT_EQ(c.parametros[0].tipo, db::DataType::String);
    EXPECT_EQ(c.parametros[1].valor, db::Value(100.5));
    EXPECT_EQ(c.parametros[2].valor, db::Value(1));
    EXPECT_EQ(c.parametros[2].tipo, db::DataType::Integer);
    // The minus sign belongs to the number, so -2 is one parameter and not an arithmetic operator,
    // which the converter would refuse.
    EXPECT_EQ(c.parametros[3].valor, db::Value(-2));
    // The whole TO_DATE call is replaced by a bound date. The mask with hyphens accepts a value
    // written with slashes, and parametros[5] shows that the mask may also be left out.
    EXPECT_EQ(c.parametros[4].valor, db::Value::date(db::toDayNumber(2023, 1, 1)));
    EXPECT_EQ(c.parametros[4].tipo, db::DataType::Date);
    EXPECT_EQ(c.parametros[5].valor, db::Value::date(db::toDayNumber(2023, 12, 31)));
    EXPECT_EQ(c.parametros[6].valor, db::Value("%7"));
}

TEST(CriterioFiltro, RefusedConditions) {
    // Each case names a part of the expected message, so a condition refused for the wrong reason
    // also fails. The package function has no parentheses and is therefore reported as an unknown
    // field. The quoted "nome" is refused because quotes make the match depend on case, while the
    // last date fits its own mask but the mask has another order.
    const struct {
        const char* nome;
        const char* criterio;
        const char* motivo;
    } casos[] = {
        {"sub-consulta", "\"CODIGO\" IN (SELECT codigo FROM zempo.teste_fornecedor)",
         "Subconsultas"},
        {"função", "UPPER(\"NOME\") = 'X'", "Funções não são permitidas no critério: UPPER"},
        {"função de pacote", "zempo.pkg_zempo.get_empresa = 1", "Campo desconhecido"},
        {"comentário de bloco", "\"CODIGO\" = 1 /* e mais */", "Comentários"},
        {"comentário de linha", "\"CODIGO\" = 1 -- e mais", "Comentários"},
        {"ponto e vírgula", "\"CODIGO\" = 1; DELETE zempo.teste_fornecedor", "Ponto e vírgula"},
        {"parâmetro", "\"CODIGO\" = :codigo", "Parâmetros"},
        {"concatenação", "\"NOME\" || 'x' = 'y'", "Operador não permitido no critério: ||"},
        {"aritmética", "\"LIMITE\" * 2 > 10", "Operador não permitido no critério: *"},
        {"coluna desconhecida", "SENHA = 'x'", "Campo desconhecido no critério: SENHA"},
        {"nome entre aspas com outra caixa", "\"nome\" = 'x'", "Campo desconhecido"},
        {"parênteses abertos", "( \"CODIGO\" = 1", "Parênteses"},
        {"parênteses fechados a mais", "\"CODIGO\" = 1 )", "Parênteses"},
        {"texto sem fechamento", "\"NOME\" = 'abc", "sem fechamento"},
        {"data inválida", "\"CADASTRO\" = TO_DATE('31/02/2023', 'DD-MM-YYYY')", "Data inválida"},
        {"máscara de data de outra ordem", "\"CADASTRO\" = TO_DATE('2023-01-31', 'YYYY-MM-DD')",
         "Formato de data"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            // Returning at all is the failure here. An exception of another type is not caught
            // below and fails the test as well.
            converteCriterio(c.criterio, kColunas);
            ADD_FAILURE() << "accepted";
        } catch (const CriterioInvalido& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
        }
    }
}

TEST(CriterioFiltro, CommaTextRoundTrip) {
    const QStringList itens{"NOME", "CIDADE desc", "A,B", "Diz \"x\""};
    const QString texto = TextoComVirgulas(itens);
    // Items with a space, a comma or a quote are put in quotes, with inner quotes doubled; NOME
    // needs none.
    EXPECT_EQ(texto, "NOME,\"CIDADE desc\",\"A,B\",\"Diz \"\"x\"\"\"");
    EXPECT_EQ(ListaDeVirgulas(texto), itens);
    // Reading is more lenient than writing: it accepts quotes that were not needed and a space
    // after the comma.
    EXPECT_EQ(ListaDeVirgulas("\"NOME\", CODIGO"), (QStringList{"NOME", "CODIGO"}));
}

// ---------------------------------------------------------------- the dialogs

class FiltroTest : public test::DialogsTest {
protected:
    // A list query with its marker lines, as the list forms keep theirs.
    std::unique_ptr<db::Query> lista() {
        auto q = std::make_unique<db::Query>(nullptr, "MainTable");
        setDatabaseName(*q, "Data_Base");
        // The dialog replaces what stands between the marker lines, so they are part of the
        // statement. The list's own "codigo < 3" leaves two records, the number that the tests of
        // refusal and cancelling expect to find again.
        q->sql().assign(std::vector<std::string>{
            "select codigo, nome, cidade, cadastro, limite from zempo.teste_fornecedor",
            "/* Clausula WHERE */", "WHERE codigo < 3", "/* Clausula ORDER BY */",
            "ORDER BY codigo"});
        q->open();
        return q;
    }
    // Chooses an item as a user would. An assertion in a helper leaves only the helper, so the
    // calling test goes on after a failure here.
    static void escolhe(ui::ComboBox* combo, const QString& item) {
        ASSERT_TRUE(focusOn(combo));
        const int i = combo->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        combo->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // helper sends it to make the dialog react.
        emit combo->activated(i);
    }
    // A kept criterion row, as the list copies them in before the dialog opens.
    static void criterio(TF_FiltroGlobal2& d, const char* conector, const char* campo,
                         const char* operador, const char* valor1 = "", const char* valor2 = "") {
        db::Query& q = *d.Q_Criterio;
        q.append();
        q.fieldByName("CONECTOR").setAsString(conector);
        q.fieldByName("CAMPO").setAsString(campo);
        q.fieldByName("OPERADOR").setAsString(operador);
        q.fieldByName("VALOR1").setAsString(valor1);
        q.fieldByName("VALOR2").setAsString(valor2);
        q.post();
    }
};

// With no rows the WHERE marker goes together with the list's own condition, and all six records
// appear instead of the first two.
TEST_F(FiltroTest, Global2WithoutCriteriaRemovesTheWherePart) {
    auto q = lista();
    auto d = ui::make<TF_FiltroGlobal2>();
    // Filtro shows the dialog itself and waits for it, so the click on OK has to be queued before
    // the call.
    modal.next([&](ui::Form&) { EXPECT_TRUE(clickButton(d.get(), "B_OK")); });
    d->Filtro(*q);
    EXPECT_TRUE(d->OK);
    EXPECT_EQ(q->sql().lines(),
              (std::vector<std::string>{
                  "select codigo, nome, cidade, cadastro, limite from zempo.teste_fornecedor",
                  "/* Clausula ORDER BY */", "ORDER BY codigo"}));
    EXPECT_EQ(coluna(*q, "CODIGO"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(FiltroTest, Global2RowsTypedByTheUser) {
    auto q = lista();
    auto d = ui::make<TF_FiltroGlobal2>();
    QStringList colunas;
    // Starts as true, the opposite of what is expected, so the check fails if the dialog was never
    // shown.
    bool valor2Habilitado = true;
    modal.next([&](ui::Form&) {
        colunas = d->DBComboBox1->items();
        // A new row: "E", "IGUAL" and the first column.
        EXPECT_TRUE(clickButton(d.get(), "nbInsert"));
        EXPECT_EQ(d->DBComboBox3->text(), "E");
        EXPECT_EQ(d->DBComboBox2->text(), "IGUAL");
        EXPECT_EQ(d->DBComboBox1->text(), "CODIGO");
        valor2Habilitado = d->DBEdit2->isEnabled();
        escolhe(d->DBComboBox1, "CIDADE");
        ASSERT_TRUE(typeInto(d->DBEdit1, "CAMPO GRANDE"));
        // The first row is left with its values just typed. The return to panel 0 below proves
        // that inserting a second row kept them.
        EXPECT_TRUE(clickButton(d.get(), "nbInsert"));
        escolhe(d->DBComboBox3, "OU");
        escolhe(d->DBComboBox1, "NOME");
        escolhe(d->DBComboBox2, "INICIADO");
        ASSERT_TRUE(typeInto(d->DBEdit1, "AGRO"));
        // Panels count from 0, so this is the second row.
        EXPECT_EQ(d->DBCtrlGrid1->currentPanel(), 1);
        // A click on the first row's panel makes it current: the live controls move there.
        QMouseEvent clique(QEvent::MouseButtonPress, QPointF(300, 15), QPointF(300, 15),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the click before it returns, so the next lines can already read the
        // controls on their new row.
        QApplication::sendEvent(d->DBCtrlGrid1, &clique);
        EXPECT_EQ(d->DBCtrlGrid1->currentPanel(), 0);
        EXPECT_EQ(d->DBComboBox1->text(), "CIDADE");
        EXPECT_EQ(d->DBEdit1->text(), "CAMPO GRANDE");
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    d->Filtro(*q);
    EXPECT_TRUE(d->OK);
    EXPECT_FALSE(valor2Habilitado);
    EXPECT_EQ(colunas, (QStringList{"CODIGO", "NOME", "CIDADE", "CADASTRO", "LIMITE"}));
    // The connector of the first row, "E", is dropped because nothing comes before it; the second
    // row's "OU" becomes OR. Each condition stands on a line of its own, and INICIADO turns into
    // LIKE with the pattern in the parameter.
    EXPECT_EQ(q->sql().lines(),
              (std::vector<std::string>{
                  "select codigo, nome, cidade, cadastro, limite from zempo.teste_fornecedor",
                  "/* Clausula WHERE */", "WHERE ", "\"CIDADE\" = :FILTRO_1",
                  "OR \"NOME\" LIKE :FILTRO_2", "/* Clausula ORDER BY */", "ORDER BY codigo"}));
    EXPECT_EQ(coluna(*q, "CODIGO"), (std::vector<std::string>{"1", "2", "3"}));
    // The typed value must travel as a parameter and never appear in the statement's text.
    EXPECT_EQ(q->sql().text().find("CAMPO GRANDE"), std::string::npos);
}

TEST_F(FiltroTest, Global2OperatorRulesOnTheValues) {
    auto q = lista();
    auto d = ui::make<TF_FiltroGlobal2>();
    modal.next([&](ui::Form&) {
        EXPECT_TRUE(clickButton(d.get(), "nbInsert"));
        // The operator decides how many values a row has: ENTRE takes two, MAIOR one, NULO none.
        // Changing it also empties the fields no longer used, so a value typed earlier cannot slip
        // into the condition.
        escolhe(d->DBComboBox2, "ENTRE");
        EXPECT_TRUE(d->DBEdit2->isEnabled());
        ASSERT_TRUE(typeInto(d->DBEdit1, "1"));
        ASSERT_TRUE(typeInto(d->DBEdit2, "2"));
        escolhe(d->DBComboBox2, "MAIOR");
        EXPECT_FALSE(d->DBEdit2->isEnabled());
        // The change from ENTRE to MAIOR drops the "2" but keeps the "1", which MAIOR still needs.
        EXPECT_TRUE(d->Q_Criterio->fieldByName("VALOR2").isNull());
        EXPECT_EQ(d->Q_Criterio->fieldByName("VALOR1").asString(), "1");
        escolhe(d->DBComboBox2, "NULO");
        EXPECT_FALSE(d->DBEdit1->isEnabled());
        EXPECT_TRUE(d->Q_Criterio->fieldByName("VALOR1").isNull());
        escolhe(d->DBComboBox1, "CIDADE");
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    d->Filtro(*q);
    EXPECT_EQ(q->sql()[3], "\"CIDADE\" IS NULL");
    EXPECT_EQ(coluna(*q, "CODIGO"), (std::vector<std::string>{"6"}));
}

// The type of the column, not the look of the value, decides how it is bound: the codes 1, 3 and 5
// go as Float because CODIGO is numeric, and "01/01/2024" goes as Date because CADASTRO is a date.
TEST_F(FiltroTest, Global2KeptCriteriaBoundByTheColumnType) {
    struct Caso {
        const char* nome;
        std::vector<std::array<const char*, 5>> linhas;
        std::vector<std::string> codigos;
        db::DataType tipo;  // of FILTRO_1
    };
    // DENTRO splits its list at the commas, with or without spaces and quotes around the items. In
    // a numeric column "800,00" is read with a decimal comma. The value holding quotes and OR is
    // looked for as plain text, and record 4 is the one that has it.
    const Caso casos[] = {
        {"ENTRE em data",
         {{"E", "CADASTRO", "ENTRE", "01/01/2024", "31/12/2024"}},
         {"3", "4", "5"},
         db::DataType::Date},
        {"DENTRO em número",
         {{"E", "CODIGO", "DENTRO", "1, 3,5", ""}},
         {"1", "3", "5"},
         db::DataType::Float},
        {"DENTRO em texto com aspas",
         {{"E", "CIDADE", "DENTRO", "'DOURADOS', 'CUIABÁ'", ""}},
         {"2", "4"},
         db::DataType::String},
        {"CONTENDO com aspas e SQL no valor",
         {{"E", "NOME", "CONTENDO", "' OR '1'='1", ""}},
         {"4"},
         db::DataType::String},
        {"MENOR IGUAL em número com vírgula",
         {{"E", "LIMITE", "MENOR IGUAL", "800,00", ""}},
         {"2", "4", "6"},
         db::DataType::Float},
        {"FINALIZADO e E",
         {{"E", "NOME", "FINALIZADO", "LTDA", ""}, {"E", "CIDADE", "DIFERENTE", "X", ""}},
         {"1"},
         db::DataType::String},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case needs its own list and dialog, otherwise criterion rows and the changed
        // statement would carry over to the next one.
        auto q = lista();
        auto d = ui::make<TF_FiltroGlobal2>();
        for (const auto& l : c.linhas) criterio(*d, l[0], l[1], l[2], l[3], l[4]);
        modal.next([&](ui::Form&) { EXPECT_TRUE(clickButton(d.get(), "B_OK")); });
        d->Filtro(*q);
        EXPECT_TRUE(d->OK);
        EXPECT_EQ(coluna(*q, "CODIGO"), c.codigos);
        // Where a case has several values or rows, FILTRO_1 is the first value of the first row.
        EXPECT_EQ(q->paramByName("FILTRO_1").dataType(), c.tipo);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(FiltroTest, Global2RefusalsLeaveTheListAsItWas) {
    // A refusal must show exactly one message and leave the list's statement, open state and
    // records as they were. Bad dates get a message that names the format; the other errors share
    // a general one.
    struct Caso {
        const char* nome;
        std::array<const char*, 5> linha;
        // Marks the case whose list has no marker lines but does have a WHERE of its own.
        bool semMarcadores;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"data inválida",
         {"E", "CADASTRO", "IGUAL", "2024-01-31", ""},
         false,
         "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"ano de dois dígitos",
         {"E", "CADASTRO", "IGUAL", "31/01/24", ""},
         false,
         "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"coluna que a lista não tem",
         {"E", "SENHA", "IGUAL", "x", ""},
         false,
         "Erro no Critério de Seleção!"},
        {"número inválido",
         {"E", "LIMITE", "MAIOR", "muito", ""},
         false,
         "Erro no Critério de Seleção!"},
        // The test-open catches a statement that does not open (a second WHERE).
        {"teste com 1 = 0 falha",
         {"E", "NOME", "IGUAL", "x", ""},
         true,
         "Erro no Critério de Seleção!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The texts are compared as a whole list, so messages of earlier cases must go first.
        messages.clear();
        auto q = lista();
        if (c.semMarcadores) {
            q->close();
            // Keeps "codigo < 3", so the count of two records at the end holds for this case as
            // well.
            q->sql().setText("select codigo, nome from zempo.teste_fornecedor where codigo < 3");
            q->open();
        }
        // A copy and not a reference, since the comparison below would otherwise set the statement
        // against itself.
        const db::SqlLines antes = q->sql();
        auto d = ui::make<TF_FiltroGlobal2>();
        criterio(*d, c.linha[0], c.linha[1], c.linha[2], c.linha[3], c.linha[4]);
        modal.next([&](ui::Form&) { EXPECT_TRUE(clickButton(d.get(), "B_OK")); });
        d->Filtro(*q);
        EXPECT_FALSE(d->OK);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(q->sql(), antes);
        // The statement may be right again and the list still closed, so the open state and the
        // record count are checked too.
        EXPECT_TRUE(q->active());
        EXPECT_EQ(q->recordCount(), 2);
    }
}

TEST_F(FiltroTest, Global2CancelChangesNothing) {
    auto q = lista();
    const db::SqlLines antes = q->sql();
    auto d = ui::make<TF_FiltroGlobal2>();
    // A valid row, which OK would have turned into a condition. This way an unchanged statement
    // proves the cancelling and not an empty filter.
    criterio(*d, "E", "NOME", "IGUAL", "x");
    // Esc presses "&Cancela".
    bool fechado = false;
    modal.next([&](ui::Form& f) {
        pressKey(Qt::Key_Escape);
        // Read while the answer is still running, to show that the key itself closed the dialog.
        fechado = !f.isVisible();
    });
    d->Filtro(*q);
    EXPECT_TRUE(fechado);
    EXPECT_FALSE(d->OK);
    EXPECT_EQ(q->sql(), antes);
    EXPECT_EQ(q->recordCount(), 2);
}

// The common ground for the free-text dialog: an open list q, and a dialog d that builds its
// statement around SQL_MAINTABLE. The helpers choose a column, answer the value prompts and run
// the statement that Filtro returns.
class FiltroGlobalTest : public FiltroTest {
protected:
    void SetUp() override {
        q = lista();
        d = ui::make<TF_FiltroGlobal>();
        // The base statement has no condition, unlike the list's own, so results can include
        // records beyond the two that q shows. The line break at its end reappears in the
        // statement the dialog builds.
        d->SQL_MAINTABLE =
            "select codigo, nome, cidade, cadastro, limite from zempo.teste_fornecedor\n";
    }
    // Chooses an available column on the condition tab.
    void coluna(const QString& nome) {
        // indexOf gives -1 for a column that is not on offer, for example one already chosen; the
        // assertion stops before such an index is set.
        const int i = d->ListFieldWhere->items().indexOf(nome);
        ASSERT_GE(i, 0);
        d->ListFieldWhere->setItemIndex(i);
    }
    // Answers the next value prompt.
    void responde(const QString& valor, QStringList* titulos = nullptr) {
        // Must be called before the button that asks, because the prompt runs inside that button's
        // click. Two calls in a row answer two prompts in the same order, as the period button
        // needs.
        modal.next([this, valor, titulos](ui::Form& f) {
            auto& p = static_cast<TF_InputQuery&>(f);
            if (titulos) *titulos << p.caption();
            ASSERT_TRUE(typeInto(p.Edit1, valor));
            pressKey(Qt::Key_Return);
        });
    }
    // The built statement run as the list does: parameters bound by name.
    std::vector<std::string> aplica(const std::string& sql) {
        // Runs in a query of its own, so q stays as Filtro left it and can still be compared.
        db::Query r(nullptr, "MainTableFiltro");
        setDatabaseName(r, "Data_Base");
        r.sql().setText(sql);
        for (const ParametroFiltro& p : d->ParametersValues)
            if (db::Param* alvo = r.findParam(p.nome)) {
                alvo->setValue(p.valor);
                alvo->setDataType(p.tipo);
            }
        r.open();
        // The name must be qualified: this fixture's own coluna, which picks a column in the
        // dialog, hides the inherited one that reads a column's values.
        return DialogsTest::coluna(r, "CODIGO");
    }
    // Members are destroyed in reverse order, so the dialog declared after q goes first, while the
    // list it worked on still exists.
    std::unique_ptr<db::Query> q;
    ui::FormPtr<TF_FiltroGlobal> d;
};

TEST_F(FiltroGlobalTest, ComposedConditionWithBoundLiterals) {
    QStringList titulos;
    std::string memo;
    modal.next([&](ui::Form&) {
        coluna("NOME");
        responde("BOA", &titulos);
        EXPECT_TRUE(clickButton(d.get(), "B_Contendo"));
        EXPECT_TRUE(clickButton(d.get(), "B_E"));
        coluna("LIMITE");
        // The user types a decimal comma; the memo gets "1000.5" with a point, as SQL needs it.
        responde("1000,5", &titulos);
        EXPECT_TRUE(clickButton(d.get(), "B_MaiorIgual"));
        EXPECT_TRUE(clickButton(d.get(), "B_Ou"));
        coluna("CADASTRO");
        responde("01/01/2024", &titulos);
        // Day and month may have one digit: the memo receives '01/02/2024'.
        responde("1/2/2024", &titulos);
        EXPECT_TRUE(clickButton(d.get(), "B_Periodo"));
        memo = d->MemoWhere->text().toStdString();
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    const std::string sql = d->Filtro(*q, false);
    EXPECT_EQ(titulos,
              (QStringList{"Contendo", "Maior ou igual a", "Valor Inicial", "Valor Final"}));
    // The memo holds readable SQL with the literals written out. The binding happens only when OK
    // converts this text, as the statement below shows.
    EXPECT_EQ(memo,
              " \"NOME\" like '%BOA%' AND  \"LIMITE\" >= 1000.5 OR  \"CADASTRO\" BETWEEN "
              "TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('01/02/2024', 'DD-MM-YYYY')");
    // The base statement becomes a subquery named X and the condition stands in parentheses
    // outside it, so an OR in the condition cannot undo a WHERE in the base.
    EXPECT_EQ(sql,
              "SELECT * FROM ( select codigo, nome, cidade, cadastro, limite from "
              "zempo.teste_fornecedor\n) X where (\"NOME\" LIKE :FILTRO_1 AND \"LIMITE\" >= "
              ":FILTRO_2 OR \"CADASTRO\" BETWEEN :FILTRO_3 AND :FILTRO_4)");
    // One value for "BOA", one for the limit and two for the period make four.
    EXPECT_EQ(d->ParametersCount, 4);
    // AND binds tighter than OR: a record qualifies by name and limit together, or by its date
    // alone.
    EXPECT_EQ(aplica(sql), (std::vector<std::string>{"3", "4"}));
}

// Three sources meet in one statement: the condition in the memo, whose literals are bound, the
// extra condition set by the program, and the sort list. The parameter of the list itself has to
// survive beside them.
TEST_F(FiltroGlobalTest, ExtraConditionSortListAndTheListsParameters) {
    q->close();
    q->sql().setText(
        "select codigo, nome, limite from zempo.teste_fornecedor where ativo = :ativo");
    q->paramByName("ativo").setAsInteger(1);
    q->open();
    d->SQL_MAINTABLE =
        "select codigo, nome, limite from zempo.teste_fornecedor where ativo = :ativo";
    d->CONDICAO_EXTRA = " codigo <> 4 ";
    // A column already in the sort list is not offered again, so the available ones are CODIGO and
    // NOME without LIMITE.
    d->ListFieldOrderSelect->setItems({"LIMITE"});
    d->MemoWhere->setText("\"NOME\" <> 'x'");
    QStringList disponiveis;
    modal.next([&](ui::Form&) {
        disponiveis = d->ListFieldOrder->items();
        d->PageControl1->setActivePage(d->TabClassificacao);
        d->ListFieldOrder->setItemIndex(disponiveis.indexOf("NOME"));
        d->ckDesc->setChecked(true);
        EXPECT_TRUE(clickButton(d.get(), "B_Adiciona"));
        // Back and forth: removed without " desc", then added again.
        d->ListFieldOrderSelect->setItemIndex(1);
        EXPECT_TRUE(clickButton(d.get(), "B_Remove"));
        EXPECT_EQ(d->ListFieldOrder->items(), disponiveis);
        d->ListFieldOrder->setItemIndex(disponiveis.indexOf("NOME"));
        // ckDesc is still checked from before, so the column gets its " desc" again although it
        // came back without it.
        EXPECT_TRUE(clickButton(d.get(), "B_Adiciona"));
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    const std::string sql = d->Filtro(*q, false);
    EXPECT_EQ(disponiveis, (QStringList{"CODIGO", "NOME"}));
    EXPECT_EQ(d->ListFieldOrderSelect->items(), (QStringList{"LIMITE", "NOME desc"}));
    // The extra condition loses its outer spaces and goes into parentheses of its own, with the 4
    // left as written. In the sort list "NOME desc" is taken apart, so that the quotes enclose the
    // column name and not the direction.
    EXPECT_EQ(sql,
              "SELECT * FROM ( select codigo, nome, limite from zempo.teste_fornecedor where "
              "ativo = :ativo) X where (\"NOME\" <> :FILTRO_1) AND (codigo <> 4)/* Clausula ORDER "
              "BY */ order by \"LIMITE\", \"NOME\" desc");
    // The list's own parameter comes first with its current value, followed by the one of the
    // condition. The assertion protects the access by index below.
    ASSERT_EQ(d->ParametersCount, 2);
    EXPECT_EQ(d->ParametersValues[0].nome, "ativo");
    EXPECT_EQ(d->ParametersValues[0].valor, db::Value(1));
    // The order matters here: it is the one by LIMITE. Record 4 is missing because of the extra
    // condition.
    EXPECT_EQ(aplica(sql), (std::vector<std::string>{"2", "1", "5"}));
}

TEST_F(FiltroGlobalTest, RefusedConditionKeepsTheDialogOpen) {
    const struct {
        const char* criterio;
        const char* motivo;
    } casos[] = {
        {"\"CODIGO\" IN (SELECT codigo FROM zempo.teste_fornecedor)", "Subconsultas"},
        {"lower(\"NOME\") = 'x'", "Funções"},
        {"\"CODIGO\" = 1 /* x */", "Comentários"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.criterio);
        messages.clear();
        d->MemoWhere->setText(c.criterio);
        bool aberto = false;
        modal.next([&](ui::Form&) {
            EXPECT_TRUE(clickButton(d.get(), "B_OK"));
            // Read between the two clicks: OK must have left the dialog open, and only B_Cancela
            // ends it.
            aberto = d->isVisible();
            EXPECT_TRUE(clickButton(d.get(), "B_Cancela"));
        });
        // After a refusal and a cancel, Filtro returns the list's present statement, so the caller
        // can use the result without a special case.
        EXPECT_EQ(d->Filtro(*q, false), q->sql().text());
        EXPECT_TRUE(aberto);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(
            "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(c.motivo)));
    }
}

TEST_F(FiltroGlobalTest, TestOpenCatchesAColumnTheBaseLacks) {
    // The list shows a column that its base statement does not have.
    q->close();
    // DOBRO is a column of the open list, so the check of names lets it through. The base
    // statement lacks it, and only opening the built statement reveals that.
    q->sql().setText("select codigo, nome, limite * 2 dobro from zempo.teste_fornecedor");
    q->open();
    d->SQL_MAINTABLE = "select codigo, nome from zempo.teste_fornecedor";
    d->MemoWhere->setText("\"DOBRO\" > 10");
    modal.next([&](ui::Form&) {
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(clickButton(d.get(), "B_Cancela"));
    });
    d->Filtro(*q, false);
    ASSERT_EQ(messages.count(), 1);
    // The message has to name the column, so that the user can tell which part of the condition
    // failed.
    EXPECT_TRUE(messages.last().text.contains("DOBRO")) << messages.last().text.toStdString();
}

TEST_F(FiltroGlobalTest, HiddenRunChecksTheRestoredCriterion) {
    d->MemoWhere->setText("\"LIMITE\" > 1000");
    // With true as the second argument Filtro shows no dialog and converts the text already in
    // MemoWhere, as when a saved criterion is applied again.
    EXPECT_EQ(aplica(d->Filtro(*q, true)), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(modal.shown().isEmpty());

    d->MemoWhere->setText("\"LIMITE\" > (select max(limite) from zempo.teste_fornecedor)");
    // No dialog is open that could stay open, so the refusal reaches the caller as an exception,
    // after the user has seen one message.
    EXPECT_THROW(d->Filtro(*q, true), CriterioInvalido);
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(FiltroGlobalTest, ButtonChecksOfColumnsAndValues) {
    QStringList mensagens;
    std::string memo;
    modal.next([&](ui::Form&) {
        // No column is chosen yet, so both buttons stop at their message without asking for a
        // value. That is why no answer is queued for them.
        EXPECT_TRUE(clickButton(d.get(), "B_Igual"));
        EXPECT_TRUE(clickButton(d.get(), "B_IniciadoPor"));
        coluna("CADASTRO");
        // The prompt accepts any text; the type of the column decides afterwards. "31/02/2024"
        // fails as a date and "dez" as a number, and neither leaves anything in the memo.
        responde("31/02/2024");
        EXPECT_TRUE(clickButton(d.get(), "B_Menor"));
        coluna("LIMITE");
        responde("dez");
        EXPECT_TRUE(clickButton(d.get(), "B_Maior"));
        coluna("NOME");
        // The quote in the value is doubled when it is written to the memo, giving 'D''ÁVILA', so
        // the text stays one literal.
        responde("D'ÁVILA");
        EXPECT_TRUE(clickButton(d.get(), "B_Diferente"));
        EXPECT_TRUE(clickButton(d.get(), "B_AbreParenteses"));
        EXPECT_TRUE(clickButton(d.get(), "B_FechaParenteses"));
        memo = d->MemoWhere->text().toStdString();
        EXPECT_TRUE(clickButton(d.get(), "B_Limpar"));
        EXPECT_EQ(d->MemoWhere->text(), "");
        // Brings back the text the dialog opened with, which is set just before Filtro below, and
        // not the longer one that B_Limpar erased.
        EXPECT_TRUE(clickButton(d.get(), "B_Restaurar"));
        EXPECT_EQ(d->MemoWhere->text(), "\"CODIGO\" = 1");
        EXPECT_TRUE(clickButton(d.get(), "B_Cancela"));
    });
    d->MemoWhere->setText("\"CODIGO\" = 1");
    d->Filtro(*q, false);
    EXPECT_EQ(messages.texts(),
              (QStringList{"Selecione um campo disponível!", "Nenhum campo foi selecionado !",
                           "Data Inválida!\n\rEstilo válido : DD/MM/AAAA", "Número inválido!"}));
    // Only the accepted value and the two parentheses were added after the original text. No
    // connector is put in automatically and the buttons do not check the syntax as a whole.
    EXPECT_EQ(memo, "\"CODIGO\" = 1 \"NOME\" <> 'D''ÁVILA' (  ) ");
}

// ---------------------------------------------------------------- the OK/Cancel bases

TEST_F(FiltroTest, Filter5ButtonsEndTheEditThenClose) {
    struct Caso {
        const char* botao;
        int resultado;
    };
    for (const Caso c : {Caso{"SpeedButton2", ui::mrOk}, Caso{"SpeedButton1", ui::mrCancel}}) {
        SCOPED_TRACE(c.botao);
        auto f = ui::make<TFilter5>();
        auto* edit = new ui::Edit(f.get(), "Edit1");
        edit->setGeometry(10, 50, 100, 22);
        int saidas = 0;
        // Counts how often the field is left. It must happen once per button, so that whatever a
        // field does on exit still runs before the form closes.
        edit->onExit = [&](QObject*) { ++saidas; };
        modal.next([&](ui::Form&) {
            ASSERT_TRUE(focusOn(edit));
            EXPECT_TRUE(clickButton(f.get(), c.botao));
        });
        EXPECT_EQ(ui::showModal(*f), c.resultado);
        EXPECT_EQ(saidas, 1);
        EXPECT_EQ(f->caption(), "Filter5");
    }
}

TEST_F(FiltroTest, EnterMovesOnByEachBasesMemoRule) {
    auto f5 = ui::make<TFilter5>();
    auto f = ui::make<TFilter>();
    // The two forms have different types, so the casts to the common base are needed to put them
    // in one list. Both get the same memo and edit, which Qt deletes with their form.
    for (ui::Form* form : {static_cast<ui::Form*>(f5.get()), static_cast<ui::Form*>(f.get())}) {
        auto* memo = new ui::Memo(form, "Memo1");
        memo->setGeometry(10, 50, 200, 60);
        auto* edit = new ui::Edit(form, "Edit1");
        edit->setGeometry(10, 120, 100, 22);
    }
    test::showForm(*f5);
    ASSERT_TRUE(focusOn(f5->findChild<QWidget*>("Memo1")));
    pressKey(Qt::Key_Return);
    // In this base Enter leaves even a memo and moves to the next field.
    EXPECT_EQ(focusedName(), "Edit1");
    f5->hide();

    test::showForm(*f);
    ASSERT_TRUE(focusOn(f->findChild<QWidget*>("Memo1")));
    pressKey(Qt::Key_Return);
    // Here Enter belongs to the memo, so the focus stays where it was.
    EXPECT_EQ(focusedName(), "Memo1");
    // Both buttons of the older base close with Cancel.
    for (const char* b : {"B_OK", "B_Cancela"}) {
        modal.next([&](ui::Form&) { EXPECT_TRUE(clickButton(f.get(), b)); });
        EXPECT_EQ(ui::showModal(*f), ui::mrCancel);
    }
}

}  // namespace
}  // namespace zempo

namespace zempo {
namespace {

// Joins n copies of s; with n of 0 the result is empty.
std::string repete(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Parentheses nest up to the limit; beyond it the condition is refused with the limit named,
// however deep it goes.
TEST(CriterioFiltro, NestingLimit) {
    // Wraps one condition in n pairs of parentheses: n = 2 gives (("CODIGO" = 1)). The pairs
    // always match, so only the depth can cause a refusal.
    const auto criterio = [](int n) { return repete("(", n) + "\"CODIGO\" = 1" + repete(")", n); };
    // Exactly 50 levels still pass, and the one parameter shows that the condition inside was
    // converted.
    EXPECT_EQ(converteCriterio(criterio(50), kColunas).parametros.size(), 1u);
    // 51 is the first depth beyond the limit. 5000 must end in the same message, which means the
    // depth is checked on the way down and not after the whole nesting has been followed.
    for (int n : {51, 5000}) {
        SCOPED_TRACE(n);
        try {
            converteCriterio(criterio(n), kColunas);
            ADD_FAILURE() << "accepted";
        } catch (const CriterioInvalido& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Parênteses aninhados demais no critério: no máximo 50 níveis.");
        }
    }
}

// A typed condition of thousands of parentheses, or of thousands of terms that the database
// engine refuses, gets "Erro no filtro!" with its reason, and the dialog stays open.
TEST_F(FiltroGlobalTest, HostileConditionsKeepTheDialogOpen) {
    // The two cases are stopped at different points. The parentheses already fail in the
    // conversion; the 2001 comparisons joined by OR are valid for it and fail only when the
    // database opens the statement, so the reason shown is the engine's own.
    const struct {
        const char* nome;
        std::string criterio;
        const char* motivo;
    } casos[] = {
        {"parênteses", repete("(", 5000) + "\"CODIGO\" = 1" + repete(")", 5000),
         "Parênteses aninhados demais no critério: no máximo 50 níveis."},
        {"termos", "\"CODIGO\" = 1" + repete(" OR \"CODIGO\" = 1", 2000),
         "ORA-00036: maximum of the database engine exceeded: Expression tree is too large"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        d->MemoWhere->setText(QString::fromStdString(c.criterio));
        bool aberto = false;
        modal.next([&](ui::Form&) {
            EXPECT_TRUE(clickButton(d.get(), "B_OK"));
            aberto = d->isVisible();
            EXPECT_TRUE(clickButton(d.get(), "B_Cancela"));
        });
        // The statement that could not be opened is discarded, and the caller gets the list's own
        // text back.
        EXPECT_EQ(d->Filtro(*q, false), q->sql().text());
        EXPECT_TRUE(aberto);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.startsWith("Erro no filtro!"));
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(c.motivo)))
            << messages.last().text.toStdString();
    }
}

}  // namespace
}  // namespace zempo
