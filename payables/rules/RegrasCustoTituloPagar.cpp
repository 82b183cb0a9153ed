/*
 * Decides whether a payable's cost row may be saved or deleted, and whether the cost rows add up
 * to the payable. Saving runs a fixed sequence of checks in which the first failure throws a
 * Recusa, which the public entry point hands back as a Verificacao. The checks fork on whether the
 * chart of accounts is unified: one side looks at commitments per company, the other at accounts
 * and the cost objects configured for them. Saving also edits the row: it can clear the cost
 * object, and it ends by filling the history key.
 */
#include "payables/rules/RegrasCustoTituloPagar.h"

#include <cctype>
#include <cmath>

#include "data/core/Banco.h"
#include "data/core/ZEMPO.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo {

// POSSUI_OBJETO_CUSTO is a count despite its name, and the cost object is filled only when that
// count is 1: an account with three objects gives 3 and a null object, one with a single object
// gives 1 and that object. MIN merely picks the one row there is. The account may belong to the
// company itself or to one that lists it in FILIAL, so a commitment can return several rows,
// ordered by account key.
const char* const kSqlContaContabilCusto = R"(SELECT /*PRG #4046*/ E.CODIGO_EMPENHO,
       NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,
       (SELECT COUNT(*) FROM ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
         WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,
       CASE WHEN (SELECT COUNT(*) FROM ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1
            THEN (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,
       C.CODIGO_CONTA_CONTABIL,
       C.CONTA,
       O.DESCRICAO
  FROM ZEMPO_GER.EMPENHO E
  JOIN ZEMPO_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO
       AND (C.CODIGO_EMPRESA = :codigo_empresa
            OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZEMPO_FIS.FILIAL F
                                     WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))
  LEFT JOIN ZEMPO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO =
       CASE WHEN (SELECT COUNT(*) FROM ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1
            THEN (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) END
 WHERE E.CODIGO_EMPENHO = :codigo_empenho
 ORDER BY C.CODIGO_CONTA_CONTABIL)";

namespace {

using db::Value;

// The cost objects the session user's employee may use.
const char* const kFuncionario =
    "JOIN ZEMPO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND F.USERNAME "
    "= USER ";

// Not unified: the employee's objects listed with the commitment for the company.
const std::string kSqlEmpenhoUsuario =
    std::string("SELECT COUNT(*) FROM ZEMPO_GER.OBJETO_CUSTO_FUNCIONARIO OCF ") + kFuncionario +
    "JOIN ZEMPO_GER.EMPENHO_CONTA EC ON EC.CODIGO_OBJETO_CUSTO = OCF.CODIGO_OBJETO_CUSTO AND "
    "EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_EMPENHO = :EMPENHO "
    "JOIN ZEMPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO";
// Unified: the employee's active objects configured for an account whose CONTA is the
// commitment.
const std::string kSqlContaUsuario =
    std::string(
        "SELECT COUNT(*) FROM ZEMPO_GER.OBJETO_CUSTO O "
        "JOIN ZEMPO_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = "
        "O.CODIGO_OBJETO_CUSTO ") +
    kFuncionario +
    "JOIN ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON CO.CODIGO_OBJETO_CUSTO = "
    "O.CODIGO_OBJETO_CUSTO "
    "JOIN ZEMPO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL "
    "JOIN ZEMPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA "
    "WHERE O.ATIVO = 1 AND E.CODIGO_EMPENHO = :EMPENHO";

// Here the pair has to be listed for the company, and the commitment has to be active and of
// financial type 1.
const char* const kSqlParNaoUnificado =
    "SELECT COUNT(*) FROM ZEMPO_GER.EMPENHO_CONTA EC JOIN ZEMPO_GER.EMPENHO E ON "
    "E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO WHERE EC.CODIGO_EMPENHO = :EMPENHO AND "
    "EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO AND E.ATIVO = 1 AND "
    "E.TIPO_EMPENHO_FINANCEIRO = 1";
// Unlike its counterpart above, this one filters neither by company nor by active state;
// kSqlContaValida and kSqlObjetoConta test those later.
const char* const kSqlParUnificado =
    "SELECT COUNT(*) FROM ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO JOIN ZEMPO_FIS.CONTA_CONTABIL "
    "C ON C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL WHERE C.CONTA = :EMPENHO AND "
    "CO.CODIGO_OBJETO_CUSTO = :OBJETO";
const char* const kSqlGrupo =
    "SELECT G.TIPO FROM ZEMPO_GER.EMPENHO E JOIN ZEMPO_GER.GRUPO_EMPENHO G ON "
    "G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO";
// This looks at one account by its key, while kSqlParUnificado accepts any account whose CONTA is
// the commitment. An inactive object does not count.
const char* const kSqlObjetoConta =
    "SELECT /*PRG #1754*/ COUNT(*) FROM ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO JOIN "
    "ZEMPO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO WHERE "
    "CO.CODIGO_CONTA_CONTABIL = :CONTA AND CO.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1";
// An account passes only when it has no child accounts and belongs to the company or to one that
// lists it in FILIAL. The commitment has to be active, of financial type 1 and in a group of type
// D or I.
const char* const kSqlContaValida = R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZEMPO_GER.EMPENHO E
  JOIN ZEMPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO
  JOIN ZEMPO_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO
 WHERE E.CODIGO_EMPENHO = :EMPENHO
   AND E.ATIVO = 1
   AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND G.TIPO IN ('D', 'I')
   AND ZEMPO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0
   AND (C.CODIGO_EMPRESA = :EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZEMPO_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)))";

const char* const kMensagemNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
    "Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!";

int64_t contaLinhas(db::Session& s, const std::string& sql, const db::Binds& b) {
    return s.selectValue(sql, b).asInteger();
}

// A query that is absent, closed or empty reads as 0, the same as an account without the feature.
// Callers can therefore use it before any account has been looked up.
int flagConta(const db::Query* q, const char* campo) {
    if (!q || !q->active() || q->isEmpty()) return 0;
    return int(q->fieldByName(campo).asInteger());
}

// The first check that fails ends the sequence; its entry point returns the decision.
[[noreturn]] void recusaCusto(TipoMensagem tipo, std::string texto) {
    throw Recusa(Verificacao::Recusou(std::move(texto), tipo));
}
// This and erroCusto differ only in the kind of message shown; both end the sequence.
[[noreturn]] void avisoCusto(const char* texto) {
    recusaCusto(TipoMensagem::Aviso, texto);
}
[[noreturn]] void erroCusto(const char* texto) {
    recusaCusto(TipoMensagem::Erro, texto);
}

bool campoMudou(const db::Field& f) {
    // The values are compared as text, so assigning a field the value it already had does not
    // count as a change.
    return f.oldValue().asString() != f.value().asString();
}

}  // namespace

