// Package ZEMPO_FIS.PKG_INCONSISTENCIA_CONTABIL of the stand-in ERP: the inconsistencies of a
// failed accounting posting, recorded for the session's user so that the error form can list
// and print them, and cleared again afterwards.
//
// The ERP's accounting posting is outside this stand-in, so what grava_inconsistencia records
// is set per session through the package variable g_quantidade: the number of inconsistency
// rows the next recording writes (0 by default).
#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
constexpr const char* kQuantidade = "zempo_fis.pkg_inconsistencia_contabil.g_quantidade";
}  // namespace

void installPackageInconsistenciaContabil(db::RoutineRegistry& r) {
    r.declarePackageVariable(kQuantidade, db::Value(0));

    r.addProcedure(
        "zempo_fis.pkg_inconsistencia_contabil.grava_inconsistencia", 0,
        [](db::Session& s, std::vector<db::Value>&) {
            const int64_t n = s.packageVariable(kQuantidade).asInteger();
            for (int64_t i = 1; i <= n; ++i) {
                const std::string seq = std::to_string(i);
                s.execute(
                    "INSERT INTO zempo_fis.inconsistencia_contabilizacao (codigo_empresa, "
                    "data, chave, especie, documento, descricao_erro, usuario) VALUES "
                    "(zempo.pkg_zempo.get_empresa, TRUNC(SYSDATE), :chave, :especie, "
                    ":documento, :descricao, USER)",
                    {{"chave", db::Value("CTB-" + seq)},
                     {"especie", db::Value(i % 2 ? "NF ENTRADA" : "TITULO PAGAR")},
                     {"documento", db::Value(std::to_string(1000 + i))},
                     {"descricao", db::Value("Conta contábil não parametrizada para o "
                                             "lançamento " +
                                             seq + " da posição on-line.")}});
            }
        });

    r.addProcedure(
        "zempo_fis.pkg_inconsistencia_contabil.zera_inconsistencia", 0,
        [](db::Session& s, std::vector<db::Value>&) {
            s.execute("DELETE FROM zempo_fis.inconsistencia_contabilizacao WHERE usuario = USER");
        });
}

}  // namespace zempo::erp
