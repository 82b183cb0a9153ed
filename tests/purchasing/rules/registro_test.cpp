// The order record in the list's cached query: its update object writes what the screens own
// and never the state the package owns; a new order's values; deleting an order with its
// modification requests; the approval history; the approval permission and employee rights
// read by equality of the user name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "tests/purchasing/fixture.h"

using namespace zempo;
using db::Value;

namespace {

// The order columns under the names the list query gives them.
const char* const kConsulta =
    R"(SELECT C.ID_ORDEM_COMPRA_GADO "Número Ordem Compra", C.DATA_COMPRA "Data",
       C.USUARIO "Comprador", C.VALOR_TOTAL "Valor Total", C.SITUACAO "Situação",
       SUBSTR(ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) "Descrição Situação",
       C.CODIGO_EMPRESA "Empresa", C.DATA_EMBARQUE "Data Embarque", C.DATA_ABATE "Data Abate",
       C.PESAR_BALANCA "Pesar Balança", C.PESO_MORTO "Peso Morto", C.FUNRURAL_LIVRE "Funrural",
       C.OBSERVACAO "Observação", C.QUANTIDADE_CAMINHAO "Quantidade Caminhão",
       C.OBSERVACAO_RECEBIMENTO "Observação Recebimento", C.CODIGO_INDICE "Código Moeda",
       C.TIPO_FRETE "Tipo Frete", C.SEQUENCIAL_TRANSPORTADORA "Código Transportadora",
       C.CODIGO_FUNCIONARIO "Código Funcionário", C.*
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C
 WHERE C.TIPO_REGISTRO = 'C'
 ORDER BY C.ID_ORDEM_COMPRA_GADO)";

// Edits made through q stay in its cache until grava sends them through upd. The tests then read
// the stored row with situacao and coluna, past the cache, so a check can't be satisfied by a
// value that only the cache holds.
class RegistroOrdemCompra : public test::ComprasTest {
protected:
    RegistroOrdemCompra() : q(*s, "MainTable"), upd("UPD_MainTable") {
        ConfiguraUpdateOrdemCompra(upd);
        q.sql().setText(kConsulta);
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
    }
    // applyUpdates is the step that runs the statements and throws db::Error when the database
    // refuses one. In that case commitUpdates is not reached and the changes are still pending.
    void grava() {
        q.applyUpdates();
        q.commitUpdates();
    }
    // The procedure name is spliced into the block because an identifier can't be a bind variable;
    // the order number is bound. With "FECHAR" the call ends in
    // PKG_ORDEM_COMPRA_GADO.FECHAR(:ID_ORDEM_COMPRA_GADO). It runs on the session and does not
    // refresh the rows q has already read.
    void executa(const char* procedimento, int id) {
        s->execute(std::string("BEGIN ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.") + procedimento +
                       "(:ID_ORDEM_COMPRA_GADO); END;",
                   {{"ID_ORDEM_COMPRA_GADO", Value(static_cast<double>(id))}});
    }

    db::Query q;
    db::UpdateSql upd;
};

TEST_F(RegistroOrdemCompra, NewOrderIsStoredWithItsDefaults) {
    q.open();
    q.append();
    // The last value, 3, is the production line checked below. It differs from the 1 that several
    // defaults take, so a mix-up would show.
    PreencheNovaOrdemCompra(q, {1000, hoje(), "ZEMPO", 1, 3});
    // In the list query this description is computed by a package function. A row that was never
    // read has no such result, so the new-order values must supply the text themselves, even
    // before the post.
    EXPECT_EQ(q.fieldByName("Descrição Situação").asString(), "Pendente");
    q.post();
    grava();

    EXPECT_EQ(situacao(1000), "PE");
    EXPECT_EQ(coluna(1000, "tipo_registro").asString(), "C");
    EXPECT_EQ(coluna(1000, "usuario").asString(), "ZEMPO");
    EXPECT_EQ(coluna(1000, "id_linha_producao").asInteger(), 3);
    for (const char* c : {"valor_icms", "peso_morto", "pesar_balanca", "codigo_indice"}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(coluna(1000, c).asInteger(), 1);
    }
    for (const char* c :
         {"valor_total", "funrural_livre", "aliquota_icms", "km_frete", "total_pauta", "cabeca",
          "rastreado", "negociacao_mercado_futuro", "prioridade_solicitacao"}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(coluna(1000, c).asFloat(), 0);
    }
    EXPECT_EQ(coluna(1000, "tipo_frete").asString(), "C");
    EXPECT_EQ(coluna(1000, "tipo_abate").asString(), "P");
    // The purchase, issue, shipping and slaughter dates all start on the day passed in.
    for (const char* c : {"data_compra", "data_emissao", "data_embarque", "data_abate"}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(coluna(1000, c).asFloat(), hoje());
    }
    // A new order is pending, so it must not carry a closing date.
    EXPECT_TRUE(coluna(1000, "data_fechamento").isNull());
}

