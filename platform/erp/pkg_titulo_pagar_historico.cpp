// What the ERP's database does for the history tabs of a payable: who may use an occurrence
// type (ZEMPO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO), the amount paid of a payable
// (ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO), and the change of the payable an occurrence of a
// type with ATUALIZA_TITULO = 1 makes when it is written or deleted (triggers).
//
// The change by the type's campo_modificacao: 'U' the title number and 'R' the bank title
// number take the complement, the value they replaced kept on the history row
// (valor_anterior) and put back when that row is deleted, so the changes undo in the
// reverse order of their creation; 'A' with a numeric complement ('N') sets the rebate to the
// sum of those complements ("1.234,56" or "12.5").
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/erp/packages.h"
#include "platform/erp/triggers.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// 1 when the session user may use the type: no user is listed for it, or the user is.
Value permissaoUsuario(Session& s, const Value& tipo) {
    if (tipo.isNull()) return Value(0.0);
    return s.selectValue(
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM zempo_fin.ocorrencia_pagar_usuario u WHERE "
        "u.id_ocorrencia_pagar = :tipo) OR EXISTS (SELECT 1 FROM "
        "zempo_fin.ocorrencia_pagar_usuario u WHERE u.id_ocorrencia_pagar = :tipo AND "
        "u.usuario = UPPER(TRIM(USER))) THEN 1 ELSE 0 END FROM DUAL",
        {{"tipo", tipo}});
}

// The rebate of the payable P from its rebating occurrences.
#define ZEMPO_ABATIMENTO(P)                                                                      \
    "(SELECT COALESCE(SUM(CAST(CASE WHEN INSTR(H.COMPLEMENTO, ',') > 0 "                         \
    "THEN REPLACE(REPLACE(H.COMPLEMENTO, '.', ''), ',', '.') ELSE H.COMPLEMENTO END AS REAL)), " \
    "0) FROM \"zempo_fin.historico_ocorrencia\" H JOIN \"zempo_fin.ocorrencia_pagar\" O ON "     \
    "O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR WHERE H.SEQUENCIAL_TITULO_PAGAR = " P         \
    " AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_COMPLEMENTO = 'N')"

#define ZEMPO_CAMPO(R)                                                         \
    "(SELECT O.CAMPO_MODIFICACAO FROM \"zempo_fin.ocorrencia_pagar\" O WHERE " \
    "O.ID_OCORRENCIA_PAGAR = " R ".ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1)"

const char* const kGravaOcorrencia = R"(
CREATE TRIGGER "zempo_fin.trg_historico_ocorrencia_grava"
AFTER INSERT ON "zempo_fin.historico_ocorrencia"
BEGIN
    UPDATE "zempo_fin.historico_ocorrencia"
       SET VALOR_ANTERIOR = (SELECT CASE )" ZEMPO_CAMPO("NEW") R"( WHEN 'U' THEN T.NUMERO_TITULO
                                            WHEN 'R' THEN T.NUMERO_TITULO_BANCO END
                               FROM "zempo_fin.titulo_pagar" T
                              WHERE T.SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR)
     WHERE ID_HISTORICO_OCORRENCIA = NEW.ID_HISTORICO_OCORRENCIA
       AND )" ZEMPO_CAMPO("NEW") R"( IN ('U', 'R');
    UPDATE "zempo_fin.titulo_pagar" SET NUMERO_TITULO = NEW.COMPLEMENTO
     WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR AND )" ZEMPO_CAMPO("NEW") R"( = 'U';
    UPDATE "zempo_fin.titulo_pagar" SET NUMERO_TITULO_BANCO = NEW.COMPLEMENTO
     WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR AND )" ZEMPO_CAMPO("NEW") R"( = 'R';
    UPDATE "zempo_fin.titulo_pagar" SET ABATIMENTO = )" ZEMPO_ABATIMENTO(
    "NEW.SEQUENCIAL_TITULO_PAGAR") R"(
     WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR AND )" ZEMPO_CAMPO("NEW") R"( = 'A';
END)";

const char* const kExcluiOcorrencia = R"(
CREATE TRIGGER "zempo_fin.trg_historico_ocorrencia_exclui"
AFTER DELETE ON "zempo_fin.historico_ocorrencia"
BEGIN
    UPDATE "zempo_fin.titulo_pagar" SET NUMERO_TITULO = OLD.VALOR_ANTERIOR
     WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR AND )" ZEMPO_CAMPO("OLD") R"( = 'U'
       AND OLD.VALOR_ANTERIOR IS NOT NULL;
    UPDATE "zempo_fin.titulo_pagar" SET NUMERO_TITULO_BANCO = OLD.VALOR_ANTERIOR
     WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR AND )" ZEMPO_CAMPO("OLD") R"( = 'R';
    UPDATE "zempo_fin.titulo_pagar" SET ABATIMENTO = )" ZEMPO_ABATIMENTO(
    "OLD.SEQUENCIAL_TITULO_PAGAR") R"(
     WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR AND )" ZEMPO_CAMPO("OLD") R"( = 'A';
END)";

#undef ZEMPO_ABATIMENTO
#undef ZEMPO_CAMPO
}  // namespace

const std::vector<const char*>& triggersHistoricoOcorrencia() {
    static const std::vector<const char*> t = {kGravaOcorrencia, kExcluiOcorrencia};
    return t;
}

void installPackageTituloPagarHistorico(db::RoutineRegistry& r) {
    r.addFunction(
        "zempo_fin.pkg_ocorrencia_pagar.permissao_usuario", 1,
        [](Session& s, const std::vector<Value>& a) { return permissaoUsuario(s, a[0]); });
    // Paid so far: the payments, invoice payments and reversals up to today.
    r.addFunction("zempo_fin.pkg_titulo_pagar.valor_pago", 1,
                  [](Session& s, const std::vector<Value>& a) -> Value {
                      if (a[0].isNull()) return Value();
                      return s.selectValue(
                          "SELECT ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:chave, SYSDATE, "
                          "NULL) FROM DUAL",
                          {{"chave", a[0]}});
                  });
}

}  // namespace zempo::erp
