#pragma once
// The save rules of a purchase order, run before every post of the order record, whichever
// screen posts it. A failing rule shows its message and aborts the post (db::Abort); the
// record stays in edit.
#include <functional>
#include <string>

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
    // Gives the focus to the detail's control bound to this field of the order ("Código
    // Pecuarista", "ID_PROPRIEDADE_RURAL", "Data Abate", "SIGLA"), when it can take it; a
    // failure to focus is ignored. Empty: nothing to focus.
    std::function<void(const std::string& campo)> focaCampoDetalhe;
    // The taxpayer-registration check of a legal-person supplier (TF_SEFAZ::ConsultaCNPJ):
    // 0 active, 1 not active, -1 no usable answer.
    std::function<int(double empresa, const std::string& cnpj, const std::string& uf)> consultaCNPJ;
};

// Rules 1 to 23 in their order; the first that fails wins. Messages go through ui::messages();
// a refusal shows its message, asks for the focus it names and throws db::Abort (a "No" to the
// question about the receivings aborts without a further message). Passing, the rules write
// "campo_resource" (new order or new slaughter date), NUMERO_DESCRICAO_OC and, for a new order
// checked against the price table, ID_PRECO_ORIGINACAO on the record. The receivings and
// producer invoices move to a new supplier or property (after a "Yes") only once every rule has
// passed, in one transaction (or the caller's open one). A supplier, property or buyer code
// that is null or 0 counts as not given. A database failure reaches the caller.
void AplicaRegrasGravacaoOrdemCompra(const ContextoRegrasOrdemCompra& ctx);

// The warning that the order's rancher ("Código Pecuarista" - "Pecuarista") has no stock kept
// for third parties; tipo is the word the screen that tells it uses ("tipo" or "Tipo").
std::string MensagemEstoqueDeTerceiro(const db::Query& ordem, const char* tipo = "tipo");

}  // namespace zempo
