// The attachments of a payable: a binary file stored and opened byte for byte, a description
// change that keeps the stored file, the save refused without a file or a description or with
// an unreadable file (nothing written), a FIFO or a file whose bytes differ from its size
// refused, stored names that try to leave the private folder, a program refused (also behind
// trailing blanks and dots), and the entry note's list of its own files and its payables'.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "payables/TituloPagarAnexos.h"
#include "platform/db/query.h"
#include "platform/print/desktop.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/history/historico_fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

// Builds repeatable test bytes. The first are 0, 7, 14, 21, and byte 251 is (1757 + 1) & 0xff =
// 222. The i / 251 term keeps the pattern from repeating every 256 bytes, so a block that was
// shifted, repeated or lost shows up in a comparison.
db::Blob bytesDe(size_t n) {
    db::Blob b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 7 + i / 251) & 0xff);
    return b;
}

// Reads without text translation, so the bytes come back as stored. A file that cannot be opened
// gives an empty blob, the same as an empty file, so callers that must tell them apart need
// another check.
db::Blob leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray a = f.readAll();
    return db::Blob(a.begin(), a.end());
}

// Gives each test a scratch folder and replaces the desktop opener with one that only records the
// path. A test can therefore look at the file that would have been opened without any program
// starting.
class Anexos : public HistoricoTest {
protected:
    Anexos() {
        pasta = QString::fromLocal8Bit(qgetenv("ZEMPO_TEST_TMP"));
        if (pasta.isEmpty()) pasta = QDir::tempPath();
        // The process id keeps test programs running at the same time out of each other's folder.
        pasta += "/anexos-" + QString::number(::getpid());
        QDir().mkpath(pasta);
        // The opener captures this fixture, so it must not outlive it; returning true reports the
        // opening as successful.
        print::setDesktopOpener([this](const std::string& p) {
            abertos.push_back(p);
            return true;
        });
    }
    ~Anexos() override {
        // Removes the opener before abertos is destroyed, since a later call would write into a
        // dead fixture.
        print::setDesktopOpener({});
        QDir(pasta).removeRecursively();
    }
    // Writes the bytes under the scratch folder and returns the full path. An existing file of
    // that name is replaced, and the file is closed when f goes out of scope, before the caller
    // uses the path.
    QString grava(const QString& nome, const db::Blob& b) {
        const QString caminho = pasta + "/" + nome;
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
        return caminho;
    }
    // Runs the attachment dialog through the tab's button (0 add, 1 modify): the file chosen
    // when given, the description typed when given, "&Grava"; a refused row is dropped.
    QStringList dialogo(int chave, int botao, const QString& arquivo, const QString& descricao,
                        const Acao& depois = nullptr) {
        // Cleared first so that the list returned holds only what this run showed.
        messages.clear();
        modal.on("F_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            // A null string means "leave this step out", which differs from an empty one: a null
            // file skips the button and a null description leaves the field as loaded.
            if (!arquivo.isNull()) {
                // The answer must be waiting before the click, because the button asks for the
                // file at once.
                files.answer(arquivo);
                clickButton(&a, "B_Anexo");
            }
            if (!descricao.isNull()) test::typeInto(a.edtDescricao, descricao);
            clickButton(&a, "B_Grava");
            // A dialog still open after "&Grava" means the save was refused. The row is dropped
            // and the dialog closed here, otherwise the modal call would not return.
            if (a.isVisible()) {
                a.MainTable->cancel();
                a.MainTable->cancelUpdates();
                a.close();
            }
        });
        altera(chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.tabAnexos);
            EXPECT_TRUE(clickButton(&d, botao == 0 ? "B_AdicionaAnexos" : "B_ModificaAnexos"));
            if (depois) depois(d);
        });
        QStringList t = messages.texts();
        // Removes the routine question about saving changes. What remains are the warnings, so an
        // empty result means that the attachment was accepted.
        t.removeAll("Dados alterados. Deseja gravar o registro?");
        return t;
    }
    int conta() {
        return int(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar_anexos").asInteger());
    }
    // Has no WHERE, so it is meaningful only while the table holds a single attachment.
    db::Blob armazenado() {
        return valor("SELECT arquivo FROM zempo_fin.titulo_pagar_anexos").asBlob();
    }
    // Inserts the row directly, going round the dialog, so that a test can store names and
    // contents which a user's choice of file would not give.
    void anexo(int id, int titulo, const std::string& nome, const db::Blob& b) {
        executa(
            "INSERT INTO zempo_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, "
            "sequencial_titulo_pagar, descricao, nome_arquivo, arquivo) VALUES (:id, :t, "
            "'ARQUIVO', :nome, :b)",
            {{"id", id}, {"t", titulo}, {"nome", nome}, {"b", Value(b)}});
    }
    QString pasta;
    std::vector<std::string> abertos;
};

