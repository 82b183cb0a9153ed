// Times the payable list over a plant's history of payables with every state ticked ("Abertos",
// "Liquidados" and "Vencidos": every payable is listed), at three sizes, each in a process of
// its own, in CPU time (medians of the rounds):
// - the list's search: its block step, the statement, the rows read into the list query;
// - its statement, translated, on bare sqlite3 on the same connection, every row stepped and
//   every column read (ratio "to bare": what the module's layers add);
// - the plain rows: the payables with their supplier's name, in the list's order, on bare
//   sqlite3 (ratio "to the plain rows": what the list's columns cost over reading the rows);
// - the growth: each size's time against the smallest's (linear: the ratio of the sizes), and
//   as the exponent of time against size (1: linear);
// - the list's memory: the peak resident set while it opens, over what was resident before,
//   in all and per listed row, and the process's peak.
//
//   payables_history_bench [--sizes 10000,40000,160000] [--rounds 1]
//
// The history: of every ten payables one is open and due from today on (every fifth of those
// partly paid), one open and overdue, eight settled by a payment (every eighth by two, from two
// accounts; every fiftieth by an invoice payment, with a reversed payment beside it). Every
// twentieth is in dollars (every second of those of origin T with an exchange contract). A
// third carry a visa, a sixth an approval too; a quarter a payment instruction (every tenth of
// those two of different types) and an electronic payment item, still awaiting the bank's
// return where the payable is open.
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "bench/args.h"
#include "bench/payables_support.h"
#include "bench/plant_history.h"
#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "payables/TituloPagar.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;

