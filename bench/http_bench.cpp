// Times the integration API client's post (RequestJson with its look-ups and its log writes on
// its own connection) against what it cannot do without: a bare libcurl post of the same
// document to the same loopback server plus the same log rows written through bare sqlite3 in
// one transaction. And the client's post with an empty log against one with a full log, whose
// cost must not grow with the rows already there.
//   http_bench [--posts 300] [--rounds 5] [--prefill 100000]
#include <curl/curl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/args.h"
#include "data/core/database.h"
#include "integration/Webhooks.API.Conn.h"
#include "platform/db/datetime.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/erp/erp.h"
#include "platform/net/json.h"
#include "tests/support/httpserver.h"

using namespace zempo;
using Clock = std::chrono::steady_clock;

namespace {

// The same string is stored with the resource, passed to RequestJson and appended to the server's
// address for the bare post. Change it here and the three stay in step.
const char* const kServico = "webhooks/ordem-compra";
const char* const kUsuario = "integrador";
const char* const kSenha = "bench-senha";

// Works on its own copy and returns the upper middle value for an even count: {4, 9} gives 9. It
// needs at least one entry.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Ends the process from any depth. std::exit does not unwind the stack, so destructors of main's
// locals and the removal of the temporary directory are skipped.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "http_bench: %s\n", what.c_str());
    std::exit(1);
}

// Both sides build their bodies here, so they post the same shape of document with only the order
// number changing. The head comes from the client's own routine, and the total of 42 matches the
// two items, 30 + 12.
net::Json documento(int id) {
    net::Json doc = TConexao::RetornaHeadJson("OrdemCompraAnimais", "insert", std::to_string(id));
    doc["dados"] = {{"id_ordem_compra_gado", id},
                    {"fornecedor", "Agropecuária São José Ltda"},
                    {"data_abate", "2024-06-03"},
                    {"quantidade", 42},
                    {"valor_arroba", 235.5},
                    {"itens", net::Json::array({{{"especie", "BOI"}, {"quantidade", 30}},
                                                {{"especie", "VACA"}, {"quantidade", 12}}})}};
    return doc;
}

// One ERP database with the webhooks API at the server and its resource, and its log prefilled
// with rows of other orders: most resolved, every fifth key still pending.
struct Banco {
    std::string file;
    std::unique_ptr<db::Session> session;
    // Declared after session, which it refers to once attached. Members are destroyed in reverse
    // order, so it goes first.
    Database compartilhada{"Data_Base"};
    // Highest prefilled log id, or 0 when nothing was prefilled. trimLog uses it as the line
    // between rows to keep and rows to remove.
    int64_t linhas = 0;

    Banco(const std::filesystem::path& dir, const std::string& name, const std::string& url,
          int prefill)
        : file((dir / name).string()) {
        erp::createDatabase(file, {false, {{"BENCH", "bench"}}});
        session = erp::connect({file, "BENCH", "bench"});
        session->execute(
            "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
            "VALUES (1, 'KorvantaWebhooks', :url, :u, :s)",
            {{"url", url + "/"}, {"u", kUsuario}, {"s", kSenha}});
        // The resource's id 10 is repeated as a literal in the prefilled log rows and in the bare
        // statements of PostEGravacao. All of them have to change together.
        session->execute(
            "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (10, 1, 'OrdemCompraAnimais', :sp)",
            {{"sp", kServico}});
        // Comes after the resource insert because the log rows refer to resource 10, and before
        // the shared database is attached.
        prefillLog(prefill);
        // These parameters name the same file and login as the session above, because the client
        // writes its log on a connection of its own and needs them to reach this database.
        compartilhada.setParams(
            {"SERVER NAME=" + file, "USER NAME=BENCH", "PASSWORD=bench", "DEFAULT COMPANY=1"});
        compartilhada.attach(session.get());
    }
    // The destructor body runs before the members are destroyed, so the shared database is closed
    // while the attached session still exists.
    ~Banco() { compartilhada.close(); }

