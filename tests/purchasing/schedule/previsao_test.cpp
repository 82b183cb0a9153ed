// Closing and reopening the slaughter forecast of a line and day: the states of the day's
// orders that allow closing, the closed schedule that blocks reopening, a day without orders,
// the date typed in the dialog, the package's refusal, and the list's button handing over the
// current order's day, line and caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraFecharPrevisaoEscala.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

const char* const kFechar = "&Fechar Previsão Abate";
const char* const kReabrir = "&Reabrir Previsão Abate";

class Previsao : public ListaOrdemCompraTest {
protected:
    void executa(const std::string& sql, const db::Binds& b = {}) { session->execute(sql, b); }
    // The forecast state of line 1 on that day ("" without a row).
    std::string situacao(int dias, int linha = 1) {
        return session
            ->selectValue(
                "SELECT situacao FROM zempo_pec.previsao_escala_abate "
                "WHERE id_linha_producao = :l AND data_abate = TRUNC(SYSDATE) + :d",
                {{"l", linha}, {"d", dias}})
            .asString();
    }
    void fecha(int dias, int linha = 1) {
        executa(
            "INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, "
            "situacao) VALUES (:l, TRUNC(SYSDATE) + :d, 'F')",
            {{"l", linha}, {"d", dias}});
    }
    // The dialog for line 1 and the day, with the button's caption; typed: another date typed.
    ui::FormPtr<TF_OrdemCompraFecharPrevisaoEscala> dialogo(int dias, const char* legenda) {
        auto d = ui::make<TF_OrdemCompraFecharPrevisaoEscala>();
        d->vDataAbate = hoje + dias;
        d->vIdLinhaProducao = 1;
        d->btnFechar->setCaption(legenda);
        test::showForm(*d);
        return d;
    }
};

TEST_F(Previsao, ClosingAndReopeningAsATable) {
    const struct {
        const char* nome;
        std::vector<std::string> estados;  // orders of line 1 on the day
        bool fechada;                      // the forecast starts closed
        bool escalaFechada;                // a lot of the day has its schedule closed
        const char* legenda;
        std::string mensagem;  // empty: done
        std::string depois;    // forecast state afterwards
    } casos[] = {
        {"one pending order",
         {"AP", "PE"},
         false,
         false,
         kFechar,
         "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ",
         ""},
        {"a calculated order",
         {"AC"},
         false,
         false,
         kFechar,
         "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ",
         ""},
        {"settled states", {"AP", "FE", "RE", "CA"}, false, false, kFechar, "", "F"},
        {"no order",
         {},
         false,
         false,
         kFechar,
         "Não possui ordem de compra para esta data informada!",
         ""},
        {"reopen", {"AP"}, true, false, kReabrir, "", "P"},
        {"reopen with a closed schedule",
         {"AP"},
         true,
         true,
         kReabrir,
         "Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ",
         "F"},
        {"reopen without orders",
         {},
         true,
         false,
         kReabrir,
         "Não possui ordem de compra para esta data informada!",
         "F"},
        {"package refuses: already closed",
         {"AP"},
         true,
         false,
         kFechar,
         "Erro ao Fechar Escala: ",
         "F"},
    };
    int dia = 0, id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++dia;
        for (const std::string& e : c.estados) insere({++id, e, dia});
        if (c.fechada) fecha(dia);
        if (c.escalaFechada)
            executa(
                "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
                "sequencia, data, data_fechamento) VALUES (:o, :o, 1, TRUNC(SYSDATE) + :d, "
                "SYSDATE)",
                {{"o", id}, {"d", dia}});
        messages.clear();
        messages.answer(ui::MessageButton::Yes);
        auto d = dialogo(dia, c.legenda);
        ASSERT_TRUE(test::clickButton(d.get(), "btnFechar"));
        EXPECT_EQ(situacao(dia), c.depois);
        if (c.mensagem.empty()) {
            EXPECT_EQ(messages.count(), 1);
            EXPECT_EQ(d->modalResult(), ui::mrOk);
        } else {
            ASSERT_EQ(messages.count(), 2);
            EXPECT_TRUE(messages.last().text.startsWith(QString::fromStdString(c.mensagem)))
                << messages.last().text.toStdString();
            EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
            EXPECT_TRUE(d->isVisible());
        }
    }
}

TEST_F(Previsao, NoDateAndNoAnswerDoNothing) {
    insere({1, "AP", 1});
    auto d = dialogo(1, kFechar);
    d->edtDataAbate->clear();
    ASSERT_TRUE(test::clickButton(d.get(), "btnFechar"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "É Necessário informar a Data do Abate!");
    d->edtDataAbate->setDate(hoje + 1);
    messages.answer(ui::MessageButton::No);
    ASSERT_TRUE(test::clickButton(d.get(), "btnFechar"));
    EXPECT_EQ(messages.last().text, "Deseja Fechar a Previsão da Escala de Abate?");
    EXPECT_EQ(situacao(1), "");
}

TEST_F(Previsao, TheTypedDateIsClosedForTheLineOfTheCurrentOrder) {
    insere({1, "AP", 1});
    insere({2, "AP", 4});
    insere({3, "PE", 4, 2, 3});  // another company's line on the same day
    auto lista = abreLista();
    seleciona(*lista, 1);
    ASSERT_TRUE(lista->btnFecharPrevisao->isVisible());
    modal.on("F_OrdemCompraFecharPrevisaoEscala", [this](ui::Form& f) {
        auto& d = dynamic_cast<TF_OrdemCompraFecharPrevisaoEscala&>(f);
        EXPECT_EQ(d.btnFechar->caption(), kFechar);
        EXPECT_EQ(*d.edtDataAbate->date(), hoje + 1);
        d.edtDataAbate->setDate(hoje + 4);
        messages.answer(ui::MessageButton::Yes);
        test::clickButton(&d, "btnFechar");
    });
    ASSERT_TRUE(test::clickButton(lista.get(), "btnFecharPrevisao"));
    EXPECT_EQ(situacao(4), "F");
    EXPECT_EQ(situacao(1), "");
    // The list read again shows the order of the closed day with the reopening caption.
    seleciona(*lista, 2);
    EXPECT_EQ(lista->btnFecharPrevisao->caption(), kReabrir);
    modal.on("F_OrdemCompraFecharPrevisaoEscala", [this](ui::Form& f) {
        auto& d = dynamic_cast<TF_OrdemCompraFecharPrevisaoEscala&>(f);
        EXPECT_EQ(d.btnFechar->caption(), kReabrir);
        messages.answer(ui::MessageButton::Yes);
        test::clickButton(&d, "btnFechar");
    });
    ASSERT_TRUE(test::clickButton(lista.get(), "btnFecharPrevisao"));
    EXPECT_EQ(situacao(4), "P");
}

}  // namespace
}  // namespace zempo::lista_oc_test
