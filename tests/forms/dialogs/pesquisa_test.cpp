// The search dialogs: the WHERE and ORDER BY rebuild between the marker lines, the typed and
// the caller's values bound (never in the statement's text), the case options, the automatic
// acceptance of a single hit, and the multiple selection with the active filter.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

#include "forms/base/PesquisaGlobal.h"
#include "forms/base/PesquisaGlobal2.h"
#include "forms/base/PesquisaGlobal5.h"
#include "forms/base/PesquisaGlobal5Report.h"
#include "forms/base/PesquisaSql.h"
#include "platform/db/query.h"
#include "platform/db/sqllines.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/forms/dialogs/fixture.h"

namespace zempo {
namespace {

using pesquisa::Caixa;
using pesquisa::Operador;
using test::clickButton;
using test::focusOn;
using test::pressKey;
using test::typeInto;

// Marker lines that show the rebuild where each clause belongs. The tests compare them as whole
// lines, so their text must match what aplicaWhere and aplicaOrderBy write.
const char* const W = "/* Clausula WHERE */";
const char* const O = "/* Clausula ORDER BY */";

// ---------------------------------------------------------------- the marker rebuild

struct CasoWhere {
    const char* nome;
    // Statement lines before the call; depois holds the complete list expected after it, so a line
    // moved, lost or doubled fails the case.
    std::vector<std::string> antes;
    const char* coluna;
    Operador op;
    Caixa caixa;
    const char* texto;
    std::vector<std::string> depois;
    // The value aplicaWhere hands back for binding to :PESQUISA_VALOR, with the case option and
    // the LIKE wildcards already applied.
    const char* valor;
};

TEST(PesquisaSql, WhereRebuiltBetweenTheMarkers) {
    const std::vector<std::string> base{"SELECT * FROM (", "select nome from t", ")"};
    // Appends the given lines to a copy of base, so the cases spell out only what follows the
    // wrapped statement.
    auto com = [&](std::vector<std::string> resto) {
        std::vector<std::string> l = base;
        l.insert(l.end(), resto.begin(), resto.end());
        return l;
    };
    // Each case pairs an operator with a case option. In the first, "  boi " is trimmed,
    // upper-cased to match Upper("NOME") and wrapped by Contendo into "%BOI%"; Iniciado would
    // leave only the trailing %, Finalizado only the leading one, and the comparison operators add
    // none. A quote inside a column name is doubled, so A"B becomes "A""B". The last two cases
    // have no WHERE marker: it is added at the end, or just before the ORDER BY marker when there
    // is one.
    const CasoWhere casos[] = {
        {"sem WHERE anterior, Contendo, Maiúsculas", com({W, O}), "NOME", Operador::Contendo,
         Caixa::Maiusculas, "  boi ", com({W, "WHERE Upper(\"NOME\") LIKE :PESQUISA_VALOR", O}),
         "%BOI%"},
        {"WHERE anterior trocado, ORDER BY mantido, Iniciado, Minúsculas",
         com({W, "WHERE Upper(\"NOME\") LIKE :PESQUISA_VALOR", O, "ORDER BY \"NOME\""}), "CIDADE",
         Operador::Iniciado, Caixa::Minusculas, "CAMPO",
         com({W, "WHERE Lower(\"CIDADE\") LIKE :PESQUISA_VALOR", O, "ORDER BY \"NOME\""}),
         "campo%"},
        {"Finalizado, Idêntico", com({W, O}), "Nome", Operador::Finalizado, Caixa::Identico,
         "Silva", com({W, "WHERE \"Nome\" LIKE :PESQUISA_VALOR", O}), "%Silva"},
        {"=, Idêntico", com({W, O}), "CODIGO", Operador::Igual, Caixa::Identico, " 3 ",
         com({W, "WHERE \"CODIGO\" = :PESQUISA_VALOR", O}), "3"},
        {"<, Maiúsculas com acento", com({W, O}), "NOME", Operador::Menor, Caixa::Maiusculas,
         "josé", com({W, "WHERE Upper(\"NOME\") < :PESQUISA_VALOR", O}), "JOSÉ"},
        {"<=, Minúsculas", com({W, O}), "NOME", Operador::MenorIgual, Caixa::Minusculas, "ÁGUA",
         com({W, "WHERE Lower(\"NOME\") <= :PESQUISA_VALOR", O}), "água"},
        {">, Idêntico", com({W, O}), "NOME", Operador::Maior, Caixa::Identico, "b",
         com({W, "WHERE \"NOME\" > :PESQUISA_VALOR", O}), "b"},
        {">=, Maiúsculas", com({W, O}), "NOME", Operador::MaiorIgual, Caixa::Maiusculas, "m",
         com({W, "WHERE Upper(\"NOME\") >= :PESQUISA_VALOR", O}), "M"},
        {"<>, Idêntico", com({W, O}), "NOME", Operador::Diferente, Caixa::Identico, "x",
         com({W, "WHERE \"NOME\" <> :PESQUISA_VALOR", O}), "x"},
        {"texto com aspas e SQL fica no valor", com({W, O}), "NOME", Operador::Igual,
         Caixa::Identico, "O'Brien' OR '1'='1", com({W, "WHERE \"NOME\" = :PESQUISA_VALOR", O}),
         "O'Brien' OR '1'='1"},
        {"aspas no nome da coluna", com({W, O}), "A\"B", Operador::Igual, Caixa::Identico, "1",
         com({W, "WHERE \"A\"\"B\" = :PESQUISA_VALOR", O}), "1"},
        {"sem marcadores: acrescentado ao fim", base, "NOME", Operador::Contendo, Caixa::Identico,
         "a", com({W, "WHERE \"NOME\" LIKE :PESQUISA_VALOR"}), "%a%"},
        {"só o marcador ORDER BY: antes dele", com({O, "ORDER BY \"NOME\""}), "NOME",
         Operador::Contendo, Caixa::Identico, "a",
         com({W, "WHERE \"NOME\" LIKE :PESQUISA_VALOR", O, "ORDER BY \"NOME\""}), "%a%"},
    };
    // The same three checks run for every row; the trace puts the case's name in a failure
    // message.
    for (const CasoWhere& c : casos) {
        SCOPED_TRACE(c.nome);
        db::SqlLines linhas;
        linhas.assign(c.antes);
        const QString valor =
            pesquisa::aplicaWhere(linhas, c.coluna, c.op, c.caixa, QString::fromUtf8(c.texto));
        EXPECT_EQ(linhas.lines(), c.depois);
        EXPECT_EQ(valor, QString::fromUtf8(c.valor));
    }
}

// The second call has to replace the line the first one left, not add to it. The column, the
// operator and the case option all change, so anything kept from the NOME search would show in the
// compared lines.
TEST(PesquisaSql, TwoSearchesLeaveOneWhereLine) {
    db::SqlLines linhas;
    linhas.assign({"SELECT * FROM (", "select nome, cidade from t", ")", W, O});
    pesquisa::aplicaWhere(linhas, "NOME", Operador::Contendo, Caixa::Maiusculas, "a");
    pesquisa::aplicaWhere(linhas, "CIDADE", Operador::Igual, Caixa::Identico, "b");
    EXPECT_EQ(linhas.lines(),
              (std::vector<std::string>{"SELECT * FROM (", "select nome, cidade from t", ")", W,
                                        "WHERE \"CIDADE\" = :PESQUISA_VALOR", O}));
}

// Only the line after the ORDER BY marker may change; the "WHERE x" above it stays as it was.
TEST(PesquisaSql, OrderByRebuiltAfterItsMarker) {
    db::SqlLines linhas;
    linhas.assign(
        {"SELECT * FROM (", "select nome from t", ")", W, "WHERE x", O, "ORDER BY \"NOME\""});
    pesquisa::aplicaOrderBy(linhas, "CIDADE");
    EXPECT_EQ(linhas.lines(),
              (std::vector<std::string>{"SELECT * FROM (", "select nome from t", ")", W, "WHERE x",
                                        O, "ORDER BY \"CIDADE\""}));
    // With no marker in the statement, the marker and its clause are both appended, and no WHERE
    // marker comes with them.
    linhas.assign({"select nome from t"});
    pesquisa::aplicaOrderBy(linhas, "NOME");
    EXPECT_EQ(linhas.lines(),
              (std::vector<std::string>{"select nome from t", O, "ORDER BY \"NOME\""}));
}

// ---------------------------------------------------------------- the dialogs

class PesquisaTest : public test::DialogsTest {
protected:
    // The quoted aliases keep their mixed case, so fields and combo items are named "Código",
    // "Nome" and "Cidade". Their order matters too, as Open takes column positions counted from 1.
    static constexpr const char* kFornecedores =
        "select codigo \"Código\", nome \"Nome\", cidade \"Cidade\" from zempo.teste_fornecedor";

