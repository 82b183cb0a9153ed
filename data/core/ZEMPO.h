#pragma once
// Helper routines every screen and every rule uses, none of which knows a screen: single values
// read from the ERP database, configuration switches, sequences, the server clock, the
// session's user and company, the audit row, key lists handed to the server through
// ZEMPO.CLAUSULA_IN, rewrites of SQL texts and checks of texts. The routines that need widgets
// or images (the company's name and logo, the workstation's name, the controls of a form) are
// in data/ZEMPO.h, which includes this header.
//
// Each database routine runs a statement of its own on the connection of the alias
// "Data_Base" (opening it when it is closed) and frees it before it returns; a database
// failure reaches the caller unless the routine says otherwise.
//
// SQL assembled from arguments: the table, column and condition texts of BuscaValor /
// BuscaValores, the column of ValorConfig and the sequence of ProximoSequencial are the
// callers' constants, never text typed by a user. A value from outside goes in as a bound
// parameter (BuscaValor's parametros).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/value.h"

namespace zempo::db {
class Query;
class Params;
}  // namespace zempo::db

namespace zempo {

// Set by the create handler of every list form, never reset: GravaLogAuditoria writes only
// while it is set.
extern bool LogAuditoriaAtivo;

// ---- reading values

// "SELECT " campo " FROM " tabela " WHERE " campoChave " = :1", plus a second line
// "AND (" condicao ")" when condicao is not empty. :1 is the key converted to text; parametros
// binds further named parameters of the condition. The first column of the first row; Null
// when there is no row.
db::Value BuscaValor(const std::string& tabela, const std::string& campo,
                     const std::string& campoChave, const std::string& condicao,
                     const db::Value& chave, const db::Binds& parametros = {});

// As BuscaValor, the key bound with its own type. One input-output parameter per column of the
// first row (the column's name and type, its value as text; Null stays empty), or nullptr when
// there is no row.
std::unique_ptr<db::Params> BuscaValores(const std::string& tabela, const std::string& campos,
                                         const std::string& campoChave, const std::string& condicao,
                                         const db::Value& chave, const db::Binds& parametros = {});

// A column of the single row of ZEMPO.CONFIG_ZEMPO; Null when the table has no row.
db::Value ValorConfig(const std::string& coluna);

// The server's date and time (SYSDATE) as a day number.
double DataServidor();
// The session's database user and its numeric id.
std::string UsuarioBanco();
int64_t CodigoUsuarioBanco();
// The session's company (ZEMPO.PKG_ZEMPO.Get_Empresa).
int64_t EmpresaAtual();
// The ativa flag of an entity; 0 when there is no such entity.
int64_t EntidadeAtiva(double idEntidade);
// Whether an API whose name contains nomeApi (any case) has a URL and a resource of that name.
bool IntegracaoApiDisponivel(const std::string& nomeApi, const std::string& nomeRecurso);
// zempo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar for a payable; non-zero when a release of
// the shorter due date exists.
int64_t VerificaLiberacaoVencimentoPagar(const std::string& numeroTitulo,
                                         const std::string& usuarioLiberado, double codigoEmpresa,
                                         double codigoFornecedor, double dataVencimento);

// ---- writing and keys

// The next value of a sequence (the name trimmed). A sequence that does not exist fails with
// "Sequence " + name + " não existe!"; any other failure reaches the caller as it is.
double ProximoSequencial(const std::string& sequencia);

// Writes one row into ZEMPO.LOG_ZEMPO (user, date, form, action, remark) when the switch
// ativa_log_auditoria is 0, the session user is not "ZEMPO" and LogAuditoriaAtivo is set. The
// row joins the caller's open transaction, or commits at once when there is none; a failure of
// the insert itself is ignored.
void GravaLogAuditoria(const std::string& observacao, const std::string& acao,
                       const std::string& form);

// The key lists of ZEMPO.CLAUSULA_IN (private to the session).
void LimpaClausulaIn(int chave);
// A number goes into NUMERO, a date into DATA, a text into CARACTER, each bound as text; any
// other value (Null, a blob, a Boolean) fails with "Tipo de dado inválido!" and writes nothing.
void InsereClausulaIn(int chave, const db::Value& valor);
void InsereClausulaIn(int chave, bool valor);

// A new query on the alias with the SQL, opened; the caller owns it.
std::unique_ptr<db::Query> AbreConsulta(const std::string& sql);

// ---- texts and SQL texts

// Every occurrence replaced, case-sensitive, left to right; replacements are not searched
// again; an empty search leaves the text unchanged.
std::string SubstituiTexto(const std::string& texto, const std::string& busca,
                           const std::string& troca);
// SubstituiTexto on every line of the query's SQL.
void SubstituiTextoSQL(db::Query& query, const std::string& busca, const std::string& troca);

// Switches the optional blocks of tagged SQL on or off. For a tag T a block is written
// switched off as "/*T(R)" ... "T(R)*/" (a comment, its parameter markers written "::") or
// switched on as "/*T(I)*/" ... "/*T(F)*/" (live SQL, markers ":"). Every block of each tag is
// switched; a start marker without an end marker after it stops the rewrite of that tag there.
void AlternaBlocosSQL(db::Query& query, const std::vector<std::string>& tags, bool ligar);
// The same on a text.
std::string AlternaBlocosTexto(const std::string& sql, const std::vector<std::string>& tags,
                               bool ligar);

// Blanks and control characters at both ends removed (the original's Trim).
std::string Aparado(const std::string& texto);

template <class T>
T Iif(bool condicao, T seVerdadeiro, T seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}

// Empty (after trimming) is valid; else local part "@" domain of valid characters, a domain of
// at least 5 characters with a dot before its last two positions.
bool EmailValido(const std::string& endereco);
// Every character is "-", ".", a digit, an ASCII letter or "_" (an empty text is valid).
bool CaracteresValidos(const std::string& texto);
// Whether the query's current record has changes: a modified blob field; while editing, a
// field whose new value's text differs from its old value's; while inserting, a field that is
// not Null. False for a missing, closed or empty query.
bool RegistroAlterado(const db::Query* query);

}  // namespace zempo
