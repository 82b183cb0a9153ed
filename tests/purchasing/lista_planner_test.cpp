// The purchase-order list's planner: which orders it shows and where, the colours of their
// states and of a day whose forecast is closed, the text of an item (names shown as written)
// and the double click that opens the order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTextDocument>
#include <map>
#include <set>

#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/format.h"
#include "platform/ui/planner.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using PlannerLista = ListaOrdemCompraTest;

// What an item shows, as plain text.
QString textoVisivel(const ui::PlannerItem& it) {
    // The markup is turned into HTML and laid out as a document, which drops tags and decodes
    // entities. A name whose "<" was not escaped would lose text here, and the comparison would
    // show it.
    QTextDocument doc;
    doc.setHtml(ui::plannerMarkupToHtml(it.text));
    return doc.toPlainText();
}

TEST_F(PlannerLista, ShowsTheLinesOrdersFromFourteenDaysBeforeToFourteenAfter) {
    // The days sit on both sides of each end: -15 and 15 fall just outside, -14 and 14 are the
    // first and last day shown. Orders 8 and 9 lie on today but on other lines.
    const Ordem ordens[] = {
        {1, "PE", -15}, {2, "PE", -14}, {3, "FE", 0},       {4, "AP", 0},       {5, "CA", 0},
        {6, "RE", 14},  {7, "AC", 15},  {8, "PE", 0, 2, 3}, {9, "PE", 0, 1, 2},  // the company's
                                                                                 // other line
    };
    for (const Ordem& o : ordens) insere(o);
    auto f = abreLista();

    // Day column (0 is base - 14) and slot within the day, by order number.
    const std::map<int, std::pair<int, int>> esperado = {
        {2, {0, 0}}, {3, {14, 0}}, {4, {14, 1}}, {5, {14, 2}}, {6, {28, 0}}};
    // Comparing whole maps also catches an order that should not be shown, which a search for the
    // expected ones would miss. The three orders of today must take slots 0, 1 and 2 of column 14.
    std::map<int, std::pair<int, int>> mostrado;
    for (const ui::PlannerItem& it : f->DBPlanner2->items())
        mostrado[int(it.key.asInteger())] = {it.day, it.slot};
    EXPECT_EQ(mostrado, esperado);

    // Fourteen days before, the base day and fourteen after make 29, with the base day in column
    // 14.
    EXPECT_EQ(f->DBPlanner2->dayCount(), 29);
    EXPECT_EQ(f->DBPlanner2->dayCaption(0), ui::formatDateTime("dd/mm/yyyy", hoje - 14));
    EXPECT_EQ(f->DBPlanner2->dayCaption(14), ui::formatDateTime("dd/mm/yyyy", hoje));
    // The planner opens scrolled to the base day and not to the start of its period.
    EXPECT_EQ(f->DBPlanner2->firstVisibleDay(), 14);
    EXPECT_EQ(f->cxDatePeriodo->date(), hoje);
    // Every order of the list is an item: the list holds exactly the window.
    EXPECT_EQ(f->MainTable->recordCount(), int(esperado.size()));
}

