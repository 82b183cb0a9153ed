// The futures-market negotiation box of the order detail: the situation coloured by the
// answer with the refusal's justification, an answered negotiation kept when the box is ticked
// again, a restart as pending after unticking, and the box only for companies that accept such
// negotiations.
#include <gtest/gtest.h>

#include <QColor>
#include <string>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using test::clickButton;

// Opens the order detail on orders whose futures columns were stored beforehand, and checks what
// the form shows and what its check box does to the record. insereNegociacao() writes the row,
// altera() opens the detail on it and hands the form to the test's lambda, and clicks on the box
// then change the dataset and the visibility of the label and justification together. campo()
// reads the values being edited, while valor() reads what the database holds after a save. The
// colours stand for the answers: green accepted, red refused, yellow pending.
const QColor kVerde(158, 189, 121);
const QColor kVermelho(189, 113, 118);
// Also expected when no situation is stored, since an unanswered negotiation counts as pending.
const QColor kAmarelo(255, 244, 147);

// The columns a negotiation starts and empties.
constexpr const char* kCampos[] = {"SITUACAO_NEGOCIACAO_M_FUTURO", "DESCR_SIT_NEGOCIACAO_M_FUTURO",
                                   "RESPOSTA_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"};

class MercadoFuturoTest : public DetalheOrdemCompraTest {
protected:
    // Acceptance is switched on for each test by default; the test of the hidden box turns it off
    // again before opening the detail.
    MercadoFuturoTest() { aceite(1); }

    void aceite(int valor) {
        // There is no WHERE, so the setting changes in every parameter row.
        executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET aceite_negociacao_futura = :v",
                {{"v", valor}});
    }
    // A pending order of line 1 with its futures columns as stored.
    void insereNegociacao(int id, int futura, const Value& situacao, const Value& resposta = {},
                          const Value& justificativa = {}) {
        // The row has to exist before the UPDATE below can fill its futures columns. An answer
        // date or justification left out is stored as NULL.
        insere({id, "PE"});
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET negociacao_mercado_futuro = :f, "
            "situacao_negociacao_m_futuro = :s, resposta_negociacao_m_futuro = :r, "
            "justifica_recusa_negociacao = :j WHERE id_ordem_compra_gado = :id",
            {{"f", futura}, {"s", situacao}, {"r", resposta}, {"j", justificativa}, {"id", id}});
    }
    // Reads the open form's dataset, so it sees changes that have not been saved.
    static Value campo(TF_OrdemCompraDetalhe& d, const char* nome) {
        return d.MainTable->fieldByName(nome).value();
    }
    static bool visivel(const QWidget* w) { return ui::visibleFlag(w); }
    // Leaves the detail without saving what the test changed.
    static void descarta(TF_OrdemCompraDetalhe& d) {
        // Cancels just when an edit is open, so it can be called whether or not the click started
        // one.
        if (d.MainTable->isEditing()) d.MainTable->cancel();
    }
};

TEST_F(MercadoFuturoTest, ShownNegotiationIsColouredByItsAnswer) {
    // The second row differs from the first in its NULL situation and must look the same. In the
    // last row the colour and description are placeholders, since nothing is shown to compare them
    // with.
    const struct {
        const char* nome;
        int futura;
        Value situacao;
        const char* justificativa;
        bool mostra;  // label and justification shown
        QColor cor;
        const char* descricao;
    } casos[] = {
        {"pending", 1, "P", "", true, kAmarelo, "Pendente"},
        {"never answered", 1, Value(), "", true, kAmarelo, "Pendente"},
        {"accepted", 1, "A", "", true, kVerde, "Aceita - "},
        {"refused", 1, "R", "PRECO ACIMA DA TABELA", true, kVermelho, "Recusada - "},
        {"not a futures order", 0, Value(), "", false, QColor(), ""},
    };
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Dates are day numbers with the time as a fraction, so hoje - 1 + 0.5 is yesterday at
        // noon. Each case has its own order, 1 to 5, and an empty justification is stored as NULL.
        insereNegociacao(++id, c.futura, c.situacao, Value::date(hoje - 1 + 0.5),
                         *c.justificativa ? Value(c.justificativa) : Value());
        altera(id, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(visivel(d.gbNegociacaoMercadoFuturo));
            EXPECT_EQ(d.ckbNegociacaoMercadoFuturo->isChecked(), c.futura == 1);
            EXPECT_EQ(visivel(d.txtDescricaoSituacaoMercadoFuturo), c.mostra);
            EXPECT_EQ(visivel(d.edtJustificativaMercadoFuturo), c.mostra);
            EXPECT_TRUE(d.edtJustificativaMercadoFuturo->readOnly());
            // Text and colour are compared for the shown cases alone; the justification stored as
            // NULL must appear as empty text.
            if (c.mostra) {
                EXPECT_EQ(d.txtDescricaoSituacaoMercadoFuturo->color(), c.cor);
                // Just the beginning is compared, because the accepted and refused descriptions go
                // on after the dash.
                EXPECT_TRUE(d.txtDescricaoSituacaoMercadoFuturo->text().startsWith(c.descricao))
                    << d.txtDescricaoSituacaoMercadoFuturo->text().toStdString();
                EXPECT_EQ(d.edtJustificativaMercadoFuturo->text(), QString(c.justificativa));
            }
            // Showing the answer changes nothing of the negotiation.
            for (const char* f : kCampos)
                EXPECT_FALSE(d.MainTable->fieldByName(f).isModified()) << f;
        });
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(MercadoFuturoTest, BoxHiddenWhenTheCompanyDoesNotAcceptFuturesNegotiations) {
    aceite(0);
    // The order itself holds an accepted negotiation, so it is the company's setting that hides
    // the box.
    insereNegociacao(1, 1, "A", Value::date(hoje));
    altera(1,
           [&](TF_OrdemCompraDetalhe& d) { EXPECT_FALSE(visivel(d.gbNegociacaoMercadoFuturo)); });
}

