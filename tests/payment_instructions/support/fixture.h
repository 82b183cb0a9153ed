#pragma once
// The payment-instruction tests: a fresh ERP database with company 1 (a company payer), the
// currency 1, the species DUP, suppliers 101 (natural person with a Banco do Brasil account and
// a CPF PIX key) and 103 (company without an account, whose entity has two active accounts and
// an inactive one), the paying banks enabled for remittances (Bradesco in the CNAB 240 layout,
// bank 104 not enabled), an employee row of USUARIO1, the data module attached to a session of
// USUARIO1, and the scripted message and modal services.
//
// comDetalhe opens a payable's detail as the list's alter action does and runs the test's
// steps while it is shown; the steps see the detail, its instruction query and the editor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/Datamodule_Library.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/session.h"
#include "platform/ui/form.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/datamodule.h"
#include "tests/support/ui/uitest.h"

namespace zempo::modalidade_test {

struct Titulo {
    int chave = 1;
    double valor = 1000;
    int fornecedor = 101;
    int favorecido = 0;  // codigo_favorecido (a payee other than the supplier)
    bool liquidado = false;
};

class ModalidadeTest : public test::UiTest {
protected:
    ModalidadeTest();
    ~ModalidadeTest() override;

    void executa(const std::string& sql, const db::Binds& binds = {});
    db::Value valor(const std::string& sql, const db::Binds& binds = {});
    void insere(const Titulo& t);
    // A stored instruction of the payable (bank, type, value); its key.
    int instrucao(int titulo, int banco, const std::string& modalidade, double valor);

    using Passos = std::function<void(TF_Titulo_Pagar_Detalhe&)>;
    // The payable's detail shown by the list's alter action, the steps run on it, then closed
    // without saving the payable.
    void comDetalhe(int chave, const Passos& passos);

    // The instruction editor through payable 1's detail; the steps run while it is shown, then
    // it is closed without saving the instruction.
    using AcaoEditor = std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>;
    // On a stored instruction (paying bank and code; the payable's others deleted), in edit.
    void existente(int banco, const char* codigo, const AcaoEditor& acao);
    // On a new instruction, its paying bank typed in the header.
    void nova(const char* banco, const AcaoEditor& acao);
    // Closes the editor dropping whatever the row holds.
    static void fecha(TF_Titulo_Pagar_Detalhe_Modalidade& e);

    // A screenshot under the build folder (screenshots/payment_instructions/<nome>.png).
    static void foto(QWidget& w, const QString& nome);

    double hoje = 0;
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    test::DataModuleNaSessao dataModule;
    ui::FormPtr<TF_Titulo_Pagar> lista;
};

}  // namespace zempo::modalidade_test