    void prefillLog(int rows) {
        // With no rows to add, linhas stays 0 and trimLog then empties the log completely.
        if (rows <= 0) return;
        // Serialised once and reused for each row: the log gets bodies of realistic size without
        // the cost of building a document per row.
        const std::string envio = net::toJsonText(documento(1));
        db::Transaction t(*session);
        for (int i = 1; i <= rows; ++i) {
            // Rows come in pairs: 1 and 2 share key 1, 9 and 10 share key 5. Row 10 is the second
            // call of a fifth key, so it stays pending, while row 9 points to row 10 as its
            // resolver. With 100000 rows there are 50000 keys, 10000 of them pending.
            const int key = (i + 1) / 2;  // two calls per order
            const bool pending = (i % 2 == 0) && key % 5 == 0;
            // The first call of an order was superseded by its second.
            db::Value resolvidoPor;
            if (i % 2 == 1) resolvidoPor = db::Value(i + 1);
            session->execute(
                "INSERT INTO zempo_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
                "timestamp_log, identificador, chave, situacao, json_envio, json_retorno, "
                "mensagem_retorno, resolve_integracao, id_resolve_integracao) VALUES (:id, 10, "
                "SYSDATE, 'INCLUSÃO', :chave, :sit, :envio, :ret, :ret, :pend, :res)",
                {{"id", i},
                 {"chave", std::to_string(900000 + key)},
                 {"sit", pending ? "Integração Pendente (Servidor)" : "Integração Concluida"},
                 {"envio", envio},
                 {"ret", "{\"status\":\"OK\",\"message\":\"recebido\"}"},
                 {"pend", pending ? 1 : 0},
                 {"res", resolvidoPor}});
        }
        t.commit();
        // The log's sequence past the prefilled ids, as if it had drawn them.
        sqlite3* aux = nullptr;
        // The sequences sit in the "-aux" file next to the main one, so that file is opened
        // directly, after the commit above has released its write lock. Without the create flag a
        // wrong path fails instead of producing an empty database. An UPDATE that matches no row
        // still succeeds, which is why the change count is tested as well.
        if (sqlite3_open_v2((file + "-aux").c_str(), &aux, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(aux,
                         ("UPDATE \"sys.sequences\" SET NEXT_VALUE = " + std::to_string(rows + 1) +
                          " WHERE lower(NAME) = 'zempo_mat.sq_integracao_log'")
                             .c_str(),
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_changes(aux) != 1)
            fail("could not advance the log's sequence");
        sqlite3_close(aux);
        // Drawing a value proves that the session sees the change made through the other
        // connection. With 100000 rows it must return 100001. That number is used up by the test,
        // and later draws lie above the prefilled ids, where trimLog can find their rows.
        if (session->nextVal("zempo_mat.sq_integracao_log") != rows + 1)
            fail("the log's sequence did not advance");
        linhas = rows;
    }

    // The rows a round added go again, so that every round sees the same log.
    void trimLog() {
        // The comparison is strict, so the prefilled ids 1 to linhas survive. The client's rows
        // and the bare ones both have higher ids and are removed together.
        session->execute("DELETE FROM zempo_mat.integracao_log WHERE id_integracao_log > :n",
                         {{"n", linhas}});
    }
};

// Milliseconds per post of the client, each post a new order's document.
double viaRequestJson(Banco& banco, int posts, int base) {
    // Constructed before the clock starts, so setting up the object itself is not charged to the
    // posts.
    TConexao conexao(banco.compartilhada);
    const auto t0 = Clock::now();
    for (int i = 0; i < posts; ++i) {
        // The document is built inside the timing, as it is in PostEGravacao::run, so its cost
        // weighs on both sides.
        const net::Json doc = documento(base + i);
        int32_t status = 0;
        const std::string r = conexao.RequestJson("KorvantaWebhooks", "I", kServico,
                                                  std::to_string(base + i), doc, status, "I", "N");
        // One unexpected result ends the run, so failed posts cannot slip into the average.
        if (r != "OK") fail("unexpected result: " + r);
    }
    // Average over the round: 300 posts in 150 ms give 0.5 ms.
    return msSince(t0) / posts;
}

// The reference: the same document posted with bare libcurl, then the same log rows (the new
// row, the supersede update, the resource's last call) through bare sqlite3 in one transaction.
class PostEGravacao {
public:
    PostEGravacao(const std::string& file, const std::string& url) : m_url(url) {
        m_curl = curl_easy_init();
        // "Expect:" with no value tells libcurl to leave that header out. Otherwise it may
        // announce larger bodies with Expect: 100-continue and wait for the server before sending
        // them.
        for (const char* h :
             {"Content-Type: application/json", "Content-Encoding: UTF-8",
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
              "User-Agent: Mozilla/3.0 (compatible; Indy Library)", "Expect:"})
            m_headers = curl_slist_append(m_headers, h);
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail("sqlite3_open");
        exec("ATTACH DATABASE '" + file + "-aux' AS aux");
        // Settings such as synchronous, foreign_keys and busy_timeout belong to the connection, so
        // this one has to set them for itself. The timeout makes it wait up to 5000 ms for a lock,
        // since other connections are open on the same files.
        exec(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA aux.journal_mode=WAL; "
            "PRAGMA aux.synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA busy_timeout=5000");
        // ?5 fills both the reply and the message column from one binding. The closing 0 marks the
        // row as not pending.
        m_insert = prepare(
            "INSERT INTO aux.\"zempo_mat.integracao_log\" (id_integracao_log, "
            "id_integracao_recurso, timestamp_log, identificador, chave, situacao, json_envio, "
            "json_retorno, mensagem_retorno, resolve_integracao) VALUES (?1, 10, ?2, "
            "'INCLUSÃO', ?3, 'Integração Concluida', ?4, ?5, ?5, 0)");
        // Settles earlier pending insertions of the same key. The test on ids below ?1 confines it
        // to rows older than the one just written.
        m_supersede = prepare(
            "UPDATE aux.\"zempo_mat.integracao_log\" SET resolve_integracao = 0, "
            "id_resolve_integracao = ?1 WHERE id_integracao_recurso = 10 AND "
            "id_integracao_log < ?1 AND identificador = 'INCLUSÃO' AND chave = ?2 AND "
            "resolve_integracao = 1");
        m_resource = prepare(
            "UPDATE aux.\"zempo_mat.integracao_recurso\" SET ponteiro_integracao = ?1, "
            "ultima_mensagem = 'Integração OK' WHERE id_integracao_recurso = 10");
    }
    // Statements go before the connection, because sqlite3_close refuses while one is outstanding.
    // Finalizing a null statement does nothing.
    ~PostEGravacao() {
        for (sqlite3_stmt* st : {m_insert, m_supersede, m_resource}) sqlite3_finalize(st);
        sqlite3_close(m_db);
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_curl);
    }

    // The row of post i gets id firstId + i, so the caller must pick a range that is free in the
    // log and remove those rows before using it again.
    double run(int posts, int base, int64_t firstId) {
        const auto t0 = Clock::now();
        for (int i = 0; i < posts; ++i) {
            const std::string body = net::toJsonText(documento(base + i));
            // collect appends, so without this the reply of one post would be stored behind those
            // of the posts before it.
            m_reply.clear();
            // The same easy handle serves all posts of the object, which lets libcurl keep its
            // connection to the server open between them.
            curl_easy_setopt(m_curl, CURLOPT_URL, m_url.c_str());
            curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
            curl_easy_setopt(m_curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(m_curl, CURLOPT_USERNAME, kUsuario);
            curl_easy_setopt(m_curl, CURLOPT_PASSWORD, kSenha);
            // curl_easy_setopt is variadic and cannot convert its argument, so the size must be
            // passed as exactly curl_off_t. The same goes for the long values here.
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body.size()));
            // libcurl keeps the pointer and does not copy the body, so body has to outlive
            // curl_easy_perform. It is used again below for the log row.
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_reply);
            curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
            curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, 30000L);
            if (curl_easy_perform(m_curl) != CURLE_OK) fail("curl post failed");

