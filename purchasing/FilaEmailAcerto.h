#pragma once
// The e-mail queue of the settlement statement: one row of ZEMPO.NOTIFICACAO and its
// attachments in ZEMPO.NOTIFICACAO_ANEXO, written together or not at all, and the weighing-list
// files the e-mail attaches, passed through the user's private temporary folder and removed
// once read.
#include <QByteArray>
#include <functional>
#include <string>
#include <vector>

namespace zempo::db {
class Session;
}

namespace zempo::acerto {

struct Anexo {
    std::string nome;  // NOME_ARQUIVO
    QByteArray bytes;  // ANEXO
};

// The row of ZEMPO.NOTIFICACAO: an e-mail (TIPO 'E') of the table ZEMPO_PEC.LOTE_ABATE (CHAVE 0)
// not sent yet, created today by the session user.
struct Notificacao {
    double idNotificacao = 0;  // from ZEMPO.SQ_NOTIFICACAO
    double idProcessoNotificacao = 0;
    std::string remetente;
    std::string destinatario;
    std::string assunto;
    std::string mensagem;
    double codigoEmpresa = 0;
};

// Writes the row and then each attachment (its key from ZEMPO.SQ_NOTIFICACAO_ANEXO) in one
// transaction, committed at the end (inside a transaction the caller holds, a savepoint of it).
// Any failure undoes every row written here and reaches the caller.
void EnfileiraNotificacao(db::Session& s, const Notificacao& n, const std::vector<Anexo>& anexos);

// A file written by `escreve` under a unique name in the user's private temporary folder (the
// name starting with `nome`), read and removed, also when writing or reading fails. escreve
// gets the path and answers whether it wrote the file; false, or a file that cannot be read,
// throws std::runtime_error naming `nome`.
QByteArray ArquivoTemporario(const std::string& nome,
                             const std::function<bool(const std::string& caminho)>& escreve);

}  // namespace zempo::acerto
