// The settlement e-mail: the queue row's columns with the subject and body filled, its
// attachments in order (the statement's PDF, then the "LAYOUT_H" PDF or one text list per lot in
// ascending order), the rancher's own and personal addresses joined by ";", the refusals that
// write nothing (no sender, no recipient, no notification process 8), a failing attachment that
// leaves no row at all, and no file left behind in the temporary or the current folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/PastaTemporaria.h"
#include "data/ZEMPO.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/widgets.h"
#include "purchasing/FilaEmailAcerto.h"
#include "tests/purchasing/reports/acerto_fixture.h"
#include "tests/support/testdb.h"

namespace zempo::relatorios_test {
namespace {

using db::Value;

// Runs the sending against a real queue table. The constructor prepares the senders, recipients
// and texts and records which files exist; `envia` sends, `anexos` and `anexo` read back what was
// queued, and `recusa` checks a refusal from end to end. State is shared through the database, the
// recorded messages and the two folders, so a test that sends more than once clears the messages
// and the queue itself.
class EmailAcertoTest : public AcertoTest {
protected:
    // The private temporary folder and the current folder are the user's and the process's:
    // other tests running at the same time write there too. Each test gets folders of its own,
    // so "nothing left behind" sees only this test's files.
    EmailAcertoTest()
        : m_tmpdirAntes(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""),
          m_tinhaTmpdir(std::getenv("TMPDIR") != nullptr) {
        ::setenv("TMPDIR", m_tmp.path().c_str(), 1);
        m_cwdAntes = QDir::currentPath();
        // The folder has to exist before the process can move into it.
        QDir().mkpath(QString::fromStdString(m_tmp.file("cwd")));
        QDir::setCurrent(QString::fromStdString(m_tmp.file("cwd")));
        // Process 8 has two texts, and the first has neither subject nor message; the queue row
        // test expects the second one's. The rancher gets two addresses in one field, parted by a
        // comma, one personal address, and one of type 'CO' that must not receive the e-mail.
        for (const char* s : {
                 "INSERT INTO zempo.processo_notificacao (id_processo_notificacao, descricao, "
                 "remetente_default) VALUES (8, 'ACERTO', 'acerto@frigorifico.com.br')",
                 "INSERT INTO zempo.auto_texto (id_auto_texto, nome, id_processo_notificacao) "
                 "VALUES (1, 'AVISO DE PROPRIEDADE BLOQUEADA', 8)",
                 "INSERT INTO zempo.auto_texto (id_auto_texto, nome, id_processo_notificacao, "
                 "assunto, mensagem) VALUES (2, 'ACERTO', 8, 'Acerto <DATA_ABATE> - "
                 "<NOME_FANTASIA_EMPRESA> <CIDADE_EMPRESA>/<UF_EMPRESA> <UF_EMPRESA>', 'Prezado "
                 "<NOME_PECUARISTA>, acerto do abate de <DATA_ABATE>.')",
                 "UPDATE zempo_fis.empresa SET nome_fantasia = 'BOI DOURADO', e_mail_comprador = "
                 "'compras@frigorifico.com.br'",
                 "UPDATE zempo_ven.entidade SET e_mail = 'jose@fazenda.com.br,jc@gmail.com' WHERE "
                 "id_entidade = 101",
                 "INSERT INTO zempo_ven.entidade_email (id_entidade_email, id_entidade, e_mail, "
                 "tipo) VALUES (1, 101, 'santahelena@gmail.com', 'PE')",
                 "INSERT INTO zempo_ven.entidade_email (id_entidade_email, id_entidade, e_mail, "
                 "tipo) VALUES (2, 101, 'contador@escritorio.com.br', 'CO')",
             })
            executa(s);
        carcaca({1, 11, 140, 139});
        carcaca({2, 12, 150, 149});
        recebimento(1, 1, 11, 1);
        recebimento(2, 1, 12, 1);
        // Asked for after TMPDIR is changed, so that it is this test's own folder. The list of
        // files is taken last, so whatever the setup itself wrote counts as already there.
        m_pasta = QString::fromStdString(PastaTemporariaUsuario());
        m_antes = arquivos();
    }
    // Runs before the members are destroyed, so the process has left the folder under `m_tmp` by
    // the time that object goes. A TMPDIR that was not set is removed again, not left as an empty
    // text.
    ~EmailAcertoTest() override {
        QDir::setCurrent(m_cwdAntes);
        if (m_tinhaTmpdir)
            ::setenv("TMPDIR", m_tmpdirAntes.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // Lists every plain file of the temporary folder, but in the current folder only names that
    // start like the attachments. QDir sorts by name, so two lists of the same files compare
    // equal.
    QStringList arquivos() const {
        QStringList l = QDir(m_pasta).entryList(QDir::Files);
        l += QDir::current().entryList({"ACERTO_OC*", "ROMANEIO_DE_ABATE*"}, QDir::Files);
        return l;
    }
    void layout(const Value& v) {
        executa("UPDATE zempo.config_zempo SET layout_romaneio_ordem_compra = :v", {{"v", v}});
    }
    // Sends with the weighing lists, answering the question Yes.
    void envia(bool romaneio = true) {
        auto d = dialogo();
        d->ckbEnviarRomaneio->setChecked(romaneio);
        // The answer is tied to the question's text, so the other messages of the sending are just
        // recorded and can be checked afterwards.
        messages.answerWhen("Deseja enviar o acerto", ui::MessageButton::Yes);
        d->EnviarEmail();
    }
    // In id order, which is the order in which the attachments were queued.
    std::vector<std::string> anexos() {
        std::vector<std::string> nomes;
        auto st = session->prepare(
            "SELECT nome_arquivo FROM zempo.notificacao_anexo ORDER BY id_notificacao_anexo");
        for (st->execute(); st->hasRow(); st->next()) nomes.push_back(st->value(0).asString());
        return nomes;
    }
    // Copies the blob by its length, so a PDF with zero bytes in it comes back whole.
    std::string anexo(const std::string& nome) {
        const Value v = valor("SELECT anexo FROM zempo.notificacao_anexo WHERE nome_arquivo = :n",
                              {{"n", nome}});
        const db::Blob& b = v.asBlob();
        return std::string(b.begin(), b.end());
    }
    void semArquivos() { EXPECT_EQ(arquivos(), m_antes) << "a file was left behind"; }
    // Sends and expects the error, with nothing written and no file left.
    void recusa(const char* mensagem) {
        messages.clear();
        envia();
        // The question and the error make two messages. With fewer, the sending stopped early and
        // `last` would not be the refusal.
        ASSERT_GE(messages.count(), 2);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(mensagem));
        EXPECT_EQ(messages.last().type, ui::MessageType::Error);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo.notificacao"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo.notificacao_anexo"), 0);
        semArquivos();
    }

