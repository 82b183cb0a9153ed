// What the benches of a plant with years of history share: the plant's registers (a company the
// bench user works for, species, destinations, classes, an order of the company slaughtering
// today), lots with their weighings, a settlement history of many settled lots, a statement
// stepped on bare sqlite3 on the session's own connection, and the growth of a time with a size.
#pragma once

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

namespace zempo::bench {

// The exponent e of time ∝ size^e between two sizes: 1 where the cost grows linearly, 2 where
// it grows with the square.
inline double growth(double tempoMenor, double menor, double tempoMaior, double maior) {
    if (tempoMenor <= 0 || tempoMaior <= 0 || menor <= 0 || maior <= menor) return 0;
    return std::log(tempoMaior / tempoMenor) / std::log(maior / menor);
}

// Steps a prepared statement to its end, reading every column of every row; the rows read.
// With the session whose connection runs it, each step is the session's, as a statement of its
// own runs: the session's routines called by the statement behave as they do under a query.
inline int stepAll(sqlite3_stmt* raw, db::Session* session = nullptr) {
    int linhas = 0;
    const int colunas = sqlite3_column_count(raw);
    size_t bytes = 0;
    const auto passo = [&] {
        if (!session) return sqlite3_step(raw);
        db::Session::StepScope scope(*session, sqlite3_stmt_readonly(raw) != 0);
        return sqlite3_step(raw);
    };
    int rc;
    while ((rc = passo()) == SQLITE_ROW) {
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
    check(rc, sqlite3_db_handle(raw), "step");
    if (bytes == 0 && linhas > 0) std::fprintf(stderr, "no column read\n");
    return linhas;
}

// A statement translated by the session and prepared on bare sqlite3 on the same connection,
// its parameters bound by name (those not given are null). run() steps it to its end, every
// row and every column read, each step the session's where asSessionSteps (see stepAll), and
// leaves it ready to run again: the bare work of a statement a screen opens again and again,
// kept prepared as the module's statement cache keeps it.
class NaSqlite {
public:
    NaSqlite(db::Session& s, const std::string& oracleText, const db::Binds& binds,
             bool asSessionSteps = false)
        : m_session(s), m_sessao(asSessionSteps) {
        auto st = s.prepare(oracleText);
        sqlite3* db = s.handle();
        check(sqlite3_prepare_v2(db, st->sqliteText().c_str(), -1, &m_raw, nullptr), db, "prepare");
        const std::vector<std::string>& nomes = st->paramNames();
        for (size_t i = 0; i < nomes.size(); ++i) {
            db::Value v;
            for (const auto& [nome, valor] : binds)
                if (sqlite3_stricmp(nome.c_str(), nomes[i].c_str()) == 0) v = valor;
            const int idx = int(i) + 1;
            switch (v.kind()) {
                case db::Value::Kind::Null:
                    sqlite3_bind_null(m_raw, idx);
                    break;
                case db::Value::Kind::Integer:
                    sqlite3_bind_int64(m_raw, idx, v.asInteger());
                    break;
                case db::Value::Kind::Float:
                case db::Value::Kind::Date:
                    sqlite3_bind_double(m_raw, idx, v.asFloat());
                    break;
                default: {
                    const std::string t = v.asString();
                    sqlite3_bind_text(m_raw, idx, t.c_str(), -1, SQLITE_TRANSIENT);
                    break;
                }
            }
        }
    }
    ~NaSqlite() { sqlite3_finalize(m_raw); }
    NaSqlite(const NaSqlite&) = delete;
    NaSqlite& operator=(const NaSqlite&) = delete;

    // The rows read.
    int run() {
        const int linhas = stepAll(m_raw, m_sessao ? &m_session : nullptr);
        sqlite3_reset(m_raw);
        return linhas;
    }

private:
    db::Session& m_session;
    bool m_sessao;
    sqlite3_stmt* m_raw = nullptr;
};

// The same, prepared for one run: the statement's preparation counted with its steps.
inline int stepOnSqlite(db::Session& s, const std::string& oracleText, const db::Binds& binds,
                        bool asSessionSteps = false) {
    return NaSqlite(s, oracleText, binds, asSessionSteps).run();
}

// Order `id` of company 1 from the rancher of the registers, slaughtering on `dia`.
inline void ordem(db::Session& s, int64_t id, double dia) {
    s.execute(
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
        "situacao, id_entidade_proprietario, id_propriedade_rural, data_abate, peso_morto) "
        "VALUES (:id, 1, 'AP', 101, 201, :dia, 1)",
        {{"id", db::Value(id)}, {"dia", db::Value::date(dia)}});
}

// The plant: company 1 (which the bench user may work for), its parameters (destinations 4 and
// 5 mark the dead in transport and in quarantine), the species BOI, VACA and NOVILHA with three
// weight classes each, two qualities, destinations 1 to 5, a rancher with a property and order
// 1 of the company slaughtering on `dia`.
inline void cadastrosPlanta(db::Session& s, double dia) {
    const char* const sql[] = {
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO "
        "BARRETOS LTDA')",
        "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('BENCH', 1)",
        "INSERT INTO zempo.config_zempo (id_config_zempo, versao_controle_estoque) VALUES (1, 1)",
        "INSERT INTO zempo_pec.parametros (codigo_empresa, tipificacao_mortos, "
        "tipificacao_sequestro) VALUES (1, 4, 5)",
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')",
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (2, 'VACA')",
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (3, 'NOVILHA')",
        "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, "
        "'NORMAL')",
        "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (2, "
        "'REGULAR')",
        "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) VALUES "
        "(1, 'NORMAL', 'N')",
        "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) VALUES "
        "(2, 'DENTE DE LEITE', 'D')",
        "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) VALUES "
        "(3, 'CONDENADO', 'C')",
        "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) VALUES "
        "(4, 'MORTO NA VIAGEM', 'M')",
        "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) VALUES "
        "(5, 'SEQUESTRO', 'S')",
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (101, 101, "
        "'JOSE CARLOS MENEZES')",
        "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
        "'BARRETOS', 'SP')",
        "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14780-120', 1)",
        "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, "
        "cep) VALUES (201, 101, 'FAZENDA SANTA RITA', '14780-120')",
    };
    for (const char* q : sql) s.execute(q);
    for (int e = 1; e <= 3; ++e)
        for (int c = 0; c < 3; ++c)
            s.execute(
                "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final, ativo) "
                "VALUES (:id, :e, :d, 1, :i, :f, 1)",
                {{"id", db::Value(e * 10 + c)},
                 {"e", db::Value(e)},
                 {"d", db::Value("CLASSE " + std::to_string(e * 10 + c))},
                 {"i", db::Value(c * 240.0)},
                 {"f", db::Value(c * 240.0 + 239.99)}});
    ordem(s, 1, dia);
}

// Lot `lote` of order `ordem` slaughtered on `dia`, its pen holding `cabecas` heads of a
// received item of its own (key lote), and `pesagens` weighings of three species with their
// classes, two qualities and destinations (a few dead in transport or in quarantine); weighing
// keys from `primeira` on. Bulk-inserted in one transaction.
inline void lotePesado(db::Session& s, int64_t ordem, int64_t lote, double dia, int pesagens,
                       int64_t primeira) {
    s.startTransaction();
    s.execute(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_entidade_proprietario, id_propriedade_rural) VALUES (:l, :o, 101, 201)",
        {{"l", db::Value(lote)}, {"o", db::Value(ordem)}});
    s.execute(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:l, :l, 1, :c)",
        {{"l", db::Value(lote)}, {"c", db::Value(pesagens)}});
    s.execute(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
        "sequencia, data) VALUES (:l, :o, :l, :l, :dia)",
        {{"l", db::Value(lote)}, {"o", db::Value(ordem)}, {"dia", db::Value::date(dia)}});
    s.execute(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, quantidade_morto) VALUES (:l, :l, :c, 2)",
        {{"l", db::Value(lote)}, {"c", db::Value(pesagens)}});
    auto st = s.prepare(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
        "id_qualidade_carcaca, id_tipificacao_gado, id_tipificacao_gado_b, origem) VALUES (:id, "
        ":l, :e, :c1, :p1, :c2, :p2, :cl, :q, :t, :tb, 'M')");
    for (int i = 1; i <= pesagens; ++i) {
        const int e = 1 + i % 3;
        st->bind("id", db::Value(primeira + i));
        st->bind("l", db::Value(lote));
        st->bind("e", db::Value(e));
        st->bind("c1", db::Value(2 * i - 1));
        st->bind("p1", db::Value(100 + (i * 37) % 60 + 0.5));
        st->bind("c2", db::Value(2 * i));
        st->bind("p2", db::Value(100 + (i * 53) % 60 + 0.3));
        st->bind("cl", db::Value(e * 10 + i % 3));
        st->bind("q", db::Value(1 + i % 2));
        st->bind("t", db::Value(i % 97 == 0 ? 4 : i % 89 == 0 ? 5 : 1 + (i / 7) % 2));
        st->bind("tb", i % 5 == 0 ? db::Value(2) : db::Value());
        st->execute();
    }
    s.commit();
}

