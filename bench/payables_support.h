// What the payable list's benchmarks share: the registers a payable needs (companies,
// currencies, species, suppliers, a bank account and its movement) and a statement stepped on
// bare sqlite3, every row and every column read.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support.h"
#include "platform/db/paramlist.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo::bench {

// Two companies the user BENCH may see, the national currency 1 (rate 1) and the dollar 2 (a
// rate a day for the last thousand days), the species DUP the user may use, an employee row
// that sees every payable, 200 suppliers, a bank, a branch, an account and one bank movement.
inline void cadastrosTitulos(db::Session& s) {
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
        "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (2, "
        "'DOLAR', 'US$', ',0.00')",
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
    for (int d = 1; d <= 1000; ++d)
        s.execute(
            "INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (2, "
            "TRUNC(SYSDATE) - :d, :v)",
            {{"d", d}, {"v", 5 + (d % 97) / 100.0}});
    for (int i = 1; i <= 200; ++i)
        s.execute(
            "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, "
            "tipo_pessoa) VALUES (:c, :n, '31415926590', 'A', 'F')",
            {{"c", i}, {"n", "FORNECEDOR " + std::to_string(i)}});
}

// Steps a prepared statement to its end, reading every column of every row; the rows read.
// With the session whose connection runs it, each step is the session's, as a statement of its
// own runs: the session's routines called by the statement behave as they do under the list.
inline int stepAll(sqlite3_stmt* raw, db::Session* session = nullptr) {
    int linhas = 0;
    const int colunas = sqlite3_column_count(raw);
    size_t bytes = 0;
    const auto passo = [&] {
        if (!session) return sqlite3_step(raw);
        db::Session::StepScope scope(*session, sqlite3_stmt_readonly(raw) != 0);
        return sqlite3_step(raw);
    };
    while (passo() == SQLITE_ROW) {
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
    if (bytes == 0 && linhas > 0) std::fprintf(stderr, "no column read\n");
    return linhas;
}

// The statement a query holds, translated, on bare sqlite3 on the same connection with the
// query's parameters: every row stepped (as the session's steps) and every column read.
// Returns the rows read.
inline int statementOnSqlite(db::Session& s, db::Query& q) {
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
    const int linhas = stepAll(raw, &s);
    sqlite3_finalize(raw);
    return linhas;
}

}  // namespace zempo::bench
