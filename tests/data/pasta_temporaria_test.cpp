// The writer of temporary files (signature cards, opened attachments): a file is replaced
// whole or not at all, a failed write leaves nothing of the new file and the old one as it
// was, and a name with a folder part is refused.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/PastaTemporaria.h"
#include "tests/support/testdb.h"

namespace zempo::test {
namespace {

std::string conteudo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> arquivosDe(const std::string& pasta) {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        nomes.push_back(e.path().filename().string());
    return nomes;
}

// Files larger than the limit cannot be written while it lasts (EFBIG, the signal ignored).
class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t bytes) {
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit novo = m_antes;
        novo.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &novo) == 0;
    }
    ~LimiteDeArquivo() {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
    bool m_ok = false;
};

TEST(GravaArquivoNaPasta, AFailedWriteLeavesTheOldFileAndNothingOfTheNew) {
    TempDir dir;
    const std::string caminho = GravaArquivoNaPasta(dir.path(), "cartao.pdf", db::Blob{'o', 'k'});
    EXPECT_EQ(caminho, dir.file("cartao.pdf"));
    EXPECT_EQ(conteudo(caminho), "ok");
    struct stat st {};
    ASSERT_EQ(::stat(caminho.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        LimiteDeArquivo limite(4096);
        ASSERT_TRUE(limite.ok());
        EXPECT_THROW(GravaArquivoNaPasta(dir.path(), "cartao.pdf", db::Blob(64 * 1024, 'x')),
                     std::runtime_error);
    }
    EXPECT_EQ(conteudo(caminho), "ok");
    EXPECT_EQ(arquivosDe(dir.path()), std::vector<std::string>{"cartao.pdf"});
}

TEST(GravaArquivoNaPasta, ANameWithAFolderPartIsRefused) {
    TempDir dir;
    const std::string nomes[] = {"", ".", "..", "../x.pdf", "a/b.pdf", std::string("a\0b", 3)};
    for (const std::string& nome : nomes) {
        EXPECT_THROW(GravaArquivoNaPasta(dir.path(), nome, db::Blob{'x'}), std::runtime_error)
            << nome;
    }
    EXPECT_TRUE(arquivosDe(dir.path()).empty());
}

}  // namespace
}  // namespace zempo::test
