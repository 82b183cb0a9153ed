// The functions the settlement statement and the slaughter lists of an order read: the due
// dates of a lot's settlement, the producer invoices and the animal transit guides of a lot, the
// rancher's Funrural rate and the state's Fundesa per head. All of them only read.
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/erp/junta_textos.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// The first column's values, each once, joined with ", "; Null without one.
Value listaDistinta(Session& s, const std::string& sql, const db::Binds& binds) {
    return juntaTextos(s, sql, binds, ", ", true);
}

}  // namespace

void installPackageAcertoRelatorio(db::RoutineRegistry& r) {
    // The due dates ("DD/MM/YYYY", earliest first) of the payment forms of the settlements that
    // hold the lot and are not cancelled.
    r.addFunction("zempo_pec.pkg_lote_abate.vencimento_acerto", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return listaDistinta(
                          s,
                          "SELECT TO_CHAR(F.DATA, 'DD/MM/YYYY') FROM ZEMPO_PEC.ACERTO_LOTE AL "
                          "  JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO "
                          "  JOIN ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO F ON F.ID_ACERTO = A.ID_ACERTO "
                          " WHERE AL.ID_LOTE_ABATE = :lote AND NVL(A.CANCELADO, 0) = 0 "
                          "   AND F.DATA IS NOT NULL "
                          " ORDER BY F.DATA",
                          {{"lote", a[0]}});
                  },
                  {"p_id_lote_abate"});

    // The numbers of the producer invoices of the lot's order.
    r.addFunction("zempo_pec.pkg_lote_abate.notas_fiscais", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return listaDistinta(s,
                                           "SELECT N.NUMERO_NOTA FROM ZEMPO_PEC.LOTE_ABATE L "
                                           "  JOIN ZEMPO_PEC.NOTA_FISCAL_PRODUTOR N "
                                           "    ON N.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                                           " WHERE L.ID_LOTE_ABATE = :lote "
                                           " ORDER BY N.ID_NOTA_FISCAL_PRODUTOR",
                                           {{"lote", a[0]}});
                  },
                  {"p_id_lote_abate"});

    // The transit guides of the order's receivings, only of those whose cattle went into the
    // lot's pens when a lot is given. The flag (a variant of the printed lists) changes nothing
    // here.
    r.addFunction("zempo_pec.pkg_registro_abate.gta_lote_abate", 3,
                  [](Session& s, const std::vector<Value>& a) {
                      return listaDistinta(
                          s,
                          "SELECT R.NUMERO_GTA FROM ZEMPO_PEC.RECEBIMENTO_GADO R "
                          " WHERE R.ID_ORDEM_COMPRA_GADO = :ordem "
                          "   AND (:lote IS NULL OR EXISTS (SELECT 1 "
                          "          FROM ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I "
                          "          JOIN ZEMPO_PEC.LOTE_ABATE_CURRAL LC "
                          "            ON LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO "
                          "         WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO "
                          "           AND LC.ID_LOTE_ABATE = :lote)) "
                          " ORDER BY R.ID_RECEBIMENTO_GADO",
                          {{"ordem", a[0]}, {"lote", a[1]}});
                  },
                  {"p_id_ordem_compra_gado", "p_id_lote_abate", "p_tipo"});

    // The Funrural rate (percent) the order's rancher pays: none for a Funrural-free order; the
    // rate on the order when it has one; else the rancher's own rate when he has one ('F'), or
    // the company's rate for a natural or a legal person.
    r.addFunction("zempo_pec.pkg_parametros.aliquta_funrural_pecuarista", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return s.selectValue(R"(SELECT CASE
         WHEN NVL(O.FUNRURAL_LIVRE, 0) = 1 THEN 0
         WHEN NVL(O.ALIQUOTA_FUNRURAL, 0) > 0 THEN O.ALIQUOTA_FUNRURAL
         WHEN NVL(PE.INCIDENCIA_FUNRURAL, 'R') = 'F' THEN NVL(PE.ALIQUOTA_FUNRURAL, 0)
         WHEN E.TIPO_ENTIDADE = 'J' THEN NVL(PA.FUNRURAL_PESSOA_JURIDICA, 0)
         ELSE NVL(PA.FUNRURAL_PESSOA_FISICA, 0) END
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN ZEMPO_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
 WHERE O.ID_ORDEM_COMPRA_GADO = :ordem)",
                                           {{"ordem", a[0]}});
                  },
                  {"p_id_ordem_compra_gado"});

    // The Fundesa per head of a species in the state of the order's property; 0 without one.
    r.addFunction("zempo_pec.pkg_parametros.valor_fundesa_cabeca", 2,
                  [](Session& s, const std::vector<Value>& a) {
                      const Value v = s.selectValue(R"(SELECT MAX(PC.VALOR_FUNDESA)
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
  JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
  JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
  JOIN ZEMPO_PEC.PAUTA_COMPRA_GADO PC ON PC.UF = CI.UF AND PC.ID_ESPECIE_GADO = :especie
 WHERE O.ID_ORDEM_COMPRA_GADO = :ordem)",
                                                    {{"ordem", a[0]}, {"especie", a[1]}});
                      return v.isNull() ? Value(0.0) : v;
                  },
                  {"p_id_ordem_compra_gado", "p_id_especie_gado"});
}

}  // namespace zempo::erp
