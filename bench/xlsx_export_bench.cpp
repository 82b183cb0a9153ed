// The workbook export of a list of many rows (10 columns: two keys, three texts, two dates,
// three amounts), at three sizes, each in a process of its own:
// - the typed export of the query (every column under its name) and the export of a grid over
//   it (its columns under their captions, one of them with a text of its own per row), each
//   in CPU time and in memory: the peak resident set while it writes, over what was resident
//   before (the list's rows are not the export's);
// - bare libxlsxwriter writing the same cells, row by row as the export does (ratio "to bare")
//   and holding every cell until the workbook closes (the memory the export no longer takes);
// - the plain rows: every cell of the list read (ratio "to the plain rows");
// - the growth: each size's time against the smallest's, and its memory over the smallest's.
//
//   xlsx_export_bench [--sizes 10000,100000,300000] [--rounds 1]
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QString>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/plant_history.h"
#include "bench/support.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "platform/print/xlsx.h"
#include "platform/ui/datagrid.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;

const char* const kConsulta =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, "
    "T.OBSERVACAO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, T.DESCONTO, T.MULTA "
    "FROM ZEMPO_FIN.TITULO_PAGAR T JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = "
    "T.CODIGO_FORNECEDOR ORDER BY T.SEQUENCIAL_TITULO_PAGAR";