TEST_F(RegistroOrdemCompra, AStaleCachedRowAppliedAfterATransitionKeepsTheNewState) {
    insereOrdem(1, "PE");
    insereOrdem(2, "FE");
    q.open();

    // Read before the package closes order 1 and approves order 2; the cache still says PE and FE.
    executa("FECHAR", 1);
    executa("APROVAR", 2);
    for (int id : {1, 2}) {
        // The assertion stops the test if the row isn't found; otherwise the edit would fall on
        // whatever row is current.
        ASSERT_TRUE(q.locate("Número Ordem Compra", Value(id)));
        q.edit();
        q.fieldByName("Observação").setAsString("revisada");
        q.post();
    }
    // Two updates go out from rows whose Situação is out of date. If the statement wrote that
    // column, order 1 would fall back from FE to PE and order 2 from AP to FE.
    grava();

    EXPECT_EQ(situacao(1), "FE");
    EXPECT_EQ(coluna(1, "usuario_fechamento").asString(), "ZEMPO");
    EXPECT_FALSE(coluna(1, "data_fechamento").isNull());
    EXPECT_EQ(situacao(2), "AP");
    EXPECT_EQ(coluna(2, "usuario_aprovacao").asString(), "ZEMPO");
    // The remark did arrive, so the states above survived a real update and not a missing one.
    EXPECT_EQ(coluna(1, "observacao").asString(), "revisada");
    EXPECT_EQ(coluna(2, "observacao").asString(), "revisada");
}

TEST_F(RegistroOrdemCompra, MirroredStateInTheCacheIsNotWrittenBack) {
    insereOrdem(1, "FE");
    q.open();
    // A screen mirrors an undone close into the cache; only the package may change the state.
    q.edit();
    q.fieldByName("Situação").setAsString("PE");
    q.fieldByName("Descrição Situação").setAsString("Pendente");
    q.fieldByName("DATA_FECHAMENTO").clear();
    // The stored line is 1. The 9 must stay in the cache, because the update statement does not
    // name this column.
    q.fieldByName("ID_LINHA_PRODUCAO").setAsInteger(9);
    q.fieldByName("DATA_APROVACAO").setAsDateTime(hoje());
    // Of the fields edited here this is the one the update writes. Its arrival shows that the
    // statement ran and left the others out.
    q.fieldByName("Data Abate").setAsDateTime(hoje() + 3);
    q.post();
    grava();
    EXPECT_EQ(situacao(1), "FE");
    EXPECT_TRUE(coluna(1, "data_aprovacao").isNull());
    EXPECT_EQ(coluna(1, "id_linha_producao").asInteger(), 1);
    EXPECT_EQ(coluna(1, "data_abate").asFloat(), hoje() + 3);
}

TEST_F(RegistroOrdemCompra, UpdateWritesTheScreensColumnsByTheirDisplayNames) {
    insereOrdem(1, "PE");
    q.open();
    q.edit();
    // The query returns this column twice, once under its display name and once through C.*. Only
    // the display-named field is edited, so a statement that took the plain-named one would write
    // the old value back.
    q.fieldByName("Quantidade Caminhão").setAsInteger(3);
    q.fieldByName("Código Moeda").setAsInteger(2);
    q.fieldByName("Tipo Frete").setAsString("P");
    // This column has no display name in the query and comes through C.* alone, so the update has
    // to find it under its column name.
    q.fieldByName("JUSTIFICATIVA_CANCELAMENTO").setAsString("sem gado");
    q.fieldByName("Observação Recebimento").setAsString("curral 4");
    q.post();
    grava();
    EXPECT_EQ(coluna(1, "quantidade_caminhao").asInteger(), 3);
    EXPECT_EQ(coluna(1, "codigo_indice").asInteger(), 2);
    EXPECT_EQ(coluna(1, "tipo_frete").asString(), "P");
    EXPECT_EQ(coluna(1, "justificativa_cancelamento").asString(), "sem gado");
    EXPECT_EQ(coluna(1, "observacao_recebimento").asString(), "curral 4");
}

