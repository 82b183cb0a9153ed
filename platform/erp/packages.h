#pragma once
// The packages of the stand-in ERP, one installer per package family.
namespace zempo::db {
class RoutineRegistry;
}

namespace zempo::erp {

// ZEMPO: SET_NLS_PARAMETERS, PERMISSAO_EMPRESA, FORMATA_CNPJ, PKG_ZEMPO, PKG_RPL, PKG_ERRO.
void installPackageZempo(db::RoutineRegistry& r);

// ZEMPO_MAT.PKG_INTEGRACAO_LOG: INSERIR_LOG, the integrations' call log.
void installPackageIntegracao(db::RoutineRegistry& r);

// ZEMPO_FIS.PKG_INCONSISTENCIA_CONTABIL: grava_inconsistencia, zera_inconsistencia (the
// inconsistencies of a failed accounting posting, per session user).
void installPackageInconsistenciaContabil(db::RoutineRegistry& r);

// The cattle-purchase packages of ZEMPO_PEC and the functions of other schemas that the
// purchase-order screens call (order states, forecast state, monitoring status, distances).
void installPackageCompras(db::RoutineRegistry& r);

}  // namespace zempo::erp
