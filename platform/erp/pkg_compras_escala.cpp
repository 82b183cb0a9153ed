// Package ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA of the stand-in ERP: the slaughter forecast of a
// production line on a day, closed once every order of the day is settled and reopened while
// the slaughter schedule itself is open. The forecast rows live in
// ZEMPO_PEC.PREVISAO_ESCALA_ABATE; a day without a row is open.
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/lookup_cache.h"
#include "platform/erp/pkg_compras.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// The day of a date argument (its time dropped).
Value dia(const Value& data) {
    return Value::date(std::floor(data.asFloat()));
}

Value situacao(Session& s, const Value& linha, const Value& data) {
    return s.selectValue(
        "SELECT situacao FROM zempo_pec.previsao_escala_abate "
        "WHERE id_linha_producao = :linha AND data_abate = :data",
        {{"linha", linha}, {"data", dia(data)}});
}

void exigeArgumentos(const std::vector<Value>& a) {
    if (a[0].isNull() || a[1].isNull())
        db::raiseApplicationError(20111, "Linha de produção e data do abate devem ser informadas.");
}

std::string textoData(const Value& data) {
    return db::formatDateCanonical(std::floor(data.asFloat()));
}
}  // namespace

void installPkgEscalaOrdemCompra(db::RoutineRegistry& r) {
    // 'F' when the forecast of the line and day is closed, else 'P'. Read once per row of the
    // order list: inside a reader's LookupCacheScope each line and day is read once.
    r.addFunction("zempo_pec.pkg_escala_ordem_compra.situacao_previsao_empresa", 2,
                  cachedInScope([](Session& s, const std::vector<Value>& a) -> Value {
                      if (a[0].isNull() || a[1].isNull()) return Value("P");
                      const Value v = situacao(s, a[0], a[1]);
                      return v.isNull() ? Value("P") : v;
                  }),
                  {"p_id_linha_producao", "p_data_abate"});

    r.addProcedure(
        "zempo_pec.pkg_escala_ordem_compra.fechar_previsao_escala", 2,
        [](Session& s, std::vector<Value>& a) {
            exigeArgumentos(a);
            const Value atual = situacao(s, a[0], a[1]);
            if (atual.asString() == "F")
                db::raiseApplicationError(20112, "A previsão da escala de abate de " +
                                                     textoData(a[1]) + " já está fechada.");
            const db::Binds binds = {{"linha", a[0]}, {"data", dia(a[1])}};
            if (atual.isNull())
                s.execute(
                    "INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, "
                    "situacao, data_fechamento, usuario_fechamento) "
                    "VALUES (:linha, :data, 'F', SYSDATE, USER)",
                    binds);
            else
                s.execute(
                    "UPDATE zempo_pec.previsao_escala_abate SET situacao = 'F', data_fechamento = "
                    "SYSDATE, usuario_fechamento = USER "
                    "WHERE id_linha_producao = :linha AND data_abate = :data",
                    binds);
        },
        {"p_id_linha_producao", "p_data_abate"});

    r.addProcedure(
        "zempo_pec.pkg_escala_ordem_compra.reabrir_previsao_escala", 2,
        [](Session& s, std::vector<Value>& a) {
            exigeArgumentos(a);
            if (situacao(s, a[0], a[1]).asString() != "F")
                db::raiseApplicationError(20113, "A previsão da escala de abate de " +
                                                     textoData(a[1]) + " não está fechada.");
            s.execute(
                "UPDATE zempo_pec.previsao_escala_abate SET situacao = 'P', data_reabertura = "
                "SYSDATE, usuario_reabertura = USER "
                "WHERE id_linha_producao = :linha AND data_abate = :data",
                {{"linha", a[0]}, {"data", dia(a[1])}});
        },
        {"p_id_linha_producao", "p_data_abate"});
}

}  // namespace zempo::erp