            const std::string chave = std::to_string(base + i);
            const int64_t id = firstId + i;
            const double agora = db::localNowDays();
            // The transaction opens after the reply has arrived, so no write lock is held while
            // waiting for the network.
            exec("BEGIN");
            sqlite3_bind_int64(m_insert, 1, id);
            sqlite3_bind_double(m_insert, 2, agora);
            sqlite3_bind_text(m_insert, 3, chave.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(m_insert, 4, body.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(m_insert, 5, m_reply.c_str(), -1, SQLITE_TRANSIENT);
            step(m_insert);
            sqlite3_bind_int64(m_supersede, 1, id);
            sqlite3_bind_text(m_supersede, 2, chave.c_str(), -1, SQLITE_TRANSIENT);
            step(m_supersede);
            // sqlite3_changes reports on the latest finished write, so it must be read straight
            // after the supersede step. Zero means no earlier pending row was settled, and then
            // the resource's last call is recorded. In this benchmark's rounds the order numbers
            // are new, so that is the usual path.
            if (sqlite3_changes(m_db) == 0) {
                sqlite3_bind_double(m_resource, 1, agora);
                step(m_resource);
            }
            exec("COMMIT");
        }
        return msSince(t0) / posts;
    }

private:
    // libcurl takes a return value other than the number of bytes offered as an error and aborts
    // the transfer. It is static because a C callback cannot carry an object; the target string
    // arrives through user.
    static size_t collect(char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }
    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
            fail(std::string("sqlite3: ") + (err ? err : "?"));
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            fail(std::string("sqlite3 prepare: ") + sqlite3_errmsg(m_db));
        return st;
    }
    // For statements that return no rows: SQLITE_ROW would count as a failure. The reset makes the
    // statement ready for the next bindings, which the caller supplies in full.
    void step(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) fail(std::string("sqlite3: ") + sqlite3_errmsg(m_db));
        sqlite3_reset(st);
    }

    std::string m_url;
    std::string m_reply;
    CURL* m_curl = nullptr;
    curl_slist* m_headers = nullptr;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_supersede = nullptr;
    sqlite3_stmt* m_resource = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int posts = args.number("posts", 300, "posts per round");
    const int rounds = args.number("rounds", 5, "rounds");
    const int prefill = args.number("prefill", 100000, "log rows already there in the full log", 0);
    args.done();

    // Only this run's settings: the client's own connection enables the role with them.
    setenv("ZEMPO_CONFIG", "/nonexistent/zempo-bench.ini", 1);
    // Set before any connection is opened, so the client's own one finds it in the environment.
    setenv("ZEMPO_ROLE_PASSWORD", "bench-papel", 1);
    // Limits left over in the caller's shell would otherwise alter how the client behaves and make
    // runs hard to compare.
    unsetenv("ZEMPO_HTTP_DEADLINE_MS");
    unsetenv("ZEMPO_HTTP_MAX_REPLY_BYTES");

    const auto dir =
        std::filesystem::temp_directory_path() / ("zempo-http-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    test::HttpServer::Options options;
    options.record = false;
    // Each round makes three runs of posts and the warm-up adds three single ones: 300 posts over
    // 5 rounds make 4503 requests, under the limit of 6010. The casts make the product in size_t
    // rather than int.
    options.maxRequests = static_cast<size_t>(posts) * static_cast<size_t>(rounds) * 4 + 10;
    options.lifetime = std::chrono::seconds(600);
    test::HttpServer server(options);
    server.setReply({200, "{\"status\":\"OK\",\"message\":\"recebido\"}"});

    std::vector<double> vazio, cheio, referencia;
    {
        // The inner scope ends the client side before the server is stopped and the files are
        // deleted. bare is declared after comLog, whose files it opens, and so is closed before
        // it.
        Banco semLog(dir, "vazio.db", server.url(), 0);
        Banco comLog(dir, "cheio.db", server.url(), prefill);
        PostEGravacao bare(comLog.file, server.url() + "/" + kServico);
        // One warm-up post each: connections, statement caches.
        viaRequestJson(semLog, 1, 1);
        viaRequestJson(comLog, 1, 1);
        // These ids start a million past the prefilled ones, at 1100000 by default, well away from
        // the numbers the client draws from the sequence.
        bare.run(1, 1, comLog.linhas + 1000000);
        semLog.trimLog();
        comLog.trimLog();
        for (int r = 0; r < rounds; ++r) {
            // Gives each run its own order numbers. With 300 posts the first round uses 1201 to
            // 1500, 1501 to 1800 and 1801 to 2100, and the next starts at 2401. Order 1 is left to
            // the warm-up. A repeated number would be a second call for the same order, not a new
            // one.
            const int base = 1 + (r + 1) * posts * 4;
            vazio.push_back(viaRequestJson(semLog, posts, base));
            cheio.push_back(viaRequestJson(comLog, posts, base + posts));
            // Writes to the same prefilled database as the client's second run, so the two differ
            // in the code path and not in the size of the log.
            referencia.push_back(bare.run(posts, base + 2 * posts, comLog.linhas + 1000000));
            semLog.trimLog();
            // Also required by the bare run, which starts from the same first id each round and
            // would otherwise hit its own rows in the primary key.
            comLog.trimLog();
        }
    }
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    const double v = median(vazio), c = median(cheio), ref = median(referencia);
    std::printf("log rows prefilled: %d rows\n", prefill);
    std::printf("json post through RequestJson with an empty log: %.3f ms\n", v);
    std::printf("json post through RequestJson with the prefilled log: %.3f ms\n", c);
    std::printf("bare libcurl post and log rows through sqlite3 with the prefilled log: %.3f ms\n",
                ref);
    std::printf("ratio json post vs post and log: %.2f\n", c / ref);
    // A value near 1 means the post costs the same whether or not the log is full. The ratio above
    // it sets the client against the bare work on the same full log.
    std::printf("ratio log 100k vs empty: %.2f\n", c / v);
    return 0;
}