// Follows one file of 1 MiB (1 << 20 = 1,048,576 bytes) from the dialog into the table and out
// again to the opener, comparing the bytes at both ends.
TEST_F(Anexos, ABinaryFileIsStoredAndOpenedByteForByte) {
    insere({.chave = 5});
    const db::Blob bytes = bytesDe(size_t(1) << 20);
    const QString arquivo = grava("nota fiscal.pdf", bytes);
    const QStringList textos = dialogo(5, 0, arquivo, "Nota fiscal do frete");
    ASSERT_TRUE(textos.isEmpty()) << textos.join("|").toStdString();
    EXPECT_EQ(valor("SELECT nome_arquivo FROM zempo_fin.titulo_pagar_anexos").asString(),
              "nota fiscal.pdf");
    EXPECT_TRUE(armazenado() == bytes);
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.B_ModificaAnexos->isEnabled());
        d.AbreAnexoTitulo();
    });
    // Stops the test here if nothing was opened, since abertos[0] is read next.
    ASSERT_EQ(abertos.size(), 1u);
    const QFileInfo aberto(QString::fromStdString(abertos[0]));
    EXPECT_EQ(aberto.fileName(), "nota fiscal.pdf");
    EXPECT_EQ(aberto.absolutePath(), QString::fromStdString(PastaAnexos()));
    EXPECT_TRUE(leArquivo(aberto.filePath()) == bytes);
    struct stat st {};
    ASSERT_EQ(::stat(abertos[0].c_str(), &st), 0);
    // The mask drops the file-type bits. 0600 lets only the owner read and write the copy, and
    // 0700 below keeps the folder to the owner as well.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(PastaAnexos().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Each modify passes null for the part that must not change. The second file has 10 bytes against
// 3000, so leftovers of the longer one would show, and the final count proves that modifying added
// no row.
TEST_F(Anexos, ChangingTheDescriptionKeepsTheFileAndANewFileReplacesIt) {
    insere({.chave = 5});
    const db::Blob primeiro = bytesDe(3000);
    ASSERT_TRUE(dialogo(5, 0, grava("a.pdf", primeiro), "Primeira").isEmpty());
    ASSERT_TRUE(dialogo(5, 1, QString(), "Primeira revista").isEmpty());
    EXPECT_EQ(valor("SELECT descricao FROM zempo_fin.titulo_pagar_anexos").asString(),
              "Primeira revista");
    EXPECT_TRUE(armazenado() == primeiro);
    const db::Blob segundo = bytesDe(10);
    ASSERT_TRUE(dialogo(5, 1, grava("b.png", segundo), QString()).isEmpty());
    EXPECT_EQ(valor("SELECT nome_arquivo FROM zempo_fin.titulo_pagar_anexos").asString(), "b.png");
    EXPECT_TRUE(armazenado() == segundo);
    EXPECT_EQ(conta(), 1);
}

