/*
 * Queues a settlement e-mail in the database and collects the bytes of a file that a callback
 * writes to a path. The two functions share no state: bytes returned by ArquivoTemporario can be
 * placed in an Anexo, which EnfileiraNotificacao stores as a blob beside the notification row.
 * Nothing is sent here, as the row is written with ENVIADO 0.
 */
#include "purchasing/FilaEmailAcerto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <stdexcept>

#include "data/PastaTemporaria.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace zempo::acerto {

void EnfileiraNotificacao(db::Session& s, const Notificacao& n, const std::vector<Anexo>& anexos) {
    // The queue's rows go in together or not at all.
    db::Transaction unidade(s);
    // The notification goes in before its attachments, which repeat its ID_NOTIFICACAO; that key
    // arrives ready in n, while each attachment draws its own from a sequence.
    s.execute(R"(INSERT INTO ZEMPO.NOTIFICACAO
  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,
   DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES
  (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE,
   :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'ZEMPO_PEC.LOTE_ABATE', 0, :CODIGO_EMPRESA))",
              {{"ID_NOTIFICACAO", db::Value(n.idNotificacao)},
               {"ID_PROCESSO_NOTIFICACAO", db::Value(n.idProcessoNotificacao)},
               {"REMETENTE", db::Value(n.remetente)},
               {"DESTINATARIO", db::Value(n.destinatario)},
               {"ASSUNTO", db::Value(n.assunto)},
               {"MENSAGEM", db::Value(n.mensagem)},
               {"CODIGO_EMPRESA", db::Value(n.codigoEmpresa)}});
    auto st = s.prepare(R"(INSERT INTO ZEMPO.NOTIFICACAO_ANEXO
  (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)
VALUES
  (ZEMPO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO))");
    // One prepared insert serves every attachment, so the three values are bound again on each
    // pass; an empty list leaves just the notification row.
    for (const Anexo& a : anexos) {
        st->bind("ID_NOTIFICACAO", db::Value(n.idNotificacao));
        st->bind("ANEXO", db::Value(db::Blob(a.bytes.begin(), a.bytes.end())));
        st->bind("NOME_ARQUIVO", db::Value(a.nome));
        st->execute();
    }
    unidade.commit();
}

QByteArray ArquivoTemporario(const std::string& nome,
                             const std::function<bool(const std::string& caminho)>& escreve) {
    const QString pasta = QString::fromStdString(PastaTemporariaUsuario());
    // The name is reserved by creating the file; it goes with this object, whatever happens.
    QTemporaryFile arquivo(QDir(pasta).filePath(QString::fromStdString(nome) + ".XXXXXX"));
    arquivo.setAutoRemove(true);
    if (!arquivo.open())
        throw std::runtime_error("Não foi possível criar o arquivo temporário de " + nome + ": " +
                                 arquivo.errorString().toStdString());
    // Closed but not removed, so the name stays reserved while escreve works on the path;
    // fileName() gives the real name only after open() has replaced the XXXXXX.
    arquivo.close();
    const std::string caminho = arquivo.fileName().toStdString();
    if (!escreve(caminho)) throw std::runtime_error("O arquivo " + nome + " não foi gerado.");
    // A separate QFile reads whatever escreve left at the path, even a new file put in place of
    // the reserved one.
    QFile lido(QString::fromStdString(caminho));
    if (!lido.open(QIODevice::ReadOnly))
        throw std::runtime_error("Não foi possível ler o arquivo " + nome + ": " +
                                 lido.errorString().toStdString());
    QByteArray bytes = lido.readAll();
    lido.close();
    // A writer that replaced the file leaves its own name for the object to remove.
    QFile::remove(QString::fromStdString(caminho));
    return bytes;
}

}  // namespace zempo::acerto
