/*
 * Holds the SQL and the small rules behind a payee's bank account, as free functions that share no
 * changing state. A search built by SqlPesquisaContaFavorecido yields a key, which
 * LeContaFavorecido turns back into the account's fields; both need the same doFavorecido. The
 * checks return a flag or a message and leave its display to the caller, whereas SaidaBanco shows
 * its own error. For saving, AtualizaContaCadastrada returns Null when the entity has no such
 * account, which is the case CadastraConta covers. No commit is issued here, so the transaction
 * stays with the caller.
 */
#include "purchasing/ContaFavorecido.h"

#include <optional>
#include <string>
#include <string_view>

#include "data/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/text/numbers.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

namespace zempo {

namespace {

using db::Value;

// Null and empty text count alike as "not filled". Text of blanks or a zero counts as filled,
// which is why SaidaBanco tests for bank 0 separately.
bool semValorConta(const Value& v) {
    return v.isNull() || v.asString().empty();
}

// Fragment for a WHERE clause: the statement around it must alias ZEMPO_GER.EMPENHO as P and
// ZEMPO_FIS.CONTA_CONTABIL as C, and bind :CODIGO_EMPRESA. The parentheses around the OR keep the
// company test tied to the conditions before it. If company 5 is a branch of company 1, accounts
// of 5 and of 1 both pass for company 5.
const char* const kCondicaoContaContabil = R"(P.ATIVO = 1
   AND P.TIPO_EMPENHO_FINANCEIRO = 1
   AND ZEMPO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0
   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA
                                  FROM ZEMPO_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))";

// The register's taxpayer number of a search row: the account's payee's, or the rancher's.
const char* cnpjCadastro(bool doFavorecido) {
    // The search and the reading of the chosen row both take the column from here, so the number
    // listed is the number read back. Both statements must therefore keep the aliases CCE and E.
    return doFavorecido ? "CCE.CNPJ_CPF_FAVORECIDO" : "E.CPF_CNPJ";
}

}  // namespace

// ---------------------------------------------------------------- taxpayer numbers

QString MascaraTipoPessoa(db::Session& s, const QString& tipoPessoa) {
    return QString::fromStdString(
        s.selectValue("SELECT DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, 'F', MASCARA_CPF) MASCARA "
                      "FROM ZEMPO.CONFIG_ZEMPO",
                      {{"TIPO_ENTIDADE", Value(tipoPessoa.toStdString())}})
            .asString());
}

QString MascaraCnpjCpf(db::Session& s, const db::Value& entidade, bool porCodigo) {
    // A column name cannot be a bind parameter, so it is joined into the text; it comes from these
    // two constants, while the entity's value is bound.
    const std::string coluna = porCodigo ? "CODIGO_ENTIDADE" : "ID_ENTIDADE";
    return QString::fromStdString(
        s.selectValue("SELECT DECODE(E.TIPO_ENTIDADE, 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) "
                      "MASCARA FROM ZEMPO_VEN.ENTIDADE E CROSS JOIN ZEMPO.CONFIG_ZEMPO C WHERE E." +
                          coluna + " = :ENTIDADE",
                      {{"ENTIDADE", entidade}})
            .asString());
}

void AtualizaTipoFavorecido(db::Session& s, const QString& tipoPessoa, ui::Label& rotulo,
                            db::Field& cnpjCpf) {
    // Everything but "F" is turned into "J" before the mask is read. A blank type therefore gives
    // the caption "CNPJ" and MASCARA_CNPJ, where passing it on unchanged would find no mask.
    const bool fisica = tipoPessoa == "F";
    rotulo.setCaption(fisica ? "CPF" : "CNPJ");
    cnpjCpf.setEditMask(MascaraTipoPessoa(s, fisica ? "F" : "J").toStdString());
}

// ---------------------------------------------------------------- the payee-account search