// A new base date typed and "Localiza": the orders move and the day header above them reads the
// new dates, as painted (the bar stands at the base day before and after).
TEST_F(PlannerLista, LocalizaRepaintsTheDayHeaderForTheNewBaseDate) {
    insere({1, "PE", 0});
    insere({2, "PE", 7});
    auto f = abreLista();
    ui::Planner& p = *f->DBPlanner2;
    // Builds the header text for a date: the date, a blank and the day's name, which is asked for
    // by column. Base day minus period start gives 14.
    auto dia = [&](double d) {
        return ui::formatDateTime("dd/mm/yyyy", d) + ' ' + p.dayName(int(d - p.periodStart()));
    };
    ASSERT_FALSE(p.paintedDays().isEmpty());
    EXPECT_EQ(p.paintedDays().front(), dia(hoje));
    // The order lies seven days after the base day: 14 + 7 = 21.
    EXPECT_EQ(item(*f, 2)->day, 21);

    // The date is typed as eight digits, and the Tab below leaves the edit before the button is
    // clicked.
    ASSERT_TRUE(test::typeInto(f->cxDatePeriodo, ui::formatDateTime("ddmmyyyy", hoje + 7)));
    test::pressKey(Qt::Key_Tab);
    ASSERT_TRUE(test::clickButton(f.get(), "B_Localiza"));
    test::settle();
    // The first visible column is 14 both before and after, so the scroll position alone gives no
    // sign of the change; the header has to be painted again for the new dates.
    EXPECT_EQ(p.firstVisibleDay(), 14);
    ASSERT_NE(item(*f, 2), nullptr);
    // The base day has moved seven days on and now falls on this order, which therefore goes from
    // column 21 to 14.
    EXPECT_EQ(item(*f, 2)->day, 14);
    ASSERT_FALSE(p.paintedDays().isEmpty());
    EXPECT_EQ(p.paintedDays().front(), dia(hoje + 7));
    const QString pasta = QStringLiteral(ZEMPO_BINARY_DIR "/screenshots/purchasing");
    QDir().mkpath(pasta);
    EXPECT_TRUE(test::writeScreenshot(*f, pasta + "/lista_localiza.png"));
}

// The font colour follows the state of the order, while the grey background depends on its day and
// company. Orders 7 and 8 show that a closed day keeps the state's font colour.
TEST_F(PlannerLista, ItemColoursFollowTheStateAndTheClosedForecast) {
    const struct {
        int ordem;
        const char* situacao;
        int dias, empresa, linha;
        const char* fonte;
        bool cinza;  // the day's forecast is closed and the company closes forecasts
    } casos[] = {
        {1, "PE", 0, 1, 1, "clBlack", false},  {2, "FE", 0, 1, 1, "clRed", false},
        {3, "RE", 0, 1, 1, "clGreen", false},  {4, "AP", 0, 1, 1, "clBlue", false},
        {5, "AC", 0, 1, 1, "clPurple", false}, {6, "CA", 0, 1, 1, "clFuchsia", false},
        {7, "AP", 3, 1, 1, "clBlue", true},    {8, "PE", 3, 1, 1, "clBlack", true},
        {9, "AP", 3, 2, 3, "clBlue", false},  // Araguaína does not close forecasts
    };
    for (const auto& c : casos) insere({c.ordem, c.situacao, c.dias, c.empresa, c.linha});
    for (int linha : {1, 3})
        session->execute(
            "INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, "
            "situacao) VALUES (:linha, TRUNC(SYSDATE) + 3, 'F')",
            {{"linha", linha}});
    auto f = abreLista();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        // The line is changed only when an order lies on another one. Here that happens once, for
        // order 9, which stands last.
        if (c.linha != f->Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").asInteger())
            escolheLinha(*f, c.linha);
        // Looked up after the line is chosen, because the items belong to the line being shown.
        const ui::PlannerItem* it = item(*f, c.ordem);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->textColor, ui::colorFromName(c.fonte));
        // An item without a background of its own has an invalid colour and counts as not grey.
        EXPECT_EQ(it->color.isValid() && it->color == ui::colors::buttonFace(), c.cinza);
        EXPECT_TRUE(it->readOnly);
    }
}

