// The summaries that close the carcass-weighing lists: the rule and "TOTAL GERAL" after the
// rows (with the "Total Pecas" line of some sub-layouts), one block per species (totals,
// classification, typification, quality), the species table of "LAYOUT_D" and the lot summary
// "RESUMO".
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <vector>

#include "forms/base/Rotinas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/print/textprinter.h"
#include "weighing/RomaneioPesagemComposicao.h"

namespace zempo::romaneio {

// The rows of a per-species summary, read once for the whole list (its statement grouped by
// species first) and handed out per species block: one pass over the lot's weighings for each
// summary in place of one per species.
struct LinhaResumo {
    // Not owned. The row keeps no column names of its own and asks this object for them, so the
    // summary must stay at the same address for as long as its rows are used.
    const ResumoPorEspecie* dono = nullptr;
    // In the order of the statement's columns, so that a position from m_colunas indexes it
    // directly.
    std::vector<db::Value> valores;
    double num(const char* campo) const;
    std::string txt(const char* campo) const;
};

// Relies on the statement's first column being the species id, under which each row is filed;
// within a species the rows keep the statement's order.
class ResumoPorEspecie {
public:
    using Linha = LinhaResumo;

    ResumoPorEspecie(db::Session& s, const char* nome, std::string sql) : m_q(s, nome) {
        m_q.sql().setText(std::move(sql));
    }

    // The rows of one species, reading the statement on the first call of a run.
    const std::vector<Linha>& linhas(double especie, const std::function<void(db::Query&)>& abre) {
        // The flag is set even when the statement returns nothing, so an empty summary is not read
        // again. The lot and head range bound on the first call hold for the object's life:
        // changing primeiraCabeca or ultimaCabeca afterwards does not refresh these rows.
        if (!m_lido) {
            abre(m_q);
            for (int i = 0; i < m_q.fieldCount(); ++i) m_colunas[m_q.field(i).fieldName()] = i;
            for (m_q.first(); !m_q.eof(); m_q.next()) {
                Linha l{this, {}};
                for (int i = 0; i < m_q.fieldCount(); ++i)
                    l.valores.push_back(m_q.field(i).value());
                // The species is taken before the row is moved into the map, since the move leaves
                // l without its values.
                const double e = l.valores.front().asFloat();
                m_porEspecie[e].push_back(std::move(l));
            }
            m_q.close();
            m_lido = true;
        }
        // A species without rows gets this shared empty list, so callers can test empty() and loop
        // without a null case. References handed out stay valid because nothing is inserted once
        // m_lido is set.
        static const std::vector<Linha> nenhuma;
        const auto it = m_porEspecie.find(especie);
        return it == m_porEspecie.end() ? nenhuma : it->second;
    }

    // An unknown column name throws instead of reading as zero or blank, so an alias changed in
    // the SQL shows up at the first row printed.
    const db::Value& valor(const Linha& l, const char* campo) const {
        const auto it = m_colunas.find(campo);
        if (it == m_colunas.end())
            throw db::Error(0, std::string("Field '") + campo + "' not found");
        return l.valores[static_cast<size_t>(it->second)];
    }

private:
    db::Query m_q;
    bool m_lido = false;
    // Field names compare as the query's do: without regard to case.
    struct SemCaixa {
        // Goes through unsigned char because toupper is undefined for negative values, which the
        // bytes of accented names such as "Média" can be where char is signed.
        bool operator()(const std::string& a, const std::string& b) const {
            return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(),
                [](unsigned char x, unsigned char y) { return std::toupper(x) < std::toupper(y); });
        }
    };
    std::map<std::string, int, SemCaixa> m_colunas;
    // A floating-point key works here because ids are looked up exactly as read: both the stored
    // key and the species asked for come from asFloat on an id column.
    std::map<double, std::vector<Linha>> m_porEspecie;
};

