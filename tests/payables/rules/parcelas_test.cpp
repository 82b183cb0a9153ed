// A payable's instalments without the dialog: the numbering as a table, the plan's decisions
// in the dialog's order of checks (nothing written), and the amounts of an instalment's cost
// rows as a table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payables/rules/PlanoParcelas.h"
#include "platform/db/datetime.h"
#include "tests/payables/rules/support/mundo.h"
#include "tests/support/rules/conexao.h"

namespace zempo::titulos_test {
namespace {

using db::Value;

// A numeric part counts on from its own value, so "123-1" gives 123-2 and then 123-3, while "NF-A"
// has no number to count from and starts at 1. Whatever follows the counted part comes back after
// a slash: "A-10-B-C" gives "A-11/B-C". A number without a separator keeps only the counted part
// behind a dash, as "555" gives "-556", and an empty part after the dash starts at 2.
TEST(NumeroParcelas, AsATable) {
    struct Caso {
        const char* numero;
        std::vector<std::string> parcelas;
    };
    const Caso casos[] = {
        {"123-1", {"123-2", "123-3"}},
        {"123/1/2024", {"123-2/2024", "123-3/2024"}},
        {"555", {"-556", "-557"}},
        {"NF", {"-1", "-2"}},
        {"NF-A", {"NF-1", "NF-2"}},
        {"7-", {"7-2", "7-3"}},
        {"A-10-B-C", {"A-11/B-C", "A-12/B-C"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const NumeroParcelas n = DivideNumeroTitulo(c.numero);
        // Offsets start at 1, the first number after the payable's own, so entry 0 of the list is
        // compared with numero(1).
        for (size_t i = 0; i < c.parcelas.size(); ++i)
            EXPECT_EQ(n.numero(int(i + 1)), c.parcelas[i]);
    }
}

// conexao is a member of the fixture and session comes from the base, so conexao is destroyed
// first and does not outlive the session it was tied to.
class Plano : public ::testing::Test, public MundoTitulos {
protected:
    Plano() { conexao.liga(*session); }
    int contaTitulos() {
        return int(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger());
    }
    test::ConexaoNaSessao conexao;
};

// The plan without the dialog: what it decides, in the dialog's order of checks, and that it
// writes nothing.
TEST_F(Plano, ThePlanReturnsItsDecision) {
    using Fim = PlanoParcelas::Fim;
    // Payable 5 is the one being split and 6 already holds 123-3. A run of one needs only 123-2
    // and passes; a run of three meets the taken number at its second instalment.
    insere({.chave = 5, .numero = "123-1"});
    insere({.chave = 6, .numero = "123-3"});
    // Company 3 has to exist so that the forecast case naming it is refused for the user's
    // permission and not for an unknown company.
    executa(
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES "
        "(3, 'OUTRA EMPRESA', 1)");
    TituloParcelado titulo;
    titulo.chave = 5;
    titulo.valor = 1000;
    titulo.numero = "123-1";
    titulo.origem = "D";
    titulo.empresa = titulo.empresaLocal = Value(1);
    titulo.fornecedor = Value(101);
    titulo.especie = Value(1);
    const double inicio = db::toDayNumber(2025, 1, 31);
    struct Caso {
        const char* nome;
        std::function<void(EntradaParcelas&)> ajuste;
        bool rateio;  // what the caller's distribution check answers
        Fim fim;
        TipoMensagem tipo;
        const char* mensagem;
        std::vector<std::string> numeros;
        int rateios;  // times the distribution was checked
    };
    const auto nada = [](EntradaParcelas&) {};
    // The returned lambda outlives this call, so it captures by copy. The copied pointer stays
    // valid because the callers pass string literals.
    const auto previsao = [](const char* local, bool emissao) {
        return [=](EntradaParcelas& e) {
            e.previsao = true;
            e.empresaLocal = local;
            if (emissao) e.emissao = db::toDayNumber(2025, 1, 10);
        };
    };
    // Most cases keep the run of three, which would also reach the taken 123-3. That they end with
    // another decision shows that the distribution and forecast checks come before the number
    // check. The forecast cases count one distribution check, so that one comes first of all, and
    // a run of zero skips it even though its answer would be a refusal.
    const Caso casos[] = {
        {"a run of one",
         [](EntradaParcelas& e) { e.quantidade = 1; },
         true,
         Fim::Planejado,
         TipoMensagem::Aviso,
         "",
         {"123-2"},
         1},
        {"no run",
         [](EntradaParcelas& e) { e.quantidade = 0; },
         false,
         Fim::Planejado,
         TipoMensagem::Aviso,
         "",
         {},
         0},
        {"the distribution refused",
         nada,
         false,
         Fim::RateioRecusado,
         TipoMensagem::Aviso,
         "",
         {},
         1},
        {"a forecast without local company",
         previsao(" ", true),
         true,
         Fim::Recusado,
         TipoMensagem::Erro,
         "É necessário informar a Empresa Local!  ",
         {},
         1},
        {"a forecast without emission date",
         previsao("1", false),
         true,
         Fim::Recusado,
         TipoMensagem::Erro,
         "É necessário informar data de Emissão!  ",
         {},
         1},
        {"a forecast's local company the user may not use",
         previsao("3", true),
         true,
         Fim::Recusado,
         TipoMensagem::Erro,
         "Local de Cobrança não permitido para este usuário! ",
         {},
         1},
        {"the second number exists",
         nada,
         true,
         Fim::NumeroRepetido,
         TipoMensagem::Aviso,
         "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
         "espécie e empresa! Número: 123-3",
         {},
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaParcelas e;
        e.quantidade = 3;
        e.prazo = 2;
        e.data = inicio;
        e.dias = "30";
        // The adjustment runs after the common values so that it can override them, as the cases
        // with a quantity of 1 or 0 do.
        c.ajuste(e);
        int rateios = 0;
        const PlanoParcelas plano = PlanejaParcelas(*session, titulo, e, [&] {
            ++rateios;
            return c.rateio;
        });
        EXPECT_EQ(plano.fim, c.fim);
        // The decision converts to true for a planned run only, even an empty one; each refusal
        // converts to false.
        EXPECT_EQ(bool(plano.decisao), c.fim == Fim::Planejado);
        EXPECT_EQ(plano.decisao.tipo, c.tipo);
        EXPECT_EQ(plano.decisao.mensagem, c.mensagem);
        std::vector<std::string> numeros;
        // A refused plan carries no instalments at all: when 123-3 is taken, the free 123-2 is not
        // handed back either.
        for (const ParcelaPlanejada& p : plano.parcelas) numeros.push_back(p.numero);
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(rateios, c.rateios);
    }
    // The two payables inserted at the top are still the only ones after all the cases.
    EXPECT_EQ(contaTitulos(), 2);
}

// The amounts of an instalment's cost rows: the payable's split kept, each share rounded to the
// cent, the last row taking the cents, whatever the instalment's value.
TEST(CustosParcela, TheSplitKeptAsATable) {
    struct Caso {
        const char* nome;
        std::vector<double> custos;
        double valor;
        std::vector<double> esperado;
    };
    // Each row but the last gets value * row / sum of rows, rounded: 380 * 2800 / 4000 = 266, and
    // the last takes 380 - 266 = 114. For 2.01 on two equal rows the half is 1.005, which binary
    // stores slightly below, yet 1.01 is expected. Rows of 100 and -100 sum to zero and give no
    // ratio, so the first keeps 100 and the last takes 380 - 100 = 280.
    const Caso casos[] = {
        {"the invoice's rest of 380 on a 70/30 split", {2800, 1200}, 380, {266, 114}},
        {"the payable's own value", {2800, 1200}, 4000, {2800, 1200}},
        {"thirds: the cent to the last row", {100, 100, 100}, 100, {33.33, 33.33, 33.34}},
        {"a half cent rounds away from zero", {1, 1}, 0.05, {0.03, 0.02}},
        {"a half cent in binary below the half", {1, 1}, 2.01, {1.01, 1}},
        {"a split short of the payable's value spreads over its rows", {200, 50}, 300, {240, 60}},
        {"a split over the payable's value", {3200, 100}, 3000, {2909.09, 90.91}},
        {"a single row takes the whole value", {4000}, 380, {380}},
        {"a payable of zero", {2800, 1200}, 0, {0, 0}},
        {"a row with no value keeps none", {0, 400}, 100, {0, 100}},
        {"rows that cancel out keep their amounts", {100, -100}, 380, {100, 280}},
        {"no rows", {}, 380, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<double> v = ValoresCustosParcela(c.custos, c.valor);
        // This compares the doubles exactly, so each amount must be the very double that its
        // two-decimal literal gives.
        EXPECT_EQ(v, c.esperado);
        double soma = 0;
        for (double x : v) soma += x;
        if (!v.empty()) {
            // The sum gets a tolerance of a few units in the last place because adding amounts
            // such as 33.33 in binary can drift. An empty split is left out, since no rows can add
            // up to 380.
            EXPECT_DOUBLE_EQ(soma, c.valor);
        }
        for (size_t i = 0; i < v.size(); ++i) {
            // A negative share is ruled out only where neither the row nor the value is negative,
            // so the -100 row is skipped.
            if (c.custos[i] >= 0 && c.valor >= 0) {
                EXPECT_GE(v[i], 0) << i;
            }
        }
    }
}

}  // namespace
}  // namespace zempo::titulos_test
