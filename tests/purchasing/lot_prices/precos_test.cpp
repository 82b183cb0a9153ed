// The price lines of a slaughter lot on the order detail: the lines each tab shows, the
// computed columns, the refusals of a post (released lot, quantity cap, cancelled reason), the
// species change and the release marking of the items, the price-change login with the editing
// rules, the order's live-weight figures and a screenshot of the grid.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;

// Runs the price grid of the order detail against a test database. A test first writes parameters,
// an order, its lot and price lines by SQL, then calls altera, whose callback receives the open
// form. Inside the callback it edits or posts through Q_LoteAbatePreco, or calls the form's
// handlers, and reads the dataset, the grid columns or the labels. Refused posts surface as
// ui::Abort, which posta turns into false. What must have reached the tables is read by SQL after
// the callback. The member lote names the lot that receives new lines.
class PrecosLoteTest : public DetalheOrdemCompraTest {
protected:
    PrecosLoteTest() {
        // The lookup rows that follow must exist before any line is written: linha always refers
        // to typification 1 and quality 1, and by default to class 1.
        insereEspecieVaca();
        for (const char* sql : {
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, tipo_desconto, percentual_desconto, "
                 "codigo_empresa) VALUES (1, 1, 'BOI PESADO', 'P', 2, 1)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, tipo_desconto, percentual_desconto, "
                 "codigo_empresa) VALUES (2, 2, 'VACA LEVE', 'V', 1.5, 1)",
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, "
                 "desconto) VALUES (1, 'MACHO INTEIRO', 5)",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (1, 'BOA')",
                 "UPDATE zempo_fin.indice SET cifra = 'R$' WHERE codigo_indice = 1",
             })
            executa(sql);
    }
    // 1 makes the order one of carcass weight and 0 one of live weight, which decides whether the
    // live tab is offered.
    void pesoMorto(int ordem, int valor) {
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET peso_morto = :v WHERE "
            "id_ordem_compra_gado = :o",
            {{"v", valor}, {"o", ordem}});
    }
    // A price line of the current lot: class 1 (BOI), typification 1 (5 %), quality 1, 10 heads of
    // 500 kg, 475 kg net (the typification's 5 %) at 300.00 negotiated and adjusted.
    struct Linha {
        // The one field without a default, so Linha{1} is a complete line and a test names just
        // what differs.
        int id;
        // "M" lines appear on the carcass tab and "V" lines on the live tab.
        std::string tipo = "M";
        int quantidade = 10;
        double peso = 500;
        double liquido = 475;
        double original = 300;
        double unitario = 300;
        // The Value fields default to null and are written as SQL NULL, so a plain line has no
        // discount, bonus, yield, condemnation or approval status of its own.
        Value desconto{};  // the line's own percent
        Value tipoBonus{};
        Value valorBonus{};
        Value aproveitamento{};
        Value condenacao{};
        Value situacaoAprovacao{};
        int classe = 1;
    };
    // Writes into the lot held in lote, so that lot has to be inserted first. The heads go into
    // both quantidade and quantidade_acerto, meaning a new line settles everything it weighed
    // until a test changes it.
    void linha(const Linha& l) {
        executa(
            "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
            "tipo_peso, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
            "quantidade, quantidade_acerto, peso, peso_liquido, desconto, desconto_peso, "
            "percentual_aproveitamento, valor_unitario_original, valor_unitario, tipo_bonus, "
            "valor_bonus, id_especie_gado_nota, especie_pauta, id_lote_abate_preco_condenacao, "
            "situacao_aprovacao) VALUES (:id, :lote, :tipo, :classe, 1, 1, :q, :q, :peso, :liq, "
            ":desc, 0, :aprov, :orig, :unit, :tb, :vb, 1, 1, :cond, :sit)",
            {{"id", l.id},
             {"lote", lote},
             {"tipo", l.tipo},
             {"classe", l.classe},
             {"q", l.quantidade},
             {"peso", l.peso},
             // A live line takes no typification discount: it nets its gross weight.
             {"liq", l.tipo == "V" ? l.peso : l.liquido},
             {"desc", l.desconto},
             {"aprov", l.aproveitamento},
             {"orig", l.original},
             {"unit", l.unitario},
             {"tb", l.tipoBonus},
             {"vb", l.valorBonus},
             {"cond", l.condenacao},
             {"sit", l.situacaoAprovacao}});
    }
    // An order with its lot (ordem × 10 + 1, the current lot) and an item of each species.
    void ordemComLote(int pesoMortoValor = 1, int ordem = 1) {
        // The order goes in first because pesoMorto is an UPDATE and would find no row before it.
        insere({ordem});
        pesoMorto(ordem, pesoMortoValor);
        // Order 1 gets lot 11 with items 11 and 12, order 2 gets lot 21 with items 21 and 22, so
        // several orders can share one database. Setting lote sends later linha calls to the new
        // lot.
        lote = ordem * 10 + 1;
        insereLote(lote, ordem, 1);
        Item boi;
        boi.valorArroba = 300;
        insereItem(ordem * 10 + 1, ordem, boi);
        // The two species have different prices, 300 and 310, so a test can tell which item a
        // price was read from.
        Item vaca;
        vaca.especie = 2;
        vaca.valorArroba = 310;
        insereItem(ordem * 10 + 2, ordem, vaca);
    }
    int lote = 11;
    // Collects the ids in the dataset's own order, so comparisons check the order of the lines as
    // well as which are shown. It moves the cursor and leaves it on the first line.
    static std::vector<int> ids(Detalhe& d) {
        std::vector<int> r;
        db::Query& q = *d.Q_LoteAbatePreco;
        for (q.first(); !q.eof(); q.next())
            r.push_back(int(q.fieldByName("ID_LOTE_ABATE_PRECO").asInteger()));
        q.first();
        return r;
    }
    static void abaPesoVivo(Detalhe& d) {
        d.PageControlPrecosLote->setActivePage(d.tabPrecosPesoVivo);
        // The change handler is called directly, so the switch does not depend on setActivePage
        // firing it.
        d.PageControlPrecosLoteChange(nullptr);
    }
    static void edita(Detalhe& d, int id) {
        db::Query& q = *d.Q_LoteAbatePreco;
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // dataset not in edit.
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE_PRECO", Value(id)));
        q.edit();
    }
    // Posts the line; false when the post was refused.
    static bool posta(Detalhe& d) {
        // Only ui::Abort counts as a refusal. Any other exception, such as a database error,
        // passes through and fails the test.
        try {
            d.Q_LoteAbatePreco->post();
            return true;
        } catch (const ui::Abort&) {
            return false;
        }
    }
};

