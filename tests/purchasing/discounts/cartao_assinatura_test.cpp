// Viewing the supplier's signature card: the card written to the user's private temporary
// folder under its base name and handed to the desktop's viewer; no card, refused names and
// types, and a file that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/PastaTemporaria.h"
#include "platform/print/desktop.h"
#include "platform/ui/toolbar.h"
#include "tests/purchasing/support/detalhe_fixture.h"
#include "tests/support/testdb.h"

namespace zempo::lista_oc_test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;

std::string le(const std::string& caminho) {
    QFile f(QString::fromStdString(caminho));
    if (!f.open(QIODevice::ReadOnly)) return "<none>";
    return f.readAll().toStdString();
}

// Replaces the desktop's viewer with a recorder and moves the temporary folder under a directory
// of the test's own, so a view can be checked by path and by content without starting a program.
class CartaoTest : public DetalheOrdemCompraTest {
protected:
    CartaoTest() {
        // Set before any card is written, because the code under test places its private folder
        // below TMPDIR.
        setenv("TMPDIR", tmp.path().c_str(), 1);
        // The folder name ends in the effective user id: for uid 1000 it is "zempo-1000" under the
        // test's directory.
        pasta = tmp.path() + "/zempo-" + std::to_string(::geteuid());
        print::setDesktopOpener([this](const std::string& caminho) {
            // The content is read at the moment of opening. Read later, it could be that of a
            // following view, or gone after RemoveArquivosTemporarios.
            abertos.push_back({caminho, le(caminho)});
            return true;
        });
        // The destination row goes in before the order is pointed at it. It has
        // exige_conferencia_assinatura set to 1.
        executa(
            "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao, rastreado, "
            "exige_conferencia_assinatura, tipo_destino, ativo) VALUES (1, 'RAS', 'RASTREADO', 1, "
            "1, 'P', 1)");
        insere({1});
        executa("UPDATE zempo_pec.ordem_compra_gado SET id_destino_abate = 1");
    }
    // The files are removed while TMPDIR still names the test's directory. The opener is reset
    // because its lambda holds this fixture's address and must not outlive it.
    ~CartaoTest() override {
        RemoveArquivosTemporarios();
        print::setDesktopOpener({});
        unsetenv("TMPDIR");
    }
    // Leaves exactly one card, that of supplier 101. Earlier rows are deleted first, so id 1 can
    // be used again and a test can change the card several times.
    void cartao(const std::string& nome, const std::string& conteudo) {
        executa("DELETE FROM zempo_pec.pecuarista_assinatura");
        executa(
            "INSERT INTO zempo_pec.pecuarista_assinatura (id_pecuarista_assinatura, "
            "id_pecuarista, data_inclusao, cartao_assinatura_nome, cartao_assinatura_arquivo) "
            "VALUES (1, 101, TRUNC(SYSDATE), :n, :a)",
            {{"n", nome}, {"a", db::Value(db::Blob(conteudo.begin(), conteudo.end()))}});
    }
    // Lists hidden entries and folders as well as files, so a leftover partial file would show up.
    // A folder that does not exist gives an empty list.
    QStringList arquivos() const {
        return QDir(QString::fromStdString(pasta))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    struct Aberto {
        std::string caminho, conteudo;
    };
    test::TempDir tmp;
    std::string pasta;
    std::vector<Aberto> abertos;
};

// Two clicks must hand over the same path with the same bytes, even though the file on disk was
// changed between them.
TEST_F(CartaoTest, AbreDuasVezesSobrescrevendo) {
    cartao("cartao.pdf", "%PDF-1 primeiro");
    altera(1, [&](Detalhe& d) {
        ASSERT_TRUE(ui::visibleFlag(d.bVisualizarCartaoAssinatura));
        EXPECT_TRUE(test::clickButton(&d, "bVisualizarCartaoAssinatura"));
        // Something else wrote the file meanwhile: the second view writes the card again.
        QFile f(QString::fromStdString(pasta + "/cartao.pdf"));
        // Truncate empties the card's file first, so it holds just "alterado" when the second view
        // starts.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("alterado");
        f.close();
        EXPECT_TRUE(test::clickButton(&d, "bVisualizarCartaoAssinatura"));
    });
    ASSERT_EQ(abertos.size(), 2u);
    for (const Aberto& a : abertos) {
        EXPECT_EQ(a.caminho, pasta + "/cartao.pdf");
        EXPECT_EQ(a.conteudo, "%PDF-1 primeiro");
    }
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(pasta.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode. What remains must be 0700: access for the
    // owner and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(arquivos(), QStringList{"cartao.pdf"});
}

// The button is hidden when there is no card, so the method is called directly to reach its own
// check and message.
TEST_F(CartaoTest, SemCartao) {
    altera(1, [&](Detalhe& d) {
        EXPECT_FALSE(ui::visibleFlag(d.bVisualizarCartaoAssinatura));
        d.AbreCartaoAssinatura();
    });
    EXPECT_EQ(messages.texts(), QStringList{"Cartão de Assinatura não Anexado! Verifique."});
    EXPECT_TRUE(abertos.empty());
}

// Both slash and backslash end a folder part, so "C:\\Cartoes\\..\\z.JPG" is written as "z.JPG".
// The type is taken from the last suffix without regard to case: ".JPG" passes, while
// "script.pdf.sh" is refused despite the ".pdf" in it. Names with nothing usable after the last
// separator are refused too.
TEST_F(CartaoTest, SoONomeBaseEOsTiposDeVisualizacao) {
    const struct {
        const char* nome;
        const char* gravado;  // nullptr: refused, nothing written
    } casos[] = {
        {"../x.pdf", "x.pdf"},
        {"/etc/cron.d/y.png", "y.png"},
        {"C:\\Cartoes\\..\\z.JPG", "z.JPG"},
        {"cartao.tiff", "cartao.tiff"},
        {"programa.exe", nullptr},
        {"script.pdf.sh", nullptr},
        {"semtipo", nullptr},
        {"..", nullptr},
        {"pasta/", nullptr},
        {"C:\\Cartoes\\.", nullptr},
    };
    altera(1, [&](Detalhe& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            cartao(c.nome, "bytes");
            // The card row changes while the detail stays open, so the detail has to check the
            // card again before the button is used.
            d.VerificaCartaoAssinatura();
            // Openings, messages and files of the previous case are cleared, which lets the counts
            // below refer to this case alone.
            abertos.clear();
            messages.clear();
            RemoveArquivosTemporarios();
            EXPECT_TRUE(test::clickButton(&d, "bVisualizarCartaoAssinatura"));
            if (c.gravado) {
                ASSERT_EQ(abertos.size(), 1u);
                EXPECT_EQ(abertos[0].caminho, pasta + "/" + c.gravado);
                EXPECT_EQ(arquivos(), QStringList{c.gravado});
                EXPECT_EQ(messages.count(), 0);
            } else {
                EXPECT_TRUE(abertos.empty());
                EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(",").toStdString();
                ASSERT_EQ(messages.count(), 1);
                EXPECT_TRUE(
                    messages.last().text.startsWith("Erro ao Carregar o Cartão de Assinatura!"))
                    << messages.last().text.toStdString();
            }
        }
    });
    // Had the first case's "../x.pdf" been joined to the folder as it stands, the file would have
    // landed here, one level above the private folder.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(tmp.path() + "/x.pdf")));
}

TEST_F(CartaoTest, PastaQueNaoAceitaOArquivo) {
    cartao("cartao.pdf", "%PDF");
    // A folder of the card's name is in the way: the file cannot be written.
    ASSERT_EQ(::mkdir(pasta.c_str(), 0700), 0);
    // A directory under the card's name blocks the write even when the tests run as root, which
    // permission bits would not do.
    ASSERT_EQ(::mkdir((pasta + "/cartao.pdf").c_str(), 0700), 0);
    altera(1,
           [&](Detalhe& d) { EXPECT_TRUE(test::clickButton(&d, "bVisualizarCartaoAssinatura")); });
    EXPECT_TRUE(abertos.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(
        "Erro ao Carregar o Cartão de Assinatura!Não foi possível gravar o arquivo"))
        << messages.last().text.toStdString();
    // Nothing half-written is left beside it.
    EXPECT_EQ(arquivos(), QStringList{"cartao.pdf"});
}

// ---------------------------------------------------------------- the private folder itself

class PastaTemporariaTest : public ::testing::Test {
protected:
    // These tests call the folder functions directly and need no order or form, only TMPDIR
    // pointing to a directory of their own.
    PastaTemporariaTest() {
        setenv("TMPDIR", tmp.path().c_str(), 1);
        pasta = tmp.path() + "/zempo-" + std::to_string(::geteuid());
    }
    ~PastaTemporariaTest() override {
        RemoveArquivosTemporarios();
        unsetenv("TMPDIR");
    }
    test::TempDir tmp;
    std::string pasta;
};

// Each case puts something unacceptable where the private folder should be. The write must throw,
// and the text must hold the reason for that case.
TEST_F(PastaTemporariaTest, RecusaLinkEPastaAlheia) {
    const struct {
        const char* nome;
        std::function<void(const std::string&)> prepara;
        const char* motivo;
    } casos[] = {
        {"a link in its place",
         [this](const std::string& p) { ASSERT_EQ(::symlink(tmp.path().c_str(), p.c_str()), 0); },
         "é um link"},
        {"a file in its place",
         [](const std::string& p) {
             QFile f(QString::fromStdString(p));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "não é uma pasta"},
        {"another user's folder",
         [](const std::string& p) {
             ASSERT_EQ(::mkdir(p.c_str(), 0700), 0);
             // Giving a folder away needs root, so the loop skips this case for other users.
             ASSERT_EQ(::chown(p.c_str(), 4321, 4321), 0);
         },
         "pertence a outro usuário"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only root can give a folder to another user.
        if (std::string(c.motivo) == "pertence a outro usuário" && ::geteuid() != 0) continue;
        ::unlink(pasta.c_str());
        ::rmdir(pasta.c_str());
        c.prepara(pasta);
        try {
            GravaArquivoTemporario("a.pdf", db::Blob{'x'});
            // Reached only if the write did not throw. An exception of a type not derived from
            // std::runtime_error is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
        }
        // The link case points at this directory, so a write that followed the link would leave
        // a.pdf right here.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(tmp.path() + "/a.pdf")));
    }
    ::unlink(pasta.c_str());
    ::rmdir(pasta.c_str());
}

TEST_F(PastaTemporariaTest, ModoFrouxoEApertadoEArquivosSaemAoDescarregar) {
    ASSERT_EQ(::mkdir(pasta.c_str(), 0777), 0);
    // The process umask can take bits away from mkdir's mode; chmod sets exactly 0755, so the
    // folder is known to be too open before the write.
    ASSERT_EQ(::chmod(pasta.c_str(), 0755), 0);
    const std::string caminho = GravaArquivoTemporario("a.png", db::Blob{'p', 'n', 'g'});
    EXPECT_EQ(caminho, pasta + "/a.png");
    struct stat st {};
    ASSERT_EQ(::stat(pasta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(caminho.c_str(), &st), 0);
    // The file itself is readable and writable by its owner only, apart from the folder's own
    // 0700.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(le(caminho), "png");
    RemoveArquivosTemporarios();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(caminho)));
}

}  // namespace
}  // namespace zempo::lista_oc_test
