// Times the opening of the purchase-order list on a large database: the list screen's own
// reading of a production line (its parameters, the list query and the planner's items) against
// the same list query opened alone through db::Query, and the list of a company with few orders
// against that of a company with very many, for the same orders in the planner's window; and the
// order search by species and by the supplier of the settlement's invoice on the company of
// the middle size against the same list query opened alone with those parameters; medians of
// several rounds, the companies timed in turn within each round.
//
//   order_list_bench [--orders 10000,200000,1000000] [--per-day 200] [--rounds 7]
//
// The database holds three companies, each with one line and the orders of its size, per-day
// of them on each of the 29 days the planner shows around the base date (today) and the
// rest on earlier days, with an item each, some truck weighings, monitoring requests and a closed
// forecast day.
#include <sqlite3.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "forms/base/NumEdit.h"
#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "platform/erp/lookup_cache.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/planner.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraPesquisa.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

// The registers every company's list joins: a city, the currency, two agents, a carrier and 50
// ranchers with a property each.
void cadastros(db::Session& s) {
    const char* const sql[] = {
        "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
        "'BARRETOS', 'SP')",
        "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14780-000', 1)",
        "INSERT INTO zempo_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')",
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
    }
}

// A company with one slaughter line of the same number, its parameters and the road distances
// of the ranchers' properties to its plant.
void empresa(db::Session& s, int e) {
    const db::Binds b = {{"e", e}, {"nome", "FRIGORIFICO " + std::to_string(e)}};
    const char* const sql[] = {
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (:e, :nome)",
        "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('BENCH', :e)",
        "INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
        "tipo_processo, ativa) VALUES (:e, :e, 'ABATE ' || :nome, 'M', 1)",
        "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra, "
        "dias_limite_abate) VALUES (:e, 1, 30)",
        "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
        "codigo_empresa, utiliza_fechamento_previsao) VALUES (:e, :e, 1)",
        "INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, "
        "codigo_empresa, distancia_terra, distancia_asfalto) SELECT id_propriedade_rural, :e, "
        "10, 50 FROM zempo_pec.propriedade_rural",
    };
    for (const char* q : sql)
        s.execute(q, std::string(q).find(":nome") == std::string::npos ? db::Binds{b[0]} : b);
}

