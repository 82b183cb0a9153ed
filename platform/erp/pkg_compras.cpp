// The cattle-purchase packages of the stand-in ERP and the small lookups the purchase-order
// screens read as columns: the origin-monitoring status of an order, the road distances of a
// property and the purchase unit of a company.
#include "platform/erp/pkg_compras.h"

#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// The latest monitoring request of an order, in words: the verdict once there is one, else
// where the request stands. An order without requests is "Não Solicitado".
Value statusMonitoramento(Session& s, const Value& ordem) {
    if (ordem.isNull()) return Value("Não Solicitado");
    auto st = s.prepare(
        "SELECT m.situacao_solicitacao, m.situacao_monitoramento "
        "  FROM zempo_pec.ordem_compra_monitoramento m "
        " WHERE m.id_ordem_compra_gado = :ordem "
        " ORDER BY m.id_ordem_compra_monitoramento DESC");
    st->bind("ordem", ordem);
    st->execute();
    if (!st->hasRow()) return Value("Não Solicitado");
    const Value solicitacao = st->value(0);
    const Value veredito = st->value(1);
    if (!veredito.isNull()) {
        switch (veredito.asInteger()) {
            case 1:
                return Value("Liberado");
            case 2:
                return Value("Alerta");
            case 3:
                return Value("Bloqueado");
            default:
                break;
        }
    }
    if (!solicitacao.isNull() && solicitacao.asInteger() == 3) return Value("Dados Insuficientes");
    return Value("Em Análise");
}

// Distance in km from a property to the company's plant: 'T' over dirt roads, 'A' over asphalt.
// A property without distances for the company is 0 km away on both.
Value distanciaPropriedadeRural(Session& s, const std::vector<Value>& a) {
    const std::string tipo = a[2].asString();
    const char* coluna = tipo == "T"   ? "distancia_terra"
                         : tipo == "A" ? "distancia_asfalto"
                                       : nullptr;
    if (!coluna)
        db::raiseApplicationError(20121, "Tipo de distância inválido: '" + tipo +
                                             "'. Informe 'T' (terra) ou 'A' (asfalto).");
    if (a[0].isNull() || a[1].isNull()) return Value(0);
    const Value d =
        s.selectValue(std::string("SELECT NVL(") + coluna +
                          ", 0) FROM zempo_pec.propriedade_rural_distancia "
                          "WHERE id_propriedade_rural = :propriedade AND codigo_empresa = :empresa",
                      {{"propriedade", a[0]}, {"empresa", a[1]}});
    return d.isNull() ? Value(0) : d;
}
}  // namespace

void installPackageCompras(db::RoutineRegistry& r) {
    installPkgOrdemCompraGado(r);
    installPkgEscalaOrdemCompra(r);

    r.addFunction(
        "zempo_pec.pkg_ordem_compra_monitoramento.status_monitoramento", 1,
        [](Session& s, const std::vector<Value>& a) { return statusMonitoramento(s, a[0]); },
        {"p_id_ordem_compra_gado"});

    r.addFunction("zempo_pec.pkg_propriedade_rural_distanc.distancia_propriedade_rural", 3,
                  distanciaPropriedadeRural,
                  {"p_id_propriedade_rural", "p_codigo_empresa", "p_tipo"});

    // The purchase unit of a company's order parameters as stored: 'A' (arroba) or 'KG'; NULL
    // for a company without parameters.
    r.addFunction("zempo_pec.pkg_param_ordem_compra_gado.unidade_compra", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return s.selectValue(
                          "SELECT unidade_compra FROM zempo_pec.parametro_ordem_compra_gado "
                          "WHERE codigo_empresa = :empresa",
                          {{"empresa", a[0]}});
                  },
                  {"p_codigo_empresa"});
}

}  // namespace zempo::erp