// Defined after ResumoPorEspecie because the call through dono needs the complete class.
double LinhaResumo::num(const char* campo) const {
    return dono->valor(*this, campo).asFloat();
}
std::string LinhaResumo::txt(const char* campo) const {
    return dono->valor(*this, campo).asString();
}

// Two kinds of query live here. The plain ones run again at each abre; the four ResumoPorEspecie
// use the statements grouped by species and run once. The two called "Q_Totalizacao" differ in
// just that: totais gives one row for the species bound, totaisEspecie one row per species.
struct Composicao::Consultas {
    explicit Consultas(db::Session& s, FormaRomaneio f)
        : totais(s, "Q_Totalizacao"),
          especies(s, "Q_TotalEspecie"),
          layoutD(s, "Q_TotalLayout_D"),
          qtdeEspecies(s, "Q_QtdeEspecies"),
          precos(s, "Q_ClassificacaoPreco"),
          totaisEspecie(s, "Q_Totalizacao", SqlTotalizacao(f, true)),
          classificacao(s, "Q_CalcTotalClassif", SqlCalcTotalClassif(f, true)),
          tipificacao(s, "Q_TotalTipificacao", SqlTotalTipificacao(f, true)),
          qualidade(s, "Q_TotalQualidade", SqlTotalQualidade(f, true)) {
        totais.sql().setText(SqlTotalizacao(f));
        especies.sql().setText(SqlTotalEspecie());
        layoutD.sql().setText(SqlTotalLayoutD(f));
        qtdeEspecies.sql().setText(SqlQtdeEspecies());
        precos.sql().setText(SqlClassificacaoPreco());
    }
    db::Query totais, especies, layoutD, qtdeEspecies, precos;
    ResumoPorEspecie totaisEspecie, classificacao, tipificacao, qualidade;
};

// The list with prices is forced to the simple sub-layout, whatever the caller passes. forma()
// runs while the members are still being initialised, so any member it reads must be declared
// before m_q.
Composicao::Composicao(print::TextPrinter& doc, db::Session& s, Membro membro,
                       SubLayoutRomaneio sub, double lote)
    : m_doc(doc),
      m_s(s),
      m_membro(membro),
      m_sub(membro == Membro::ComPrecos ? SubLayoutRomaneio::Simples : sub),
      m_lote(lote),
      m_q(std::make_unique<Consultas>(s, forma())) {}

// Defined here, where Consultas is complete, because unique_ptr needs the full type to delete it.
Composicao::~Composicao() = default;

namespace {
double campoNum(db::Query& q, const char* campo) {
    return q.fieldByName(campo).asFloat();
}
std::string campoTxt(db::Query& q, const char* campo) {
    return q.fieldByName(campo).asString();
}
}  // namespace

// Closes first so that a query already used can be bound and run again; this restarts it, so a
// query being looped over must not be passed here. Parameters a statement lacks are skipped, which
// lets one list serve them all: the totals name the lot LOTE_ABATE, the others ID_LOTE_ABATE.
// Species 0 means every species.
db::Query& Composicao::abre(db::Query& q, double especie) {
    q.close();
    for (const auto& [nome, valor] : {std::pair<const char*, double>{"ID_LOTE_ABATE", m_lote},
                                      {"LOTE_ABATE", m_lote},
                                      {"PRIMEIRA_CABECA", primeiraCabeca},
                                      {"ULTIMA_CABECA", ultimaCabeca},
                                      {"ID_ESPECIE_GADO", especie}})
        if (db::Param* p = q.findParam(nome)) p->setAsFloat(valor);
    q.open();
    return q;
}

// The species is not bound, as the grouped statements have no parameter for it; it only picks the
// rows from the map afterwards, hence the 0.
const std::vector<LinhaResumo>& Composicao::linhas(ResumoPorEspecie& r, double especie) {
    return r.linhas(especie, [this](db::Query& q) { abre(q, 0); });
}