// ---------------------------------------------------------------- the lines shown

TEST_F(PrecosLoteTest, LinesShownPerTabAndOrderKind) {
    struct Caso {
        const char* nome;
        int pesoMorto;
        bool abaVivo;  // the "Peso Vivo" tab is offered
        std::vector<int> carcacas, vivo;
    };
    const Caso casos[] = {
        {"carcass weight", 1, false, {1, 2}, {}},
        {"live weight", 0, true, {1, 2}, {3}},
    };
    ordemComLote();
    linha({1, "M"});
    linha({2, "M"});
    linha({3, "V"});
    Linha vazia{4, "M"};
    vazia.quantidade = 0;
    linha(vazia);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same order is switched between the two kinds, before the form opens, so the
        // difference in the lists comes from the flag alone.
        pesoMorto(1, c.pesoMorto);
        altera(1, [&](Detalhe& d) {
            EXPECT_EQ(d.tabPrecosPesoVivo->tabVisible(), c.abaVivo);
            EXPECT_EQ(ids(d), c.carcacas);
            // One grid serves both tabs, so moving to the live tab must swap its columns as well
            // as its lines.
            ui::DataGrid& g = *d.cxGrid1DBBandedTableView1;
            EXPECT_TRUE(g.columnByField("CLASSIFICACAO")->visible());
            EXPECT_FALSE(g.columnByField("DESCONTO_PESO")->visible());
            if (!c.abaVivo) return;
            abaPesoVivo(d);
            EXPECT_EQ(ids(d), c.vivo);
            EXPECT_FALSE(g.columnByField("CLASSIFICACAO")->visible());
            EXPECT_TRUE(g.columnByField("DESCONTO_PESO")->visible());
            // Every insert is refused without a word.
            const int mensagens = messages.count();
            // Refused inserts raise Abort without a message; the count taken just before separates
            // this from messages shown earlier.
            EXPECT_THROW(d.Q_LoteAbatePreco->append(), ui::Abort);
            EXPECT_EQ(messages.count(), mensagens);
        });
    }
}

