/*
 * Prints the slaughter list of one lot on paper or into a text file: a seven-line page header, one
 * line for each weighing and a summary by species, weight class, destination and discount. Both
 * print functions pass through imprimeAbate, which sets up and opens the document, lets Abate
 * compose it and closes it again. Abate reads the header data first, because cabecalho prints them
 * again on each new page, then moves down the page with the shared counter linha. The list and the
 * summary take their rows from the same join text, so they cover the same weighings.
 */
#include "weighing/RomaneioAbate.h"

#include <string>
#include <utility>
#include <vector>

#include "forms/base/Rotinas.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/functions.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/print/textprinter.h"
#include "platform/text/utf8.h"
#include "weighing/RomaneioPesagemComposicao.h"
#include "weighing/RomaneioPesagemSql.h"

namespace zempo {

namespace {

using print::TextStyle;
using romaneio::Numero;
using romaneio::Primeiros;
using romaneio::SomaPesos;

// The weighings of the lot that the lists read: species, class, quality and destination
// present, the lot's order and its company's parameters present; d is the weighing's discount
// percentage, none counting as 0.
const char* kPesagensDoLote =
    "  FROM ZEMPO_PEC.CARCACA_PESAGEM C "
    "  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
    "  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL "
    "    ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
    "  JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
    "  JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
    "  LEFT JOIN ZEMPO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM "
    " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE "
    // The lot, its order and the company's parameters are the same for every weighing: checked
    // once, not joined per row.
    "   AND EXISTS (SELECT 1 FROM ZEMPO_PEC.LOTE_ABATE LO "
    "                 JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO OC "
    "                   ON OC.ID_ORDEM_COMPRA_GADO = LO.ID_ORDEM_COMPRA_GADO "
    "                 JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = OC.CODIGO_EMPRESA "
    "                WHERE LO.ID_LOTE_ABATE = :ID_LOTE_ABATE) ";

// Spliced into both queries so that the list and the summary discount by the same percentage. It
// relies on the alias C given in kPesagensDoLote.
const char* kD = "NVL(C.PERCENTUAL_DESCONTO_PESO,0)";

// A closed or empty query, an absent column and a null all give an empty text, so a missing header
// value prints as blank instead of stopping the list.
std::string textoAbate(const db::Query& q, const char* campo) {
    if (!q.active() || q.isEmpty()) return {};
    const db::Field* f = q.findField(campo);
    return f && !f->isNull() ? f->asString() : std::string();
}
// Gives 0 in the same cases, which lets resumo print a total line of zeros for a lot without
// weighings.
double numeroAbate(const db::Query& q, const char* campo) {
    if (!q.active() || q.isEmpty()) return 0;
    const db::Field* f = q.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}

// Columns are counted in characters, not bytes: an accented letter such as "ã" takes two bytes in
// UTF-8 but one column on paper.
int larguraAbate(const std::string& t) {
    return static_cast<int>(text::codePoints(t));
}

// The texts of one type on a line, given as (column, text) in column order. Texts that leave one
// another room go out as one text with blanks between (the same characters in the same columns
// on paper and in the file); texts that would overlap keep their own places for the printer's
// overlap rule.
void impPartes(print::TextPrinter& doc, int linha,
               const std::vector<std::pair<int, std::string>>& p, unsigned estilo) {
    // Each text has to end before the column where the next one starts. Sequence 001 at column 1
    // leaves column 4 free, so a species at column 5 fits; an eight-character weight at column 15
    // would cover column 22 and send the whole group out as separate texts.
    bool separadas = true;
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i - 1].first + larguraAbate(p[i - 1].second) > p[i].first) separadas = false;
    if (!separadas) {
        for (const auto& [coluna, t] : p) doc.impF(linha, coluna, t, estilo);
        return;
    }
    // p must hold at least one text, as the first one sets the starting column.
    std::string t = p.front().second;
    int fim = p.front().first + larguraAbate(t);
    for (size_t i = 1; i < p.size(); ++i) {
        // fim is the first free column: after 001 it is 4, so one blank brings the species to
        // column 5. The test above keeps this difference from being negative, which as a size_t
        // would ask for an enormous run of blanks.
        t.append(static_cast<size_t>(p[i].first - fim), ' ');
        t += p[i].second;
        fim = p[i].first + larguraAbate(p[i].second);
    }
    doc.impF(linha, p.front().first, t, estilo);
}