    test::TempDir m_tmp;
    std::string m_tmpdirAntes;
    // Tells a TMPDIR that was unset from one that was set but empty, as `m_tmpdirAntes` is empty
    // in both cases.
    bool m_tinhaTmpdir;
    QString m_cwdAntes;
    QString m_pasta;
    QStringList m_antes;
};

TEST_F(EmailAcertoTest, TheQueueRowAndItsAttachmentsInOrder) {
    // LAYOUT_H gives one PDF for the whole order, and the other values here, no layout among them,
    // one text per lot. An empty `inicioLista` compares nothing with nothing, so for those rows
    // the only check on the content is that there is some.
    const struct {
        Value layout;
        std::vector<std::string> anexos;
        const char* inicioLista;  // how the second attachment starts
    } casos[] = {
        {Value("LAYOUT_H"), {"ACERTO_OC1.PDF", "ROMANEIO_DE_ABATE_ACERTO_OC1.PDF"}, "%PDF"},
        {Value(),
         {"ACERTO_OC1.PDF", "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_11.txt",
          "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_12.txt"},
         "\r\nPECUARISTA:"},
        {Value("layout_g"),
         {"ACERTO_OC1.PDF", "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_11.txt",
          "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_12.txt"},
         ""},
        {Value("LAYOUT_I"),
         {"ACERTO_OC1.PDF", "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_11.txt",
          "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_12.txt"},
         ""},
        {Value("LAYOUT_J"),
         {"ACERTO_OC1.PDF", "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_11.txt",
          "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_12.txt"},
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout.isNull() ? "(empty)" : c.layout.asString());
        // Attachments go before the notification they belong to. Emptying the queue leaves just
        // the last case's row for the checks after the loop.
        executa("DELETE FROM zempo.notificacao_anexo");
        executa("DELETE FROM zempo.notificacao");
        layout(c.layout);
        messages.clear();
        envia();
        // On failure the recorded messages are printed, since the reason for a refusal is in them.
        ASSERT_EQ(messages.last().text, "E-mail do acerto incluído na fila de envio.")
            << messages.texts().join("|").toStdString();
        EXPECT_EQ(anexos(), c.anexos);
        EXPECT_EQ(anexo("ACERTO_OC1.PDF").substr(0, 4), "%PDF");
        const std::string segundo = anexo(c.anexos[1]);
        EXPECT_FALSE(segundo.empty());
        EXPECT_EQ(segundo.substr(0, std::string(c.inicioLista).size()), c.inicioLista);
        semArquivos();
    }
    auto st = session->prepare(
        "SELECT id_processo_notificacao, data_criacao - TRUNC(SYSDATE), usuario_criacao, tipo, "
        "remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa, "
        "id_notificacao FROM zempo.notificacao");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    // The slaughter date expected in the subject and the body is today's, asked of the database so
    // that it follows the same clock as SYSDATE.
    const std::string data = valor("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").asString();
    EXPECT_EQ(st->value(0).asInteger(), 8);
    // A difference of exactly 0 means that the creation date is stored without a time of day.
    EXPECT_EQ(st->value(1).asFloat(), 0);
    EXPECT_EQ(st->value(2).asString(), "USUARIO1");
    EXPECT_EQ(st->value(3).asString(), "E");
    EXPECT_EQ(st->value(4).asString(), "acerto@frigorifico.com.br");
    // The comma of the rancher's own field becomes a semicolon, the personal address follows, and
    // the 'CO' one is left out.
    EXPECT_EQ(st->value(5).asString(), "jose@fazenda.com.br;jc@gmail.com;santahelena@gmail.com");
    // The text has <UF_EMPRESA> twice, so the closing "SP SP" shows that each occurrence is
    // replaced and not just the first.
    EXPECT_EQ(st->value(6).asString(), "Acerto " + data + " - BOI DOURADO BARRETOS/SP SP");
    EXPECT_EQ(st->value(7).asString(),
              "Prezado JOSE CARLOS MENEZES, acerto do abate de " + data + ".");
    EXPECT_EQ(st->value(8).asInteger(), 0);
    EXPECT_EQ(st->value(9).asString(), "ZEMPO_PEC.LOTE_ABATE");
    EXPECT_EQ(st->value(10).asInteger(), 0);
    EXPECT_EQ(st->value(11).asInteger(), 1);
    EXPECT_GE(st->value(12).asInteger(), 1000) << "from ZEMPO.SQ_NOTIFICACAO";
}

TEST_F(EmailAcertoTest, WithoutTheListsOnlyTheStatementGoes) {
    envia(false);
    EXPECT_EQ(anexos(), std::vector<std::string>{"ACERTO_OC1.PDF"});
}

TEST_F(EmailAcertoTest, PersonalAddressesAloneAreEnough) {
    // With the rancher's own field null, the list must not begin with a separator. The two
    // personal addresses come in the order of their ids.
    executa("UPDATE zempo_ven.entidade SET e_mail = NULL WHERE id_entidade = 101");
    executa(
        "INSERT INTO zempo_ven.entidade_email (id_entidade_email, id_entidade, e_mail, tipo) "
        "VALUES (3, 101, 'jose.menezes@uol.com.br', 'PE')");
    envia(false);
    EXPECT_EQ(valor("SELECT destinatario FROM zempo.notificacao").asString(),
              "santahelena@gmail.com;jose.menezes@uol.com.br");
}

TEST_F(EmailAcertoTest, AnEmptySubjectGetsTheSettlementsOwn) {
    // Clears the subject of both texts, so the default built from the order number is used.
    executa("UPDATE zempo.auto_texto SET assunto = NULL");
    envia(false);
    EXPECT_EQ(valor("SELECT assunto FROM zempo.notificacao").asString(),
              "Acerto da Ordem de Compra 1");
}

TEST_F(EmailAcertoTest, NoSenderWritesNothing) {
    // Both sources of a sender are cleared: with either one left the e-mail would be queued, as
    // the next test shows for the buyers' address.
    executa("UPDATE zempo.processo_notificacao SET remetente_default = NULL");
    executa("UPDATE zempo_fis.empresa SET e_mail_comprador = NULL");
    recusa(
        "É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros "
        "Internet ->  E-Mail Setor Compras)");
}

TEST_F(EmailAcertoTest, TheBuyersAddressIsTheSenderWhenTheProcessHasNone) {
    executa("UPDATE zempo.processo_notificacao SET remetente_default = NULL");
    envia(false);
    EXPECT_EQ(valor("SELECT remetente FROM zempo.notificacao").asString(),
              "compras@frigorifico.com.br");
}

TEST_F(EmailAcertoTest, NoRecipientWritesNothing) {
    executa("UPDATE zempo_ven.entidade SET e_mail = NULL");
    // The address of type 'CO' stays in the table, so the refusal also shows that it does not
    // count as a recipient.
    executa("DELETE FROM zempo_ven.entidade_email WHERE tipo = 'PE'");
    recusa(
        "Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail "
        "configurado\r\nnos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na "
        "relação de e-mails\r\ncadastrados.");
}

TEST_F(EmailAcertoTest, NoNotificationProcessWritesNothing) {
    // The texts refer to the process, so they are deleted first.
    executa("DELETE FROM zempo.auto_texto");
    executa("DELETE FROM zempo.processo_notificacao");
    recusa(
        "Erro ao gerar Notificação. Erro: o processo de notificação 8 (acerto) não está "
        "cadastrado.");
}

TEST_F(EmailAcertoTest, AFailingSecondAttachmentLeavesNoRow) {
    // The database refuses the weighing lists' attachments.
    char* erro = nullptr;
    // The trigger goes by file name, so the statement's PDF is accepted and the failure comes when
    // rows are already written; the counts of 0 below therefore prove a rollback. The table is one
    // quoted name with a dot in it, not a schema and a table. Being TEMP, the trigger ends with
    // the connection.
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TEMP TRIGGER recusa_romaneio BEFORE INSERT ON "
                           "\"zempo.notificacao_anexo\" WHEN NEW.nome_arquivo LIKE 'ROMANEIO%' "
                           "BEGIN SELECT RAISE(ABORT, 'anexo recusado'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    messages.clear();
    envia();
    EXPECT_TRUE(messages.last().text.startsWith("Erro ao gerar Notificação. Erro: "))
        << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("anexo recusado"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo.notificacao"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo.notificacao_anexo"), 0);
    // The failure must also close the transaction, or later work on this session would join it.
    EXPECT_FALSE(session->inTransaction());
    semArquivos();
}