TEST_F(PrecosLoteTest, ComputedColumnsOfTheLines) {
    struct Caso {
        const char* nome;
        Linha l;
        double calculado;
    };
    // All three lines carry the 5 % discount on 300.00, which gives 285.00. The V bonus adds 2.00
    // and the P bonus adds 2 % of 300.00, or 6.00.
    Linha desconto{1};
    desconto.desconto = 5;
    Linha bonusV{2};
    bonusV.desconto = 5;
    bonusV.tipoBonus = Value("V");
    bonusV.valorBonus = 2;
    Linha bonusP{3};
    bonusP.desconto = 5;
    bonusP.tipoBonus = Value("P");
    bonusP.valorBonus = 2;
    const Caso casos[] = {
        {"5 % discount", desconto, 285.00},
        {"bonus V 2.00", bonusV, 287.00},
        {"bonus P 2", bonusP, 291.00},
    };
    ordemComLote();
    for (const Caso& c : casos) linha(c.l);
    for (const char* unidade : {"A", "KG"}) {
        SCOPED_TRACE(unidade);
        executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET unidade_compra = :u",
                {{"u", unidade}});
        altera(1, [&](Detalhe& d) {
            db::Query& q = *d.Q_LoteAbatePreco;
            // The total uses the adjusted price of 300.00, not the calculated one, so it is the
            // same for all three lines: 475 / 15 x 300 = 9,500.00 per arroba and 475 x 300 =
            // 142,500.00 per kilogram.
            const double total = std::string(unidade) == "A" ? 9500.00 : 142500.00;
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.nome);
                ASSERT_TRUE(q.locate("ID_LOTE_ABATE_PRECO", Value(c.l.id)));
                EXPECT_DOUBLE_EQ(q.fieldByName("UNITARIO_CALCULADO").asFloat(), c.calculado);
                EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL").asFloat(), total);
                EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_GERAL").asFloat(), 3 * total);
                // A third of the lot rounded to two places; three such lines add up to 99.99, and
                // no line absorbs the difference.
                EXPECT_DOUBLE_EQ(q.fieldByName("PERCENTUAL_TOTAL").asFloat(), 33.33);
                // The three lines share one species, so that species holds the whole total.
                EXPECT_DOUBLE_EQ(q.fieldByName("PERCENTUAL_ESPECIE").asFloat(), 100);
                EXPECT_EQ(q.fieldByName("QUANTIDADE_TOTAL").asInteger(), 30);
                EXPECT_EQ(q.fieldByName("ESPECIE PESAGEM").asString(), "BOI");
                EXPECT_EQ(q.fieldByName("TIPIFICACAO").asString(), "MAC");
                EXPECT_EQ(q.fieldByName("UNIDADE_DESCONTO").asString(), "%");
                // The class of these lines has a discount of 2, so reading 5 shows that the
                // typification's percent is the one displayed.
                EXPECT_DOUBLE_EQ(q.fieldByName("DESCONTO").asFloat(), 5) << "the typification's";
                EXPECT_DOUBLE_EQ(q.fieldByName("DESCONTO EFETUADO").asFloat(), 5);
            }
        });
    }
}

TEST_F(PrecosLoteTest, DeductionsOfTheLotFromItsSettlements) {
    ordemComLote();
    Linha l{1};
    l.unitario = 300;
    linha(l);
    insereAcerto(5, 1, 11, 1, 0, 77);
    // Without a WHERE clause this touches every settlement, so it has to run before the cancelled
    // one is inserted.
    executa("UPDATE zempo_pec.acerto SET valor_despesas = 100, valor_funrural = 200");
    insereAcerto(6, 1, 11, 1, 1);  // cancelled: counts for nothing
    // The cancelled settlement gets large amounts, so that counting it by mistake could not go
    // unnoticed.
    executa(
        "UPDATE zempo_pec.acerto SET valor_despesas = 999, valor_funrural = 999 "
        "WHERE id_acerto = 6");
    // All three tax rows belong to entry note 77, the one given to settlement 5. Under taxation
    // type 1, tax 5 supplies the IRRF of 30 and tax 11 the CSLL of 12; the 500 under type 2 must
    // stay out.
    for (const char* sql :
         {"INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
          "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
          "imposto_creditado) VALUES (1, 77, 1, 5, 30)",
          "INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
          "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
          "imposto_creditado) VALUES (2, 77, 1, 11, 12)",
          "INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
          "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
          "imposto_creditado) VALUES (3, 77, 2, 5, 500)"})
        executa(sql);
    altera(1, [&](Detalhe& d) {
        db::Query& q = *d.Q_LoteAbatePreco;
        ASSERT_FALSE(q.isEmpty());
        EXPECT_DOUBLE_EQ(q.fieldByName("DESPESAS").asFloat(), 100);
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_FUNRURAL").asFloat(), 200);
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_IRRF").asFloat(), 30);
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_CSLL").asFloat(), 12);
        // Every deduction comes off the gross value: 9,500 - 100 - 200 - 30 - 12 = 9,158, less the
        // advance, which is read from the dataset because the test does not set it.
        EXPECT_DOUBLE_EQ(
            q.fieldByName("VALOR_TOTAL_GERAL").asFloat(),
            9500 - 100 - q.fieldByName("VALOR_ADIANTAMENTO").asFloat() - 200 - 30 - 12);
    });
}

