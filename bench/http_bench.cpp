// Times the integration API client's post (RequestJson with its look-ups and log writes on
// its own connection) against a bare libcurl loop posting the same document to the same
// loopback server, sequentially.
//   http_bench [posts=2000] [rounds=3]
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/database.h"
#include "integration/Webhooks.API.Conn.h"
#include "platform/erp/erp.h"
#include "platform/net/json.h"
#include "tests/support/httpserver.h"

using namespace zempo;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Round {
    double totalMs = 0;
    double medianLatencyMs = 0;
};

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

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

Round viaRequestJson(TConexao& conexao, int posts, int base) {
    std::vector<double> latencies;
    latencies.reserve(static_cast<size_t>(posts));
    const auto t0 = Clock::now();
    for (int i = 0; i < posts; ++i) {
        const net::Json doc = documento(base + i);
        int32_t status = 0;
        const auto s = Clock::now();
        const std::string r = conexao.RequestJson("KorvantaWebhooks", "I", "webhooks/ordem-compra",
                                                  std::to_string(base + i), doc, status, "I", "N");
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
        if (r != "OK") {
            std::fprintf(stderr, "unexpected result: %s\n", r.c_str());
            std::exit(1);
        }
    }
    return {std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
            median(latencies)};
}

Round viaCurl(const std::string& url, int posts, int base) {
    CURL* c = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const char* h : {"Content-Type: application/json", "Content-Encoding: UTF-8",
                          "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                          "User-Agent: Mozilla/3.0 (compatible; Indy Library)", "Expect:"})
        headers = curl_slist_append(headers, h);
    std::vector<double> latencies;
    latencies.reserve(static_cast<size_t>(posts));
    const auto t0 = Clock::now();
    for (int i = 0; i < posts; ++i) {
        const std::string body = net::toJsonText(documento(base + i));
        const auto s = Clock::now();
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, "integrador");
        curl_easy_setopt(c, CURLOPT_PASSWORD, "bench-senha");
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 30000L);
        if (curl_easy_perform(c) != CURLE_OK) {
            std::fprintf(stderr, "curl post failed\n");
            std::exit(1);
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
    }
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    curl_slist_free_all(headers);
    curl_easy_cleanup(c);
    return {total, median(latencies)};
}

}  // namespace

int main(int argc, char** argv) {
    const int posts = std::max(1, argc > 1 ? std::atoi(argv[1]) : 2000);
    const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);

    // Only this run's settings: the client's own connection enables the role with them.
    setenv("ZEMPO_CONFIG", "/nonexistent/zempo-bench.ini", 1);
    setenv("ZEMPO_ROLE_PASSWORD", "bench-papel", 1);

    const auto dir =
        std::filesystem::temp_directory_path() / ("zempo-http-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bench.db").string();
    erp::createDatabase(file, {false, {{"BENCH", "bench"}}});

    test::HttpServer::Options options;
    options.record = false;
    options.maxRequests = static_cast<size_t>(posts) * static_cast<size_t>(rounds) * 2 + 10;
    options.lifetime = std::chrono::seconds(300);
    test::HttpServer server(options);
    server.setReply({200, "{\"status\":\"OK\",\"message\":\"recebido\"}"});

    double ourMedianMs = 0, curlMedianMs = 0, ourRps = 0, curlRps = 0;
    {
        auto session = erp::connect({file, "BENCH", "bench"});
        session->execute(
            "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
            "VALUES (1, 'KorvantaWebhooks', :url, 'integrador', 'bench-senha')",
            {{"url", server.url() + "/"}});
        session->execute(
            "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (10, 1, 'OrdemCompraAnimais', "
            "'webhooks/ordem-compra')");
        Database compartilhada("Data_Base");
        compartilhada.setParams(
            {"SERVER NAME=" + file, "USER NAME=BENCH", "PASSWORD=bench", "DEFAULT COMPANY=1"});
        compartilhada.attach(session.get());

        std::vector<double> ourMedians, curlMedians, ourTotals, curlTotals;
        for (int r = 0; r < rounds; ++r) {
            {
                TConexao conexao(compartilhada);
                const Round ours = viaRequestJson(conexao, posts, r * posts * 2);
                ourMedians.push_back(ours.medianLatencyMs);
                ourTotals.push_back(ours.totalMs);
            }
            const Round bare =
                viaCurl(server.url() + "/webhooks/ordem-compra", posts, r * posts * 2 + posts);
            curlMedians.push_back(bare.medianLatencyMs);
            curlTotals.push_back(bare.totalMs);
        }
        ourMedianMs = median(ourMedians);
        curlMedianMs = median(curlMedians);
        ourRps = posts / (median(ourTotals) / 1000.0);
        curlRps = posts / (median(curlTotals) / 1000.0);
        compartilhada.close();
    }
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    std::printf("json posts through RequestJson: %.0f requests/s\n", ourRps);
    std::printf("json posts through RequestJson median latency: %.3f ms\n", ourMedianMs);
    std::printf("json posts through bare libcurl: %.0f requests/s\n", curlRps);
    std::printf("json posts through bare libcurl median latency: %.3f ms\n", curlMedianMs);
    std::printf("ratio json post median latency: %.2f\n", ourMedianMs / curlMedianMs);
    std::printf("ratio json posts per second: %.2f\n", ourRps / curlRps);
    return 0;
}