PesquisaContaFavorecido SqlPesquisaContaFavorecido(bool doFavorecido) {
    // The optional column has to be added to both halves of the UNION ALL, at the same position,
    // because the halves must agree in number of columns. The supplier half has no register id and
    // gives NULL.
    const std::string idConta = doFavorecido ? ",\n               CCE.ID_CONTA_CORRENTE_ENTIDADE "
                                               "\"ID Conta Corrente\""
                                             : "";
    const std::string idFornecedor = doFavorecido ? ",\n               NULL" : "";
    // ROWNUM sits in the outer select so that the numbering runs through both halves. The NOT
    // EXISTS compares digits through NVL because two Nulls are not equal in SQL: without it, an
    // account lacking digits in both tables would be listed twice. It does not test ATIVA, so an
    // inactive register account also keeps the matching supplier account out of the list.
    std::string sql = R"(SELECT ROWNUM "Seq", X.*
  FROM (SELECT /*PRG# 3357*/ CCE.CODIGO_BANCO "Banco",
               B.NOME "Descrição",
               CCE.AGENCIA "Agência",
               CCE.DIGITO_AGENCIA "Dígito Agência",
               CCE.CONTA "Conta",
               CCE.DIGITO_CONTA "Dígito Conta",
               CCE.NOME "Favorecido",
               )" + std::string(cnpjCadastro(doFavorecido)) +
                      R"( "CNPJ/CPF",
               CCE.ID_ENTIDADE "Código Favorecido",
               CCE.TIPO_CONTA "Tipo Conta",
               CCE.TIPO_PESSOA_FAVORECIDO "Tipo Pessoa")" +
                      idConta + R"(,
               'C' || CCE.ID_CONTA_CORRENTE_ENTIDADE "Chave"
          FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE
          JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CCE.ID_ENTIDADE
          LEFT JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO
         WHERE CCE.ATIVA = 1
           AND CCE.ID_ENTIDADE = :ID_ENTIDADE
        UNION ALL
        SELECT F.CODIGO_BANCO,
               B.NOME,
               F.CODIGO_AGENCIA,
               F.DIGITO_AGENCIA,
               F.CONTA_CORRENTE_FORNECEDOR,
               F.DIGITO_CONTA_CORRENTE,
               F.RAZAO_SOCIAL,
               F.CGC,
               F.ID_ENTIDADE,
               F.TIPO_CONTA,
               'J')" + idFornecedor +
                      R"(,
               'F' || F.CODIGO_FORNECEDOR
          FROM ZEMPO_MAT.FORNECEDOR F
          LEFT JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO
         WHERE F.ID_ENTIDADE = :ID_ENTIDADE
           AND F.CODIGO_BANCO IS NOT NULL
           AND NOT EXISTS (SELECT 1
                             FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE C
                            WHERE C.CODIGO_BANCO = F.CODIGO_BANCO
                              AND C.AGENCIA = F.CODIGO_AGENCIA
                              AND NVL(C.DIGITO_AGENCIA, ' ') = NVL(F.DIGITO_AGENCIA, ' ')
                              AND C.CONTA = F.CONTA_CORRENTE_FORNECEDOR
                              AND NVL(C.DIGITO_CONTA, ' ') = NVL(F.DIGITO_CONTA_CORRENTE, ' ')
                              AND C.ID_ENTIDADE = F.ID_ENTIDADE)) X)";
    // The key is the last column, and its position counts "Seq" as 1: eleven data columns follow,
    // which puts "Chave" at 13, or at 14 when "ID Conta Corrente" comes before it. A column added
    // to the select must move both numbers.
    return {std::move(sql), doFavorecido ? 14 : 13};
}

std::optional<ContaFavorecido> LeContaFavorecido(db::Session& s, const db::Value& chave,
                                                 bool doFavorecido) {
    const std::string texto = chave.asString();
    // A key is one letter and a number: "C123" is register account 123 and "F45" is supplier 45.
    // Text too short to hold both, or with another first letter, stands for no row.
    if (texto.size() < 2 || (texto[0] != 'C' && texto[0] != 'F')) return std::nullopt;
    // The rest after the letter must parse as a number; "Cx" ends here without a query.
    const std::optional<double> numero = text::toDouble(std::string_view(texto).substr(1));
    if (!numero) return std::nullopt;
    const Value id(*numero);
    // Both statements return the same eleven columns in the same order, since the result is read
    // by position below. The supplier statement fills the gaps with the constant 'J' as person
    // type and NULL as register id.
    const auto linha = detalhe_oc::primeiraLinha(
        s,
        texto[0] == 'C'
            ? "SELECT CCE.NOME, " + std::string(cnpjCadastro(doFavorecido)) +
                  ", CCE.CODIGO_BANCO, CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA, "
                  "CCE.DIGITO_CONTA, CCE.TIPO_CONTA, CCE.TIPO_PESSOA_FAVORECIDO, CCE.ID_ENTIDADE, "
                  "CCE.ID_CONTA_CORRENTE_ENTIDADE FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE JOIN "
                  "ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CCE.ID_ENTIDADE WHERE "
                  "CCE.ID_CONTA_CORRENTE_ENTIDADE = :ID"
            : std::string("SELECT RAZAO_SOCIAL, CGC, CODIGO_BANCO, CODIGO_AGENCIA, "
                          "DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE, "
                          "TIPO_CONTA, 'J', ID_ENTIDADE, NULL FROM ZEMPO_MAT.FORNECEDOR WHERE "
                          "CODIGO_FORNECEDOR = :ID"),
        {{"ID", id}});
    if (linha.empty()) return std::nullopt;
    // The positions follow the member order of ContaFavorecido, from nome at 0 to idContaCorrente
    // at 10. A change to the struct or to either select has to be made in all three places.
    return ContaFavorecido{linha[0], linha[1], linha[2], linha[3], linha[4], linha[5],
                           linha[6], linha[7], linha[8], linha[9], linha[10]};
}

