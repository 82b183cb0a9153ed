/*
 * Composes the two-column weighing report of one slaughter lot on a text printer, from three SQL
 * statements bound to the lot's id. Both entry points build a DuasColunas and call compoe, which
 * reads the header data once, lays out the weighings at fixed lines, then lets the summary flow
 * down from the closing rule. The list and the summary share the same joins and the same
 * sequestered test, so they cover the same carcasses. The first entry point expects an open
 * document; the second sizes and opens it, composes, outputs and closes.
 */
#include <algorithm>
#include <string>

#include "forms/base/Rotinas.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/print/textprinter.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagemComposicao.h"

namespace zempo {

namespace {

// A weighing is sequestered when its destination condemns it with a discount; every other one
// (a destination without those flags included) is a normal weighing.
const char* kSequestrada = "(NVL(T.CONDENACAO,0) = 1 AND NVL(T.DESCONTO,0) > 0)";

// 0 normal, 1 regular, 2 weak (normal destinations), 3 'TF' and 4 preserve (sequestered), 5 the
// rest.
std::string ordenacao() {
    // Both flags in the test go through NVL, so it is true or false but not null, and NOT of it is
    // reliable: a null CONDENACAO counts as 0 and the weighing as normal. The first matching WHEN
    // wins. A sequestered carcass of NORMAL quality fails the first branch and, unless its
    // destination is 'TF', ends as 5.
    const std::string seq = kSequestrada;
    return "CASE WHEN Q.DESCRICAO = 'NORMAL' AND NOT " + seq +
           " THEN 0 "
           "     WHEN Q.DESCRICAO = 'REGULAR' AND NOT " +
           seq +
           " THEN 1 "
           "     WHEN Q.DESCRICAO = 'FRACO' AND NOT " +
           seq +
           " THEN 2 "
           "     WHEN T.DESCRICAO = 'TF' AND " +
           seq +
           " THEN 3 "
           "     WHEN Q.DESCRICAO = 'CONSERVA' AND " +
           seq + " THEN 4 ELSE 5 END";
}

// Every statement built on this needs the aliases C, E, CL, Q and T. The joins are inner, so a
// weighing lacking one of the four lookup records drops out of the list and the summary alike. The
// text ends inside the WHERE clause, so a caller can append an AND condition or an ORDER BY.
const char* kJuncoes =
    "  FROM ZEMPO_PEC.CARCACA_PESAGEM C "
    "  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
    "  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL "
    "    ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
    "  JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
    "  JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
    " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE ";

// Species and class, or the quality when it is not normal.
const char* kProduto =
    "E.DESCRICAO || ' ' || DECODE(Q.DESCRICAO,'NORMAL',CL.DESCRICAO,Q.DESCRICAO)";

using print::TextStyle;
constexpr unsigned kCondensado = TextStyle::Condensed;
constexpr unsigned kExpandido = TextStyle::Expanded;

const std::string kIgual80(80, '=');
// The last printable line of a page.
constexpr int kUltimaLinha = 64;

// One object composes one document, through a single call of compoe. It holds references to the
// printer and the session, which must outlive it.
class DuasColunas {
public:
    DuasColunas(print::TextPrinter& doc, db::Session& s, double lote, bool arquivo)
        : m_doc(doc), m_s(s), m_lote(lote), m_arquivo(arquivo) {}

    void compoe() {
        leCabecalho();
        cabecalho();
        const int fechamento = pesagens();
        m_doc.imp(fechamento, 1, kIgual80);
        linha = fechamento + 1;
        resumo();
    }

private:
    void leCabecalho() {
        db::Query q(m_s, "Q_Cabecalho");
        q.sql().setText(SqlCabecalhoDuasColunas());
        q.paramByName("ID_LOTE_ABATE").setAsFloat(m_lote);
        q.open();
        // Without a header record the fields keep their defaults, so the pages still print, with
        // blank names and lot number 0.
        if (q.isEmpty()) return;
        auto texto = [&](const char* c) {
            const db::Field& f = q.fieldByName(c);
            return f.isNull() ? std::string() : f.asString();
        };
        const db::Field& data = q.fieldByName("DATA_ABATE");
        if (!data.isNull()) m_data = db::formatDateTime("dd/mm/yyyy", data.asFloat());
        m_assessor = texto("ASSESSOR");
        m_pecuarista = texto("PECUARISTA");
        const db::Field& lote = q.fieldByName("LOTE");
        m_numeroLote = lote.isNull() ? 0 : lote.asFloat();
        m_inicio = texto("HORA_INICIO");
        m_fim = texto("HORA_FIM");
    }

