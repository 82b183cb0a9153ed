// Times storing and opening a payable's attachment: the file read whole, its row and bytes
// written in one transaction through the session, then read back and written into the run's
// private folder as the open does; against a bare sqlite3 blob write and read of the same
// bytes plus a plain file write. Medians of several rounds.
//
//   attachment_bench [--mebibytes 50] [--rounds 5]
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "payables/TituloPagarAnexos.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/print/desktop.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

// Truncates whatever the path held, so writing the same path again, as the timed rounds do with
// referencia.pdf, leaves only the new bytes.
void escreve(const std::string& caminho, const db::Blob& b) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int mib = args.number("mebibytes", 50, "size of the attached file in MiB");
    const int rounds = args.number("rounds", 5, "rounds");
    // Every setting has to be registered before this call, since it refuses names that no setting
    // asked for.
    args.done();
    // The cast comes before the shift because 2048 << 20 would already overflow an int. The
    // default of 50 gives 52428800 bytes. An oversized request ends here, before the bench
    // database and the source file are made.
    if (size_t(mib) << 20 > kTamanhoMaximoAnexo)
        args.fail("--mebibytes is at most " + std::to_string(kTamanhoMaximoAnexo >> 20));
    // Qt picks its platform plugin while QApplication is being constructed, so the variable has to
    // be set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // This opener reports success and launches nothing, so no viewer is started through it during
    // the timed rounds.
    print::setDesktopOpener([](const std::string&) { return true; });

    bench::BancoBench banco("attachment-bench");
    db::Session& s = banco.session();
    db::Blob bytes(size_t(mib) << 20);
    // The low byte of i * 31 + 7 gives 7, 38, 69 and so on. As 31 is odd, the pattern runs through
    // all 256 byte values before it repeats.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    const std::string origem = (banco.dir() / "origem.pdf").string();
    escreve(origem, bytes);

    sqlite3* bare = nullptr;
    // This second connection stays open for all rounds. Each side commits its transaction before
    // the other side starts writing.
    check(sqlite3_open(banco.file().c_str(), &bare), bare, "open");
    check(sqlite3_exec(bare,
                       "CREATE TABLE bench_blob (id INTEGER PRIMARY KEY, nome TEXT, arquivo BLOB)",
                       nullptr, nullptr, nullptr),
          bare, "create");

    std::vector<double> nosso, referencia;
    bool iguais = true;
    for (int r = 0; r < rounds; ++r) {
        // A new id for each round, starting at 1, keeps both inserts clear of the primary keys of
        // earlier rounds.
        const int id = r + 1;
        nosso.push_back(timeMs([&] {
            db::Blob lido = LeArquivoAnexo(origem);
            {
                // The inner block ends the transaction before the attachment is read back, so the
                // open below works on committed data.
                db::Transaction tx(s);
                s.execute(
                    "INSERT INTO ZEMPO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, "
                    "SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) VALUES (:ID, 1, 'BENCH', "
                    "'origem.pdf')",
                    {{"ID", id}});
                // As the dialog's save does it (its binds built one by one).
                db::Binds binds;
                binds.reserve(2);
                // The elements of a braced initializer list are const and can only be copied from.
                // Adding the binds one at a time lets the blob be passed on as an rvalue. lido
                // must not be used after this line.
                binds.emplace_back("ARQUIVO", db::Value(std::move(lido)));
                binds.emplace_back("ID", db::Value(id));
                s.execute(
                    "UPDATE ZEMPO_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE "
                    "ID_TITULO_PAGAR_ANEXOS = :ID",
                    binds);
                tx.commit();
            }
            const std::string aberto = AbreAnexoArmazenado(
                s,
                "SELECT NOME_ARQUIVO, ARQUIVO FROM ZEMPO_FIN.TITULO_PAGAR_ANEXOS WHERE "
                "ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO",
                db::Value(id));
            // An empty path counts as a failed open. The rounds go on and the figures are still
            // printed, but the run ends with 1.
            if (aberto.empty()) iguais = false;
        }));
        referencia.push_back(timeMs([&] {
            // The buffer is allocated inside the timed part, as the module's own read of the file
            // is timed too.
            db::Blob lido(bytes.size());
            {
                std::ifstream f(origem, std::ios::binary);
                f.read(reinterpret_cast<char*>(lido.data()), std::streamsize(lido.size()));
            }
            // The explicit transaction makes the insert and the update share one commit, as on the
            // module's side. Without it sqlite3 would commit each statement separately.
            check(sqlite3_exec(bare, "BEGIN", nullptr, nullptr, nullptr), bare, "begin");
            sqlite3_stmt* ins = nullptr;
            check(sqlite3_prepare_v2(bare, "INSERT INTO bench_blob (id, nome) VALUES (?, 'o.pdf')",
                                     -1, &ins, nullptr),
                  bare, "prepare");
            sqlite3_bind_int(ins, 1, id);
            sqlite3_step(ins);
            sqlite3_finalize(ins);
            sqlite3_stmt* up = nullptr;
            check(sqlite3_prepare_v2(bare, "UPDATE bench_blob SET arquivo = ? WHERE id = ?", -1,
                                     &up, nullptr),
                  bare, "prepare");
            // SQLITE_STATIC makes sqlite3 use the buffer in place without copying it, so lido has
            // to stay alive and unchanged until the statement is finalized.
            sqlite3_bind_blob64(up, 1, lido.data(), lido.size(), SQLITE_STATIC);
            sqlite3_bind_int(up, 2, id);
            sqlite3_step(up);
            sqlite3_finalize(up);
            check(sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr), bare, "commit");
            sqlite3_stmt* sel = nullptr;
            check(sqlite3_prepare_v2(bare, "SELECT arquivo FROM bench_blob WHERE id = ?", -1, &sel,
                                     nullptr),
                  bare, "prepare");
            sqlite3_bind_int(sel, 1, id);
            sqlite3_step(sel);
            // The pointer belongs to the statement and is gone once it is finalized, so the bytes
            // are copied into volta first.
            const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(sel, 0));
            db::Blob volta(p, p + sqlite3_column_bytes(sel, 0));
            sqlite3_finalize(sel);
            escreve((banco.dir() / "referencia.pdf").string(), volta);
        }));
    }
    sqlite3_close(bare);
    std::printf("attachment store and open (%d MiB): %.1f ms\n", mib, median(nosso));
    std::printf("bare sqlite3 blob write and read plus file write (%d MiB): %.1f ms\n", mib,
                median(referencia));
    // Above 1 the module's path is the slower one: 300 ms against 200 ms prints 1.50.
    std::printf("ratio attachment store and open: %.2f\n", median(nosso) / median(referencia));
    std::printf("peak rss: %ld kB\n", bench::peakRssKb());
    return iguais ? 0 : 1;
}