// Composes one list through compoe, whose steps depend on their order. It only borrows the
// document, the session and the header query, so all three must outlive it.
class Abate {
public:
    Abate(print::TextPrinter& doc, db::Session& s, double lote, bool desconto,
          db::Query* cabecalhoLote)
        : m_doc(doc), m_s(s), m_lote(lote), m_desconto(desconto), m_cabecalhoLote(cabecalhoLote) {}

    void compoe() {
        leCabecalho();
        cabecalho();
        pesagens();
        resumo();
    }

private:
    void leCabecalho() {
        db::Query q(m_s, "Q_Cabecalho");
        q.sql().setText(SqlCabecalhoAbate());
        q.paramByName("ID_LOTE_ABATE").setAsFloat(m_lote);
        q.open();
        m_empresa = textoAbate(q, "RAZAO_EMPRESA");
        m_numeroLote = numeroAbate(q, "LOTE");
        // Dates and the contract number stay empty texts when null, so they print as blanks; a lot
        // number that is missing becomes 0 and prints as 00000.
        if (!q.isEmpty() && !q.fieldByName("DATA_ABATE").isNull())
            m_dataAbate = db::formatDateTime("dd/mm/yyyy", q.fieldByName("DATA_ABATE").asFloat());
        if (!q.isEmpty() && !q.fieldByName("DATA_IMPRESSA").isNull())
            m_impresso = db::formatDateTime("dd/mm/yyyy", q.fieldByName("DATA_IMPRESSA").asFloat());
        m_usuario = textoAbate(q, "USUARIO");
        m_assessor = textoAbate(q, "ASSESSOR");
        if (!q.isEmpty() && !q.fieldByName("CONTRATO").isNull())
            m_contrato = Numero("0", q.fieldByName("CONTRATO").asFloat());
        if (m_desconto) {
            m_pecuarista = textoAbate(q, "PECUARISTA");
            m_fazenda = textoAbate(q, "FAZENDA");
            m_cidade = textoAbate(q, "CIDADE");
            return;
        }
        // The slaughter list without discount names the rancher, property and city of the lot
        // header record.
        if (m_cabecalhoLote) {
            leCabecalhoLote(*m_cabecalhoLote);
            return;
        }
        // Reached only when the caller passed no query. One that is passed but closed or empty
        // leaves the three names blank and is not replaced by this one.
        db::Query cab(m_s, "Q_PesagemCarcaca");
        cab.sql().setText(SqlPesagemCarcaca());
        cab.paramByName("ID_LOTE_ABATE").setAsFloat(m_lote);
        cab.open();
        leCabecalhoLote(cab);
    }

    void leCabecalhoLote(db::Query& cab) {
        if (!cab.active() || cab.isEmpty()) return;
        cab.first();
        m_pecuarista = textoAbate(cab, "Pecuarista");
        m_fazenda = textoAbate(cab, "Propriedade Rural");
        m_cidade = textoAbate(cab, "Cidade");
    }

    void cabecalho() {
        m_doc.impF(1, 2, m_empresa, TextStyle::Expanded);
        m_doc.impF(2, 25, "ROMANEIO DE ABATE", TextStyle::Expanded);
        m_doc.imp(3, 1, "LOTE......:");
        m_doc.imp(3, 13, Numero("00000", m_numeroLote));
        m_doc.imp(3, 20, "DATA:");
        m_doc.imp(3, 27, m_dataAbate);
        m_doc.imp(3, 50, "IMPRESSO EM:");
        m_doc.imp(3, 63, m_impresso);
        m_doc.imp(4, 1, "PECUARISTA:");
        m_doc.imp(4, 13, Primeiros(m_pecuarista, 36));
        m_doc.imp(4, 50, "USUARIO....:");
        m_doc.imp(4, 63, m_usuario);
        m_doc.imp(5, 1, "FAZENDA...:");
        m_doc.imp(5, 13, Primeiros(m_fazenda, 36));
        m_doc.imp(5, 50, "CIDADE.....:");
        m_doc.imp(5, 63, Primeiros(m_cidade, 24));
        m_doc.imp(6, 1, "COMPRADOR.:");
        m_doc.imp(6, 13, Primeiros(m_assessor, 36));
        m_doc.imp(6, 50, "CONTRATO...:");
        m_doc.imp(6, 63, m_contrato);
        m_doc.imp(7, 1, ReplicaCaractere('-', 90));
    }

