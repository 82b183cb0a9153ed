#pragma once
// The order detail's tests: the list's database and services, the detail opened on an order
// through the list's "&Altera" (or "&Novo") with a modal handler that acts on it, and a few
// helpers that write the rows the detail reads (parameters, lots, lot prices, settlements).
#include <functional>
#include <string>

#include "platform/db/value.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {

class DetalheOrdemCompraTest : public ListaOrdemCompraTest {
public:
    using Acao = std::function<void(TF_OrdemCompraDetalhe&)>;
    // An item of an order; the columns left Null are stored Null.
    struct Item {
        int especie = 1;
        int quantidade = 10;
        double pesoMedio = 0;
        double valorArroba = 0;
        double valorPauta = 0;
        db::Value aliquotaComissao{};
        db::Value formaPagamento{};
        db::Value situacao{};
    };

protected:
    // Opens the list (on production line linha), selects the order and presses "&Altera"; acao
    // runs on the shown detail and may close it; the handler closes what it leaves open.
    void altera(int ordem, const Acao& acao, int linha = 1);
    // The same for "&Novo" on the list of line 1.
    void novo(const Acao& acao);
    // "&Altera" on the list already open.
    void altera(TF_OrdemCompra& lista, int ordem, const Acao& acao);

    void executa(const std::string& sql, const db::Binds& binds = {});
    // The second cattle species (2, "VACA").
    void insereEspecieVaca();
    void insereItem(int id, int ordem, const Item& item);
    // A slaughter lot of an order.
    void insereLote(int lote, int ordem, int sequencia = 1);
    // A price line of a lot.
    struct Preco {
        int id;
        int lote;
        std::string tipoPeso = "M";
        double peso = 0;
        double pesoLiquido = 0;
        db::Value desconto{};        // percent
        double descontoPeso = 0;     // kg
        db::Value aproveitamento{};  // yield percent
        int quantidade = 10;
        int quantidadeAcerto = 10;
    };
    void inserePreco(const Preco& p);
    // A settlement of an order holding a lot (none when lote is 0), with an entry invoice of
    // that number when nota is not 0.
    void insereAcerto(int acerto, int ordem, int lote, int encerrado, int cancelado = 0,
                      int nota = 0);
    db::Value valor(const std::string& sql, const db::Binds& binds = {});
    // ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros of the test's session.
    int64_t gerarRegistros();

    // The list the last action opened (kept open until the test ends).
    ui::FormPtr<TF_OrdemCompra> lista;
};

}  // namespace zempo::lista_oc_test
