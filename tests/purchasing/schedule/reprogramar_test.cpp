// Rescheduling an order: the checks of the new dates and of the order (slaughter
// started, accepted futures negotiation, then the company's slaughter window where it has
// one), the payment forms' due dates moved with the slaughter date, the block that changes
// nothing when it fails and leaves replication mode off, and the list read again after the
// dialog however it ends.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QMouseEvent>
#include <optional>
#include <string>

#include "platform/db/format.h"
#include "platform/ui/planner.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraReprogramar.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;

class Reprogramar : public ListaOrdemCompraTest {
protected:
    Reprogramar() {
        executa(
            "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
            "VALUES (30, '30 DIAS', 30)");
        executa(
            "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
            "VALUES (1, 'A VISTA', NULL)");
    }
    void executa(const std::string& sql, const db::Binds& b = {}) { session->execute(sql, b); }
    double data(const std::string& sql, const db::Binds& b = {}) {
        return session->selectValue(sql, b).asFloat();
    }
    // Opens the dialog on the order, types the dates (none: left empty), presses
    // "&Reprogramar" and answers the question with Yes when it comes.
    ui::FormPtr<TF_OrdemCompraReprogramar> reprograma(int ordem, std::optional<int> abate,
                                                      std::optional<int> embarque,
                                                      bool pergunta = true) {
        auto d = ui::make<TF_OrdemCompraReprogramar>(nullptr, ordem);
        test::showForm(*d);
        if (abate) d->edtDataAbate->setDate(hoje + *abate);
        if (embarque) d->edtDataEmbarque->setDate(hoje + *embarque);
        if (pergunta) messages.answerWhen("Deseja mover a ordem de compra", ui::MessageButton::Yes);
        EXPECT_TRUE(test::clickButton(d.get(), "btnReprogramar"));
        return d;
    }
    int64_t modoReplicacao() {
        return session->packageVariable("zempo.pkg_rpl.g_replication_mode").asInteger();
    }
    std::string dia(double d) { return db::formatDateTime("dd/mm/yyyy", d); }
};

TEST_F(Reprogramar, ChecksAsATable) {
    const std::string janela =
        "A Data do Abate deve estar entre: " + dia(hoje - 30) + " A " + dia(hoje + 30);
    const struct {
        const char* nome;
        std::string situacao;
        std::optional<int> abate, embarque;
        int abateIniciado;     // a slaughter registration on a lot of the order
        int aceite;            // the company uses the supplier's futures acceptance
        const char* futuro;    // futures state; nullptr: no futures negotiation
        std::string mensagem;  // empty: moved
    } casos[] = {
        {"today", "PE", 0, 0, 0, 0, nullptr, ""},
        {"shipping after slaughter is not compared", "PE", 2, 5, 0, 0, nullptr, ""},
        {"yesterday", "PE", -1, 0, 0, 0, nullptr,
         "A Nova Data de Abate não pode ser menor que HOJE!"},
        {"no slaughter date", "PE", std::nullopt, 0, 0, 0, nullptr,
         "É obrigatório informar a Nova Data de Abate!"},
        {"no shipping date", "PE", 1, std::nullopt, 0, 0, nullptr,
         "É obrigatório informar a Data Embarque!"},
        {"shipping yesterday", "PE", 1, -1, 0, 0, nullptr,
         "A Data Embarque não pode ser menor que HOJE!"},
        {"last day of the window", "PE", 30, 0, 0, 0, nullptr, ""},
        {"past the window", "PE", 31, 0, 0, 0, nullptr, janela},
        {"slaughter started", "AP", 1, 0, 1, 0, nullptr,
         "Operação não permitida! O Abate da Ordem de Compra já foi iniciado!"},
        {"futures accepted, company uses acceptance", "PE", 1, 0, 0, 1, "A",
         "Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!"},
        {"futures accepted, no acceptance in use", "PE", 1, 0, 0, 0, "A", ""},
        {"futures pending", "PE", 1, 0, 0, 1, "P", ""},
        {"futures refused", "PE", 1, 0, 0, 1, "R", ""},
        {"cancelled order", "CA", 1, 0, 0, 1, nullptr, ""},
    };
    int id = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        insere({id, c.situacao, 3});
        executa(
            "UPDATE zempo_pec.parametro_ordem_compra_gado SET aceite_negociacao_futura = :a "
            "WHERE codigo_empresa = 1",
            {{"a", c.aceite}});
        if (c.futuro)
            executa(
                "UPDATE zempo_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1, "
                "situacao_negociacao_m_futuro = :s WHERE id_ordem_compra_gado = :o",
                {{"s", std::string(c.futuro)}, {"o", id}});
        if (c.abateIniciado) {
            executa(
                "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
                "sequencia, data) VALUES (:o, :o, 1, TRUNC(SYSDATE) + 3)",
                {{"o", id}});
            executa(
                "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) "
                "VALUES (:o, :o)",
                {{"o", id}});
            // The weighing registers the slaughter of its carcass.
            ASSERT_EQ(data("SELECT COUNT(*) FROM zempo_pec.registro_abate "
                           "WHERE id_lote_abate = :o",
                           {{"o", id}}),
                      1);
        }
        messages.clear();
        auto d = reprograma(id, c.abate, c.embarque, c.mensagem.empty());
        const double abate = data(
            "SELECT data_abate FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o",
            {{"o", id}});
        if (c.mensagem.empty()) {
            EXPECT_EQ(abate, hoje + *c.abate);
            EXPECT_EQ(data("SELECT data_embarque FROM zempo_pec.ordem_compra_gado "
                           "WHERE id_ordem_compra_gado = :o",
                           {{"o", id}}),
                      hoje + *c.embarque);
            EXPECT_EQ(d->modalResult(), ui::mrOk);
            EXPECT_EQ(messages.count(), 1);  // the question only
        } else {
            EXPECT_EQ(abate, hoje + 3);
            ASSERT_GE(messages.count(), 1);
            EXPECT_EQ(messages.last().text.toStdString(), c.mensagem);
            EXPECT_EQ(messages.last().type, ui::MessageType::Error);
            EXPECT_TRUE(d->isVisible());
            messages.clear();
        }
    }
}

