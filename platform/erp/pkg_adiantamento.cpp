// The functions the advances of a purchase order call.
//
// VALOR_ADIANTAMENTO_ICMS(order): the ICMS of the order's purchase, the tax an "ICMS COMPRA"
// advance pays for the rancher: the items' state price-list value (the list of the property's
// state for the item's species, else the item's own pauta value) times the state's cattle ICMS
// rate, reduced by the list's ICMS discount when it has one, rounded to cents per group of rate
// and discount, as the order's totals compute it. An order without items gives 0.
//
// POSSUI_FILHOS(account): 1 when an account of the chart names it as its parent, else 0.
#include "platform/db/routines.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

const char* const kSqlIcms = R"(SELECT NVL(SUM(T.VALOR_ICMS), 0)
  FROM (SELECT NVL(ROUND(SUM(I.QUANTIDADE * NVL(P.VALOR, NVL(I.VALOR_PAUTA, 0)))
                         * (NVL(E.ALIQUOTA_ICMS_GADO, 0) / 100)
                         * DECODE(NVL(P.DESCONTO_ICMS, 0), 0, 1, P.DESCONTO_ICMS / 100), 2), 0)
                 VALOR_ICMS
          FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO I
          JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = I.ID_ORDEM_COMPRA_GADO
          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
          LEFT JOIN ZEMPO_FIN.CEP C ON C.CEP = R.CEP
          LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE
          LEFT JOIN ZEMPO_MAT.ESTADO E ON E.UF = CI.UF
          LEFT JOIN ZEMPO_PEC.PAUTA_COMPRA_GADO P ON P.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
                                                 AND P.UF = CI.UF
         WHERE I.ID_ORDEM_COMPRA_GADO = :ORDEM
         GROUP BY E.ALIQUOTA_ICMS_GADO, P.DESCONTO_ICMS) T)";
}  // namespace

void installPackageAdiantamento(db::RoutineRegistry& r) {
    r.addFunction("zempo_pec.pkg_adiantamento_compra_gado.valor_adiantamento_icms", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      if (a[0].isNull()) return Value(0);
                      return s.selectValue(kSqlIcms, {{"ORDEM", a[0]}});
                  },
                  {"p_id_ordem_compra_gado"});

    r.addFunction(
        "zempo_fis.pkg_conta_contabil.possui_filhos", 1,
        [](Session& s, const std::vector<Value>& a) {
            if (a[0].isNull()) return Value(0);
            const Value filho = s.selectValue(
                "SELECT 1 FROM ZEMPO_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL_PAI = :CONTA "
                "AND ROWNUM = 1",
                {{"CONTA", a[0]}});
            return Value(filho.isNull() ? 0 : 1);
        },
        {"p_codigo_conta_contabil"});
}

}  // namespace zempo::erp