    void imp(int coluna, const std::string& t) { m_doc.imp(linha, coluna, t); }
    void negrito(int coluna, const std::string& t) {
        m_doc.impF(linha, coluna, t, TextStyle::Bold);
    }
    void regra() { imp(1, ReplicaCaractere('-', 90)); }

    // Line 64 or below: a new page with the page header, going on at line 8.
    void verificaQuebra() {
        if (linha >= 64) {
            m_doc.novapagina();
            cabecalho();
            linha = 8;
        }
    }

    void pesagens() {
        linha = 8;
        imp(1, "SEQ");
        imp(5, "DESCRICAO");
        imp(15, "BANDA1");
        imp(22, "BANDA2");
        imp(29, "PESO");
        if (m_desconto) {
            negrito(36, "BANDA1");
            negrito(43, "BANDA2");
            negrito(50, "PESO");
            imp(57, "@/CAB");
            imp(63, "DESTINO");
            imp(73, "CLASSIFICACAO");
        } else {
            imp(36, "@/CAB");
            imp(44, "CLASSIFICACAO");
        }
        ++linha;
        regra();
        ++linha;

        db::Query q(m_s, "Q_Pesagens");
        q.sql().setText(SqlPesagensAbate());
        q.paramByName("ID_LOTE_ABATE").setAsFloat(m_lote);
        q.open();
        const db::Field& seq = q.fieldByName("SEQUENCIA_ABATE");
        const db::Field& especie = q.fieldByName("ESPECIE");
        const db::Field& peso1 = q.fieldByName("PESO1");
        const db::Field& peso2 = q.fieldByName("PESO2");
        const db::Field& total = q.fieldByName("PESO_TOTAL");
        const db::Field& peso1d = q.fieldByName("PESO1_DESCONTADO");
        const db::Field& peso2d = q.fieldByName("PESO2_DESCONTADO");
        const db::Field& totald = q.fieldByName("PESO_TOTAL_DESCONTADO");
        const db::Field& arroba = q.fieldByName("PESO_ARROBA");
        // The names cross over in this query: its CLASSIFICACAO column holds the destination,
        // while the weight class, printed under the heading CLASSIFICACAO, is FAIXA_PESO. In the
        // summary query the same two values are called DESTINO and CLASSIFICACAO.
        const db::Field& destino = q.fieldByName("CLASSIFICACAO");
        const db::Field& faixa = q.fieldByName("FAIXA_PESO");
        auto txt = [](const db::Field& f, int n) {
            return f.isNull() ? std::string() : Primeiros(f.asString(), n);
        };
        std::vector<std::pair<int, std::string>> simples, negritos, finais;
        for (q.first(); !q.eof(); q.next()) {
            simples = {{1, Numero("000", seq.asFloat())},
                       {5, txt(especie, 10)},
                       {15, Numero("000.00", peso1.asFloat())},
                       {22, Numero("000.00", peso2.asFloat())},
                       {29, SomaPesos("000.00", total.asFloat())}};
            if (m_desconto) {
                negritos = {{36, SomaPesos("000.00", peso1d.asFloat())},
                            {43, SomaPesos("000.00", peso2d.asFloat())},
                            {50, SomaPesos("000.00", totald.asFloat())}};
                finais = {{57, Numero("00.00", arroba.asFloat())},
                          {63, txt(destino, 9)},
                          {73, txt(faixa, 17)}};
                // Three calls because one text has one style: the discounted weights in bold sit
                // between two plain groups.
                impPartes(m_doc, linha, simples, TextStyle::Plain);
                impPartes(m_doc, linha, negritos, TextStyle::Bold);
                impPartes(m_doc, linha, finais, TextStyle::Plain);
            } else {
                simples.emplace_back(36, Numero("00.00", arroba.asFloat()));
                simples.emplace_back(44, txt(faixa, 17));
                impPartes(m_doc, linha, simples, TextStyle::Plain);
            }
            ++linha;
            verificaQuebra();
        }
        regra();
        ++linha;
    }

