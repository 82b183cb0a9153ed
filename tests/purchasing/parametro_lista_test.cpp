// The list of purchase-order parameters: the permitted companies only, the statements of its
// update object, new rows with their defaults, saving and deleting through the detail, and the
// list read again after a search and after the detail closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/purchasing/parametro_fixture.h"

namespace zempo::parametro_test {
namespace {

using test::clickButton;

// Reads one column of the whole result as text, addressing rows by number instead of stepping the
// cursor with first and next. An empty result gives an empty vector, and numeric keys come back as
// "1", not 1, so expected lists are written as strings.
std::vector<std::string> coluna(db::Query& q, const std::string& campo) {
    std::vector<std::string> out;
    const db::Field& f = q.fieldByName(campo);
    for (int r = 0; r < q.rowCount(); ++r) out.push_back(q.valueAt(r, f).asString());
    return out;
}

// The user starts with a permission for company 1 alone, so the row of company 2 exists but stays
// out. The new permission is inserted straight into the table, which the open list can't notice.
// The search button makes it read again.
TEST_F(ParametroTest, ListShowsOnlyThePermittedCompanies) {
    auto lista = abreLista();
    EXPECT_EQ(lista->caption(), "Parâmetros para Ordem de Compra");
    EXPECT_EQ(coluna(*lista->MainTable, "Código"), std::vector<std::string>{"1"});
    EXPECT_EQ(coluna(*lista->MainTable, "Empresa"),
              std::vector<std::string>{"FRIGORIFICO BOI DOURADO LTDA"});
    ASSERT_EQ(lista->DBGrid1->columnCount(), 2);
    EXPECT_EQ(lista->DBGrid1->column(0)->caption(), "Código");
    EXPECT_EQ(lista->DBGrid1->column(1)->caption(), "Empresa");
    EXPECT_TRUE(lista->DBGrid1->readOnly());

    // A second permission shows the second row, once the list is read again.
    session->execute(
        "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 2)");
    EXPECT_TRUE(clickButton(lista.get(), "B_Localiza"));
    EXPECT_EQ(coluna(*lista->MainTable, "Código"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(lista->MainTable->fieldByName("Unidade Compra").asString(), "@");
    // The cursor is on company 1 after the search, so last() is needed to reach company 2. The two
    // units differ on purpose: "@" is the shown form of a stored "A", while "KG" is shown as it is
    // stored.
    lista->MainTable->last();
    EXPECT_EQ(lista->MainTable->fieldByName("Unidade Compra").asString(), "KG");
}

TEST_F(ParametroTest, NewRowGetsItsDefaultsAndIsStoredThroughTheDetail) {
    auto lista = abreLista();
    // Filled while the detail is open and compared after it has closed. This proves that the key
    // given to the record at insertion is the key stored, with no second number drawn at the save.
    double id = 0;
    naDetalhe(*lista, "B_Novo", [&](TF_ParametroDetalhe& d) {
        db::Query& mt = *lista->MainTable;
        EXPECT_EQ(d.caption(), "Detalhe dos Parâmetros para Ordem de Compra");
        EXPECT_EQ(mt.state(), db::DataSetState::Insert);
        id = mt.fieldByName("ID_PARAMETRO_ORDEM_COMPRA_GADO").asFloat();
        EXPECT_GE(id, 100) << "the key comes from the sequence";
        for (const char* flag :
             {"Visualiza Compra/Transferência", "UTILIZA_LIBERACAO_PRECO", "PROGRAMA_BONUS",
              "VALIDA_CADAST_AMBIENTAL_RURAL", "INFORMAR_COMPRADOR_OC", "CONTROLE_DESCONTO",
              "CONTA_BANCARIA_FAVORECIDO", "UTILIZA_FECHAMENTO_PREVISAO",
              "VISUALIZA_NEGOCIACAO_PESO_VIVO", "ACERTO_POR_IDADE_ANIMAL", "WORKFLOW_TABELA_PRECO",
              "INFORMAR_GUIA_RECOLHIMENTO", "VALIDAR_COTA_OC", "COTA_ABATE_DATA_DIGITACAO",
              "APROVACAO_PRECO_ACIMA_WF", "UTILIZA_INTEGRACAO_NICEPLANET",
              "ACEITE_NEGOCIACAO_FUTURA"})
            EXPECT_EQ(mt.fieldByName(flag).asString(), "0") << flag;
        // These three flags stay Null on a new row instead of becoming 0. A default added for them
        // would change what a new row stores.
        for (const char* semPadrao : {"SEGMENTAR_ACERTO_VIVO_DESTINO", "NEGOCIACAO_PESO_VIVO_LOTE",
                                      "PRECO_TABELA_ESPECIE_DIF_OC"})
            EXPECT_TRUE(mt.fieldByName(semPadrao).isNull()) << semPadrao;
        EXPECT_EQ(mt.fieldByName("EXIBICAO_ASSESSOR_RECEBIMENTO").asString(), "R");
        EXPECT_EQ(mt.fieldByName("Unidade Compra").asString(), "@");
        EXPECT_EQ(mt.fieldByName("VALIDAR_COTA_METODO").asString(), "G");
        EXPECT_EQ(d.cbUnidadeCompra->text(), "@");
        // The session's company, which may be changed; the title species preset to 1.
        EXPECT_EQ(d.cbEmpresa->keyValue().asInteger(), 3);
        EXPECT_EQ(d.cbEmpresa->text(), "(03) ARAGUAINA CARNES S.A.");
        EXPECT_TRUE(d.cbEmpresa->isEnabled());
        EXPECT_EQ(d.cbEspecieTitulo->keyValue().asInteger(), 1);
        EXPECT_EQ(d.cbEspecieTitulo->text(), "DUP");
        // Company 3 stands before company 1, which fits the order of the names and not of the
        // codes. Company 2 isn't offered, as the user has no permission for it here.
        EXPECT_EQ(d.cbEmpresa->items(),
                  (QStringList{"(03) ARAGUAINA CARNES S.A.", "(01) FRIGORIFICO BOI DOURADO LTDA"}));
        EXPECT_EQ(d.PageControl1->activePageIndex(), 0);

        d.cbCategoriaEntrada->setCurrentIndex(0);
        // A Qt combo box sends activated for a user's choice, not for setCurrentIndex, so the test
        // sends the signal itself. Without a chosen category the save would be refused and the
        // detail would stay open.
        emit d.cbCategoriaEntrada->activated(0);
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(gravado(3, "id_parametro_ordem_compra_gado").asFloat(), id);
    EXPECT_EQ(gravado(3, "unidade_compra"), db::Value("A"));
    EXPECT_EQ(gravado(3, "sequencial_especie_titulo"), db::Value(1));
    EXPECT_EQ(gravado(3, "categoria_entrada_ct"), db::Value(1));
    EXPECT_EQ(gravado(3, "validar_cota_metodo"), db::Value("G"));
    EXPECT_EQ(gravado(3, "exibicao_assessor_recebimento"), db::Value("R"));
    EXPECT_EQ(gravado(3, "aceite_negociacao_futura"), db::Value(0));
    // The list is read again and shows the new row, which reads back as "@".
    EXPECT_EQ(coluna(*lista->MainTable, "Código"), (std::vector<std::string>{"1", "3"}));
    posiciona(*lista, 3);
    EXPECT_EQ(lista->MainTable->fieldByName("Unidade Compra").asString(), "@");
}

// Follows both units on the full way: chosen in the detail, stored in the table, read back by the
// list. "@" is stored as "A" and read as "@" again, whereas "KG" is the same at both ends.
TEST_F(ParametroTest, PurchaseUnitIsStoredAsAForTheArrobaAndAsChosenOtherwise) {
    const struct {
        const char* escolha;
        const char* gravada;
    } casos[] = {{"@", "A"}, {"KG", "KG"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha);
        // Each pass inserts a row for company 3, so the row left by the pass before is removed
        // first. Otherwise the "KG" pass would start with the "A" row still stored.
        session->execute(
            "DELETE FROM zempo_pec.parametro_ordem_compra_gado WHERE codigo_empresa = 3");
        auto lista = abreLista();
        naDetalhe(*lista, "B_Novo", [&](TF_ParametroDetalhe& d) {
            const int unidade = d.cbUnidadeCompra->findText(c.escolha);
            d.cbUnidadeCompra->setCurrentIndex(unidade);
            emit d.cbUnidadeCompra->activated(unidade);
            // The category has nothing to do with the unit, but a record without an active one is
            // refused at the save.
            emit d.cbCategoriaEntrada->activated(0);
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
        });
        EXPECT_EQ(gravado(3, "unidade_compra"), db::Value(c.gravada));
        posiciona(*lista, 3);
        EXPECT_EQ(lista->MainTable->fieldByName("Unidade Compra").asString(), c.escolha);
    }
}

// Changes two radio groups and checks the neighbouring columns too. A save writes the record as a
// whole, so a column that the update statement forgot or that no control shows could be lost
// without a message.
TEST_F(ParametroTest, AlteredRowIsStoredWithTheValueNoControlShows) {
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
        d.rgExibicaoAssessor->button(1)->click();
        d.rgCotaAbateDataDigitacao->button(1)->click();
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(gravado(1, "exibicao_assessor_recebimento"), db::Value("F"));
    EXPECT_EQ(gravado(1, "cota_abate_data_digitacao"), db::Value(1));
    EXPECT_EQ(gravado(1, "niceplanet_codigo_unidade"), db::Value("U-77"));
    // The record holds "@" while it is edited. An update that wrote the shown text back unchanged
    // would turn the stored "A" into "@".
    EXPECT_EQ(gravado(1, "unidade_compra"), db::Value("A"));
    EXPECT_EQ(gravado(1, "id_auto_texto_propriedade"), db::Value(1));
    EXPECT_EQ(gravado(1, "codigo_empresa"), db::Value(1));
    // Double click on a row opens the same detail.
    naDetalhe(
        [&] {
            QTableView* v = lista->DBGrid1->tableView();
            // The cell's rectangle is in viewport coordinates, and the viewport is also where an
            // item view receives its mouse events. Row 0 is the row of company 1, which the detail
            // must then show.
            const QPoint p = v->visualRect(v->model()->index(0, 1)).center();
            QMouseEvent e(QEvent::MouseButtonDblClick, p, v->viewport()->mapToGlobal(p),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers the event before it returns, so the double click is handled
            // inside this opening function and not at some later turn of the event loop.
            QApplication::sendEvent(v->viewport(), &e);
        },
        [&](TF_ParametroDetalhe& d) { EXPECT_EQ(d.cbEmpresa->keyValue().asInteger(), 1); });
}

// Runs the same click twice, first answered No and then Yes. The answer is set before each click
// because the question appears while the click is still running. After No, the row and its two
// template rows must still be there.
TEST_F(ParametroTest, DeletingARowAsksAndTakesItsTemplateWithIt) {
    auto lista = abreLista();
    messages.answerWhen("Deseja excluir registro?", ui::MessageButton::No);
    EXPECT_TRUE(clickButton(lista.get(), "B_Exclui"));
    EXPECT_EQ(gravado(1, "codigo_empresa"), db::Value(1));
    EXPECT_EQ(modelo(1).size(), 2u);

    messages.answerWhen("Deseja excluir registro?", ui::MessageButton::Yes);
    EXPECT_TRUE(clickButton(lista.get(), "B_Exclui"));
    // The messages aren't cleared between the clicks, so the question is expected once for each of
    // them, with no further message after the deletion.
    EXPECT_EQ(messages.texts(),
              (QStringList{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_TRUE(gravado(1, "codigo_empresa").isNull());
    EXPECT_TRUE(modelo(1).empty());
    // The deleted row was the only one listed, so the list has to become empty and the alter
    // button has to go off, as there is no row left to open.
    EXPECT_TRUE(lista->MainTable->isEmpty());
    EXPECT_FALSE(lista->B_Altera->isEnabled());
    // The deletion must not leave a detail form behind.
    EXPECT_EQ(F_ParametroDetalhe, nullptr);
}

}  // namespace
}  // namespace zempo::parametro_test
