#pragma once
// The fixed-width text printer: documents of fixed-size pages (66 lines by 90 or 80 columns at
// six lines to the inch), texts placed at a line and a column in plain, bold, expanded (double
// width) or condensed (17 characters to the inch) type, and four outputs: the printer, a
// preview, a PDF file, a text file.
//
// Names follow the original component one to one, in camelCase: Abrir -> abrir(), Imp ->
// imp(), ImpF -> impF(), Novapagina -> novapagina(), Setup -> setup(), GerarTXT ->
// gerarTXT(), Fechar -> fechar(), TamanhoQteLinhas -> tamanhoQteLinhas() /
// setTamanhoQteLinhas(), TamanhoQteColunas, TamanhoQteLPP, UsaGerenciadorImpr,
// FonteTamanhoPadrao (characters to the inch of the plain type: 10 or 12).
//
// Lines and columns count from 1; columns are in units of the plain type, whatever type a
// text is printed in. A line outside 1..tamanhoQteLinhas or a column below 1 is refused
// (PrintError); a text may run past the last column and is kept whole.
//
// The text file (gerarTXT), a format peers read, is defined here once and for all:
// - every page is written as exactly tamanhoQteLinhas lines, in page order, lines without text
//   empty; no form feed or other control code; each line ends with CR LF; trailing blanks of a
//   line are removed;
// - one character per column, whatever the type (bold, expanded and condensed print as plain
//   characters);
// - the bytes are ASCII: accented letters lose their accents ("Ç" -> "C", "ã" -> "a", "º" ->
//   "o", "ª" -> "a"), any other character outside ASCII becomes "?", control characters
//   (tabs, line breaks) become blanks;
// - overlapping texts never overwrite one another: the texts of a line are written in the
//   order of their columns (texts of the same column in the order they were placed); when the
//   first non-blank character of a text would land at or before the last character already on
//   the line, the whole text moves right so that this character comes one blank after it; a
//   blank of a text never covers a character already written.
//
// On paper and in PDF the texts stand where their columns say (overlaps overlap, as on the
// original printer); the page is scaled down as a whole when its width or height does not fit
// the A4 sheet.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/pagemodel.h"

namespace zempo::print {

// Type of a text (the original's font set): combine with |.
struct TextStyle {
    enum : unsigned { Plain = 0, Bold = 1, Expanded = 2, Condensed = 4 };
};

struct TextPlacement {
    int line = 1;
    int column = 1;
    std::string text;  // UTF-8, as given
    unsigned style = TextStyle::Plain;
};

struct TextPage {
    std::vector<TextPlacement> placements;  // in the order they were placed
};

// What the set-up dialog chose.
struct TextOutput {
    enum Kind { Printer, Preview, PdfFile, TextFile };
    Kind kind = Printer;
    std::string printerName;  // empty: the default printer
    int copies = 1;
    std::string fileName;  // PdfFile, TextFile
};

class TextPrinter {
public:
    TextPrinter();
    ~TextPrinter();
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    // ---- settings (read by abrir)
    int tamanhoQteLinhas() const { return m_lines; }
    void setTamanhoQteLinhas(int n);
    int tamanhoQteColunas() const { return m_columns; }
    void setTamanhoQteColunas(int n);
    int tamanhoQteLPP() const { return m_lpp; }
    void setTamanhoQteLPP(int n);
    bool usaGerenciadorImpr() const { return m_spool; }
    void setUsaGerenciadorImpr(bool v) { m_spool = v; }
    int fonteTamanhoPadrao() const { return m_cpi; }
    void setFonteTamanhoPadrao(int cpi);
    // The document's name (print queue, preview caption, PDF title).
    const std::string& titulo() const { return m_title; }
    void setTitulo(std::string t) { m_title = std::move(t); }

    // ---- composing
    // Starts a new document on page 1 (what an earlier document held is dropped, as is the
    // output an earlier setup chose).
    void abrir();
    bool aberto() const { return m_open; }
    void imp(int linha, int coluna, std::string_view texto);
    void impF(int linha, int coluna, std::string_view texto, unsigned estilo);
    void novapagina();
    int paginaAtual() const { return static_cast<int>(m_pages.size()); }

    // ---- output
    // The set-up dialog: the user chooses the output; false when cancelled (fechar then
    // prints nothing).
    bool setup();
    // The set-up dialog as a service: tests (and callers that know the output) answer it.
    // An empty handler restores the dialog.
    using SetupHandler = std::function<std::optional<TextOutput>(TextPrinter&)>;
    static void setSetupHandler(SetupHandler handler);
    // What setup chose (none before setup, after a cancel, and after abrir).
    const std::optional<TextOutput>& output() const { return m_output; }
    void setOutput(std::optional<TextOutput> o) { m_output = std::move(o); }

    // Writes the pages as a text file (format above). A file that cannot be written is
    // reported to the user with its cause and gives false; nothing is left half-written.
    bool gerarTXT(const std::string& fileName);
    // Ends the document and hands it to the output chosen in setup; without a setup choice it
    // prints nothing. The document stays readable until the next abrir.
    void fechar();

    // ---- the page model
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const TextPage& page(int number) const;  // 1-based
    // The lines of a page as the text file holds them (without line ends, trailing blanks
    // removed): as many as the page length the document was opened with.
    std::vector<std::string> pageLines(int number) const;
    // The whole text file's bytes.
    std::string textFile() const;
    // The pages laid out for the printer and PDF.
    Document toDocument() const;
    // Writes the document as PDF (a failure throws PrintError with its cause).
    void writePdf(const std::string& fileName) const;

private:
    void place(int line, int column, std::string_view text, unsigned style);
    void deliver(const TextOutput& out);

    int m_lines = 66;
    int m_docLines = 66;  // the page length of the open document (read by abrir)
    int m_columns = 90;
    int m_lpp = 6;
    bool m_spool = true;
    int m_cpi = 10;
    std::string m_title;
    bool m_open = false;
    std::vector<TextPage> m_pages;
    std::optional<TextOutput> m_output;
};

// The text of one line composed by the text file's rules (exposed for tests and tools).
std::string composeTextLine(std::vector<TextPlacement> placements);

// ASCII form of a text for the text file (accents dropped, others "?", controls blank), one
// character per code point.
std::string toFixedWidthAscii(std::string_view utf8);

}  // namespace zempo::print
