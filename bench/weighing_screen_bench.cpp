// Times choosing a lot on the weighing screen and walking its grid, for lots of three sizes,
// first beside no settlement history and then beside `history` settled lots: the lot field's
// exit as the clerk leaves it (the lot's checks, then the refresh: the list, its totals, the
// lot's header and the import layout), the refresh alone ("&Localiza") and a walk down the grid
// from the first row to the last (the time of one move); against the list's statement, translated
// and stepped on bare sqlite3 on the same connection, and the lot's plain rows with their lookups
// read by a plain join on bare sqlite3. Medians of several rounds.
//
//   weighing_screen_bench [--sizes 1000,5000,10000] [--history 80000] [--rounds 3]
//
// The lots are of one order of company 1 slaughtered today, each with one pen and weighings of
// three species in three classes, two qualities, two destinations and a few dead animals. The
// history: other lots of another order, each with a closed settlement of its own.
//
// Figures: per size the times and "ratio choose lot <n>" (over the statement on bare sqlite3),
// "ratio choose lot plain rows <n>" (over the plain rows), "ratio history choose lot <n>" (with
// the history over without it); "growth ...": the exponent of time ∝ weighings^growth from the
// small to the large lot (1: linear).
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/plant_history.h"
#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "forms/base/NumEdit.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/toolbar.h"
#include "weighing/CarcacaPesagem.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

// The lot's rows with their descriptions, as a plain join reads them on bare sqlite3.
int linhasSimples(sqlite3* db, int64_t lote) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "SELECT C.ID_CARCACA_PESAGEM, E.DESCRICAO, C.CARCACA1, C.PESO1, C.CARCACA2, "
              "C.PESO2, C.PESO1 + C.PESO2, T.SIGLA, T.DESCRICAO, Q.DESCRICAO, CL.DESCRICAO, "
              "TB.DESCRICAO FROM \"zempo_pec.carcaca_pesagem\" C "
              "JOIN \"zempo_pec.especie_gado\" E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
              "JOIN \"zempo_pec.classificacao_pesagem\" CL "
              "  ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
              "JOIN \"zempo_pec.qualidade_carcaca\" Q ON Q.ID_QUALIDADE_CARCACA = "
              "C.ID_QUALIDADE_CARCACA "
              "JOIN \"zempo_pec.tipificacao_gado\" T ON T.ID_TIPIFICACAO_GADO = "
              "C.ID_TIPIFICACAO_GADO "
              "LEFT JOIN \"zempo_pec.tipificacao_gado\" TB ON TB.ID_TIPIFICACAO_GADO = "
              "C.ID_TIPIFICACAO_GADO_B "
              "WHERE C.ID_LOTE_ABATE = ?1 ORDER BY C.ID_CARCACA_PESAGEM",
              -1, &st, nullptr),
          db, "prepare plain rows");
    sqlite3_bind_int64(st, 1, lote);
    const int linhas = bench::stepAll(st);
    sqlite3_finalize(st);
    return linhas;
}

struct Medida {
    std::vector<double> escolhe, atualiza, movimento, sqlite, simples;
};

struct Lote {
    int64_t id;
    int pesagens;
    Medida sem, com;  // without and with the settlement history
};

void mede(TF_CarcacaPesagem& f, db::Session& s, Lote& l, Medida& m, int rounds) {
    for (int r = 0; r < rounds; ++r) {
        m.escolhe.push_back(timeMs([&] {
            f.NumEdit1->setValue(static_cast<double>(l.id));
            f.NumEdit1Exit(f.NumEdit1);
        }));
        if (f.MainTable->recordCount() != l.pesagens) {
            std::fprintf(stderr, "lot %lld lists %d weighings, expected %d\n",
                         static_cast<long long>(l.id), f.MainTable->recordCount(), l.pesagens);
            std::exit(1);
        }
        m.atualiza.push_back(timeMs([&] { f.B_LocalizaClick(f.B_Localiza); }));
        int movimentos = 0;
        f.MainTable->first();
        const double passeio = timeMs([&] {
            while (f.MainTable->moveBy(1) == 1) ++movimentos;
        });
        m.movimento.push_back(movimentos > 0 ? passeio / movimentos : 0);
        int linhas = 0;
        m.sqlite.push_back(timeMs([&] {
            linhas = bench::stepOnSqlite(s, SqlListaCarcacaPesagem(),
                                         {{"ID_LOTE_ABATE", db::Value(l.id)}});
        }));
        int simples = 0;
        m.simples.push_back(timeMs([&] { simples = linhasSimples(s.handle(), l.id); }));
        if (linhas != l.pesagens || simples != l.pesagens) {
            std::fprintf(stderr, "lot %lld: %d rows on sqlite3, %d plain, expected %d\n",
                         static_cast<long long>(l.id), linhas, simples, l.pesagens);
            std::exit(1);
        }
    }
}