TEST_F(RegistroOrdemCompra, StatementsNameNoPackageColumnAndCarryTheTag) {
    const std::string& modifica = SqlModificaOrdemCompra();
    // The state is searched for as an assignment, with a space before it, so that longer names
    // ending in SITUACAO don't count. The other names may not occur anywhere in the statement.
    for (const char* c : {" SITUACAO = ", "DATA_FECHAMENTO", "USUARIO_FECHAMENTO", "DATA_APROVACAO",
                          "USUARIO_APROVACAO", "ID_LINHA_PRODUCAO"})
        EXPECT_EQ(modifica.find(c), std::string::npos) << c;
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // statement begins with this prefix.
    EXPECT_EQ(modifica.rfind("UPDATE /*PRG# 3356*/ ", 0), 0u);
    EXPECT_EQ(SqlInsereOrdemCompra().rfind("INSERT /*PRG# 3356*/ INTO ", 0), 0u);
    // The insert leaves out the cancellation reason, which the update does write, as the test of
    // display names shows.
    EXPECT_EQ(SqlInsereOrdemCompra().find("JUSTIFICATIVA_CANCELAMENTO"), std::string::npos);
    EXPECT_EQ(SqlExcluiOrdemCompra().rfind("DELETE /*PRG# 3356*/ ", 0), 0u);
}

TEST_F(RegistroOrdemCompra, DeletingAnOrderTakesItsModificationRequestsFirst) {
    insereOrdem(1, "PE");
    insereOrdem(2, "PE");
    // Each order gets one request, one item and one term, all numbered like the order itself. The
    // single bind o fills every place where :o stands.
    for (int ordem : {1, 2}) {
        s->execute(
            "INSERT INTO zempo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) VALUES (:o, "
            ":o)",
            {{"o", ordem}});
        s->execute(
            "INSERT INTO zempo_pec.modifica_oc_item (id_modifica_oc_item, id_modifica_oc, "
            "id_ordem_compra_gado) "
            "VALUES (:o, :o, :o)",
            {{"o", ordem}});
        s->execute(
            "INSERT INTO zempo_pec.modifica_oc_prazo (id_modifica_oc_prazo, id_modifica_oc, "
            "id_ordem_compra_gado) "
            "VALUES (:o, :o, :o)",
            {{"o", ordem}});
    }
    // The query sorts by order number, so order 1 comes first and is the row the next deletion is
    // meant for.
    q.open();
    // Without removing the requests the database refuses, and the cache keeps the deletion.
    q.deleteRecord();
    EXPECT_THROW(q.applyUpdates(), db::Error);
    // Dropping the refused deletion brings order 1 back into the cache, and the locate below
    // depends on that.
    q.cancelUpdates();

    // This works on the session and not through the cache, so it must run before grava sends the
    // deletion of the order.
    ExcluiSolicitacoesModificacao(*s, 1);
    ASSERT_TRUE(q.locate("Número Ordem Compra", Value(1)));
    q.deleteRecord();
    grava();
    // situacao is filled for a stored order, so a null here means that the row is gone.
    EXPECT_TRUE(coluna(1, "situacao").isNull());
    // The one request left is that of order 2: the removal is limited to the order number it is
    // given.
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_pec.modifica_oc").asInteger(), 1);
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_pec.modifica_oc_item").asInteger(), 1);
    EXPECT_EQ(situacao(2), "PE");
}