    void resumo() {
        ++linha;  // one blank line after the closing rule
        negrito(36, "RESUMO DO ROMANEIO");
        ++linha;
        if (m_desconto) {
            imp(1, "ESPECIE");
            imp(9, "DESTINO");
            imp(19, "CLASSIFICACAO");
            imp(37, "CBCS");
            imp(42, "PESO BRUTO");
            imp(54, "QUEBRA");
            imp(62, "PESO LIQUIDO");
            imp(76, "MED. KG");
            imp(84, "MED. @");
        } else {
            imp(1, "ESPECIE");
            imp(9, "CLASSIFICACAO");
            imp(27, "CBCS");
            imp(32, "PESO BRUTO");
            imp(46, "@");
            imp(54, "MED. KG");
            imp(62, "MED. @");
        }
        ++linha;

        db::Query q(m_s, "Q_Resumo");
        q.sql().setText(SqlResumoAbate());
        q.paramByName("ID_LOTE_ABATE").setAsFloat(m_lote);
        q.open();
        auto n = [&](const char* c) { return numeroAbate(q, c); };
        // The arrobas of a sum of weights come from its decimal value.
        auto pesos = [&](const char* c) { return db::roundDecimal(n(c), 3); };
        auto t = [&](const char* c, int k) { return Primeiros(textoAbate(q, c), k); };
        for (q.first(); !q.eof(); q.next()) {
            // The check comes before the line here, as the headings may have left linha past 63.
            verificaQuebra();
            imp(1, t("ESPECIE", 8));
            if (m_desconto) {
                imp(9, t("DESTINO", 9));
                imp(19, t("CLASSIFICACAO", 17));
                imp(37, Numero("0000", n("QTDE_CABECAS")));
                imp(42, SomaPesos("0000.00", n("PESO_BRUTO")));
                imp(54, Numero("000.00", n("QUEBRA_PESO")));
                imp(62, SomaPesos("0000.00", n("PESO_LIQUIDO")));
                imp(76, Numero("000.00", n("MEDIA_KG")));
                imp(84, Numero("00.00", n("MEDIA_KG_ARROBA")));
            } else {
                imp(9, t("CLASSIFICACAO", 17));
                imp(27, Numero("0000", n("QTDE_CABECAS")));
                imp(32, SomaPesos("0000.00", n("PESO_BRUTO")));
                // The weight is divided by 15 kg to the arroba: 2406 kg print as 160.40.
                imp(46, Numero("00.00", pesos("PESO_BRUTO") / 15));
                imp(54, Numero("000.00", n("MEDIA_KG")));
                imp(62, Numero("00.00", n("MEDIA_KG_ARROBA")));
            }
            ++linha;
        }
        regra();
        ++linha;
        verificaQuebra();
        // The totals are the same on every row (none without rows).
        if (!q.isEmpty()) q.first();
        if (m_desconto) {
            negrito(19, "TOTAL:");
            imp(37, Numero("0000", n("QTDE_CABECAS_TOTAL")));
            imp(42, SomaPesos("0000.00", n("PESO_BRUTO_TOTAL")));
            imp(54, SomaPesos("000.00", n("QUEBRA_PESO_TOTAL")));
            imp(62, SomaPesos("0000.00", n("PESO_LIQUIDO_TOTAL")));
            imp(76, Numero("000.00", n("MEDIA_KG_TOTAL")));
        } else {
            negrito(9, "TOTAL:");
            imp(27, Numero("0000", n("QTDE_CABECAS_TOTAL")));
            imp(32, SomaPesos("0000.00", n("PESO_BRUTO_TOTAL")));
            imp(46, Numero("00.00", pesos("PESO_BRUTO_TOTAL") / 15));
            imp(54, Numero("000.00", n("MEDIA_KG_TOTAL")));
            imp(62, Numero("00.00", n("MEDIA_KG_TOTAL") / 15));
        }
        ++linha;
    }