TEST_F(PrecosLoteTest, LotTotalsWithTheBonusProgramAndTheEuropeanUnionFlag) {
    struct Caso {
        const char* nome;
        int programa, participa, ue;
        double fidelidade, bonusUe, qualidade, liquido;
    };
    // 9,500.00 less 1.5 % Funrural (142.50): 9,357.50 on which the bonus percents apply.
    const Caso casos[] = {
        {"all on", 1, 1, 1, 187.15, 93.58, 93.58, 9731.81},
        {"property not qualified", 1, 1, 0, 187.15, 0, 93.58, 9638.23},
        {"order outside the programme", 1, 0, 1, 0, 0, 0, 9357.50},
        {"company without the programme", 0, 1, 1, 0, 0, 0, 9357.50},
    };
    ordemComLote();
    linha({1});
    // The quality bonus is the sum of weight, finish and age: 0.5 + 0.5 with a NULL age still
    // makes 1 %, so a missing part counts as zero.
    executa(
        "INSERT INTO zempo_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, "
        "bonus_fidelidade, bonus_ue, bonus_peso, bonus_acabamento, bonus_idade) VALUES "
        "(1, 101, 2, 1, 0.5, 0.5, NULL)");
    // Links the bonus record to lot 11, the lot whose totals are read below.
    executa(
        "INSERT INTO zempo_pec.bonus_pecuarista_lote (id_bonus_pecuarista, id_lote_abate) "
        "VALUES (1, 11)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET programa_bonus = :p",
                {{"p", c.programa}});
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET participa_programa_bonus = :p, "
            "aliquota_funrural = 1.5",
            {{"p", c.participa}});
        executa("UPDATE zempo_pec.lote_abate SET habilitado_ue = :u", {{"u", c.ue}});
        altera(1, [&](Detalhe& d) {
            db::Query& t = *d.Q_TotalLAPreco;
            ASSERT_FALSE(t.isEmpty());
            EXPECT_DOUBLE_EQ(t.fieldByName("TOTAL_GERAL").asFloat(), 9500);
            EXPECT_EQ(t.fieldByName("TOTAL_CABECAS").asInteger(), 10);
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_FUNRURAL").asFloat(), 142.5);
            EXPECT_DOUBLE_EQ(t.fieldByName("BONUS_FIDELIDADE").asFloat(), c.fidelidade);
            EXPECT_DOUBLE_EQ(t.fieldByName("BONUS_UE").asFloat(), c.bonusUe);
            EXPECT_DOUBLE_EQ(t.fieldByName("BONUS_QUALIDADE").asFloat(), c.qualidade);
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_LIQUIDO").asFloat(), c.liquido);
            // The labels are read after settling, whereas the dataset fields above can be read at
            // once.
            test::settle();
            EXPECT_EQ(d.DBTextValorBrutoLote->text(), "9.500,00");
            // Heads are counted: a whole number, not "10,00".
            EXPECT_EQ(d.DBTextCabecasLote->text(), "10");
        });
    }
}

// A settlement of two lots with 1.713,13 of Funrural, deducted on the lot panels (IMPRIME_INSS
// 1): shared in cents as the statements share it, the first lot taking the remainder (856,56
// and 856,57), so that the two panels add up to the settlement's Funrural and each panel's net
// value is its gross value less its share.
TEST_F(PrecosLoteTest, TheLotPanelsShareTheSettlementsFunruralByTheCent) {
    ordemComLote();
    insereLote(12, 1, 2);
    linha({1});
    // Redirects linha to the second lot, so each lot ends up with one equal line of 9,500.00 and
    // the two shares differ by just the odd cent.
    lote = 12;
    linha({2});
    insereAcerto(5, 1, 11, 1);
    executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (5, 12)");
    executa("UPDATE zempo_pec.acerto SET valor_funrural = 1713.13");
    executa("UPDATE zempo_pec.parametros SET imprime_inss = 1");
    const struct {
        int lote;
        double funrural;
        const char* texto;
    } casos[] = {{11, 856.56, "856,56"}, {12, 856.57, "856,57"}};
    // Accumulates what the panels show across both lots, so the sum is checked on displayed values
    // and not on the expected ones.
    double soma = 0;
    altera(1, [&](Detalhe& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.lote);
            // Moving the lot dataset makes Q_TotalLAPreco follow to that lot; the panel is settled
            // before its figures and text are read.
            ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", Value(c.lote)));
            test::settle();
            db::Query& t = *d.Q_TotalLAPreco;
            ASSERT_FALSE(t.isEmpty());
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_FUNRURAL").asFloat(), c.funrural);
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_LIQUIDO").asFloat(), 9500 - c.funrural);
            EXPECT_EQ(d.DBTextDescontoLote->text(), c.texto);
            soma += t.fieldByName("VALOR_FUNRURAL").asFloat();
        }
    });
    // Compared in whole cents, 85,656 + 85,657 = 171,313, so floating-point noise in the sum
    // cannot matter.
    EXPECT_EQ(std::llround(soma * 100), 171313);
}

// Where the text of a label stands: the window's row of its baseline (as the label draws it,
// aligned in its contents).
double linhaDeBase(const QLabel& l) {
    const QRect c = l.contentsRect();
    const QFontMetricsF fm(l.font());
    // Top alignment is the fallback when neither of the flags below is set.
    double topo = c.top();
    if (l.alignment().testFlag(Qt::AlignVCenter))
        topo += (c.height() - fm.height()) / 2;
    else if (l.alignment().testFlag(Qt::AlignBottom))
        topo = c.bottom() + 1 - fm.height();
    // Mapped to window coordinates, so labels with different parents can be compared, and kept as
    // a double so that half pixels from the centring are not lost.
    return l.mapTo(l.window(), QPoint(0, 0)).y() + topo + fm.ascent();
}

