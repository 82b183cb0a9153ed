// What the payable list's benchmarks share: the registers a payable needs (companies,
// currencies, species, suppliers, a bank account and its movement) and a list's statement
// stepped on bare sqlite3, every row and every column read.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/plant_history.h"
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

// The statement a query holds, translated, on bare sqlite3 on the same connection with the
// query's parameters: every row stepped (as the session's steps) and every column read.
// Returns the rows read.
inline int statementOnSqlite(db::Session& s, db::Query& q) {
    const std::string& texto = q.sql().text();
    db::Binds binds;
    const auto st = s.prepare(texto);
    for (const std::string& nome : st->paramNames())
        if (const db::Param* p = q.findParam(nome)) binds.emplace_back(nome, p->value());
    return stepOnSqlite(s, texto, binds, true);
}

}  // namespace zempo::bench