    void cabecalho() {
        m_doc.impF(1, 20, "RELATORIO DE PESAGENS", kExpandido);
        m_doc.imp(3, 1, "DATA......:");
        m_doc.imp(3, 14, m_data);
        m_doc.imp(3, 60, "LOTE...:");
        m_doc.imp(3, 70, romaneio::Numero("0000", m_numeroLote));
        m_doc.imp(4, 1, "FORNECEDOR:");
        m_doc.imp(4, 14, m_assessor);
        m_doc.imp(4, 60, "INICIO.:");
        m_doc.imp(4, 70, m_inicio);
        m_doc.imp(5, 1, "PECUARISTA:");
        m_doc.imp(5, 14, m_pecuarista);
        // A lot without an end time yields an empty text here, and the label is left out along
        // with the value.
        if (!m_fim.empty()) {
            m_doc.imp(5, 60, "TERMINO:");
            m_doc.imp(5, 70, m_fim);
        }
    }

    void novaPagina() {
        m_doc.novapagina();
        cabecalho();
    }

    // `c` is an offset from zero, 0 or 40, so the blocks start at columns 1 and 41. PRODUTO stands
    // 5 characters in and PESO KGS 25, matching the three-digit number, two blanks and
    // twenty-character product of linhaPesagem.
    void topoColuna(int c) {
        m_doc.imp(6, c + 1, std::string(40, '='));
        m_doc.impF(7, c + 1, "SEQ  PRODUTO             PESO KGS", kCondensado);
        m_doc.imp(8, c + 1, std::string(40, '='));
    }

    // The weighings in two columns; returns the closing line of the last page.
    int pesagens() {
        db::Query q(m_s, "Q_Pesagens");
        q.sql().setText(SqlPesagensDuasColunas());
        q.paramByName("ID_LOTE_ABATE").setAsFloat(m_lote);
        q.open();
        const db::Field& numero = q.fieldByName("NUMERO_CARCACA");
        const db::Field& especie = q.fieldByName("Espécie");
        const db::Field& peso1 = q.fieldByName("Peso");
        const db::Field& peso2 = q.fieldByName("Peso2");
        const db::Field& total = q.fieldByName("TOTAL");
        // Prints the current row and moves to the next, so the order of the calls is the order of
        // the list: down the left column, then down the right.
        auto linhaPesagem = [&](int l, int c) {
            std::string t = romaneio::Numero("000", numero.asFloat());
            t += "  ";
            // The blanks stand in for the 20 characters the statement pads the product to; a
            // shorter text would shift the weights to the left.
            t += especie.isNull() ? std::string(20, ' ') : especie.asString();
            t += romaneio::Numero("000.0", peso1.asFloat());
            t += " + ";
            t += romaneio::Numero("000.0", peso2.asFloat());
            t += " = ";
            t += romaneio::SomaPesos("000.0", total.asFloat());
            m_doc.impF(l, c + 1, t, kCondensado);
            q.next();
        };
        int restantes = q.recordCount();
        int fechamento = 9;
        q.first();
        for (;;) {
            // A full page holds 56 rows a column; the last page splits its rows, the left column
            // taking the odd one.
            const int naPagina = std::min(112, restantes);
            const int esquerda = (naPagina + 1) / 2;
            const int direita = naPagina - esquerda;
            topoColuna(0);
            for (int i = 0; i < esquerda; ++i) linhaPesagem(9 + i, 0);
            fechamento = 9 + esquerda;
            if (direita > 0) {
                topoColuna(40);
                for (int i = 0; i < direita; ++i) linhaPesagem(9 + i, 40);
            }
            restantes -= naPagina;
            // A new page only when another weighing follows.
            if (restantes <= 0) break;
            novaPagina();
        }
        // A full last page has no line left for the closing rule under its columns: the rule
        // opens the next page, under its header.
        if (fechamento > kUltimaLinha) {
            novaPagina();
            fechamento = 6;
        }
        return fechamento;
    }

    void verificaQuebra() {
        if (linha >= kUltimaLinha) {
            novaPagina();
            linha = 7;
        }
    }
    // The same, and a new page too when the next `n` lines would not end on this one: a
    // section's title block and its first row, and a section's last row and its totals, stay
    // together within the page.
    void reserva(int n) {
        if (linha + n - 1 > kUltimaLinha) {
            novaPagina();
            linha = 7;
        }
        verificaQuebra();
    }

    // Writes on the current line without advancing; the caller increments `linha` once the whole
    // line is written.
    void cond(int coluna, const std::string& t) { m_doc.impF(linha, coluna, t, kCondensado); }

    // Heads: whole numbers, printed without a ",0" (a half only if a count held one); the file
    // keeps the pattern its peers read. The column starts where it did, so nothing after it moves.
    std::string quantidade(double v) const {
        return romaneio::Numero(m_arquivo ? "0000" : "0000.#", v);
    }

