// Times the opening of the purchase-order list on a large database: the list screen's own
// reading of a production line (its parameters, the list query and the planner's items) against
// the same list query opened alone through db::Query, medians of several rounds.
//
//   order_list_bench [orders=200000] [per_day=200] [rounds=7]
//
// The database holds `orders` orders of one company and line, per_day of them on each of the 29
// days the planner shows around the base date (today) and the rest on earlier days, with an item
// each, some truck weighings, monitoring requests and a closed forecast day.
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "platform/ui/form.h"
#include "platform/ui/planner.h"
#include "purchasing/OrdemCompra.h"

using namespace zempo;

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F>
double timeMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The registers the list joins: the company, its line and parameters, 50 ranchers with a
// property each (with road distances), two agents and a city.
void cadastros(db::Session& s) {
    const char* const sql[] = {
        "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
        "'BARRETOS', 'SP')",
        "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14780-000', 1)",
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO')",
        "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('BENCH', 1)",
        "INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
        "tipo_processo, ativa) VALUES (1, 1, 'ABATE BOVINOS', 'M', 1)",
        "INSERT INTO zempo_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')",
        "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra, "
        "dias_limite_abate) VALUES (1, 1, 30)",
        "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
        "codigo_empresa, utiliza_fechamento_previsao) VALUES (1, 1, 1)",
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')",
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (901, "
        "901, 'PAULO HENRIQUE ASSIS', 1)",
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (902, "
        "902, 'RENATA SOUZA LIMA', 1)",
        "INSERT INTO zempo_ven.transportadora (sequencial_transportadora, razao_social) VALUES "
        "(1, 'TRANSPORTES BOIADEIRO')",
    };
    for (const char* q : sql) s.execute(q);
    for (int i = 1; i <= 50; ++i) {
        const db::Binds b = {{"id", 100 + i}, {"nome", "PECUARISTA " + std::to_string(i)}};
        s.execute(
            "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, "
            "tipo_entidade) VALUES (:id, :id, :nome, '31415926590', 1, 'F')",
            b);
        s.execute("INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade) VALUES (:id, :id)",
                  {b[0]});
        s.execute(
            "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
            "descricao, cep) VALUES (:id + 1000, :id, 'FAZENDA ' || :nome, '14780-000')",
            b);
        s.execute(
            "INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, "
            "codigo_empresa, distancia_terra, distancia_asfalto) VALUES (:id + 1000, 1, 10, 50)",
            {b[0]});
    }
}

// The orders, their items, weighings and monitoring requests, written straight into the
// stand-in's tables in one transaction (day numbers for dates).
void ordens(db::Session& s, int total, int porDia, double hoje) {
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* oc = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO \"zempo_pec.ordem_compra_gado\" (id_ordem_compra_gado, tipo_registro, "
              "data_compra, usuario, situacao, codigo_empresa, id_linha_producao, "
              "id_propriedade_rural, id_entidade_acessor, id_entidade_proprietario, "
              "data_embarque, data_abate, data_emissao, codigo_indice, cabeca, km_frete, "
              "sequencial_transportadora, negociacao_mercado_futuro) "
              "VALUES (?1, 'C', ?2, 'BENCH', ?3, 1, 1, ?4, ?5, ?6, ?7, ?7, ?2, 1, ?8, 60, 1, ?9)",
              -1, &oc, nullptr),
          db, "prepare orders");
    sqlite3_stmt* item = nullptr;
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO \"zempo_pec.item_ordem_compra_gado\" "
                           "(id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, "
                           "quantidade, peso_medio, valor_arroba) VALUES (?1, ?1, 1, ?2, 18, 310)",
                           -1, &item, nullptr),
        db, "prepare items");
    const char* const estados[] = {"PE", "FE", "AP", "RE", "AC", "CA"};
    const int janela = 29 * porDia;
    for (int i = 0; i < total; ++i) {
        // The first 29 * porDia orders fill the planner's days; the others lie before them.
        const int dia = i < janela ? i / porDia - 14 : -15 - (i - janela) / porDia;
        const double abate = hoje + dia;
        const int fornecedor = 101 + i % 50;
        sqlite3_bind_int64(oc, 1, i + 1);
        sqlite3_bind_double(oc, 2, abate - 10);
        sqlite3_bind_text(oc, 3, estados[i % 6], -1, SQLITE_STATIC);
        sqlite3_bind_int64(oc, 4, fornecedor + 1000);
        sqlite3_bind_int64(oc, 5, 901 + i % 2);
        sqlite3_bind_int64(oc, 6, fornecedor);
        sqlite3_bind_double(oc, 7, abate);
        sqlite3_bind_int64(oc, 8, 20 + i % 80);
        sqlite3_bind_int64(oc, 9, i % 10 == 0 ? 1 : 0);
        check(sqlite3_step(oc), db, "insert order");
        sqlite3_reset(oc);
        sqlite3_bind_int64(item, 1, i + 1);
        sqlite3_bind_int64(item, 2, 20 + i % 80);
        check(sqlite3_step(item), db, "insert item");
        sqlite3_reset(item);
    }
    sqlite3_finalize(oc);
    sqlite3_finalize(item);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");

    // A weighing for every third order of the window, a monitoring request for every fourth,
    // and the forecast of the day after tomorrow closed.
    db::Transaction tx(s);
    for (int i = 0; i < std::min(total, janela); ++i) {
        if (i % 3 == 0)
            s.execute(
                "INSERT INTO zempo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado) "
                "VALUES (:id, :id)",
                {{"id", i + 1}});
        if (i % 4 == 0)
            s.execute(
                "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
                "id_ordem_compra_gado, situacao_solicitacao, situacao_monitoramento) VALUES (:id, "
                ":id, 2, :sit)",
                {{"id", i + 1}, {"sit", i % 3 + 1}});
    }
    s.execute(
        "INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao) "
        "VALUES (1, :dia, 'F')",
        {{"dia", db::Value::date(hoje + 2)}});
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    const int total = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int porDia = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
    if (total <= 0 || porDia <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: order_list_bench [orders] [per_day] [rounds]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zempo-order-list-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bench.db").string();
    erp::createDatabase(file, {false, {{"BENCH", "bench"}}});
    auto session = erp::connect({file, "BENCH", "bench"});
    const double hoje = std::floor(session->sysdate());
    cadastros(*session);
    ordens(*session, total, porDia, hoje);

    TDataModule_Library dataModule;
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(session.get());

    int mostrados = 0, lidos = 0, vagas = 0;
    std::vector<double> lista, consulta;
    {
        ui::FormPtr<TF_OrdemCompra> f = ui::make<TF_OrdemCompra>();
        f->resize(1280, 800);
        f->FormShow(nullptr);
        vagas = f->DBPlanner2->slotCount();
        for (int r = 0; r < rounds; ++r) {
            lista.push_back(timeMs([&] { f->Localiza(); }));
            mostrados = static_cast<int>(f->DBPlanner2->items().size());

            db::Query q(session.get(), "Q_Lista");
            q.sql().setText(SqlListaOrdemCompra());
            ParametrosListaOrdemCompra(q, 1, 1, hoje - 14, hoje + 14);
            consulta.push_back(timeMs([&] { q.open(); }));
            lidos = q.recordCount();
        }
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
    session.reset();
    std::filesystem::remove_all(dir);

    // A day shows as many orders as the planner has vagas.
    const int esperados = std::min(total, 29 * porDia);
    const int visiveis = std::min(total, 29 * std::min(porDia, vagas));
    if (mostrados != visiveis || lidos != esperados) {
        std::fprintf(stderr,
                     "the list shows %d and the query reads %d orders, expected %d and %d\n",
                     mostrados, lidos, visiveis, esperados);
        return 1;
    }
    const double listaMs = median(lista), consultaMs = median(consulta);
    std::printf("orders: %d orders\n", total);
    std::printf("orders in the list: %d orders\n", esperados);
    std::printf("orders in the planner: %d orders\n", visiveis);
    std::printf("list open (query and planner): %.1f ms\n", listaMs);
    std::printf("list query open (db::Query): %.1f ms\n", consultaMs);
    std::printf("ratio list open: %.2f\n", listaMs / consultaMs);
    return 0;
}
