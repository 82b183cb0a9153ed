// One order's money from its weighings to its statements, on the demo's order 90 (lots 901 and
// 902, ten heads each, settled together with 5.000,00 of advance and the Funrural deducted on
// the statements): the weighings of each lot, its price lines and totals on the lot tab, the
// settlement, and the statements A and B printed one lot at a time and for both lots, each
// figure read where the clerk reads it and checked against the others. The chain runs under C
// and under pt_BR.UTF-8 and must give the same figures.
//
// Then the payables: the advance the settlement deducts on the order's advances tab with its
// advance payable on the payable list; the settlement's payment forms as "Acerto" shows them, each
// a payable of the settlement's entry invoice with the invoice's cost split; and "G&erar Parcelas"
// on the last of them, whose instalment takes what is left of the invoice with cost rows that keep
// the payable's split.
//
// The chain is a list of steps over one set of figures; each step reads what the steps before
// it recorded.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/NumEdit.h"
#include "payables/GerarParcelasContasPagar.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/field.h"
#include "platform/db/functions.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/print/pagemodel.h"
#include "platform/print/report.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/Acerto.h"
#include "purchasing/AcertoDetalhe.h"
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
    test::ScriptedMessages& mensagens;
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

// ---------------------------------------------------------------- the payables

// A money figure as a screen shows it.
int64_t mostrado(const QString& texto) {
    return test::centavosImpressos(texto.toStdString());
}

// What a payable's detail shows of it: its value (field and edit), its cost rows on
// "Distribuição Financeira" with the tab's totals. Recorded under nome; each cost row is
// positive and they add up to the value, nothing left to distribute.
void leTitulo(Cadeia& c, TF_Titulo_Pagar_Detalhe& t, const std::string& nome) {
    db::Query& q = *t.MainTable;
    c.registra(nome + " chave", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger());
    c.registra(nome + " valor", centavos(q.fieldByName("VALOR").asFloat()));
    EXPECT_EQ(mostrado(t.DBEdit7->text()), c[nome + " valor"]) << nome;
    t.PageControl1->setActivePage(t.TabSheet2);
    test::settle();
    db::Query& custos = *t.Q_Custo_Titulo_Pagar;
    int64_t soma = 0;
    int i = 0;
    for (custos.first(); !custos.eof(); custos.next(), ++i) {
        const std::string n = nome + " custo " + std::to_string(i);
        c.registra(n + " empenho", custos.fieldByName("CODIGO_EMPENHO").asInteger());
        c.registra(n + " objeto", custos.fieldByName("CODIGO_OBJETO_CUSTO").asInteger());
        c.registra(n, centavos(custos.fieldByName("VALOR").asFloat()));
        EXPECT_GT(c[n], 0) << n;
        soma += c[n];
    }
    c.registra(nome + " custos", i);
    if (i > 0) {
        EXPECT_EQ(soma, c[nome + " valor"]) << nome << ": the cost rows add up to the payable";
        EXPECT_EQ(mostrado(t.lblDistribuido->text()), soma) << nome;
    }
    EXPECT_EQ(mostrado(t.lblValorTitulo->text()), c[nome + " valor"]) << nome;
    EXPECT_EQ(mostrado(t.lblADistribuir->text()), c[nome + " valor"] - soma) << nome;
}

// The payable list on one payable, its "&Altera" with acao on the detail it shows.
void alteraTitulo(Cadeia& c, int64_t chave,
                  const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
    auto lista = ui::make<TF_Titulo_Pagar>(&c.detalhe);
    test::showForm(*lista);
    db::Query& q = *lista->Q_TituloPagar;
    q.close();
    q.paramByName("CHAVE").setAsFloat(double(chave));
    q.paramByName("EMPRESA").setAsFloat(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setAsString("S");
    q.open();
    ASSERT_EQ(q.recordCount(), 1) << chave;
    bool mostrou = false;
    c.modal.next([&](ui::Form& f) {
        auto* t = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&f);
        ASSERT_NE(t, nullptr) << f.objectName().toStdString();
        mostrou = true;
        acao(*t);
    });
    EXPECT_TRUE(test::clickButton(lista.get(), "B_Altera"));
    EXPECT_TRUE(mostrou);
    lista->close();
}