    // Takes exactly four lines, the 4 that resumo adds when it reserves room for a new section.
    void blocoSecao(bool sequestrados) {
        if (sequestrados)
            m_doc.impF(linha, 10, "RESUMO DE ANIMAIS SEQUESTRADOS", kExpandido);
        else
            m_doc.impF(linha, 20, "RESUMO DE PESAGENS", kExpandido);
        ++linha;
        cond(1, kIgual80);
        ++linha;
        cond(1, "TIPO");
        cond(21, "QTD.ANIMAIS");
        cond(41, "PESO KGS");
        cond(60, " MEDIA");
        ++linha;
        cond(1, kIgual80);
        ++linha;
    }

    // Serves the detail rows, the section totals and the grand total, which keeps their figures in
    // the same columns.
    void valores(const std::string& rotulo, double qtde, double peso, double media) {
        cond(1, rotulo);
        cond(25, quantidade(qtde));
        cond(41, romaneio::SomaPesos("00000.0", peso));
        cond(60, romaneio::Numero("0000.0", media));
    }

    // Relies on the statement's order: the rows of a section must be contiguous, since a change of
    // CONDENADO opens a new one. Section and grand totals are repeated on every row, so they are
    // taken from the last row without adding up here. A section without rows is not printed, and
    // with no rows at all neither is the grand total.
    void resumo() {
        db::Query q(m_s, "Q_Resumo");
        q.sql().setText(SqlResumoDuasColunas());
        q.paramByName("ID_LOTE_ABATE").setAsFloat(m_lote);
        q.open();
        auto n = [&](const char* c) { return q.fieldByName(c).asFloat(); };
        // CONDENADO is 0 or 1, so -1 makes the first row open a section.
        double secao = -1;
        int linhasSecao = 0;
        int linhasTotal = 0;
        for (q.first(); !q.eof(); q.next()) {
            const double condenado = n("CONDENADO");
            const bool novaSecao = condenado != secao;
            if (novaSecao) {
                secao = condenado;
                linhasSecao = 0;
            }
            // The row, and the section's totals after its last row.
            const int ocupa = linhasSecao + 1 == static_cast<int>(n("TOTAL_LINHA")) ? 4 : 1;
            if (novaSecao) {
                reserva(4 + ocupa);
                blocoSecao(condenado == 1);
            }
            reserva(ocupa);
            const db::Field& especie = q.fieldByName("ESPECIE");
            valores(especie.isNull() ? std::string() : especie.asString(), n("QUANTIDADE"),
                    n("PESO"), n("MEDIA"));
            ++linha;
            ++linhasSecao;
            ++linhasTotal;
            if (linhasSecao == static_cast<int>(n("TOTAL_LINHA"))) {
                cond(1, std::string(80, '-'));
                ++linha;
                valores("TOTAIS:", n("QUANTIDADE_GRUPO"), n("PESO_GRUPO"), n("MEDIA_GRUPO"));
                ++linha;
                cond(1, kIgual80);
                ++linha;
            }
            verificaQuebra();
            if (linhasTotal == static_cast<int>(n("ULTIMA_LINHA"))) {
                valores("TOTAL GERAL:", n("QUANTIDADE_TOTAL"), n("PESO_TOTAL"), n("MEDIA_TOTAL"));
                ++linha;
                cond(1, std::string(80, '*'));
                ++linha;
            }
        }
    }

