/*
 * Holds the SQL and the database checks behind the editing of a purchase order. One column table
 * yields both the update and the insert text, which ConfiguraUpdateOrdemCompra hands over together
 * with the delete, so a cached record is written from the same field names the list shows. Most
 * other functions work on the caller's session: some read rights or look for dependent rows,
 * others write history, receipts or modification requests. None of them opens a transaction, so
 * joining several calls into one unit of work is up to the caller.
 */
#include "purchasing/rules/OrdemCompraRegistro.h"

#include <stdexcept>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"

namespace zempo {

namespace {
using db::Value;

// The columns the screens write, with the field each one is bound from.
struct Coluna {
    // Joined unquoted into the statements, so it has to be a plain SQL identifier.
    const char* coluna;
    const char* campo;  // the list query's field (a display name or the column itself)
    bool atualiza;      // written by the update statement
    bool insere;        // written by the insert statement
};

// Written by the package only (after the insert): the state and its closing and approval marks.
constexpr bool kPacote = false;

// The single source for both statements: a row's position sets its place in the SET list and in
// the column and value lists. The update rewrites each column marked for it, changed or not, so a
// stale cached value would overwrite a newer one; this is why the negotiation fields, which are
// updatable, are among those RelerOrdemCompra refreshes. The order number and ID_LINHA_PRODUCAO
// are fixed at insert, while the cancellation reason and the negotiation's answer and refusal
// reason can only arrive by update.
const Coluna kColunas[] = {
    {"ID_ORDEM_COMPRA_GADO", "Número Ordem Compra", false, true},
    {"DATA_COMPRA", "Data", true, true},
    {"USUARIO", "Comprador", true, true},
    {"VALOR_TOTAL", "Valor Total", true, true},
    {"SITUACAO", "Situação", kPacote, true},
    {"CODIGO_EMPRESA", "Empresa", true, true},
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL", true, true},
    {"ID_ENTIDADE_ACESSOR", "ID_ENTIDADE_ACESSOR", true, true},
    {"ID_ENTIDADE_PROPRIETARIO", "ID_ENTIDADE_PROPRIETARIO", true, true},
    {"DATA_EMBARQUE", "Data Embarque", true, true},
    {"DATA_ABATE", "Data Abate", true, true},
    {"PESAR_BALANCA", "Pesar Balança", true, true},
    {"PESO_MORTO", "Peso Morto", true, true},
    {"FUNRURAL_LIVRE", "Funrural", true, true},
    {"OBSERVACAO", "Observação", true, true},
    {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS", true, true},
    {"REDUCAO_ICMS", "REDUCAO_ICMS", true, true},
    {"VALOR_ICMS", "VALOR_ICMS", true, true},
    {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNRURAL", true, true},
    {"VALOR_FUNRURAL", "VALOR_FUNRURAL", true, true},
    {"USUARIO_FECHAMENTO", "USUARIO_FECHAMENTO", kPacote, true},
    {"DATA_FECHAMENTO", "DATA_FECHAMENTO", kPacote, true},
    {"DATA_APROVACAO", "DATA_APROVACAO", kPacote, true},
    {"USUARIO_APROVACAO", "USUARIO_APROVACAO", kPacote, true},
    {"DATA_EMISSAO", "DATA_EMISSAO", true, true},
    {"PORCENTAGEM_COMISSAO", "PORCENTAGEM_COMISSAO", true, true},
    {"VALOR_COMISSAO", "VALOR_COMISSAO", true, true},
    {"QUANTIDADE_CAMINHAO", "Quantidade Caminhão", true, true},
    {"KM_FRETE", "KM_FRETE", true, true},
    {"VALOR_TOTAL_FRETE", "VALOR_TOTAL_FRETE", true, true},
    {"TOTAL_PAUTA", "TOTAL_PAUTA", true, true},
    {"CABECA", "CABECA", true, true},
    {"OBSERVACAO_RECEBIMENTO", "Observação Recebimento", true, true},
    {"COMPRA_TRANSFERENCIA", "COMPRA_TRANSFERENCIA", true, true},
    {"CODIGO_INDICE", "Código Moeda", true, true},
    {"TIPO_FRETE", "Tipo Frete", true, true},
    {"SEQUENCIAL_TRANSPORTADORA", "Código Transportadora", true, true},
    {"ID_LINHA_PRODUCAO", "ID_LINHA_PRODUCAO", false, true},
    {"TIPO_ABATE", "TIPO_ABATE", true, true},
    {"PARTICIPA_PROGRAMA_BONUS", "PARTICIPA_PROGRAMA_BONUS", true, true},
    {"CODIGO_FUNCIONARIO", "Código Funcionário", true, true},
    {"DESCONSIDERA_DESPESA_ACESSORIA", "DESCONSIDERA_DESPESA_ACESSORIA", true, true},
    {"RASTREADO", "RASTREADO", true, true},
    {"ID_DESTINO_ABATE", "ID_DESTINO_ABATE", true, true},
    {"NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC", true, true},
    {"ID_ORDEM_COMPRA_INTEGRACAO", "ID_ORDEM_COMPRA_INTEGRACAO", true, true},
    {"PESO_ORIGEM", "PESO_ORIGEM", true, true},
    {"RENDIMENTO_NEGOCIADO", "RENDIMENTO_NEGOCIADO", true, true},
    {"RENDIMENTO_REAL", "RENDIMENTO_REAL", true, true},
    {"QUEBRA_PESO_VIAGEM_CB", "QUEBRA_PESO_VIAGEM_CB", true, true},
    {"QUEBRA_SOBRA_CB", "QUEBRA_SOBRA_CB", true, true},
    {"PREJUIZO_LUCRO_LOTE", "PREJUIZO_LUCRO_LOTE", true, true},
    {"OBSERVACAO_TRANSPORTE", "OBSERVACAO_TRANSPORTE", true, true},
    {"AUMENTO_DIMINUICAO_CUSTO", "AUMENTO_DIMINUICAO_CUSTO", true, true},
    {"ID_ENTIDADE_RESPONSAVEL_ABATE", "ID_ENTIDADE_RESPONSAVEL_ABATE", true, true},
    {"PRIORIDADE_SOLICITACAO", "PRIORIDADE_SOLICITACAO", true, true},
    {"ID_PRECO_ORIGINACAO", "ID_PRECO_ORIGINACAO", true, true},
    {"JUSTIFICATIVA_ACIMA_TABELA", "JUSTIFICATIVA_ACIMA_TABELA", true, true},
    {"ID_PROPRIEDADE_RURAL_RECEB", "ID_PROPRIEDADE_RURAL_RECEB", true, true},
    {"NUMERO_MONIT_TAC_RECEB", "NUMERO_MONIT_TAC_RECEB", true, true},
    {"ID_ENTIDADE_PROPRIETARIO_RECEB", "ID_ENTIDADE_PROPRIETARIO_RECEB", true, true},
    {"NEGOCIACAO_MERCADO_FUTURO", "NEGOCIACAO_MERCADO_FUTURO", true, true},
    {"SITUACAO_NEGOCIACAO_M_FUTURO", "SITUACAO_NEGOCIACAO_M_FUTURO", true, true},
    {"JUSTIFICATIVA_CANCELAMENTO", "JUSTIFICATIVA_CANCELAMENTO", true, false},
    {"RESPOSTA_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO", true, false},
    {"JUSTIFICA_RECUSA_NEGOCIACAO", "JUSTIFICA_RECUSA_NEGOCIACAO", true, false},
};

// A field name as a parameter: plain names as they are, display names quoted.
std::string parametro(const std::string& prefixo, const char* campo) {
    // The prefix belongs inside the quotes, so it is joined before the test. "Data" becomes :Data,
    // while "OLD_" with "Número Ordem Compra" becomes :"OLD_Número Ordem Compra". One space or
    // accented letter is enough to force the quotes, since the bytes of an accented letter fall
    // outside the ranges tested.
    const std::string nome = prefixo + campo;
    for (char c : nome)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return ":\"" + nome + "\"";
    return ":" + nome;
}

// The key as it was read, not as it may stand in the record now; update and delete find their row
// by it.
const std::string kChaveAntiga = parametro("OLD_", "Número Ordem Compra");

// Builds the SET list from the rows marked atualiza. The first line written is "DATA_COMPRA =
// :Data", because the key above it in the table is not updatable, and the next is ", USUARIO =
// :Comprador".
std::string montaModifica() {
    std::string sql = "UPDATE /*PRG# 3356*/ ZEMPO_PEC.ORDEM_COMPRA_GADO SET\n";
    // The flag follows the first column written, not the first row of the table: that row is
    // skipped, and a test on the row index would start the list with a comma.
    bool primeira = true;
    for (const Coluna& c : kColunas) {
        if (!c.atualiza) continue;
        sql += primeira ? "       " : "     , ";
        sql += std::string(c.coluna) + " = " + parametro("", c.campo) + "\n";
        primeira = false;
    }
    return sql + " WHERE ID_ORDEM_COMPRA_GADO = " + kChaveAntiga;
}

// Fills the column list and the value list in the same pass, so the two cannot drift apart in
// order or length when a row is added to the table.
std::string montaInsere() {
    std::string colunas, valores;
    for (const Coluna& c : kColunas) {
        if (!c.insere) continue;
        // Taken before either list grows, so both get the same separator; colunas is empty only
        // for the first column inserted.
        const char* sep = colunas.empty() ? "       " : "     , ";
        colunas += sep + std::string(c.coluna) + "\n";
        valores += sep + parametro("", c.campo) + "\n";
    }
    return "INSERT /*PRG# 3356*/ INTO ZEMPO_PEC.ORDEM_COMPRA_GADO (\n" + colunas + ") VALUES (\n" +
           valores + ")";
}

// The queries handed in select the constant 1, so a null value means that no row matched. A query
// on a nullable column would blur that difference.
bool existe(db::Session& s, const std::string& sql, const db::Binds& binds) {
    return !s.selectValue(sql, binds).isNull();
}

// An order number as the messages show it.
std::string numeroTexto(double numero) {
    return Value(numero).asString();
}

// A field the query does not have is passed over without an error, so the defaults also suit
// queries that carry fewer columns. A misspelt name therefore goes unnoticed.
void define(db::Query& q, const char* campo, const Value& v) {
    if (db::Field* f = q.findField(campo)) f->setValue(v);
}
}  // namespace

// Built on the first call and kept, so the returned reference stays valid while the program runs;
// the same holds for the insert and delete texts.
const std::string& SqlModificaOrdemCompra() {
    static const std::string sql = montaModifica();
    return sql;
}

const std::string& SqlInsereOrdemCompra() {
    static const std::string sql = montaInsere();
    return sql;
}

// Removes the order's own row only; rows of the modification requests are deleted separately by
// ExcluiSolicitacoesModificacao.
const std::string& SqlExcluiOrdemCompra() {
    static const std::string sql =
        "DELETE /*PRG# 3356*/ FROM ZEMPO_PEC.ORDEM_COMPRA_GADO\n WHERE ID_ORDEM_COMPRA_GADO = " +
        kChaveAntiga;
    return sql;
}

const std::string& SqlDescricaoNegociacaoFuturo() {
    // An expression, not a full statement: the query that takes it in must name the order table C
    // and add its own column alias. A null state reads as 'P' and shows "Pendente", as does a code
    // other than 'A' or 'R'. An accepted or refused negotiation without an answer time shows just
    // the word and the dash, because Oracle joins a null as empty text.
    static const std::string sql = R"(CASE NVL(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'P')
                    WHEN 'A' THEN 'Aceita - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'dd/mm/yyyy hh24:mi')
                    WHEN 'R' THEN 'Recusada - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'dd/mm/yyyy hh24:mi')
                    ELSE 'Pendente' END)";
    return sql;
}

// Needed before the query's cached changes are applied. The statements bind by the list's field
// names, so renaming a field in the list query calls for the same change in kColunas.
void ConfiguraUpdateOrdemCompra(db::UpdateSql& upd) {
    upd.modifySql().setText(SqlModificaOrdemCompra());
    upd.insertSql().setText(SqlInsereOrdemCompra());
    upd.deleteSql().setText(SqlExcluiOrdemCompra());
}

// Works by order number and so clears the requests of that order as a whole. Items and terms go
// before MODIFICA_OC, so that no detail row is left pointing at a request already gone.
void ExcluiSolicitacoesModificacao(db::Session& s, double idOrdemCompra) {
    const db::Binds id = {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)}};
    s.execute(
        "DELETE FROM ZEMPO_PEC.MODIFICA_OC_ITEM WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
        id);
    s.execute(
        "DELETE FROM ZEMPO_PEC.MODIFICA_OC_PRAZO WHERE ID_ORDEM_COMPRA_GADO = "
        ":ID_ORDEM_COMPRA_GADO",
        id);
    s.execute(
        "DELETE FROM ZEMPO_PEC.MODIFICA_OC WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO", id);
}