    print::TextPrinter& m_doc;
    db::Session& m_s;
    double m_lote;
    bool m_desconto;
    db::Query* m_cabecalhoLote;
    // The next line to print, shared by pesagens, resumo and verificaQuebra; pesagens sets it to 8
    // before its first use.
    int linha = 1;
    std::string m_empresa, m_dataAbate, m_impresso, m_pecuarista, m_usuario, m_fazenda, m_cidade,
        m_assessor, m_contrato;
    double m_numeroLote = 0;
};

bool imprimeAbate(print::TextPrinter& doc, db::Session& s, bool imprimir,
                  const std::string& arquivo, double lote, bool desconto, db::Query* cab) {
    // The document's own plain type is given back afterwards: it may print other lists later.
    const int fonte = doc.fonteTamanhoPadrao();
    doc.setTamanhoQteLinhas(66);
    doc.setTamanhoQteColunas(90);
    doc.setTamanhoQteLPP(6);
    doc.setUsaGerenciadorImpr(true);
    doc.setFonteTamanhoPadrao(12);
    doc.abrir();
    bool ok = false;
    try {
        Abate(doc, s, lote, desconto, cab).compoe();
        // The result is that of the output step, setup for paper or gerarTXT for the file; arquivo
        // counts only for the file. Both run while the document is still open.
        ok = imprimir ? doc.setup() : doc.gerarTXT(arquivo);
    } catch (...) {
        // A failing query or output must not leave the document open or with the type size of this
        // list; the error then goes on to the caller.
        doc.fechar();
        doc.setFonteTamanhoPadrao(fonte);
        throw;
    }
    doc.fechar();
    doc.setFonteTamanhoPadrao(fonte);
    return ok;
}

}  // namespace

// Order, company and property are required: without one of them no row comes back and the header
// values print blank. Buyer, rancher and city are left-joined and may be missing by themselves.
// The city is found through the postal code of the property, and the print date is the database's
// own, without the time.
std::string SqlCabecalhoAbate() {
    return "SELECT EMP.RAZAO_SOCIAL RAZAO_EMPRESA, L.NUMERO_LOTE LOTE, "
           "       TRUNC(SYSDATE) DATA_IMPRESSA, O.DATA_ABATE, P.NOME PECUARISTA, "
           "       TRIM(USER) USUARIO, E.NOME ASSESSOR, PR.DESCRICAO FAZENDA, "
           "       CI.DESCRICAO CIDADE, O.ID_ORDEM_COMPRA_GADO CONTRATO "
           "  FROM ZEMPO_PEC.LOTE_ABATE L "
           "  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = "
           "L.ID_ORDEM_COMPRA_GADO "
           "  JOIN ZEMPO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
           "  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR "
           "    ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
           "  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR "
           "  LEFT JOIN ZEMPO_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
           "  LEFT JOIN ZEMPO_FIN.CEP CEP ON CEP.CEP = PR.CEP "
           "  LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.CODIGO = CEP.CODIGO_CIDADE "
           " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE";
}