// Prepared inserts of one table, run by position.
class Insercao {
public:
    Insercao(sqlite3* db, const char* sql) : m_db(db) {
        check(sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr), db, sql);
    }
    ~Insercao() { sqlite3_finalize(m_st); }
    Insercao(const Insercao&) = delete;
    Insercao& operator=(const Insercao&) = delete;

    // Values by position: a whole number, a number, a text, or nothing (nullptr).
    struct Valor {
        enum class Tipo { Inteiro, Numero, Texto, Nulo } tipo;
        long long i = 0;
        double f = 0;
        std::string t;
        Valor(int v) : tipo(Tipo::Inteiro), i(v) {}
        Valor(long long v) : tipo(Tipo::Inteiro), i(v) {}
        Valor(double v) : tipo(Tipo::Numero), f(v) {}
        Valor(const char* v) : tipo(v ? Tipo::Texto : Tipo::Nulo), t(v ? v : "") {}
        Valor(std::string v) : tipo(Tipo::Texto), t(std::move(v)) {}
    };
    void operator()(const std::vector<Valor>& valores) {
        for (size_t i = 0; i < valores.size(); ++i) {
            const Valor& v = valores[i];
            const int n = int(i) + 1;
            switch (v.tipo) {
                case Valor::Tipo::Inteiro:
                    sqlite3_bind_int64(m_st, n, v.i);
                    break;
                case Valor::Tipo::Numero:
                    sqlite3_bind_double(m_st, n, v.f);
                    break;
                case Valor::Tipo::Texto:
                    sqlite3_bind_text(m_st, n, v.t.c_str(), -1, SQLITE_TRANSIENT);
                    break;
                case Valor::Tipo::Nulo:
                    sqlite3_bind_null(m_st, n);
                    break;
            }
        }
        check(sqlite3_step(m_st), m_db, sqlite3_sql(m_st));
        sqlite3_reset(m_st);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// Bank movements: 500, over 5 accounts of 3 branches of 2 banks; payment types of both banks.
void bancos(db::Session& s) {
    s.execute("INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO')");
    for (const auto& [agencia, banco, codigo] :
         {std::tuple{2, 1, "3120"}, std::tuple{3, 237, "0870"}})
        s.execute(
            "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
            "VALUES (:a, :b, :c)",
            {{"a", agencia}, {"b", banco}, {"c", codigo}});
    for (int c = 2; c <= 5; ++c)
        s.execute(
            "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, "
            "sequencial_agencia, numero_conta) VALUES (:c, :a, :n)",
            {{"c", c}, {"a", 1 + c % 3}, {"n", std::to_string(10000 + c * 77)}});
    for (int m = 2; m <= 500; ++m)
        s.execute(
            "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, "
            "sequencial_conta_corrente, especie, documento) VALUES (:m, :c, :e, :d)",
            {{"m", m}, {"c", 1 + m % 5}, {"e", m % 3 ? "TED" : "CH"}, {"d", std::to_string(m)}});
    for (const auto& [banco, tipo, descricao] :
         {std::tuple{1, "01", "CREDITO EM CONTA"}, std::tuple{1, "03", "DOC/TED"},
          std::tuple{237, "01", "CREDITO EM CONTA"}, std::tuple{237, "31", "TITULOS DE TERCEIROS"}})
        s.execute(
            "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, "
            "modalidade_pagamento, descricao) VALUES (:b, :t, :d)",
            {{"b", banco}, {"t", tipo}, {"d", descricao}});
}

void historico(db::Session& s, int total, double hoje) {
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    {
        Insercao titulo(db,
                        "INSERT INTO \"zempo_fin.titulo_pagar\" (sequencial_titulo_pagar, "
                        "codigo_empresa, codigo_empresa_local, usuario_criacao, origem, "
                        "codigo_fornecedor, numero_titulo, numero_titulo_banco, "
                        "sequencial_especie_titulo, data_emissao, data_vencimento_original, "
                        "data_vencimento, valor, desconto, multa, mora_diaria, abatimento, "
                        "despesas, desconto_diario, juros_multa, juros_mora, valor_juros, "
                        "valor_carteira, taxa_boleto, valor_fechamento_cambio, tipo_desconto, "
                        "codigo_indice, modalidade_pagamento, situacao_aprovacao, data_baixa, "
                        "valor_pago, id_contrato_cambio) VALUES (?1, ?2, ?2, 'BENCH', ?3, ?4, "
                        "?5, '.', 1, ?6, ?7, ?7, ?8, 0, ?9, ?10, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                        "'P', ?11, '00', ?12, ?13, ?14, ?15)");
        Insercao pagamento(db,
                           "INSERT INTO \"zempo_fin.pagamento_titulo\" "
                           "(sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                           "sequencial_movimento_bancario, valor_bruto, valor_liquido) VALUES "
                           "(?1, ?2, ?3, ?4, ?5, ?5)");
        Insercao fatura(db,
                        "INSERT INTO \"zempo_fin.pagamento_fatura\" (id_pagamento_fatura, "
                        "sequencial_titulo_pagar, data, valor_bruto, valor_liquido) VALUES (?1, "
                        "?2, ?3, ?4, ?4)");
        Insercao estorno(db,
                         "INSERT INTO \"zempo_fin.estorno_pagamento\" (id_estorno_pagamento, "
                         "data) VALUES (?1, ?2)");
        Insercao estornoTitulo(db,
                               "INSERT INTO \"zempo_fin.estorno_pagamento_titulo\" "
                               "(id_estorno_pagamento, sequencial_titulo_pagar, valor_bruto, "
                               "valor_liquido) VALUES (?1, ?2, ?3, ?3)");
        Insercao aprovacao(db,
                           "INSERT INTO \"zempo_fin.titulo_pagar_aprovacao\" "
                           "(id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, "
                           "data) VALUES (?1, ?2, ?3, ?4, ?5)");
        Insercao modalidade(db,
                            "INSERT INTO \"zempo_fin.titulo_pagar_modalidade\" "
                            "(id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor, "
                            "modalidade_pagamento, codigo_banco_modalidade) VALUES (?1, ?2, ?3, "
                            "?4, ?5)");
        Insercao item(db,
                      "INSERT INTO \"zempo_fin.item_pagamento_eletronico\" "
                      "(id_item_pagamento_eletronico, sequencial_titulo_pagar, retorno) VALUES "
                      "(?1, ?2, ?3)");
        Insercao contrato(db,
                          "INSERT INTO \"zempo_fin.contrato_cambio\" (id_contrato_cambio, "
                          "sequencial_titulo_pagar, valor_cambio) VALUES (?1, ?2, ?3)");
        long long pagamentos = 0, aprovacoes = 0, modalidades = 0, estornos = 0;
        for (int i = 0; i < total; ++i) {
            const long long chave = i + 1;
            const int tipo = i % 10;  // 0 open, due from today on; 1 open, overdue; else settled
            const bool liquidado = tipo >= 2;
            const double vencimento = tipo == 0   ? hoje + i % 60
                                      : tipo == 1 ? hoje - 1 - i % 200
                                                  : hoje - 30 - i % 700;
            const double valor = 100 + (i % 997) * 13.5 + (i % 7) * 0.01;
            const bool dolar = i % 20 == 5;
            const bool contratoCambio = dolar && i % 40 == 5;
            const char* situacao = i % 6 == 0 ? "A" : i % 3 == 0 ? "V" : "N";
            if (contratoCambio) contrato({chave, chave, 5.1});
            titulo({chave, 1 + i % 2, contratoCambio ? "T" : "D", 1 + i % 200,
                    "NF-" + std::to_string(chave), vencimento - 30, vencimento, valor,
                    tipo == 1 ? 2.5 : 0.0, tipo == 1 ? 0.35 : 0.0, dolar ? 2 : 1, situacao,
                    liquidado ? Insercao::Valor(vencimento + i % 5) : Insercao::Valor(nullptr),
                    liquidado ? valor : 0.0,
                    contratoCambio ? Insercao::Valor(chave) : Insercao::Valor(nullptr)});
            const long long movimento = 1 + i % 500;
            if (liquidado && i % 50 == 2) {
                fatura({chave, chave, vencimento, valor});
                pagamento({++pagamentos, chave, vencimento - 1, movimento, valor});
                estorno({++estornos, vencimento});
                estornoTitulo({estornos, chave, valor});
            } else if (liquidado && i % 8 == 3) {
                pagamento({++pagamentos, chave, vencimento, movimento, valor / 2});
                pagamento({++pagamentos, chave, vencimento + 1, 1 + (movimento + 1) % 500,
                           valor - valor / 2});
            } else if (liquidado) {
                pagamento({++pagamentos, chave, vencimento, movimento, valor});
            } else if (tipo == 0 && i % 50 == 0) {
                pagamento({++pagamentos, chave, hoje - 2, movimento, valor / 4});
            }
            if (i % 3 == 0)
                aprovacao({++aprovacoes, chave, "V", "VISTADOR", vencimento - 20 + 0.375});
            if (i % 6 == 0)
                aprovacao({++aprovacoes, chave, "A", "APROVADOR", vencimento - 10 + 0.625});
            if (i % 4 == 0) {
                modalidade({++modalidades, chave, valor, "01", 1});
                if (i % 40 == 0) modalidade({++modalidades, chave, 0.0, "31", 237});
                item({chave, chave, liquidado ? "S" : nullptr});
            }
        }
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    check(sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr), db, "analyze");
}