    // The current row's value of a column of the dialog's query.
    static std::string atual(db::Query& q, const char* campo) {
        return q.fieldByName(campo).asString();
    }
    static int ocorrencias(const std::string& texto, const std::string& parte) {
        int n = 0;
        // Moves on one character after each hit, so overlapping matches count as well: "aa" occurs
        // twice in "aaa".
        for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
            ++n;
        return n;
    }
    // In Qt, activated reports a choice made by the user, which setCurrentIndex alone does not
    // send, so the helper emits it as well. A missing item ends only this helper, not the test
    // that called it.
    static void escolhe(ui::ComboBox* combo, const QString& item) {
        const int i = combo->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
};

// The single style shows the sorted rows with no search panel, and search is disabled. The order
// field is passed as " Nome " and must lose its spaces before it is quoted, since "ORDER BY" has
// to name the column exactly.
TEST_F(PesquisaTest, Global5SingleStyleSortedByTheOrderField) {
    auto d = ui::make<TF_PesquisaGlobal5>();
    std::vector<std::string> nomes;
    // The handler is queued before Open and runs while the dialog is modal. It therefore has to
    // end the dialog itself, here with B_OK, and anything checked later must be copied into locals
    // that outlive it.
    modal.next([&](ui::Form&) {
        EXPECT_FALSE(d->Panel1->isVisible());
        EXPECT_FALSE(d->B_Localiza->isVisible());
        EXPECT_FALSE(d->Pesquisar1->isEnabled());
        EXPECT_EQ(d->Tag, 0);
        EXPECT_EQ(test::focusedName(), "DBGrid1");
        nomes = coluna(*d->Query, "Nome");
        // Records count from 1: the second name in order is FAZENDA BOA VISTA, whose code, 3, is
        // the value Open returns.
        d->Query->setRecNo(2);
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    const db::Value v = d->Open(kFornecedores, 1, 2, 1, pgSingle, " Nome ");
    EXPECT_EQ(nomes, (std::vector<std::string>{"AGROPECUARIA SANTA FE", "FAZENDA BOA VISTA",
                                               "FRIGORIFICO BOM BOI LTDA", "José da Silva Pecuária",
                                               "O'BRIEN GADO' OR '1'='1", "SITIO RECANTO"}));
    EXPECT_EQ(v, db::Value(3));
    // Open closes the query but leaves its SQL in place, which is what lets the tests read the
    // final statement afterwards.
    EXPECT_FALSE(d->Query->active());
    EXPECT_EQ(d->Query->sql().lines().back(), "ORDER BY \"Nome\"");
}

// The word "santa" is upper-cased and matches only AGROPECUARIA SANTA FE. With a single row found
// the dialog accepts it and closes by itself, so the handler presses no OK button and Open returns
// code 2.
TEST_F(PesquisaTest, Global5SearchWithOneHitAcceptsIt) {
    auto d = ui::make<TF_PesquisaGlobal5>();
    modal.next([&](ui::Form&) {
        EXPECT_TRUE(d->Panel1->isVisible());
        EXPECT_EQ(d->Tag, 1);
        EXPECT_EQ(test::focusedName(), "Word_Search");
        EXPECT_EQ(d->ComboBox1->text(), "Nome");
        EXPECT_EQ(d->ComboBox2->text(), "Contendo");
        EXPECT_TRUE(d->RadioMaiuscula->isChecked());
        EXPECT_FALSE(d->B_Localiza->isEnabled());
        // Lower case, in the middle of an upper-case value; Enter runs the search.
        ASSERT_TRUE(typeInto(d->Word_Search, "santa"));
        EXPECT_TRUE(d->B_Localiza->isEnabled());
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    const db::Value v = d->Open(kFornecedores, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(v, db::Value(2));
    const std::string sql = d->Query->sql().text();
    // One marker and one WHERE line show that the search was written in its place. The typed word
    // must not appear in the text, in its upper-cased form, because it travels as a bound value.
    EXPECT_EQ(ocorrencias(sql, W), 1);
    EXPECT_EQ(ocorrencias(sql, "\nWHERE "), 1);
    EXPECT_NE(sql.find("WHERE Upper(\"Nome\") LIKE :PESQUISA_VALOR"), std::string::npos);
    EXPECT_EQ(sql.find("SANTA"), std::string::npos);
}

// "campo grande" is upper-cased and equals the city of suppliers 1 and 3. Two hits leave the
// choice to the user, so the dialog stays open on the first row, and Escape makes Open return
// null.
TEST_F(PesquisaTest, Global5TwoHitsStayOpenOnTheFirstAndCancelGivesNull) {
    auto d = ui::make<TF_PesquisaGlobal5>();
    modal.next([&](ui::Form&) {
        escolhe(d->ComboBox1, "Cidade");
        escolhe(d->ComboBox2, "=");
        ASSERT_TRUE(typeInto(d->Word_Search, "campo grande"));
        EXPECT_TRUE(clickButton(d.get(), "B_Localiza"));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Query->recordCount(), 2);
        EXPECT_EQ(d->Query->recNo(), 1);
        // A second search replaces the first: still one marker and one WHERE line.
        escolhe(d->ComboBox2, "Iniciado");
        d->Pesquisar1->click();
        EXPECT_EQ(d->Query->recordCount(), 2);
        const std::string sql = d->Query->sql().text();
        EXPECT_EQ(ocorrencias(sql, W), 1);
        EXPECT_EQ(ocorrencias(sql, "\nWHERE "), 1);
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(d->Open(kFornecedores, 1, 2, 1, pgWordSearch).isNull());
    EXPECT_FALSE(d->Query->active());
}

// Identico compares the text exactly as typed. The first search finds no row and leaves the dialog
// open for another; the second equals the whole name of supplier 4, a single hit, so it is
// accepted without OK.
TEST_F(PesquisaTest, Global5ValueWithQuotesAndSqlIsFoundLiterally) {
    auto d = ui::make<TF_PesquisaGlobal5>();
    // Starts at -1 so that the 0 expected below can only come from the search inside the handler.
    int linhas = -1;
    modal.next([&](ui::Form&) {
        d->RadioIdentico->setChecked(true);
        // As a condition this text would match every row; as a value it matches none.
        ASSERT_TRUE(typeInto(d->Word_Search, "x' OR '1'='1"));
        EXPECT_TRUE(clickButton(d.get(), "B_Localiza"));
        linhas = d->Query->recordCount();
        ASSERT_TRUE(typeInto(d->Word_Search, "O'BRIEN GADO' OR '1'='1"));
        escolhe(d->ComboBox2, "=");
        EXPECT_TRUE(clickButton(d.get(), "B_Localiza"));
    });
    EXPECT_EQ(d->Open(kFornecedores, 1, 2, 3, pgWordSearch), db::Value(4));
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(d->Query->sql().text().find("BRIEN"), std::string::npos);
}

// The caller's :cidade gives suppliers 1 and 3 on opening. Typing "faz" must narrow those two to
// 3, so the rewritten statement needs both the caller's value and the typed one bound. The
// caller's SQL already has a where and an order by, which covers adding a search to a complete
// statement.
TEST_F(PesquisaTest, Global5CallerValuesAreBoundAndKeptAcrossSearches) {
    auto d = ui::make<TF_PesquisaGlobal5>();
    std::vector<std::string> codigos;
    modal.next([&](ui::Form&) {
        codigos = coluna(*d->Query, "Código");
        ASSERT_TRUE(typeInto(d->Word_Search, "faz"));
        pressKey(Qt::Key_Return);
    });
    const db::Value v = d->Open(
        "select codigo \"Código\", nome \"Nome\" from zempo.teste_fornecedor where cidade = "
        ":cidade "
        "order by codigo",
        1, 2, 1, pgWordSearch, {}, {{"cidade", db::Value("CAMPO GRANDE")}});
    EXPECT_EQ(codigos, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(v, db::Value(3));
    EXPECT_EQ(d->Query->sql().text().find("CAMPO GRANDE"), std::string::npos);
}

TEST_F(PesquisaTest, Global5TitleClickSortsAndRowidIsHidden) {
    auto d = ui::make<TF_PesquisaGlobal5>();
    std::vector<std::string> cidades;
    QStringList colunas;
    // Starts as true, so the false expected below has to come from the handler.
    bool rowidVisivel = true;
    modal.next([&](ui::Form&) {
        colunas = d->ComboBox1->items();
        rowidVisivel = d->Query->fieldByName("ROWID").visible();
        // The header signal takes a section number, so the grid column is looked up by field name
        // instead of assuming its position, which the hidden ROWID would make easy to get wrong.
        const int coluna = d->DBGrid1->columnByField("Cidade")->index();
        emit d->DBGrid1->tableView()->horizontalHeader()->sectionClicked(coluna);
        // The local coluna hides the fixture's helper of the same name, hence the explicit this.
        cidades = this->coluna(*d->Query, "Cidade");
        pressKey(Qt::Key_Escape);
    });
    d->Open("select codigo rowid, nome \"Nome\", cidade \"Cidade\" from zempo.teste_fornecedor", 1,
            1, 1, pgWordSearch);
    EXPECT_EQ(colunas, (QStringList{"Nome", "Cidade"}));
    EXPECT_FALSE(rowidVisivel);
    // The NULL city of supplier 6 sorts last in ascending order and reads as empty text.
    EXPECT_EQ(cidades, (std::vector<std::string>{"CAMPO GRANDE", "CAMPO GRANDE", "CUIABÁ",
                                                 "DOURADOS", "São Paulo", ""}));
    EXPECT_EQ(d->Query->sql().lines().back(), "ORDER BY \"Cidade\"");
}

// What the grid shows in a column for each row, as the user reads it.
QStringList textosDaColuna(ui::DataGrid& grade, const QString& campo) {
    QStringList out;
    // Reads the display text from the grid's model, with number formatting applied. The fixture's
    // coluna reads the query's values instead and would not show a wrong format.
    const int coluna = grade.columnByField(campo)->index();
    QAbstractItemModel* m = grade.tableView()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, coluna).data().toString();
    return out;
}

// LIMITE is NUMBER(12,2), so 1500.5 shows as 1.500,50 and NULL stays empty. The second case gives
// the name limite to the one-digit ATIVO column, which must show plain 1 and 0.
TEST_F(PesquisaTest, NumbersShowAsTheirColumnsAreWritten) {
    struct Caso {
        const char* nome;
        const char* sql;
        QStringList limites;
    } casos[] = {
        {"money: thousands and two decimals",
         "select codigo, nome, limite from zempo.teste_fornecedor",
         {"1.500,50", "800,00", "2.500,00", "100,00", "", "300,00"}},
        // The same dialog lists another search's column of that name: no format left over.
        {"whole numbers as they are",
         "select codigo, nome, ativo limite from zempo.teste_fornecedor",
         {"1", "1", "0", "1", "1", "0"}},
    };
    // One dialog serves both cases on purpose: a format remembered by column name from the first
    // Open would turn up in the second.
    auto d = ui::make<TF_PesquisaGlobal5>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList limites, codigos;
        // Queued again in each pass, since every Open needs its own handler to close the dialog.
        modal.next([&](ui::Form& f) {
            limites = textosDaColuna(*d->DBGrid1, "LIMITE");
            codigos = textosDaColuna(*d->DBGrid1, "CODIGO");
            // Compares addresses to recognise the first case, so only the money format is captured
            // in the screenshot.
            if (&c == &casos[0]) {
                EXPECT_TRUE(test::writeScreenshot(f, pastaImagens() + "/pesquisa_numeros.png"));
            }
            pressKey(Qt::Key_Escape);
        });
        d->Open(c.sql, 1, 2, 1, pgWordSearch, "CODIGO");
        EXPECT_EQ(limites, c.limites);
        EXPECT_EQ(codigos, (QStringList{"1", "2", "3", "4", "5", "6"}));
    }
}

// Unlike TF_PesquisaGlobal5, this dialog offers ROWID as a search column and does not accept a
// single hit by itself. The first Enter searches and moves the focus to the grid, so the second
// one reaches the grid and accepts the row.
TEST_F(PesquisaTest, Global2OffersRowidAndWaitsForTheUser) {
    auto d = ui::make<TF_PesquisaGlobal2>();
    QStringList operadores, colunas;
    modal.next([&](ui::Form&) {
        operadores = d->ComboBox2->items();
        colunas = d->ComboBox1->items();
        EXPECT_EQ(d->ComboBox2->text(), "Iniciado");
        EXPECT_EQ(test::focusedName(), "Word_Search");
        ASSERT_TRUE(typeInto(d->Word_Search, "fazenda"));
        // Enter on the search panel searches; one row found does not close the dialog.
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Query->recordCount(), 1);
        EXPECT_EQ(test::focusedName(), "DBGrid1");
        // Enter in the grid accepts.
        pressKey(Qt::Key_Return);
    });
    const db::Value v = d->Open("select codigo rowid, nome \"Nome\" from zempo.teste_fornecedor", 1,
                                2, 2, pgWordSearch);
    EXPECT_EQ(operadores,
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(colunas, (QStringList{"ROWID", "Nome"}));
    EXPECT_EQ(v, db::Value(3));
}

// The lower-case option must fold accented letters too: "PECUÁRIA" becomes "%pecuária", which
// matches the lowered name of supplier 5 only. AGROPECUARIA SANTA FE does not end that way and has
// no accent. B_OK is needed because one hit leaves this dialog open.
TEST_F(PesquisaTest, Global2SearchButtonInThePanel) {
    auto d = ui::make<TF_PesquisaGlobal2>();
    modal.next([&](ui::Form&) {
        d->RadioMinuscula->setChecked(true);
        escolhe(d->ComboBox2, "Finalizado");
        ASSERT_TRUE(typeInto(d->Word_Search, "PECUÁRIA"));
        EXPECT_TRUE(clickButton(d.get(), "B_Pesquisa"));
        EXPECT_EQ(d->Query->recordCount(), 1);
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    EXPECT_EQ(d->Open(kFornecedores, 1, 2, 1, pgWordSearch), db::Value(5));
    EXPECT_NE(d->Query->sql().text().find("WHERE Lower(\"Nome\") LIKE :PESQUISA_VALOR"),
              std::string::npos);
}

// ---------------------------------------------------------------- the oldest dialog

TEST_F(PesquisaTest, GlobalBindsTheWordSearchByMatchMode) {
    auto d = ui::make<TF_PesquisaGlobal>();
    // Here the caller writes the condition and the dialog only supplies :WordSearch. The statement
    // compares upper(nome), so lower-case input must be upper-cased to match.
    d->Query->sql().setText(
        "select nome \"Nome\", codigo \"Código\" from zempo.teste_fornecedor "
        "where upper(nome) like :WordSearch order by codigo");
    // Counted from 1, so the result is the code although the name comes first in the select.
    d->ResultField = 2;
    d->WordSearch = true;
    std::vector<int> contagens;
    modal.next([&](ui::Form&) {
        EXPECT_TRUE(d->Panel1->isVisible());
        EXPECT_TRUE(d->Pesquisar1->isEnabled());
        EXPECT_EQ(d->Word_Search->text(), "");
        // Taken with the search box still empty: all six suppliers are listed.
        contagens.push_back(d->Query->recordCount());
        ASSERT_TRUE(typeInto(d->Word_Search, " boa "));
        pressKey(Qt::Key_F3);
        contagens.push_back(d->Query->recordCount());
        // From here the match is at the start of the name. "f" finds FRIGORIFICO and FAZENDA, two
        // rows; matching anywhere would also find SANTA FE and give three.
        d->RadioButton2->setChecked(true);
        ASSERT_TRUE(typeInto(d->Word_Search, "f"));
        EXPECT_TRUE(clickButton(d.get(), "B_Pesquisa"));
        contagens.push_back(d->Query->recordCount());
        // Matches the end of the name, so "ltda" leaves only supplier 1, the row that B_OK then
        // accepts.
        d->RadioButton3->setChecked(true);
        ASSERT_TRUE(typeInto(d->Word_Search, "ltda"));
        EXPECT_TRUE(clickButton(d.get(), "B_Pesquisa"));
        contagens.push_back(d->Query->recordCount());
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    EXPECT_EQ(d->Open(), db::Value(1));
    EXPECT_EQ(contagens, (std::vector<int>{6, 1, 2, 1}));
    // The accepted row's columns stay readable by position after the query is closed. Position 3
    // is past the two selected columns and gives null.
    EXPECT_EQ(d->GetResults(1), db::Value("FRIGORIFICO BOM BOI LTDA"));
    EXPECT_EQ(d->GetResults(2), db::Value(1));
    EXPECT_TRUE(d->GetResults(3).isNull());
    EXPECT_FALSE(d->Query->active());
}

TEST_F(PesquisaTest, GlobalTitleClickTogglesTheDirection) {
    auto d = ui::make<TF_PesquisaGlobal>();
    d->Query->sql().setText(
        "select nome, codigo from zempo.teste_fornecedor where nome like :WordSearch "
        "order by codigo");
    d->WordSearch = true;
    std::vector<std::string> textos;
    std::vector<std::vector<std::string>> ordens;
    modal.next([&](ui::Form&) {
        // Three sorts on the same column go ascending, descending and ascending again; the text
        // and the rows are kept after each one, as later sorts overwrite both.
        for (int i = 0; i < 3; ++i) {
            d->OrdenaGridPorColuna(*d->DBGrid1, "CODIGO");
            textos.push_back(d->Query->sql().text());
            ordens.push_back(coluna(*d->Query, "CODIGO"));
        }
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(d->Open().isNull());
    ASSERT_EQ(textos.size(), 3u);
    // Compared character by character, including the two spaces before where and the line end that
    // closes the text. The caller's "order by codigo" is replaced, not extended.
    EXPECT_EQ(textos[0],
              "select nome, codigo from zempo.teste_fornecedor  where nome like :WordSearch "
              "order by \"CODIGO\" ASC /* ORDER ASC */\n");
    EXPECT_NE(textos[1].find("order by \"CODIGO\" DESC /* ORDER DESC */"), std::string::npos);
    EXPECT_NE(textos[2].find("order by \"CODIGO\" ASC /* ORDER ASC */"), std::string::npos);
    EXPECT_EQ(ordens[0].front(), "1");
    EXPECT_EQ(ordens[1].front(), "6");
    // The bound search survived every rewrite.
    EXPECT_EQ(ordens[2].size(), 6u);
}

// The statement's only "order by" sits inside a string literal, so rewriting from there gives SQL
// that cannot run. The dialog must report the error once, restore the old text and list its rows
// again: all six, since no name equals the literal.
TEST_F(PesquisaTest, GlobalTitleClickThatBreaksTheStatementPutsItBack) {
    auto d = ui::make<TF_PesquisaGlobal>();
    const std::string sql =
        "select nome, codigo from zempo.teste_fornecedor where nome <> 'x order by y'";
    d->Query->sql().setText(sql);
    int linhas = -1;
    modal.next([&](ui::Form&) {
        d->OrdenaGridPorColuna(*d->DBGrid1, "NOME");
        linhas = d->Query->recordCount();
        pressKey(Qt::Key_Escape);
    });
    d->Open();
    EXPECT_EQ(messages.texts(), QStringList{"Erro no filtro!"});
    EXPECT_EQ(d->Query->sql().text(), sql + "\n");
    EXPECT_EQ(linhas, 6);
}

// ---------------------------------------------------------------- multiple selection

class PesquisaReportTest : public PesquisaTest {
protected:
    // Open resets these parameters when it ends, so each test starts from a fresh form and a full
    // set of them. The sel column holds the tick, '0' or '1', and ativo feeds the situation
    // filter.
    void SetUp() override {
        d = ui::make<TF_PesquisaGlobal5Report>();
        d->parametrosPesquisa.Sql =
            "select '0' sel, codigo, nome, ativo from zempo.teste_fornecedor order by codigo";
        d->parametrosPesquisa.utilizaMultiplasSelecao = true;
        // Position 1 means CODIGO even though sel is selected before it: the tick column is not
        // counted.
        d->parametrosPesquisa.ResultField = 1;
    }
    // Being a member of the derived class, the form is destroyed before the fixture's destructor
    // closes the data module its query uses.
    ui::FormPtr<TF_PesquisaGlobal5Report> d;
};

// Opens with suppliers 1, 2, 4 and 5, and adding the inactive ones brings all six. Ticking
// everything and then inverting leaves nothing ticked, with the current record still at 3. Row 2
// is then ticked by editing SEL and row 5 by a double click, so the list is exactly "2" and "5".
TEST_F(PesquisaReportTest, TicksRowsAndReturnsTheirValues) {
    std::vector<std::string> ativos, todos;
    QStringList colunas;
    modal.next([&](ui::Form&) {
        EXPECT_TRUE(d->pnlAtivo->isVisible());
        EXPECT_TRUE(d->pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(d->grdColunSelecionado->visible());
        EXPECT_FALSE(d->grdAtivo->visible());
        EXPECT_EQ(d->grdAtivo->fieldName(), "ATIVO");
        colunas = d->ComboBox1->items();
        // At show only the active rows.
        ativos = coluna(*d->Query, "CODIGO");
        d->chkInativos->click();
        todos = coluna(*d->Query, "CODIGO");
        EXPECT_TRUE(clickButton(d.get(), "b_SelecionarTodos"));
        d->Query->setRecNo(3);
        EXPECT_TRUE(clickButton(d.get(), "b_InverterSelecao"));
        EXPECT_EQ(d->Query->recNo(), 3);
        d->Query->setRecNo(2);
        d->Query->edit();
        d->Query->fieldByName("SEL").setAsString("1");
        d->Query->post();
        d->Query->setRecNo(5);
        emit d->DBGrid1->onDblClick(d->DBGrid1);
    });
    auto lista = d->Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(ativos, (std::vector<std::string>{"1", "2", "4", "5"}));
    EXPECT_EQ(todos.size(), 6u);
    // SEL and ATIVO serve the dialog itself and are not offered as search columns.
    EXPECT_EQ(colunas, (QStringList{"CODIGO", "NOME"}));
    // Reset for the next caller.
    EXPECT_EQ(d->parametrosPesquisa.Sql, "");
    EXPECT_FALSE(d->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(d->parametrosPesquisa.DefaultOperator, db::Value(3));
}

// Only the active box is ticked at the start, so clearing it leaves no situation and brings the
// message at once. Ticking the inactive box makes the filter valid again and lists 3 and 6.
TEST_F(PesquisaReportTest, RefusesToSearchWithNeitherSituation) {
    modal.next([&](ui::Form&) {
        d->chkAtivos->setChecked(false);
        EXPECT_EQ(messages.texts(),
                  QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        d->chkInativos->setChecked(true);
        EXPECT_EQ(coluna(*d->Query, "CODIGO"), (std::vector<std::string>{"3", "6"}));
        EXPECT_TRUE(clickButton(d.get(), "B_Cancela"));
    });
    // Cancelling gives no list at all, and the parameters are cleared just as they are after an
    // accepted search.
    EXPECT_FALSE(d->Open());
    EXPECT_EQ(d->parametrosPesquisa.Sql, "");
}

TEST_F(PesquisaReportTest, WithoutMultipleSelectionReturnsTheCurrentRow) {
    // Replaces the statement from SetUp with one that has neither sel nor ativo, so the tick
    // column and both panels stay hidden and the first data column of the grid shows CODIGO.
    d->parametrosPesquisa.Sql = "select codigo, nome from zempo.teste_fornecedor order by codigo";
    d->parametrosPesquisa.utilizaMultiplasSelecao = false;
    d->parametrosPesquisa.ResultField = 2;
    modal.next([&](ui::Form&) {
        EXPECT_FALSE(d->pnlAtivo->isVisible());
        EXPECT_FALSE(d->pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(d->grdColunSelecionado->visible());
        EXPECT_EQ(d->grdColunas[0]->fieldName(), "CODIGO");
        // The third row by code is FAZENDA BOA VISTA. With ResultField 2 its name comes back as a
        // list of one, the same type a multiple selection returns.
        d->Query->setRecNo(3);
        EXPECT_TRUE(clickButton(d.get(), "B_OK"));
    });
    auto lista = d->Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, (std::vector<std::string>{"FAZENDA BOA VISTA"}));
}

}  // namespace
}  // namespace zempo