// Head counts: the printed lists show a half carcass's half only when a count holds one (a
// whole count without its ",0"); the file's peers read whole numbers.
std::string Composicao::padraoQtdeCabecas() const {
    return m_membro == Membro::Arquivo ? "00000" : "00000.#";
}

// Thousands are grouped only in the per-carcass list outside sub-layout B.
std::string Composicao::padraoTotalFinal(bool) const {
    if (m_membro == Membro::PorCarcaca && m_sub != SubLayoutRomaneio::B) return "#,##0.00";
    return "########0.00";
}

// The tables count half carcasses (typification, quality): the same rule, right-justified in
// the column's width as before.
std::string Composicao::padraoQtdeTabela() const {
    return m_membro == Membro::Arquivo ? "0000" : "0000.#";
}

// Does not look at the sub-layout: the wide tables of sub-layout B write their own ungrouped
// pattern instead of calling this.
std::string Composicao::padraoPesoTabela() const {
    return m_membro == Membro::PorCarcaca ? "#,##0.00" : "########0.00";
}

void Composicao::totalGeral(bool totalPecas) {
    verificaQuebraPagina();
    regra(larguraRegra());
    verificaQuebraPagina();
    if (totalPecas) {
        ++linha;
        // The item figures cover weighed carcasses and leave out sanitary slaughters. Each carcass
        // is two pieces, so 120 carcasses print as 240.
        db::Query& t = abre(m_q->totais, 0);
        const std::string pecas =
            Numero(padraoQtdeCabecas().c_str(), campoNum(t, "QTDE_CABECAS_ITENS") * 2);
        // Printed, the count keeps the width of "00000,0", so the weight beside it stays put;
        // the file keeps its bytes.
        imp(1, "Total Pecas: " + (m_membro == Membro::Arquivo ? pecas : AlinhaDireita(pecas, 7)));
        imp(20, AlinhaDireita(SomaPesos("########0.00", campoNum(t, "TOTAL_FINAL_ITENS")), 15) +
                    "  Kg");
        // Average weight per carcass in arrobas of 15 kg: 30000 kg over 120 carcasses is 250 kg,
        // or 16.67.
        imp(42, "Media Arroba: " +
                    AlinhaDireita(Numero("########0.00", campoNum(t, "MEDIA_ARROBA_ITEM")), 8));
    }
    ++linha;
    verificaQuebraPagina();
    ++linha;
    imp(1, Centraliza("TOTAL GERAL", 80));
    ++linha;
    verificaQuebraPagina();
}

// The species come from weighings and sanitary slaughters together, so one with sanitary
// slaughters alone still gets a block. The especies query stays open during the loop, so nothing
// called from blocoEspecie may reopen it.
void Composicao::blocosEspecies() {
    db::Query& esp = abre(m_q->especies, 0);
    for (esp.first(); !esp.eof(); esp.next())
        blocoEspecie(campoNum(esp, "ID_ESPECIE_GADO"), campoTxt(esp, "DESCRICAO"));
}

// The tables follow one another through the shared linha: each leaves it on the line below its
// last row, and the next one starts from there.
void Composicao::blocoEspecie(double especie, const std::string& descricao) {
    linha += 2;
    verificaQuebraPagina();
    imp(1, descricao);
    verificaQuebraPagina();
    ++linha;
    regra(74);
    ++linha;
    verificaQuebraPagina();
    linhaTotais(especie, false);
    if (m_membro == Membro::ComPrecos)
        tabelaClassificacaoPreco(especie);
    else
        tabelaClassificacao(especie);
    tabelaTipificacao(especie);
    if (m_sub != SubLayoutRomaneio::B) tabelaQualidade(especie);
}

