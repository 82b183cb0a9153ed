// Printing figures: laying out and writing a fixed-width document of many lines as a text
// file and as PDF, and laying out a banded report of many pages and writing it as PDF.
//
//   print_bench [--lines 5000] [--pages 50] [--rounds 3] [--keep DIR]
//
// Medians of the rounds are printed. --keep writes the last round's files into DIR.
#include <QApplication>
#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/args.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "platform/print/render.h"
#include "platform/print/report.h"
#include "platform/print/textprinter.h"

using namespace zempo;
using Clock = std::chrono::steady_clock;

namespace {

// Clock is steady_clock, so a change of the system time during a round cannot distort the figure;
// the result keeps fractions of a millisecond.
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Takes the vector by value, so sorting leaves the caller's rounds in their own order. The vector
// must hold at least one time. With an even count the upper middle value is returned: for 1, 2, 3,
// 4 the index is 4 / 2 = 2, which gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A weighing list: a header on every page and one weighing per line (lines 9 to 64).
void composeList(print::TextPrinter& tp, int lines) {
    // The two rulings of '=' in the header are 90 characters long to match this width, and the
    // last row line, 64, stays within the 66 lines.
    tp.setTamanhoQteLinhas(66);
    tp.setTamanhoQteColunas(90);
    tp.abrir();
    int line = 9, page = 1;
    // Captures by reference, so each call prints the current value of page; page has to be raised
    // before the header of a new page is printed.
    auto header = [&] {
        tp.impF(1, 20, "RELATORIO DE PESAGENS", print::TextStyle::Expanded);
        tp.imp(3, 1, "DATA......:");
        tp.imp(3, 14, "15/03/2025");
        tp.imp(3, 60, "LOTE...:");
        tp.imp(3, 70, std::to_string(page));
        tp.imp(4, 1, "FORNECEDOR:");
        tp.imp(4, 14, "AGROPECUARIA SÃO JOSÉ LTDA");
        tp.imp(6, 1, std::string(90, '='));
        tp.imp(7, 1, "SEQ  PRODUTO             BANDA A   BANDA B     TOTAL");
        tp.impF(7, 60, "TIPIFICACAO", print::TextStyle::Bold);
        tp.imp(8, 1, std::string(90, '='));
    };
    header();
    for (int n = 1; n <= lines; ++n) {
        // The fields add up to 53 characters, which fits the buffer and ends before column 60,
        // where the next text goes. The remainder by 10000 holds the sequence to four digits, so
        // weighing 10000 prints as 0000.
        char row[80];
        std::snprintf(row, sizeof row, "%04d %-20s %7.1f   %7.1f   %7.1f", n % 10000,
                      n % 3 ? "BOI GORDO" : "VACA MAGRA", 120.5 + n % 50, 118.0 + n % 40,
                      238.5 + n % 90);
        tp.imp(line, 1, row);
        tp.imp(line, 60, n % 7 ? "NORMAL" : "CONDENADO TOTAL");
        if (++line > 64 && n < lines) {
            line = 9;
            tp.novapagina();
            ++page;
            header();
        }
    }
}

// Creates the database file and the table before connecting, and hands the open session to the
// caller, who owns it. The folder must already exist.
std::unique_ptr<db::Session> makeDatabase(const std::string& dir, int rows) {
    std::string file = dir + "/bench.db";
    erp::createDatabase(file, {false, {{"ZEMPO", "zempo"}}});
    db::Session::runDdl(file, R"(
        CREATE TABLE ZEMPO.PB_ITEM (
            ITEM NUMBER(10) NOT NULL PRIMARY KEY,
            GRUPO NUMBER(10) NOT NULL,
            DESCRICAO VARCHAR2(60),
            VALOR NUMBER(15,2),
            DATA DATE);
    )");
    auto s = erp::connect({file, "ZEMPO", "zempo"});
    // One transaction spans all the inserts, so the rows are committed together.
    s->startTransaction();
    // GRUPO changes every 40 items by integer division: items 1 to 40 give group 1 and item 41
    // gives group 2. With 2350 rows there are 59 groups, the last of 30 items.
    for (int i = 1; i <= rows; ++i)
        s->execute("insert into zempo.pb_item values (:i, :g, :d, :v, :dt)",
                   {{"i", i},
                    {"g", (i - 1) / 40 + 1},
                    {"d", "Item de estoque número " + std::to_string(i)},
                    {"v", i * 1.25},
                    {"dt", db::Value::date(45000 + i % 365)}});
    s->commit();
    return s;
}

// Only describes the layout; no row is printed until render. The query is passed by address, so it
// has to outlive the rendering.
void buildReport(print::Report& r, db::Query& q) {
    r.setDataPipeline(&q);
    r.pageHeader().setHeight(20);
    r.pageHeader().addLabel("ppTitulo", {0, 2, 197, 8}, "Relatório de Itens").setFont({14, true});
    r.pageFooter().setHeight(10);
    r.pageFooter().addSystemVariable("ppEmissao", {0, 2, 60, 5},
                                     print::SystemVariable::PrintDateTime);
    r.pageFooter()
        .addSystemVariable("ppPagina", {150, 2, 47, 5}, print::SystemVariable::PageNofM)
        .setAlignment(print::HAlign::Right);
    // Rows of one group must arrive together. Ordering by item is enough, because GRUPO never
    // falls as ITEM rises.
    print::Group& g = r.addGroup("GRUPO");
    g.header().setHeight(7);
    g.header().addDBText("ppGrupo", {0, 1, 40, 5}, "GRUPO").setFont({10, true});
    r.detail().setHeight(5);
    r.detail().addDBText("ppItem", {0, 0, 20, 5}, "ITEM");
    r.detail().addDBText("ppDescricao", {22, 0, 90, 5}, "DESCRICAO");
    r.detail().addDBText("ppData", {115, 0, 25, 5}, "DATA").setDisplayFormat("dd/mm/yyyy");
    // The same left edge (150) and width (40) serve the two calculated fields below, so the
    // amounts and the totals share a right edge at 190.
    r.detail()
        .addDBText("ppValor", {150, 0, 40, 5}, "VALOR")
        .setDisplayFormat("#,0.00")
        .setAlignment(print::HAlign::Right);
    g.footer().setHeight(6);
    g.footer()
        .addDBCalc("ppTotal", {150, 0, 40, 5}, "VALOR")
        .setDisplayFormat("#,0.00")
        .setAlignment(print::HAlign::Right);
    r.summary().setHeight(8);
    r.summary()
        .addDBCalc("ppGeral", {150, 1, 40, 5}, "VALOR")
        .setDisplayFormat("#,0.00")
        .setAlignment(print::HAlign::Right);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int lines = args.number("lines", 5000, "lines of the fixed-width document");
    const int pages = args.number("pages", 50, "pages of the banded report");
    const int rounds = args.number("rounds", 3, "rounds");
    const std::string keep =
        args.text("keep", "", "the folder that keeps the last round's files", "DIR");
    args.done();
    // Must precede the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The process id in the name keeps runs at the same time in separate folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("zempo-print-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Only the printed files go to the kept folder; the database stays in dir, which is deleted at
    // the end.
    std::string out = keep.empty() ? dir.string() : keep;
    if (!keep.empty()) std::filesystem::create_directories(keep);

    // ---- fixed-width document
    std::vector<double> tLayout, tText, tPdf;
    size_t textBytes = 0, pdfBytes = 0;
    int textPages = 0;
    for (int r = 0; r < rounds; ++r) {
        print::TextPrinter tp;
        // The clock starts after the printer is constructed and restarts before each step, so page
        // counts and file sizes are taken outside the timings.
        auto t0 = Clock::now();
        composeList(tp, lines);
        tLayout.push_back(msSince(t0));
        textPages = tp.pageCount();
        std::string txt = out + "/lista.txt";
        t0 = Clock::now();
        if (!tp.gerarTXT(txt)) return 1;
        tText.push_back(msSince(t0));
        textBytes = std::filesystem::file_size(txt);
        std::string pdf = out + "/lista.pdf";
        t0 = Clock::now();
        tp.writePdf(pdf);
        tPdf.push_back(msSince(t0));
        pdfBytes = std::filesystem::file_size(pdf);
    }
    std::printf("text_lines: %d lines\n", lines);
    std::printf("text_pages: %d pages\n", textPages);
    std::printf("text_layout: %.2f ms\n", median(tLayout));
    std::printf("text_file_write: %.2f ms\n", median(tText));
    std::printf("text_file_bytes: %zu B\n", textBytes);
    // Milliseconds become seconds before dividing: 500000 bytes in 20 ms is 25000000 B/s.
    std::printf("text_file_rate: %.0f B/s\n", textBytes / (median(tText) / 1000.0));
    std::printf("text_pdf_write: %.2f ms\n", median(tPdf));
    std::printf("text_pdf_bytes: %zu B\n", pdfBytes);
    std::printf("text_pdf_rate: %.0f B/s\n", pdfBytes / (median(tPdf) / 1000.0));

    // ---- banded report
    int rows = pages * 47;
    // The rows come to 47 for each page asked for, 2350 by default. That only sets the amount of
    // data; the page count printed is the one of the rendered document.
    auto session = makeDatabase(dir.string(), rows);
    db::Query q(*session, "Q_Itens");
    q.sql().setText("select item, grupo, descricao, valor, data from zempo.pb_item order by item");
    // Opened once, before the rounds, so running the statement is not part of the layout time.
    q.open();
    std::vector<double> tRender, tWrite;
    size_t reportBytes = 0;
    int reportPages = 0;
    for (int r = 0; r < rounds; ++r) {
        print::Report rep("ppBench");
        buildReport(rep, q);
        auto t0 = Clock::now();
        print::Document doc = rep.render();
        tRender.push_back(msSince(t0));
        reportPages = doc.pageCount();
        std::string pdf = out + "/relatorio.pdf";
        t0 = Clock::now();
        print::writePdf(doc, pdf);
        tWrite.push_back(msSince(t0));
        reportBytes = std::filesystem::file_size(pdf);
    }
    std::printf("report_rows: %d rows\n", rows);
    std::printf("report_pages: %d pages\n", reportPages);
    std::printf("report_layout: %.2f ms\n", median(tRender));
    std::printf("report_pdf_write: %.2f ms\n", median(tWrite));
    // Adds two medians, which can differ from the median of the rounds' sums: layouts 1, 2, 9 with
    // writes 9, 1, 2 give 2 + 2 = 4, though the sums 10, 3, 11 have median 10.
    std::printf("report_pdf_total: %.2f ms\n", median(tRender) + median(tWrite));
    std::printf("report_pdf_bytes: %zu B\n", reportBytes);
    std::printf("report_pdf_rate: %.0f B/s\n",
                reportBytes / ((median(tRender) + median(tWrite)) / 1000.0));

    // The order matters: the query works on the session, and the session holds the database file
    // inside the folder removed last.
    q.close();
    session.reset();
    std::error_code ec;
    // With the error code passed in, a folder that cannot be deleted does not throw or change the
    // exit status.
    std::filesystem::remove_all(dir, ec);
    return 0;
}