void imprime(const Lote& l, const Medida& m, const char* sufixo) {
    const int n = l.pesagens;
    const double escolhe = median(m.escolhe), sqlite = median(m.sqlite),
                 simples = median(m.simples);
    std::printf("choose lot %d%s: %.1f ms\n", n, sufixo, escolhe);
    std::printf("refresh %d%s: %.1f ms\n", n, sufixo, median(m.atualiza));
    std::printf("grid move %d%s: %.4f ms\n", n, sufixo, median(m.movimento));
    std::printf("list statement on sqlite3 %d%s: %.1f ms\n", n, sufixo, sqlite);
    std::printf("plain rows on sqlite3 %d%s: %.1f ms\n", n, sufixo, simples);
    std::printf("ratio choose lot %d%s: %.2f\n", n, sufixo, sqlite > 0 ? escolhe / sqlite : 0);
    std::printf("ratio choose lot plain rows %d%s: %.2f\n", n, sufixo,
                simples > 0 ? escolhe / simples : 0);
}

void crescimento(const std::vector<Lote>& lotes, Medida Lote::*qual, const char* sufixo) {
    const Lote& a = lotes.front();
    const Lote& b = lotes.back();
    auto g = [&](std::vector<double> Medida::*v) {
        return bench::growth(median((a.*qual).*v), a.pesagens, median((b.*qual).*v), b.pesagens);
    };
    std::printf("growth choose lot%s: %.2f exponent\n", sufixo, g(&Medida::escolhe));
    std::printf("growth refresh%s: %.2f exponent\n", sufixo, g(&Medida::atualiza));
    std::printf("growth grid move%s: %.2f exponent\n", sufixo, g(&Medida::movimento));
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const std::vector<int> tamanhos =
        args.sizes("sizes", {1000, 5000, 10000}, "weighings per lot", 3);
    const int historico = args.number("history", 80000, "settled lots beside", 0);
    const int rounds = args.number("rounds", 3, "rounds");
    args.done();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("weighing-screen-bench");
    db::Session* session = &banco.session();
    const double hoje = std::floor(session->sysdate());
    bench::cadastrosPlanta(*session, hoje);
    std::vector<Lote> lotes;
    int64_t chave = 0;
    for (int i = 0; i < 3; ++i) {
        lotes.push_back({11 + i, tamanhos[size_t(i)], {}, {}});
        bench::lotePesado(*session, 1, 11 + i, hoje, tamanhos[size_t(i)], chave);
        chave += tamanhos[size_t(i)];
    }

    TDataModule_Library dataModule;
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(session);
    {
        ui::FormPtr<TF_CarcacaPesagem> f = ui::make<TF_CarcacaPesagem>();
        f->resize(1280, 800);
        f->FormShow(nullptr);
        for (Lote& l : lotes) mede(*f, *session, l, l.sem, rounds);
        if (historico > 0) {
            bench::ordem(*session, 2, hoje - 400);
            bench::historicoAcertos(*session, 2, 100000, historico, hoje);
            for (Lote& l : lotes) mede(*f, *session, l, l.com, rounds);
        }
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
    banco.fecha();

    std::printf("settled lots in the history: %d\n", historico);
    for (const Lote& l : lotes) {
        std::printf("weighings: %d\n", l.pesagens);
        imprime(l, l.sem, "");
        if (historico > 0) {
            imprime(l, l.com, " with history");
            const double sem = median(l.sem.escolhe), com = median(l.com.escolhe);
            std::printf("ratio history choose lot %d: %.2f\n", l.pesagens, sem > 0 ? com / sem : 0);
            const double msem = median(l.sem.movimento), mcom = median(l.com.movimento);
            std::printf("ratio history grid move %d: %.2f\n", l.pesagens,
                        msem > 0 ? mcom / msem : 0);
        }
    }
    crescimento(lotes, &Lote::sem, "");
    if (historico > 0) crescimento(lotes, &Lote::com, " with history");
    return 0;
}
