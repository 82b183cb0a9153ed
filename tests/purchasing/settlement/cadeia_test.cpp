// One order's money from its weighings to its statements, on the demo's order 90 (lots 901 and
// 902, ten heads each, settled together with 5.000,00 of advance and the Funrural deducted on
// the statements): the weighings of each lot, its price lines and totals on the lot tab, the
// settlement, and the statements A and B printed one lot at a time and for both lots, each
// figure read where the clerk reads it and checked against the others. The chain runs under C
// and under pt_BR.UTF-8 and must give the same figures.
//
// The chain is a list of steps over one set of figures; a later step (the settlement's
// payables, their instalments and cost rows) is appended to kEtapas and reads what the steps
// before it recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/NumEdit.h"
#include "platform/db/field.h"
#include "platform/db/functions.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/print/pagemodel.h"
#include "platform/print/report.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"
#include "tests/purchasing/support/demo_fixture.h"
#include "tests/support/impresso.h"
#include "tests/support/locale.h"

namespace zempo::demo_oc_test {
namespace {

using db::Value;

constexpr int kOrdem = 90;
const std::vector<int> kLotes = {9001, 9002};

int64_t centavos(double v) {
    return std::llround(v * 100);
}

// What one run of the chain read, by name: money in cents, weights in grams, heads.
using Figuras = std::map<std::string, int64_t>;

struct Cadeia {
    TF_OrdemCompraDetalhe& detalhe;
    db::Session& sessao;
    test::ModalHandler& modal;
    Figuras figuras;