// Each total under the lot's lines reads on one line with its caption: the value's baseline is
// the caption's (the caption is the label just left of it).
TEST_F(PrecosLoteTest, LotTotalsStandOnTheirCaptionsLine) {
    ordemComLote();
    linha({1});
    altera(1, [&](Detalhe& d) {
        // The totals sit on this page, so it is made active and its change handler run before any
        // geometry is measured.
        d.PageControl2->setActivePage(d.TabSheet12);
        d.PageControl2Change(d.PageControl2);
        test::settle();
        int pares = 0;
        for (ui::DBText* valor : d.pnlTotalLAPreco->findChildren<ui::DBText*>()) {
            SCOPED_TRACE(valor->objectName().toStdString());
            const QLabel* legenda = nullptr;
            for (const ui::Label* l : d.pnlTotalLAPreco->findChildren<ui::Label*>()) {
                // A DBText is itself a Label and turns up in this search, so the values are
                // skipped and only captions compete. Of the labels to the left of the value, the
                // one with the largest x is the nearest.
                if (qobject_cast<const ui::DBText*>(l) || l->x() >= valor->x()) continue;
                if (!legenda || l->x() > legenda->x()) legenda = l;
            }
            ASSERT_NE(legenda, nullptr);
            EXPECT_FALSE(valor->text().isEmpty());
            EXPECT_NEAR(linhaDeBase(*valor), linhaDeBase(*legenda), 0.5)
                << "\"" << valor->text().toStdString() << "\" beside \""
                << legenda->text().toStdString() << "\"";
            ++pares;
        }
        // Guards against the loop finding no values and passing without having compared anything.
        EXPECT_EQ(pares, 6);
        const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_lot_prices";
        QDir().mkpath(pasta);
        EXPECT_TRUE(test::writeScreenshot(d, pasta + "/totais_lote.png"));
    });
}

// ---------------------------------------------------------------- posting a line

TEST_F(PrecosLoteTest, APostIsRefusedForALotReleasedAfterTheGridOpened) {
    ordemComLote();
    linha({1});
    altera(1, [&](Detalhe& d) {
        // Another workstation releases the lot.
        executa(
            "UPDATE zempo_pec.lote_abate SET data_liberacao_fat_wf = SYSDATE "
            "WHERE id_lote_abate = 11");
        edita(d, 1);
        d.Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").setAsFloat(333);
        EXPECT_FALSE(posta(d));
        ASSERT_GE(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(
            "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado"));
        // A released lot cannot be corrected by retyping, so this refusal drops the edit and the
        // price returns from 333 to 300. The quantity cap and the missing reason leave the line in
        // edit instead.
        EXPECT_EQ(d.Q_LoteAbatePreco->state(), db::DataSetState::Browse) << "edit cancelled";
        EXPECT_DOUBLE_EQ(d.Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").asFloat(), 300);
    });
    EXPECT_DOUBLE_EQ(
        valor("SELECT valor_unitario FROM zempo_pec.lote_abate_preco WHERE id_lote_abate_preco = 1")
            .asFloat(),
        300);
}

TEST_F(PrecosLoteTest, ASpeciesChangeReadsTheItemsPriceAndIsWrittenAtOnce) {
    ordemComLote();
    linha({1});
    altera(1, [&](Detalhe& d) {
        edita(d, 1);
        db::Query& q = *d.Q_LoteAbatePreco;
        q.fieldByName("ID_ESPECIE_GADO_NOTA").setAsInteger(2);
        // The typed zero must not survive: changing the species replaces both prices from the item
        // of the new species.
        q.fieldByName("VALOR_UNITARIO").setAsFloat(0);
        EXPECT_TRUE(posta(d));
        // No cached update may be left, since this change goes to the table with the post and does
        // not wait for the order to be saved.
        EXPECT_FALSE(q.updatesPending());
        // 310.00 of the VACA item, less the typification's 5 %.
    });
    // The negotiated price becomes the VACA item's 310, and the adjusted one is 310 less 5 %, or
    // 294.50.
    for (const auto& [coluna, esperado] :
         std::vector<std::pair<std::string, double>>{{"valor_unitario_original", 310},
                                                     {"valor_unitario", 294.5},
                                                     {"id_especie_gado_nota", 2}})
        EXPECT_DOUBLE_EQ(valor("SELECT " + coluna +
                               " FROM zempo_pec.lote_abate_preco WHERE id_lote_abate_preco = 1")
                             .asFloat(),
                         esperado)
            << coluna;
}

TEST_F(PrecosLoteTest, ItemsAreMarkedWhenTheAdjustedPricePassesTheCalculatedOne) {
    struct Caso {
        const char* nome;
        int validar, liberacao;
        const char* metodo;
        double unitario;
        Value precoLiberado;  // a release row of the line
        bool marca;
    };
    // The calculated price is 285.00, so 290 passes it and 285 does not. A release row of 295 or
    // of 286 prevents the marking alike, so its presence matters here, not whether it covers 290.
    // Without releases in use, method F still marks and method G does not.
    const Caso casos[] = {
        {"above, releases in use", 1, 1, "G", 290, {}, true},
        {"above, checked at the invoicing release", 1, 0, "F", 290, {}, true},
        {"above with a release row", 1, 1, "G", 290, Value(295), false},
        {"above with a lower release row", 1, 1, "G", 290, Value(286), false},
        {"not above", 1, 1, "G", 285, {}, false},
        {"quotas without releases", 1, 0, "G", 290, {}, false},
        {"no quota check", 0, 1, "G", 290, {}, false},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case works on an order of its own, whose number is also the line id, so marks left
        // by earlier cases cannot reach its count.
        ++ordem;
        ordemComLote(1, ordem);
        Linha l{ordem};
        l.desconto = 5;  // calculated 285.00
        l.unitario = 285;
        linha(l);
        if (!c.precoLiberado.isNull())
            executa(
                "INSERT INTO zempo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, "
                "id_lote_abate_preco, preco_liberado) VALUES (:o, :o, :p)",
                {{"o", ordem}, {"p", c.precoLiberado}});
        // The parameters are set before the form opens, and as there is no WHERE clause they
        // replace those of the previous case.
        executa(
            "UPDATE zempo_pec.parametro_ordem_compra_gado SET validar_cota_oc = :v, "
            "utiliza_liberacao_preco = :l, validar_cota_metodo = :m",
            {{"v", c.validar}, {"l", c.liberacao}, {"m", c.metodo}});
        altera(ordem, [&](Detalhe& d) {
            edita(d, ordem);
            d.Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").setAsFloat(c.unitario);
            EXPECT_TRUE(posta(d));
        });
        // Marking reaches both items of the order, the VACA one included, although the line is of
        // the first species; the outcome is therefore two or none.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_pec.item_ordem_compra_gado "
                        "WHERE situacao = 'A' AND id_ordem_compra_gado = :o",
                        {{"o", ordem}})
                      .asInteger(),
                  c.marca ? 2 : 0);
    }
}

