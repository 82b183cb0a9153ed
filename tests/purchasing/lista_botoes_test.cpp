// The purchase-order list's buttons: the four state buttons follow the current order's state
// (enabled, undo glyph and hint) and the approval conditions of that order's company, read for
// the session user by equality; the forecast button follows the company's parameter and the
// current order's day.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "platform/db/query.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using BotoesLista = ListaOrdemCompraTest;

// The glyph is drawn at 20 by 20 and converted to ARGB32, the format imagem() also gives, because
// QImage equality compares size and format along with the pixels.
QImage glifo(const ui::ToolButton& b) {
    return b.glyph().pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32);
}
// The picture keeps its own size, so it equals a glyph only when it is as large as the pixmap
// glifo() obtained.
QImage imagem(const ui::Image& i) {
    return i.picture().convertToFormat(QImage::Format_ARGB32);
}

// The list is opened once without and once with the approval row. Rows of casos marked "-" run in
// both passes, the others in one, so each pass checks six rows, one for each order.
TEST_F(BotoesLista, StateButtonsFollowTheCurrentOrder) {
    const struct {
        int ordem;
        const char* situacao;
        const char* permissao;  // the session user approves company 1: "sim", "não", "-" either
        bool fechar, cancelar, calcular, aprovar;
        int desfaz;  // the button (1-4) showing the undo glyph, 0 none
        const char* dicaDesfaz;
    } casos[] = {
        {1, "PE", "-", true, true, false, false, 0, nullptr},
        {2, "FE", "não", true, false, false, false, 1, "Desfazer fechamento"},
        {2, "FE", "sim", true, false, false, true, 1, "Desfazer fechamento"},
        {3, "CA", "-", false, true, false, false, 2, "Desfazer cancelamento"},
        {4, "AC", "-", false, false, false, false, 3, "Desfazer calculo de acerto"},
        {5, "AP", "não", false, false, false, false, 4, "Desfazer aprovação"},
        {5, "AP", "sim", false, false, false, true, 4, "Desfazer aprovação"},
        {6, "RE", "-", false, false, false, false, 0, nullptr},
    };
    // The position gives the order its number and its day: order 2 is "FE" two days ahead, order 5
    // is "AP" five days ahead. The ordem column of casos relies on this sequence.
    const char* const estados[] = {"PE", "FE", "CA", "AC", "AP", "RE"};
    for (int o = 1; o <= 6; ++o) insere({o, estados[o - 1], o});
    for (bool permissao : {false, true}) {
        SCOPED_TRACE(permissao ? "with permission" : "without permission");
        // Cleared in both passes, so that only the row inserted below can grant the approval.
        session->execute("DELETE FROM zempo_pec.permissao_aprovacao");
        if (permissao)
            session->execute(
                "INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES "
                "('USUARIO1', 1)");
        // Opened after the permission row is written and anew in each pass, so the result does not
        // depend on an open form noticing the change.
        auto f = abreLista();
        ui::ToolButton* botoes[] = {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3,
                                    f->SpeedButton4};
        const char* dicas[] = {"Fecha Ordem Compra", "Cancela Aprovação", "Calcula Ordem Compra",
                               "Aprova Ordem Compra"};
        ui::Image* proprias[] = {f->ImageFechar, f->ImageCancelar, f->ImageCalcular,
                                 f->ImageAprovar};
        for (const auto& c : casos) {
            // The std::string makes these comparisons go by content; two plain const char* would
            // be compared by address.
            if (c.permissao != std::string("-") &&
                c.permissao != std::string(permissao ? "sim" : "não"))
                continue;
            SCOPED_TRACE(c.situacao);
            seleciona(*f, c.ordem);
            // Confirms that the table stands on the order before its buttons are judged.
            EXPECT_EQ(f->MainTable->fieldByName("Número Ordem Compra").asInteger(), c.ordem);
            const bool habilitado[] = {c.fechar, c.cancelar, c.calcular, c.aprovar};
            for (int b = 0; b < 4; ++b) {
                SCOPED_TRACE(b + 1);
                EXPECT_EQ(botoes[b]->isEnabled(), habilitado[b]);
                // desfaz counts from 1 and b from 0: for "FE" desfaz is 1, so b = 0, SpeedButton1,
                // must show "Desfazer fechamento". With desfaz 0 no button matches and all four
                // must show their own hint and glyph.
                const bool desfaz = c.desfaz == b + 1;
                EXPECT_EQ(botoes[b]->hint(), desfaz ? QString(c.dicaDesfaz) : QString(dicas[b]));
                // The own picture is checked as well, so an undo glyph left over from the previous
                // order fails: after order 2, SpeedButton1 must be back to ImageFechar when order
                // 3 is selected.
                EXPECT_EQ(glifo(*botoes[b]), imagem(desfaz ? *f->ImageRetorna : *proprias[b]));
            }
        }
    }
}

