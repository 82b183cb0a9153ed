// ZEMPO_PEC.PKG_LOTE_ABATE's moves within a day's slaughter schedule: ADIANTA_ABATE and
// RETARDA_ABATE swap the sequence of a lot with its neighbour before or after it among the
// lots of the same day, company and production line (line 0: every line of the company).
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/routines.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {

using db::Session;
using db::Value;

// The lots of the day, company and line, in schedule order: the day a range on the lot's date,
// which its index finds, and the lots the outer table of a cross join with their orders
// (SQLite keeps a cross join's order; otherwise it starts from every order of the company).
constexpr const char* kSqlEscala = R"(SELECT L.ID_LOTE_ABATE, L.SEQUENCIA
  FROM ZEMPO_PEC.LOTE_ABATE L
 CROSS JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O
 WHERE L.DATA >= :DATA
   AND L.DATA < :DATA + 1
   AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
   AND O.CODIGO_EMPRESA = :EMPRESA
   AND (:LINHA = 0 OR O.ID_LINHA_PRODUCAO = :LINHA)
 ORDER BY L.SEQUENCIA, L.NUMERO_LOTE, L.ID_LOTE_ABATE)";

// passo -1 moves the lot one place earlier, +1 one place later.
void move(Session& s, const std::vector<Value>& a, int passo) {
    for (const Value& v : a)
        if (v.isNull())
            db::raiseApplicationError(20731,
                                      "Lote, data, empresa e linha de produção devem ser "
                                      "informados.");
    struct Lote {
        Value id, sequencia;
    };
    std::vector<Lote> lotes;
    auto st = s.prepare(kSqlEscala);
    st->bind("DATA", Value::date(std::floor(a[1].asFloat())));
    st->bind("EMPRESA", a[2]);
    st->bind("LINHA", a[3]);
    for (st->execute(); st->hasRow(); st->next()) lotes.push_back({st->value(0), st->value(1)});
    int pos = -1;
    for (size_t i = 0; i < lotes.size(); ++i)
        if (lotes[i].id.asFloat() == a[0].asFloat()) pos = static_cast<int>(i);
    if (pos < 0)
        db::raiseApplicationError(
            20732, "Lote Abate " + a[0].asString() + " não pertence à escala de abate informada.");
    const int vizinho = pos + passo;
    if (vizinho < 0) db::raiseApplicationError(20733, "O lote já é o primeiro da escala de abate.");
    if (vizinho >= static_cast<int>(lotes.size()))
        db::raiseApplicationError(20734, "O lote já é o último da escala de abate.");
    const Lote& este = lotes[pos];
    const Lote& outro = lotes[vizinho];
    // Lots that share a sequence still change places: the one moved gets the other's place
    // plus or minus one when both hold the same number.
    Value novaEste = outro.sequencia;
    Value novaOutro = este.sequencia;
    if (!este.sequencia.isNull() && !outro.sequencia.isNull() &&
        este.sequencia.asFloat() == outro.sequencia.asFloat())
        novaEste = Value(outro.sequencia.asFloat() + passo);
    const char* const atualiza =
        "UPDATE ZEMPO_PEC.LOTE_ABATE SET SEQUENCIA = :SEQUENCIA WHERE ID_LOTE_ABATE = :ID";
    s.execute(atualiza, {{"SEQUENCIA", novaEste}, {"ID", este.id}});
    s.execute(atualiza, {{"SEQUENCIA", novaOutro}, {"ID", outro.id}});
}

}  // namespace

void installPackageLoteAbateEscala(db::RoutineRegistry& r) {
    const std::vector<std::string> nomes = {"p_id_lote_abate", "p_data", "p_codigo_empresa",
                                            "p_id_linha_producao"};
    r.addProcedure(
        "zempo_pec.pkg_lote_abate.adianta_abate", 4,
        [](Session& s, std::vector<Value>& a) { move(s, a, -1); }, nomes);
    r.addProcedure(
        "zempo_pec.pkg_lote_abate.retarda_abate", 4,
        [](Session& s, std::vector<Value>& a) { move(s, a, +1); }, nomes);
}

}  // namespace zempo::erp
