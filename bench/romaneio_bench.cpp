// Times the weighing lists of a large lot: the list by carcass (composed from the lot header
// and weighing rows and written as a text file), the list file of the settlement e-mail (its
// own statements), the two-column list and the two slaughter lists (each written as a text
// file), against bare sqlite3 reading the same weighing rows and writing one
// snprintf line per row to a file; medians of several rounds, each in the same run.
//
//   romaneio_bench [--weighings 20000] [--rounds 5]
//
// The lot holds the weighings of three species (BOI, VACA, NOVILHA) with three classes each,
// two typifications and two qualities, and a few sanitary slaughters.
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/print/textprinter.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagem.h"
#include "weighing/RomaneioPesagemSql.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

// Writes the fixed records around the weighings. Their ids are constants repeated elsewhere: lot
// 10 is the one that pesagens fills and that the reference and the lists in main ask for, so a
// change here has to be made there too.
void cadastros(db::Session& s) {
    // Each record comes before those that name its id: entity and postal code before the rural
    // property, the property before the purchase order, and the order before the receipt and the
    // lot. The lot starts on the order's slaughter day; the fraction .3125 of a day is 7.5 hours,
    // so 07:30.
    const char* const sql[] = {
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO "
        "BARRETOS LTDA')",
        "INSERT INTO zempo.config_zempo (id_config_zempo) VALUES (1)",
        "INSERT INTO zempo_pec.parametros (codigo_empresa) VALUES (1)",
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
        "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES (1, "
        "'NOR', 'NORMAL')",
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (101, 101, "
        "'JOSE CARLOS MENEZES')",
        "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
        "'BARRETOS', 'SP')",
        "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14780-120', 1)",
        "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, "
        "cep) VALUES (201, 101, 'FAZENDA SANTA RITA', '14780-120')",
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
        "situacao, id_entidade_proprietario, id_propriedade_rural, data_abate) VALUES (1, 1, "
        "'AP', 101, 201, 46371)",
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_entidade_proprietario, id_propriedade_rural) VALUES (1, 1, 101, 201)",
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
        "sequencia, id_destino_abate, observacoes, data_inicio) VALUES (10, 1, 7, 3, 1, 'LOTE DE "
        "TESTE DE DESEMPENHO', 46371.3125)",
    };
    for (const char* q : sql) s.execute(q);
    // e serves as species id, receipt item id and sanitary slaughter id, which ties the rows of
    // one species together. The quantity of 10000 a species is fixed and does not follow
    // --weighings.
    for (int e = 1; e <= 3; ++e) {
        s.execute(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:e, 1, :e, 10000)",
            {{"e", db::Value(e)}});
        s.execute(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade) VALUES (10, :e, 10000)",
            {{"e", db::Value(e)}});
        // Class ids are ten times the species plus 0 to 2, so species 2 owns 20, 21 and 22.
        // pesagens builds its class ids by the same formula and must stay in step with this one.
        for (int c = 0; c < 3; ++c)
            s.execute(
                "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                "id_especie_gado, descricao, codigo_empresa) VALUES (:id, :e, :d, 1)",
                {{"id", db::Value(e * 10 + c)},
                 {"e", db::Value(e)},
                 {"d", db::Value("CLASSE " + std::to_string(e * 10 + c))}});
        // One sanitary slaughter for each species, three in all. They are not weighing rows, so
        // the reference does not read them.
        s.execute(
            "INSERT INTO zempo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, "
            "id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, peso_medio) VALUES (:e, "
            "10, :e, 1, 1, 210)",
            {{"e", db::Value(e)}});
    }
}

// Fills lot 10 with n weighings through one prepared statement in one transaction. Every value is
// computed from i, so two runs with the same n hold the same data. The species, classes, qualities
// and typifications come from cadastros, which has to run first.
void pesagens(db::Session& s, int n) {
    s.startTransaction();
    auto st = s.prepare(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
        "id_qualidade_carcaca, id_tipificacao_gado, id_tipificacao_gado_b) VALUES (:id, 10, :e, "
        ":c1, :p1, :c2, :p2, :cl, :q, :t, :tb)");
    for (int i = 1; i <= n; ++i) {
        // The species rotates row by row: weighings 1, 2 and 3 go to species 2, 3 and 1.
        const int e = 1 + i % 3;
        st->bind("id", db::Value(i));
        st->bind("e", db::Value(e));
        // Each weighing takes two consecutive carcass numbers, so none repeats: weighing 1 has 1
        // and 2, weighing 20000 has 39999 and 40000.
        st->bind("c1", db::Value(2 * i - 1));
        // Neither 37 nor 53 shares a factor with 60, so each weight runs through 60 different
        // values before repeating: 100.5 to 159.5 here, 100.3 to 159.3 for the second. Weighing 1
        // gets 137.5 and 153.3.
        st->bind("p1", db::Value(100 + (i * 37) % 60 + 0.5));
        st->bind("c2", db::Value(2 * i));
        st->bind("p2", db::Value(100 + (i * 53) % 60 + 0.3));
        // The class has to belong to the row's species, hence the e * 10: weighing 1 is of species
        // 2 and gets class 21.
        st->bind("cl", db::Value(e * 10 + i % 3));
        st->bind("q", db::Value(1 + i % 2));
        // Changes in runs of seven, unlike the species and the quality: weighings 1 to 6 get
        // typification 1, 7 to 13 get 2, and 14 to 20 get 1 again.
        st->bind("t", db::Value(1 + (i / 7) % 2));
        // Only every fifth weighing has a second typification; the others bind an empty value, so
        // the parameter is set on each pass of the reused statement.
        st->bind("tb", i % 5 == 0 ? db::Value(2) : db::Value());
        st->execute();
    }
    s.commit();
}