void linhas(db::Session& s, int total, double hoje) {
    for (int i = 1; i <= 200; ++i)
        s.execute(
            "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, razao_social, situacao, "
            "tipo_pessoa) VALUES (:c, :n, 'A', 'J')",
            {{"c", i}, {"n", "AGROPECUARIA FORNECEDORA " + std::to_string(i) + " LTDA"}});
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* t = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"zempo_fin.titulo_pagar\" (sequencial_titulo_pagar, "
                             "codigo_empresa, codigo_empresa_local, codigo_fornecedor, "
                             "numero_titulo, observacao, data_emissao, data_vencimento, valor, "
                             "desconto, multa, codigo_indice, sequencial_especie_titulo) VALUES "
                             "(?1, 1, 1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 1, 1)",
                             -1, &t, nullptr),
          db, "prepare rows");
    for (int i = 0; i < total; ++i) {
        sqlite3_bind_int64(t, 1, i + 1);
        sqlite3_bind_int64(t, 2, 1 + i % 200);
        const std::string numero = "NF-" + std::to_string(100000 + i);
        sqlite3_bind_text(t, 3, numero.c_str(), -1, SQLITE_TRANSIENT);
        const std::string obs = "Compra de gado, lote " + std::to_string(i % 5000);
        sqlite3_bind_text(t, 4, obs.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(t, 5, hoje - 30 - i % 400);
        sqlite3_bind_double(t, 6, hoje - i % 400);
        sqlite3_bind_double(t, 7, 100 + (i % 997) * 13.57);
        sqlite3_bind_double(t, 8, (i % 13) * 1.25);
        sqlite3_bind_double(t, 9, (i % 11) * 0.5);
        check(sqlite3_step(t), db, "insert row");
        sqlite3_reset(t);
    }
    sqlite3_finalize(t);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// The same cells on bare libxlsxwriter: numbers and dates with their formats, texts, every
// row in order; constantMemory as the export writes, or every cell held until the close.
void bare(db::Query& q, const std::string& path, bool constantMemory) {
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Relatório");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    const int cols = q.fieldCount();
    for (int c = 0; c < cols; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), q.field(c).fieldName().c_str(), nullptr);
    for (int r = 0; r < q.rowCount(); ++r) {
        for (int c = 0; c < cols; ++c) {
            const db::Field& f = q.field(c);
            const db::Value v = f.valueAt(r);
            if (v.isNull()) continue;
            const auto row = lxw_row_t(r + 1);
            const auto col = lxw_col_t(c);
            if (f.dataType() == db::DataType::Date || f.dataType() == db::DataType::DateTime)
                worksheet_write_number(ws, row, col, v.asDateTime().days, date);
            else if (f.isNumeric())
                worksheet_write_number(ws, row, col, v.asFloat(), c >= 7 ? money : nullptr);
            else
                worksheet_write_string(ws, row, col, f.displayTextAt(r).c_str(), nullptr);
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR) {
        std::fprintf(stderr, "bare libxlsxwriter failed\n");
        std::exit(1);
    }
}

// Every cell of the list read, as the export reads it.
size_t leTudo(db::Query& q) {
    size_t bytes = 0;
    for (int r = 0; r < q.rowCount(); ++r)
        for (int c = 0; c < q.fieldCount(); ++c) {
            const db::Field& f = q.field(c);
            bytes +=
                f.isNumeric() ? size_t(f.valueAt(r).asFloat() != 0) : f.displayTextAt(r).size();
        }
    return bytes;
}

// Times f (CPU) and takes the peak resident set it adds, in KiB.
struct Medida {
    double ms = 0;
    double kb = 0;
};
template <class F>
Medida mede(F&& f) {
    const long antes = bench::rssKb();
    bench::resetPeakRss();
    Medida m;
    m.ms = bench::cpuMs(f);
    m.kb = double(bench::peakRssKb() - antes);
    return m;
}

enum Figura {
    kTipadaMs,
    kTipadaKb,
    kGradeMs,
    kGradeKb,
    kNuaMs,
    kNuaKb,
    kRetidaMs,
    kRetidaKb,
    kLinhasMs,
    kFiguras
};

std::vector<double> exporta(int total, int rounds) {
    static int argc = 1;
    static char nome[] = "xlsx_export_bench";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BancoBench banco("xlsx-export-bench");
    db::Session& s = banco.session();
    linhas(s, total, std::floor(s.sysdate()));
    db::Query q;
    q.setSession(&s);
    q.sql().setText(kConsulta);
    q.open();
    for (const char* campo : {"VALOR", "DESCONTO", "MULTA"})
        q.fieldByName(campo).setDisplayFormat(",0.00");
    if (q.rowCount() != total) {
        std::fprintf(stderr, "the list holds %d rows, expected %d\n", q.rowCount(), total);
        std::exit(1);
    }

    QWidget tela;
    db::DataSource ds(&q);
    ui::DataGrid grade(&tela, "DBGrid1");
    grade.setDataSource(&ds);
    const char* const colunas[][2] = {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                      {"NUMERO_TITULO", "Número"},
                                      {"CODIGO_FORNECEDOR", "Fornecedor"},
                                      {"RAZAO_SOCIAL", "Favorecido"},
                                      {"OBSERVACAO", "Observação"},
                                      {"DATA_EMISSAO", "Emissão"},
                                      {"DATA_VENCIMENTO", "Vencimento"},
                                      {"VALOR", "Valor"},
                                      {"DESCONTO", "Desconto"},
                                      {"MULTA", "Multa"}};
    for (const auto& c : colunas) grade.addColumn(c[0], QString::fromUtf8(c[1]));
    // A zero discount shows blank.
    grade.columnByField("DESCONTO")->onGetText = [](ui::GridColumn&, int, QString& t) {
        if (t == QStringLiteral("0,00")) t.clear();
    };

    const std::string arquivo = (banco.dir() / "lista.xlsx").string();
    std::vector<double> fig(kFiguras, 0);
    std::vector<double> ms[kFiguras];
    for (int r = 0; r < rounds; ++r) {
        const Medida tipada = mede([&] { print::exportQueryTyped(q, arquivo); });
        const Medida daGrade = mede([&] { print::exportGridTyped(grade, arquivo); });
        const Medida nua = mede([&] { bare(q, arquivo + ".nua", true); });
        const Medida retida = mede([&] { bare(q, arquivo + ".retida", false); });
        size_t lidos = 0;
        const double linhasMs = bench::cpuMs([&] { lidos = leTudo(q); });
        if (lidos == 0) std::fprintf(stderr, "nothing read\n");
        ms[kTipadaMs].push_back(tipada.ms);
        ms[kTipadaKb].push_back(tipada.kb);
        ms[kGradeMs].push_back(daGrade.ms);
        ms[kGradeKb].push_back(daGrade.kb);
        ms[kNuaMs].push_back(nua.ms);
        ms[kNuaKb].push_back(nua.kb);
        ms[kRetidaMs].push_back(retida.ms);
        ms[kRetidaKb].push_back(retida.kb);
        ms[kLinhasMs].push_back(linhasMs);
    }
    for (int i = 0; i < kFiguras; ++i) fig[size_t(i)] = median(ms[i]);
    grade.setDataSource(nullptr);
    q.close();
    return fig;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const std::vector<int> tamanhos = args.sizes("sizes", {10000, 100000, 300000}, "rows exported");
    const int rounds = args.number("rounds", 1, "rounds per size");
    args.done();
    std::vector<std::vector<double>> medidas;
    for (int n : tamanhos) {
        medidas.push_back(bench::inChild([&] { return exporta(n, rounds); }));
        const std::vector<double>& m = medidas.back();
        std::printf("rows exported: %d rows of 10 columns\n", n);
        std::printf("typed export (%d): %.1f ms\n", n, m[kTipadaMs]);
        std::printf("typed export memory (%d): %.1f MB\n", n, m[kTipadaKb] / 1024);
        std::printf("grid export (%d): %.1f ms\n", n, m[kGradeMs]);
        std::printf("grid export memory (%d): %.1f MB\n", n, m[kGradeKb] / 1024);
        std::printf("bare libxlsxwriter row by row (%d): %.1f ms\n", n, m[kNuaMs]);
        std::printf("bare libxlsxwriter row by row memory (%d): %.1f MB\n", n, m[kNuaKb] / 1024);
        std::printf("bare libxlsxwriter holding every cell (%d): %.1f ms\n", n, m[kRetidaMs]);
        std::printf("bare libxlsxwriter holding every cell memory (%d): %.1f MB\n", n,
                    m[kRetidaKb] / 1024);
        std::printf("plain rows, every cell read (%d): %.1f ms\n", n, m[kLinhasMs]);
        std::printf("ratio typed export to bare (%d): %.2f\n", n, m[kTipadaMs] / m[kNuaMs]);
        std::printf("ratio grid export to bare (%d): %.2f\n", n, m[kGradeMs] / m[kNuaMs]);
        std::printf("ratio typed export to plain rows (%d): %.2f\n", n,
                    m[kTipadaMs] / m[kLinhasMs]);
        std::printf("ratio grid export to plain rows (%d): %.2f\n", n, m[kGradeMs] / m[kLinhasMs]);
    }
    for (size_t i = 1; i < medidas.size(); ++i) {
        const int n = tamanhos[i], base = tamanhos[0];
        const std::vector<double>&m = medidas[i], &b = medidas[0];
        std::printf("ratio typed export %d vs %d (sizes %.0f times): %.2f\n", n, base,
                    double(n) / base, m[kTipadaMs] / b[kTipadaMs]);
        std::printf("ratio grid export %d vs %d: %.2f\n", n, base, m[kGradeMs] / b[kGradeMs]);
        std::printf("growth of the typed export %d vs %d (1: linear): %.2f\n", n, base,
                    bench::growth(b[kTipadaMs], base, m[kTipadaMs], n));
        std::printf("typed export memory %d over %d: %.1f MB\n", n, base,
                    (m[kTipadaKb] - b[kTipadaKb]) / 1024);
        std::printf("grid export memory %d over %d: %.1f MB\n", n, base,
                    (m[kGradeKb] - b[kGradeKb]) / 1024);
    }
    return 0;
}