// The company's slaughter window is checked last, and only where the company has one: no
// number of days, or no parameter row at all, applies no window; a configured one names both
// of its dates; an order whose slaughter started hears that first, also outside the window.
TEST_F(Reprogramar, TheSlaughterWindowOnlyWhereConfiguredAndAfterTheOtherChecks) {
    const struct {
        const char* nome;
        const char* parametros;  // the company's parameter row as it is set up
        int abate;               // days from today
        bool abateIniciado;
        std::string mensagem;  // empty: moved
    } casos[] = {
        {"no number of days", "UPDATE zempo_pec.parametros SET dias_limite_abate = NULL", 90, false,
         ""},
        {"no parameter row", "DELETE FROM zempo_pec.parametros WHERE codigo_empresa = 1", 90, false,
         ""},
        {"a window of ten days", "UPDATE zempo_pec.parametros SET dias_limite_abate = 10", 11,
         false, "A Data do Abate deve estar entre: " + dia(hoje - 10) + " A " + dia(hoje + 10)},
        {"started outside the window", "UPDATE zempo_pec.parametros SET dias_limite_abate = 10", 11,
         true, "Operação não permitida! O Abate da Ordem de Compra já foi iniciado!"},
        {"started without a window", "UPDATE zempo_pec.parametros SET dias_limite_abate = NULL", 90,
         true, "Operação não permitida! O Abate da Ordem de Compra já foi iniciado!"},
    };
    int id = 200;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        executa("DELETE FROM zempo_pec.parametros WHERE codigo_empresa = 1");
        executa(
            "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra, "
            "dias_limite_abate) VALUES (1, 1, 30)");
        executa(c.parametros);
        insere({id, "PE", 3});
        if (c.abateIniciado) {
            executa(
                "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
                "sequencia, data) VALUES (:o, :o, 1, TRUNC(SYSDATE) + 3)",
                {{"o", id}});
            executa(
                "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) "
                "VALUES (:o, :o)",
                {{"o", id}});
        }
        messages.clear();
        auto d = reprograma(id, c.abate, 0, c.mensagem.empty());
        const double abate = data(
            "SELECT data_abate FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o",
            {{"o", id}});
        if (c.mensagem.empty()) {
            EXPECT_EQ(abate, hoje + c.abate);
            EXPECT_EQ(d->modalResult(), ui::mrOk);
            EXPECT_EQ(messages.count(), 1);  // the question only
        } else {
            EXPECT_EQ(abate, hoje + 3);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text.toStdString(), c.mensagem);
            EXPECT_TRUE(d->isVisible());
        }
    }
}

TEST_F(Reprogramar, DueDatesFollowTheSlaughterDateAndLotsKeepTheirs) {
    insere({1, "FE", 2});
    const struct {
        int id;
        Value codigo;
        int dias;  // expected offset from the new slaughter date
    } formas[] = {{11, Value(30), 30}, {12, Value(1), 0}, {13, Value(99), 0}, {14, Value(), 0}};
    for (const auto& f : formas)
        executa(
            "INSERT INTO zempo_pec.forma_pagamento_ordem_compra "
            "(id_forma_pagamen_ordem_compra, id_ordem_compra_gado, codigo_forma_pagamento, "
            "porcentagem, data) VALUES (:i, 1, :c, 25, TRUNC(SYSDATE))",
            {{"i", f.id}, {"c", f.codigo}});
    executa(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, "
        "data) VALUES (7, 1, 1, TRUNC(SYSDATE) + 2)");
    auto d = reprograma(1, 5, 4);
    for (const auto& f : formas)
        EXPECT_EQ(data("SELECT data FROM zempo_pec.forma_pagamento_ordem_compra "
                       "WHERE id_forma_pagamen_ordem_compra = :i",
                       {{"i", f.id}}),
                  hoje + 5 + f.dias)
            << "payment form " << f.id;
    EXPECT_EQ(data("SELECT data FROM zempo_pec.lote_abate WHERE id_lote_abate = 7"), hoje + 2);
    EXPECT_EQ(modoReplicacao(), 0);
}