    print::TextPrinter& m_doc;
    db::Session& m_s;
    double m_lote;
    bool m_arquivo;
    // The next free line of the summary. The header and the columns are placed by absolute
    // numbers, so it means nothing until compoe sets it below the closing rule.
    int linha = 1;
    std::string m_data, m_assessor, m_pecuarista, m_inicio, m_fim;
    double m_numeroLote = 0;
};

}  // namespace

// The left joins keep the header row when the order has no assessor or rancher; only that name is
// then null.
std::string SqlCabecalhoDuasColunas() {
    return "SELECT O.DATA_ABATE, E.NOME ASSESSOR, P.NOME PECUARISTA, L.NUMERO_LOTE LOTE, "
           "       TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO, "
           "       TO_CHAR(L.DATA_FIM, 'HH24:MI') HORA_FIM "
           "  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O "
           "  JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
           "  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR "
           "  LEFT JOIN ZEMPO_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
           " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE";
}

// ROWNUM is taken outside the sorted subquery, so the numbers follow the printed order; inside it
// they would be given before the sort. Within a product the heaviest carcass comes first, and the
// id settles ties so that a reprint numbers them alike. RPAD also cuts at 20, so an 18-character
// product leaves room for one character of the destination.
std::string SqlPesagensDuasColunas() {
    return std::string(
               "SELECT ROWNUM NUMERO_CARCACA, X.* FROM ( "
               "SELECT RPAD(SUBSTR((") +
           kProduto +
           "),1,18) || ' ' || "
           "DECODE(T.CONDENACAO,1,DECODE(T.DESCONTO,0,NULL,T.DESCRICAO),NULL), 20, ' ') "
           "\"Espécie\", "
           "       C.PESO1 \"Peso\", C.PESO2 \"Peso2\", C.PESO1 + C.PESO2 TOTAL, " +
           ordenacao() + " ORDENACAO " + kJuncoes +
           " ORDER BY ORDENACAO, \"Espécie\", TOTAL DESC, C.ID_CARCACA_PESAGEM) X";
}

std::string SqlResumoDuasColunas() {
    const std::string seq = kSequestrada;
    // Selects one row per weighing for one side of the sequestered test. The two sides are
    // complementary, so no carcass is counted twice or lost between them.
    auto conjunto = [&](bool sequestrada) {
        std::string especie =
            sequestrada ? std::string("SUBSTR(") + kProduto + " || '-' || T.DESCRICAO,1,18)"
                        : std::string("SUBSTR(") + kProduto + ",1,18)";
        return "SELECT " + especie + " ESPECIE, " + (sequestrada ? "1" : "0") + " CONDENADO, " +
               ordenacao() + " ORDENACAO, C.ID_TIPIFICACAO_GADO, C.PESO1 + C.PESO2 PESO " +
               kJuncoes + " AND " + (sequestrada ? "" : "NOT ") + seq;
    };
    // UNION ALL is essential: a plain UNION would merge carcasses of equal product, destination
    // and weight. Totals add the rounded weights, so they match the printed rows: two rows of
    // 100.04 show 100.0 each and total 200.0, not 200.1. The averages cannot divide by zero, as
    // each group holds at least one weighing. Grouping by destination id can give two rows with
    // the same label.
    return "SELECT G.*, "
           "       COUNT(*) OVER (PARTITION BY CONDENADO) TOTAL_LINHA, "
           "       SUM(QUANTIDADE) OVER (PARTITION BY CONDENADO) QUANTIDADE_GRUPO, "
           "       SUM(PESO) OVER (PARTITION BY CONDENADO) PESO_GRUPO, "
           "       ROUND(SUM(PESO) OVER (PARTITION BY CONDENADO) / "
           "             SUM(QUANTIDADE) OVER (PARTITION BY CONDENADO), 1) MEDIA_GRUPO, "
           "       SUM(QUANTIDADE) OVER () QUANTIDADE_TOTAL, "
           "       SUM(PESO) OVER () PESO_TOTAL, "
           "       ROUND(SUM(PESO) OVER () / SUM(QUANTIDADE) OVER (), 1) MEDIA_TOTAL, "
           "       COUNT(*) OVER () ULTIMA_LINHA "
           "  FROM (SELECT ESPECIE, CONDENADO, ORDENACAO, ID_TIPIFICACAO_GADO, "
           "               ROUND(SUM(PESO), 1) PESO, "
           "               COUNT(*) QUANTIDADE, ROUND(ROUND(SUM(PESO), 1) / COUNT(*), 1) MEDIA "
           "          FROM (" +
           conjunto(false) + " UNION ALL " + conjunto(true) +
           ") "
           "         GROUP BY ESPECIE, CONDENADO, ORDENACAO, ID_TIPIFICACAO_GADO) G "
           " ORDER BY CONDENADO, ORDENACAO, ESPECIE, ID_TIPIFICACAO_GADO";
}

void ImprimeRomaneioDuasColunas(print::TextPrinter& doc, db::Session& s, double lote) {
    DuasColunas(doc, s, lote, false).compoe();
}

bool ImprimeRomaneioDuasColunasArquivo(print::TextPrinter& doc, db::Session& s, bool imprimir,
                                       const std::string& arquivo, double lote) {
    // The layout presupposes this page: rules are 80 wide, the right column starts at 41 and the
    // last line used is 64 of 66.
    doc.setTamanhoQteLinhas(66);
    doc.setTamanhoQteColunas(80);
    doc.setTamanhoQteLPP(6);
    doc.setUsaGerenciadorImpr(true);
    doc.abrir();
    bool ok = false;
    try {
        // The flag is true for printing as well as for the file, so both outputs of this function
        // show head counts in the same pattern.
        DuasColunas(doc, s, lote, true).compoe();
        ok = imprimir ? doc.setup() : doc.gerarTXT(arquivo);
    } catch (...) {
        doc.fechar();
        throw;
    }
    doc.fechar();
    return ok;
}

}  // namespace zempo