// ---------------------------------------------------------------- banks

const char* SqlPesquisaBanco() {
    return R"(select /*PRG# 3357*/ codigo_banco "Banco", nome "Nome" from zempo_fin.banco)";
}

void SaidaBanco(db::Query& q, const char* campoBanco, const char* campoNome) {
    // The name is written into the row, so a closed query, or one that is not being edited, is
    // left alone.
    if (!q.active() || !q.isEditing()) return;
    const db::Field& banco = q.fieldByName(campoBanco);
    if (semValorConta(banco.value()) || banco.asFloat() == 0) {
        // The old name is cleared before the message appears, so it does not stay beside a bank
        // code that was refused.
        q.fieldByName(campoNome).setValue(Value());
        ui::messages().error("Este Banco não existe!");
        return;
    }
    q.fieldByName(campoNome).setValue(
        BuscaValor("ZEMPO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco.value()));
}

// ---------------------------------------------------------------- checks

std::optional<RecusaAdiantamento> VerificaDadosFavorecido(db::Session& s, const db::Value& banco,
                                                          const db::Value& favorecido,
                                                          const db::Value& agencia,
                                                          const db::Value& conta) {
    // Leaves erro at its default of false, which makes each refusal of this function a warning.
    auto aviso = [](const char* texto) {
        return std::optional<RecusaAdiantamento>(RecusaAdiantamento{QString::fromUtf8(texto)});
    };
    // The blank test comes first and spares the query when no bank was given. The remaining tests
    // run in a fixed order, so with both the name and the agency missing the user reads about the
    // name.
    if (semValorConta(banco) ||
        s.selectValue("SELECT 1 FROM ZEMPO_FIN.BANCO WHERE CODIGO_BANCO = :BANCO",
                      {{"BANCO", banco}})
            .isNull())
        return aviso("ATENÇÃO: Banco Inexistente ou não informado! ");
    if (semValorConta(favorecido)) return aviso("ATENÇÃO: Nome do Favorecido não informado! ");
    if (semValorConta(agencia)) return aviso("ATENÇÃO: Agência do Favorecido não informada! ");
    if (semValorConta(conta)) return aviso("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
    return std::nullopt;
}

bool ValidaContaFavorecido(db::Session& s, double CodEntidade, double Banco, const QString& Agencia,
                           const QString& Conta) {
    // Looks for an inactive account and succeeds when none turns up, so an account that is not
    // registered at all also passes. A Null ATIVA counts as active here, while the search above
    // lists just those with ATIVA = 1.
    return s
        .selectValue(
            "SELECT 1 FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE JOIN ZEMPO_VEN.ENTIDADE E ON "
            "E.ID_ENTIDADE = CCE.ID_ENTIDADE WHERE NVL(CCE.ATIVA, 1) = 0 AND CCE.CODIGO_BANCO = "
            ":BANCO AND CCE.AGENCIA = :AGENCIA AND CCE.CONTA = :CONTA AND E.ID_ENTIDADE = "
            ":ENTIDADE",
            {{"BANCO", Value(Banco)},
             {"AGENCIA", Value(Agencia.toStdString())},
             {"CONTA", Value(Conta.toStdString())},
             {"ENTIDADE", Value(CodEntidade)}})
        .isNull();
}

const std::string& CondicaoContaContabil() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const std::string condicao = kCondicaoContaContabil;
    return condicao;
}

bool ContaContabilValida(db::Session& s, const db::Value& empenho, double empresa,
                         const char* tag) {
    // The commitment is matched to the chart by its own code (C.CONTA = P.CODIGO_EMPENHO), so one
    // without an account of the same code fails. The tag becomes part of the statement text and is
    // not bound, so it has to be valid SQL right after SELECT, such as a comment.
    return !s.selectValue("SELECT " + std::string(tag) + R"( 1
  FROM ZEMPO_GER.EMPENHO P
  JOIN ZEMPO_FIS.CONTA_CONTABIL C ON C.CONTA = P.CODIGO_EMPENHO
 WHERE P.CODIGO_EMPENHO = :CODIGO_EMPENHO
   AND )" + CondicaoContaContabil(),
                          {{"CODIGO_EMPENHO", empenho}, {"CODIGO_EMPRESA", Value(empresa)}})
                .isNull();
}

QString MensagemContaContabilInvalida() {
    return QStringLiteral(
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
        "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
}

// ---------------------------------------------------------------- register and supplier row

db::Value AtualizaContaCadastrada(db::Session& s, const db::Value& entidade,
                                  const ContaBancaria& conta) {
    // Check digits and ATIVA are not compared, so an inactive account, or one registered with
    // another digit, still counts as found. The order by id makes the choice stable when several
    // rows match.
    const Value id = s.selectValue(
        "SELECT ID_CONTA_CORRENTE_ENTIDADE FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE WHERE "
        "CODIGO_BANCO = :BANCO AND CONTA = :CONTA AND AGENCIA = :AGENCIA AND ID_ENTIDADE = "
        ":ENTIDADE ORDER BY ID_CONTA_CORRENTE_ENTIDADE",
        {{"BANCO", conta.banco},
         {"CONTA", conta.conta},
         {"AGENCIA", conta.agencia},
         {"ENTIDADE", entidade}});
    // A blank number leaves the registered one as it is, and the id is returned either way.
    if (!id.isNull() && !semValorConta(conta.cnpjCpf))
        s.execute(
            "UPDATE ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE SET CNPJ_CPF_FAVORECIDO = :CNPJ "
            "WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID",
            {{"CNPJ", conta.cnpjCpf}, {"ID", id}});
    return id;
}

db::Value CadastraConta(db::Session& s, const db::Value& entidade, const ContaBancaria& conta) {
    // The id is drawn before the insert so that it can be returned without reading the row again.
    // Nothing here looks for an equal account, so calling this without AtualizaContaCadastrada
    // first can ask for a second row of the same account.
    const Value id(ProximoSequencial("ZEMPO_FIN.SQ_CONTA_CORRENTE_ENTIDADE"));
    s.execute(
        "INSERT INTO ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, CODIGO_BANCO, "
        "ID_ENTIDADE, CONTA, AGENCIA, NOME, ATIVA, TIPO, CNPJ_CPF_FAVORECIDO, "
        "TIPO_PESSOA_FAVORECIDO, DIGITO_AGENCIA, DIGITO_CONTA, TIPO_CONTA) VALUES (:ID, :BANCO, "
        ":ENTIDADE, :CONTA, :AGENCIA, :NOME, 1, :TIPO, :CNPJ, :PESSOA, :DIGITO_AGENCIA, "
        ":DIGITO_CONTA, :TIPO_CONTA)",
        {{"ID", id},
         {"BANCO", conta.banco},
         {"ENTIDADE", entidade},
         {"CONTA", conta.conta},
         {"AGENCIA", conta.agencia},
         {"NOME", conta.nome},
         {"TIPO", conta.tipo},
         {"CNPJ", conta.cnpjCpf},
         {"PESSOA", conta.tipoPessoa},
         {"DIGITO_AGENCIA", conta.digitoAgencia},
         {"DIGITO_CONTA", conta.digitoConta},
         {"TIPO_CONTA", conta.tipoConta}});
    return id;
}

void AtualizaTipoPessoaConta(db::Session& s, const db::Value& entidade, const ContaBancaria& conta,
                             const db::Value& tipoPessoa) {
    // Changes every row of the entity with this bank, agency and account, duplicates and inactive
    // ones included, whereas AtualizaContaCadastrada changes a single row by its id.
    s.execute(
        "UPDATE ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = :TIPO_ENTIDADE "
        "WHERE ID_ENTIDADE = :ID_ENTIDADE AND CODIGO_BANCO = :BANCO AND AGENCIA = :AGENCIA AND "
        "CONTA = :CONTA",
        {{"TIPO_ENTIDADE", tipoPessoa},
         {"ID_ENTIDADE", entidade},
         {"BANCO", conta.banco},
         {"AGENCIA", conta.agencia},
         {"CONTA", conta.conta}});
}

const char* SqlAtualizaContaFornecedor() {
    // The caller has to bind the six account fields and the key by these names. Since the key is
    // the entity and not the supplier code, all supplier rows of that entity take the account.
    return "UPDATE ZEMPO_MAT.FORNECEDOR SET CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = "
           ":CODIGO_AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR = "
           ":CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE, "
           "TIPO_CONTA = :TIPO_CONTA WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE";
}

}  // namespace zempo