// Sets the starting values of a new record; nothing reaches the database until the record is
// posted and applied. The number must already have been drawn by the caller, since it becomes the
// key of the insert.
void PreencheNovaOrdemCompra(db::Query& q, const NovaOrdemCompra& v) {
    const Value hoje = Value::date(v.dataLocal);
    const Value zero(0), um(1);
    // The number goes into both fields when the query has them: the insert binds the display name,
    // while the plain column is there for code that reads it.
    define(q, "Número Ordem Compra", Value(v.numero));
    define(q, "ID_ORDEM_COMPRA_GADO", Value(v.numero));
    define(q, "Data", hoje);
    define(q, "Comprador", Value(v.usuario));
    define(q, "Valor Total", zero);
    // The state is written by the insert alone; the update leaves SITUACAO out, so later changes
    // come from the package. The description is set beside it so that the list shows the text
    // before the record is read again.
    define(q, "Situação", Value(SituacaoOrdemCompra::Pendente));
    define(q, "Descrição Situação",
           Value(SituacaoOrdemCompra::Descricao(SituacaoOrdemCompra::Pendente)));
    define(q, "Empresa", Value(v.empresa));
    define(q, "ID_LINHA_PRODUCAO", Value(v.linhaProducao));
    for (const char* data : {"DATA_EMISSAO", "Data Embarque", "Data Abate"}) define(q, data, hoje);
    for (const char* flag : {"Pesar Balança", "Peso Morto", "VALOR_ICMS", "Código Moeda"})
        define(q, flag, um);
    for (const char* nulo :
         {"Funrural", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL",
          "KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA", "COMPRA_TRANSFERENCIA",
          "PARTICIPA_PROGRAMA_BONUS", "DESCONSIDERA_DESPESA_ACESSORIA", "RASTREADO",
          "PRIORIDADE_SOLICITACAO", "NEGOCIACAO_MERCADO_FUTURO"})
        define(q, nulo, zero);
    define(q, "Tipo Frete", Value("C"));
    define(q, "TIPO_ABATE", Value("P"));
}