    void registra(const std::string& nome, int64_t valor) { figuras[nome] = valor; }
    int64_t operator[](const std::string& nome) const {
        const auto it = figuras.find(nome);
        if (it == figuras.end()) {
            ADD_FAILURE() << "no figure " << nome;
            return 0;
        }
        return it->second;
    }
};

// A step of the chain: reads what a screen or a printout shows, records it and checks it
// against what the steps before recorded.
struct Etapa {
    const char* nome;
    std::function<void(Cadeia&)> roda;
};

std::string lote(int l) {
    return std::to_string(l);
}

// ---------------------------------------------------------------- the weighings

void pesagens(Cadeia& c) {
    for (int l : kLotes) {
        auto st = c.sessao.prepare(
            "SELECT ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, COUNT(*), "
            "SUM(NVL(PESO1, 0) + NVL(PESO2, 0)) FROM ZEMPO_PEC.CARCACA_PESAGEM "
            "WHERE ID_LOTE_ABATE = :l GROUP BY ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA");
        st->bind("l", Value(l));
        int64_t cabecas = 0, gramas = 0;
        for (st->execute(); st->hasRow(); st->next()) {
            const std::string g = "pesagem " + lote(l) + " " + st->value(0).asString() + "/" +
                                  st->value(1).asString();
            c.registra(g + " cabecas", st->value(2).asInteger());
            c.registra(g + " gramas", std::llround(st->value(3).asFloat() * 1000));
            cabecas += st->value(2).asInteger();
            gramas += std::llround(st->value(3).asFloat() * 1000);
        }
        EXPECT_EQ(cabecas, 10) << l;
        c.registra("pesagem " + lote(l) + " cabecas", cabecas);
        c.registra("pesagem " + lote(l) + " gramas", gramas);
    }
}

// ---------------------------------------------------------------- the lot tab

void focaLote(Cadeia& c, int l) {
    ASSERT_TRUE(c.detalhe.Q_LoteAbate->locate("ID_LOTE_ABATE", Value(l)));
    test::settle();
}

// Each price line is a group of the lot's weighings: its heads and gross weight, its net
// weight the gross less the line's discount, its total the net weight at its unit price by
// the arroba.
void linhasDePreco(Cadeia& c) {
    TF_OrdemCompraDetalhe& d = c.detalhe;
    for (int l : kLotes) {
        SCOPED_TRACE(l);
        focaLote(c, l);
        db::Query& p = *d.Q_LoteAbatePreco;
        ASSERT_FALSE(p.isEmpty());
        int64_t cabecas = 0, gramas = 0;
        double total = 0;
        for (p.first(); !p.eof(); p.next()) {
            const std::string g = "pesagem " + lote(l) + " " +
                                  p.fieldByName("ID_CLASSIFICACAO_PESAGEM").asString() + "/" +
                                  p.fieldByName("ID_QUALIDADE_CARCACA").asString();
            const double peso = p.fieldByName("PESO").asFloat();
            const double liquido = p.fieldByName("PESO_LIQUIDO").asFloat();
            const double desconto = p.fieldByName("DESCONTO EFETUADO").asFloat();
            const double unitario = p.fieldByName("VALOR_UNITARIO").asFloat();
            EXPECT_EQ(p.fieldByName("QUANTIDADE_ACERTO").asInteger(), c[g + " cabecas"]) << g;
            EXPECT_EQ(std::llround(peso * 1000), c[g + " gramas"]) << g;
            EXPECT_EQ(std::llround(liquido * 1000),
                      std::llround(db::roundDecimal(peso - peso * desconto / 100, 3) * 1000))
                << g;
            EXPECT_EQ(std::llround(p.fieldByName("TOTAL").asFloat() * 10000),
                      std::llround(db::roundDecimal(liquido * unitario / 15, 4) * 10000))
                << g;
            cabecas += p.fieldByName("QUANTIDADE_ACERTO").asInteger();
            gramas += std::llround(peso * 1000);
            total += liquido * unitario / 15;
        }
        p.first();
        EXPECT_EQ(cabecas, c["pesagem " + lote(l) + " cabecas"]);
        EXPECT_EQ(gramas, c["pesagem " + lote(l) + " gramas"]);
        c.registra("linhas " + lote(l) + " bruto", centavos(db::roundDecimal(total, 2)));
        EXPECT_EQ(centavos(p.fieldByName("TOTAL_GERAL").asFloat()),
                  c["linhas " + lote(l) + " bruto"]);
    }
}

// The totals under the lot's lines: its gross value and heads as the lines', the settlement's
// Funrural shared by the cent, the net value the gross less that share; shown as they are.
void painelDoLote(Cadeia& c) {
    TF_OrdemCompraDetalhe& d = c.detalhe;
    for (int l : kLotes) {
        SCOPED_TRACE(l);
        focaLote(c, l);
        db::Query& t = *d.Q_TotalLAPreco;
        ASSERT_EQ(t.recordCount(), 1) << "one invoice species";
        const std::string n = "painel " + lote(l);
        c.registra(n + " bruto", centavos(t.fieldByName("TOTAL_GERAL").asFloat()));
        c.registra(n + " cabecas", t.fieldByName("TOTAL_CABECAS").asInteger());
        c.registra(n + " funrural", centavos(t.fieldByName("VALOR_FUNRURAL").asFloat()));
        c.registra(n + " liquido", centavos(t.fieldByName("VALOR_LIQUIDO").asFloat()));
        EXPECT_EQ(c[n + " bruto"], c["linhas " + lote(l) + " bruto"]);
        EXPECT_EQ(c[n + " cabecas"], c["pesagem " + lote(l) + " cabecas"]);
        EXPECT_EQ(c[n + " liquido"], c[n + " bruto"] - c[n + " funrural"]);
        EXPECT_EQ(test::centavosImpressos(d.DBTextValorBrutoLote->text().toStdString()),
                  c[n + " bruto"]);
        EXPECT_EQ(test::centavosImpressos(d.DBTextDescontoLote->text().toStdString()),
                  c[n + " funrural"]);
        EXPECT_EQ(test::centavosImpressos(d.DBTextValorLiquidoLote->text().toStdString()),
                  c[n + " liquido"]);
    }
}

// ---------------------------------------------------------------- the settlement

void acerto(Cadeia& c) {
    auto st = c.sessao.prepare(
        "SELECT VALOR_BRUTO, VALOR_FUNRURAL, VALOR_ADIANTAMENTO, VALOR_DESPESAS, VALOR_LIQUIDO "
        "FROM ZEMPO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :o AND CANCELADO = 0");
    st->bind("o", Value(kOrdem));
    st->execute();
    ASSERT_TRUE(st->hasRow());
    c.registra("acerto bruto", centavos(st->value(0).asFloat()));
    c.registra("acerto funrural", centavos(st->value(1).asFloat()));
    c.registra("acerto adiantamento", centavos(st->value(2).asFloat()));
    c.registra("acerto despesas", centavos(st->value(3).asFloat()));
    c.registra("acerto liquido", centavos(st->value(4).asFloat()));
    st->next();
    EXPECT_FALSE(st->hasRow()) << "one live settlement";
    int64_t bruto = 0, funrural = 0;
    for (int l : kLotes) {
        bruto += c["painel " + lote(l) + " bruto"];
        funrural += c["painel " + lote(l) + " funrural"];
    }
    EXPECT_EQ(bruto, c["acerto bruto"]);
    EXPECT_EQ(funrural, c["acerto funrural"]) << "the lot panels add up to the settlement";
    EXPECT_EQ(c["acerto liquido"], c["acerto bruto"] - c["acerto funrural"] -
                                       c["acerto adiantamento"] - c["acerto despesas"]);
}

// ---------------------------------------------------------------- the statements

// The statement dialog as "Imprimir Acerto" opens it for these lots, shown, its statement
// previewed with the advance box as the dialog ticks it; acao reads it.
void extrato(Cadeia& c, const std::vector<int>& lotes, int reciboUnico,
             const std::function<void(TF_OrdemCompraDetalheRelAdiantamento&)>& acao) {
    LimpaClausulaIn(1);
    for (int l : lotes) InsereClausulaIn(1, Value(l));
    auto r = ui::make<TF_OrdemCompraDetalheRelAdiantamento>(&c.detalhe);
    r->vORDEM_COMPRA = kOrdem;
    r->vFILTRA_LOTE_ABATE = 1;
    r->vIMPRIME_RECIBO_UNICO = reciboUnico;
    r->vALIQUOTA_FUNRURAL = c.detalhe.v_aliquota_funrural;
    test::showForm(*r);
    bool previa = false;
    c.modal.next([&](ui::Form&) { previa = true; });
    EXPECT_TRUE(test::clickButton(r.get(), "B_Visualiza"));
    EXPECT_TRUE(previa);
    acao(*r);
    r->close();
}

// The amounts a component printed, page by page.
std::vector<int64_t> impressos(print::Report& r, const std::string& componente) {
    std::vector<int64_t> v;
    const print::Document doc = r.render();
    for (const print::Page& p : doc.pages)
        for (const print::PageItem* it : p.textsOf(componente))
            v.push_back(test::centavosImpressos(it->text));
    return v;
}

int64_t soma(const std::vector<int64_t>& v) {
    int64_t t = 0;
    for (int64_t x : v) t += x;
    return t;
}

// Layout A, one statement for the lots: its lines add up to its total, the total is the lots'
// gross, the Funrural their panels' shares, the advance deducted once (on the first lot's
// statement), the net value what the printed figures make; lot by lot the statements add up
// to the statement of both lots.
void extratoA(Cadeia& c) {
    c.sessao.execute("UPDATE zempo_pec.parametros SET layout_acerto = 'A'");
    const std::vector<std::vector<int>> conjuntos = {{9001}, {9002}, {9001, 9002}};
    for (const std::vector<int>& lotes : conjuntos) {
        const std::string n = "A " + (lotes.size() == 1 ? lote(lotes[0]) : std::string("ambos"));
        SCOPED_TRACE(n);
        extrato(c, lotes, 0, [&](TF_OrdemCompraDetalheRelAdiantamento& r) {
            print::Report& rel = r.ppRelatorioA();
            const db::Query& q = *r.Q_RelatorioA;
            auto um = [&](const char* comp) {
                const std::vector<int64_t> v = impressos(rel, comp);
                EXPECT_EQ(v.size(), 1u) << comp;
                return v.empty() ? 0 : v.front();
            };
            c.registra(n + " total", um("ppTotalGeral"));
            c.registra(n + " despesas", um("ppDespesas"));
            c.registra(n + " funrural", um("ppFunrural"));
            c.registra(n + " fundepec", um("ppFundepec"));
            c.registra(n + " fundeinfra", um("ppFundeinfra"));
            c.registra(n + " adiantamento", um("ppAdiantamento"));
            c.registra(n + " irrf", um("ppIRRF"));
            c.registra(n + " csll", um("ppCSLL"));
            c.registra(n + " liquido", um("ppValorTotalGeral"));
            c.registra(n + " tfsa", centavos(q.fieldByName("DESCONTO_TFSA").asFloat()));
            c.registra(n + " adiantamento oferecido", centavos(r.edtValorAdiantamento->Value()));
            EXPECT_EQ(soma(impressos(rel, "ppTotal")), c[n + " total"]) << "the lines";
            int64_t bruto = 0, funrural = 0;
            for (int l : lotes) {
                bruto += c["painel " + lote(l) + " bruto"];
                funrural += c["painel " + lote(l) + " funrural"];
            }
            EXPECT_EQ(c[n + " total"], bruto);
            EXPECT_EQ(c[n + " funrural"], funrural + c[n + " tfsa"]);
            EXPECT_EQ(c[n + " adiantamento"], c[n + " adiantamento oferecido"]);
            EXPECT_EQ(c[n + " liquido"], c[n + " total"] - c[n + " despesas"] - c[n + " funrural"] -
                                             c[n + " fundepec"] - c[n + " fundeinfra"] -
                                             c[n + " adiantamento"] - c[n + " irrf"] -
                                             c[n + " csll"]);
        });
    }
    EXPECT_EQ(c["A 9001 adiantamento"], c["acerto adiantamento"]);
    EXPECT_EQ(c["A 9002 adiantamento"], 0);
    EXPECT_EQ(c["A ambos adiantamento"], c["acerto adiantamento"]);
    EXPECT_EQ(c["A ambos total"], c["acerto bruto"]);
    EXPECT_EQ(c["A ambos despesas"], c["acerto despesas"]);
    for (const char* f : {"total", "despesas", "funrural", "fundepec", "fundeinfra", "adiantamento",
                          "irrf", "csll", "liquido"})
        EXPECT_EQ(c[std::string("A 9001 ") + f] + c[std::string("A 9002 ") + f],
                  c[std::string("A ambos ") + f])
            << f;
}

// Layout B: a receipt per lot in one run, or one receipt for both; each lot's receipt is the
// same alone or beside the other, the single receipt their sum, the advance deducted once;
// its net value is layout A's before the expenses, income tax, CSLL and TFSA that only A
// deducts.
void extratoB(Cadeia& c) {
    c.sessao.execute("UPDATE zempo_pec.parametros SET layout_acerto = 'B'");
    const char* const comps[] = {"ppTotalValorB", "ppFunruralB",     "ppFundepecB",
                                 "ppFundeinfraB", "ppAdiantamentoB", "ppValorLiquidoB"};
    struct Corrida {
        std::string nome;
        std::vector<int> lotes;
        int unico;
        std::vector<std::string> recibos;  // the names of its receipts, in order
    };
    const std::vector<Corrida> corridas = {
        {"B 9001", {9001}, 0, {"B 9001"}},
        {"B 9002", {9002}, 0, {"B 9002"}},
        {"B ambos", {9001, 9002}, 0, {"B ambos 9001", "B ambos 9002"}},
        {"B unico", {9001, 9002}, 1, {"B unico"}},
    };
    for (const Corrida& k : corridas) {
        SCOPED_TRACE(k.nome);
        extrato(c, k.lotes, k.unico, [&](TF_OrdemCompraDetalheRelAdiantamento& r) {
            for (const char* comp : comps) {
                const std::vector<int64_t> v = impressos(r.ppRelatorioB(), comp);
                ASSERT_EQ(v.size(), k.recibos.size()) << comp;
                for (size_t i = 0; i < v.size(); ++i) c.registra(k.recibos[i] + " " + comp, v[i]);
            }
        });
    }
    for (const char* comp : comps) {
        const std::string f = comp;
        EXPECT_EQ(c["B 9001 " + f], c["B ambos 9001 " + f]) << f;
        EXPECT_EQ(c["B 9002 " + f], c["B ambos 9002 " + f]) << f;
        EXPECT_EQ(c["B 9001 " + f] + c["B 9002 " + f], c["B unico " + f]) << f;
    }
    for (const std::string r : {"B 9001", "B 9002", "B unico"})
        EXPECT_EQ(c[r + " ppValorLiquidoB"], c[r + " ppTotalValorB"] - c[r + " ppFunruralB"] -
                                                 c[r + " ppFundepecB"] - c[r + " ppFundeinfraB"] -
                                                 c[r + " ppAdiantamentoB"])
            << r;
    EXPECT_EQ(c["B 9001 ppAdiantamentoB"], c["acerto adiantamento"]);
    EXPECT_EQ(c["B 9002 ppAdiantamentoB"], 0);
    EXPECT_EQ(c["B unico ppTotalValorB"], c["A ambos total"]);
    EXPECT_EQ(c["B unico ppFunruralB"] + c["A ambos tfsa"], c["A ambos funrural"]);
    EXPECT_EQ(c["B unico ppValorLiquidoB"] - c["A ambos despesas"] - c["A ambos irrf"] -
                  c["A ambos csll"] - c["A ambos tfsa"],
              c["A ambos liquido"]);
}

const std::vector<Etapa> kEtapas = {
    {"the weighings", pesagens},      {"the price lines of the lot tab", linhasDePreco},
    {"the lot totals", painelDoLote}, {"the settlement", acerto},
    {"statement A", extratoA},        {"statement B", extratoB},
};

class CadeiaAcerto : public DemoOrdemCompraTest {
protected:
    // The chain on a fresh demo database, the order detail opened on the lot tab.
    Figuras roda() {
        Figuras figuras;
        abreDetalhe(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            db::Session& s = DatabaseByName("Data_Base").session();
            // The plant deducts the Funrural on the statements and on the lot panels.
            s.execute("UPDATE zempo_pec.parametros SET imprime_inss = 1");
            d.PageControl2->setActivePage(d.TabSheet12);
            test::settle();
            Cadeia c{d, s, modal, {}};
            for (const Etapa& e : kEtapas) {
                SCOPED_TRACE(e.nome);
                e.roda(c);
                if (HasFatalFailure()) break;
            }
            figuras = c.figuras;
            d.MainTable->cancel();
        });
        return figuras;
    }
};

TEST_F(CadeiaAcerto, OrderNinetyFromItsWeighingsToItsStatementsUnderBothLocales) {
    std::map<std::string, Figuras> porLocale;
    for (const char* nome : {"C", test::kBrazilianLocale}) {
        SCOPED_TRACE(nome);
        test::ScopedLocale locale(nome);
        ASSERT_TRUE(locale.active());
        porLocale[nome] = roda();
        ASSERT_FALSE(HasFatalFailure());
    }
    const Figuras& c = porLocale["C"];
    EXPECT_EQ(c, porLocale[test::kBrazilianLocale]) << "the same figures under both locales";
    // The demo's own figures: the gross the settlement keeps, the Funrural shared by the cent
    // (the first lot takes the remainder), the advance once.
    EXPECT_EQ(c.at("acerto bruto"), 11420894);
    EXPECT_EQ(c.at("painel 9001 funrural"), 85656);
    EXPECT_EQ(c.at("painel 9002 funrural"), 85657);
    EXPECT_EQ(c.at("A 9001 adiantamento") + c.at("A 9002 adiantamento"), 500000);
}

}  // namespace
}  // namespace zempo::demo_oc_test