TEST_F(PrecosLoteTest, TheQuantityCapRefusesWithTheFocusOnTheInvoiceQuantity) {
    ordemComLote();
    linha({1});
    linha({2});
    altera(1, [&](Detalhe& d) {
        edita(d, 1);
        db::Query& q = *d.Q_LoteAbatePreco;
        // One head more than the ten that the line weighed.
        q.fieldByName("QUANTIDADE_ACERTO").setAsInteger(11);
        EXPECT_FALSE(posta(d));
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.last().text, "Quantidade maior que a permitida! ");
        // The refusal keeps the edit open, unlike that of a released lot, so the user can correct
        // the number in place.
        EXPECT_EQ(q.state(), db::DataSetState::Edit);
        // The focus must land on the offending column, so that the correction can be typed
        // straight away.
        ui::GridColumn* c = d.cxGrid1DBBandedTableView1->selectedColumn();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->fieldName(), "QUANTIDADE_ACERTO");
        // Within the weighed heads the post goes through.
        q.fieldByName("QUANTIDADE_ACERTO").setAsInteger(9);
        // The corrected value is posted from the same edit, showing that a refused post leaves the
        // dataset usable.
        EXPECT_TRUE(posta(d));
    });
    EXPECT_EQ(valor("SELECT quantidade_acerto FROM zempo_pec.lote_abate_preco "
                    "WHERE id_lote_abate_preco = 1")
                  .asInteger(),
              9);
}

// The net weight of a carcass line recomputed from its weighings (as the grid's cell handlers
// do): a line settling 3 heads with only 2 weighings of its class, typification and quality
// settles those 2 (577 kg), after a warning; with 3 weighings it keeps its 3 heads (862,5 kg).
TEST_F(PrecosLoteTest, ARecomputeSettlesNoMoreHeadsThanTheLineHasWeighings) {
    struct Caso {
        const char* nome;
        int pesagens;
        int cabecas;
        double liquido;
        bool aviso;
    };
    const Caso casos[] = {{"two weighings", 2, 2, 577, true},
                          {"three weighings", 3, 3, 862.5, false}};
    ordemComLote();
    // A typification without discount: the line nets what it weighs.
    executa("UPDATE zempo_pec.tipificacao_gado SET desconto = 0");
    Linha l{1};
    l.quantidade = 3;
    l.peso = 862.5;
    l.liquido = 862.5;
    linha(l);
    // Each pair is the two halves of one carcass: 285.5, 287.5 and 289.5 kg, together 862.5.
    const double pesos[][2] = {{143.5, 142}, {144.5, 143}, {145.5, 144}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Weighings of the previous case would raise the number of heads available to this one.
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        for (int i = 0; i < c.pesagens; ++i)
            executa(
                "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
                "id_especie_gado, peso1, peso2, id_classificacao_pesagem, id_tipificacao_gado, "
                "id_qualidade_carcaca) VALUES (:id, 11, 1, :p1, :p2, 1, 1, 1)",
                {{"id", 1003 - i}, {"p1", pesos[2 - i][0]}, {"p2", pesos[2 - i][1]}});
        // The insert above takes the pairs from the last to the first, so two weighings give 289.5
        // + 287.5 = 577. Messages are cleared to let the count below start from zero.
        messages.clear();
        altera(1, [&](Detalhe& d) {
            edita(d, 1);
            // Works on the current line and writes into its fields, so the line has to be in edit
            // first.
            d.AtualizaPesoLiquido();
            db::Query& q = *d.Q_LoteAbatePreco;
            EXPECT_EQ(q.fieldByName("QUANTIDADE_ACERTO").asInteger(), c.cabecas);
            EXPECT_DOUBLE_EQ(q.fieldByName("PESO_LIQUIDO").asFloat(), c.liquido);
            if (c.aviso) {
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().text,
                          "Quantidade maior que a permitida! \rExiste(m) 2 pesagem(ns) com a "
                          "classificação, tipificação e qualidade desta linha: a quantidade do "
                          "acerto passa a 2.");
            } else {
                EXPECT_EQ(messages.count(), 0);
            }
            // Dropping the edit keeps the table at 3 heads, so the next case starts from the same
            // line.
            q.cancel();
        });
    }
}