// Uses its own handler instead of dialogo because the file has to vanish between being chosen and
// being saved, and because the dialog must be seen to stay open.
TEST_F(Anexos, ASaveWithoutWhatItNeedsWritesNothing) {
    insere({.chave = 5});
    const QString ilegivel = pasta + "/sumiu.pdf";
    struct Caso {
        const char* nome;
        QString arquivo;
        QString descricao;
        QString mensagem;  // the start of the message shown
    };
    const Caso casos[] = {
        {"no file", QString(), "Sem arquivo",
         "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."},
        {"no description", grava("c.pdf", bytesDe(5)), QString(),
         "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
         "verifique."},
        {"a file gone before the save", grava("sumiu.pdf", bytesDe(5)), "Sumiu",
         "Não foi possível ler o arquivo " + ilegivel},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        // The deletion is triggered by the word "gone" in the case's name, so renaming that case
        // changes what it tests.
        const bool apaga = QString(c.nome).contains("gone");
        modal.on("F_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            if (!c.arquivo.isNull()) {
                files.answer(c.arquivo);
                clickButton(&a, "B_Anexo");
            }
            if (!c.descricao.isNull()) test::typeInto(a.edtDescricao, c.descricao);
            // The file must still exist when it is chosen; deleting it only now makes the save
            // itself meet the missing file.
            if (apaga) QFile::remove(c.arquivo);
            clickButton(&a, "B_Grava");
            EXPECT_TRUE(a.isVisible());
            a.MainTable->cancel();
            a.MainTable->cancelUpdates();
            a.close();
        });
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.tabAnexos);
            clickButton(&d, "B_AdicionaAnexos");
        });
        // Guards the call to first(), which needs a list that is not empty.
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_TRUE(messages.texts().first().startsWith(c.mensagem))
            << messages.texts().first().toStdString();
        EXPECT_EQ(conta(), 0);
    }
}

// Opens the writing end of a FIFO should its reader still wait after a generous while, so
// that a read that blocks fails the test instead of hanging it.
class DesbloqueiaFifo {
public:
    // The watcher waits up to 20 seconds for termina. Its thread starts in the initializer list
    // and uses the mutex, the signal and the flags at once, so m_vigia must stay the last member
    // declared.
    explicit DesbloqueiaFifo(std::string fifo)
        : m_fifo(std::move(fifo)), m_vigia([this] {
              std::unique_lock<std::mutex> trava(m_mutex);
              // The predicate covers both a wake-up without cause and a termina that ran before
              // the wait began.
              if (m_sinal.wait_for(trava, std::chrono::seconds(20), [this] { return m_fim; }))
                  return;
              m_precisou = true;
              // O_NONBLOCK makes the open fail at once when nobody is reading, so the watcher
              // cannot hang too. If a reader is waiting, the open releases it and the close then
              // gives it end of file.
              const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) ::close(fd);
          }) {}
    // An ASSERT can leave the test early, and destroying a thread that was not joined would end
    // the whole program.
    ~DesbloqueiaFifo() { termina(); }
    // Whether the reader had to be released.
    bool termina() {
        {
            // The flag is set under the lock so that the watcher cannot miss it between testing it
            // and going to sleep.
            std::lock_guard<std::mutex> trava(m_mutex);
            m_fim = true;
        }
        m_sinal.notify_all();
        // May be called twice, by the test and then by the destructor; the second call finds
        // nothing to join. Joining first also makes m_precisou final before it is returned.
        if (m_vigia.joinable()) m_vigia.join();
        return m_precisou;
    }

private:
    std::string m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_sinal;
    bool m_fim = false;
    bool m_precisou = false;
    std::thread m_vigia;
};