// The advances tab: the advances deducted in the final settlement add up to the settlement's
// advance; each has its payable (the order is calculated, so the tab's "Modifica Título"
// refuses: the payable list opens it), at the advance's value; an advance payable makes no
// instalments.
void adiantamentos(Cadeia& c) {
    TF_OrdemCompraDetalhe& d = c.detalhe;
    d.PageControl2->setActivePage(d.TabSheet5);
    d.PageControl2Change(d.PageControl2);
    test::settle();
    db::Query& q = *d.Q_Adiantamento;
    ASSERT_TRUE(q.active());
    c.registra("adiantamentos a deduzir",
               centavos(d.Q_Total_Adiantamento->fieldByName("TOTAL SIM").asFloat()));
    EXPECT_EQ(mostrado(d.DBTextTotalDeduzir->text()), c["adiantamentos a deduzir"]);
    std::vector<Value> deduzidos;
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName("DEDUZ_ACERTO_FINAL").asInteger() == 1)
            deduzidos.push_back(q.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value());
    ASSERT_FALSE(deduzidos.empty());
    int64_t valores = 0, titulos = 0;
    for (const Value& id : deduzidos) {
        const std::string n = "adiantamento " + id.asString();
        SCOPED_TRACE(n);
        ASSERT_TRUE(q.locate("ID_ADIANTAMENTO_COMPRA_GADO", id));
        c.registra(n + " valor", centavos(q.fieldByName("Valor").asFloat()));
        ASSERT_FALSE(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").isNull()) << "a payable";
        c.registra(n + " titulo", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger());
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
        alteraTitulo(c, c[n + " titulo"], [&](TF_Titulo_Pagar_Detalhe& t) {
            leTitulo(c, t, n + " titulo");
            EXPECT_EQ(t.MainTable->fieldByName("ORIGEM").asString(), "A");
            EXPECT_FALSE(t.b_parcela->isEnabled());
            EXPECT_TRUE(test::clickButton(&t, "B_Sair"));
        });
        EXPECT_EQ(c[n + " titulo chave"], c[n + " titulo"]);
        EXPECT_EQ(c[n + " titulo valor"], c[n + " valor"]) << "the payable is the advance";
        valores += c[n + " valor"];
        titulos += c[n + " titulo valor"];
    }
    EXPECT_EQ(valores, c["adiantamentos a deduzir"]);
    EXPECT_EQ(c["adiantamentos a deduzir"], c["acerto adiantamento"]);
    EXPECT_EQ(titulos, c["acerto adiantamento"]);
}

