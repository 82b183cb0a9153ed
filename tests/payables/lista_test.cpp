// The payable list: which payables an opening lists by state boxes, key, company, pending
// electronic payments and the user's rights; the search field's binding by field, operator and
// case; the operator list; a search value that is no number or date; the first show; the
// search fields by their column captions; the "PagFor" column's width after a mouse release;
// and a screenshot of the list.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QString>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "forms/base/Preview.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/print/fonts.h"
#include "platform/print/pagemodel.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;

// Runs the payable list form on eight payables and checks which keys it lists, in ascending order
// of due date. The constructor's rows differ so that state, company, user, species or electronic
// payment decides who is listed. A test creates the list unshown with criaLista, or shown with
// abreLista where layout or printing matters, sets the state boxes, picks field, operator and
// value, searches and compares the keys. ComboBox1Change has to run between the choice of field
// and that of operator, because it rebuilds the operator list.
class ListaTitulos : public TitulosTest {
protected:
    // By due date the rows stand 3 (-20 days), 2 (-5), 8 (2), 5 (3), 4 (5), 6 (8), 7 (9), 1 (10),
    // and the expected lists follow that order. A new row or a changed day shifts them.
    ListaTitulos() {
        // Species 4 is created without a right for the user. Payable 7 uses it and so appears in
        // no expected list.
        executa(
            "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, "
            "codigo_especie, descricao) VALUES (4, 'XXX', 'OUTRA')");
        insere({.chave = 1, .diasVencimento = 10, .numero = "AB-100"});
        // The one open payable past its due date, and the one whose value is not 1000. The tests
        // on due dates and on the value field tell it apart by these.
        insere({.chave = 2, .diasVencimento = -5, .valor = 250, .numero = "XYZ-2"});
        insere({.chave = 3, .diasVencimento = -20, .numero = "NF-3", .liquidado = true});
        insere({.chave = 4, .diasVencimento = 5, .numero = "NF-4", .liquidado = true});
        // CAB ends in "AB" while AB-100 begins with it, so Contendo finds both, Iniciado finds 1
        // and Finalizado finds 5.
        insere({.chave = 5, .diasVencimento = 3, .empresa = 2, .fornecedor = 103, .numero = "CAB"});
        insere({.chave = 6, .diasVencimento = 8, .numero = "NF-6", .usuario = "USUARIO2"});
        insere({.chave = 7, .diasVencimento = 9, .numero = "NF-7", .especie = 4});
        insere({.chave = 8, .diasVencimento = 2, .numero = "NF-8"});
        // Payable 8 still waits for its return (NULL). Payable 1 below has one ('E'), so the
        // filter on pending returns keeps 8 and drops 1.
        executa(
            "INSERT INTO zempo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, "
            "sequencial_titulo_pagar, retorno) VALUES (1, 8, NULL)");
        executa(
            "INSERT INTO zempo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, "
            "sequencial_titulo_pagar, retorno) VALUES (2, 1, 'E')");
    }
    // A search as the user runs it on a list created (not shown).
    std::vector<int> pesquisa(TF_Titulo_Pagar& l) {
        // The handler is called directly, so the search also works on a list that was never shown.
        l.B_PesquisaClick(l.B_Pesquisa);
        return chaves(l);
    }
    // Box 4 is set last because checking it turns boxes 1 and 3 on and box 2 off. Set earlier, it
    // would be cleared again by checking box 2.
    static void estados(TF_Titulo_Pagar& l, bool a, bool liq, bool v, bool pagfor = false) {
        l.CheckBox1->setChecked(a);
        l.CheckBox2->setChecked(liq);
        l.CheckBox3->setChecked(v);
        l.CheckBox4->setChecked(pagfor);
    }
};

using Lista = std::vector<int>;

