// Clerks at other workstations on the same database file: two imports of one lot at the same
// moment, weighings another clerk writes between the staging and the write, and a clerk's
// process killed while its import writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/erp/erp.h"
#include "tests/support/childprocess.h"
#include "tests/weighing/rules/support/importacao.h"

namespace zempo::importacao_test {
namespace {

using db::Value;

// Carcasses of one half each, only the first weight read: sequence;genus;...;weight.
std::string carcacas(int quantidade) {
    std::string texto;
    for (int i = 1; i <= quantidade; ++i)
        texto += std::to_string(i) + ";B;N;1;1;B;" + std::to_string(120 + i) + ";0;;1;\r\n";
    return texto;
}

// Runs the import's write on a thread of its own; its refusal lands in falha, then fim runs.
std::thread gravaAParte(ImportacaoPesagem& m, std::string& falha, std::function<void()> fim) {
    return std::thread([&m, &falha, fim = std::move(fim)] {
        try {
            m.grava();
        } catch (const std::exception& e) {
            falha = e.what();
        }
        fim();
    });
}

class Concorrencia : public ::testing::Test, public Importacao {
protected:
    Concorrencia() { le({kCampoPeso1}); }
    ImportacaoPesagem motorDe(db::Session& sessao) {
        return ImportacaoPesagem(sessao, LeLayoutImportacao(sessao, 1), lote10());
    }
    std::unique_ptr<db::Session> outra = database.connect("USUARIO1", "senha1");
};

TEST_F(Concorrencia, TwoImportsOfOneLotAtOnceWriteItOnceAndTheSecondIsRefused) {
    const std::string texto = carcacas(3);
    ImportacaoPesagem primeira = motorDe(s());
    ImportacaoPesagem segunda = motorDe(*outra);
    // Both clerks staged the file while the lot was not imported yet.
    primeira.preparaLinhas(DecodificaLinhas(texto));
    segunda.preparaLinhas(DecodificaLinhas(texto));

    // The first import is writing when the second one asks for the lot; the first goes on
    // once the second waits for it (or has given up).
    constexpr int kEscrevendo = 1, kEsperando = 1, kTerminou = 2;
    test::Stages etapaPrimeira, etapaSegunda;
    primeira.progresso = [&](int etapa, int posicao, int) {
        if (etapa != 1 || posicao != 1) return;
        etapaPrimeira.reach(kEscrevendo);
        etapaSegunda.waitFor(kEsperando);
    };
    outra->setLockWaitObserver([&] { etapaSegunda.reach(kEsperando); });
    std::string falhaPrimeira, falhaSegunda;
    std::thread a = gravaAParte(primeira, falhaPrimeira, [] {});
    etapaPrimeira.waitFor(kEscrevendo);
    std::thread b = gravaAParte(segunda, falhaSegunda, [&] { etapaSegunda.reach(kTerminou); });
    a.join();
    b.join();

    EXPECT_EQ(falhaPrimeira, "");
    EXPECT_EQ(falhaSegunda, kLoteJaImportado);
    EXPECT_EQ(estado(), (Estado{3, 3, 1}));
    EXPECT_FALSE(outra->inTransaction());
}

TEST_F(Concorrencia, WeighingsWrittenSinceTheStagingDecideTheWrite) {
    ImportacaoPesagem m = motorDe(s());
    m.preparaLinhas(DecodificaLinhas(carcacas(3)));
    // Another clerk weighs a carcass of the lot meanwhile: the import numbers after it.
    outra->execute(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
        "id_qualidade_carcaca, id_tipificacao_gado, origem) VALUES (9000, 10, 1, 1, 120, 2, 125, "
        "11, 1, 1, 'M')");
    m.grava();
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT carcaca1) + COUNT(DISTINCT carcaca2) FROM "
                     "zempo_pec.carcaca_pesagem WHERE id_lote_abate = 10"),
              8);
    EXPECT_EQ(
        numero("SELECT MAX(carcaca2) FROM zempo_pec.carcaca_pesagem WHERE id_lote_abate = 10"), 8);

    // Heads that no longer fit the lot are refused with nothing written.
    executa("DELETE FROM zempo_pec.registro_abate");
    executa("DELETE FROM zempo_pec.carcaca_pesagem");
    executa("UPDATE zempo_pec.lote_abate SET pesagens_importadas = 0");
    ImportacaoPesagem tarde = motorDe(s());
    tarde.preparaLinhas(DecodificaLinhas(carcacas(3)));
    for (int i = 1; i <= 8; ++i)
        outra->execute(
            "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
            "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
            "id_qualidade_carcaca, id_tipificacao_gado, origem) VALUES (:id, 10, 1, :c1, 120, "
            ":c2, 125, 11, 1, 1, 'M')",
            {{"id", Value(9000 + i)}, {"c1", Value(2 * i - 1)}, {"c2", Value(2 * i)}});
    const Estado antes = estado();
    try {
        tarde.grava();
        ADD_FAILURE() << "the heads beyond the lot were written";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Operação não permitida! Quantidade de animais informada(3) ultrapassou a "
                  "quantidade restante do Lote (2), (Recebidas = 10) - (Pesadas = 8)!");
    }
    EXPECT_EQ(estado(), antes);
}

