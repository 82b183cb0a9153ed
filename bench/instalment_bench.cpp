// Times the instalment dialog's "&OK": N instalments of a payable with C cost rows each (every
// instalment checked and numbered, then all written with their cost rows in one transaction)
// against its bare work: the same rows written through bare sqlite3 in one transaction (each
// instalment's row copied from the payable, then its cost rows), medians of several rounds.
//
//   instalment_bench [--instalments 360] [--cost-rows 20] [--rounds 5]
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "payables/GerarParcelasContasPagar.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

// Answers Yes to the question and shows nothing.
class Sim : public ui::MessageService {
public:
    // Whatever the message says, it is answered Yes and not shown, an error included. That is why
    // main compares the numbers of rows written before it prints a result.
    ui::MessageButton show(const ui::Message&) override { return ui::MessageButton::Yes; }
};

// Fills in the master data the dialog depends on, then payable 1 with its cost rows. User BENCH
// appears in the permission, document type and employee rows because the payable query is later
// opened for that user.
void cadastros(db::Session& s, int custos, double hoje) {
    const char* const sql[] = {
        "INSERT INTO zempo.config_zempo (id_config_zempo, moeda_nacional, moeda_estrangeira1) "
        "VALUES (1, 1, 2)",
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, "
        "'FRIGORIFICO BARRETOS', 1)",
        "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('BENCH', 1)",
        "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (1, "
        "'REAL', 'R$', ',0.00')",
        "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
        "descricao) VALUES (1, 'DUP', 'DUPLICATA')",
        "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, "
        "'BENCH')",
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "visualizar_titulo_pagar, permite_excluir_distrib_fin) VALUES (1, 'BENCH', 'BENCH', 1, 1)",
        "INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, "
        "codigo_empresa_local_tit_pagar) VALUES (1, 1, 1)",
        "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, "
        "tipo_pessoa) VALUES (101, 'FORNECEDOR', '31415926590', 'A', 'F')",
    };
    for (const char* q : sql) s.execute(q);
    // This payable is the template for both sides. Its 20000 equals the default 20 cost rows of
    // 1000 each.
    s.execute(
        "INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, "
        "codigo_empresa_local, usuario_criacao, origem, codigo_fornecedor, numero_titulo, "
        "sequencial_especie_titulo, data_emissao, data_vencimento_original, data_vencimento, "
        "valor, desconto, multa, mora_diaria, abatimento, despesas, tipo_desconto, codigo_indice, "
        "modalidade_pagamento, situacao_aprovacao) VALUES (1, 1, 1, 'BENCH', 'D', 101, 'NF-1', "
        "1, :e, :v, :v, 20000, 0, 0, 0, 0, 0, 'P', 1, '00', 'N')",
        {{"e", db::Value::date(hoje)}, {"v", db::Value::date(hoje + 30)}});
    // Cost objects cycle through 70, 71 and 72. naSqlite writes the same values, so both sides
    // store like rows.
    for (int i = 0; i < custos; ++i)
        s.execute(
            "INSERT INTO zempo_fin.custo_titulo_pagar (id_custo_titulo_pagar, "
            "sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor, id_historico) "
            "VALUES (:id, 1, :e, :o, 1000, 1)",
            {{"id", i + 1}, {"e", 500 + i}, {"o", 70 + i % 3}});
}

// Cost rows go first because they refer to the payables. Number 1 is spared in both tables, which
// takes the database back to what cadastros left.
void limpa(db::Session& s) {
    s.execute("DELETE FROM zempo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar <> 1");
    s.execute("DELETE FROM zempo_fin.titulo_pagar WHERE sequencial_titulo_pagar <> 1");
}