TEST_F(Reprogramar, AFailingBlockChangesNothingAndLeavesReplicationOff) {
    insere({1, "PE", 2});
    executa(
        "INSERT INTO zempo_pec.forma_pagamento_ordem_compra "
        "(id_forma_pagamen_ordem_compra, id_ordem_compra_gado, codigo_forma_pagamento, "
        "porcentagem, data) VALUES (11, 1, 30, 100, TRUNC(SYSDATE))");
    // The second update of the block is refused by the database.
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TEMP TRIGGER recusa BEFORE UPDATE ON "
                           "main.\"zempo_pec.forma_pagamento_ordem_compra\" "
                           "BEGIN SELECT RAISE(ABORT, 'vencimento recusado'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    auto d = reprograma(1, 5, 5);
    ASSERT_GE(messages.count(), 2);
    EXPECT_TRUE(messages.last().text.startsWith("Falha ao Reprogramar a Ordem de Compra!\rErro: "))
        << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("vencimento recusado"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(data("SELECT data_abate FROM zempo_pec.ordem_compra_gado "
                   "WHERE id_ordem_compra_gado = 1"),
              hoje + 2);
    EXPECT_EQ(data("SELECT data FROM zempo_pec.forma_pagamento_ordem_compra "
                   "WHERE id_forma_pagamen_ordem_compra = 11"),
              hoje);
    EXPECT_EQ(modoReplicacao(), 0);
}

// The dates typed as a clerk types them: a click in the middle of the empty "Nova Data de
// Abate" puts the caret at its start, so the digits make the whole date; a date that does not
// exist is refused in Portuguese, in the words of the module's date checks, and keeps the focus.
TEST_F(Reprogramar, DatesTypedFromAClickAndAWrongOneAnsweredInPortuguese) {
    insere({1, "PE", 2});
    auto d = ui::make<TF_OrdemCompraReprogramar>(nullptr, 1);
    test::showForm(*d);
    ui::DateEdit& abate = *d->edtDataAbate;
    ASSERT_EQ(abate.text(), "  /  /    ");
    const QPointF meio(abate.width() / 2.0, abate.height() / 2.0);
    abate.setFocus(Qt::MouseFocusReason);
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, meio, abate.mapToGlobal(meio), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&abate, &e);
    }
    test::typeText(QString::fromStdString(db::formatDateTime("ddmmyyyy", hoje + 6)));
    test::pressKey(Qt::Key_Tab);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(abate.date(), hoje + 6);
    ASSERT_EQ(test::focusedName(), "edtDataEmbarque");

    test::typeText("31022027");
    test::pressKey(Qt::Key_Tab);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QString::fromUtf8("Data Inválida! '31/02/2027'\nFormato válido : DD/MM/AAAA"));
    EXPECT_EQ(test::focusedName(), "edtDataEmbarque");

    test::typeText(QString::fromStdString(db::formatDateTime("ddmmyyyy", hoje + 5)));
    messages.answerWhen("Deseja mover a ordem de compra", ui::MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(d.get(), "btnReprogramar"));
    EXPECT_EQ(data("SELECT data_abate FROM zempo_pec.ordem_compra_gado WHERE "
                   "id_ordem_compra_gado = 1"),
              hoje + 6);
    EXPECT_EQ(data("SELECT data_embarque FROM zempo_pec.ordem_compra_gado WHERE "
                   "id_ordem_compra_gado = 1"),
              hoje + 5);
}

TEST_F(Reprogramar, TheListIsReadAgainHoweverTheDialogEnds) {
    insere({1, "PE", 2});
    auto lista = abreLista();
    seleciona(*lista, 1);
    // Cancelled: the list is read again all the same (a row written meanwhile shows).
    modal.on("F_OrdemCompraReprogramar", [this](ui::Form&) { insere({2, "PE", 3}); });
    ASSERT_TRUE(test::clickButton(lista.get(), "btnReprogramar"));
    EXPECT_NE(item(*lista, 2), nullptr);
    // Moved: the order shows on its new day.
    seleciona(*lista, 1);
    modal.on("F_OrdemCompraReprogramar", [this](ui::Form& f) {
        auto& d = dynamic_cast<TF_OrdemCompraReprogramar&>(f);
        EXPECT_EQ(d.FIDOrdemCompraGado, 1);
        d.edtDataAbate->setDate(hoje + 6);
        d.edtDataEmbarque->setDate(hoje + 5);
        messages.answer(ui::MessageButton::Yes);
        test::clickButton(&d, "btnReprogramar");
    });
    ASSERT_TRUE(test::clickButton(lista.get(), "btnReprogramar"));
    ASSERT_NE(item(*lista, 1), nullptr);
    EXPECT_EQ(lista->DBPlanner2->periodStart() + item(*lista, 1)->day, hoje + 6);
}

}  // namespace
}  // namespace zempo::lista_oc_test