void InsereHistoricoAprovacao(db::Session& s, double idOrdemCompra, std::string_view tipo) {
    // Checked before the statement runs, so an unknown type raises without adding a row. Inside
    // AprovaOrdemCompra that exception also keeps the approval from being committed.
    if (!TipoHistoricoAprovacao::Valido(tipo))
        throw std::invalid_argument("tipo de histórico de aprovação inválido: '" +
                                    std::string(tipo) + "'");
    s.execute(
        "INSERT INTO /*PRG# 3356*/ zempo_pec.historico_aprovacao_compra "
        "(id_historico_aprovacao_compra, id_ordem_compra_gado, tipo) "
        "VALUES (zempo_pec.sq_historico_aprovacao_compra.NEXTVAL, :id_ordem_compra_gado, :tipo)",
        {{"id_ordem_compra_gado", Value(idOrdemCompra)}, {"tipo", Value(std::string(tipo))}});
}

// Both sides are trimmed and put in upper case, so "user1 " matches "USER1". The permission is
// held per company: a row for one company grants nothing in another.
bool PermissaoAprovacao(db::Session& s, double codigoEmpresa, const std::string& usuario) {
    return existe(s,
                  "SELECT 1 FROM ZEMPO_PEC.PERMISSAO_APROVACAO P WHERE P.CODIGO_EMPRESA = :EMPRESA "
                  "AND UPPER(TRIM(P.USUARIO)) = UPPER(TRIM(:USUARIO))",
                  {{"EMPRESA", Value(codigoEmpresa)}, {"USUARIO", Value(usuario)}});
}