// The reference: the same weighing rows through bare sqlite3, one line per row.
size_t referencia(const std::string& banco, const std::string& saida) {
    // The connection is the function's own and read-only, beside the session that main keeps open.
    // Opening, preparing and closing all fall within the time measured for the reference.
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(banco.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
    sqlite3_stmt* st = nullptr;
    // The table names are quoted because the dot is part of the name; unquoted, SQLite would take
    // zempo_pec for the name of an attached database. The joins to CL and Q supply no column, but
    // as inner joins they still require a matching class and quality.
    check(sqlite3_prepare_v2(
              db,
              "SELECT C.CARCACA1, C.PESO1, C.CARCACA2, C.PESO2, C.PESO1 + C.PESO2, E.DESCRICAO, "
              "T.SIGLA FROM \"zempo_pec.carcaca_pesagem\" C "
              "JOIN \"zempo_pec.especie_gado\" E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
              "JOIN \"zempo_pec.classificacao_pesagem\" CL "
              "  ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
              "JOIN \"zempo_pec.qualidade_carcaca\" Q ON Q.ID_QUALIDADE_CARCACA = "
              "C.ID_QUALIDADE_CARCACA "
              "JOIN \"zempo_pec.tipificacao_gado\" T ON T.ID_TIPIFICACAO_GADO = "
              "C.ID_TIPIFICACAO_GADO "
              "WHERE C.ID_LOTE_ABATE = 10 ORDER BY C.ID_CARCACA_PESAGEM",
              -1, &st, nullptr),
          db, "prepare");
    FILE* f = std::fopen(saida.c_str(), "wb");
    if (!f) {
        std::perror(saida.c_str());
        std::exit(1);
    }
    size_t bytes = 0;
    // snprintf returns the full length even when it cuts the text, and that length goes to fwrite,
    // so a line must stay below 256 bytes. The species is cut at 10 characters and the
    // typification initials in cadastros are one letter, which leaves ample room.
    char linha[256];
    // Declared outside the loop because it keeps the code that ended it, the end of the rows or an
    // error, for the check that follows.
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The text pointers are valid only until the next step, so they are used up here. Weighing
        // 1 prints 0001 with 137.50, 0002 with 153.30, the sum 290.80, VACA and N. The four digits
        // are a minimum: carcass 40000 prints in full.
        const int n = std::snprintf(
            linha, sizeof linha,
            "%04d    %06.2f                 %04d    %06.2f = %06.2f    %-10.10s%s\r\n",
            sqlite3_column_int(st, 0), sqlite3_column_double(st, 1), sqlite3_column_int(st, 2),
            sqlite3_column_double(st, 3), sqlite3_column_double(st, 4),
            reinterpret_cast<const char*>(sqlite3_column_text(st, 5)),
            reinterpret_cast<const char*>(sqlite3_column_text(st, 6)));
        std::fwrite(linha, 1, static_cast<size_t>(n), f);
        bytes += static_cast<size_t>(n);
    }
    check(rc, db, "step");
    // Closing flushes what is still buffered, so the whole write counts in the time.
    std::fclose(f);
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bytes;
}

