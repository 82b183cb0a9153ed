#pragma once
// The save rules of a purchase order on one small plant: company 1 with its parameters (orders
// slaughtered within today ± 30 days), a rancher (a natural person) with two properties, a
// rancher that is a company with one property, an agent, and one stored order (1000) of the
// first rancher, open for editing in a query with the list's field names. The rules run as the
// query's before-post handler as a screen runs them (a refusal stops the post), with their
// questions answered by the test, their refusals and focus recorded and a scripted
// taxpayer-registration check; no screen is involved.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/core/Verificacao.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "purchasing/rules/RegrasOrdemCompra.h"
#include "tests/support/rules/conexao.h"
#include "tests/support/testdb.h"

namespace zempo::test {

// The rows the fixture writes.
namespace plantel {
inline constexpr int kOrdem = 1000;
inline constexpr int kPecuarista = 50;  // entity id; code 500, natural person
inline constexpr int kCodigoPecuarista = 500;
inline constexpr const char* kNomePecuarista = "JOÃO BATISTA DE OLIVEIRA NETO";
inline constexpr int kPropriedade = 10;         // of kPecuarista, with an environmental registry
inline constexpr int kOutraPropriedade = 11;    // of kPecuarista, with an environmental registry
inline constexpr int kPecuaristaJuridico = 51;  // entity id; code 510, a company
inline constexpr int kCodigoPecuaristaJuridico = 510;
inline constexpr int kPropriedadeJuridico = 12;  // of kPecuaristaJuridico, postal code in GO
inline constexpr int kAssessor = 60;             // entity id; code 600
inline constexpr int kCodigoAssessor = 600;
inline constexpr const char* kNomeAssessor = "ASSESSORIA PECUÁRIA DO VALE";
inline constexpr int kDestinoMI = 1;  // destination "MI", no signature check
inline constexpr int kDestinoUE = 2;  // destination "UE", demands the signature check
}  // namespace plantel

class RegrasTest : public ::testing::Test {
public:
    RegrasTest();
    ~RegrasTest() override;

    db::Session& sessao() { return *m_sessao; }
    db::Query& ordem() { return m_ordem; }
    double hoje();

    // Reads the order of that number again (the query is closed and opened).
    void abreOrdem(int id = plantel::kOrdem);
    // Puts the stored order in edit, or appends a new valid order (number 2000 of rancher 500
    // on property 10, slaughtered today).
    void editaOrdem();
    void novaOrdem();
    // The order's supplier as the detail form writes it: code, entity ids and name.
    void definePecuarista(int idEntidade);
    void define(const char* campo, const db::Value& v);

    // Posts the record through the rules: true when it was posted, false when a rule refused
    // it (the record then stays in edit or insert).
    bool grava();

    // A column of the company's purchase-order parameters (the list's Q_Parametro_Compra is
    // read again).
    void parametroCompra(const std::string& coluna, const db::Value& v);
    // A column of the company's purchasing parameters (ZEMPO_PEC.PARAMETROS).
    void parametros(const std::string& coluna, const db::Value& v);
    void executa(const std::string& sql, const db::Binds& binds = {});
    db::Value valor(const std::string& sql, const db::Binds& binds = {});

    // What a screen would have shown, in its order: the rules' questions and the message of
    // the refusal.
    std::vector<std::string> textos() const { return m_textos; }
    // Forgets the texts and refusals so far.
    void limpa();

    // The answers to the rules' next questions (true: Yes), taken in their order; a question
    // without one fails the test and is answered No.
    std::deque<bool> respostas;
    // The refusals, as the rules decided them.
    std::vector<Verificacao> recusas;

    ContextoRegrasOrdemCompra contexto;
    std::vector<std::string> focos;  // fields the rules asked to focus
    struct ConsultaCNPJ {
        double empresa;
        std::string cnpj, uf;
    };
    std::vector<ConsultaCNPJ> consultas;
    int respostaCNPJ = 0;

private:
    TestDatabase m_banco;
    std::unique_ptr<db::Session> m_sessao;
    ConexaoNaSessao m_conexao;
    std::vector<std::string> m_textos;
    db::UpdateSql m_atualizacao;
    db::Query m_ordem;
    db::Query m_parametroCompra;
};

}  // namespace zempo::test