// The same rows on bare sqlite3, in one transaction as the dialog writes them: per instalment
// its row (copied from the payable with its own values) and its cost rows.
void naSqlite(db::Session& s, int parcelas, int custos, double hoje, int64_t& chave) {
    sqlite3* db = s.handle();
    sqlite3_stmt* t = nullptr;
    // Copies the columns that do not change from payable 1 inside SQLite, so five values are
    // bound... per instalment: key, due date, amount and number. ?2 serves both the original and
    // the current due date.
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO \"zempo_fin.titulo_pagar\" (sequencial_titulo_pagar, data_emissao, "
              "data_vencimento_original, data_vencimento, valor, numero_titulo, origem, "
              "codigo_usuario, usuario_criacao, codigo_empresa_local, codigo_fornecedor, "
              "sequencial_especie_titulo, codigo_empresa, codigo_indice, multa, mora_diaria, "
              "desconto, tipo_desconto, abatimento, despesas, modalidade_pagamento) SELECT ?1, "
              "data_emissao, ?2, ?2, ?3, ?4, origem, 1, 'BENCH', codigo_empresa_local, "
              "codigo_fornecedor, sequencial_especie_titulo, codigo_empresa, codigo_indice, "
              "multa, mora_diaria, desconto, tipo_desconto, abatimento, despesas, "
              "modalidade_pagamento FROM \"zempo_fin.titulo_pagar\" WHERE "
              "sequencial_titulo_pagar = 1",
              -1, &t, nullptr),
          db, "prepare instalment");
    sqlite3_stmt* c = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"zempo_fin.custo_titulo_pagar\" "
                             "(id_custo_titulo_pagar, sequencial_titulo_pagar, "
                             "codigo_objeto_custo, codigo_empenho, valor, id_historico) VALUES "
                             "(?1, ?2, ?3, ?4, ?5, 1)",
                             -1, &c, nullptr),
          db, "prepare cost row");
    // One transaction around all instalments and cost rows means a single commit, as in the
    // dialog.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    for (int i = 1; i <= parcelas; ++i) {
        const int64_t novo = ++chave;
        sqlite3_bind_int64(t, 1, novo);
        sqlite3_bind_double(t, 2, hoje + 30 + i);
        sqlite3_bind_double(t, 3, 20000);
        // The payable itself is NF-1, so the first instalment becomes NF-2 and the 360th NF-361.
        const std::string numero = "NF-" + std::to_string(i + 1);
        sqlite3_bind_text(t, 4, numero.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(t), db, "insert instalment");
        sqlite3_reset(t);
        for (int k = 0; k < custos; ++k) {
            // Derives the cost row's key from its instalment: 10000001 gives 1000000100 upwards
            // and the next instalment starts at 1000000200. The keys stay distinct as long as k is
            // below 100.
            sqlite3_bind_int64(c, 1, novo * 100 + k);
            sqlite3_bind_int64(c, 2, novo);
            sqlite3_bind_int64(c, 3, 70 + k % 3);
            sqlite3_bind_int64(c, 4, 500 + k);
            sqlite3_bind_double(c, 5, 1000);
            check(sqlite3_step(c), db, "insert cost row");
            // Needed before the next cost row can be bound; the check above has already dealt with
            // a failed step.
            sqlite3_reset(c);
        }
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_finalize(t);
    sqlite3_finalize(c);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int parcelas = args.number("instalments", 360, "instalments generated");
    const int custos = args.number("cost-rows", 20, "cost rows of the payable");
    const int rounds = args.number("rounds", 5, "rounds");
    args.done();
    // Qt chooses its platform plugin when QApplication is constructed, so the variable must be set
    // before that. A value given by the caller is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("instalment-bench");
    db::Session* session = &banco.session();
    // Dates are counted in days with the time of day as the fraction, so floor leaves midnight:
    // 45450.7 becomes 45450.
    const double hoje = std::floor(session->sysdate());
    cadastros(*session, custos, hoje);

    TDataModule_Library dataModule;
    // The forms reach the data module through this global pointer, so it is set, and the database
    // attached, before a form is created.
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(session);
    Sim sim;
    // The previous service is kept for restoring later, because sim is a local that must not stay
    // registered after main ends.
    ui::MessageService* anterior = ui::setMessageService(&sim);

    std::vector<double> ok, sqlite;
    // Overwritten in each round, so the check after the loop looks at the last one.
    int64_t escritas = 0, custosEscritos = 0;
    {
        // The form and the dialogs reached through it live in this scope, so they are gone before
        // the data module's database is closed.
        ui::FormPtr<TF_Titulo_Pagar> lista = ui::make<TF_Titulo_Pagar>();
        TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
        TF_GerarParcelasContasPagar& g = *d.F_GerarParcelasContasPagar;
        db::Query& q = *lista->Q_TituloPagar;
        int64_t chaveSqlite = 10000000;
        for (int r = 0; r < rounds; ++r) {
            limpa(*session);
            // Closed and opened again each round so that the dialog starts from a fresh read of
            // payable 1, not from whatever the previous round left in the query.
            q.close();
            q.paramByName("CHAVE").setAsFloat(1);
            q.paramByName("EMPRESA").setAsFloat(0);
            q.paramByName("USUARIO").setAsString("BENCH");
            for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
                q.paramByName(p).setAsString("S");
            q.open();
            // The detail form works on the list's own query, which must be open at this point.
            d.MainTable = &q;
            d.AtivaOuDesativa = true;
            g.Edit1->setText(QString::number(parcelas));
            g.AdrockRadioGroup1->setItemIndex(2);
            g.Edit2->setText("1");
            g.cxRadioGroup1->setItemIndex(0);
            // The first date handed to the dialog equals the payable's own due date, 30 days after
            // today.
            g.cxDateEdit1->setDate(hoje + 30);
            // Calls the click handler directly with its button as sender, so no event loop is
            // involved. The timing covers what the handler does before it returns: the checks, the
            // numbering and the writes.
            ok.push_back(timeMs([&] { g.B_OKClick(g.B_OK); }));
            // One is taken off for the payable itself: 361 rows in the table mean 360 instalments.
            escritas =
                session->selectValue("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger() - 1;
            custosEscritos = session
                                 ->selectValue(
                                     "SELECT COUNT(*) FROM zempo_fin.custo_titulo_pagar "
                                     "WHERE sequencial_titulo_pagar <> 1")
                                 .asInteger();
            // The reference must start from the same tables as the dialog did, with just the
            // payable and its cost rows in them.
            limpa(*session);
            sqlite.push_back(
                timeMs([&] { naSqlite(*session, parcelas, custos, hoje, chaveSqlite); }));
        }
    }
    // Restored before sim goes out of scope. The global data module pointer is likewise cleared
    // below while its object still exists.
    ui::setMessageService(anterior);
    dataModule.Database1.close();
    DataModule_Library = nullptr;
    banco.fecha();

    // A dialog that refused or wrote too little would give a flattering time, so no figures are
    // printed in that case. The product is made in 64 bits; by default it is 360 * 20 = 7200 cost
    // rows.
    if (escritas != parcelas || custosEscritos != int64_t(parcelas) * custos) {
        std::fprintf(stderr,
                     "\"&OK\" wrote %lld instalments and %lld cost rows, expected %d and %d\n",
                     static_cast<long long>(escritas), static_cast<long long>(custosEscritos),
                     parcelas, parcelas * custos);
        return 1;
    }
    const double okMs = median(ok), sqliteMs = median(sqlite);
    std::printf("instalments: %d instalments\n", parcelas);
    std::printf("cost rows per instalment: %d rows\n", custos);
    std::printf("instalments through OK: %.1f ms\n", okMs);
    std::printf("the same rows on sqlite3: %.1f ms\n", sqliteMs);
    // The dialog's time over the bare writes: 900 ms against 300 ms prints 3.00, the excess being
    // its checks, its numbering and the layers it goes through.
    std::printf("ratio instalments: %.2f\n", okMs / sqliteMs);
    return 0;
}
