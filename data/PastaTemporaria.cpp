/*
 * Writes files into an owner-only folder of the effective user and deletes them when the program
 * is done with them. GravaArquivoTemporario gets the folder from PastaTemporariaUsuario, which
 * checks it again on each call, lets GravaArquivoNaPasta do the write, and records the path in one
 * process-wide set. RemoveArquivosTemporarios and static destruction both empty that set.
 */
#include "data/PastaTemporaria.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

namespace zempo {

namespace {

std::runtime_error falha(const std::string& texto, int erro) {
    return std::runtime_error(texto + ": " + std::strerror(erro));
}

// The files written this run; removed when the module's library unloads (static destruction).
struct Escritos {
    // Guards caminhos. remove() takes it itself, so a caller must not hold it already: std::mutex
    // is not recursive.
    std::mutex mutex;
    std::set<std::string> caminhos;
    ~Escritos() { remove(); }
    void remove() {
        std::lock_guard<std::mutex> trava(mutex);
        // The result is ignored, so a file that is already gone does not stop the others from
        // being removed.
        for (const std::string& c : caminhos) ::unlink(c.c_str());
        caminhos.clear();
    }
};

Escritos& escritos() {
    static Escritos e;
    return e;
}

// An unset or empty TMPDIR gives "/tmp". Trailing slashes are cut, so "/var/tmp//" becomes
// "/var/tmp", but a lone "/" is kept.
std::string pastaDoSistema() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

std::string PastaTemporariaUsuario() {
    const std::string pasta = pastaDoSistema() + "/zempo-" + std::to_string(::geteuid());
    // EEXIST is the usual case after the first call; the checks below then judge what is there.
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
        throw falha("Não foi possível criar a pasta temporária " + pasta, errno);
    // lstat: a link put in the folder's place is never followed.
    struct stat st {};
    if (::lstat(pasta.c_str(), &st) != 0)
        throw falha("Não foi possível ler a pasta temporária " + pasta, errno);
    if (S_ISLNK(st.st_mode))
        throw std::runtime_error("A pasta temporária " + pasta + " é um link: recusada");
    if (!S_ISDIR(st.st_mode))
        throw std::runtime_error("A pasta temporária " + pasta + " não é uma pasta: recusada");
    if (st.st_uid != ::geteuid())
        throw std::runtime_error("A pasta temporária " + pasta +
                                 " pertence a outro usuário: recusada");
    // Mode 0755 & 077 leaves 055, so the folder is tightened; 0700 leaves 0 and chmod is skipped.
    if ((st.st_mode & 077) != 0 && ::chmod(pasta.c_str(), 0700) != 0)
        throw falha("Não foi possível restringir a pasta temporária " + pasta, errno);
    return pasta;
}

std::string GravaArquivoNaPasta(const std::string& pasta, const std::string& nome,
                                const db::Blob& bytes) {
    // A slash would lead out of the folder, and a zero byte would cut the path short at c_str().
    if (nome.empty() || nome == "." || nome == ".." || nome.find('/') != std::string::npos ||
        nome.find('\0') != std::string::npos)
        throw std::runtime_error("Nome de arquivo inválido: \"" + nome + "\"");
    const std::string destino = pasta + "/" + nome;

    // Written beside the destination under a unique name, flushed to the disk, then renamed
    // over it: a reader never sees half a file, a failure leaves the old file (or none), and a
    // link or file of that name is replaced, never written through.
    std::string modelo = pasta + "/.gravando-XXXXXX";
    // mkstemp replaces the X's inside modelo, so the later unlink and rename use the real name.
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) throw falha("Não foi possível gravar o arquivo " + destino, errno);
    // Takes the error by value, because close and unlink may change errno. It needs fd still open.
    auto desiste = [&](int erro) {
        ::close(fd);
        ::unlink(modelo.c_str());
        return falha("Não foi possível gravar o arquivo " + destino, erro);
    };
    if (::fchmod(fd, 0600) != 0) throw desiste(errno);
    size_t feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw desiste(errno);
        }
        // write may accept less than asked: after 4096 of 10000 bytes, the next call asks for the
        // remaining 5904.
        feito += size_t(n);
    }
    if (::fsync(fd) != 0) throw desiste(errno);
    // desiste is not used from here on, as it would close fd a second time.
    if (::close(fd) != 0) {
        const int erro = errno;
        ::unlink(modelo.c_str());
        throw falha("Não foi possível gravar o arquivo " + destino, erro);
    }
    if (::rename(modelo.c_str(), destino.c_str()) != 0) {
        const int erro = errno;
        ::unlink(modelo.c_str());
        throw falha("Não foi possível gravar o arquivo " + destino, erro);
    }
    return destino;
}

std::string GravaArquivoTemporario(const std::string& nome, const db::Blob& bytes) {
    const std::string destino = GravaArquivoNaPasta(PastaTemporariaUsuario(), nome, bytes);
    {
        // Reached only after a successful write; rewriting the same name keeps one entry.
        std::lock_guard<std::mutex> trava(escritos().mutex);
        escritos().caminhos.insert(destino);
    }
    return destino;
}

void RemoveArquivosTemporarios() {
    escritos().remove();
}

}  // namespace zempo