// Chooses the operator as the user does from the list.
void escolhe(ui::ComboBox* combo, const char* texto) {
    // A text missing from the list gives -1. The ASSERT then leaves this helper only, and the test
    // goes on with the operator chosen before.
    const int i = combo->items().indexOf(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    combo->setItemIndex(i);
}

// Binds the parameters of the query itself instead of clicking the search, so the cases show what
// the statement does with each combination.
TEST_F(ListaTitulos, TheBlockStepAsATable) {
    // ABERTO alone lists unsettled payables that are not overdue, and VENCIDO with it adds the
    // overdue one, 2. LIQUIDADO lists settled payables of any date, but LIQUIDADO with VENCIDO and
    // without ABERTO lists what was due before today, settled or not: 3 and 2. No box at all lists
    // the same as all three.
    const struct Caso {
        const char* nome;
        bool a, l, v, pagfor = false;
        // 0 leaves the key out of the filter, as it does the company below. A key given overrides
        // the state boxes but not the user's rights: 3 is settled and is listed, while 6 belongs
        // to another user and is not listed under flag "0".
        double chave = 0;
        double empresa = 0;
        const char* flag = "1";  // visualizar_titulo_pagar; "" no employee row
        Lista esperado;
    } casos[] = {
        {"open", true, false, false, false, 0, 0, "1", {8, 5, 6, 1}},
        {"open or settled", true, true, false, false, 0, 0, "1", {3, 8, 5, 4, 6, 1}},
        {"open any date", true, false, true, false, 0, 0, "1", {2, 8, 5, 6, 1}},
        {"settled", false, true, false, false, 0, 0, "1", {3, 4}},
        {"due before today", false, true, true, false, 0, 0, "1", {3, 2}},
        {"open and overdue", false, false, true, false, 0, 0, "1", {2}},
        {"all three", true, true, true, false, 0, 0, "1", {3, 2, 8, 5, 4, 6, 1}},
        {"none", false, false, false, false, 0, 0, "1", {3, 2, 8, 5, 4, 6, 1}},
        {"pending return", true, false, true, true, 0, 0, "1", {8}},
        {"one company", true, false, true, false, 0, 2, "1", {5}},
        {"a key lists a settled payable", true, false, false, false, 3, 0, "1", {3}},
        {"a key of a species the user may not use", true, true, true, false, 7, 0, "1", {}},
        {"own payables only", true, false, false, false, 0, 0, "0", {8, 5, 1}},
        {"no employee row", true, false, false, false, 0, 0, "", {8, 5, 1}},
        {"own key only", true, true, true, false, 6, 0, "0", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A user without an employee row must see the same as one whose right is 0: 8, 5 and 1,
        // without USUARIO2's payable 6.
        if (std::string(c.flag).empty())
            executa("DELETE FROM zempo_rh.funcionario");
        else
            executa("UPDATE zempo_rh.funcionario SET visualizar_titulo_pagar = :f",
                    {{"f", c.flag}});
        auto l = criaLista();
        estados(*l, c.a, c.l, c.v, c.pagfor);
        db::Query& q = *l->Q_TituloPagar;
        // The rows come from open(), so the query is closed, bound in full and then opened again.
        q.close();
        q.paramByName("EMPRESA").setAsFloat(c.empresa);
        q.paramByName("CHAVE").setAsFloat(c.chave);
        q.paramByName("ABERTO").setAsString(c.a ? "S" : "N");
        q.paramByName("LIQUIDADO").setAsString(c.l ? "S" : "N");
        q.paramByName("VENCIDO").setAsString(c.v ? "S" : "N");
        q.paramByName("RETORNO_PAGFOR").setAsFloat(c.pagfor ? 1 : 0);
        q.paramByName("USUARIO").setAsString("USUARIO1");
        q.open();
        EXPECT_EQ(chaves(*l), c.esperado);
        // The row has to be back for the next case, whose UPDATE would otherwise find nothing to
        // change and leave the user without a row.
        if (std::string(c.flag).empty())
            executa(
                "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
                "visualizar_titulo_pagar) VALUES (1, 'ANA PAULA', 'USUARIO1', 1)");
    }
}

// The form trims the value, puts it in the chosen case and adds the percent signs before binding
// it. " ab " with Contendo and upper case becomes %AB% and finds CAB and AB-100. Kept identical it
// becomes %ab% and finds nothing, since the comparison tells upper from lower case.
TEST_F(ListaTitulos, SearchBindingByFieldOperatorAndCase) {
    const struct Caso {
        // Position in ComboBox1: 0 number, 1 key, 4 payee, 5 trade name, 9 value, 10 supplier
        // code.
        int campo;
        const char* operador;
        const char* valor;
        const char* caixa;  // "M", "N" or "I"
        const char* parametro;
        // What the parameter must hold. The operator places the percent signs: at both ends for
        // Contendo, at the end for Iniciado, in front for Finalizado, and none for a comparison
        // such as "=".
        Value ligado;
        const char* linha;  // the comparison as it stands in the statement
        Lista esperado;
    } casos[] = {
        {0,
         "Contendo",
         " ab ",
         "M",
         "NUMERO_TITULO",
         Value("%AB%"),
         "T.NUMERO_TITULO LIKE :NUMERO_TITULO",
         {5, 1}},
        {0,
         "Contendo",
         " ab ",
         "I",
         "NUMERO_TITULO",
         Value("%ab%"),
         "T.NUMERO_TITULO LIKE :NUMERO_TITULO",
         {}},
        {0,
         "Contendo",
         "AB",
         "N",
         "NUMERO_TITULO",
         Value("%ab%"),
         "T.NUMERO_TITULO LIKE :NUMERO_TITULO",
         {}},
        {0,
         "Iniciado",
         "ab",
         "M",
         "NUMERO_TITULO",
         Value("AB%"),
         "T.NUMERO_TITULO LIKE :NUMERO_TITULO",
         {1}},
        {0,
         "Finalizado",
         "ab",
         "M",
         "NUMERO_TITULO",
         Value("%AB"),
         "T.NUMERO_TITULO LIKE :NUMERO_TITULO",
         {5}},
        {0,
         "=",
         "cab",
         "M",
         "NUMERO_TITULO",
         Value("CAB"),
         "T.NUMERO_TITULO = :NUMERO_TITULO",
         {5}},
        {4,
         "Iniciado",
         "agro",
         "M",
         "FAVORECIDO",
         Value("AGRO%"),
         "F.RAZAO_SOCIAL LIKE :FAVORECIDO",
         {5}},
        {5,
         "Contendo",
         "rios",
         "M",
         "NOME_FANTASIA",
         Value("%RIOS%"),
         "F.NOME_FANTASIA LIKE :NOME_FANTASIA",
         {5}},
        {9, "=", "250", "M", "VALOR", Value(250.0), "T.VALOR = :VALOR", {2}},
        {9, ">=", "1000", "M", "VALOR", Value(1000.0), "T.VALOR >= :VALOR", {8, 5, 6, 1}},
        {9, "<>", "1000", "M", "VALOR", Value(1000.0), "T.VALOR <> :VALOR", {2}},
        {1, "=", "8", "M", "CHAVE", Value(8.0), "T.SEQUENCIAL_TITULO_PAGAR = :CHAVE", {8}},
        {10,
         "=",
         "103",
         "M",
         "CODIGO_FORNECEDOR",
         Value("103"),
         "T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
         {5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.campo) + " " + c.operador + " '" + c.valor + "' " + c.caixa);
        auto l = criaLista();
        // Open payables of any due date, so 2, 8, 5, 6 and 1 are the candidates. Without the
        // overdue ones, the searches that expect payable 2 would come back empty.
        estados(*l, true, false, true);
        l->ComboBox1->setItemIndex(c.campo);
        // Runs before the operator is picked, because the change puts ComboBox2 back on its first
        // entry and would undo an earlier choice.
        l->ComboBox1Change(l->ComboBox1);
        escolhe(l->ComboBox2, c.operador);
        l->Word_Search->setText(QString::fromUtf8(c.valor));
        (std::string(c.caixa) == "M"   ? l->RadioMaiuscula
         : std::string(c.caixa) == "N" ? l->RadioMinuscula
                                       : l->RadioIdentico)
            ->setChecked(true);
        EXPECT_EQ(pesquisa(*l), c.esperado);
        db::Query& q = *l->Q_TituloPagar;
        // Both sides are turned into text, so numbers and strings can share one column of the
        // table.
        EXPECT_EQ(q.paramByName(c.parametro).value().asString(), c.ligado.asString());
        // The right keys could also come from a wrong comparison on so few rows, so the statement
        // is checked for the chosen operator as well.
        EXPECT_NE(q.sql().text().find(c.linha), std::string::npos) << q.sql().text();
    }
}

TEST_F(ListaTitulos, TheOperatorsFollowTheField) {
    auto l = criaLista();
    const QStringList relacionais = {"=", "<", "<=", ">", ">=", "<>"};
    for (int campo = 0; campo < l->ComboBox1->count(); ++campo) {
        SCOPED_TRACE(campo);
        l->ComboBox1->setItemIndex(campo);
        l->ComboBox1Change(l->ComboBox1);
        // The key, the three dates and the value take comparisons only. The remaining fields are
        // text and offer the three LIKE forms first; the supplier code, field 10, counts among
        // them.
        const bool relacional = campo == 1 || (campo >= 6 && campo <= 9);
        const QStringList esperado =
            relacional ? relacionais
                       : QStringList{"Contendo", "Iniciado", "Finalizado"} + relacionais;
        EXPECT_EQ(l->ComboBox2->items(), esperado);
        // A change of field resets the operator, so an untouched list searches with "Contendo" on
        // a text field and with "=" on the others.
        EXPECT_EQ(l->ComboBox2->itemIndex(), 0);
    }
}

// The company's close-up after the user changed the operator lists by the new operator: every
// opening starts from the designed statement.
TEST_F(ListaTitulos, AnOperatorChangeBeforeTheCompanyCloseUp) {
    auto l = criaLista();
    estados(*l, true, false, true);
    l->ComboBox1->setItemIndex(9);
    l->ComboBox1Change(l->ComboBox1);
    escolhe(l->ComboBox2, ">=");
    l->Word_Search->setText("1000");
    EXPECT_EQ(pesquisa(*l), (Lista{8, 5, 6, 1}));
    escolhe(l->ComboBox2, "<");
    // No search click comes in between: the close-up has to pick up the new operator by itself.
    // With ">=" left in the statement, payable 2, worth 250, could not appear.
    l->Combo_EmpresaCloseUp(l->Combo_Empresa);
    EXPECT_EQ(chaves(*l), (Lista{2}));
    EXPECT_NE(l->Q_TituloPagar->sql().text().find("T.VALOR < :VALOR"), std::string::npos);
}

TEST_F(ListaTitulos, ASearchValueThatIsNoNumberOrDate) {
    // The ways to fail: a word and a number with two commas where a number is due, a day that
    // February does not have, and a word where a date is due.
    const struct {
        int campo;
        const char* valor;
    } casos[] = {{9, "abc"}, {1, "1,2,3"}, {7, "31/02/2025"}, {6, "ontem"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        auto l = criaLista();
        l->ComboBox1->setItemIndex(c.campo);
        l->ComboBox1Change(l->ComboBox1);
        l->Word_Search->setText(c.valor);
        try {
            l->B_PesquisaClick(l->B_Pesquisa);
            // Reached when nothing was thrown. Without it the test would pass even though the bad
            // value had been searched.
            ADD_FAILURE() << "the search ran";
        } catch (const db::Error& e) {
            EXPECT_NE(e.message().find(c.valor), std::string::npos) << e.message();
        }
        // A refused search leaves the query closed, so no rows stand there as if they answered it.
        EXPECT_FALSE(l->Q_TituloPagar->active());
        // The next search starts again from the designed statement.
        l->Word_Search->setText("");
        // An empty value searches without the field's condition. The state boxes were not touched,
        // so the result is the default one: open and not overdue.
        EXPECT_EQ(pesquisa(*l), (Lista{8, 5, 6, 1}));
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger(), 8);
}

TEST_F(ListaTitulos, PagForAndSettledStayExclusive) {
    auto l = criaLista();
    // Box 2 starts checked so that its clearing by box 4 can be seen.
    l->CheckBox2->setChecked(true);
    l->CheckBox4->setChecked(true);
    EXPECT_TRUE(l->CheckBox1->isChecked());
    EXPECT_TRUE(l->CheckBox3->isChecked());
    EXPECT_FALSE(l->CheckBox2->isChecked());
    EXPECT_TRUE(l->CheckBox4->isChecked());
    // The rule holds in the other direction too, so whichever of the two was checked last wins.
    l->CheckBox2->setChecked(true);
    EXPECT_FALSE(l->CheckBox4->isChecked());
}

TEST_F(ListaTitulos, TheFirstShowListsTheOpenPayablesOfAllCompanies) {
    auto l = abreLista();
    // Key 0 is the "<Todas>" entry, the same 0 that leaves the company out of the filter when
    // bound to EMPRESA.
    EXPECT_EQ(l->Combo_Empresa->keyValue().asInteger(), 0);
    EXPECT_EQ(l->Combo_Empresa->text(), "<Todas>");
    // Of the eight, 2 is overdue, 3 and 4 are settled, and 7 has the species the user may not use.
    EXPECT_EQ(chaves(*l), (Lista{8, 5, 6, 1}));
    EXPECT_EQ(l->v_origem, "T");
    // This fixture does not set recibo_titulo_pagar; the receipt tests set it to 1 before they
    // click this button.
    EXPECT_FALSE(l->B_Recibo->isVisible());
    EXPECT_TRUE(l->B_Print->isEnabled());
    const QString arquivo = foto(*l, "TituloPagar");
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

// The list creates its detail at once (the advance road and the rules use it before any show),
// but the detail's payment-instruction editor only when an instruction is opened: it is built
// once, bound to the detail's payable and instruction rows, and freed with the detail.
TEST_F(ListaTitulos, TheInstructionEditorIsBuiltWhenFirstNeeded) {
    auto l = abreLista();
    TF_Titulo_Pagar_Detalhe* d = l->F_Titulo_Pagar_Detalhe;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->F_Titulo_Pagar_Detalhe_Modalidade, nullptr);
    // Looked up among the children as well, since an editor could hang under the detail without
    // the member pointing to it.
    EXPECT_EQ(d->findChild<QWidget*>("F_Titulo_Pagar_Detalhe_Modalidade"), nullptr);

    TF_Titulo_Pagar_Detalhe_Modalidade& e = d->EditorModalidade();
    EXPECT_EQ(d->F_Titulo_Pagar_Detalhe_Modalidade, &e);
    EXPECT_EQ(&d->EditorModalidade(), &e);
    // Qt deletes a child together with its parent, which is what frees the editor with the detail.
    EXPECT_EQ(e.parent(), d);
    auto* banco = test::findControl<ui::DBEdit>(&e, "DBEdit2");
    ASSERT_NE(banco, nullptr);
    // The editor's field reads from the detail's own data source, so both forms work on the same
    // instruction row.
    EXPECT_EQ(banco->dataSource(), d->DS_Titulo_Modalidade);
}

TEST_F(ListaTitulos, AMouseReleaseOnTheGridSetsThePagForColumnBack) {
    auto l = abreLista();
    QTableView* tabela = l->DBGrid1->tableView();
    QHeaderView* titulos = tabela->horizontalHeader();
    struct Caso {
        const char* nome;
        // The viewport, because that is the widget to which Qt delivers the mouse events of a
        // table or a header.
        QWidget* alvo;
    };
    const Caso casos[] = {{"on a title, after dragging the column wider", titulos->viewport()},
                          {"on a cell", tabela->viewport()}};
    // As laid out: 40 pixels, or the title's width where "PagFor" needs more.
    const int projetada = tabela->columnWidth(10);
    EXPECT_GE(projetada, 40);
    EXPECT_LT(projetada, 60);
    // The first case ends with the column set back, so each turn widens it afresh before the
    // release.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The user has widened "PagFor" and the supplier's name.
        titulos->resizeSection(10, 120);
        titulos->resizeSection(5, 300);
        ASSERT_EQ(tabela->columnWidth(10), 120);
        // A release with no press before it. The pressed buttons are given as none, because the
        // left one is already up at a release.
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the widths can be read on the next lines.
        QCoreApplication::sendEvent(c.alvo, &solta);
        EXPECT_EQ(tabela->columnWidth(10), projetada);
        EXPECT_EQ(tabela->columnWidth(5), 300);  // the other columns keep what the user gave
    }
}

TEST_F(ListaTitulos, TheSearchFieldsShowTheColumnCaptions) {
    auto l = abreLista();
    // This order defines the field numbers the other tests use, from 0 for "Número" to 10 for
    // "Código Fornecedor". Moving an entry changes which field they search.
    EXPECT_EQ(
        l->ComboBox1->items(),
        (QStringList{"Número", "Chave", "Espécie", "Nº Título Banco", "Favorecido", "Nome Fantasia",
                     "Emissão", "Vencimento", "Liquidação", "Valor", "Código Fornecedor"}));
    EXPECT_EQ(l->ComboBox1->text(), "Número");
    // The caption chosen still searches its field.
    l->ComboBox1->setItemIndex(l->ComboBox1->items().indexOf("Chave"));
    l->ComboBox1Change(l->ComboBox1);
    l->Word_Search->setText("6");
    l->B_PesquisaClick(l->B_Pesquisa);
    EXPECT_EQ(chaves(*l), (Lista{6}));
    l->ComboBox1->setItemIndex(l->ComboBox1->items().indexOf("Valor"));
    l->ComboBox1Change(l->ComboBox1);
    l->Word_Search->setText("abc");
    try {
        l->B_PesquisaClick(l->B_Pesquisa);
        ADD_FAILURE() << "the search ran";
    } catch (const db::Error& e) {
        // The error names the field by the caption the user sees, not by its column name.
        EXPECT_NE(e.message().find("para Valor."), std::string::npos) << e.message();
    }
    // Back to the first field without a value, so that the screenshot shows the default list.
    l->ComboBox1->setItemIndex(0);
    l->ComboBox1Change(l->ComboBox1);
    l->Word_Search->setText("");
    l->B_PesquisaClick(l->B_Pesquisa);
    foto(*l, "TituloPagarPesquisa");
}

TEST_F(ListaTitulos, TheListingPreviewsTheListedRows) {
    auto l = abreLista();
    bool previsto = false;
    print::Document doc;
    // Registered before the click, because the preview opens during it. The document is taken
    // while the form is there and examined after the click has returned.
    modal.on("F_Preview", [&](ui::Form& f) {
        previsto = true;
        doc = static_cast<TF_Preview&>(f).ppViewer1->document();
        foto(f, "TituloPagarListagem");
    });
    EXPECT_TRUE(test::clickButton(l.get(), "B_Print"));
    EXPECT_TRUE(previsto);
    EXPECT_TRUE(l->Q_TituloPagar->active());
    // The column captions each fit their box: right-aligned amounts' captions ("Vr. Aberto",
    // "Vr. Atualizado") run into no neighbour.
    ASSERT_GE(doc.pageCount(), 1);
    std::vector<const print::PageItem*> titulos;
    // Eleven captions, ppTit0 to ppTit10, each found once. They are collected in this order, which
    // the check against the next caption takes as left to right.
    for (int i = 0; i <= 10; ++i) {
        const auto itens = doc.page(1).textsOf("ppTit" + std::to_string(i));
        ASSERT_EQ(itens.size(), 1u) << i;
        titulos.push_back(itens[0]);
    }
    // Where a caption's letters stand: from its box's left, or up to its right when aligned so.
    const auto tinta = [](const print::PageItem& t) {
        // A text 12 wide in a box from 10 to 40 covers 28 to 40 when right-aligned, and 10 to 22
        // otherwise. Comparing the boxes alone would not show how close two captions print.
        const double largura = print::measureFor(t.font).width(t.text);
        return t.align == print::HAlign::Right ? std::pair{t.rect.right() - largura, t.rect.right()}
                                               : std::pair{t.rect.left(), t.rect.left() + largura};
    };
    for (size_t i = 0; i < titulos.size(); ++i) {
        const print::PageItem& t = *titulos[i];
        SCOPED_TRACE(t.text);
        EXPECT_LE(print::measureFor(t.font).width(t.text), t.rect.width() + 0.01);
        // At least a millimetre between one caption and the next.
        if (i + 1 < titulos.size()) {
            EXPECT_LE(tinta(t).second + 1, tinta(*titulos[i + 1]).first)
                << "next: " << titulos[i + 1]->text;
        }
    }
    // Each amount stands under its caption.
    for (const char* campo : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_PAGO"}) {
        const auto valores = doc.page(1).textsOf(std::string("pp") + campo);
        ASSERT_FALSE(valores.empty()) << campo;
        // An amount is under its caption when both boxes share their right edge to within 0.01.
        // The first amount printed stands for its column.
        const auto it = std::find_if(titulos.begin(), titulos.end(), [&](const auto* t) {
            return std::abs(t->rect.right() - valores[0]->rect.right()) < 0.01;
        });
        EXPECT_NE(it, titulos.end()) << campo;
    }
}

// A payment's bank, branch, account and document show blank where no bank movement stands
// behind the payable (no payment yet, a compensation), as the payment history shows them; a
// payment through the company's account shows them.
TEST_F(ListaTitulos, PaymentColumnsAreBlankWithoutABankMovement) {
    // Gives payable 3 the payment whose bank, branch, account and document are expected below.
    pagaPelaContaDaEmpresa(3);
    // Payable 4 settled by a compensation: a payment without a bank movement.
    executa(
        "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
        "sequencial_titulo_pagar, data, sequencial_movimento_bancario) "
        "VALUES (2, 4, TRUNC(SYSDATE) - 1, NULL)");
    auto l = abreLista();
    // Payables 3 and 4 are settled, and the first show lists neither, so the list is searched
    // again with the boxes on.
    estados(*l, true, true, true);
    l->B_PesquisaClick(l->B_Pesquisa);
    db::Query& q = *l->Q_TituloPagar;
    QAbstractItemModel& m = *l->DBGrid1->tableView()->model();
    const char* const campos[] = {"CODIGO_BANCO_PAGAMENTO", "CODIGO_AGENCIA_PAGAMENTO",
                                  "NUMERO_CONTA_PAGAMENTO", "DOCUMENTO_PAGAMENTO"};
    struct Caso {
        int chave;
        std::vector<QString> textos;  // as the four columns show them
    } casos[] = {
        {1, {"", "", "", ""}},
        {3, {"237", "3391", "55012-7", "(TED) 88123"}},
        {4, {"", "", "", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        ASSERT_TRUE(q.locate("SEQUENCIAL_TITULO_PAGAR", Value(c.chave)));
        // locate moves the query's cursor, and the cursor's row number serves as the row of the
        // grid's model.
        const int linha = q.currentRow();
        for (size_t i = 0; i < 4; ++i) {
            const ui::GridColumn* coluna = l->DBGrid1->columnByField(campos[i]);
            ASSERT_NE(coluna, nullptr) << campos[i];
            // Read from the model and not from the query, because the text the grid shows is what
            // has to be blank.
            EXPECT_EQ(m.index(linha, coluna->index()).data().toString(), c.textos[i]) << campos[i];
        }
    }
}

// A payee's name longer than its column is cut to the column, ending in "…": it never runs
// over the issue date beside it, and leaves a millimetre before it.
TEST_F(ListaTitulos, TheListingCutsAPayeeToItsColumn) {
    // 33 characters but 34 bytes in UTF-8, as the accented letter takes two. The check of the cut
    // name below depends on that difference.
    const std::string nome = "Agropecuária Vale do Araguaia S/A";
    // Supplier 103 is the one of payable 5, which the first show lists.
    executa("UPDATE zempo_mat.fornecedor SET razao_social = :n WHERE codigo_fornecedor = 103",
            {{"n", Value(nome)}});
    auto l = abreLista();
    print::Document doc;
    modal.on("F_Preview", [&](ui::Form& f) {
        doc = static_cast<TF_Preview&>(f).ppViewer1->document();
        foto(f, "TituloPagarListagemFavorecido");
    });
    EXPECT_TRUE(test::clickButton(l.get(), "B_Print"));
    ASSERT_GE(doc.pageCount(), 1);
    const auto favorecidos = doc.page(1).textsOf("ppRAZAO_SOCIAL_FORNECEDOR");
    const auto emissoes = doc.page(1).textsOf("ppDATA_EMISSAO");
    ASSERT_FALSE(emissoes.empty());
    bool achou = false;
    for (const print::PageItem* t : favorecidos) {
        SCOPED_TRACE(t->text);
        EXPECT_LE(print::measureFor(t->font).width(t->text), t->rect.width() + 0.01);
        EXPECT_LE(t->rect.left() + print::measureFor(t->font).width(t->text) + 1,
                  emissoes[0]->rect.left() + 0.01);
        const QString impresso = QString::fromStdString(t->text);
        // A cut name is the start of nome plus the ellipsis, U+2026. The ellipsis is chopped off
        // and the rest compared by its length in bytes: "Agropecuária Va" has 15 characters but 16
        // bytes, so a count of characters would make the comparison fail. The minimum of 12 keeps
        // a stub of a few letters from counting.
        if (impresso.endsWith(QChar(0x2026)) && impresso.size() >= 12 &&
            nome.compare(0, impresso.chopped(1).toUtf8().size(),
                         impresso.chopped(1).toStdString()) == 0)
            achou = true;
    }
    // Without this the loop would also pass if the long name had not been printed at all.
    EXPECT_TRUE(achou) << "the long payee was not printed cut";
}

}  // namespace
}  // namespace zempo::titulos_test