// A null parameter counts as 0, and only the value 1 turns approval on.
bool AprovacaoEmUso(db::Session& s, double codigoEmpresa) {
    return s.selectValue(
                "SELECT NVL(APROVACAO_ORDEM_COMPRA, 0) FROM ZEMPO_PEC.PARAMETROS WHERE "
                "CODIGO_EMPRESA = :EMPRESA",
                {{"EMPRESA", Value(codigoEmpresa)}})
               .asInteger() == 1;
}

// The two answers are read independently, so the permission is reported even where the company
// does not use approval; the caller has to combine them.
CondicoesAprovacao LeCondicoesAprovacao(db::Session& s, double codigoEmpresa,
                                        const std::string& usuario) {
    return {AprovacaoEmUso(s, codigoEmpresa), PermissaoAprovacao(s, codigoEmpresa, usuario)};
}

// Gives nullopt when no employee has the user name, which the caller can tell apart from an
// employee without rights.
std::optional<DireitosFuncionario> LeDireitosFuncionario(db::Session& s,
                                                         const std::string& usuario) {
    // An aggregate without GROUP BY returns one row even when nothing matches, so the count, not
    // the presence of a row, tells whether the employee exists. If several rows share the user
    // name, MAX joins their rights: 0 in one and 1 in another gives 1, and the right is granted.
    auto st = s.prepare(
        "SELECT COUNT(*), MAX(NVL(F.PERMISSAO_ORDEM_COMPRA_GADO, 0)), "
        "MAX(NVL(F.PERMITE_ALTERAR_PRECOS_LOTE, 0)), "
        "MAX(NVL(F.CANCELAR_ORDEM_COMPRA_GADO, 0)), MAX(NVL(F.ALTERA_TAB_DESCONTO_GADO, 0)), "
        "MAX(NVL(F.ALTERAR_VALOR_NEGOCIADO, 0)) FROM ZEMPO_RH.FUNCIONARIO F "
        "WHERE UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(:USUARIO))");
    st->bind("USUARIO", Value(usuario));
    st->execute();
    if (st->value(0).asInteger() == 0) return std::nullopt;
    auto concede = [&](int i) { return st->value(i).asInteger() == 1; };
    // Filled by position: the order of the MAX columns in the SELECT must follow the order of the
    // fields in DireitosFuncionario. Index 0 is the count, so the rights start at 1.
    return DireitosFuncionario{concede(1), concede(2), concede(3), concede(4), concede(5)};
}