TEST_F(EmailAcertoTest, ATextListThatIsNotWrittenStopsBeforeAnythingIsQueued) {
    // `ArquivoTemporario` hands the writer a path, then returns the file's bytes. A writer that
    // answers false raises the same kind of error as one that throws, so the caller has a single
    // failure to handle.
    messages.clear();
    EXPECT_THROW(acerto::ArquivoTemporario("LISTA.txt", [](const std::string&) { return false; }),
                 std::runtime_error);
    // A writer that fails midway leaves nothing behind either.
    EXPECT_THROW(acerto::ArquivoTemporario("LISTA.txt",
                                           [](const std::string& caminho) -> bool {
                                               // Leaves a part of the file on disk before throwing,
                                               // so that there is something to remove.
                                               QFile f(QString::fromStdString(caminho));
                                               f.open(QIODevice::WriteOnly);
                                               f.write("parte");
                                               throw std::runtime_error("falhou");
                                           }),
                 std::runtime_error);
    semArquivos();
    // On success the content comes back in memory and the file is already gone, as the last check
    // shows. The 7 bytes are five letters and the line's CR and LF, which reach the result
    // unchanged.
    const QByteArray lido = acerto::ArquivoTemporario("LISTA.txt", [](const std::string& caminho) {
        QFile f(QString::fromStdString(caminho));
        return f.open(QIODevice::WriteOnly) && f.write("linha\r\n") == 7;
    });
    EXPECT_EQ(lido, QByteArray("linha\r\n"));
    semArquivos();
}

}  // namespace
}  // namespace zempo::relatorios_test
