#pragma once
// The settlement and payee-account tests: the order detail's fixture (company 1, rancher 101 with
// property 301 in Guaíra/SP) plus
// - the configuration: taxpayer-number masks, cash commitment 4111, term commitment 4112 and
//   commitment group 1; company 1's transfer commitment 4113; further commitments of group 1:
//   4114 inactive, 4115 not financial, and 4201 of group 2;
// - payment forms 1 "À VISTA" (0 days), 2 "10 DIAS", 3 "11 DIAS", 4 "SEM DIAS" (no days) and
//   99 "DATA INFORMADA"; title species 1 DUP and 3 ADT;
// - banks 1, 237 and 341; the rancher's supplier row 101 (bank 1, agency 0295-6, account
//   12345-9); payee accounts informed by company 1 (CONTA_BANCARIA_FAVORECIDO = 1);
// - the global search dialog TF_PesquisaGlobal5.
// Settlements and orders are written by each test.
#include <functional>
#include <string>
#include <vector>

#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/value.h"
#include "purchasing/Acerto.h"
#include "purchasing/AcertoDetalhe.h"
#include "purchasing/AcertoDetalheItem.h"
#include "purchasing/OrdemCompraContaFavorecido.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::acerto_test {

// A calculated settlement; the columns left Null are stored Null.
struct Acerto {
    int id;
    int ordem = 1;
    std::string situacao = "C";
    double bruto = 10000;
    double liquido = 9850;
    db::Value lote{};  // a slaughter lot of the settlement
    db::Value nota{};  // its entry invoice
};

// An account of an entity's register.
struct Conta {
    int id;
    int banco = 237;
    std::string agencia = "1234";
    std::string conta = "56789";
    int ativa = 1;
    std::string pessoa = "F";
    std::string nome = "JOSE CARLOS MENEZES";
    std::string cnpj = "31415926590";
    int entidade = 101;
};

class AcertoTest : public lista_oc_test::DetalheOrdemCompraTest {
protected:
    AcertoTest();
    ~AcertoTest() override;

    void insereAcertoCalculado(const Acerto& a);
    void insereConta(const Conta& c);
    int64_t linhas(const std::string& sql, const db::Binds& binds = {});

    // ---- the settlement screens
    // The order's settlement list, shown as the detail shows it.
    ui::FormPtr<TF_Acerto> abreAcertos(int ordem = 1);
    // Selects the list's settlement and presses "&Altera"; acao runs on the shown detail; a
    // detail left open is closed with what is unsaved dropped.
    void noDetalhe(TF_Acerto& lista, int acerto,
                   const std::function<void(TF_AcertoDetalhe&)>& acao);
    // The next payment-form dialog runs acao with the payment form it edits.
    void noItem(const std::function<void(TF_AcertoDetalheItem&, db::Query&)>& acao);
    // Adds a payment form on the detail: acao runs on the dialog (and may save it); a dialog
    // left open is left with the new row dropped.
    void novoItem(TF_AcertoDetalhe& d,
                  const std::function<void(TF_AcertoDetalheItem&, db::Query&)>& acao);

    // ---- the payee accounts
    // Opens the order's detail on the tab "Contas Bancárias" and runs acao.
    void naAbaContas(int ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& acao);
    // The next payee dialog runs acao with the link row it edits.
    void noDialogoConta(
        const std::function<void(TF_OrdemCompraContaFavorecido&, db::Query&)>& acao);
    // Types an account into the link row as the dialog's edits do.
    static void digitaConta(db::Query& c, int banco, const std::string& agencia,
                            const std::string& conta, const std::string& nome);
    // Adds the account typed by preenche and saves it with "&Grava"; a dialog the save left
    // open is left with "&Sair".
    void adicionaConta(int ordem, const std::function<void(db::Query&)>& preenche);

    // ---- searches and the database
    // The next search dialog: the row whose column holds valor is chosen with OK (a Null valor
    // cancels); every value of that column offered goes to oferecidos.
    void escolheNaPesquisa(const std::string& coluna, const db::Value& valor,
                           std::vector<std::string>* oferecidos = nullptr);
    // A SQLite trigger of this session (a failure halfway through a save).
    void sqlite(const std::string& sql);
    double hojeMais(int dias) const { return hoje + dias; }

    ui::FormPtr<TF_PesquisaGlobal5> pesquisa5;
};

}  // namespace zempo::acerto_test
