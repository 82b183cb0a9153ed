#pragma once
// TOrdemCompraAnimais: the document "OrdemCompraAnimais" of an approved purchase order (or of
// an approval undone), built from three queries of the order and posted to the company's
// integration API through TConexao.
//
// The document, members in this order:
//   {"documento":"OrdemCompraAnimais", "operacao":"insert"|"delete"|"update",
//    "id_integracao":<order number>,
//    "dados":{<the order's row>, "forma_pagamento":[<payment forms>], "itens":[<items>]}}
// Every row is converted column by column (DadosParaJson); an empty payment-form or item query
// leaves its member out.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/json.h"

namespace zempo::db {
class Query;
}

namespace zempo {

// One row of a dataset (its current record) as a JSON object, member by field in the field
// order. The key is the field name in lower case; the value follows the field's type:
//   text, memo        a string; null gives ""
//   Float             a number; null gives 0
//   integer, Bcd      a number; null gives null
//   Currency          the text of the value formatted "0.00##" with "." as the decimal
//                     separator (a JSON peer reads "."); null gives null
//   Boolean           true / false; null gives null
//   DateTime          the string "yyyy-mm-dd hh:nn:ss"; null gives null
//   Date              the string "YYYY-MM-DD"; null gives null
// A number is written as its shortest exact decimal text ("100", "18.5"). A binary column has
// no JSON form and throws std::invalid_argument naming it.
// The columns named in colunasData (any case) are written as pure dates "YYYY-MM-DD": an
// Oracle DATE always carries a time, so the database reports every DATE column as date and
// time, and which of them stand for a day only is the document's to say.
net::Json DadosParaJson(const db::Query& dados, const std::vector<std::string>& colunasData = {});
// Every row of a dataset, from the first, as an array of such objects; the cursor stays.
net::Json RegistrosParaJson(db::Query& dados, const std::vector<std::string>& colunasData = {});

class TOrdemCompraAnimais {
public:
    // The three queries on the alias "Data_Base", bound to :ID_ORDEM_COMPRA_GADO.
    TOrdemCompraAnimais();
    ~TOrdemCompraAnimais();
    TOrdemCompraAnimais(const TOrdemCompraAnimais&) = delete;
    TOrdemCompraAnimais& operator=(const TOrdemCompraAnimais&) = delete;

    db::Query* TDadosOrdemCompraAnimais;           // the order: one row, "dados"
    db::Query* TFormaPagamentoOrdemCompraAnimais;  // its payment forms, "forma_pagamento"
    db::Query* TItemOrdemCompraAnimal;             // its items, "itens"

    // Opens the three queries for the order (AId_OrdemCompraAnimais: the number as text, 0 when
    // it is none) and builds the document with the operation word of AOperacao. Throws
    // "Ordem de Compra Animais não foi encontrada, Verifique." when the order has no row.
    net::Json DocumentoOrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais,
                                          const std::string& AOperacao);

    // Builds and posts the document (always as an HTTP POST); AResultado receives "OK" on
    // success or when the resource is not enabled, otherwise the reason of the failure (never
    // raises). AJsonRetorno is the reply mode passed to TConexao::RequestJson.
    void Post_OrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais,
                                 const std::string& AOperacao, std::string& AResultado,
                                 const std::string& AJsonRetorno);

    // Display formats "###,##0.00" of the two value columns.
    void TItemOrdemCompraAnimalAfterOpen(db::Query& DataSet);

private:
    std::unique_ptr<db::Query> m_dados, m_formaPagamento, m_itens;
};

}  // namespace zempo
