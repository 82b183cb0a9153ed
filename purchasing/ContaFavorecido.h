#pragma once
// The payee's bank account as the order's screens handle it: the advance dialog and the
// payee-account dialog of the tab "Contas Bancárias" share these routines, each over its own
// query and field names. They cover the masks of a taxpayer number, the payee-account search
// of the rancher and reading its chosen row back, the bank lookup, the checks of a payee's
// account, the writes to the rancher's account register and to his supplier row, and the
// commitment rule of the unified chart of accounts.
#include <QString>
#include <optional>
#include <string>

#include "platform/db/value.h"

namespace zempo::db {
class Field;
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::ui {
class Label;
}

namespace zempo {

// ---- taxpayer numbers

// The edit mask of a taxpayer number: MASCARA_CNPJ for a legal person ('J'), MASCARA_CPF for a
// natural person ('F') of ZEMPO.CONFIG_ZEMPO; empty for another type.
QString MascaraTipoPessoa(db::Session& s, const QString& tipoPessoa);
// The mask of an entity's own person type, by ID_ENTIDADE (porCodigo: by CODIGO_ENTIDADE).
QString MascaraCnpjCpf(db::Session& s, const db::Value& entidade, bool porCodigo = false);
// The payee type chosen ('F' natural person, anything else legal): rotulo reads "CPF" or
// "CNPJ" and the taxpayer-number field takes that type's mask.
void AtualizaTipoFavorecido(db::Session& s, const QString& tipoPessoa, ui::Label& rotulo,
                            db::Field& cnpjCpf);

// ---- the payee-account search

// The search over the rancher's accounts (:ID_ENTIDADE): his active register accounts and, once,
// the account of his supplier row when no register account of his has the same bank, agency,
// account and digits. Numbered "Seq" by ROWNUM; every row carries its key in the last column,
// which is the result column: "C" and the register account's id, or "F" and the supplier code.
// doFavorecido: the taxpayer number shown is the register account's payee's (the payee-account
// tab, which also lists "ID Conta Corrente"); otherwise the rancher's own.
struct PesquisaContaFavorecido {
    std::string sql;
    int colunaChave;
};
PesquisaContaFavorecido SqlPesquisaContaFavorecido(bool doFavorecido);

// The row a key of that search stands for, read again from the register or the supplier row.
struct ContaFavorecido {
    db::Value nome, cnpjCpf, banco, agencia, digitoAgencia, conta, digitoConta, tipoConta,
        tipoPessoa, idEntidade;
    db::Value idContaCorrente;  // Null for the supplier row's account
};
// Empty for a key that stands for no row.
std::optional<ContaFavorecido> LeContaFavorecido(db::Session& s, const db::Value& chave,
                                                 bool doFavorecido);

// ---- banks

// "select /*PRG# 3357*/ codigo_banco "Banco", nome "Nome" from zempo_fin.banco" (result
// column 1).
const char* SqlPesquisaBanco();
// Leaving a bank edit of a row being edited: an empty bank or bank 0 clears the bank name and
// shows the error "Este Banco não existe!"; otherwise the name is the bank's NOME.
void SaidaBanco(db::Query& q, const char* campoBanco, const char* campoNome);

// ---- checks

// A refused payee or advance: the message and whether it is an error (else a warning).
struct RecusaAdiantamento {
    QString mensagem;
    bool erro = false;
};

// The payee's bank must exist, and his name, agency and account be filled; the first refusal
// (a warning) is returned.
std::optional<RecusaAdiantamento> VerificaDadosFavorecido(db::Session& s, const db::Value& banco,
                                                          const db::Value& favorecido,
                                                          const db::Value& agencia,
                                                          const db::Value& conta);

// True when the entity has no inactive account with that bank, agency and account. A database
// failure is raised.
bool ValidaContaFavorecido(db::Session& s, double CodEntidade, double Banco, const QString& Agencia,
                           const QString& Conta);

// The condition that a commitment (ZEMPO_GER.EMPENHO P) is an active financial one and an
// account without children (ZEMPO_FIS.CONTA_CONTABIL C) of the company :CODIGO_EMPRESA or of a
// company it is a branch of.
const std::string& CondicaoContaContabil();
// The commitment meets that condition for the company (tag: the statement's program tag).
bool ContaContabilValida(db::Session& s, const db::Value& empenho, double empresa, const char* tag);
// The refusal of a commitment that does not.
QString MensagemContaContabilInvalida();

// ---- the rancher's register and supplier row

// A payee's account as a screen holds it.
struct ContaBancaria {
    db::Value banco, agencia, digitoAgencia, conta, digitoConta, tipoConta, nome, cnpjCpf,
        tipoPessoa;
    db::Value tipo;  // the kind of advance the account serves; Null when none
};
// The entity's register account of that bank, agency and account (its id), Null when it has
// none. A found account takes the taxpayer number when one is given; its name stays.
db::Value AtualizaContaCadastrada(db::Session& s, const db::Value& entidade,
                                  const ContaBancaria& conta);
// Registers the account as a new active account of the entity; its id.
db::Value CadastraConta(db::Session& s, const db::Value& entidade, const ContaBancaria& conta);
// The register account of that bank, agency and account takes the person type; the entity's
// other accounts may belong to other payees and keep theirs.
void AtualizaTipoPessoaConta(db::Session& s, const db::Value& entidade, const ContaBancaria& conta,
                             const db::Value& tipoPessoa);
// The modify statement of the supplier row's bank account, keyed by :OLD_ID_ENTIDADE.
const char* SqlAtualizaContaFornecedor();

}  // namespace zempo