TEST_F(PrecosLoteTest, ACancelledReasonKeepsTheLineInEdit) {
    ordemComLote();
    linha({1});
    // With this parameter on, a price change has to be justified before the line can be posted.
    executa("UPDATE zempo_pec.parametros SET utiliza_motivo_reclassificacao = 1");
    executa(
        "INSERT INTO zempo_pec.motivo_reclassificacao (id_motivo_reclassificacao, descricao) "
        "VALUES (1, 'ERRO DE CLASSIFICACAO')");
    altera(1, [&](Detalhe& d) {
        edita(d, 1);
        d.Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").setAsFloat(305);
        bool perguntou = false;
        // The handler gives no reason, which is the case under test; the flag proves that the
        // question was really asked and that the refusal did not come from elsewhere.
        modal.next([&](ui::Form& f) {
            perguntou = true;
            EXPECT_EQ(f.windowTitle(), "Justificativa");
        });
        EXPECT_FALSE(posta(d));
        EXPECT_TRUE(perguntou);
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.last().text,
                  "Para alterar o Valor unitário, é necessário informar a Justificativa! ");
        EXPECT_EQ(d.Q_LoteAbatePreco->state(), db::DataSetState::Edit);
        // The typed price stays in the open edit so the user can post again with a reason, while
        // the table still holds 300.
        EXPECT_DOUBLE_EQ(d.Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").asFloat(), 305);
        d.Q_LoteAbatePreco->cancel();
    });
    EXPECT_DOUBLE_EQ(
        valor("SELECT valor_unitario FROM zempo_pec.lote_abate_preco WHERE id_lote_abate_preco = 1")
            .asFloat(),
        300);
}

// ---------------------------------------------------------------- login and editing rules

TEST_F(PrecosLoteTest, TheLoginOpensTheLineByTheRulesAndEveryScrollAppliesThemAgain) {
    ordemComLote(0);
    linha({1, "V"});
    Linha condenada{2, "V"};
    // Marks the line as a condemnation line, which on a live order closes the settlement columns.
    condenada.condenacao = Value(1);
    linha(condenada);
    altera(1, [&](Detalhe& d) {
        ui::DataGrid& g = *d.cxGrid1DBBandedTableView1;
        // After the login this also requires every inspected column to be focusable exactly when
        // it is editable, so the cursor cannot rest on a closed cell.
        auto editavel = [&](const char* campo) {
            ui::GridColumn* c = g.columnByField(campo);
            if (d.login_alteracao_LoteAbatePreco) {
                EXPECT_EQ(c->editable(), c->focusable()) << campo;
            }
            return c->editable();
        };
        EXPECT_FALSE(editavel("VALOR_UNITARIO")) << "read-only before the login";
        // Enabled by hand, so the test does not depend on the conditions under which the form
        // enables the button.
        d.SpeedButton1->setEnabled(true);
        // Queued before the click, because the click opens the login dialog; the password is that
        // of the session user.
        modal.next([&](ui::Form& f) {
            test::typeInto(test::findControl<QWidget>(&f, "Edit2"), "senha1");
            test::clickButton(&f, "B_Ok");
        });
        d.SpeedButton1Click(d.SpeedButton1);
        EXPECT_TRUE(d.login_alteracao_LoteAbatePreco);
        db::Query& q = *d.Q_LoteAbatePreco;
        // The login goes further than unlocking columns: it puts the current line into edit.
        EXPECT_EQ(q.state(), db::DataSetState::Edit);
        // The live tab of a live-weight order is the one the login opens.
        EXPECT_EQ(d.PageControlPrecosLote->activePage(), d.tabPrecosPesoVivo);
        EXPECT_TRUE(editavel("VALOR_UNITARIO"));
        EXPECT_TRUE(editavel("QUANTIDADE_ACERTO"));
        EXPECT_TRUE(editavel("CLASSIFICACAO"));
        EXPECT_FALSE(editavel("TOTAL"));
        q.cancel();
        q.next();
        ASSERT_EQ(q.fieldByName("ID_LOTE_ABATE_PRECO").asInteger(), 2);
        EXPECT_FALSE(editavel("QUANTIDADE_ACERTO")) << "a condemnation line";
        EXPECT_FALSE(editavel("DESCONTO EFETUADO"));
        EXPECT_FALSE(editavel("CLASSIFICACAO"));
        // Condemnation closes heads, discount and class but not the price, matching the rule table
        // for a live order.
        EXPECT_TRUE(editavel("VALOR_UNITARIO"));
    });
}

// ---------------------------------------------------------------- the grid's search buttons

