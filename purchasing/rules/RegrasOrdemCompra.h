#pragma once
// The save rules of a purchase order, run before every post of the order record, whichever
// screen posts it. The rules return what they decided; the screen shows a refusal and aborts
// the post (db::Abort), so the record stays in edit.
#include <functional>
#include <string>

#include "data/core/Verificacao.h"

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db

namespace zempo {

// What the rules need of the screens around them.
struct ContextoRegrasOrdemCompra {
    db::Session* sessao = nullptr;
    // The order record being posted (the list's MainTable, inserting or editing): current and
    // as-read values of its fields.
    db::Query* ordem = nullptr;
    // The company parameters of the list's current line (Q_Parametro_Compra, open on its row).
    db::Query* parametroCompra = nullptr;
    // The company of the list's current production line.
    double empresaLista = 0;
    // The order detail form is showing (the validity rule runs only then).
    bool detalheVisivel = false;
    // Asks the user the rules' question (a Yes/No confirmation); true for "Yes".
    std::function<bool(const std::string& pergunta)> confirma;
    // The taxpayer-registration check of a legal-person supplier (TF_SEFAZ::ConsultaCNPJ):
    // 0 active, 1 not active, -1 no usable answer.
    std::function<int(double empresa, const std::string& cnpj, const std::string& uf)> consultaCNPJ;
};

// Rules 1 to 23 in their order; the first that fails wins and is returned: its message and kind
// and, where the rule names one, the field whose control of the detail takes the focus after
// the message ("Código Pecuarista", "ID_PROPRIEDADE_RURAL", "Data Abate", "SIGLA"). A "No" to
// the question about the receivings is a refusal without a message. Passing, the rules write
// "campo_resource" (new order or new slaughter date), NUMERO_DESCRICAO_OC and, for a new order
// checked against the price table, ID_PRECO_ORIGINACAO on the record. The receivings and
// producer invoices move to a new supplier or property (after a "Yes") only once every rule has
// passed, in one transaction (or the caller's open one). A supplier, property or buyer code
// that is null or 0 counts as not given. A database failure reaches the caller.
Verificacao AplicaRegrasGravacaoOrdemCompra(const ContextoRegrasOrdemCompra& ctx);

// The warning that the order's rancher ("Código Pecuarista" - "Pecuarista") has no stock kept
// for third parties; tipo is the word the screen that tells it uses ("tipo" or "Tipo").
std::string MensagemEstoqueDeTerceiro(const db::Query& ordem, const char* tipo = "tipo");

}  // namespace zempo