TEST_F(RegistroOrdemCompra, ApprovalHistoryRows) {
    InsereHistoricoAprovacao(*s, 5, TipoHistoricoAprovacao::Aprovacao);
    InsereHistoricoAprovacao(*s, 5, TipoHistoricoAprovacao::DesfazAprovacao);
    // Only the two types of TipoHistoricoAprovacao are accepted. The refusal must come without a
    // stored row, which the row check further down confirms.
    EXPECT_THROW(InsereHistoricoAprovacao(*s, 5, "FE"), std::invalid_argument);
    auto st = s->prepare(
        "SELECT id_historico_aprovacao_compra, tipo FROM zempo_pec.historico_aprovacao_compra "
        "WHERE id_ordem_compra_gado = 5 ORDER BY 1");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    const int64_t primeiro = st->value(0).asInteger();
    EXPECT_EQ(st->value(1).asString(), "AP");
    ASSERT_TRUE(st->next());
    // The second number must be greater than the first, so that sorting by it gives the order of
    // events.
    EXPECT_GT(st->value(0).asInteger(), primeiro);
    EXPECT_EQ(st->value(1).asString(), "CA");
    EXPECT_FALSE(st->next());

    // The row belongs to the caller's transaction.
    s->startTransaction();
    InsereHistoricoAprovacao(*s, 6, TipoHistoricoAprovacao::Aprovacao);
    s->rollback();
    // Still two rows: the one for order 6 went with the rollback, so the insert doesn't commit on
    // its own.
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM zempo_pec.historico_aprovacao_compra").asInteger(), 2);
}

TEST_F(RegistroOrdemCompra, ApprovalPermissionIsReadByEqualityForTheOrdersCompany) {
    // The name is stored with spaces around it and in mixed case, and it must still equal
    // COMPRADOR.
    s->execute(
        "INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES (' Comprador "
        "', 1)");
    s->execute(
        "INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES ('C_MPRADOR%', "
        "2)");
    s->execute(
        "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (1, 1)");
    s->execute(
        "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (2, 0)");
    struct Caso {
        double empresa;
        const char* usuario;
        bool permissao;
    } casos[] = {
        {1, "COMPRADOR", true},  {1, "comprador", true},   {1, " COMPRADOR ", true},
        {2, "COMPRADOR", false},  // a pattern stored as a user name matches nobody else
        {1, "COMPRA", false},    {1, "COMPRADOR2", false}, {1, "%", false},
        {2, "C_MPRADOR%", true}, {3, "COMPRADOR", false},
    };
    // Names are compared without regard to case or outer spaces, so "comprador" finds ' Comprador
    // '. Under LIKE, the stored C_MPRADOR% would match COMPRADOR in company 2, and a "%" passed in
    // would match everyone in company 1; both must give false.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " company " +
                     std::to_string(static_cast<int>(c.empresa)));
        EXPECT_EQ(PermissaoAprovacao(*s, c.empresa, c.usuario), c.permissao);
    }
    // Company 1 has the parameter at 1 and company 2 at 0. Company 3 has no parameter row, which
    // counts as not in use.
    EXPECT_TRUE(AprovacaoEmUso(*s, 1));
    EXPECT_FALSE(AprovacaoEmUso(*s, 2));
    EXPECT_FALSE(AprovacaoEmUso(*s, 3));
    const CondicoesAprovacao c = LeCondicoesAprovacao(*s, 1, "comprador");
    EXPECT_TRUE(c.aprovacaoEmUso);
    EXPECT_TRUE(c.permissao);
}

TEST_F(RegistroOrdemCompra, EmployeeRightsByUserName) {
    s->execute(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "permissao_ordem_compra_gado, "
        "cancelar_ordem_compra_gado) VALUES (1, 'A', 'USUARIO1', 1, 0)");
    s->execute(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "permissao_ordem_compra_gado, "
        "cancelar_ordem_compra_gado) VALUES (2, 'B', 'usuario1 ', 0, 1)");
    s->execute(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "alterar_valor_negociado) "
        "VALUES (3, 'C', 'USUARIO_', 1)");
    // Both USUARIO1 and 'usuario1 ' match, and their rights add up: the first row gives 1 and 0,
    // the second 0 and 1, so both rights come out true.
    const auto d = LeDireitosFuncionario(*s, "Usuario1");
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(d->permissaoOrdemCompraGado);
    EXPECT_TRUE(d->cancelarOrdemCompraGado);
    EXPECT_FALSE(d->alterarValorNegociado);  // only USUARIO_, which is not a pattern here
    // With LIKE the stored USUARIO_ would match USUARIO2. No match gives an empty result, which a
    // caller can tell from an employee without rights.
    EXPECT_FALSE(LeDireitosFuncionario(*s, "USUARIO2").has_value());
    EXPECT_FALSE(LeDireitosFuncionario(*s, "USUARIO%").has_value());
}

}  // namespace