// The plain rows: every payable with its supplier's name, in the list's order, every column
// read. Returns the rows read.
int linhasSimples(db::Session& s) {
    sqlite3* db = s.handle();
    sqlite3_stmt* raw = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT T.*, F.RAZAO_SOCIAL FROM \"zempo_fin.titulo_pagar\" T LEFT "
                             "JOIN \"zempo_mat.fornecedor\" F ON F.CODIGO_FORNECEDOR = "
                             "T.CODIGO_FORNECEDOR ORDER BY T.DATA_VENCIMENTO, "
                             "T.SEQUENCIAL_TITULO_PAGAR",
                             -1, &raw, nullptr),
          db, "prepare plain rows");
    const int linhas = bench::stepAll(raw);
    sqlite3_finalize(raw);
    return linhas;
}

// The figures of one size, measured in its own process.
enum Figura { kLidos, kLista, kSqlite, kSimples, kResidente, kPicoLista, kPico, kFiguras };

std::vector<double> mede(int total, int rounds) {
    static int argc = 1;
    static char nome[] = "payables_history_bench";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<double> fig(kFiguras, 0);
    {
        bench::BancoBench banco("payables-history-bench");
        db::Session* session = &banco.session();
        const double hoje = std::floor(session->sysdate());
        bench::cadastrosTitulos(*session);
        bancos(*session);
        historico(*session, total, hoje);

        TDataModule_Library dataModule;
        DataModule_Library = &dataModule;
        dataModule.Database1.attach(session);
        std::vector<double> lista, sqlite, simples;
        int lidosLista = 0, lidosSqlite = 0, lidosSimples = 0;
        {
            ui::FormPtr<TF_Titulo_Pagar> f = ui::make<TF_Titulo_Pagar>();
            for (ui::CheckBox* c : {f->CheckBox1, f->CheckBox2, f->CheckBox3}) c->setChecked(true);
            for (int r = 0; r < rounds; ++r) {
                f->Q_TituloPagar->close();
                if (r == 0) {
                    fig[kResidente] = double(bench::rssKb());
                    bench::resetPeakRss();
                }
                lista.push_back(bench::cpuMs([&] { f->B_PesquisaClick(f->B_Pesquisa); }));
                if (r == 0) fig[kPicoLista] = double(bench::peakRssKb());
                lidosLista = f->Q_TituloPagar->recordCount();
                sqlite.push_back(bench::cpuMs(
                    [&] { lidosSqlite = bench::statementOnSqlite(*session, *f->Q_TituloPagar); }));
                simples.push_back(bench::cpuMs([&] { lidosSimples = linhasSimples(*session); }));
            }
        }
        dataModule.Database1.close();
        DataModule_Library = nullptr;
        banco.fecha();
        if (lidosLista != total || lidosSqlite != total || lidosSimples != total) {
            std::fprintf(stderr,
                         "the list reads %d, its statement %d and the plain rows %d, "
                         "expected %d\n",
                         lidosLista, lidosSqlite, lidosSimples, total);
            std::exit(1);
        }
        fig[kLidos] = total;
        fig[kLista] = median(lista);
        fig[kSqlite] = median(sqlite);
        fig[kSimples] = median(simples);
    }
    fig[kPico] = double(bench::peakRssKb());
    return fig;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const std::vector<int> tamanhos =
        args.sizes("sizes", {10000, 40000, 160000}, "payables of the history");
    const int rounds = args.number("rounds", 1, "rounds per size");
    args.done();
    std::vector<std::vector<double>> medidas;
    for (int n : tamanhos) {
        medidas.push_back(bench::inChild([&] { return mede(n, rounds); }));
        const std::vector<double>& m = medidas.back();
        const double listaMb = (m[kPicoLista] - m[kResidente]) / 1024;
        std::printf("payables listed: %d payables\n", n);
        std::printf("list, every state (%d): %.1f ms\n", n, m[kLista]);
        std::printf("list per row (%d): %.2f us\n", n, m[kLista] * 1000 / n);
        std::printf("its statement on sqlite3 (%d): %.1f ms\n", n, m[kSqlite]);
        std::printf("plain rows with the supplier's name (%d): %.1f ms\n", n, m[kSimples]);
        std::printf("ratio list to bare (%d): %.2f\n", n, m[kLista] / m[kSqlite]);
        std::printf("ratio list to plain rows (%d): %.2f\n", n, m[kLista] / m[kSimples]);
        std::printf("list memory (%d): %.1f MB\n", n, listaMb);
        std::printf("list memory per row (%d): %.0f bytes\n", n, listaMb * 1024 * 1024 / n);
        std::printf("peak memory (%d): %.1f MB\n", n, m[kPico] / 1024);
    }
    for (size_t i = 1; i < medidas.size(); ++i) {
        const int n = tamanhos[i], base = tamanhos[0];
        std::printf("ratio list %d vs %d (sizes %.0f times): %.2f\n", n, base, double(n) / base,
                    medidas[i][kLista] / medidas[0][kLista]);
        std::printf("ratio plain rows %d vs %d: %.2f\n", n, base,
                    medidas[i][kSimples] / medidas[0][kSimples]);
        std::printf("growth of the list %d vs %d (1: linear): %.2f\n", n, base,
                    bench::growth(medidas[0][kLista], base, medidas[i][kLista], n));
    }
    return 0;
}