namespace {
// The column of the query's current row; nullptr when there is none.
const db::Field* campoAtual(const db::Query* q, const char* campo) {
    // Lets the three readers below accept a null pointer, a closed query or an empty one; each
    // then returns its own neutral value.
    if (!q || !q->active() || q->isEmpty()) return nullptr;
    return q->findField(campo);
}
}  // namespace

// A result of 0 may be a stored zero or a missing query, row or field; use ValorDoCampo where the
// difference matters.
int64_t InteiroDoCampo(const db::Query* q, const char* campo) {
    const db::Field* f = campoAtual(q, campo);
    return f ? f->asInteger() : 0;
}

std::string TextoDoCampo(const db::Query* q, const char* campo) {
    const db::Field* f = campoAtual(q, campo);
    return f ? f->asString() : std::string();
}

// Keeps the value in its database type, and gives a Null value when there is no row or no such
// field.
db::Value ValorDoCampo(const db::Query* q, const char* campo) {
    const db::Field* f = campoAtual(q, campo);
    return f ? f->value() : db::Value();
}

// Has none of the guards of the readers above: the query must be open, on a record, and carry the
// field.
double NumeroDaOrdem(const db::Query& ordem) {
    return ordem.fieldByName("Número Ordem Compra").asFloat();
}

// Reads the state from the database rather than from the cached record, so a change made by
// another user counts. Cancelled and calculated orders are refused whatever the flags say.
// habilitaBotaoInclui lifts the refusal for approved and received orders, and a received order is
// refused only when validarRecebimento asks for it.
Verificacao VerificaSituacao(db::Session& s, double idOrdemCompra, bool validarRecebimento,
                             bool habilitaBotaoInclui) {
    auto st = s.prepare(
        "SELECT SITUACAO, NVL(ID_MODIFICA_OC, 0) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO "
        "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    st->bind("ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra));
    st->execute();
    // Tested before the state: an order with a modification request, ID_MODIFICA_OC above 0,
    // passes even if approved or cancelled. An order not yet in the database passes too, which
    // lets a new one be edited before its first save.
    if (!st->hasRow() || st->value(1).asFloat() > 0) return Verificacao::Passou();
    const std::string situacao = st->value(0).asString();
    if (situacao == SituacaoOrdemCompra::Aprovada && !habilitaBotaoInclui)
        return Verificacao::Recusou(
            "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!");
    if (situacao == SituacaoOrdemCompra::Cancelada)
        return Verificacao::Recusou(
            "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!");
    if (situacao == SituacaoOrdemCompra::Calculada)
        return Verificacao::Recusou(
            "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!");
    if (situacao == SituacaoOrdemCompra::Recebida && validarRecebimento && !habilitaBotaoInclui)
        return Verificacao::Recusou(
            "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já "
            "foi "
            "recebida!");
    return Verificacao::Passou();
}