// A sysfs attribute: a regular file that states a size (a page) larger than the bytes it
// holds, as a file cut while it is read.
QString arquivoMaiorQueConteudo() {
    // Tries the candidates in turn and returns the first that is a regular file, gives some bytes
    // and states a larger size than it gives. Availability differs between systems, hence several;
    // a null string means that none fits.
    for (const char* c : {"/sys/kernel/mm/transparent_hugepage/enabled",
                          "/sys/devices/system/cpu/online", "/sys/kernel/uevent_seqnum"}) {
        struct stat st {};
        if (::stat(c, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const db::Blob conteudo = leArquivo(c);
        if (!conteudo.empty() && size_t(st.st_size) > conteudo.size()) return c;
    }
    return {};
}

// Tries files whose size cannot be relied on, expecting one message and no row for each, and ends
// with an ordinary file to show that the refusals come from the files and not from the road.
TEST_F(Anexos, OnlyAWholeRegularFileIsStored) {
    insere({.chave = 5});
    const QString fifo = pasta + "/fila.pdf";
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    struct Caso {
        const char* nome;
        QString arquivo;
        QString mensagem;  // the message shown
    };
    std::vector<Caso> casos = {
        {"a FIFO", fifo, "O arquivo " + fifo + QString::fromUtf8(" não é um arquivo comum.")},
        {"a file that grows while read (its size says 0)", "/proc/self/status",
         QString::fromUtf8("Não foi possível ler o arquivo /proc/self/status: o arquivo mudou "
                           "durante a leitura")},
    };
    if (const QString curto = arquivoMaiorQueConteudo(); !curto.isEmpty())
        casos.push_back({"a file that holds less than its size", curto,
                         QString::fromUtf8("Não foi possível ler o arquivo ") + curto +
                             QString::fromUtf8(": o arquivo mudou durante a leitura")});
    else
        ADD_FAILURE() << "no sysfs attribute to read here";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh watcher per case, made before the dialog opens. In the cases that do not read
        // the FIFO it simply ends when termina is called.
        DesbloqueiaFifo vigia(fifo.toStdString());
        const QStringList textos = dialogo(5, 0, c.arquivo, "Anexo");
        EXPECT_FALSE(vigia.termina()) << "the read waited on the FIFO";
        ASSERT_EQ(textos.size(), 1) << textos.join("|").toStdString();
        EXPECT_TRUE(textos.first().startsWith(c.mensagem)) << textos.first().toStdString();
        EXPECT_EQ(conta(), 0);
    }
    // Read whole, the same road stores the file.
    const db::Blob bytes = bytesDe(70000);
    // 70000 bytes is more than 64 KiB (65536), so a reader that stopped after one block of that
    // size would be caught.
    EXPECT_TRUE(dialogo(5, 0, grava("inteiro.pdf", bytes), "Anexo").isEmpty());
    EXPECT_TRUE(armazenado() == bytes);
}

TEST_F(Anexos, StoredNamesStayInThePrivateFolder) {
    insere({.chave = 5});
    struct Caso {
        const char* armazenado;
        const char* escrito;
    };
    // Pairs a stored name with the name written to disk. Only the part after the last slash or
    // backslash is kept, control characters are dropped, and a name with nothing usable left, such
    // as "..", becomes "anexo".
    const Caso casos[] = {
        {"../x", "x"},
        {"/etc/passwd", "passwd"},
        {"a/b", "b"},
        {"..", "anexo"},
        {"", "anexo"},
        {"..\\..\\win.ini", "win.ini"},
        {"no\x01me.pdf", "nome.pdf"},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.armazenado);
        // Checks the name function alone first; the rest of the loop checks that opening a stored
        // row really uses it and lands directly in the private folder.
        EXPECT_EQ(NomeArquivoAnexo(c.armazenado), c.escrito);
        if (!*c.armazenado) continue;  // a stored row always has a name
        executa("DELETE FROM zempo_fin.titulo_pagar_anexos");
        anexo(id++, 5, c.armazenado, bytesDe(4));
        abertos.clear();
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) { d.AbreAnexoTitulo(); });
        ASSERT_EQ(abertos.size(), 1u);
        const QFileInfo f(QString::fromStdString(abertos[0]));
        EXPECT_EQ(f.absolutePath(), QString::fromStdString(PastaAnexos()));
        EXPECT_EQ(f.fileName(), c.escrito);
    }
}

TEST_F(Anexos, AProgramIsNotOpened) {
    insere({.chave = 5});
    // A script's first line. Stored as "leia.txt" it must be refused for its contents, since the
    // name alone looks harmless.
    const db::Blob script = {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'};
    struct Caso {
        const char* nome;
        db::Blob bytes;
        bool abre;
    };
    // Endings count without regard to case and after trailing blanks and dots are ignored, so
    // "Roda.Sh . " is judged as "Roda.Sh". "recibo.pdf. " still opens, which shows that the
    // trailing characters alone are no reason to refuse.
    const Caso casos[] = {
        {"setup.exe", bytesDe(8), false},   {"abrir.desktop", bytesDe(8), false},
        {"leia.txt", script, false},        {"roda.SH", bytesDe(8), false},
        {"recibo.pdf", bytesDe(8), true},   {"x.sh ", bytesDe(8), false},
        {"x.desktop.", bytesDe(8), false},  {"Roda.Sh . ", bytesDe(8), false},
        {"SETUP.EXE  ", bytesDe(8), false}, {"recibo.pdf. ", bytesDe(8), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.titulo_pagar_anexos");
        anexo(1, 5, c.nome, c.bytes);
        abertos.clear();
        messages.clear();
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) { d.AbreAnexoTitulo(); });
        EXPECT_EQ(abertos.size(), c.abre ? 1u : 0u);
        if (!c.abre) {
            // The message quotes the name exactly as stored, trailing blanks and dots included.
            EXPECT_EQ(messages.texts(), QStringList{"ATENÇÃO! O arquivo \"" + QString(c.nome) +
                                                    "\" é um programa e não será aberto."});
        }
    }
}