// True only when the payable and its invoice both have origin "M", the invoice has an entry date
// and that date is not before the configured start. The start day itself counts: with a start of
// 45000, an entry on 45000 belongs to the invoice and one on 44999 does not. Without a configured
// start no payable qualifies.
bool CustosPertencemNotaEntrada(db::Session& s, const db::Query& titulo) {
    const Value nota = titulo.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    if (nota.isNull() || titulo.fieldByName("ORIGEM").asString() != "M") return false;
    auto st = s.prepare(
        "SELECT /*PRG #1754*/ N.ORIGEM, N.DATA_ENTRADA FROM ZEMPO_MAT.NOTA_ENTRADA N WHERE "
        "N.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    st->bind("NOTA", nota);
    st->execute();
    if (!st->hasRow() || st->value(0).asString() != "M" || st->value(1).isNull()) return false;
    const double entrada = st->value(1).asFloat();
    const Value desde = ValorConfig("Data_Sistema_Custo_NE");
    return !desde.isNull() && desde.asFloat() <= entrada;
}

Verificacao AplicaRegrasExclusaoCustoTituloPagar(db::Session& s, const db::Query& titulo) {
    // Deletion has this one rule, so the decision is returned directly and nothing is thrown.
    if (CustosPertencemNotaEntrada(s, titulo))
        return Verificacao::Recusou(kMensagemNota, TipoMensagem::Erro);
    return Verificacao::Passou();
}

namespace {

void aplicaRegrasGravacaoCusto(const ContextoGravacaoCustoTituloPagar& ctx) {
    db::Query& c = *ctx.custo;
    const db::Query& t = *ctx.titulo;
    // The session comes from the cost query itself, so the checks read through the connection that
    // the row uses.
    db::Session& s = ConexaoDe(c);
    const Value empresa = t.fieldByName("CODIGO_EMPRESA").value();
    const Value empenho = c.fieldByName("CODIGO_EMPENHO").value();
    // The field is read at each call, and a missing object becomes 0. An SQL comparison with null
    // matches no row, while 0 is compared like any other key.
    auto objeto = [&c] {
        const Value o = c.fieldByName("CODIGO_OBJETO_CUSTO").value();
        return o.isNull() ? Value(0) : o;
    };
    const bool temObjeto = !c.fieldByName("CODIGO_OBJETO_CUSTO").isNull();
    // Evaluated at each use, not once, because the verificaContaContabil hook runs partway through
    // the sequence and the count has to be read again after it.
    auto P = [&ctx] { return flagConta(ctx.contaContabil, "POSSUI_OBJETO_CUSTO"); };

    // what the user may use (not under "METODO_C")
    if (ValorConfig("calculo_faturamento").asString() != "METODO_C") {
        // The unified side is more lenient: finding nothing for the user is refused only when the
        // account has more than one cost object. With a count of 3 the row is refused, with 1 or 0
        // it goes on.
        if (!ctx.unificado) {
            if (contaLinhas(s, kSqlEmpenhoUsuario, {{"EMPRESA", empresa}, {"EMPENHO", empenho}}) ==
                0)
                avisoCusto("Empenho Inexistente ou não permitido para o usuário!");
        } else if (contaLinhas(s, kSqlContaUsuario, {{"EMPENHO", empenho}}) == 0 && P() > 1) {
            avisoCusto("Conta Contábil Inexistente ou não permitida para o usuário!");
        }
        if (temObjeto) {
            if (!ctx.unificado) {
                // The extra condition is appended to the SQL text. That works because
                // kSqlEmpenhoUsuario ends inside a join condition and kSqlContaUsuario inside a
                // WHERE; a GROUP BY or ORDER BY added to either would break it.
                if (contaLinhas(
                        s, kSqlEmpenhoUsuario + " AND OCF.CODIGO_OBJETO_CUSTO = :OBJETO",
                        {{"EMPRESA", empresa}, {"EMPENHO", empenho}, {"OBJETO", objeto()}}) == 0)
                    avisoCusto("Objeto Custo Inexistente ou não permitido para o usuário!");
            } else if (contaLinhas(s, kSqlContaUsuario + " AND O.CODIGO_OBJETO_CUSTO = :OBJETO",
                                   {{"EMPENHO", empenho}, {"OBJETO", objeto()}}) == 0 &&
                       P() > 1) {
                avisoCusto(
                    "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado "
                    "para a conta, verifique no Plano de Contas Unificado, aba Objeto Custo!");
            }
        }
    }
    // the commitment and cost object pair
    if (!ctx.unificado) {
        // This runs for rows without a cost object too, with 0 bound in its place, so such a row
        // passes only if the pair is listed under 0.
        if (contaLinhas(s, kSqlParNaoUnificado,
                        {{"EMPENHO", empenho}, {"EMPRESA", empresa}, {"OBJETO", objeto()}}) == 0)
            avisoCusto("Empenho não cadastrado ou não permitido para o objeto de custo!");
    } else if (contaLinhas(s, kSqlParUnificado, {{"EMPENHO", empenho}, {"OBJETO", objeto()}}) ==
                   0 &&
               P() > 1) {
        avisoCusto("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    }
    // the cost object is one the user may use
    if (temObjeto) {
        // The same test as in the block above, but outside the "METODO_C" condition. Under other
        // settings a row that gets here has already passed it, so this is what enforces the user's
        // cost objects under "METODO_C".
        const bool ok =
            !ctx.unificado
                ? contaLinhas(s, kSqlEmpenhoUsuario + " AND OCF.CODIGO_OBJETO_CUSTO = :OBJETO",
                              {{"EMPRESA", empresa}, {"EMPENHO", empenho}, {"OBJETO", objeto()}}) >
                      0
                : contaLinhas(s, kSqlContaUsuario + " AND O.CODIGO_OBJETO_CUSTO = :OBJETO",
                              {{"EMPENHO", empenho}, {"OBJETO", objeto()}}) > 0;
        if (!ok && (!ctx.unificado || P() > 1))
            avisoCusto("Objeto Custo não cadastrado ou não permitido para o usuário!");
    }
    // the commitment's group is one of expenses or of non-operating items
    const std::string grupo = s.selectValue(kSqlGrupo, {{"EMPENHO", empenho}}).asString();
    if (grupo != "D" && grupo != "I")
        erroCusto(
            "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
            "Operacionais' !");
    // the minimum term from emission to due date, unless the due date was released
    {
        // Both start at 0, so a local company with no parameters row has no minimum of its own.
        double minimo = 0, dias = 0;
        auto st = s.prepare(
            "SELECT NVL(P.DIAS_MINIMO_VENCIMENTO, 0), TRUNC(:VENCIMENTO) - TRUNC(:EMISSAO) FROM "
            "ZEMPO_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :LOCAL");
        st->bind("VENCIMENTO", t.fieldByName("DATA_VENCIMENTO").value());
        st->bind("EMISSAO", t.fieldByName("DATA_EMISSAO").value());
        st->bind("LOCAL", t.fieldByName("CODIGO_EMPRESA_LOCAL").value());
        st->execute();
        if (st->hasRow()) {
            minimo = st->value(0).asFloat();
            dias = st->value(1).asFloat();
        }
        // A minimum set for the commitment replaces the company's, and -1 stands for none. If
        // several are set the smallest wins. The lookup goes through the stored payable and its
        // CODIGO_EMPRESA, while the query above uses the local company, so a payable not yet
        // stored finds none.
        const double porEmpenho =
            s.selectValue(
                 "SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM ZEMPO_FIN.PARAMETROS_EMPENHO "
                 "PE JOIN ZEMPO_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO JOIN "
                 "ZEMPO_FIN.TITULO_PAGAR T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE "
                 "T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND PE.CODIGO_EMPENHO = :EMPENHO",
                 {{"CHAVE", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()},
                  {"EMPENHO", empenho}})
                .asFloat();
        // Zero counts as a setting and switches the check off. With 10 days for the company and 5
        // for the commitment, a term of 7 days passes; with no commitment setting it is too short.
        if (porEmpenho >= 0) minimo = porEmpenho;
        // A term equal to the minimum is accepted.
        if (minimo > 0 && dias < minimo) {
            std::string usuario = UsuarioBanco();
            for (char& ch : usuario) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            const Value venc = t.fieldByName("DATA_VENCIMENTO").value();
            // A short term is refused only when this returns 0. The release is looked up by
            // number, user, company, supplier and due date, and a missing due date is passed as 0.
            if (VerificaLiberacaoVencimentoPagar(t.fieldByName("NUMERO_TITULO").asString(), usuario,
                                                 empresa.asFloat(),
                                                 t.fieldByName("CODIGO_FORNECEDOR").asFloat(),
                                                 venc.isNull() ? 0 : venc.asFloat()) == 0)
                recusaCusto(TipoMensagem::Informacao, "O prazo de vencimento deve ser maior que " +
                                                          Value(minimo).asString() + " dias!");
        }
    }
    // the unified chart of accounts
    if (ctx.unificado) {
        // The hook has to run before the tests below, which read the account query as it stands
        // afterwards.
        if (ctx.verificaContaContabil) ctx.verificaContaContabil(empenho);
        // Stricter than the earlier tests, which let an account with a single object through: from
        // one object upwards the row's object has to be configured for this account and be active.
        // A row without an object is looked up as 0.
        if (P() >= 1) {
            const Value contaContabil =
                ctx.contaContabil && ctx.contaContabil->active() && !ctx.contaContabil->isEmpty()
                    ? ctx.contaContabil->fieldByName("CODIGO_CONTA_CONTABIL").value()
                    : Value();
            if (contaLinhas(s, kSqlObjetoConta, {{"CONTA", contaContabil}, {"OBJETO", objeto()}}) ==
                0)
                erroCusto(
                    "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                    "Rateio! ");
        }
        // An account without cost centres keeps no cost object, so it is cleared. This comes after
        // the check above, which therefore still judges the object that was entered.
        if (flagConta(ctx.contaContabil, "POSSUI_CENTRO_CUSTO") == 0 &&
            !c.fieldByName("CODIGO_OBJETO_CUSTO").isNull())
            c.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        if (!c.fieldByName("CODIGO_EMPENHO").isNull() &&
            contaLinhas(s, kSqlContaValida, {{"EMPENHO", empenho}, {"EMPRESA", empresa}}) == 0)
            erroCusto(
                "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                "configurá-la no cadastro de Plano de Contas! ");
    }
    // rows that belong to the entry invoice
    if (CustosPertencemNotaEntrada(s, t)) {
        // A new row is refused outright. An edit is refused only if the commitment or the cost
        // object differs from its old value, so changes to other fields go on. An object cleared
        // just above counts as a change.
        const bool inserindo = c.state() == db::DataSetState::Insert;
        if (inserindo || campoMudou(c.fieldByName("CODIGO_EMPENHO")) ||
            campoMudou(c.fieldByName("CODIGO_OBJETO_CUSTO")))
            erroCusto(kMensagemNota);
    }
    // the history's key from its code
    const std::string codigo = c.fieldByName("CODIGO_HISTORICO").asString();
    // An empty code is looked up as 0. When no history matches, the result is null and the key is
    // set to null, replacing any earlier one. As the last step, it runs only for a row that has
    // passed every check.
    const Value historico =
        s.selectValue("SELECT ID_HISTORICO FROM ZEMPO_FIS.HISTORICO WHERE CODIGO_HISTORICO = :C",
                      {{"C", Value(codigo.empty() ? 0.0 : db::strToFloat(codigo))}});
    c.fieldByName("ID_HISTORICO").setValue(historico);
}

}  // namespace

// Decide runs the sequence and turns a thrown Recusa into the returned decision, so callers test a
// result instead of catching.
Verificacao AplicaRegrasGravacaoCustoTituloPagar(const ContextoGravacaoCustoTituloPagar& ctx) {
    return Decide([&] { aplicaRegrasGravacaoCusto(ctx); });
}

ConferenciaRateio ConfereRateio(db::Session& s, const db::Query& titulo) {
    ConferenciaRateio r;
    const double valor = titulo.fieldByName("VALOR").asFloat();
    // A payable of zero value, or one whose species does not require the distribution, returns the
    // result as constructed, with neither total worked out.
    if (valor == 0) return r;
    const Value obrigatorio = s.selectValue(
        "SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM ZEMPO_FIN.ESPECIE_TITULO WHERE "
        "CODIGO_ESPECIE = :ESPECIE",
        {{"ESPECIE", titulo.fieldByName("CODIGO_ESPECIE").value()}});
    if (obrigatorio.isNull() || obrigatorio.asInteger() != 1) return r;
    // The total comes from the table, so cost rows still being edited are not counted until they
    // are stored. With no rows it is 0, which does not match a payable of, say, 10.00.
    const double soma =
        s.selectValue(
             "SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR WHERE "
             "SEQUENCIAL_TITULO_PAGAR = :CHAVE",
             {{"CHAVE", titulo.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}})
            .asFloat();
    r.soma = db::formatFloat("##,###,###,##0.00", soma);
    r.valor = db::formatFloat("##,###,###,##0.00", valor);
    // The two formatted texts are compared, not the doubles, so a difference below the two
    // decimals, such as 0.1 + 0.2 against 0.3, does not count as a mismatch.
    r.confere = r.soma == r.valor;
    return r;
}

// Shows the very texts that ConfereRateio compared, so the two amounts in a mismatch message look
// different to the reader too. It suits a result where both were filled in.
std::string MensagemRateio(const ConferenciaRateio& c) {
    return "O total do rateio custo ( " + c.soma + " ) não confere com o \r\nvalor do título ( " +
           c.valor + " ) !";
}

}  // namespace zempo