// The settlement history: `lotes` lots of order `ordem` (keys from `primeiro` on), on the days
// before `dia`, each settled by a closed settlement of its own (keys from `primeiro` on).
// Bare sqlite3 inserts in one transaction.
inline void historicoAcertos(db::Session& s, int64_t ordem, int64_t primeiro, int lotes,
                             double dia) {
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* lote = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"zempo_pec.lote_abate\" (id_lote_abate, "
                             "id_ordem_compra_gado, numero_lote, sequencia, data, "
                             "data_encerramento) VALUES (?1, ?2, ?1, 1, ?3, ?3)",
                             -1, &lote, nullptr),
          db, "prepare lots");
    sqlite3_stmt* acerto = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"zempo_pec.acerto\" (id_acerto, id_ordem_compra_gado, "
                             "data, valor_bruto, cancelado, encerrado) VALUES (?1, ?2, ?3, "
                             "10000, ?4, 1)",
                             -1, &acerto, nullptr),
          db, "prepare settlements");
    sqlite3_stmt* liga = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"zempo_pec.acerto_lote\" (id_acerto, id_lote_abate) "
                             "VALUES (?1, ?1)",
                             -1, &liga, nullptr),
          db, "prepare settled lots");
    for (int i = 0; i < lotes; ++i) {
        const int64_t id = primeiro + i;
        const double data = dia - 1 - i / 100;
        sqlite3_bind_int64(lote, 1, id);
        sqlite3_bind_int64(lote, 2, ordem);
        sqlite3_bind_double(lote, 3, data);
        check(sqlite3_step(lote), db, "insert lot");
        sqlite3_reset(lote);
        sqlite3_bind_int64(acerto, 1, id);
        sqlite3_bind_int64(acerto, 2, ordem);
        sqlite3_bind_double(acerto, 3, data);
        sqlite3_bind_int(acerto, 4, i % 50 == 0 ? 1 : 0);
        check(sqlite3_step(acerto), db, "insert settlement");
        sqlite3_reset(acerto);
        sqlite3_bind_int64(liga, 1, id);
        check(sqlite3_step(liga), db, "insert settled lot");
        sqlite3_reset(liga);
    }
    sqlite3_finalize(lote);
    sqlite3_finalize(acerto);
    sqlite3_finalize(liga);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

}  // namespace zempo::bench