// The orders of a company (ids from primeiro on) with an item each, written straight into the
// stand-in's tables in one transaction (day numbers for dates): the first 29 * porDia fill the
// planner's days around hoje, porDia a day; the others lie on the days before them. A weighing
// for every third order of the window, a monitoring request for every fourth, and the forecast
// of the day after tomorrow closed.
void ordens(db::Session& s, int e, int64_t primeiro, int total, int porDia, double hoje) {
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    // Order i (from 0) of the company, as columns of both tables.
    const std::string ordem =
        "SELECT ?1 + i id, CASE WHEN i < ?4 THEN ?3 + i / ?5 - 14 ELSE ?3 - 15 - (i - ?4) / ?5 "
        "END abate, substr('PEFEAPREACCA', (i % 6) * 2 + 1, 2) situacao, 101 + i % 50 "
        "fornecedor, 20 + i % 80 cabeca, i FROM n";
    const std::string sql =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
        "INSERT INTO \"zempo_pec.ordem_compra_gado\" (id_ordem_compra_gado, tipo_registro, "
        "data_compra, usuario, situacao, codigo_empresa, id_linha_producao, "
        "id_propriedade_rural, id_entidade_acessor, id_entidade_proprietario, data_embarque, "
        "data_abate, data_emissao, codigo_indice, cabeca, km_frete, sequencial_transportadora, "
        "negociacao_mercado_futuro) "
        "SELECT id, 'C', abate - 10, 'BENCH', situacao, ?6, ?6, fornecedor + 1000, 901 + i % 2, "
        "fornecedor, abate, abate, abate - 10, 1, cabeca, 60, 1, CASE WHEN i % 10 = 0 THEN 1 "
        "ELSE 0 END FROM (" +
        ordem + ")";
    const std::string itens =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
        "INSERT INTO \"zempo_pec.item_ordem_compra_gado\" (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
        "SELECT id, id, 1, cabeca, 18, 310 FROM (" +
        ordem + ")";
    const int janela = std::min(total, 29 * porDia);
    for (const std::string* texto : {&sql, &itens}) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, texto->c_str(), -1, &st, nullptr), db, "prepare orders");
        sqlite3_bind_int64(st, 1, primeiro);
        sqlite3_bind_int(st, 2, total);
        sqlite3_bind_double(st, 3, hoje);
        sqlite3_bind_int(st, 4, janela);
        sqlite3_bind_int(st, 5, porDia);
        sqlite3_bind_int(st, 6, e);
        check(sqlite3_step(st), db, "insert orders");
        sqlite3_finalize(st);
    }
    const char* const janelaSql[] = {
        "INSERT INTO \"zempo_pec.pesagem_gado\" (id_pesagem_gado, id_ordem_compra_gado) "
        "SELECT id_ordem_compra_gado, id_ordem_compra_gado FROM \"zempo_pec.ordem_compra_gado\" "
        "WHERE id_ordem_compra_gado BETWEEN ?1 AND ?1 + ?2 - 1 AND (id_ordem_compra_gado - ?1) "
        "% 3 = 0",
        "INSERT INTO \"zempo_pec.ordem_compra_monitoramento\" (id_ordem_compra_monitoramento, "
        "id_ordem_compra_gado, situacao_solicitacao, situacao_monitoramento) "
        "SELECT id_ordem_compra_gado, id_ordem_compra_gado, 2, (id_ordem_compra_gado - ?1) % 3 + "
        "1 FROM \"zempo_pec.ordem_compra_gado\" WHERE id_ordem_compra_gado BETWEEN ?1 AND ?1 + "
        "?2 - 1 AND (id_ordem_compra_gado - ?1) % 4 = 0",
    };
    for (const char* texto : janelaSql) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, texto, -1, &st, nullptr), db, "prepare window");
        sqlite3_bind_int64(st, 1, primeiro);
        sqlite3_bind_int(st, 2, janela);
        check(sqlite3_step(st), db, "insert window");
        sqlite3_finalize(st);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    s.execute(
        "INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao) "
        "VALUES (:e, :dia, 'F')",
        {{"e", e}, {"dia", db::Value::date(hoje + 2)}});
}

// For the search: a second species on every third order of the company's window, the ranchers
// as suppliers, and for every second order of the window a settlement with an entry invoice of
// one of seven ranchers (every eleventh invoice cancelled).
void notasDoAcerto(db::Session& s, int e, int64_t primeiro, int janela) {
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    const std::string ordens =
        " FROM \"zempo_pec.ordem_compra_gado\" WHERE id_ordem_compra_gado BETWEEN ?1 AND ?1 + "
        "?2 - 1";
    const std::string sql[] = {
        "INSERT INTO \"zempo_pec.especie_gado\" (id_especie_gado, descricao) VALUES (2, 'VACA')",
        "INSERT INTO \"zempo_mat.fornecedor\" (codigo_fornecedor, id_entidade, razao_social) "
        "SELECT id_entidade, id_entidade, nome FROM \"zempo_ven.entidade\" WHERE id_entidade "
        "BETWEEN 101 AND 150",
        "INSERT INTO \"zempo_pec.item_ordem_compra_gado\" (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) SELECT "
        "id_ordem_compra_gado + 10000000, id_ordem_compra_gado, 2, 5, 18, 300" +
            ordens + " AND (id_ordem_compra_gado - ?1) % 3 = 0",
        "INSERT INTO \"zempo_mat.nota_entrada\" (sequencial_nota_entrada, codigo_empresa, "
        "codigo_fornecedor, situacao) SELECT id_ordem_compra_gado, ?3, 101 + "
        "id_ordem_compra_gado % 7, CASE WHEN id_ordem_compra_gado % 11 = 0 THEN 'C' ELSE 'N' "
        "END" +
            ordens + " AND (id_ordem_compra_gado - ?1) % 2 = 0",
        "INSERT INTO \"zempo_pec.acerto\" (id_acerto, id_ordem_compra_gado) SELECT "
        "id_ordem_compra_gado, id_ordem_compra_gado" +
            ordens + " AND (id_ordem_compra_gado - ?1) % 2 = 0",
        "INSERT INTO \"zempo_pec.acerto_nota_fiscal\" (id_acerto, sequencial_nota_entrada) "
        "SELECT id_ordem_compra_gado, id_ordem_compra_gado" +
            ordens + " AND (id_ordem_compra_gado - ?1) % 2 = 0",
    };
    for (const std::string& texto : sql) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, texto.c_str(), -1, &st, nullptr), db, "prepare invoices");
        if (sqlite3_bind_parameter_count(st) >= 2) {
            sqlite3_bind_int64(st, 1, primeiro);
            sqlite3_bind_int(st, 2, janela);
        }
        if (sqlite3_bind_parameter_count(st) >= 3) sqlite3_bind_int(st, 3, e);
        check(sqlite3_step(st), db, "insert invoices");
        sqlite3_finalize(st);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// The rancher of the settlement invoices the search asks for, and the species.
