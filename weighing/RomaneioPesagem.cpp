/*
 * Prints the weighing list of a slaughter lot, or writes it to a text file, in the layout that the
 * configuration selects. The list button's routine re-reads the rows, finds the last head and
 * dispatches on the layout; the weighing lists then run inside the print-mode wrapper, which opens
 * and closes the document around them. They meet in Composicao::compoe, which draws the header,
 * the rows and the summaries in that order. Its drawing steps share one line counter, so each step
 * must leave that counter where the next one expects it. The file form skips the wrapper, opens
 * its own queries and closes the document itself.
 */
#include "weighing/RomaneioPesagem.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "forms/base/Rotinas.h"
#include "platform/db/format.h"
#include "platform/db/functions.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/print/textprinter.h"
#include "platform/text/utf8.h"
#include "platform/ui/messages.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagemComposicao.h"

namespace zempo {

using db::Value;

// ================================================================ layout table

LayoutRomaneio LayoutRomaneioDe(const Value& valor) {
    std::string v = valor.isNull() ? std::string() : valor.asString();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of accented text have where char is signed.
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Linha {
        const char* valor;
        LayoutRomaneio layout;
    };
    static const Linha tabela[] = {
        {"LAYOUT_G", {MembroRomaneio::DuasColunas, ArquivoRomaneio::DuasColunasArquivo}},
        {"LAYOUT_H", {MembroRomaneio::RelatorioAbate, ArquivoRomaneio::PdfRelatorioAbate}},
        {"LAYOUT_I", {MembroRomaneio::Abate, ArquivoRomaneio::Abate}},
        {"LAYOUT_J", {MembroRomaneio::AbateDesconto, ArquivoRomaneio::AbateDesconto}},
        {"LAYOUT_K", {MembroRomaneio::SemDestino, ArquivoRomaneio::PesagemArquivo}},
        {"LAYOUT_L", {MembroRomaneio::ComPrecos, ArquivoRomaneio::PesagemArquivo}},
        {"LAYOUT_M", {MembroRomaneio::RelatorioLayoutM, ArquivoRomaneio::PesagemArquivo}},
        {"LAYOUT_N", {MembroRomaneio::RelatorioLayoutN, ArquivoRomaneio::PesagemArquivo}},
    };
    // The match is on the whole upper-cased text: "layout_k" finds the list without destination,
    // while "LAYOUT_K " with a trailing blank matches no row and falls through to the list by
    // carcass.
    for (const Linha& l : tabela)
        if (v == l.valor) return l.layout;
    return {MembroRomaneio::PorCarcaca, ArquivoRomaneio::PesagemArquivo};
}

// Unlike LayoutRomaneioDe, the case is kept here, so "layout_a" gives Simples and not A. Null and
// unknown values also give Simples.
SubLayoutRomaneio SubLayoutRomaneioDe(const Value& valor) {
    const std::string v = valor.isNull() ? std::string() : valor.asString();
    if (v == "LAYOUT_A") return SubLayoutRomaneio::A;
    if (v == "LAYOUT_B") return SubLayoutRomaneio::B;
    if (v == "LAYOUT_C") return SubLayoutRomaneio::C;
    if (v == "LAYOUT_D") return SubLayoutRomaneio::D;
    return SubLayoutRomaneio::Simples;
}

// The column name is joined into the statement because a bind parameter can stand for a value but
// not for an identifier. Callers must therefore keep passing literals.
Value ConfigRomaneio(db::Session& s, const std::string& coluna) {
    // The column is one of this file's constants, never outside text.
    auto st = s.prepare("SELECT " + coluna + " FROM ZEMPO.CONFIG_ZEMPO");
    st->execute();
    return st->hasRow() ? st->value(0) : Value();
}

// The "0" pattern prints both numbers without decimals: order 12 and lot 3 give
// ROMANEIO_DE_ABATE_ACERTO_OC12LOTE_3.txt.
std::string NomeArquivoRomaneio(double ordem, double lote) {
    return "ROMANEIO_DE_ABATE_ACERTO_OC" + db::formatFloat("0", ordem) + "LOTE_" +
           db::formatFloat("0", lote) + ".txt";
}

// ================================================================ modes

namespace {

// Runs before the document is opened in both output modes. The 66 lines set here go together with
// the limit of 64 in verificaQuebraPagina; change one and the other must follow.
void preparaDocumento(print::TextPrinter& doc, int colunas) {
    doc.setTamanhoQteLinhas(66);
    doc.setTamanhoQteColunas(colunas);
    doc.setTamanhoQteLPP(6);
    doc.setUsaGerenciadorImpr(true);
}

SubLayoutRomaneio subLayoutConfigurado(db::Session& s) {
    return SubLayoutRomaneioDe(ConfigRomaneio(s, "LAYOUT_PESAGEM_CARCACA"));
}

// Runs a print-mode member over the detail's queries, the rows' bound controls held still.
void compoeImpressa(print::TextPrinter& doc, db::Session& s, romaneio::Membro membro,
                    SubLayoutRomaneio sub, db::Query& cab, db::Query& linhas, double lote,
                    double ultimaCabeca, double codigoEmpresa) {
    // Composing moves the cursor through the whole row set, more than once. Both the normal and
    // the failing path enable the controls again, once each; a path that skipped this would leave
    // them held still after the list.
    linhas.disableControls();
    try {
        romaneio::Composicao c(doc, s, membro, sub, lote);
        c.compoe(cab, linhas, ultimaCabeca, codigoEmpresa);
    } catch (...) {
        linhas.enableControls();
        throw;
    }
    linhas.enableControls();
}

}  // namespace

// The member only draws on the open document; output happens in the set-up call after it, so a
// member that throws gets no dialog. Members that open and close the document themselves must not
// be run through here.
void printModeRomaneio(print::TextPrinter& doc, int colunas, const std::function<void()>& membro) {
    preparaDocumento(doc, colunas);
    doc.abrir();
    try {
        membro();
        doc.setup();
    } catch (...) {
        doc.fechar();
        throw;
    }
    doc.fechar();
}

void ImprimeRomaneioPesagemLayout(print::TextPrinter& doc, db::Session& s,
                                  db::Query& Q_PesagemCarcaca, db::Query& Q_Principal, double lote,
                                  double ultimaCabeca, double codigoEmpresa) {
    compoeImpressa(doc, s, romaneio::Membro::PorCarcaca, subLayoutConfigurado(s), Q_PesagemCarcaca,
                   Q_Principal, lote, ultimaCabeca, codigoEmpresa);
}

void ImprimeRomaneioPesagem(print::TextPrinter& doc, db::Session& s, db::Query& Q_PesagemCarcaca,
                            db::Query& Q_Principal, double lote, double ultimaCabeca,
                            double codigoEmpresa) {
    // Passes Simples outright instead of reading the configured sub-layout, since the priced list
    // has a single row format.
    compoeImpressa(doc, s, romaneio::Membro::ComPrecos, SubLayoutRomaneio::Simples,
                   Q_PesagemCarcaca, Q_Principal, lote, ultimaCabeca, codigoEmpresa);
}

void ImprimeRomaneioPesagemSemDestino(print::TextPrinter& doc, db::Session& s,
                                      db::Query& Q_PesagemCarcaca, db::Query& Q_Principal,
                                      double lote, double ultimaCabeca, double codigoEmpresa) {
    compoeImpressa(doc, s, romaneio::Membro::SemDestino, subLayoutConfigurado(s), Q_PesagemCarcaca,
                   Q_Principal, lote, ultimaCabeca, codigoEmpresa);
}

// Opens its own header and row queries with the file form's statements, both bound to the same
// lot, so no screen query is moved and no controls need holding. The result is that of the dialog
// or of the file writer; an exception closes the document and goes on to the caller.
bool ImprimeRomaneioPesagemArquivo(print::TextPrinter& doc, db::Session& s, bool imprimir,
                                   const std::string& arquivo, double lote, double codigoEmpresa) {
    preparaDocumento(doc, 90);
    doc.abrir();
    bool ok = false;
    try {
        db::Query cab(s, "Q_PesagemCarcaca");
        cab.sql().setText(SqlPesagemCarcaca(FormaRomaneio::Arquivo));
        cab.paramByName("ID_LOTE_ABATE").setAsFloat(lote);
        db::Query linhas(s, "Q_Principal");
        linhas.sql().setText(SqlPrincipal(FormaRomaneio::Arquivo));
        linhas.paramByName("ID_LOTE_ABATE").setAsFloat(lote);
        cab.open();
        linhas.open();
        {
            // The inner block ends the composition, and whatever it holds, before the document is
            // shown or written.
            romaneio::Composicao c(doc, s, romaneio::Membro::Arquivo, subLayoutConfigurado(s),
                                   lote);
            // No last head is known here, so 0 is passed; compoe takes it from the last row for
            // this member.
            c.compoe(cab, linhas, 0, codigoEmpresa);
        }
        ok = imprimir ? doc.setup() : doc.gerarTXT(arquivo);
    } catch (...) {
        doc.fechar();
        throw;
    }
    doc.fechar();
    return ok;
}

// ================================================================ list button

bool ImprimeRomaneioLote(ContextoRomaneio& c) {
    // Queries the configuration again at each call: once before the rows are read and once for the
    // switch below.
    auto layout = [&] {
        return LayoutRomaneioDe(ConfigRomaneio(c.session, "LAYOUT_ROMANEIO_ORDEM_COMPRA"))
            .impressao;
    };
    // Layouts drawn elsewhere go through the caller's callback. Without one this throws, so the
    // user gets an error instead of a button that does nothing.
    auto outro = [&](MembroRomaneio m, double ultima) {
        if (!c.outros) throw std::runtime_error("Layout de romaneio não disponível nesta versão.");
        c.outros(m, ultima);
    };
    if (layout() == MembroRomaneio::RelatorioAbate) {
        outro(MembroRomaneio::RelatorioAbate, 0);
        return true;
    }
    // Closing first forces a fresh read, so weighings recorded since the query was last opened
    // appear in the list.
    c.Q_Principal.close();
    c.Q_Principal.open();
    // The header record follows the focused lot; opened here when nobody has yet.
    if (!c.Q_PesagemCarcaca.active()) c.Q_PesagemCarcaca.open();
    if (c.Q_Principal.isEmpty()) {
        ui::messages().information(QStringLiteral("Não há dados para impressão do relatório!"));
        return false;
    }
    c.Q_Principal.last();
    // The last head is that of the last row in query order. The cursor then goes back to the first
    // row, from which the cases below read the lot.
    const double ultima = c.Q_Principal.fieldByName("ID_CARCACA_PESAGEM").asFloat();
    c.Q_Principal.first();
    switch (const MembroRomaneio m = layout()) {
        case MembroRomaneio::SemDestino:
            printModeRomaneio(c.doc, 90, [&] {
                ImprimeRomaneioPesagemSemDestino(c.doc, c.session, c.Q_PesagemCarcaca,
                                                 c.Q_Principal, c.lote, ultima, c.codigoEmpresa);
            });
            return true;
        case MembroRomaneio::ComPrecos:
            printModeRomaneio(c.doc, 90, [&] {
                ImprimeRomaneioPesagem(c.doc, c.session, c.Q_PesagemCarcaca, c.Q_Principal, c.lote,
                                       ultima, c.codigoEmpresa);
            });
            return true;
        case MembroRomaneio::PorCarcaca:
            printModeRomaneio(c.doc, 90, [&] {
                ImprimeRomaneioPesagemLayout(c.doc, c.session, c.Q_PesagemCarcaca, c.Q_Principal,
                                             c.lote, ultima, c.codigoEmpresa);
            });
            return true;
        // The two-column and slaughter lists take the lot of the weighing rows.
        case MembroRomaneio::DuasColunas: {
            // Read before printing starts, while the cursor stands on the first row; the lambda
            // captures the value and does not touch the query again.
            const double lote = c.Q_Principal.fieldByName("ID_LOTE_ABATE").asFloat();
            c.doc.setFonteTamanhoPadrao(10);
            printModeRomaneio(c.doc, 80,
                              [&] { ImprimeRomaneioDuasColunas(c.doc, c.session, lote); });
            return true;
        }
        case MembroRomaneio::Abate:
            // Not wrapped in printModeRomaneio, because the slaughter lists handle the document
            // themselves; wrapping them would open it twice.
            ImprimeRomaneioAbate(c.doc, c.session, true, std::string(),
                                 c.Q_Principal.fieldByName("ID_LOTE_ABATE").asFloat(),
                                 &c.Q_PesagemCarcaca);
            return true;
        case MembroRomaneio::AbateDesconto:
            ImprimeRomaneioAbateDesconto(c.doc, c.session, true, std::string(),
                                         c.Q_Principal.fieldByName("ID_LOTE_ABATE").asFloat());
            return true;
        // Takes the order detail's reports. A layout added to the enumeration without a case of
        // its own also ends here and is handed to the callback.
        default:
            outro(m, ultima);
            return true;
    }
}

// ================================================================ composition

namespace romaneio {

// Walks from character to character so that a cut never falls inside one: the first 4 of "Espécie"
// are "Espé", which is 5 bytes. A shorter text comes back whole, and n of zero or less gives an
// empty text.
std::string Primeiros(const std::string& texto, int n) {
    size_t i = 0;
    int k = 0;
    while (i < texto.size() && k < n) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        // The lead byte tells how many bytes the character takes. The min on the next line keeps a
        // sequence cut off at the end of the text from running past it.
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        i = std::min(texto.size(), i + len);
        ++k;
    }
    return texto.substr(0, i);
}

std::string Numero(const char* padrao, double valor) {
    return db::formatFloat(padrao, valor);
}

std::string SomaPesos(const char* padrao, double soma) {
    return db::formatFloat(padrao, db::roundDecimal(soma, 3));
}

namespace {
// Counts characters, not bytes, because printer columns are characters; with bytes, accented text
// would shift whatever is joined after it.
int largura(const std::string& t) {
    return static_cast<int>(text::codePoints(t));
}
}  // namespace

void Composicao::impLinha(std::vector<std::pair<int, std::string>>& partes) {
    // A row owns its line: texts that do not touch one another go out as one text with blanks
    // between (the same characters in the same columns on paper and in the file); texts that
    // overlap keep their own places for the printer's overlap rule.
    std::sort(partes.begin(), partes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    bool separadas = true;
    // Touching counts as not separate, hence >= and not >: "BOI" at column 68 ends before 71, and
    // a number at 71 gives 68 + 3 >= 71. One such pair sends the whole row out text by text.
    for (size_t i = 1; i < partes.size(); ++i)
        if (partes[i - 1].first + largura(partes[i - 1].second) >= partes[i].first)
            separadas = false;
    if (!separadas || partes.empty()) {
        for (const auto& [coluna, t] : partes) imp(coluna, t);
    } else {
        std::string linhaInteira = partes[0].second;
        int fim = partes[0].first + largura(partes[0].second);
        for (size_t i = 1; i < partes.size(); ++i) {
            // The gap is at least 1 here, because the check above ruled out texts that touch or
            // overlap; otherwise the cast to size_t would turn a negative gap into a huge count.
            // With "0012" at column 1, fim is 5, so a weight at column 9 gets 4 blanks before it.
            linhaInteira.append(static_cast<size_t>(partes[i].first - fim), ' ');
            linhaInteira += partes[i].second;
            fim = partes[i].first + largura(partes[i].second);
        }
        imp(partes[0].first, linhaInteira);
    }
    partes.clear();
}

namespace {
// Lenient on purpose of the headers: a closed or empty query, or a column the statement lacks,
// gives an empty text. numero below has no such guards and needs an open query with the column
// present.
std::string texto(db::Query& q, const char* campo) {
    if (!q.active() || q.isEmpty()) return {};
    const db::Field* f = q.findField(campo);
    return f ? f->asString() : std::string();
}
double numero(db::Query& q, const char* campo) {
    return q.fieldByName(campo).asFloat();
}
bool vazio(const std::string& s) {
    return TiraEspacos(s).empty();
}
}  // namespace

FormaRomaneio Composicao::forma() const {
    return m_membro == Membro::Arquivo ? FormaRomaneio::Arquivo : FormaRomaneio::Impressa;
}

// Used for the rule under the header. The priced list does not ask here but passes 74 itself.
int Composicao::larguraRegra() const {
    return m_sub == SubLayoutRomaneio::D ? 80 : 74;
}

void Composicao::verificaQuebraPagina() {
    if (linha >= 64) {
        m_doc.novapagina();
        m_doc.imp(1, 1, "");
        linha = 2;
    }
}

void Composicao::imp(int coluna, const std::string& t) {
    m_doc.imp(linha, coluna, t);
}

void Composicao::regra(int largura) {
    imp(1, ReplicaCaractere('-', largura));
}

// A company code without a record leaves the name empty, and the list is still printed.
void Composicao::leEmpresa(double codigoEmpresa) {
    db::Query q(m_s, "Q_Empresa");
    q.sql().setText(SqlEmpresaRomaneio());
    q.paramByName("CODIGO_EMPRESA").setAsFloat(codigoEmpresa);
    q.open();
    empresa = texto(q, "RAZAO_SOCIAL");
}

void Composicao::observacoes(const std::string& obs) {
    imp(1, "OBS:");
    // The two prefixes differ exactly when there is a 76th character, so this asks whether the
    // text is longer than one line of 75 characters.
    if (obs.size() > 0 && Primeiros(obs, 76) != Primeiros(obs, 75)) {
        imp(14, Primeiros(obs, 75));
        // The offset is the byte size of the first 75 characters, not 75, so accented text is
        // split in the right place. A text of 100 characters prints as 75 and 25; beyond 150
        // characters the remainder is not printed.
        const std::string resto = obs.substr(Primeiros(obs, 75).size());
        ++linha;
        imp(14, Primeiros(resto, 75));
    } else {
        imp(14, obs);
    }
}

// Uses seven lines, or eight when the remarks wrap, and leaves the counter on the last line
// written; compoe moves past it.
void Composicao::cabecalhoPadrao(db::Query& cab) {
    std::string data = texto(cab, "DATA_INICIO");
    // The slaughter date stands in when no start date is recorded. The query is tested first
    // because fieldByName, unlike texto, is not guarded against a closed or empty query.
    if (vazio(data) && cab.active() && !cab.isEmpty() && !cab.fieldByName("DATA_ABATE").isNull())
        data = db::formatDateTime("dd/mm/yyyy", cab.fieldByName("DATA_ABATE").asFloat());
    std::string hora = texto(cab, "HORA_INICIO");
    if (vazio(hora)) hora = "00:00";
    imp(1, "PECUARISTA:");
    imp(14, texto(cab, "Pecuarista"));
    imp(65, "LOTE:");
    imp(70, texto(cab, "NUMERO_LOTE"));
    ++linha;
    imp(1, "PROPRIEDADE:");
    imp(14, texto(cab, "Propriedade Rural"));
    imp(60, "SEQUENCIA:");
    imp(70, texto(cab, "SEQUENCIA"));
    ++linha;
    imp(1, "CIDADE:");
    imp(14, texto(cab, "Cidade"));
    imp(65, "OC:");
    imp(70, texto(cab, "Ordem Compra"));
    ++linha;
    imp(1, "QUANTIDADE:");
    imp(14, texto(cab, "Cabeças"));
    imp(65, "UF:");
    imp(70, texto(cab, "UF"));
    ++linha;
    imp(1, "ESPECIE:");
    imp(14, texto(cab, "Espécie"));
    imp(65, "DATA:");
    imp(70, data);
    ++linha;
    imp(1, "DESTINO:");
    imp(14, texto(cab, "DESCRICAO_DESTINO"));
    imp(65, "HORA:");
    imp(70, hora);
    ++linha;
    observacoes(texto(cab, "OBSERVACOES"));
}

// Differs from cabecalhoPadrao in putting date and hour on the quantity line and leaving the
// sequence out. Without comDestino the block is one line shorter; without comFallback a missing
// date or hour stays blank instead of becoming the slaughter date or 00:00.
void Composicao::segundoCabecalho(db::Query& cab, bool comDestino, bool comFallback) {
    std::string data = texto(cab, "DATA_INICIO");
    std::string hora = texto(cab, "HORA_INICIO");
    if (comFallback) {
        if (vazio(data) && cab.active() && !cab.isEmpty() &&
            !cab.fieldByName("DATA_ABATE").isNull())
            data = db::formatDateTime("dd/mm/yyyy", cab.fieldByName("DATA_ABATE").asFloat());
        if (vazio(hora)) hora = "00:00";
    }
    imp(1, "PECUARISTA:");
    imp(14, texto(cab, "Pecuarista"));
    imp(65, "LOTE:");
    imp(70, texto(cab, "NUMERO_LOTE"));
    ++linha;
    imp(1, "PROPRIEDADE:");
    imp(14, texto(cab, "Propriedade Rural"));
    imp(65, "OC:");
    imp(70, texto(cab, "Ordem Compra"));
    ++linha;
    imp(1, "CIDADE:");
    imp(14, texto(cab, "Cidade"));
    imp(65, "UF:");
    imp(70, texto(cab, "UF"));
    ++linha;
    imp(1, "QUANTIDADE:");
    imp(14, texto(cab, "Cabeças"));
    imp(35, "DATA:");
    imp(41, data);
    imp(65, "HORA:");
    imp(70, hora);
    ++linha;
    imp(1, "ESPECIE:");
    imp(14, texto(cab, "Espécie"));
    ++linha;
    if (comDestino) {
        imp(1, "DESTINO:");
        imp(14, texto(cab, "DESCRICAO_DESTINO"));
        ++linha;
    }
    observacoes(texto(cab, "OBSERVACOES"));
}

namespace {
// These overloads take the field found beforehand and fall back to a lookup by name when it is
// null, so a row works the same whether or not m_campos holds the field.
double numero(db::Query& q, const db::Field* f, const char* campo) {
    return f ? f->asFloat() : numero(q, campo);
}
std::string texto(db::Query& q, const db::Field* f, const char* campo) {
    return f ? f->asString() : texto(q, campo);
}
}  // namespace

// Collects the texts with their columns first and places them together through impLinha, then
// moves the counter to the next line itself, unlike linhaComPrecos.
void Composicao::linhaPesagem(db::Query& q) {
    const CamposPesagem& c = m_campos;
    std::vector<std::pair<int, std::string>> p;
    // Nine is the most a row can hold: two carcass numbers, two weights, the equals sign, the
    // total, the species, the code and the registration.
    p.reserve(9);
    const bool unica = texto(q, c.unica, "PESAGEM_UNICA") == "U";
    // A row marked "U" has one weighing, so it shows a running number instead of a carcass number
    // and leaves out the second carcass. The counter is raised before use and compoe zeroes it, so
    // the first such row reads 0001.
    if (unica)
        p.emplace_back(1, Numero("0000", ++pesagensUnicas));
    else
        p.emplace_back(1, Numero("0000", numero(q, c.carcaca1, "Número Carcaça1")));
    p.emplace_back(9, Numero("000.00", numero(q, c.peso, "Peso")));
    if (!unica) {
        p.emplace_back(32, Numero("0000", numero(q, c.carcaca2, "Número Carcaça2")));
        p.emplace_back(40, Numero("000.00", numero(q, c.peso2, "Peso2")));
    }
    p.emplace_back(47, "=");
    p.emplace_back(49, SomaPesos("000.00", numero(q, c.total, "Total")));
    p.emplace_back(58, Primeiros(texto(q, c.especie, "Espécie"), 10));
    const std::string sigla = texto(q, c.sigla, "SIGLA");
    const bool semRegistro = m_membro == Membro::SemDestino || m_membro == Membro::Arquivo;
    // "N" stands for no code and prints nothing.
    const std::string codigo = sigla != "N" ? Primeiros(sigla, 10) : std::string();
    if (!codigo.empty()) p.emplace_back(semRegistro ? 69 : 68, codigo);
    // The registration sequence starts on the code's fourth column, right after a code of up
    // to three letters ("BOI0004", as the list has always read); a longer code ("TOURO")
    // pushes it one blank past the code's end, so that on paper neither is printed over the
    // other (the text file has always set them apart so).
    if (!semRegistro) {
        const int fim = 68 + largura(codigo);
        // "TOURO" gives fim 73, so the number goes to 74; "BOI" gives 71, which is not above 71,
        // so it stays at 71. A row without a code gives 68 and also prints at 71.
        p.emplace_back(fim > 71 ? fim + 1 : 71,
                       Numero("0000", numero(q, c.registro, "SEQUENCIA_ABATE_REGISTRO")));
    }
    impLinha(p);
    ++linha;
}

// Draws one weighing in half a line. The first row starts at column 1 and the second at column 40
// of the same line, since deslocamento switches between 0 and 39 from call to call.
void Composicao::linhaDuasColunas(db::Query& q) {
    const int o = deslocamento;
    const bool unica = texto(q, "PESAGEM_UNICA") == "U";
    if (unica)
        imp(o + 1, Numero("0000", ++pesagensUnicas));
    else
        imp(o + 1, Numero("0000", numero(q, "Número Carcaça1")));
    imp(o + 6, Numero("000.00", numero(q, "Peso")));
    if (!unica) {
        imp(o + 13, Numero("0000", numero(q, "Número Carcaça2")));
        imp(o + 18, Numero("000.00", numero(q, "Peso2")));
    }
    imp(o + 25, "=");
    imp(o + 27, SomaPesos("000.00", numero(q, "Total")));
    // Cut to two characters because the code follows three columns later.
    imp(o + 34, Primeiros(texto(q, "Espécie"), 2));
    const std::string sigla = texto(q, "SIGLA");
    if (sigla != "N") imp(o + 37, sigla);
    // The counter moves only after a right half. An odd number of rows leaves this flag set, and
    // compoe must then end the line before the summaries.
    if (metadeDireitaPendente) {
        deslocamento = 0;
        metadeDireitaPendente = false;
        ++linha;
    } else {
        deslocamento = 39;
        metadeDireitaPendente = true;
    }
}

// Draws the row but does not advance the counter; compoe does that. The columns match the titles
// compoe prints, except in a row marked "U", which has its weight at column 6 and no species or
// second carcass.
void Composicao::linhaComPrecos(db::Query& q) {
    std::vector<std::pair<int, std::string>> p;
    if (texto(q, "PESAGEM_UNICA") == "U") {
        p.emplace_back(1, Numero("0000", ++pesagensUnicas));
        p.emplace_back(6, Numero("000.00", numero(q, "Peso")));
    } else {
        p.emplace_back(1, PreencheDireita(Numero("0", numero(q, "Item")), 5));
        p.emplace_back(7, Primeiros(texto(q, "Espécie"), 10));
        p.emplace_back(20, Numero("0000", numero(q, "Número Carcaça1")));
        p.emplace_back(29, Numero("000.00", numero(q, "Peso")));
        p.emplace_back(38, Numero("0000", numero(q, "Número Carcaça2")));
        p.emplace_back(46, Numero("000.00", numero(q, "Peso2")));
    }
    p.emplace_back(53, "=");
    p.emplace_back(56, SomaPesos("000.00", numero(q, "Total")));
    p.emplace_back(68, Numero("00.00", numero(q, "Peso@")) + " @");
    impLinha(p);
}

void Composicao::compoe(db::Query& cab, db::Query& linhas, double ultima, double codigoEmpresa) {
    // company name, run state
    leEmpresa(codigoEmpresa);
    // The run state is set again here, so a second call on the same object would not carry over
    // its line, its running number or a pending half.
    linha = 1;
    pesagensUnicas = 0;
    deslocamento = 0;
    metadeDireitaPendente = false;
    const bool duasColunas = m_sub == SubLayoutRomaneio::A && m_membro != Membro::ComPrecos;

    // company line and header
    if (m_membro == Membro::ComPrecos) {
        imp(1, Centraliza(empresa, 80));
        linha += 2;
    } else {
        if (m_sub == SubLayoutRomaneio::A) {
            imp(1, Centraliza(empresa, 80));
            linha = 2;
        }
        ++linha;
    }
    switch (m_membro) {
        case Membro::PorCarcaca:
            cabecalhoPadrao(cab);
            break;
        case Membro::ComPrecos:
        case Membro::Arquivo:
            segundoCabecalho(cab, true, true);
            break;
        case Membro::SemDestino:
            segundoCabecalho(cab, false, false);
            break;
    }
    ++linha;
    regra(m_membro == Membro::ComPrecos ? 74 : larguraRegra());
    ++linha;

    // head range
    primeiraCabeca = 0;
    // The caller's last head is kept unless it is 0 or this is the file form. Both ends come from
    // the first and last rows in query order, not from a search for the smallest and largest, so
    // the order of the statement matters.
    ultimaCabeca = ultima;
    if (!linhas.isEmpty()) {
        linhas.first();
        primeiraCabeca = numero(linhas, "ID_CARCACA_PESAGEM");
        if (ultimaCabeca == 0 || m_membro == Membro::Arquivo) {
            linhas.last();
            ultimaCabeca = numero(linhas, "ID_CARCACA_PESAGEM");
        }
    }

    // the rows
    if (m_membro == Membro::ComPrecos) {
        imp(1, "Seq.");
        imp(7, "Especie");
        imp(20, "Banda A");
        imp(29, "Peso A");
        imp(38, "Banda B");
        imp(46, "Peso B");
        imp(53, "=");
        imp(56, "Total(KG)");
        imp(68, "Peso @");
        ++linha;
        regra(74);
        ++linha;
    }
    // Looked up once the query is open, and used by linhaPesagem alone; the other two row formats
    // ask by name.
    m_campos = {linhas.findField("PESAGEM_UNICA"),
                linhas.findField("Número Carcaça1"),
                linhas.findField("Peso"),
                linhas.findField("Número Carcaça2"),
                linhas.findField("Peso2"),
                linhas.findField("Total"),
                linhas.findField("Espécie"),
                linhas.findField("SIGLA"),
                linhas.findField("SEQUENCIA_ABATE_REGISTRO")};
    // Rewinds, because finding the last head may have left the cursor at the end.
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        verificaQuebraPagina();
        if (m_membro == Membro::ComPrecos) {
            linhaComPrecos(linhas);
            ++linha;
        } else if (duasColunas) {
            linhaDuasColunas(linhas);
        } else {
            linhaPesagem(linhas);
        }
    }
    // The pointers belong to the query, which the caller may close or reopen after the run, so
    // they are dropped as soon as the rows are done.
    m_campos = {};
    if (!linhas.isEmpty()) linhas.first();
    // a last row printed in its left half alone ends its line
    if (metadeDireitaPendente) {
        // With five rows, the fifth stands alone on its line and the counter still points at it;
        // without this step the summaries would be drawn over it. An even number has already moved
        // on.
        ++linha;
        metadeDireitaPendente = false;
        deslocamento = 0;
    }

    // summaries
    const bool totalPecas = m_membro != Membro::ComPrecos &&
                            (m_sub == SubLayoutRomaneio::B || m_sub == SubLayoutRomaneio::C ||
                             m_sub == SubLayoutRomaneio::D);
    totalGeral(totalPecas);
    // Sub-layout D shows the species in one table; the other sub-layouts and the priced list get a
    // block per species. The closing summary follows in both cases.
    if (m_membro != Membro::ComPrecos && m_sub == SubLayoutRomaneio::D) {
        tabelaEspecies();
    } else {
        blocosEspecies();
    }
    resumo();
}

}  // namespace romaneio
}  // namespace zempo