// The settlement as "Acerto" shows it: its figures those recorded, its payment forms adding up
// to its net value, each its percentage of it; each form's payable on the settlement's entry
// invoice at the form's value, with the invoice's cost split. What the invoice's payables leave
// of its total is what the settlement deducts besides its payment forms.
void pagamentos(Cadeia& c) {
    TF_OrdemCompraDetalhe& d = c.detalhe;
    // The plant invoices from its orders: the lot tab's "Acerto" opens the settlement.
    c.sessao.execute("UPDATE zempo.config_zempo SET gera_faturamento_ordem_compra = 1");
    d.gera_faturamento_ordem_compra = 1;
    d.PageControl2->setActivePage(d.TabSheet12);
    d.PageControl2Change(d.PageControl2);
    test::settle();
    d.AtivaBotoes(*d.MainTable);
    ASSERT_TRUE(d.btnAcerto->isEnabled());
    int formas = 0;
    std::vector<std::string> vencimentos;  // "DD/MM/YYYY", as the grid shows them
    bool mostrou = false;
    c.modal.next([&](ui::Form& f) {
        auto& acertos = dynamic_cast<TF_Acerto&>(f);
        ASSERT_EQ(acertos.MainTable->recordCount(), 1);
        c.modal.next([&](ui::Form& g) {
            auto& a = dynamic_cast<TF_AcertoDetalhe&>(g);
            mostrou = true;
            EXPECT_EQ(mostrado(a.DBEditValorBruto->text()), c["acerto bruto"]);
            EXPECT_EQ(mostrado(a.DBEditDesconto->text()), c["acerto funrural"]);
            EXPECT_EQ(mostrado(a.DBEditAdiantamentos->text()), c["acerto adiantamento"]);
            EXPECT_EQ(mostrado(a.DBEditLiquido->text()), c["acerto liquido"]);
            c.registra("acerto nota",
                       a.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
            db::Query& p = *a.Q_FormaPagamento;
            for (p.first(); !p.eof(); p.next(), ++formas) {
                const std::string n = "forma " + std::to_string(formas);
                c.registra(n + " valor", centavos(p.fieldByName("VALOR").asFloat()));
                c.registra(n + " percentagem", centavos(p.fieldByName("PERCENTAGEM").asFloat()));
                vencimentos.push_back(p.fieldByName("DATA").asString());
                ASSERT_FALSE(p.fieldByName("SEQUENCIAL_TITULO_PAGAR").isNull()) << n;
                c.registra(n + " titulo", p.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger());
            }
            a.MainTable->cancel();
            EXPECT_TRUE(test::clickButton(&a, "B_Sair"));
        });
        EXPECT_TRUE(test::clickButton(&acertos, "B_Altera"));
        EXPECT_TRUE(test::clickButton(&acertos, "B_Sair"));
    });
    EXPECT_TRUE(test::clickButton(&d, "btnAcerto"));
    ASSERT_TRUE(mostrou);
    ASSERT_GT(formas, 0);
    c.registra("formas", formas);
    const Value nota = Value(c["acerto nota"]);
    int64_t soma = 0;
    for (int i = 0; i < formas; ++i) {
        const std::string n = "forma " + std::to_string(i);
        SCOPED_TRACE(n);
        // Each form its percentage of the net value, to the cent.
        EXPECT_LE(std::llabs(c[n + " valor"] * 10000 - c["acerto liquido"] * c[n + " percentagem"]),
                  10000)
            << n;
        soma += c[n + " valor"];
        alteraTitulo(c, c[n + " titulo"], [&](TF_Titulo_Pagar_Detalhe& t) {
            leTitulo(c, t, n + " titulo");
            EXPECT_EQ(t.MainTable->fieldByName("ORIGEM").asString(), "M");
            EXPECT_EQ(t.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), nota);
            EXPECT_EQ(t.DBDateEdit2->text().toStdString(), vencimentos[size_t(i)]);
            EXPECT_TRUE(test::clickButton(&t, "B_Sair"));
        });
        EXPECT_EQ(c[n + " titulo valor"], c[n + " valor"]) << "the payable is its form";
        EXPECT_GT(c[n + " titulo custos"], 1) << "the invoice's split";
    }
    EXPECT_EQ(soma, c["acerto liquido"]) << "the payment forms add up to the net value";
    // The invoice: the settlement's gross, less its payables, is what the settlement deducts.
    auto st = c.sessao.prepare(
        "SELECT N.VALOR_TOTAL, (SELECT SUM(T.VALOR) FROM ZEMPO_FIN.TITULO_PAGAR T WHERE "
        "T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) FROM ZEMPO_MAT.NOTA_ENTRADA N "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n");
    st->bind("n", nota);
    st->execute();
    ASSERT_TRUE(st->hasRow());
    c.registra("nota total", centavos(st->value(0).asFloat()));
    c.registra("nota titulos", centavos(st->value(1).asFloat()));
    EXPECT_EQ(c["nota total"], c["acerto bruto"]);
    EXPECT_EQ(c["nota titulos"], c["acerto liquido"]);
    EXPECT_EQ(c["nota total"] - c["nota titulos"],
              c["acerto funrural"] + c["acerto adiantamento"] + c["acerto despesas"]);
}

// "G&erar Parcelas" on the settlement's last payable, one instalment 30 days on: the
// instalment takes what the invoice's payables leave of its total, and the invoice is then
// covered; its cost rows keep the payable's split (each row its share of the instalment to
// the cent, the last one the cents left), add up to it and none is negative. The detail shows
// the instalment afterwards.
void parcelas(Cadeia& c) {
    const std::string t = "forma " + std::to_string(c["formas"] - 1) + " titulo";
    int64_t rotuloAntes = 0, rotuloDepois = 0, ultimo = 0;
    std::string numero, numeroParcela;
    const auto geradas = [&] {
        return c.mensagens.texts().filter("Parcelas geradas com sucesso !").size();
    };
    const auto antes = geradas();
    c.mensagens.answerWhen("Confirma a criação das parcelas?", ui::MessageButton::Yes);
    alteraTitulo(c, c[t + " chave"], [&](TF_Titulo_Pagar_Detalhe& d) {
        numero = d.MainTable->fieldByName("NUMERO_TITULO").asString();
        EXPECT_TRUE(d.b_parcela->isEnabled());
        bool dialogo = false;
        c.modal.next([&](ui::Form& f) {
            auto* g = dynamic_cast<TF_GerarParcelasContasPagar*>(&f);
            ASSERT_NE(g, nullptr) << f.objectName().toStdString();
            dialogo = true;
            rotuloAntes = mostrado(g->Label7->text());
            EXPECT_EQ(g->Edit1->text(), "1");
            EXPECT_EQ(g->AdrockRadioGroup1->itemIndex(), 2);
            EXPECT_TRUE(test::clickButton(g, "B_OK"));
            rotuloDepois = mostrado(g->Label7->text());
            ultimo = int64_t(g->v_new_sequencial);
            EXPECT_TRUE(test::clickButton(g, "B_Sair"));
        });
        EXPECT_TRUE(test::clickButton(&d, "b_parcela"));
        EXPECT_TRUE(dialogo);
        leTitulo(c, d, "parcela");
        numeroParcela = d.MainTable->fieldByName("NUMERO_TITULO").asString();
        EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(),
                  c["acerto nota"]);
        EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
    });
    EXPECT_EQ(geradas(), antes + 1);
    EXPECT_EQ(rotuloAntes, c[t + " valor"]);
    EXPECT_EQ(ultimo, c["parcela chave"]) << "the detail shows the instalment";
    EXPECT_EQ(numero, "46990-2");
    EXPECT_EQ(numeroParcela, "46990-3");
    EXPECT_EQ(c["parcela valor"], c["nota total"] - c["nota titulos"]) << "the invoice's rest";
    EXPECT_EQ(rotuloDepois, c["parcela valor"]);
    // The split: the payable's rows, row by row, on the instalment's value.
    ASSERT_EQ(c["parcela custos"], c[t + " custos"]);
    int64_t distribuido = 0;
    for (int64_t i = 0; i < c["parcela custos"]; ++i) {
        const std::string p = "parcela custo " + std::to_string(i);
        const std::string o = t + " custo " + std::to_string(i);
        EXPECT_EQ(c[p + " empenho"], c[o + " empenho"]);
        EXPECT_EQ(c[p + " objeto"], c[o + " objeto"]);
        const int64_t parte =
            i + 1 < c["parcela custos"]
                ? centavos(db::roundDecimal(
                      double(c["parcela valor"]) * double(c[o]) / double(c[t + " valor"]) / 100, 2))
                : c["parcela valor"] - distribuido;
        EXPECT_EQ(c[p], parte) << p;
        distribuido += c[p];
    }
}

const std::vector<Etapa> kEtapas = {
    {"the weighings", pesagens},
    {"the price lines of the lot tab", linhasDePreco},
    {"the lot totals", painelDoLote},
    {"the settlement", acerto},
    {"statement A", extratoA},
    {"statement B", extratoB},
    {"the advances and their payables", adiantamentos},
    {"the settlement's payment forms and payables", pagamentos},
    {"an instalment of the settlement's payable", parcelas},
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
            // The accountant sees every payable.
            s.execute(
                "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
                "visualizar_titulo_pagar) VALUES (99, 'CONTADOR', 'ZEMPO', 1)");
            d.PageControl2->setActivePage(d.TabSheet12);
            test::settle();
            Cadeia c{d, s, modal, messages, {}};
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
    // The instalment of the settlement's last payable: the Funrural, the advance and the
    // expenses the invoice's payables leave of its total.
    EXPECT_EQ(c.at("adiantamentos a deduzir"), 500000);
    EXPECT_EQ(c.at("parcela valor"), 171313 + 500000 + 42000);
}

}  // namespace
}  // namespace zempo::demo_oc_test
