#pragma once
// The weighing lists of a slaughter lot printed for a purchase order, and the list file the
// settlement e-mail attaches: the layout table, the two output modes of the fixed-width text
// printer, the carcass-weighing lists (by carcass, with column titles and prices, without
// destination, and the file form) and the list button's routine.
//
// A list is a 66-line document: the header of the lot, one line per weighing (two with the
// sub-layout "LAYOUT_A"), then the summaries by species and of the whole lot. When the line
// counter reaches 64 a new page starts, its line 1 empty and the rows going on from line 2,
// without a header.
//
// Print mode (the list button): printModeRomaneio sets the document up, opens it, runs the
// member, shows the set-up dialog and closes the document, also after a failure. Self-contained
// mode (the file form): the member does all that itself and writes the text file instead of the
// set-up dialog when its print flag is false.
#include <functional>
#include <string>

namespace zempo::db {
class Query;
class Session;
class Value;
}  // namespace zempo::db
namespace zempo::print {
class TextPrinter;
}

namespace zempo {

// ---- the layout table

// What the list button prints, by LAYOUT_ROMANEIO_ORDEM_COMPRA (upper-cased).
enum class MembroRomaneio {
    DuasColunas,       // "LAYOUT_G": two-column list, 66 x 80
    RelatorioAbate,    // "LAYOUT_H": the order detail's slaughter report
    Abate,             // "LAYOUT_I": slaughter list without weight discount
    AbateDesconto,     // "LAYOUT_J": slaughter list with weight discount
    SemDestino,        // "LAYOUT_K": ImprimeRomaneioPesagemSemDestino
    ComPrecos,         // "LAYOUT_L": ImprimeRomaneioPesagem
    RelatorioLayoutM,  // "LAYOUT_M": a report of the order detail
    RelatorioLayoutN,  // "LAYOUT_N": the order detail's slaughter-list print form
    PorCarcaca,        // anything else: ImprimeRomaneioPesagemLayout
};

// What the settlement e-mail attaches for each lot, by the same value.
enum class ArquivoRomaneio {
    DuasColunasArquivo,  // "LAYOUT_G": the two-column list's file form
    PdfRelatorioAbate,   // "LAYOUT_H": one PDF for the whole order, no file per lot
    Abate,               // "LAYOUT_I": slaughter list, print flag false
    AbateDesconto,       // "LAYOUT_J": the same with weight discount
    PesagemArquivo,      // anything else: ImprimeRomaneioPesagemArquivo
};

struct LayoutRomaneio {
    MembroRomaneio impressao;
    ArquivoRomaneio email;
    friend bool operator==(const LayoutRomaneio&, const LayoutRomaneio&) = default;
};

// The table: the configuration value compared in upper case; Null, empty or unknown values
// give the list by carcass and the list file.
LayoutRomaneio LayoutRomaneioDe(const db::Value& layoutRomaneioOrdemCompra);

// Sub-layouts of the carcass-weighing lists, by layout_pesagem_carcaca compared as stored.
enum class SubLayoutRomaneio { Simples, A, B, C, D };
SubLayoutRomaneio SubLayoutRomaneioDe(const db::Value& layoutPesagemCarcaca);

// A column of the single row of ZEMPO.CONFIG_ZEMPO on the session; Null without the row.
db::Value ConfigRomaneio(db::Session& s, const std::string& coluna);

// ---- print mode

// Sets the document to 66 lines by `colunas`, six lines per inch, through the print manager,
// opens it, runs the member, shows the set-up dialog and closes the document; the close also
// runs when the member or the set-up fails (the failure then reaches the caller). A cancelled
// set-up prints nothing.
void printModeRomaneio(print::TextPrinter& doc, int colunas, const std::function<void()>& membro);

// ---- the members in print mode: the document is open; Q_PesagemCarcaca (the lot header
// record) and Q_Principal (the weighing rows) are open for the lot. ultimaCabeca 0 takes the
// last weighing row's id.

// The weighing list by carcass, in the sub-layout of layout_pesagem_carcaca.
void ImprimeRomaneioPesagemLayout(print::TextPrinter& doc, db::Session& s,
                                  db::Query& Q_PesagemCarcaca, db::Query& Q_Principal, double lote,
                                  double ultimaCabeca, double codigoEmpresa);
// The weighing list with column titles and prices (ignores layout_pesagem_carcaca).
void ImprimeRomaneioPesagem(print::TextPrinter& doc, db::Session& s, db::Query& Q_PesagemCarcaca,
                            db::Query& Q_Principal, double lote, double ultimaCabeca,
                            double codigoEmpresa);
// The weighing list without destination, in the sub-layout of layout_pesagem_carcaca.
void ImprimeRomaneioPesagemSemDestino(print::TextPrinter& doc, db::Session& s,
                                      db::Query& Q_PesagemCarcaca, db::Query& Q_Principal,
                                      double lote, double ultimaCabeca, double codigoEmpresa);

// ---- the file form, self-contained

// Composes the list of the lot with its own statements; print flag true shows the set-up
// dialog, false writes the text file under arquivo. The document is closed in every case.
// False when the file could not be written (the text printer has told the user why) or the
// set-up was cancelled; nothing is left half-written.
bool ImprimeRomaneioPesagemArquivo(print::TextPrinter& doc, db::Session& s, bool imprimir,
                                   const std::string& arquivo, double lote, double codigoEmpresa);

// The settlement e-mail's file name of a lot's list.
std::string NomeArquivoRomaneio(double ordem, double lote);

// ---- the list button

// The lot tab's list button for the focused lot, except "LAYOUT_H" (which reads no weighing
// rows): re-reads Q_Principal (and opens Q_PesagemCarcaca when it is closed); without rows shows
// "Não há dados para impressão do relatório!" and returns false; otherwise takes the last row's
// ID_CARCACA_PESAGEM as the last head and prints by the layout table ("LAYOUT_K", "LAYOUT_L" and
// the list by carcass on a 66 x 90 document in print mode, "LAYOUT_G" on a 66 x 80 one, the
// slaughter lists "LAYOUT_I" and "LAYOUT_J" self-contained with their print flag, for the lot of
// the weighing rows). The reports of the order detail are handed to `outros` with the last head;
// without it they raise an error.
struct ContextoRomaneio {
    print::TextPrinter& doc;
    db::Session& session;
    db::Query& Q_PesagemCarcaca;
    db::Query& Q_Principal;
    double lote = 0;
    double codigoEmpresa = 0;
    std::function<void(MembroRomaneio, double ultimaCabeca)> outros;
};
bool ImprimeRomaneioLote(ContextoRomaneio& c);

}  // namespace zempo
