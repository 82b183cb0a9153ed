#pragma once
// The advance tests: the order detail's fixture (order 1, pending, of company 1, whose rancher
// is entity and code 101) plus what advances and their payables read: a configuration row
// with the taxpayer-number masks, the banks 1, 237 and 341, the payable species 1 "DUPLICATA"
// and 3 "ADIANTAMENTO" of which USUARIO1 may use only 3, the rancher's supplier row 101 (bank
// 1, agency 0295-6, account 12345-9), the cattle ICMS rate of São Paulo (12 %), an employee
// row of USUARIO1 who sees every payable, and company 1's payables parameters.
#include <functional>
#include <string>

#include "platform/db/value.h"
#include "purchasing/OrdemCompraAdiantamento.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::adiantamento_test {

// An advance row; the columns left Null are stored Null.
struct Adiantamento {
    int id;
    int ordem = 1;
    std::string tipo = "COMPRA";
    double valor = 1500;
    int dias = 2;  // payment date: today plus this many days
    std::string favorecido = "JOSE CARLOS MENEZES";
    db::Value banco{1};
    std::string agencia = "0295";
    std::string conta = "12345";
    int deduz = 1;
    int especie = 3;
    db::Value titulo{};  // the payable's key
};

// An account of an entity's register.
struct Conta {
    int id;
    int banco = 1;
    std::string agencia = "0295";
    std::string conta = "12345";
    int ativa = 1;
    std::string tipo = "COMPRA";
    std::string pessoa = "F";
    std::string nome = "JOSE CARLOS MENEZES";
    int entidade = 101;
};

class AdiantamentosTest : public lista_oc_test::DetalheOrdemCompraTest {
protected:
    using AcaoDetalhe = std::function<void(TF_OrdemCompraDetalhe&)>;
    using AcaoDialogo = std::function<void(TF_OrdemCompraAdiantamento&, db::Query&)>;

    AdiantamentosTest();

    void insereAdiantamento(const Adiantamento& a);
    void insereConta(const Conta& c);
    // A payable of company 1, origin 'A'; paid when baixado.
    void insereTitulo(int chave, bool baixado);
    // Opens the order's detail, enters the tab "Adiantamentos" and runs acao on it.
    void naAba(int ordem, const AcaoDetalhe& acao);
    // The next showing of the advance dialog runs acao with the advance it edits.
    void noDialogo(const AcaoDialogo& acao);
    // The rows of a count query.
    int64_t linhas(const std::string& sql, const db::Binds& binds = {});
};

}  // namespace zempo::adiantamento_test
