#pragma once
// The bank register tests: the payables fixture plus the banks 1 "BANCO DO BRASIL", 237
// "BRADESCO" and 341 "ITAU"; bank 341 has a branch (1) with the current accounts 10 "12345-6"
// "CONTA MOVIMENTO" (its default account) and 11 "98765-4" "CONTA COBRANCA", and bank 1 a
// branch (2) with account 12 "55555-5" "CONTA BB". The search dialog exists.
#include <functional>
#include <string>
#include <vector>

#include "forms/base/PesquisaGlobal5.h"
#include "payables/Banco.h"
#include "payables/BancoDetalhe.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {

class BancosTest : public TitulosTest {
protected:
    BancosTest();
    ~BancosTest() override;

    // A stored layout row.
    void layout(int banco, int tipo, int ordem, const std::string& campo, int posicao, int tamanho,
                const std::string& descricao = "CAMPO");
    // The bank's layout rows as "tipo ordem campo posicao tamanho descricao", by type and order.
    std::vector<std::string> linhas(int banco);

    // The register shown modally (MostraCadastroBancos), handled by acao.
    void cadastro(const std::function<void(TF_Banco&)>& acao);
    // The register on the bank, its "&Altera" with the detail handled by acao; a detail left
    // open is closed without saving.
    void altera(int banco, const std::function<void(TF_BancoDetalhe&)>& acao);
    // Drops the detail's unsaved changes and closes it.
    static void descarta(TF_BancoDetalhe& d);

    ui::FormPtr<TF_PesquisaGlobal5> pesquisa5;
};

}  // namespace zempo::titulos_test
