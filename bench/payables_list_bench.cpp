// Times the payable list's first search on a large database: the list's own search ("<Todas>",
// "Abertos" only: its block step, the statement and the rows read into the list query) against
// the statement it ends up with, translated, run on bare sqlite3 on the same connection (every
// row stepped and every column read), medians of several rounds. Also the list's creation (its
// detail with it; the detail's payment-instruction editor is built only when an instruction is
// opened) and that editor's build, each on its own.
//
//   payables_list_bench [--payables 200000] [--listed 10000] [--rounds 5]
//
// The database holds `payables` payables of two companies; `listed` (at most `payables`) of them
// are open and due from today on (what the first search lists), the others settled or overdue.
// Every tenth has a payment, every twentieth an approval row.
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/payables_support.h"
#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/erp/erp.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::statementOnSqlite;
using bench::timeMs;

// Fills the payable, payment and approval tables through three prepared statements in one
// transaction of its own, so none may be open on the connection when it is called. Bare sqlite3
// gets no translation from the session, hence the quoted names with the schema and the dot inside.
// The rows use companies 1 and 2, species 1, suppliers 1 to 200 and bank movement 1, which
// cadastrosTitulos inserts.
void titulos(db::Session& s, int total, int listados, double hoje) {
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* t = nullptr;
    // A numbered parameter used twice takes one binding: ?2 fills both company columns, ?6 the
    // original and the current due date.
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO \"zempo_fin.titulo_pagar\" (sequencial_titulo_pagar, codigo_empresa, "
              "codigo_empresa_local, usuario_criacao, origem, codigo_fornecedor, numero_titulo, "
              "numero_titulo_banco, sequencial_especie_titulo, data_emissao, "
              "data_vencimento_original, data_vencimento, valor, desconto, multa, mora_diaria, "
              "abatimento, despesas, desconto_diario, juros_multa, juros_mora, valor_juros, "
              "valor_carteira, taxa_boleto, valor_fechamento_cambio, tipo_desconto, "
              "codigo_indice, modalidade_pagamento, situacao_aprovacao, data_baixa, valor_pago) "
              "VALUES (?1, ?2, ?2, 'BENCH', 'D', ?3, ?4, '.', 1, ?5, ?6, ?6, ?7, 0, 0, 0, 0, 0, "
              "0, 0, 0, 0, 0, 0, 0, 'P', 1, '00', 'N', ?8, ?9)",
              -1, &t, nullptr),
          db, "prepare payables");
    sqlite3_stmt* p = nullptr;
    // The payment takes the payable's key as its own, so a payable can have one payment at most
    // here.
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"zempo_fin.pagamento_titulo\" "
                             "(sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                             "sequencial_movimento_bancario, valor_bruto, valor_liquido) VALUES "
                             "(?1, ?1, ?2, 1, ?3, ?3)",
                             -1, &p, nullptr),
          db, "prepare payments");
    sqlite3_stmt* a = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"zempo_fin.titulo_pagar_aprovacao\" "
                             "(id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, "
                             "data) VALUES (?1, ?1, 'V', 'BENCH', ?2)",
                             -1, &a, nullptr),
          db, "prepare approvals");
    for (int i = 0; i < total; ++i) {
        const bool listado = i < listados;
        // The others: half settled, half overdue.
        const bool liquidado = !listado && i % 2 == 0;
        // Listed payables fall due from today to 89 days ahead, the others from 1 to 300 days ago.
        // With 10000 listed, i = 95 is due in 5 days and i = 10001 was due 102 days ago (1 + 10001
        // % 300).
        const double vencimento = listado ? hoje + i % 90 : hoje - 1 - i % 300;
        // Values cycle through 997 steps, from 100 to 13546.
        const double valor = 100 + (i % 997) * 13.5;
        sqlite3_bind_int64(t, 1, i + 1);
        // The company follows the parity of i, as the settled state does: outside the listed ones,
        // company 1 has the settled payables and company 2 the overdue ones.
        sqlite3_bind_int64(t, 2, 1 + i % 2);
        sqlite3_bind_int64(t, 3, 1 + i % 200);
        const std::string numero = "NF-" + std::to_string(i + 1);
        sqlite3_bind_text(t, 4, numero.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(t, 5, vencimento - 30);
        sqlite3_bind_double(t, 6, vencimento);
        sqlite3_bind_double(t, 7, valor);
        if (liquidado) {
            sqlite3_bind_double(t, 8, vencimento);
            sqlite3_bind_double(t, 9, valor);
        } else {
            // sqlite3_reset keeps the bindings, so an open payable must clear the settlement date
            // and amount that a settled row before it may have left.
            sqlite3_bind_null(t, 8);
            sqlite3_bind_double(t, 9, 0);
        }
        check(sqlite3_step(t), db, "insert payable");
        sqlite3_reset(t);
        // Multiples of ten are even, so a payment falls on a listed or a settled payable, never on
        // an overdue one. A settled one is paid in full, a listed one by a quarter: i = 10,
        // listed, is worth 235 and gets 58.75.
        if (i % 10 == 0) {
            sqlite3_bind_int64(p, 1, i + 1);
            sqlite3_bind_double(p, 2, hoje - 2);
            sqlite3_bind_double(p, 3, liquidado ? valor : valor / 4);
            check(sqlite3_step(p), db, "insert payment");
            sqlite3_reset(p);
        }
        // Multiples of twenty are also multiples of ten, so a payable with an approval has a
        // payment too.
        if (i % 20 == 0) {
            sqlite3_bind_int64(a, 1, i + 1);
            sqlite3_bind_double(a, 2, hoje - 1);
            check(sqlite3_step(a), db, "insert approval");
            sqlite3_reset(a);
        }
    }
    sqlite3_finalize(t);
    sqlite3_finalize(p);
    sqlite3_finalize(a);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    // Run once the rows are in, so that sqlite3's planner has statistics of the real table sizes
    // for both sides of the comparison.
    check(sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr), db, "analyze");
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int total = args.number("payables", 200000, "payables of the database");
    const int listados = args.number("listed", 10000, "payables the first search lists");
    const int rounds = args.number("rounds", 5, "rounds");
    args.done();
    if (listados > total) args.fail("--listed is at most --payables");
    // QApplication picks its platform plugin when constructed, so the default has to be set before
    // it; a platform already given in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("payables-list-bench");
    db::Session* session = &banco.session();
    // Whole days only: 45000.6 becomes 45000, so the due dates carry no time of day.
    const double hoje = std::floor(session->sysdate());
    bench::cadastrosTitulos(*session);
    titulos(*session, total, listados, hoje);

    TDataModule_Library dataModule;
    // Set before the first form is made and cleared after the last is destroyed, since the forms
    // receive no session as an argument.
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(session);

    int lidosLista = 0, lidosSqlite = 0;
    std::vector<double> lista, sqlite, criacao, editor;
    for (int r = 0; r < rounds; ++r) {
        // Declared outside the timed lambdas, so the form's destruction at the end of the round is
        // not measured. A new form each round makes every EditorModalidade call the first on its
        // detail.
        ui::FormPtr<TF_Titulo_Pagar> f;
        criacao.push_back(timeMs([&] { f = ui::make<TF_Titulo_Pagar>(); }));
        editor.push_back(timeMs([&] { f->F_Titulo_Pagar_Detalhe->EditorModalidade(); }));
    }
    {
        // One form serves all the search rounds, so its creation stays out of these times; the
        // enclosing block destroys it before the database is closed.
        ui::FormPtr<TF_Titulo_Pagar> f = ui::make<TF_Titulo_Pagar>();
        for (int r = 0; r < rounds; ++r) {
            lista.push_back(timeMs([&] { f->B_PesquisaClick(f->B_Pesquisa); }));
            lidosLista = f->Q_TituloPagar->recordCount();
            // Must follow the search, which leaves in Q_TituloPagar the statement text and
            // parameter values that are run here. Translation and preparation are inside the
            // measured time.
            sqlite.push_back(
                timeMs([&] { lidosSqlite = statementOnSqlite(*session, *f->Q_TituloPagar); }));
        }
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
    banco.fecha();

    // Times are printed only if both sides read exactly the listed payables, as otherwise they
    // would compare different work. The counts are those of the last round.
    if (lidosLista != listados || lidosSqlite != listados) {
        std::fprintf(stderr, "the list reads %d and sqlite3 %d payables, expected %d\n", lidosLista,
                     lidosSqlite, listados);
        return 1;
    }
    const double listaMs = median(lista), sqliteMs = median(sqlite);
    std::printf("payables: %d payables\n", total);
    std::printf("payables listed: %d payables\n", listados);
    std::printf("first search (list query): %.1f ms\n", listaMs);
    std::printf("its statement on sqlite3: %.1f ms\n", sqliteMs);
    // How many times the bare statement's time the list takes: 30 ms against 20 ms gives 1.50.
    std::printf("ratio first search: %.2f\n", listaMs / sqliteMs);
    std::printf("list created (with its detail): %.1f ms\n", median(criacao));
    std::printf("instruction editor built when first opened: %.1f ms\n", median(editor));
    return 0;
}