// Passes only when one row joins both ids: a property that exists under another owner is refused
// just like one that does not exist.
Verificacao ValidaPropriedade(db::Session& s, double idPropriedade, double idProprietario) {
    if (existe(
            s,
            "SELECT 1 FROM zempo_pec.propriedade_rural WHERE id_entidade = :id_proprietario "
            "AND id_propriedade_rural = :id_propriedade",
            {{"id_proprietario", Value(idProprietario)}, {"id_propriedade", Value(idPropriedade)}}))
        return Verificacao::Passou();
    return Verificacao::Recusou(
        "ATENÇÃO! A proriedade rural informada não pertence a este produtor.");
}

bool validarOCTerceiro(db::Session& s, std::string_view tipoAbate, double codigoPecuarista) {
    // The rule concerns type "T" alone, and a producer code of 0 counts as not filled in yet; both
    // cases pass without a query. Otherwise the producer needs a warehouse with TERCEIROS = 2 that
    // also has an address row, since the inner join drops warehouses without one.
    if (tipoAbate != "T" || codigoPecuarista == 0) return true;
    return existe(s,
                  "SELECT 1 FROM ZEMPO_MAT.V_ALMOXARIFADO A "
                  "  JOIN ZEMPO_MAT.ENDERECO_ALMOXARIFADO EA "
                  "    ON EA.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                  "  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = A.ID_ENTIDADE_RELACIONADA "
                  " WHERE A.TERCEIROS = 2 AND E.CODIGO_ENTIDADE = :CODIGO_PECUARISTA",
                  {{"CODIGO_PECUARISTA", Value(codigoPecuarista)}});
}

// A lot alone is not enough: at least one weighed carcass of the order must have LIBERADO_ENTRADA
// = 1.
bool VerificaExisteAbate(db::Session& s, double idOrdemCompra) {
    return existe(
        s,
        "SELECT 1 FROM ZEMPO_PEC.LOTE_ABATE L "
        "  JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND C.LIBERADO_ENTRADA = 1",
        {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)}});
}

// Looks only at lots with a closing date, so an order whose lots are all still open gives false.
bool VerificaExisteEscalaAbate(db::Session& s, double idOrdemCompra) {
    return existe(
        s,
        "SELECT 1 FROM ZEMPO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
        "AND L.DATA_FECHAMENTO IS NOT NULL",
        {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)}});
}

// A null CANCELADO is read as 0, so such a settlement counts as live; without the NVL the
// comparison would be unknown and the row would be missed.
bool ValidaSeExistenciaAcerto(db::Session& s, double idOrdemCompra) {
    return existe(
        s,
        "SELECT 1 FROM ZEMPO_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
        "AND NVL(A.CANCELADO, 0) <> 1",
        {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)}});
}

// Takes the property and owner from before the edit and must run before
// AtualizaPecuaristaPropriedadeRecebimentos, which overwrites the pair searched for here. A
// receipt matching only one of the two does not count.
bool ValidaNecessidadeAtualizaRecebimento(db::Session& s, double idOrdemCompra,
                                          double idPropriedadeAnterior, double idEntidadeAnterior) {
    return existe(s,
                  "SELECT 1 FROM ZEMPO_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = "
                  ":ID_ORDEM_COMPRA_GADO "
                  "AND R.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL "
                  "AND R.ID_ENTIDADE_PROPRIETARIO = :ID_ENTIDADE_PROPRIETARIO",
                  {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)},
                   {"ID_PROPRIEDADE_RURAL", Value(idPropriedadeAnterior)},
                   {"ID_ENTIDADE_PROPRIETARIO", Value(idEntidadeAnterior)}});
}

bool ValidaNecessidadeAtualizaNotaFiscal(db::Session& s, double idOrdemCompra) {
    return existe(s,
                  "SELECT 1 FROM ZEMPO_MAT.NOTA_ENTRADA N WHERE N.ID_ORDEM_COMPRA_GADO = "
                  ":ID_ORDEM_COMPRA_GADO",
                  {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)}});
}