// The total is discounted from the full sum, not added up from the discounted halves, so the two
// can differ by 0.01. Two halves of 120.30 at 2 % lose 2.41 each and give 117.89, together 235.78,
// while the total 240.60 loses 4.81 and gives 235.79, or 15.72 arrobas. A weighing without a
// slaughter record has no sequence and sorts last in Oracle; the weighing id settles ties.
std::string SqlPesagensAbate() {
    const std::string d = kD;
    // Each value is discounted and rounded by itself.
    return "SELECT R.SEQUENCIA_ABATE, E.DESCRICAO ESPECIE, C.PESO1, C.PESO2, "
           "       C.PESO2 + C.PESO1 PESO_TOTAL, "
           "       C.PESO1 - ROUND(C.PESO1 * " +
           d +
           " / 100, 2) PESO1_DESCONTADO, "
           "       C.PESO2 - ROUND(C.PESO2 * " +
           d +
           " / 100, 2) PESO2_DESCONTADO, "
           "       (C.PESO2 + C.PESO1) - ROUND((C.PESO2 + C.PESO1) * " +
           d +
           " / 100, 2) PESO_TOTAL_DESCONTADO, "
           "       ROUND(((C.PESO2 + C.PESO1) - ROUND((C.PESO2 + C.PESO1) * " +
           d +
           " / 100, 2)) / 15, 2) PESO_ARROBA, "
           "       T.DESCRICAO CLASSIFICACAO, CL.DESCRICAO FAIXA_PESO " +
           kPesagensDoLote + " ORDER BY R.SEQUENCIA_ABATE, C.ID_CARCACA_PESAGEM";
}

// Works from the inside out: weighings, groups, averages for each group, then totals repeated on
// each row by the window sums. The discount is part of the group key, so one percentage holds for
// a whole group and different percentages make separate lines. The loss is rounded once for the
// group: 10 heads of 240.60 at 2 % lose 48.12, where the list takes 4.81 from each, 48.10 in all.
// The overall average divides total net weight by total heads, so larger groups weigh more.
std::string SqlResumoAbate() {
    return std::string(
               "SELECT G.*, "
               "       SUM(QTDE_CABECAS) OVER () QTDE_CABECAS_TOTAL, "
               "       SUM(PESO_BRUTO) OVER () PESO_BRUTO_TOTAL, "
               "       SUM(PESO_LIQUIDO) OVER () PESO_LIQUIDO_TOTAL, "
               "       SUM(PESO_BRUTO) OVER () - SUM(PESO_LIQUIDO) OVER () QUEBRA_PESO_TOTAL, "
               "       ROUND(SUM(PESO_LIQUIDO) OVER () / SUM(QTDE_CABECAS) OVER (), 2) "
               "MEDIA_KG_TOTAL "
               "  FROM (SELECT B.*, PESO_BRUTO - QUEBRA_PESO PESO_LIQUIDO, "
               "               ROUND((PESO_BRUTO - QUEBRA_PESO) / QTDE_CABECAS, 2) MEDIA_KG, "
               "               ROUND(ROUND((PESO_BRUTO - QUEBRA_PESO) / QTDE_CABECAS, 2) / 15, 2) "
               "MEDIA_KG_ARROBA "
               "          FROM (SELECT ESPECIE, CLASSIFICACAO, DESTINO, DESCONTO, "
               "                       COUNT(*) QTDE_CABECAS, SUM(PESO_TOTAL) PESO_BRUTO, "
               "                       ROUND(SUM(PESO_TOTAL) * DESCONTO / 100, 2) QUEBRA_PESO "
               "                  FROM (SELECT E.DESCRICAO ESPECIE, C.PESO1 + C.PESO2 PESO_TOTAL, "
               "                               T.DESCRICAO DESTINO, CL.DESCRICAO CLASSIFICACAO, ") +
           kD + " DESCONTO " + kPesagensDoLote +
           ") "
           "                 GROUP BY ESPECIE, CLASSIFICACAO, DESTINO, DESCONTO) B) G "
           " ORDER BY ESPECIE, CLASSIFICACAO, DESTINO, DESCONTO";
}

bool ImprimeRomaneioAbateDesconto(print::TextPrinter& doc, db::Session& s, bool imprimir,
                                  const std::string& arquivo, double lote) {
    return imprimeAbate(doc, s, imprimir, arquivo, lote, true, nullptr);
}

// Q_PesagemCarcaca may be null, in which case the names are read afresh; when given, it is moved
// to its first record and left there.
bool ImprimeRomaneioAbate(print::TextPrinter& doc, db::Session& s, bool imprimir,
                          const std::string& arquivo, double lote, db::Query* Q_PesagemCarcaca) {
    return imprimeAbate(doc, s, imprimir, arquivo, lote, false, Q_PesagemCarcaca);
}

}  // namespace zempo