TEST_F(Anexos, WithoutAttachmentsModifyAndDeleteAreOff) {
    insere({.chave = 5});
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.tabAnexos);
        EXPECT_TRUE(d.B_AdicionaAnexos->isEnabled());
        EXPECT_FALSE(d.B_ModificaAnexos->isEnabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->isEnabled());
        // Called directly because a click on a disabled button would not reach the handler; the
        // handler itself has to do nothing when there is no row.
        d.B_ModificaAnexosClick(nullptr);  // the double click: nothing
    });
    EXPECT_TRUE(modal.shown().filter("F_Titulo_Pagar_Detalhe_Anexos").isEmpty());
}

// Checks the order and the choice of rows twice: first with the payables linked by their own
// column, then with a due-date row present, which takes over the choice.
TEST_F(Anexos, TheEntryNoteListsItsOwnFilesFirst) {
    insere({.chave = 5, .numero = "NF-5"});
    insere({.chave = 6, .numero = "NF-6"});
    executa(
        "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "nota_entrada, valor_total) VALUES (9, 1, 900, 1000)");
    // Without a WHERE both payables get linked to note 9, so the list opened from payable 5 must
    // also show the file of payable 6.
    executa("UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 9");
    executa(
        "INSERT INTO zempo_mat.nota_entrada_anexos (id_nota_entrada_anexos, "
        "sequencial_nota_entrada, descricao, nome_arquivo, arquivo) VALUES (1, 9, 'DANFE', "
        "'danfe.pdf', NULL)");
    anexo(10, 6, "boleto6.pdf", bytesDe(3));
    anexo(11, 5, "boleto5.pdf", bytesDe(3));
    QStringList origens;
    modal.on("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](ui::Form& f) {
        auto& n = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
        db::Query& q = *n.Q_NotaEntradaAnexos;
        for (q.first(); !q.eof(); q.next())
            origens << QString::fromStdString(q.fieldByName("ORIGEM").asString());
        // The note's own file, stored empty, opens as an empty file.
        q.first();
        // Opens the current row, so the cursor has to return from the end of the loop to the
        // note's own file first.
        n.AbreAnexo();
    });
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.B_AnexosNotaEntrada->isEnabled());
        d.B_AnexosNotaEntradaClick(nullptr);
    });
    ASSERT_GE(origens.size(), 3);
    EXPECT_EQ(origens[0], "Nota Entrada");
    // Only the prefix is compared, so the test does not fix which of the two payables comes first.
    EXPECT_TRUE(origens[1].startsWith(QString::fromUtf8("Título - NF-")));
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(abertos[0])).size(), 0);
    // Through the due-date rows the note's payables are listed by those rows only.
    executa(
        "INSERT INTO zempo_mat.vencimentos_nota (sequencial_nota_entrada, "
        "sequencial_titulo_pagar, valor_pago) VALUES (9, 6, 400)");
    // The same handler serves the second opening and appends to this list, so the first result
    // must be cleared.
    origens.clear();
    altera(6, [&](TF_Titulo_Pagar_Detalhe& d) { d.B_AnexosNotaEntradaClick(nullptr); });
    // NF-5 still carries the note's number but has no due-date row, so it drops out and only NF-6
    // remains.
    EXPECT_EQ(origens, (QStringList{"Nota Entrada", QString::fromUtf8("Título - NF-6")}));
}

// The note exists and is linked, but neither it nor its payable has a file. The button's handler
// is called directly, and the warning is looked for among whatever messages were shown.
TEST_F(Anexos, ANoteWithoutAttachmentsWarns) {
    insere({.chave = 5});
    executa(
        "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "nota_entrada, valor_total) VALUES (9, 1, 900, 1000)");
    executa("UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 9, origem = 'M'");
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) { d.B_AnexosNotaEntradaClick(nullptr); });
    EXPECT_TRUE(messages.texts().contains(
        QString::fromUtf8("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.")));
}

}  // namespace
}  // namespace zempo::titulos_test