// Heads and weight include the lot's sanitary slaughters, each as one head of its average weight
// and whatever the head range. Ten carcasses of 2500 kg in all plus one sanitary slaughter of 200
// kg give 11 animals, 2700 kg and an average of 245.45.
void Composicao::linhaTotais(double especie, bool resumo) {
    const bool f = m_membro == Membro::Arquivo;
    // The whole lot (species 0) has its own statement; a species reads its row of the grouped
    // one (a species without weighings in the range shows zeros, as its own run would).
    const LinhaResumo* daEspecie = nullptr;
    if (especie != 0) {
        const auto& ls = linhas(m_q->totaisEspecie, especie);
        if (!ls.empty()) daEspecie = &ls.front();
    }
    db::Query* geral = especie != 0 ? nullptr : &abre(m_q->totais, 0);
    // Hides the free function of the same name, so that the lines below read a field the same way
    // whether it comes from the open query or from a stored row.
    auto campoNum = [&](const char* campo) {
        if (!geral) return daEspecie ? daEspecie->num(campo) : 0.0;
        return geral->fieldByName(campo).asFloat();
    };
    imp(1, "QUANT. DE ANIMAIS:");
    // The names must match the aliases SqlTotalizacao writes: plain ones for the file, quoted and
    // accented ones for print. The database folds the plain ones to upper case, and they are found
    // because names compare without regard to case.
    imp(20,
        AlinhaDireita(
            Numero(padraoQtdeCabecas().c_str(), campoNum(f ? "Qtde_Cabecas" : "Qtde Cabeças")), 7));
    imp(29, "TOTAL:");
    imp(35, AlinhaDireita(SomaPesos(padraoTotalFinal(resumo).c_str(),
                                    campoNum(f ? "Total_Final" : "Total Final")),
                          10));
    imp(47, "Kg");
    imp(51, "MEDIA:");
    imp(57, AlinhaDireita(Numero("########0.00", campoNum(f ? "Media" : "Média")), 10));
    imp(69, "Kg");
    // TOTAL@ is the total divided by 15 and cut to two decimals, so 2700 kg gives 180.00; the
    // average per head is 2700 / 11 / 15, or 16.36. The lot summary leaves this line out.
    if (m_membro == Membro::ComPrecos && !resumo) {
        ++linha;
        imp(29, "TOTAL@:");
        imp(35, AlinhaDireita(Numero("########0.00", campoNum("TOTAL@")), 10));
        imp(47, "@");
        imp(51, "MÉDIA POR CAB.:");
        imp(63, AlinhaDireita(Numero("########0.00", campoNum("Média Arroba")) + "@", 10));
    }
    linha += 2;
    verificaQuebraPagina();
}

void Composicao::tabelaClassificacao(double especie) {
    const auto& ls = linhas(m_q->classificacao, especie);
    // Leaves before the heading, so a species without weighings shows no empty classification
    // table. The typification and quality tables print their headings even without rows.
    if (ls.empty()) return;
    const bool b = m_sub == SubLayoutRomaneio::B;
    // Heading widths and row positions must change together: each column starts where the widths
    // before it end. Here 15, 12 and 18 put the columns at 16, 28 and 46; the narrow form's 15, 8
    // and 15 put them at 16, 24 and 39.
    if (b)
        imp(1, AlinhaEsquerda("CLASSIFICACAO", 15) + AlinhaDireita("QTD.", 12) +
                   AlinhaDireita("PESO", 18) + AlinhaDireita("MEDIA", 21));
    else
        imp(1, AlinhaEsquerda("CLASSIFICACAO", 15) + AlinhaDireita("QTD.", 8) +
                   AlinhaDireita("PESO", 15) + AlinhaDireita("MEDIA", 15));
    ++linha;
    verificaQuebraPagina();
    regra(74);
    ++linha;
    verificaQuebraPagina();
    // Without destination the wide rows count whole numbers.
    const std::string qtde =
        b && m_membro == Membro::SemDestino ? std::string("0000") : padraoQtdeTabela();
    for (const auto& q : ls) {
        imp(1, AlinhaEsquerda(q.txt("DESCRICAO"), 15));
        if (b) {
            imp(16, AlinhaDireita(Numero(qtde.c_str(), q.num("Quantidade")), 12));
            imp(28, AlinhaDireita(SomaPesos("########0.00", q.num("Peso")), 18));
            imp(46, AlinhaDireita(Numero("########0.00", q.num("Média")), 21));
        } else {
            imp(16, AlinhaDireita(Numero(qtde.c_str(), q.num("Quantidade")), 8));
            imp(24, AlinhaDireita(SomaPesos(padraoPesoTabela().c_str(), q.num("Peso")), 15));
            imp(39, AlinhaDireita(Numero("########0.00", q.num("Média")), 15));
        }
        ++linha;
        verificaQuebraPagina();
    }
}

