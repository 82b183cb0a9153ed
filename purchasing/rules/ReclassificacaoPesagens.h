#pragma once
// The write of a lot's reclassified weighings, apart from the reclassification screen: each
// weighing's new species re-derives its weight class, and the weighing and its slaughter
// registration take the new values.
//
// The confirmation is one transaction: a weighing whose new species has no class covering its
// weight stops the run with every weighing as it was. Every weighing is rewritten, changed or
// not, and marked MODIFICADO = 1 (the lot's price lines read that flag). A lot not released for
// invoicing whose weighings changed class, typification, quality or species gets its price
// lines built again from them in the same transaction, so no carcass falls out of the lines.
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace zempo::db {
class Session;
}

namespace zempo {

// One weighing as the grid holds it when the reclassification is confirmed.
struct PesagemReclassificada {
    db::Value idCarcacaPesagem;
    db::Value especie;  // the species chosen in the grid
    db::Value tipificacaoA, qualidadeA;
    db::Value tipificacaoB, qualidadeB;
    double pesoTotal = 0;          // PESO1 + PESO2
    db::Value codigoEmpresa;       // the order's company
    std::string descricaoEspecie;  // the stored species as "id-description", for the error
};

// Writes every weighing as one unit of work (a transaction of its own, or a savepoint inside
// the caller's): the weight class of the new species covering the weight, the band-A values
// and, when bandaB, the band-B values (else null), MODIFICADO = 1; and the same values on the
// weighing's slaughter registration rows. Each update runs in a block inside the replication
// mode. Then each lot with price lines, not released for invoicing, one of whose weighings
// changed its class, typification, quality A or species has its lines rebuilt by
// zempo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote, and each rebuilt line whose
// group (weight type, class, typification, quality, age) had a line before takes back that
// line's corrections (discount, unit prices and their reason and approval, bonus, invoice and
// reference species); the lines of a lot whose weighings kept their groups stay as they are.
// A missing class or a database failure undoes every weighing's writes and the lines' (the
// caller's work stays) and throws.
void GravaReclassificacao(db::Session& s, const std::vector<PesagemReclassificada>& pesagens,
                          bool bandaB);

}  // namespace zempo