// The child's part: imports the file into lot 10 of the parent's database and, once it has
// inserted ZEMPO_TEST_PONTO carcasses (0: never), tells the parent and waits to be killed.
void importaNoFilho() {
    auto sessao = erp::connect({std::getenv("ZEMPO_TEST_BANCO"), "USUARIO1", "senha1"});
    const int ponto = std::atoi(std::getenv("ZEMPO_TEST_PONTO"));
    ImportacaoPesagem m(*sessao, LeLayoutImportacao(*sessao, 1),
                        loteDez(std::atof(std::getenv("ZEMPO_TEST_HOJE"))));
    m.progresso = [&](int etapa, int posicao, int) {
        if (etapa != 1 || ponto == 0 || posicao != ponto) return;
        test::reportToParent("escrevendo");
        test::stopHere();
    };
    m.preparaLinhas(DecodificaLinhas(std::getenv("ZEMPO_TEST_ARQUIVO")));
    m.grava();
}

TEST(ImportacaoInterrompida, AProcessKilledWhileItImportsLeavesAllOrNothing) {
    if (test::childRole() == "importa") {
        importaNoFilho();
        return;
    }
    Importacao mundo;
    mundo.le({kCampoPeso1});
    constexpr int kCarcacas = 6;
    auto filho = [&](int ponto) {
        return std::make_unique<test::ChildProcess>(
            "importa", std::vector<std::pair<std::string, std::string>>{
                           {"ZEMPO_TEST_BANCO", mundo.database.file()},
                           {"ZEMPO_TEST_PONTO", std::to_string(ponto)},
                           {"ZEMPO_TEST_HOJE", std::to_string(static_cast<long long>(mundo.hoje))},
                           {"ZEMPO_TEST_ARQUIVO", carcacas(kCarcacas)}});
    };
    // After the first carcass, in the middle, after the last one (before the lot is marked).
    for (const int ponto : {1, kCarcacas / 2, kCarcacas}) {
        SCOPED_TRACE(ponto);
        auto processo = filho(ponto);
        ASSERT_EQ(processo->next(), "escrevendo");
        processo->kill();
        EXPECT_EQ(mundo.estado(), (Importacao::Estado{0, 0, 0}));
    }
    // Left to its end, the import writes the whole file.
    auto processo = filho(0);
    EXPECT_EQ(processo->wait(), 0);
    EXPECT_EQ(mundo.estado(), (Importacao::Estado{kCarcacas, kCarcacas, 1}));
}

}  // namespace
}  // namespace zempo::importacao_test
