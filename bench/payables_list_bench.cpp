// Times the payable list's first search on a large database: the list's own search ("<Todas>",
// "Abertos" only: its block step, the statement and the rows read into the list query) against
// the statement it ends up with, translated, run on bare sqlite3 on the same connection (every
// row stepped and every column read), medians of several rounds.
//
//   payables_list_bench [payables=200000] [listed=10000] [rounds=5]
//
// The database holds `payables` payables of two companies; `listed` of them are open and due
// from today on (what the first search lists), the others settled or overdue. Every tenth has a
// payment, every twentieth an approval row.
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "payables/TituloPagar.h"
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
using bench::timeMs;

void cadastros(db::Session& s) {
    const char* const sql[] = {
        "INSERT INTO zempo.config_zempo (id_config_zempo, moeda_nacional, moeda_estrangeira1) "
        "VALUES (1, 1, 2)",
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, "
        "'FRIGORIFICO BARRETOS', 1)",
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (2, "
        "'FRIGORIFICO ARAGUAINA', 1)",
        "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('BENCH', 1)",
        "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('BENCH', 2)",
        "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (1, "
        "'REAL', 'R$', ',0.00')",
        "INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (1, "
        "TRUNC(SYSDATE) - 1000, 1)",
        "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
        "descricao) VALUES (1, 'DUP', 'DUPLICATA')",
        "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, "
        "'BENCH')",
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "visualizar_titulo_pagar) VALUES (1, 'BENCH', 'BENCH', 1)",
        "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL')",
        "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) VALUES "
        "(1, 1, '0295')",
        "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
        "numero_conta) VALUES (1, 1, '45012')",
        "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, "
        "sequencial_conta_corrente, especie, documento) VALUES (1, 1, 'TED', '1')",
    };
    for (const char* q : sql) s.execute(q);
    for (int i = 1; i <= 200; ++i)
        s.execute(
            "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, "
            "tipo_pessoa) VALUES (:c, :n, '31415926590', 'A', 'F')",
            {{"c", i}, {"n", "FORNECEDOR " + std::to_string(i)}});
}

void titulos(db::Session& s, int total, int listados, double hoje) {
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* t = nullptr;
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
        const double vencimento = listado ? hoje + i % 90 : hoje - 1 - i % 300;
        const double valor = 100 + (i % 997) * 13.5;
        sqlite3_bind_int64(t, 1, i + 1);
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
            sqlite3_bind_null(t, 8);
            sqlite3_bind_double(t, 9, 0);
        }
        check(sqlite3_step(t), db, "insert payable");
        sqlite3_reset(t);
        if (i % 10 == 0) {
            sqlite3_bind_int64(p, 1, i + 1);
            sqlite3_bind_double(p, 2, hoje - 2);
            sqlite3_bind_double(p, 3, liquidado ? valor : valor / 4);
            check(sqlite3_step(p), db, "insert payment");
            sqlite3_reset(p);
        }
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
    check(sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr), db, "analyze");
}

// The statement the list's query holds, translated, on bare sqlite3: every row stepped and
// every column read. Returns the rows read.
int statementOnSqlite(db::Session& s, db::Query& q) {
    auto st = s.prepare(q.sql().text());
    sqlite3* db = s.handle();
    sqlite3_stmt* raw = nullptr;
    check(sqlite3_prepare_v2(db, st->sqliteText().c_str(), -1, &raw, nullptr), db, "prepare");
    const std::vector<std::string>& nomes = st->paramNames();
    for (size_t i = 0; i < nomes.size(); ++i) {
        const db::Param* p = q.findParam(nomes[i]);
        const db::Value v = p ? p->value() : db::Value();
        const int idx = int(i) + 1;
        switch (v.kind()) {
            case db::Value::Kind::Null:
                sqlite3_bind_null(raw, idx);
                break;
            case db::Value::Kind::Integer:
                sqlite3_bind_int64(raw, idx, v.asInteger());
                break;
            case db::Value::Kind::Float:
            case db::Value::Kind::Date:
                sqlite3_bind_double(raw, idx, v.asFloat());
                break;
            default: {
                const std::string t = v.asString();
                sqlite3_bind_text(raw, idx, t.c_str(), -1, SQLITE_TRANSIENT);
                break;
            }
        }
    }
    int linhas = 0;
    const int colunas = sqlite3_column_count(raw);
    size_t bytes = 0;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        ++linhas;
        for (int c = 0; c < colunas; ++c) {
            switch (sqlite3_column_type(raw, c)) {
                case SQLITE_TEXT:
                    bytes += size_t(sqlite3_column_bytes(raw, c));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    bytes += size_t(sqlite3_column_double(raw, c) != 0);
                    break;
            }
        }
    }
    sqlite3_finalize(raw);
    if (bytes == 0) std::fprintf(stderr, "no column read\n");
    return linhas;
}

}  // namespace

int main(int argc, char** argv) {
    const int total = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int listados = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    if (total <= 0 || listados <= 0 || listados > total || rounds <= 0) {
        std::fprintf(stderr, "usage: payables_list_bench [payables] [listed] [rounds]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("payables-list-bench");
    db::Session* session = &banco.session();
    const double hoje = std::floor(session->sysdate());
    cadastros(*session);
    titulos(*session, total, listados, hoje);

    TDataModule_Library dataModule;
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(session);

    int lidosLista = 0, lidosSqlite = 0;
    std::vector<double> lista, sqlite;
    {
        ui::FormPtr<TF_Titulo_Pagar> f = ui::make<TF_Titulo_Pagar>();
        for (int r = 0; r < rounds; ++r) {
            lista.push_back(timeMs([&] { f->B_PesquisaClick(f->B_Pesquisa); }));
            lidosLista = f->Q_TituloPagar->recordCount();
            sqlite.push_back(
                timeMs([&] { lidosSqlite = statementOnSqlite(*session, *f->Q_TituloPagar); }));
        }
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
    banco.fecha();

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
    std::printf("ratio first search: %.2f\n", listaMs / sqliteMs);
    return 0;
}