// This statement is not grouped by species, so it runs once per species block with the species
// bound. It joins the lot's prices, so a classification without a price is missing from the table
// although its carcasses count in the totals above.
void Composicao::tabelaClassificacaoPreco(double especie) {
    db::Query& q = abre(m_q->precos, especie);
    if (!q.isEmpty()) {
        imp(1, AlinhaEsquerda("CLASSIFICACAO", 15) + AlinhaDireita("QTD.", 8) +
                   AlinhaDireita("PESO", 12) + AlinhaDireita("MEDIA", 12) +
                   AlinhaDireita("MEDIA@", 12) + AlinhaDireita("VALOR@", 12));
        ++linha;
        verificaQuebraPagina();
        regra(74);
        ++linha;
        verificaQuebraPagina();
        for (q.first(); !q.eof(); q.next()) {
            imp(1, AlinhaEsquerda(campoTxt(q, "DESCRICAO"), 15));
            // Whole carcasses are counted here, not halves, so the pattern needs no decimal.
            imp(16, AlinhaDireita(Numero("0000", campoNum(q, "Quantidade")), 8));
            imp(24, AlinhaDireita(SomaPesos("########0.00", campoNum(q, "Peso")), 12));
            imp(36, AlinhaDireita(Numero("########0.00", campoNum(q, "Média")), 12));
            // Cut to three decimals by the statement before it is formatted: 10 carcasses weighing
            // 2500 kg arrive as 16.666.
            imp(48, AlinhaDireita(Numero("########0.00", campoNum(q, "Média@")), 12));
            imp(60, AlinhaDireita(Numero("########0.00", campoNum(q, "Valor@")), 12));
            ++linha;
            verificaQuebraPagina();
        }
    }
    q.close();
}

// In the printed form each half counts 0.5 under its own typification, the second half taking the
// first's when it has none. Halves of 120 and 118 kg typed differently give 0.5 and 120 kg in one
// row, 0.5 and 118 kg in the other; typed alike they give 1 and 238 kg. The file form counts whole
// carcasses under the first typification.
void Composicao::tabelaTipificacao(double especie) {
    const auto& ls = linhas(m_q->tipificacao, especie);
    const bool b = m_sub == SubLayoutRomaneio::B;
    ++linha;
    verificaQuebraPagina();
    if (b)
        imp(1, AlinhaEsquerda("TIPIFICACAO", 15) + AlinhaDireita("QTD.", 12) +
                   AlinhaDireita("PESO", 18));
    else
        imp(1, AlinhaEsquerda("TIPIFICACAO", 15) + AlinhaDireita("QTD.", 8) +
                   AlinhaDireita("PESO", 15));
    ++linha;
    verificaQuebraPagina();
    regra(74);
    ++linha;
    verificaQuebraPagina();
    for (const auto& q : ls) {
        imp(1, AlinhaEsquerda(q.txt("DESCRICAO"), 15));
        if (b) {
            imp(16, AlinhaDireita(Numero(padraoQtdeTabela().c_str(), q.num("Quantidade")), 12));
            imp(28, AlinhaDireita(SomaPesos("########0.00", q.num("Peso")), 18));
        } else {
            imp(16, AlinhaDireita(Numero(padraoQtdeTabela().c_str(), q.num("Quantidade")), 8));
            imp(24, AlinhaDireita(SomaPesos(padraoPesoTabela().c_str(), q.num("Peso")), 15));
        }
        ++linha;
        verificaQuebraPagina();
    }
}

