// The codes of an order as the screens show them: the state buttons of the list by state,
// approval configuration and permission; the planner colours; the texts of the codes.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/datetime.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

using namespace zempo;

namespace {

// One button's expected look: '-' disabled, 'E' enabled, 'U' disabled showing the undo glyph
// and hint, 'X' enabled as undo.
void confere(const BotaoSituacao& b, char esperado, std::string_view imagemNormal,
             const char* nome) {
    SCOPED_TRACE(nome);
    // Enabled and undo are independent: 'X' is both, 'U' is undo only, 'E' is enabled only and '-'
    // is neither.
    EXPECT_EQ(b.habilitado, esperado == 'E' || esperado == 'X');
    EXPECT_EQ(b.desfazer, esperado == 'U' || esperado == 'X');
    // The undo glyph is the same for every button, so the normal image is expected only when the
    // button does not undo.
    EXPECT_EQ(b.imagem, b.desfazer ? std::string_view("ImageRetorna") : imagemNormal);
}

// Approving a closed order, or undoing an approval, takes both the approval configuration and the
// permission: "FE" gives 'E' and "AP" gives 'X' only when both are true. A calculated order shows
// the undo look but stays disabled even then. A received, empty or unknown state disables all four
// buttons without an undo look.
TEST(BotoesOrdemCompra, EnablingByStateApprovalAndPermission) {
    struct Caso {
        const char* situacao;
        bool aprovacaoEmUso;
        bool permissao;
        // One letter per button, read by position in the loop below.
        const char* botoes;  // close, cancel, calculate, approve
    } casos[] = {
        {"PE", false, false, "EE--"}, {"PE", true, true, "EE--"},  {"FE", false, false, "X---"},
        {"FE", true, false, "X---"},  {"FE", false, true, "X---"}, {"FE", true, true, "X--E"},
        {"CA", true, true, "-X--"},   {"AC", true, true, "--U-"},  {"AP", false, false, "---U"},
        {"AP", true, false, "---U"},  {"AP", false, true, "---U"}, {"AP", true, true, "---X"},
        {"RE", true, true, "----"},   {"", true, true, "----"},    {"XX", true, true, "----"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " approval " + (c.aprovacaoEmUso ? "on" : "off") +
                     " permission " + (c.permissao ? "yes" : "no"));
        const BotoesSituacao b = BotoesOrdemCompra(c.situacao, {c.aprovacaoEmUso, c.permissao});
        confere(b.fechar, c.botoes[0], "ImageFechar", "Fechar");
        confere(b.cancelar, c.botoes[1], "ImageCancelar", "Cancelar");
        confere(b.calcular, c.botoes[2], "ImageCalcular", "Calcular");
        confere(b.aprovar, c.botoes[3], "ImageAprovar", "Aprovar");
    }
}

// Only the button that undoes the current state changes its hint; the others keep their normal
// one, as approve does in "FE" and close does in "AP".
TEST(BotoesOrdemCompra, HintsFollowTheButtonThatUndoesTheState) {
    const CondicoesAprovacao sim{true, true};
    BotoesSituacao b = BotoesOrdemCompra("PE", sim);
    EXPECT_EQ(b.fechar.dica, "Fecha Ordem Compra");
    EXPECT_EQ(b.cancelar.dica, "Cancela Aprovação");
    EXPECT_EQ(b.calcular.dica, "Calcula Ordem Compra");
    EXPECT_EQ(b.aprovar.dica, "Aprova Ordem Compra");
    EXPECT_EQ(BotoesOrdemCompra("FE", sim).fechar.dica, "Desfazer fechamento");
    EXPECT_EQ(BotoesOrdemCompra("FE", sim).aprovar.dica, "Aprova Ordem Compra");
    EXPECT_EQ(BotoesOrdemCompra("CA", sim).cancelar.dica, "Desfazer cancelamento");
    EXPECT_EQ(BotoesOrdemCompra("AC", sim).calcular.dica, "Desfazer calculo de acerto");
    EXPECT_EQ(BotoesOrdemCompra("AP", sim).aprovar.dica, "Desfazer aprovação");
    EXPECT_EQ(BotoesOrdemCompra("AP", sim).fechar.dica, "Fecha Ordem Compra");
}

// The two colours are decided separately. The font follows the state alone, with black for an
// unknown one. The background turns grey only when closing is in use and the schedule is "F": of
// the rows with one of these conditions missing, none gets a background.
TEST(CorItemOrdemCompra, FontByStateGreyWhenTheForecastOfTheDayIsClosed) {
    struct Caso {
        const char* situacao;
        bool utilizaFechamento;
        const char* escala;
        const char* fonte;
        const char* fundo;
    } casos[] = {
        {"PE", false, "P", "clBlack", ""},  {"FE", false, "P", "clRed", ""},
        {"RE", false, "P", "clGreen", ""},  {"AP", false, "P", "clBlue", ""},
        {"AC", false, "P", "clPurple", ""}, {"CA", false, "P", "clFuchsia", ""},
        {"??", false, "P", "clBlack", ""},  {"AP", true, "F", "clBlue", "clBtnFace"},
        {"FE", false, "F", "clRed", ""},    {"FE", true, "P", "clRed", ""},
        {"FE", true, "", "clRed", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + c.escala);
        const CoresItemOrdemCompra cores =
            CorItemOrdemCompra(c.situacao, c.utilizaFechamento, c.escala);
        EXPECT_EQ(cores.fonte, c.fonte);
        EXPECT_EQ(cores.fundo, c.fundo);
    }
}

TEST(TextosOrdemCompra, CodesAndTheirTexts) {
    EXPECT_EQ(SituacaoOrdemCompra::Descricao("PE"), "Pendente");
    EXPECT_EQ(SituacaoOrdemCompra::Descricao("AC"), "Calculada");
    EXPECT_EQ(SituacaoOrdemCompra::Descricao("CA"), "Cancelada");
    // Codes are case-sensitive; an unknown one gives an empty text instead of an error.
    EXPECT_EQ(SituacaoOrdemCompra::Descricao("pe"), "");
    EXPECT_TRUE(TipoHistoricoAprovacao::Valido("CA"));
    // The approval history accepts its own set of codes: "FE" is a state of an order but not a
    // history type.
    EXPECT_FALSE(TipoHistoricoAprovacao::Valido("FE"));

    // The 30 seconds show that the time is cut to the minute, not rounded: 14:07:30 reads 14:07.
    const double resposta = db::toDayNumber(2024, 3, 5, 14, 7, 30);
    EXPECT_EQ(SituacaoNegociacaoMercadoFuturo::Descricao("P", 0), "Pendente");
    // An empty code reads as pending, and the pending text carries no date.
    EXPECT_EQ(SituacaoNegociacaoMercadoFuturo::Descricao("", 0), "Pendente");
    EXPECT_EQ(SituacaoNegociacaoMercadoFuturo::Descricao("A", resposta),
              "Aceita - 05/03/2024 14:07");
    EXPECT_EQ(SituacaoNegociacaoMercadoFuturo::Descricao("R", resposta),
              "Recusada - 05/03/2024 14:07");

    EXPECT_FALSE(SituacaoPrevisaoEscala::PermiteReabrir("P"));
    EXPECT_TRUE(SituacaoPrevisaoEscala::PermiteReabrir("F"));
    // An empty state may be reopened like "F", although an empty one does not grey the planner
    // item above.
    EXPECT_TRUE(SituacaoPrevisaoEscala::PermiteReabrir(""));
}

}  // namespace