// A file that is missing or cannot be examined counts as 0 bytes instead of throwing, so its rate
// prints as 0.
size_t tamanho(const std::string& arquivo) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(arquivo, ec);
    return ec ? 0 : static_cast<size_t>(n);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int n = args.number("weighings", 20000, "weighings of the lot");
    const int rounds = args.number("rounds", 5, "rounds");
    args.done();
    // Has to be set before the QApplication is constructed, which is when Qt chooses the platform;
    // a choice made by the user stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The session is a reference obtained from banco and the output files lie in its folder, so
    // banco has to live until the end of main.
    bench::BancoBench banco("romaneio-bench");
    db::Session& s = banco.session();
    cadastros(s);
    pesagens(s, n);

    const std::string listaTxt = (banco.dir() / "lista.txt").string();
    const std::string arquivoTxt = (banco.dir() / "arquivo.txt").string();
    const std::string refTxt = (banco.dir() / "referencia.txt").string();
    print::TextOutput saida;
    saida.kind = print::TextOutput::TextFile;
    saida.fileName = listaTxt;
    // ImprimeRomaneioLote is given no file name, so this handler supplies its destination,
    // listaTxt. The handler is set on the class and not on one printer, and it captures saida by
    // reference, so saida must outlive every print.
    print::TextPrinter::setSetupHandler(
        [&](print::TextPrinter&) { return std::optional<print::TextOutput>(saida); });

    const std::string duasTxt = (banco.dir() / "duas_colunas.txt").string();
    const std::string abateTxt = (banco.dir() / "abate.txt").string();
    const std::string descontoTxt = (banco.dir() / "abate_desconto.txt").string();
    std::vector<double> tLista, tArquivo, tRef, tDuas, tAbate, tDesconto;
    size_t bLista = 0, bArquivo = 0, bRef = 0, bDuas = 0, bAbate = 0, bDesconto = 0;
    // The six measurements take turns within each round, so a slow spell of the machine tends to
    // fall on all of them and not on one alone.
    for (int r = 0; r < rounds; ++r) {
        // The time covers constructing the printer and queries, running the statements, composing
        // and writing. The header query is opened here, while the row query is handed over with
        // its text and parameter set but not yet opened.
        tLista.push_back(timeMs([&] {
            print::TextPrinter doc;
            db::Query cab(s, "Q_PesagemCarcaca");
            cab.sql().setText(SqlPesagemCarcaca());
            cab.paramByName("ID_LOTE_ABATE").setAsFloat(10);
            cab.open();
            db::Query linhas(s, "Q_Principal");
            linhas.sql().setText(SqlPrincipal());
            linhas.paramByName("ID_LOTE_ABATE").setAsFloat(10);
            ContextoRomaneio c{doc, s, cab, linhas, 10, 1, {}};
            if (!ImprimeRomaneioLote(c)) std::exit(1);
        }));
        // Sizes are read between the timed blocks, so they cost no measured time; each round
        // overwrites them and the rates use the last.
        bLista = tamanho(listaTxt);
        tArquivo.push_back(timeMs([&] {
            print::TextPrinter doc;
            if (!ImprimeRomaneioPesagemArquivo(doc, s, false, arquivoTxt, 10, 1)) std::exit(1);
        }));
        bArquivo = tamanho(arquivoTxt);
        tRef.push_back(timeMs([&] { bRef = referencia(banco.file(), refTxt); }));
        tDuas.push_back(timeMs([&] {
            print::TextPrinter doc;
            if (!ImprimeRomaneioDuasColunasArquivo(doc, s, false, duasTxt, 10)) std::exit(1);
        }));
        bDuas = tamanho(duasTxt);
        tAbate.push_back(timeMs([&] {
            print::TextPrinter doc;
            if (!ImprimeRomaneioAbate(doc, s, false, abateTxt, 10, nullptr)) std::exit(1);
        }));
        bAbate = tamanho(abateTxt);
        tDesconto.push_back(timeMs([&] {
            print::TextPrinter doc;
            if (!ImprimeRomaneioAbateDesconto(doc, s, false, descontoTxt, 10)) std::exit(1);
        }));
        bDesconto = tamanho(descontoTxt);
    }
    const double lista = median(tLista), arquivo = median(tArquivo), ref = median(tRef);
    std::printf("weighings: %d\n", n);
    std::printf("list by carcass: %.1f ms\n", lista);
    // The median is in milliseconds, hence the division by 1000: 600000 bytes in 300 ms is 2000000
    // bytes/s.
    std::printf("list by carcass: %.0f bytes/s\n", bLista / (lista / 1000.0));
    std::printf("list file: %.1f ms\n", arquivo);
    std::printf("list file: %.0f bytes/s\n", bArquivo / (arquivo / 1000.0));
    std::printf("bare sqlite3 with snprintf: %.1f ms\n", ref);
    std::printf("bare sqlite3 with snprintf: %.0f bytes/s\n", bRef / (ref / 1000.0));
    // Both forms against the reference run once for each.
    std::printf("ratio romaneio: %.2f\n", (lista + arquivo) / (2 * ref));
    // The combined ratio printed just before is the mean of this one and the next: with 30 ms, 50
    // ms and a reference of 20 ms it is 80 / 40 = 2.00, between 1.50 and 2.50.
    std::printf("ratio romaneio list: %.2f\n", lista / ref);
    std::printf("ratio romaneio file: %.2f\n", arquivo / ref);
    const double duas = median(tDuas), abate = median(tAbate), desconto = median(tDesconto);
    std::printf("two-column list: %.1f ms\n", duas);
    std::printf("two-column list: %.0f bytes/s\n", bDuas / (duas / 1000.0));
    std::printf("slaughter list: %.1f ms\n", abate);
    std::printf("slaughter list: %.0f bytes/s\n", bAbate / (abate / 1000.0));
    std::printf("slaughter list with discount: %.1f ms\n", desconto);
    std::printf("slaughter list with discount: %.0f bytes/s\n", bDesconto / (desconto / 1000.0));
    // All the ratios divide by the same reference median, so they compare with one another; above
    // 1 a list is slower than the bare read and write.
    std::printf("ratio romaneio two-column: %.2f\n", duas / ref);
    std::printf("ratio romaneio slaughter: %.2f\n", abate / ref);
    std::printf("ratio romaneio slaughter discount: %.2f\n", desconto / ref);
    return 0;
}