TEST_F(PrecosLoteTest, TheCellButtonsActOnlyWhereTheCellIsEditable) {
    ordemComLote(0);
    linha({1, "V"});
    altera(1, [&](Detalhe& d) {
        abaPesoVivo(d);
        test::settle();
        ui::DataGrid& g = *d.cxGrid1DBBandedTableView1;
        ui::GridColumn* qualidade = g.columnByField("DESCRICAO");
        qualidade->setVisible(true);
        int chamadas = 0;
        // Replaces the column's own handler with a counter, so no search dialog opens and the test
        // sees whether the click got through.
        qualidade->onButtonClick = [&](ui::GridColumn&, int) { ++chamadas; };
        EXPECT_FALSE(g.clickCellButton(0, qualidade->index())) << "not editable yet";
        // Both are set by hand, without the login, to isolate the click from the editing rules:
        // the dataset is in edit and the column is editable.
        d.Q_LoteAbatePreco->edit();
        qualidade->setEditable(true);
        EXPECT_TRUE(g.clickCellButton(0, qualidade->index()));
        EXPECT_EQ(chamadas, 1);
        EXPECT_FALSE(g.clickCellButton(0, g.columnByField("PESO")->index())) << "no button";
        d.Q_LoteAbatePreco->cancel();
    });
}

// ---------------------------------------------------------------- the order's live weight

TEST_F(PrecosLoteTest, LiveWeightFiguresOfTheOrder) {
    ordemComLote(0);
    // The scale's net weight, from which the travel loss is worked out.
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET peso_liquido_balancao = 4900 "
        "WHERE id_ordem_compra_gado = 1");
    struct Caso {
        const char* nome;
        bool pesagens;
        double pesoOrigem, rendimentoReal, quebraViagem, quebraSobra;
    };
    // With 5,000 kg at origin the real yield is 2,450 / 5,000 = 49 %. The travel loss per head is
    // (5,000 - 4,900) / 10 = 10, and the difference to the negotiated yield is (5,000 x 0.53 -
    // 2,450) / 10 = 20. Rounding 0.525 to the even 0.52 would give 15. With no origin weight the
    // yield is 0 instead of a division by zero, and both losses turn negative.
    const Caso casos[] = {
        // 10 carcasses of 245 kg: 2,450 kg; r = round(52.5 / 100, 2) = 0.53 (database rounding).
        {"with weighings", true, 5000, 49.0, 10.0, 20.0},
        {"no origin weight", true, 0, 0, -490.0, -245.0},
        {"no weighing", false, 5000, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The number of carcasses is the divisor of the per-head figures, so rows left by an
        // earlier case would distort them.
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        if (c.pesagens)
            for (int i = 1; i <= 10; ++i)
                executa(
                    "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, "
                    "id_lote_abate, peso1, peso2) VALUES (:i, 11, 120, 125)",
                    {{"i", i}});
        altera(1, [&](Detalhe& d) {
            db::Query& o = *d.MainTable;
            // The order may already be in edit when the form opens, so an edit is started only if
            // needed.
            if (!o.isEditing()) o.edit();
            o.fieldByName("PESO_ORIGEM").setAsFloat(c.pesoOrigem);
            o.fieldByName("RENDIMENTO_NEGOCIADO").setAsFloat(52.5);
            d.AtualizaNegociacaoPesoVivo();
            // The recalculation writes its figures into the open edit and must not post the order
            // itself.
            EXPECT_TRUE(o.isEditing());
            EXPECT_DOUBLE_EQ(o.fieldByName("RENDIMENTO_REAL").asFloat(), c.rendimentoReal);
            EXPECT_DOUBLE_EQ(o.fieldByName("QUEBRA_PESO_VIAGEM_CB").asFloat(), c.quebraViagem);
            EXPECT_DOUBLE_EQ(o.fieldByName("QUEBRA_SOBRA_CB").asFloat(), c.quebraSobra);
            // Without weighings even the stored 4,900 is reset to zero within the edit.
            EXPECT_DOUBLE_EQ(o.fieldByName("PESO_LIQUIDO_BALANCAO").asFloat(),
                             c.pesagens ? 4900 : 0);
            // Cancelling keeps the table at 4,900, the value that the next case starts from.
            o.cancel();
        });
    }
}

// ---------------------------------------------------------------- screenshot

TEST_F(PrecosLoteTest, ScreenshotOfThePriceGrid) {
    ordemComLote();
    linha({1});
    // The second line has approval status R and its own discount, so the image shows it beside a
    // plain line.
    Linha recusada{2};
    recusada.situacaoAprovacao = Value("R");
    recusada.desconto = 5;
    linha(recusada);
    altera(1, [&](Detalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        d.PageControl2Change(d.PageControl2);
        test::settle();
        ui::DataGrid& g = *d.cxGrid1DBBandedTableView1;
        // The footers add up both lines, the R one included: 2 x 500 gross and 2 x 475 net.
        EXPECT_EQ(g.footerText(g.columnByField("PESO")->index()), "1.000,00");
        EXPECT_EQ(g.footerText(g.columnByField("PESO_LIQUIDO")->index()), "950,00");
        const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_lot_prices";
        QDir().mkpath(pasta);
        EXPECT_TRUE(test::writeScreenshot(d, pasta + "/precos_lote.png"));
    });
}

}  // namespace
}  // namespace zempo::lista_oc_test