// Halves are split as in the typification table, but by quality. The average is weight over
// quantity and so stands for a whole carcass: a lone half of 120 kg counts 0.5 and averages 240.
// Sub-layout B does not reach this table, so there is one set of widths.
void Composicao::tabelaQualidade(double especie) {
    const auto& ls = linhas(m_q->qualidade, especie);
    ++linha;
    verificaQuebraPagina();
    imp(1, AlinhaEsquerda("QUALIDADE", 15) + AlinhaDireita("QTD.", 8) + AlinhaDireita("PESO", 15) +
               AlinhaDireita("MEDIA", 15));
    ++linha;
    verificaQuebraPagina();
    regra(74);
    ++linha;
    verificaQuebraPagina();
    for (const auto& q : ls) {
        imp(1, AlinhaEsquerda(q.txt("DESCRICAO"), 15));
        imp(16, AlinhaDireita(Numero(padraoQtdeTabela().c_str(), q.num("Quantidade")), 8));
        imp(24, AlinhaDireita(SomaPesos(padraoPesoTabela().c_str(), q.num("Peso")), 15));
        imp(39, AlinhaDireita(Numero("########0.00", q.num("Média")), 15));
        ++linha;
        verificaQuebraPagina();
    }
}

// One row for each combination of species, classification, typification and quality, over the
// whole lot. Sanitary slaughters carry no classification, and the statement's outer joins keep
// them as rows without that description.
void Composicao::tabelaEspecies() {
    db::Query& q = abre(m_q->layoutD, 0);
    ++linha;
    imp(1, AlinhaEsquerda("ESPECIE", 15) + AlinhaEsquerda("CLASSIFICACAO", 15) +
               AlinhaEsquerda("TIPIFICACAO", 12) + AlinhaEsquerda("QUALIDADE", 10) +
               AlinhaDireita("QTD.", 6) + AlinhaDireita("PESO", 10) + AlinhaDireita("MEDIA", 10));
    ++linha;
    verificaQuebraPagina();
    regra(80);
    ++linha;
    verificaQuebraPagina();
    for (q.first(); !q.eof(); q.next()) {
        imp(1, AlinhaEsquerda(campoTxt(q, "Espécie"), 15));
        imp(16, AlinhaEsquerda(campoTxt(q, "Classificação"), 15));
        imp(31, AlinhaEsquerda(campoTxt(q, "Tipificação"), 12));
        imp(43, AlinhaEsquerda(campoTxt(q, "Qualidade"), 10));
        imp(53, AlinhaDireita(Numero(padraoQtdeTabela().c_str(), campoNum(q, "Quantidade")), 6));
        imp(59, AlinhaDireita(SomaPesos("########0.00", campoNum(q, "Peso")), 10));
        // Unlike the quality table, the printed form divides by 1 when the quantity is exactly
        // 0.5, so a lone half of 120 kg shows 120 here and not 240.
        imp(69, AlinhaDireita(Numero("########0.00", campoNum(q, "Média")), 10));
        ++linha;
        verificaQuebraPagina();
    }
}

void Composicao::resumo() {
    linha += 2;
    verificaQuebraPagina();
    db::Query& c = abre(m_q->qtdeEspecies, 0);
    // Counts the species of the weighings in the head range, not of sanitary slaughters, so a lot
    // with sanitary slaughters alone gets species blocks but no summary. The two lines skipped
    // above stay skipped.
    if (campoNum(c, "QTDE") <= 0) return;
    imp(1, "RESUMO");
    ++linha;
    verificaQuebraPagina();
    regra(larguraRegra());
    verificaQuebraPagina();
    ++linha;
    verificaQuebraPagina();
    // Species 0 selects the ungrouped statement, so the figures are worked out over the whole lot
    // instead of by adding up the printed, rounded blocks.
    linhaTotais(0, true);
}

}  // namespace zempo::romaneio