TEST_F(BotoesLista, ApprovalIsReadForTheOrdersCompanyByEqualUserNames) {
    // A closed order of each company; the list opens on Barretos (the session's company).
    insere({1, "FE", 0, 1, 1});
    insere({2, "FE", 0, 2, 3});
    const struct {
        const char* nome;
        const char* usuario;  // the permission row, nullptr: none
        int empresa;
        // Set in every row because the update below runs in every case, which keeps one case from
        // inheriting the value of another.
        int aprovacaoEmpresa2;  // APROVACAO_ORDEM_COMPRA of company 2
        bool barretos, araguaina;
    } casos[] = {
        {"no permission", nullptr, 0, 1, false, false},
        {"the other company's permission", "USUARIO1", 2, 1, false, true},
        {"trimmed and upper-cased", " usuario1 ", 1, 1, true, false},
        {"an underscore is no wildcard", "USUARIO_", 1, 1, false, false},
        {"a percent sign is no wildcard", "USUARIO%", 2, 1, false, false},
        {"a company without approval", "USUARIO1", 2, 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        session->execute("DELETE FROM zempo_pec.permissao_aprovacao");
        // Without a name no row is written and the table stays empty. "USUARIO_" and "USUARIO%"
        // would both match USUARIO1 under LIKE, so a disabled button in those cases shows a
        // comparison by equality.
        if (c.usuario)
            session->execute(
                "INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES "
                "(:u, :e)",
                {{"u", c.usuario}, {"e", c.empresa}});
        session->execute(
            "UPDATE zempo_pec.parametros SET aprovacao_ordem_compra = :a WHERE codigo_empresa = 2",
            {{"a", c.aprovacaoEmpresa2}});
        auto f = abreLista();
        seleciona(*f, 1);
        EXPECT_EQ(f->SpeedButton4->isEnabled(), c.barretos);
        // The same open form moves on to company 2, so the button has to be worked out again for
        // the new order and not kept from company 1.
        escolheLinha(*f, 3);
        EXPECT_EQ(f->MainTable->fieldByName("Empresa").asInteger(), 2);
        seleciona(*f, 2);
        EXPECT_EQ(f->SpeedButton4->isEnabled(), c.araguaina);
    }
}

TEST_F(BotoesLista, ALineWithoutOrdersLeavesNoStateButtonOn) {
    insere({1, "PE", 0});
    auto f = abreLista();
    seleciona(*f, 1);
    // An assertion, because finding the buttons off at the end would prove nothing if this one had
    // not been on before.
    ASSERT_TRUE(f->SpeedButton1->isEnabled());
    escolheLinha(*f, 3);
    EXPECT_TRUE(f->MainTable->isEmpty());
    for (ui::ToolButton* b : {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3, f->SpeedButton4})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->B_Altera->isEnabled());
}

TEST_F(BotoesLista, ForecastButtonFollowsTheCompanyAndTheOrdersDay) {
    // Order 1 is today, order 2 two days ahead, on the date of the closed forecast inserted below,
    // and order 3 belongs to the other company.
    insere({1, "AP", 0});
    insere({2, "AP", 2});
    insere({3, "AP", 0, 2, 3});
    session->execute(
        "INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao) "
        "VALUES (1, TRUNC(SYSDATE) + 2, 'F')");
    auto f = abreLista();
    EXPECT_TRUE(ui::visibleFlag(f->btnFecharPrevisao));
    // Order 2 comes first, so the caption has to turn to "Reabrir" and then back to "Fechar" on
    // the same form.
    const struct {
        int ordem;
        const char* legenda;
        const char* dica;
    } casos[] = {
        {2, "&Reabrir Previsão Abate", "Reabrir previsão de Escala de Abate por linha"},
        {1, "&Fechar Previsão Abate", "Fechar previsão de Escala de Abate por linha"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        seleciona(*f, c.ordem);
        EXPECT_EQ(f->btnFecharPrevisao->caption(), c.legenda);
        EXPECT_EQ(f->btnFecharPrevisao->hint(), c.dica);
    }
    // Araguaína does not close forecasts.
    escolheLinha(*f, 3);
    EXPECT_FALSE(ui::visibleFlag(f->btnFecharPrevisao));
}

}  // namespace
}  // namespace zempo::lista_oc_test
