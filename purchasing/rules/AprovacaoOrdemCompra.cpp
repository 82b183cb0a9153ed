/*
 * Moves a purchase order through its states by calling the database package, and keeps the list's
 * cached record and the workflow attachment in step with it. An approval runs the package
 * procedure, the history row and the caller's post function inside one transaction.
 * RelerOrdemCompra is a separate step that AprovaOrdemCompra does not take, so the cached record
 * shows the new state only after the caller runs it.
 */
#include "purchasing/rules/AprovacaoOrdemCompra.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "data/core/Banco.h"
#include "data/core/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

// The workflow's base-table code of a cattle purchase order in zempo_ger.workflow_anexo.
constexpr double kTabelaBaseOrdemCompra = 8;

// The order's state columns as the list's query reads them (same names and expressions), so
// the record read back looks exactly as it would after the list is read again.
const std::string& SqlEstadoOrdem() {
    // The spliced-in CASE reads its columns through the alias C, so the order table has to keep
    // that alias here.
    static const std::string sql = R"(SELECT C.SITUACAO "Situação",
       SUBSTR(ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) "Descrição Situação",
       C.USUARIO_FECHAMENTO,
       C.DATA_FECHAMENTO,
       C.DATA_APROVACAO,
       C.USUARIO_APROVACAO,
       NVL(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'P') SITUACAO_NEGOCIACAO_M_FUTURO,
       C.RESPOSTA_NEGOCIACAO_M_FUTURO,
       C.JUSTIFICA_RECUSA_NEGOCIACAO,
       )" + SqlDescricaoNegociacaoFuturo() +
                                   R"( DESCR_SIT_NEGOCIACAO_M_FUTURO,
       C.ID_MODIFICA_OC
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C
 WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";
    return sql;
}

}  // namespace

void ExecutaPacoteOrdemCompra(const std::string& procedimento, double idOrdemCompra) {
    db::Query bloco;
    setDatabaseName(bloco, "Data_Base");
    bloco.sql().add("BEGIN");
    // A bind variable cannot stand for a procedure name, so the name is joined into the block
    // while the order number stays bound.
    bloco.sql().add("ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO." + procedimento + "(:ID_ORDEM_COMPRA_GADO);");
    bloco.sql().add("END;");
    bloco.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdemCompra);
    bloco.execSql();
}

void RelerOrdemCompra(db::Query& M_Table) {
    if (!M_Table.active() || M_Table.isEmpty()) return;
    const db::Field* numero = M_Table.findField("Número Ordem Compra");
    if (!numero || numero->isNull()) return;
    db::Query estado;
    setDatabaseName(estado, "Data_Base");
    estado.sql().setText(SqlEstadoOrdem());
    estado.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(numero->asFloat());
    estado.open();
    // An order no longer found in the database leaves the cached record as it was.
    if (estado.isEmpty()) return;
    std::vector<std::pair<std::string, db::Value>> valores;
    for (int i = 0; i < estado.fieldCount(); ++i) {
        const db::Field& f = estado.field(i);
        // Columns that M_Table does not carry are skipped, so a list with fewer columns can be
        // refreshed by the same query.
        if (M_Table.findField(f.fieldName())) valores.emplace_back(f.fieldName(), f.value());
    }
    M_Table.refreshFields(valores);
}

void AprovaOrdemCompra(double idOrdemCompra, bool desfazer, const EnvioOrdemCompraAnimais& envia) {
    db::Session& s = SessaoDoModulo();
    db::Transaction transacao(s, db::Transaction::Scope::Alone);
    // A refusal raised here leaves the function before the history row, the post and the commit.
    ExecutaPacoteOrdemCompra(desfazer ? "DESFAZER_APROVAR" : "APROVAR", idOrdemCompra);
    InsereHistoricoAprovacao(
        s, idOrdemCompra,
        desfazer ? TipoHistoricoAprovacao::DesfazAprovacao : TipoHistoricoAprovacao::Aprovacao);
    // Comes after the database work because a rollback cannot recall a document already sent. An
    // exception here skips the commit, which undoes the package call and the history row.
    envia(db::Value(idOrdemCompra).asString(), desfazer ? "D" : "I");
    transacao.commit();
}

void GravaAnexoAprovacao(db::Session& s, double idOrdemCompra, const db::Blob& pdf) {
    const std::string chave = db::Value(idOrdemCompra).asString();
    db::Transaction transacao(s);
    s.execute(
        "DELETE FROM zempo_ger.workflow_anexo WHERE id_tabela_base = :base AND chave = :chave",
        {{"base", db::Value(kTabelaBaseOrdemCompra)}, {"chave", db::Value(chave)}});
    // llround turns 1234.0 into 1234 and so gives the name OC_MATERIA_PRIMA1234; to_string on the
    // double itself would add decimals.
    s.execute(
        "INSERT INTO zempo_ger.workflow_anexo (id_workflow_anexo, id_tabela_base, chave, "
        "data_criacao, usuario_criacao, nome_anexo, anexo) VALUES (:id, :base, :chave, SYSDATE, "
        "USER, :nome, :anexo)",
        {{"id", db::Value(ProximoSequencial("zempo_ger.sq_workflow_anexo"))},
         {"base", db::Value(kTabelaBaseOrdemCompra)},
         {"chave", db::Value(chave)},
         {"nome", db::Value("OC_MATERIA_PRIMA" + std::to_string(std::llround(idOrdemCompra)))},
         {"anexo", db::Value(pdf)}});
    transacao.commit();
}

}  // namespace zempo
