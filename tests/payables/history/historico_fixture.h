#pragma once
// The history tests of the payable detail: the payables fixture plus occurrence types
//   1 "ALTERA NUMERO"   text complement from the title number ('C', 'U'), changes the payable
//   2 "ABATIMENTO"      numeric complement ('N', 'A'), rebates the payable
//   3 "OBSERVACAO"      no complement, changes nothing
//   4 "PRORROGACAO"     date complement ('D')
//   5 "RESTRITA"        a type only OUTRO may use
//   6 "NUMERO BANCO"    text complement from the bank title number ('C', 'R'), changes it
//   7 "FIXO"            fixed complement ('V')
//   8 "GERAL"           text complement of no field ('C', 'G')
// USUARIO1 may delete occurrences. The detail is opened through the shown list's alter action.
#include <functional>

#include "payables/TituloPagarDetalhe.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {

class HistoricoTest : public TitulosTest {
protected:
    HistoricoTest();
    ~HistoricoTest() override;
    using Acao = std::function<void(TF_Titulo_Pagar_Detalhe&)>;
    // The list shown on the payable, then its alter action with the detail handled by acao;
    // the detail is left without saving afterwards.
    void altera(int chave, const Acao& acao);
    // A stored occurrence (creation minutes after today's start).
    void ocorrencia(int id, int titulo, int tipo, const std::string& complemento, int minutos,
                    const std::string& observacao = "");
    ui::FormPtr<TF_Titulo_Pagar> lista;
};

}  // namespace zempo::titulos_test