TEST_F(MercadoFuturoTest, TickingKeepsAnAnswerAlreadyGiven) {
    // The quarter day (06:00) gives the date a time part, so the comparison below would notice an
    // answer rounded to the day or replaced by the current time.
    const Value resposta = Value::date(hoje - 2 + 0.25);
    // The order is not marked as a futures order but still carries an answer, the state in which
    // ticking must keep what is there.
    insereNegociacao(1, 0, "A", resposta);
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(visivel(d.txtDescricaoSituacaoMercadoFuturo));
        // The click runs the box's own handler, which is what sets the flag and shows the label.
        ASSERT_TRUE(clickButton(&d, "ckbNegociacaoMercadoFuturo"));
        EXPECT_EQ(campo(d, "NEGOCIACAO_MERCADO_FUTURO").asInteger(), 1);
        EXPECT_EQ(campo(d, "SITUACAO_NEGOCIACAO_M_FUTURO").asString(), "A");
        EXPECT_EQ(campo(d, "RESPOSTA_NEGOCIACAO_M_FUTURO").asFloat(), resposta.asFloat());
        EXPECT_TRUE(visivel(d.txtDescricaoSituacaoMercadoFuturo));
        EXPECT_TRUE(visivel(d.edtJustificativaMercadoFuturo));
        EXPECT_EQ(d.txtDescricaoSituacaoMercadoFuturo->color(), kVerde);
        descarta(d);
    });
}

TEST_F(MercadoFuturoTest, UntickingEmptiesTheNegotiationAndTickingRestartsItPending) {
    insereNegociacao(1, 1, "R", Value::date(hoje - 1), "PRAZO CURTO");
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(clickButton(&d, "ckbNegociacaoMercadoFuturo"));
        EXPECT_EQ(campo(d, "NEGOCIACAO_MERCADO_FUTURO").asInteger(), 0);
        // The situation is emptied along with the answer. That is why the next tick starts over,
        // while a tick on an order that still has its situation keeps it.
        for (const char* f : kCampos) EXPECT_TRUE(campo(d, f).isNull()) << f;
        EXPECT_FALSE(visivel(d.txtDescricaoSituacaoMercadoFuturo));
        EXPECT_FALSE(visivel(d.edtJustificativaMercadoFuturo));

        // Clicked again on the same open form, so it works on the columns just emptied and not on
        // the stored refusal.
        ASSERT_TRUE(clickButton(&d, "ckbNegociacaoMercadoFuturo"));
        EXPECT_EQ(campo(d, "SITUACAO_NEGOCIACAO_M_FUTURO").asString(), "P");
        // Compared as the whole text: a pending negotiation has no dash or further detail, unlike
        // an answered one.
        EXPECT_EQ(campo(d, "DESCR_SIT_NEGOCIACAO_M_FUTURO").asString(), "Pendente");
        EXPECT_TRUE(campo(d, "RESPOSTA_NEGOCIACAO_M_FUTURO").isNull());
        EXPECT_TRUE(campo(d, "JUSTIFICA_RECUSA_NEGOCIACAO").isNull());
        EXPECT_TRUE(visivel(d.txtDescricaoSituacaoMercadoFuturo));
        EXPECT_TRUE(visivel(d.edtJustificativaMercadoFuturo));
        EXPECT_EQ(d.txtDescricaoSituacaoMercadoFuturo->text(), "Pendente");
        EXPECT_EQ(d.txtDescricaoSituacaoMercadoFuturo->color(), kAmarelo);
        EXPECT_EQ(d.edtJustificativaMercadoFuturo->text(), "");
        // Saved this time, so that the query after the form closes reads the new values. It
        // expects 1/P/-/-, where NVL turns each NULL into a dash; without it a NULL would simply
        // vanish from the joined text.
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    // An empty list shows that neither the clicks nor the save raised a message.
    EXPECT_EQ(messages.texts(), QStringList());
    // The restarted negotiation is what the order stores.
    EXPECT_EQ(valor("SELECT negociacao_mercado_futuro || '/' || situacao_negociacao_m_futuro || "
                    "'/' || NVL(TO_CHAR(resposta_negociacao_m_futuro, 'dd/mm/yyyy'), '-') || "
                    "'/' || NVL(justifica_recusa_negociacao, '-') "
                    "FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1")
                  .asString(),
              "1/P/-/-");
}

}  // namespace
}  // namespace zempo::lista_oc_test