TEST_F(PlannerLista, ItemTextShowsNamesAsWritten) {
    // The name holds the characters that mean something in markup and even a complete tag, all of
    // which must come out as plain text.
    session->execute(
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
        "(102, 102, 'A<B & \"C\" <FONT color=red>', 1)");
    session->execute(
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
        "(103, 103, 'AGROPECUARIA VALE DO ARAGUAIA LTDA', 1)");
    insere({1, "PE", 0, 1, 1, 102});
    insere({2, "PE", 1, 1, 1, 103});
    insere({3, "FE", 2});
    // Only order 3 gets an accepted futures negotiation and a monitoring row. The other two
    // therefore show "Não Solicitado" and lack the last line, "Mercado Futuro".
    session->execute(
        "UPDATE zempo_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1, "
        "situacao_negociacao_m_futuro = 'A' WHERE id_ordem_compra_gado = 3");
    session->execute(
        "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
        "id_ordem_compra_gado, situacao_solicitacao, situacao_monitoramento) VALUES (1, 3, 2, 1)");
    auto f = abreLista();

    const struct {
        int ordem;
        QString texto;
    } casos[] = {
        {1,
         "Não Solicitado\nO.C: Nº 1\nPec: A<B & \"C\" <FONT color=red>\nAss: PAULO HENRIQUE "
         "ASSIS\nCabeças: 10"},
        {2,
         "Não Solicitado\nO.C: Nº 2\nPec: AGROPECUARIA VALE DO ARAGUAIA LTDA\nAss: PAULO "
         "HENRIQUE "
         "ASSIS\nCabeças: 10"},
        {3,
         "Liberado\nO.C: Nº 3\nPec: JOSE CARLOS MENEZES\nAss: PAULO HENRIQUE "
         "ASSIS\nCabeças: 10\nMercado Futuro"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        const ui::PlannerItem* it = item(*f, c.ordem);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(textoVisivel(*it), c.texto);
    }
    // The markup's own colours: the monitoring state and the accepted futures negotiation.
    const QString marcacao = item(*f, 3)->text;
    // The colours are looked for in the raw markup, because textoVisivel() keeps only the words.
    EXPECT_TRUE(marcacao.contains("<FONT color=\"clGreen\">Liberado</FONT>"));
    EXPECT_TRUE(marcacao.contains("bgcolor=\"#9EBD79\""));
    EXPECT_TRUE(item(*f, 1)->text.contains("<FONT color=\"clYellow\">Não Solicitado</FONT>"));
}

TEST_F(PlannerLista, DoubleClickOnAnItemAltersItsOrder) {
    insere({1, "PE", 0});
    insere({2, "PE", 1});
    auto f = abreLista();
    const ui::PlannerItem* it = item(*f, 2);
    ASSERT_NE(it, nullptr);
    QWidget* vista = f->DBPlanner2->viewport();
    // The centre of the item in the viewport's coordinates, since the events below are sent to the
    // viewport and not to the planner itself.
    const QPointF ponto = f->DBPlanner2->itemRect(*it).center();
    int numero = 0;
    bool editando = false;
    // The number and the state are recorded here because they hold only while the detail is open.
    // Nothing is typed or saved, so closing it must bring the table back to browse.
    modal.on("F_OrdemCompraDetalhe", [&](ui::Form&) {
        numero = int(f->MainTable->fieldByName("Número Ordem Compra").asInteger());
        editando = f->MainTable->state() == db::DataSetState::Edit;
        EXPECT_EQ(F_OrdemCompraDetalhe->MainTable, f->MainTable);
    });
    // Qt delivers a double click as press, release, double click and release, and the sequence is
    // repeated in full.
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The two button arguments differ: the first names the button that caused the event, the
        // second those still held, which after a release is none.
        QMouseEvent e(tipo, ponto, vista->mapToGlobal(ponto), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        // sendEvent delivers at once, so the detail has been opened and closed by the time the
        // loop ends.
        QApplication::sendEvent(vista, &e);
    }
    EXPECT_EQ(modal.shown(), QStringList{"F_OrdemCompraDetalhe"});
    EXPECT_EQ(numero, 2);
    EXPECT_TRUE(editando);
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
    EXPECT_EQ(f->MainTable->state(), db::DataSetState::Browse);
}

}  // namespace
}  // namespace zempo::lista_oc_test