constexpr int kFornecedorNota = 105;
constexpr int kEspecie = 2;

// One company of the run: its number (also its line's) and its total of orders.
struct Tamanho {
    Tamanho(int e, int t) : empresa(e), total(t) {}
    int empresa;
    int total;
    int64_t primeiro = 0;
    std::vector<double> lista, consulta;
    int mostrados = 0, lidos = 0;
};

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const std::vector<int> ordensPorEmpresa =
        args.sizes("orders", {10000, 200000, 1000000},
                   "orders of each of the three companies (the search on the second)", 3);
    const int porDia = args.number("per-day", 200, "orders per day in the planner's window");
    const int rounds = args.number("rounds", 7, "rounds");
    args.done();
    const int pequeno = ordensPorEmpresa[0], total = ordensPorEmpresa[1],
              grande = ordensPorEmpresa[2];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("order-list-bench");
    db::Session* session = &banco.session();
    const double hoje = std::floor(session->sysdate());
    cadastros(*session);
    // Three companies in one database, each with its own line and the same window of orders:
    // the list of the small and of the large one are timed in alternate rounds.
    std::vector<Tamanho> tamanhos = {{1, pequeno}, {2, total}, {3, grande}};
    int64_t primeiro = 1;
    for (Tamanho& t : tamanhos) {
        empresa(*session, t.empresa);
        ordens(*session, t.empresa, primeiro, t.total, porDia, hoje);
        t.primeiro = primeiro;
        primeiro += t.total;
    }
    notasDoAcerto(*session, tamanhos[1].empresa, tamanhos[1].primeiro,
                  std::min(tamanhos[1].total, 29 * porDia));

    TDataModule_Library dataModule;
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(session);

    int vagas = 0;
    std::vector<double> pesquisa, pesquisaConsulta;
    int achados = 0, achadosConsulta = 0;
    {
        ui::FormPtr<TF_OrdemCompra> f = ui::make<TF_OrdemCompra>();
        f->resize(1280, 800);
        f->FormShow(nullptr);
        vagas = f->DBPlanner2->slotCount();
        for (int r = 0; r < rounds; ++r) {
            for (Tamanho& t : tamanhos) {
                if (!f->Q_Empresa->locate("ID_LINHA_PRODUCAO", db::Value(t.empresa))) {
                    std::fprintf(stderr, "no line %d in the list\n", t.empresa);
                    return 1;
                }
                t.lista.push_back(timeMs([&] { f->Localiza(); }));
                t.mostrados = static_cast<int>(f->DBPlanner2->items().size());

                // The same query alone, with the list's own preparation of its open.
                db::Query q(session, "Q_Lista");
                q.sql().setText(SqlListaOrdemCompra());
                q.beforeOpen = [](db::Query& d) { AjustaBlocoDataAbate(d); };
                ParametrosListaOrdemCompra(q, t.empresa, t.empresa, hoje - 14, hoje + 14);
                t.consulta.push_back(timeMs([&] {
                    const erp::LookupCacheScope consultas(*session);
                    q.open();
                }));
                t.lidos = q.recordCount();
            }
        }

        // The search window on the company of `orders` orders: species and invoice supplier.
        const Tamanho& medio = tamanhos[1];
        f->Q_Empresa->locate("ID_LINHA_PRODUCAO", db::Value(medio.empresa));
        f->Localiza();
        TF_OrdemCompraPesquisa& p = *F_OrdemCompraPesquisa;
        p.show();
        p.DBLookupComboBox1->setKeyValue(db::Value(kEspecie));
        p.NumEdit1->setValue(kFornecedorNota);
        p.proprietario = kFornecedorNota;  // the rancher's entity, as the edit's exit finds it
        for (int r = 0; r < rounds; ++r) {
            pesquisa.push_back(timeMs([&] { p.SpeedButton1Click(nullptr); }));
            achados = f->MainTable->recordCount();

            db::Query q(session, "Q_Pesquisa");
            q.sql().setText(SqlListaOrdemCompra());
            q.beforeOpen = [](db::Query& d) { AjustaBlocoDataAbate(d); };
            ParametrosListaOrdemCompra(q, medio.empresa, medio.empresa, hoje - 14, hoje + 14);
            for (int i = 4; i <= 6; ++i)
                q.paramByName("SITUACAO" + std::to_string(i)).setValue(db::Value());
            q.paramByName("ID_ESPECIE_GADO").setAsFloat(kEspecie);
            q.paramByName("PROPRIETARIO").setAsFloat(kFornecedorNota);
            q.paramByName("PROPRIETARIO_NOTA").setAsFloat(1);
            pesquisaConsulta.push_back(timeMs([&] {
                const erp::LookupCacheScope consultas(*session);
                q.open();
            }));
            achadosConsulta = q.recordCount();
        }
        p.hide();
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
    banco.fecha();

    for (const Tamanho& t : tamanhos) {
        // A day shows as many orders as the planner has vagas.
        const int esperados = std::min(t.total, 29 * porDia);
        const int visiveis = std::min(t.total, 29 * std::min(porDia, vagas));
        if (t.mostrados != visiveis || t.lidos != esperados) {
            std::fprintf(stderr,
                         "at %d orders the list shows %d and the query reads %d orders, expected "
                         "%d and %d\n",
                         t.total, t.mostrados, t.lidos, visiveis, esperados);
            return 1;
        }
    }
    if (achados != achadosConsulta || achados == 0) {
        std::fprintf(stderr, "the search finds %d orders and the query %d\n", achados,
                     achadosConsulta);
        return 1;
    }
    const Tamanho& medio = tamanhos[1];
    const double listaMs = median(medio.lista), consultaMs = median(medio.consulta);
    const double pequenoMs = median(tamanhos[0].lista), grandeMs = median(tamanhos[2].lista);
    std::printf("orders: %d orders\n", medio.total);
    std::printf("orders in the list: %d orders\n", medio.lidos);
    std::printf("orders in the planner: %d orders\n", medio.mostrados);
    std::printf("list open (query and planner): %.1f ms\n", listaMs);
    std::printf("list query open (db::Query): %.1f ms\n", consultaMs);
    std::printf("ratio list open: %.2f\n", listaMs / consultaMs);
    std::printf("list open at %d orders: %.1f ms\n", tamanhos[0].total, pequenoMs);
    std::printf("list open at %d orders: %.1f ms\n", tamanhos[2].total, grandeMs);
    std::printf("ratio list 1M vs 10k: %.2f\n", grandeMs / pequenoMs);
    const double pesquisaMs = median(pesquisa), pesquisaConsultaMs = median(pesquisaConsulta);
    std::printf("orders found by species and invoice supplier: %d orders\n", achados);
    std::printf("order search (species, invoice supplier): %.1f ms\n", pesquisaMs);
    std::printf("order search query open (db::Query): %.1f ms\n", pesquisaConsultaMs);
    std::printf("ratio order search: %.2f\n", pesquisaMs / pesquisaConsultaMs);
    return 0;
}
