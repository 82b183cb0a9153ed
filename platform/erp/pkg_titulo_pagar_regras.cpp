// The ERP functions the header of a payable reads: the state of a supplier for new operations
// (ZEMPO_MAT.SITUACAO_FORNECEDOR), the release of a due date shorter than the minimum term
// (ZEMPO_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar, over zempo_fin.liberacao_vencimento_pagar)
// and the purchase orders an entry invoice delivers
// (ZEMPO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA).
#include <cmath>
#include <string>

#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// 'B' for a blocked supplier, else its own situacao; NULL for a code that is no supplier.
Value situacaoFornecedor(Session& s, const Value& codigo) {
    if (codigo.isNull()) return Value();
    return s.selectValue(
        "SELECT CASE WHEN NVL(bloqueado, 0) = 1 THEN 'B' ELSE situacao END FROM "
        "zempo_mat.fornecedor WHERE codigo_fornecedor = :codigo",
        {{"codigo", codigo}});
}

// The number of releases for the payable's company, supplier, number and user on that due
// date; 0 when any of them is missing.
Value liberacaoVencimento(Session& s, const std::vector<Value>& a) {
    for (const Value& v : a)
        if (v.isNull()) return Value(0.0);
    return s.selectValue(
        "SELECT COUNT(*) FROM zempo_fin.liberacao_vencimento_pagar WHERE codigo_empresa = "
        ":empresa AND codigo_fornecedor = :fornecedor AND numero_titulo = :numero AND "
        "UPPER(TRIM(usuario_liberado)) = UPPER(TRIM(:usuario)) AND TRUNC(data_vencimento) = "
        ":vencimento",
        {{"empresa", a[0]},
         {"fornecedor", a[1]},
         {"numero", a[2]},
         {"usuario", a[3]},
         {"vencimento", Value::date(std::floor(a[4].asFloat()))}});
}

// The order of the invoice, as text; NULL when it has none.
Value ordensDaNota(Session& s, const Value& nota) {
    if (nota.isNull()) return Value();
    return s.selectValue(
        "SELECT TO_CHAR(id_ordem_compra_gado) FROM zempo_mat.nota_entrada WHERE "
        "sequencial_nota_entrada = :nota",
        {{"nota", nota}});
}
}  // namespace

void installPackageTituloPagarRegras(db::RoutineRegistry& r) {
    r.addFunction("zempo_mat.situacao_fornecedor", 1, [](Session& s, const std::vector<Value>& a) {
        return situacaoFornecedor(s, a[0]);
    });
    r.addFunction(
        "zempo_fin.pkg_titulo_pagar.liberacaovencimentopagar", 5,
        [](Session& s, const std::vector<Value>& a) { return liberacaoVencimento(s, a); });
    r.addFunction("zempo_mat.pkg_ordem_compra_entregue.concatena_ordem_compra", 1,
                  [](Session& s, const std::vector<Value>& a) { return ordensDaNota(s, a[0]); });
}

}  // namespace zempo::erp
