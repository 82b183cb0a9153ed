#include "platform/print/textprinter.h"

#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

#include "platform/print/fonts.h"
#include "platform/print/preview.h"
#include "platform/print/printerror.h"
#include "platform/print/render.h"
#include "platform/print/textsetup.h"
#include "platform/ui/messages.h"

namespace zempo::print {

namespace {

// One handler serves every TextPrinter in the process. The function-local static is built on first
// use, so setSetupHandler may be called before any printer exists.
TextPrinter::SetupHandler& setupHandler() {
    static TextPrinter::SetupHandler h;
    return h;
}

// Decodes UTF-8; a malformed byte gives U+FFFD.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            // Reached by a continuation byte without a lead (80 to BF) and by F8 to FF, which
            // start no sequence. Stepping one byte keeps the loop moving.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is refused before the loop below could read
        // past it.
        if (i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: for C3 A7 cp starts at 3, and (3 << 6) | 0x27
            // gives E7, the letter "ç".
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Gives exactly one character for each code point, which keeps later characters of a text in their
// columns.
char asciiOf(char32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return ' ';
    if (cp < 0x80) return static_cast<char>(cp);
    // Latin-1 letters without their accents.
    static const char* const latin1 =
        // C0..CF
        "AAAAAAACEEEEIIII"
        // D0..DF
        "DNOOOOOxOUUUUY?s"
        // E0..EF
        "aaaaaaaceeeeiiii"
        // F0..FF
        "dnooooo?ouuuuy?y";
    // The table has 16 entries per row and starts at C0: U+00E7 gives index 39, the eighth entry
    // of the third row, "c".
    if (cp >= 0xC0 && cp <= 0xFF) return latin1[cp - 0xC0];
    switch (cp) {
        case 0xA0:
            return ' ';
        case 0xAA:
            return 'a';
        case 0xBA:
        case 0xB0:
            return 'o';
        default:
            return '?';
    }
}

}  // namespace

namespace {
bool printableAscii(std::string_view t) {
    // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are
    // above 0x7F). An empty text passes.
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}
}  // namespace

std::string toFixedWidthAscii(std::string_view utf8) {
    // Most texts of a list are plain ASCII already: they stand as they are.
    if (printableAscii(utf8)) return std::string(utf8);
    std::u32string cps = decodeUtf8(utf8);
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) out.push_back(asciiOf(cp));
    return out;
}

namespace {

// The placements of one line, by column (placements in one column keep their order).
std::string composeLine(std::vector<const TextPlacement*>& placements) {
    // The sort must be stable, or texts in the same column could swap places. It reorders the
    // caller's vector of pointers, not the placements themselves.
    std::stable_sort(
        placements.begin(), placements.end(),
        [](const TextPlacement* a, const TextPlacement* b) { return a->column < b->column; });
    std::string line;
    long last = 0;  // column of the last character on the line (0: none)
    std::string converted;
    for (const TextPlacement* placement : placements) {
        const TextPlacement& p = *placement;
        std::string_view t = p.text;
        if (!printableAscii(t)) {
            // The view t points into this string, which is declared outside the loop so that it
            // outlives this block.
            converted = toFixedWidthAscii(p.text);
            t = converted;
        }
        size_t firstChar = t.find_first_not_of(' ');
        // A text of blanks alone neither marks the line nor moves "last", so it cannot push later
        // texts to the right.
        if (firstChar == std::string::npos) continue;
        long start = p.column;
        long firstCol = start + static_cast<long>(firstChar);
        // With "ABC" at column 1, last is 3; "XY" at column 3 moves by 3 + 2 - 3 = 2 to column 5,
        // leaving column 4 blank. A text whose first character falls on column 4 stays there,
        // touching the "C".
        if (firstCol <= last) start += last + 2 - firstCol;
        // Columns count from 1 and string positions from 0, so this needs a column of at least 1.
        size_t need = static_cast<size_t>(start - 1) + t.size();
        if (line.size() < need) line.resize(need, ' ');
        for (size_t k = 0; k < t.size(); ++k) {
            // Blanks are skipped, so leading blanks may lie over earlier characters without
            // erasing them, and "last" stays on a visible character.
            if (t[k] == ' ') continue;
            size_t at = static_cast<size_t>(start - 1) + k;
            line[at] = t[k];
            last = std::max(last, static_cast<long>(at) + 1);
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

// Uses only the column and text of each placement; line and style play no part. The pointers refer
// to the by-value parameter, which lives until the line is composed.
std::string composeTextLine(std::vector<TextPlacement> placements) {
    std::vector<const TextPlacement*> refs;
    refs.reserve(placements.size());
    for (const TextPlacement& p : placements) refs.push_back(&p);
    return composeLine(refs);
}

TextPrinter::TextPrinter() = default;
TextPrinter::~TextPrinter() = default;

void TextPrinter::setTamanhoQteLinhas(int n) {
    if (n < 1) throw PrintError("Quantidade de linhas inválida: " + std::to_string(n));
    m_lines = n;
}

void TextPrinter::setTamanhoQteColunas(int n) {
    if (n < 1) throw PrintError("Quantidade de colunas inválida: " + std::to_string(n));
    m_columns = n;
}

void TextPrinter::setTamanhoQteLPP(int n) {
    if (n < 1) throw PrintError("Linhas por polegada inválidas: " + std::to_string(n));
    m_lpp = n;
}

void TextPrinter::setFonteTamanhoPadrao(int cpi) {
    if (cpi < 1) throw PrintError("Tamanho de fonte inválido: " + std::to_string(cpi));
    m_cpi = cpi;
}

void TextPrinter::abrir() {
    m_pages.clear();
    m_pages.emplace_back();
    // The page length is fixed here: a later setTamanhoQteLinhas counts from the next abrir, so
    // placements already accepted stay within their page.
    m_docLines = m_lines;
    m_output.reset();
    m_open = true;
}

void TextPrinter::place(int line, int column, std::string_view text, unsigned style) {
    if (!m_open) throw PrintError("Impressão: o documento não está aberto");
    if (line < 1 || line > m_docLines)
        throw PrintError("Impressão: linha " + std::to_string(line) + " fora da página (1 a " +
                         std::to_string(m_docLines) + ")");
    if (column < 1) throw PrintError("Impressão: coluna " + std::to_string(column) + " inválida");
    // An open document has at least the page abrir added, so back() is valid. The text is copied,
    // and the caller's buffer need not outlive the call.
    m_pages.back().placements.push_back({line, column, std::string(text), style});
}

void TextPrinter::imp(int linha, int coluna, std::string_view texto) {
    place(linha, coluna, texto, TextStyle::Plain);
}

void TextPrinter::impF(int linha, int coluna, std::string_view texto, unsigned estilo) {
    place(linha, coluna, texto, estilo);
}

void TextPrinter::novapagina() {
    if (!m_open) throw PrintError("Impressão: o documento não está aberto");
    m_pages.emplace_back();
}

const TextPage& TextPrinter::page(int number) const {
    if (number < 1 || number > pageCount())
        throw PrintError("Página " + std::to_string(number) + " inexistente");
    return m_pages[static_cast<size_t>(number - 1)];
}

std::vector<std::string> TextPrinter::pageLines(int number) const {
    const TextPage& p = page(number);
    std::vector<std::vector<const TextPlacement*>> byLine(static_cast<size_t>(m_docLines));
    for (const TextPlacement& t : p.placements)
        byLine[static_cast<size_t>(t.line - 1)].push_back(&t);
    std::vector<std::string> out;
    out.reserve(byLine.size());
    for (auto& l : byLine) out.push_back(composeLine(l));
    return out;
}

std::string TextPrinter::textFile() const {
    std::string out;
    // Two pages of 66 lines give 132 line ends, however few texts they hold.
    for (int n = 1; n <= pageCount(); ++n)
        for (const std::string& l : pageLines(n)) {
            out += l;
            out += "\r\n";
        }
    return out;
}

bool TextPrinter::gerarTXT(const std::string& fileName) {
    QString name = QString::fromStdString(fileName);
    QSaveFile file(name);
    std::string bytes = textFile();
    // The && chain stops at the first failure, so a short write never reaches commit. QSaveFile
    // replaces the target only on commit, and until then an existing file keeps its content.
    bool ok = file.open(QIODevice::WriteOnly) &&
              file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                  static_cast<qint64>(bytes.size()) &&
              file.commit();
    if (!ok) {
        // Read before cancelWriting, so the message carries the error of the step that failed.
        QString cause = file.errorString();
        file.cancelWriting();
        ui::messages().error(QStringLiteral("Não foi possível gravar o arquivo texto \"%1\".\r\n%2")
                                 .arg(name, cause));
        return false;
    }
    return true;
}

Document TextPrinter::toDocument() const {
    Document doc;
    doc.title = m_title;
    const double margin = 6.35;
    const double pitch = 25.4 / m_cpi;       // mm per column of the plain type
    const double lineHeight = 25.4 / m_lpp;  // mm per line
    const double needW = m_columns * pitch;
    const double needH = m_docLines * lineHeight;
    // One factor for both directions keeps the proportions, and 1.0 as a candidate prevents
    // enlarging. With 90 columns at 10 to the inch the width is 228.6 mm against 197.3 mm between
    // the margins, so the scale is about 0.86; at 12 to the inch it is 190.5 mm and fits.
    const double scale =
        std::min({1.0, (kA4Width - 2 * margin) / needW, (kA4Height - 2 * margin) / needH});
    // A monospace glyph is about 0.6 em wide: the plain type's size follows its pitch, and no
    // type is taller than a line.
    const double points = std::min(72.0 / m_lpp, (72.0 / m_cpi) / 0.6) * scale;
    for (const TextPage& tp : m_pages) {
        Page page;
        page.size = QSizeF(kA4Width, kA4Height);
        for (const TextPlacement& t : tp.placements) {
            PageItem it;
            it.kind = PageItem::Kind::Text;
            it.text = t.text;
            it.font = Font("DejaVu Sans Mono", points, (t.style & TextStyle::Bold) != 0);
            // Condensed sets the pitch and Expanded then doubles it, so the two combine: 25.4 / 17
            // is about 1.49 mm, doubled about 2.99 mm.
            double charPitch = (t.style & TextStyle::Condensed) ? 25.4 / 17.0 : pitch;
            if (t.style & TextStyle::Expanded) charPitch *= 2;
            it.charPitch = charPitch * scale;
            // Counts code points, not bytes, so an accented letter takes one cell in the width
            // below.
            size_t chars = decodeUtf8(t.text).size();
            // The start uses the plain pitch for every style, so column 11 begins at the same
            // place in condensed and expanded type; only the width follows the text's own pitch.
            it.rect = QRectF(margin + (t.column - 1) * pitch * scale,
                             margin + (t.line - 1) * lineHeight * scale, chars * it.charPitch,
                             lineHeight * scale);
            page.items.push_back(std::move(it));
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

void TextPrinter::writePdf(const std::string& fileName) const {
    print::writePdf(toDocument(), fileName);
}

bool TextPrinter::setup() {
    // An installed handler takes the place of the dialog. A cancel also replaces an earlier choice
    // with nothing.
    std::optional<TextOutput> chosen =
        setupHandler() ? setupHandler()(*this) : runTextSetupDialog(*this);
    m_output = chosen;
    return chosen.has_value();
}

void TextPrinter::setSetupHandler(SetupHandler handler) {
    setupHandler() = std::move(handler);
}

void TextPrinter::fechar() {
    m_open = false;
    if (!m_output) return;
    TextOutput out = *m_output;
    // The choice is cleared before delivery, so it is used once even if deliver throws; a second
    // fechar then prints nothing.
    m_output.reset();
    deliver(out);
}

void TextPrinter::deliver(const TextOutput& out) {
    switch (out.kind) {
        case TextOutput::TextFile:
            // The result can be dropped here because gerarTXT reports a failure to the user
            // itself.
            gerarTXT(out.fileName);
            return;
        case TextOutput::PdfFile:
            writePdf(out.fileName);
            return;
        case TextOutput::Preview:
            showPreview(toDocument(), m_title);
            return;
        case TextOutput::Printer: {
            QPrinter printer(QPrinter::HighResolution);
            if (!out.printerName.empty())
                printer.setPrinterName(QString::fromStdString(out.printerName));
            // A count of zero or less, possible through setOutput or a handler, becomes one copy.
            printer.setCopyCount(std::max(1, out.copies));
            printer.setDocName(QString::fromStdString(m_title));
            printDocument(toDocument(), printer);
            return;
        }
    }
}

}  // namespace zempo::print