// Changes all receipts and producer invoices of the order, including receipts that did not hold
// the earlier property and owner. The two updates belong together, so the caller should hold a
// transaction around them to keep a failure in the second from leaving the first in place.
void AtualizaPecuaristaPropriedadeRecebimentos(db::Session& s, double idOrdemCompra,
                                               double idPropriedade, double idEntidade) {
    const db::Binds binds = {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)},
                             {"ID_PROPRIEDADE_RURAL", Value(idPropriedade)},
                             {"ID_ENTIDADE", Value(idEntidade)}};
    s.execute(
        "UPDATE ZEMPO_PEC.RECEBIMENTO_GADO SET ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL, "
        "ID_ENTIDADE_PROPRIETARIO = :ID_ENTIDADE WHERE ID_ORDEM_COMPRA_GADO = "
        ":ID_ORDEM_COMPRA_GADO",
        binds);
    s.execute(
        "UPDATE ZEMPO_PEC.NOTA_FISCAL_PRODUTOR SET ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL, "
        "ID_ENTIDADE = :ID_ENTIDADE WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
        binds);
}

// Refuses a destination that demands a signature check when the order has receipts but none with
// accepted documents. An unchanged destination, one that is unknown or demands no check, and an
// order without receipts all pass.
Verificacao ValidaDocumentacaoAssinatura(db::Session& s, double idOrdemCompra,
                                         double idDestinoAbate, bool destinoAlterado) {
    if (!destinoAlterado) return Verificacao::Passou();
    auto destino = s.prepare(
        "SELECT NVL(EXIGE_CONFERENCIA_ASSINATURA, 0), SIGLA FROM ZEMPO_PEC.DESTINO_ABATE "
        "WHERE ID_DESTINO_ABATE = :ID_DESTINO_ABATE");
    destino->bind("ID_DESTINO_ABATE", Value(idDestinoAbate));
    destino->execute();
    if (!destino->hasRow() || destino->value(0).asInteger() != 1) return Verificacao::Passou();
    const std::string sigla = destino->value(1).asString();
    // The left join keeps receipts that have no signature row, and NVL counts them as 0. Receipts
    // with 0 and 0 give 0 and are refused; 0 and 1 give 1 and pass. With no receipts the GROUP BY
    // yields no row, hence the null test that follows.
    const Value aceita = s.selectValue(
        "SELECT MAX(NVL(RAS.DOCUMENTACAO_ACEITA, 0)) FROM ZEMPO_PEC.RECEBIMENTO_GADO R "
        "  LEFT JOIN ZEMPO_PEC.RECEBIMENTO_GADO_ASSINATURA RAS "
        "    ON RAS.ID_RECEBIMENTO_GADO_ASSINATURA = R.ID_RECEBIMENTO_GADO_ASSINATURA "
        " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO GROUP BY R.ID_ORDEM_COMPRA_GADO",
        {{"ID_ORDEM_COMPRA_GADO", Value(idOrdemCompra)}});
    if (aceita.isNull() || aceita.asInteger() != 0) return Verificacao::Passou();
    return Verificacao::Recusou(
        "Atenção! Não é permitido informar a Procedência " + sigla + " pois a Ordem de Compra " +
        numeroTexto(idOrdemCompra) +
        " possui Recebimento sem Conferência de Assinatura ou com a Documentação "
        "Recusada.");
}

Verificacao ValidaDocumentacaoAssinatura(db::Session& s, const db::Query& ordem) {
    const db::Field& destino = ordem.fieldByName("ID_DESTINO_ABATE");
    const Value novo = destino.value(), lido = destino.oldValue();
    // Nulls are compared first: both null is the same, one null is a change, and the numbers are
    // compared only when both are present. A destination going from null to 5 therefore counts as
    // altered.
    const bool mesmo =
        novo.isNull() == lido.isNull() && (novo.isNull() || novo.asFloat() == lido.asFloat());
    // A record being inserted has no stored destination to compare with, so its destination is
    // always checked.
    const bool alterado = ordem.state() == db::DataSetState::Insert || !mesmo;
    return ValidaDocumentacaoAssinatura(s, ordem.fieldByName("Número Ordem Compra").asFloat(),
                                        destino.asFloat(), alterado);
}

}  // namespace zempo
