// The carcass weighing screen driven as a clerk does: opening, choosing a lot, the states the
// refresh sets, typing weights, deleting and undoing an import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <memory>
#include <stdexcept>

#include "forms/base/NumEdit.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "tests/support/ui/datamodule.h"
#include "tests/weighing/support/fixture.h"
#include "weighing/CarcacaPesagem.h"

namespace zempo::pesagem_test {
namespace {

using db::Value;
using ui::MessageButton;
using ui::MessageType;

// Drives the screen through its controls while changing and counting rows directly in the
// database. Such changes run none of the screen's own checks, and a screen already open has to
// read again before it can show them.
class Tela : public TelaPesagemTest {
protected:
    // Sets the key and then calls the close-up handler itself, in place of a clerk picking the
    // company from the dropped list.
    static void escolheEmpresa(TF_CarcacaPesagem& f, double empresa) {
        f.DBLookupComboBox1->setKeyValue(Value(empresa));
        f.DBLookupComboBox1CloseUp(f.DBLookupComboBox1);
    }
    // Counts in the table rather than in the grid, so weighings the screen does not list are
    // included.
    double carcacas(double lote) {
        return numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE id_lote_abate = :l",
                      {{"l", Value(lote)}});
    }
    double registros(double lote) {
        return numero("SELECT COUNT(*) FROM zempo_pec.registro_abate WHERE id_lote_abate = :l",
                      {{"l", Value(lote)}});
    }
    void encerra(double lote) {
        executa(
            "UPDATE zempo_pec.lote_abate SET data_encerramento = SYSDATE, usuario_encerramento = "
            "'USUARIO1' WHERE id_lote_abate = :l",
            {{"l", Value(lote)}});
    }
    // Sets only the lot's flag. The origin of each weighing is given separately to insere, so a
    // test can mix typed and imported rows in an imported lot.
    void importado(double lote) {
        executa("UPDATE zempo_pec.lote_abate SET pesagens_importadas = 1 WHERE id_lote_abate = :l",
                {{"l", Value(lote)}});
    }
};

TEST_F(Tela, OpensOnTheSessionsCompanyAndTheServersDateWithoutALot) {
    // The flag is set before the screen opens, and for company 1 only. The switch to company 2 at
    // the end of the test relies on that to see the column hidden.
    executa(
        "UPDATE zempo_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = "
        "1");
    auto f = abre();
    EXPECT_EQ(f->caption(), "Carcaça Pesagem");
    EXPECT_EQ(F_CarcacaPesagem, f.get());
    EXPECT_EQ(f->empresa(), 1);
    EXPECT_EQ(f->DBLookupComboBox1->currentText(), " 01 - FRIGORIFICO BARRETOS LTDA");
    EXPECT_EQ(f->dataAbate(), hoje);
    EXPECT_TRUE(f->AdrockDateTimeEdit2->date().has_value());
    EXPECT_EQ(f->lote(), 0);
    // No lot is chosen: the field is blank, not lot "0".
    EXPECT_EQ(f->NumEdit1->text(), "");
    // What the field holds and what it draws are asked separately: lote() answers 0 while both
    // texts have to stay blank.
    EXPECT_EQ(f->NumEdit1->paintedText(), "");
    EXPECT_TRUE(f->MainTable->active());
    EXPECT_TRUE(f->MainTable->isEmpty());
    EXPECT_TRUE(f->Q_Parametro->active());
    EXPECT_FALSE(f->nomeTerminal.isEmpty());
    // Buttons: no insert or alter button, no search, filter or print; the actions after "Sair".
    EXPECT_FALSE(f->B_Novo->isVisible());
    EXPECT_TRUE(f->Novo1->isEnabled());  // the menu follows the hidden button's right
    EXPECT_FALSE(f->B_Altera->isVisible());
    EXPECT_FALSE(f->B_Filtro->isVisible());
    EXPECT_FALSE(f->B_Print->isVisible());
    EXPECT_FALSE(f->Altera1->isEnabled());
    EXPECT_TRUE(f->B_Exclui->isVisible());
    EXPECT_EQ(f->SpeedButton3->caption(), "&Encerrar");
    EXPECT_FALSE(f->SpeedButton3->isEnabled());
    EXPECT_EQ(f->bImportarCarcaca->caption(), "&Importar Carcaças");
    // Only the order from left to right is compared, so the buttons may change width without
    // breaking the test.
    EXPECT_LT(f->B_Sair->x(), f->SpeedButton3->x());
    EXPECT_LT(f->SpeedButton3->x(), f->bGerarCarcacas->x());
    EXPECT_LT(f->bImportarCarcaca->x(), f->bConfigurarImportacao->x());
    // The grid's columns in their order; "Destino B" by the company's band flag.
    QStringList titulos;
    // Hidden columns are collected too, so this list fixes the order and the captions; whether
    // "Destino B" shows is checked on its own below.
    for (int i = 0; i < f->DBGrid1->columnCount(); ++i) titulos << f->DBGrid1->column(i)->caption();
    EXPECT_EQ(titulos, (QStringList{"Gênero", "Número", "Peso1", "Número", "Peso2", "Total",
                                    "Destino", "Destino B", "Qualidade", "Classificação"}));
    EXPECT_TRUE(f->DBGrid1->columnByField("DESCRICAO_DESTINO_B")->visible());
    EXPECT_TRUE(f->DBGrid1->columnByField("PESO1")->bold());
    escolheEmpresa(*f, 2);
    EXPECT_FALSE(f->DBGrid1->columnByField("DESCRICAO_DESTINO_B")->visible());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Tela, ALotsStoredStartAndEndAreShownInTheirFields) {
    // Lot 10 started at 06:00 and ended at 11:30 today; lot 40 of the same order has no times.
    executa(
        "UPDATE zempo_pec.lote_abate SET data_inicio = :i, data_fim = :f WHERE "
        "id_lote_abate = 10",
        {{"i", Value::date(hoje + 0.25)}, {"f", Value::date(hoje + 11.5 / 24)}});
    // Lot 40 gets a pen row, even with zero heads, because a lot without pens is refused when it
    // is chosen.
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, quantidade_morto) VALUES (40, 11, 0, 0)");
    insere({1, 10});
    auto f = abre();
    // Read once, before any lot is chosen. The tolerance of 0.01 used against it is in days, about
    // 14 minutes, which leaves room for a slow run.
    const double agora = numero("SELECT SYSDATE FROM DUAL");
    // An empty field becomes -1, far from any expected time, so it fails the comparison instead of
    // throwing.
    auto horarios = [&] {
        return std::make_pair(f->AdrockDateTimeEdit2->date().value_or(-1),
                              f->AdrockDateTimeEdit3->date().value_or(-1));
    };
    struct Caso {
        const char* nome;
        double lote;
        bool guardados;  // the lot's own times, else the server's
    } casos[] = {
        {"the lot with times", 10, true},
        {"a lot without times", 40, false},
        {"back to the lot with times", 10, true},
    };
    // One screen serves all three cases, so their order matters: the second shows that lot 10's
    // times do not linger, the third that they come back.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolheLote(*f, c.lote);
        EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
        const auto [inicio, fim] = horarios();
        if (c.guardados) {
            // Times are fractions of a day: 0.25 is 06:00 and 11.5 / 24 is 11:30. The tolerance of
            // 1e-6 is less than a tenth of a second.
            EXPECT_NEAR(inicio, hoje + 0.25, 1e-6);
            EXPECT_NEAR(fim, hoje + 11.5 / 24, 1e-6);
            EXPECT_TRUE(f->AdrockDateTimeEdit2->text().contains(" 06:00"))
                << f->AdrockDateTimeEdit2->text().toStdString();
            EXPECT_TRUE(f->AdrockDateTimeEdit3->text().contains(" 11:30"))
                << f->AdrockDateTimeEdit3->text().toStdString();
        } else {
            // The server's clock when the lot was chosen, not the other lot's times.
            EXPECT_NEAR(inicio, agora, 0.01);
            EXPECT_NEAR(fim, agora, 0.01);
        }
    }
    // A time typed for a lot without stored ones stays over a refresh of the same lot.
    escolheLote(*f, 40);
    // The typed 07:00 differs from the stored times of lot 10, so a refresh that brought those in
    // would show.
    f->AdrockDateTimeEdit2->setDate(hoje + 7.0 / 24);
    f->B_LocalizaClick(f->B_Localiza);
    EXPECT_NEAR(f->AdrockDateTimeEdit2->date().value_or(-1), hoje + 7.0 / 24, 1e-6);

    escolheLote(*f, 10);
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/weighing";
    QDir().mkpath(pasta);
    EXPECT_TRUE(test::writeScreenshot(*f, pasta + "/horarios_do_lote.png"));
}

TEST_F(Tela, LotChecksRefuseWithTheirMessageAndClearTheLot) {
    insere({1, 10});
    insere({2, 10, 130, 131});
    insere({3, 20});
    insere({4, 30});
    const struct {
        const char* caso;
        double lote;
        QString mensagem;  // empty: accepted
    } casos[] = {
        {"a lot without pens", 40,
         "Operação não permitida!\nÉ necessário fazer a escala de abate antes da pesagem."},
        {"a lot that does not exist", 99,
         "Operação não permitida!\nÉ necessário fazer a escala de abate antes da pesagem."},
        {"a lot of another slaughter date", 30,
         "Lote não encontrado, para a data de abate informada!"},
        {"a lot of another company", 20, "Lote não encontrado para a empresa selecionada!"},
        {"a lot of the day and company", 10, ""},
    };
    // Each case opens its own screen and first chooses lot 10, so that a refusal has a lot and
    // rows to clear. Messages are emptied in between, which makes the count below belong to the
    // second choice alone.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto f = abre();
        escolheLote(*f, 10);  // a lot shown before
        messages.clear();
        escolheLote(*f, c.lote);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(f->lote(), c.lote);
            // Lot 10 has two weighings here, and the list and the totals query have to agree on
            // that number.
            EXPECT_EQ(f->MainTable->recordCount(), 2);
            EXPECT_EQ(f->Q_Total->fieldByName("TOTAL_CABECAS").asFloat(), 2);
            EXPECT_EQ(f->Q_loteAbate->fieldByName("ID_LOTE_ABATE").asFloat(), c.lote);
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().type, MessageType::Warning);
            EXPECT_EQ(messages.last().text, c.mensagem);
            EXPECT_EQ(f->lote(), 0);
            // The refused lot leaves the field blank, as the screen opened.
            EXPECT_EQ(f->NumEdit1->text(), "");
            EXPECT_EQ(f->NumEdit1->paintedText(), "");
            EXPECT_TRUE(f->MainTable->isEmpty());
        }
    }
    // The lot of the other company is taken once that company is chosen.
    auto f = abre();
    // The same lot 20 was refused above under company 1; only the company differs now.
    escolheEmpresa(*f, 2);
    messages.clear();
    escolheLote(*f, 20);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(f->MainTable->recordCount(), 1);
    // Two weighings in lot 10 and one each in lots 20 and 30 make 4: neither refusing nor
    // accepting a lot removes any.
    EXPECT_EQ(carcacas(10) + carcacas(20) + carcacas(30), 4);
}

// The clerk's road after a refused lot: the warning answered, a click into "Lote" finds it as
// empty as on open (no hidden 0 before the caret), and the lot typed next is the one taken.
TEST_F(Tela, ARefusedLotLeavesTheFieldEmptyForTheNextOne) {
    insere({1, 10});
    insere({2, 10, 130, 131});
    auto f = abre();
    TNumEdit& lote = *f->NumEdit1;
    // A click at the field's left edge, as a clerk clicks into it.
    auto clica = [&] {
        // Four pixels from the left edge puts the caret before any character that might be there.
        // The point is in the field's own coordinates, hence the mapping to global ones for the
        // event.
        const QPointF p(4, lote.height() / 2.0);
        lote.setFocus(Qt::MouseFocusReason);
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt reports the buttons still held after the event, so the press carries the left
            // button and the release carries none.
            QMouseEvent e(tipo, p, lote.mapToGlobal(p), Qt::LeftButton,
                          tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(&lote, &e);
        }
        test::settle();
    };
    clica();
    EXPECT_EQ(lote.text(), "") << "on open";
    ASSERT_TRUE(test::focusOn(f->AdrockDateTimeEdit2));
    EXPECT_EQ(lote.paintedText(), "");

    ASSERT_TRUE(test::typeInto(&lote, "40"));
    // Tab leaves the field, which is when the lot is checked; lot 40 has no pens and is refused.
    test::pressKey(Qt::Key_Tab);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "Operação não permitida!\nÉ necessário fazer a escala de abate antes da pesagem.");
    clica();
    EXPECT_EQ(lote.text(), "") << "after the refusal";
    // The start time the Tab went to before the refusal sent the focus away shows no selection.
    EXPECT_FALSE(f->AdrockDateTimeEdit2->hasSelectedText());
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/weighing";
    QDir().mkpath(pasta);
    EXPECT_TRUE(test::writeScreenshot(*f, pasta + "/lote_recusado.png"));
    // The text goes in at the caret, without selecting first. A leftover 0 behind it would turn
    // the typed 10 into 100, and the lot check below would fail.
    test::typeText("10");
    test::pressKey(Qt::Key_Tab);
    // Still the one message of the refusal: taking lot 10 adds none.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(f->lote(), 10);
    EXPECT_EQ(f->MainTable->recordCount(), 2);
}

TEST_F(Tela, RefreshSetsTheActionAndImportButtons) {
    // The defaults describe an open lot with two typed weighings, so a case names only what
    // differs from that. Designated initializers have to follow the order of the fields here.
    struct Caso {
        const char* caso;
        bool encerrado = false;
        int acertos = 0;  // 1: one closed; 2: one closed and one cancelled; 3: both cancelled
        bool importado = false;
        int versao = 1;
        const char* origem = "M";
        bool comLinhas = true;
        QString acao = "&Encerrar";
        bool acaoHabilitada = true;
        QString importar = "&Importar Carcaças";
        bool listaEditavel = true;
    };
    const Caso casos[] = {
        {"open lot with weighings"},
        {.caso = "open lot without weighings", .comLinhas = false, .acaoHabilitada = false},
        {.caso = "closed lot without settlement",
         .encerrado = true,
         .acao = "Li&berar",
         .listaEditavel = false},
        {.caso = "closed lot, its settlement closed",
         .encerrado = true,
         .acertos = 1,
         .acao = "Li&berar",
         .acaoHabilitada = false,
         .listaEditavel = false},
        {.caso = "closed lot, one of two settlements cancelled",
         .encerrado = true,
         .acertos = 2,
         .acao = "Li&berar",
         .acaoHabilitada = false,
         .listaEditavel = false},
        {.caso = "closed lot, both settlements cancelled",
         .encerrado = true,
         .acertos = 3,
         .acao = "Li&berar",
         .acaoHabilitada = true,
         .listaEditavel = false},
        {.caso = "imported lot", .importado = true, .importar = "&Desfazer Importação"},
        {.caso = "imported lot without a listed row",
         .importado = true,
         .versao = 2,
         .origem = "I",
         .acaoHabilitada = false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // All cases share one database, so each starts by removing settlements and weighings and
        // by reopening every lot. A leftover settlement would change the expected action button of
        // a later case.
        executa("DELETE FROM zempo_pec.acerto_lote");
        executa("DELETE FROM zempo_pec.acerto");
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        executa(
            "UPDATE zempo_pec.lote_abate SET data_encerramento = NULL, pesagens_importadas = 0");
        // The stock control version is written on every pass, so the 2 of the last case cannot
        // carry over to another.
        executa("UPDATE zempo.config_zempo SET versao_controle_estoque = :v",
                {{"v", Value(c.versao)}});
        if (c.comLinhas) {
            insere({1, 10, 120, 125, c.origem});
            insere({2, 10, 120, 125, c.origem});
        }
        if (c.encerrado) encerra(10);
        if (c.importado) importado(10);
        // The last two arguments are the closed and the cancelled mark. With `acertos` 1 the
        // settlement is closed; with 2 a cancelled one joins it; with 3 the first is cancelled as
        // well, and only then may the lot be released again.
        if (c.acertos >= 1) acerto(1, 10, 1, c.acertos == 3 ? 1 : 0);
        if (c.acertos >= 2) acerto(2, 10, 0, 1);

        auto f = abre();
        escolheLote(*f, 10);
        EXPECT_EQ(f->SpeedButton3->caption(), c.acao);
        EXPECT_EQ(f->SpeedButton3->isEnabled(), c.acaoHabilitada);
        EXPECT_EQ(f->bImportarCarcaca->caption(), c.importar);
        // The last case expects no listed row, and the grid's locks are compared only when there
        // are some.
        if (!f->MainTable->isEmpty()) {
            EXPECT_EQ(f->DBGrid1->readOnly(), !c.listaEditavel);
            // Two separate locks: closing the lot locks the whole grid, while an import locks just
            // the weight columns and leaves the grid itself editable.
            EXPECT_EQ(f->DBGrid1->columnByField("PESO1")->readOnly(), c.importado);
            EXPECT_EQ(f->DBGrid1->columnByField("PESO2")->readOnly(), c.importado);
        }
        // The totals count every weighing of the lot, listed or not.
        EXPECT_EQ(f->Q_Total->fieldByName("TOTAL_CABECAS").asFloat(), c.comLinhas ? 2 : 0);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(Tela, TypedWeightsAreClassifiedAndWrittenAtOnce) {
    // Both cases type 120 and 130, which is 250 kg. With the default discount of 10 % the class is
    // looked up for 225 kg and is 10; without it for 250 kg and is 11.
    const struct {
        const char* caso;
        int descontoPadrao;
        double classe;
        const char* descricao;
    } casos[] = {
        {"default discount: the class of 225 kg", 1, 10, "ATE 240"},
        {"no default discount: the class of 250 kg", 0, 11, "240 A 270"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        executa(
            "UPDATE zempo_pec.parametros SET utiliza_desconto_default_preco = :u, "
            "perc_desconto_acerto_preco = 10 WHERE codigo_empresa = 1",
            {{"u", Value(c.descontoPadrao)}});
        // The last argument is the weighing's starting class. Row 2 keeps its 12, which shows that
        // posting row 1 reclassifies nothing else.
        insere({1, 10, 100, 100, "M", 1, 1, 10});
        insere({2, 10, 150, 150, "M", 1, 1, 12});
        auto f = abre();
        escolheLote(*f, 10);
        // This is the screen's own query, so editing through it exercises the same dataset as the
        // grid, without simulated typing.
        db::Query& q = *f->MainTable;
        ASSERT_TRUE(q.locate("ID_CARCACA_PESAGEM", Value(1)));
        q.edit();
        q.fieldByName("PESO1").setAsFloat(120);
        q.fieldByName("PESO2").setAsFloat(130);
        q.post();
        // Nothing may stay pending after the post, since the SELECTs below read the table itself.
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(q.fieldByName("TOTAL").asFloat(), 250);
        EXPECT_EQ(q.fieldByName("DESCRICAO_CLASSIFICACAO").asString(), c.descricao);
        EXPECT_EQ(q.fieldByName("TOTAL").displayText(), "250,00");
        EXPECT_EQ(numero("SELECT peso1 + peso2 FROM zempo_pec.carcaca_pesagem WHERE "
                         "id_carcaca_pesagem = 1"),
                  250);
        EXPECT_EQ(numero("SELECT id_classificacao_pesagem FROM zempo_pec.carcaca_pesagem WHERE "
                         "id_carcaca_pesagem = 1"),
                  c.classe);
        // The percentage is 10 in both cases; the flag makes a difference to the class only.
        EXPECT_EQ(numero("SELECT percentual_desconto_peso FROM zempo_pec.carcaca_pesagem WHERE "
                         "id_carcaca_pesagem = 1"),
                  10);
        // The other row is untouched.
        EXPECT_EQ(numero("SELECT id_classificacao_pesagem FROM zempo_pec.carcaca_pesagem WHERE "
                         "id_carcaca_pesagem = 2"),
                  12);
        // Only the weights are typed.
        EXPECT_TRUE(q.fieldByName("CARCACA1").readOnly());
        EXPECT_FALSE(q.fieldByName("PESO2").readOnly());
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(Tela, AWeightWithoutClassIsRefusedAndNothingIsWritten) {
    // VACA has no weight classes.
    insere({1, 10, 100, 100, "M", 2, 1, 10});
    auto f = abre();
    escolheLote(*f, 10);
    db::Query& q = *f->MainTable;
    q.edit();
    q.fieldByName("PESO1").setAsFloat(111);
    // The post has to throw. Reaching the next statement is recorded as a failure, and the exact
    // text of the exception is compared.
    try {
        q.post();
        ADD_FAILURE() << "posted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Classificação Pesagem não cadastrada para a empresa selecionada.");
    }
    // The refused edit is dropped first; after that neither the query nor the table may hold the
    // typed 111.
    q.cancel();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(numero("SELECT peso1 FROM zempo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 1"),
              100);
    EXPECT_EQ(numero("SELECT id_classificacao_pesagem FROM zempo_pec.carcaca_pesagem"), 10);
}

// The menu item stays enabled although its button is hidden, so a click does reach the screen. It
// has to end without a dialog, a message or a new row.
TEST_F(Tela, RowsAreNeverInserted) {
    insere({1, 10});
    auto f = abre();
    escolheLote(*f, 10);
    ASSERT_TRUE(f->Novo1->isEnabled());
    f->Novo1->click();
    test::settle();
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(f->MainTable->recordCount(), 1);
    EXPECT_EQ(carcacas(10), 1);
}

TEST_F(Tela, DeleteAsksAndTakesTheWeighingWithItsRegisterRow) {
    insere({1, 10});
    insere({2, 10});
    executa("UPDATE zempo_pec.carcaca_pesagem SET liberado_entrada = 1");
    auto f = abre();
    escolheLote(*f, 10);
    ASSERT_TRUE(f->MainTable->locate("ID_CARCACA_PESAGEM", Value(1)));
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    messages.answer(MessageButton::No);
    ASSERT_TRUE(test::clickButton(f.get(), "B_Exclui"));
    EXPECT_EQ(carcacas(10), 2);
    // Located again, so the second attempt does not depend on where the declined one left the
    // cursor.
    ASSERT_TRUE(f->MainTable->locate("ID_CARCACA_PESAGEM", Value(1)));
    messages.answer(MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "B_Exclui"));
    EXPECT_EQ(messages.last().type, MessageType::Confirmation);
    EXPECT_EQ(carcacas(10), 1);
    EXPECT_EQ(registros(10), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 2"),
              1);
    EXPECT_EQ(f->MainTable->recordCount(), 1);
    EXPECT_EQ(f->Q_Total->fieldByName("TOTAL_CABECAS").asFloat(), 1);
    // One question for each of the two clicks, and no further notice after the deletion.
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(Tela, DeleteIsRefusedWithoutLotOnClosedAndImportedLots) {
    insere({1, 10});
    insere({2, 20});
    {
        auto f = abre();
        // The handler is called with the delete button as its sender, and the refusal that comes
        // back is the one for a deletion.
        f->B_NovoClick(f->B_Exclui);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, MessageType::Information);
        EXPECT_EQ(messages.last().text, "É necessário informar o lote!");
    }
    messages.clear();
    {
        auto f = abre();
        escolheLote(*f, 10);
        // The lot is closed after the screen has loaded it as open. The refusal is still expected,
        // so the check cannot rest on what was read when the lot was chosen.
        encerra(10);
        ASSERT_TRUE(test::clickButton(f.get(), "B_Exclui"));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, MessageType::Warning);
        EXPECT_EQ(messages.last().title, "Atenção");
        EXPECT_EQ(messages.last().text,
                  "Atenção!\nEste Lote já está encerrado. Portanto não pode ser alterado.\nPara "
                  "alterá-lo, clique no botão \"Liberar\".");
    }
    // Reopens the lots before marking lot 10 as imported; otherwise the closed lot's refusal could
    // come in place of the import's.
    executa("UPDATE zempo_pec.lote_abate SET data_encerramento = NULL");
    importado(10);
    messages.clear();
    {
        auto f = abre();
        escolheLote(*f, 10);
        ASSERT_TRUE(test::clickButton(f.get(), "B_Exclui"));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, MessageType::Error);
        EXPECT_EQ(messages.last().text,
                  "Atenção! Utilize a opção Desfazer Importação para Lotes com Pesagens de Abate "
                  "Importadas ");
        EXPECT_EQ(f->MainTable->recordCount(), 1);
    }
    // Every refusal left the weighing of lot 10 in place.
    EXPECT_EQ(carcacas(10), 1);
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(Tela, AQuarteredCarcassIsReversedBeforeItGoesAndStaysWhenTheReversalFails) {
    insere({1, 10});
    insere({2, 10});
    insere({3, 10, 120, 125, "I"});
    executa("UPDATE zempo_pec.carcaca_pesagem SET liberado_entrada = 1");
    // Carcass 1 already left the stock: its quartering cannot be reversed.
    executa(
        "UPDATE zempo_pec.carcaca_pesagem SET data_baixa = SYSDATE WHERE id_carcaca_pesagem = 1");
    auto f = abre();
    escolheLote(*f, 10);
    ASSERT_TRUE(f->MainTable->locate("ID_CARCACA_PESAGEM", Value(1)));
    messages.answer(MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "B_Exclui"));
    // The confirmation comes first and the reversal's error second.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().type, MessageType::Error);
    EXPECT_TRUE(messages.last().text.startsWith("Erro ao Estornar o Quarteio das Carcaças"))
        << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("já baixada do estoque"));
    // A failed reversal stops the deletion as a whole: the three weighings and their three
    // register rows all remain.
    EXPECT_EQ(carcacas(10), 3);
    EXPECT_EQ(registros(10), 3);
    EXPECT_EQ(f->MainTable->recordCount(), 3);

    // Carcass 2 is reversed (its reversal leaves the stock row out) and deleted; carcass 3 was
    // not written here, so nothing is reversed for it, whatever the package would say.
    executa(
        "UPDATE zempo_pec.carcaca_pesagem SET data_baixa = SYSDATE WHERE id_carcaca_pesagem = 3");
    for (double id : {2, 3}) {
        SCOPED_TRACE(id);
        messages.clear();
        ASSERT_TRUE(f->MainTable->locate("ID_CARCACA_PESAGEM", Value(id)));
        messages.answer(MessageButton::Yes);
        ASSERT_TRUE(test::clickButton(f.get(), "B_Exclui"));
        // Only the confirmation is expected, for the reversed carcass and for the imported one
        // alike.
        EXPECT_EQ(messages.count(), 1);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE "
                         "id_carcaca_pesagem = :id",
                         {{"id", Value(id)}}),
                  0);
    }
    // Carcass 1, whose reversal failed, is the one left.
    EXPECT_EQ(carcacas(10), 1);
}

TEST_F(Tela, UndoOfAnImportDeletesEveryWeighingOfTheLot) {
    insere({1, 10, 120, 125, "I"});
    insere({2, 10, 120, 125, "I"});
    insere({3, 10});  // typed
    insere({4, 20});
    importado(10);
    auto f = abre();
    escolheLote(*f, 10);
    ASSERT_EQ(f->bImportarCarcaca->caption(), "&Desfazer Importação");

    // Declining comes first, to show that the question alone deletes nothing. It announces 3
    // weighings: the two imported and the typed one.
    messages.answer(MessageButton::No);
    ASSERT_TRUE(test::clickButton(f.get(), "bImportarCarcaca"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "Confirma a exclusão das Carcaças Importadas? \nSerão excluídas 3 pesagens do Lote.");
    EXPECT_EQ(carcacas(10), 3);

    messages.answer(MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "bImportarCarcaca"));
    EXPECT_EQ(carcacas(10), 0);
    EXPECT_EQ(registros(10), 0);
    // The lot's import flag is cleared along with its rows, which lets the button offer an import
    // again below.
    EXPECT_EQ(
        numero("SELECT pesagens_importadas FROM zempo_pec.lote_abate WHERE id_lote_abate = 10"), 0);
    // Lot 20 keeps its weighing and register row, so the deletion is limited to the chosen lot.
    EXPECT_EQ(carcacas(20), 1);
    EXPECT_EQ(registros(20), 1);
    EXPECT_TRUE(f->MainTable->isEmpty());
    EXPECT_EQ(f->bImportarCarcaca->caption(), "&Importar Carcaças");
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(Tela, UndoIsRefusedWithoutLotAndOnAClosedLot) {
    insere({1, 10, 120, 125, "I"});
    importado(10);
    auto f = abre();
    ASSERT_TRUE(test::clickButton(f.get(), "bImportarCarcaca"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MessageType::Warning);
    EXPECT_EQ(messages.last().text, "Atenção! Lote não selecionado!");
    messages.clear();
    escolheLote(*f, 10);
    encerra(10);
    // Refreshes the screen after the lot was closed behind it. The caption is checked before the
    // click because the same button either imports or undoes.
    test::clickButton(f.get(), "B_Localiza");
    ASSERT_EQ(f->bImportarCarcaca->caption(), "&Desfazer Importação");
    ASSERT_TRUE(test::clickButton(f.get(), "bImportarCarcaca"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MessageType::Error);
    EXPECT_EQ(messages.last().text,
              "Atenção! Lote Encerrado, não é possível desfazer a importação do arquivo");
    EXPECT_EQ(carcacas(10), 1);
}

TEST_F(Tela, GenerationAndImportNeedALot) {
    auto f = abre();
    // Both buttons have to stop at the same check, so one message text serves for the two.
    for (const char* botao : {"bGerarCarcacas", "bImportarCarcaca"}) {
        SCOPED_TRACE(botao);
        messages.clear();
        ASSERT_TRUE(test::clickButton(f.get(), botao));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, "Atenção! Lote não selecionado!");
    }
}

TEST_F(Tela, RemainingHeadsOfTheLotByTheCompanysParameters) {
    for (double id = 1; id <= 8; ++id) insere({id, 10});
    auto f = abre();
    escolheLote(*f, 10);
    // Ten heads received less eight weighed leaves 2: asking for 2 passes without a message,
    // asking for 3 is refused with the figures in the text.
    EXPECT_TRUE(f->VerificarLoteEsgotado(2, 10));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(f->VerificarLoteEsgotado(3, 10));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "Operação não permitida! Quantidade de animais informada(3) ultrapassou a "
              "quantidade restante do Lote (2), (Recebidas = 10) - (Pesadas = 8)!");
    // The parameters are those of the company chosen now.
    executa("UPDATE zempo_pec.parametros SET informar_animais_mortos = 1 WHERE codigo_empresa = 2");
    // Only the company changes; the lot passed is still 10. With that company's parameter set, the
    // 3 heads refused above are accepted.
    escolheEmpresa(*f, 2);
    messages.clear();
    EXPECT_TRUE(f->VerificarLoteEsgotado(3, 10));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Tela, AddressSearchNeedsALot) {
    auto f = abre();
    // Starts with some text, so that the refusal can be seen to empty it.
    std::string resultado = "x";
    EXPECT_FALSE(f->validaEndereco(false, resultado));
    EXPECT_TRUE(resultado.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "É necessário informar o Lote!");
    insere({1, 10});
    escolheLote(*f, 10);
    EXPECT_TRUE(f->validaEndereco(false, resultado));
    // On success the string holds a query, recognised here by the marker comment inside it.
    EXPECT_NE(resultado.find("/*PRG# 7415*/"), std::string::npos);
    EXPECT_FALSE(f->validaEndereco(true, resultado, 5));
}

// The screen on the demo database with today's lot being weighed, for a look.
class TelaDemo : public test::UiTest {
protected:
    TelaDemo() : database(true) {
        test::isolateSettings();
        session = database.connect("ZEMPO", "zempo");
        dataModule.liga(*session);
        ui::translator().setLanguage(ui::Portuguese);
    }
    // Members are destroyed in reverse order: the data module goes before the session it is
    // attached to, and the session before its database.
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    test::DataModuleNaSessao dataModule;
};

TEST_F(TelaDemo, ScreenshotWithTheLotBeingWeighed) {
    auto f = ui::make<TF_CarcacaPesagem>();
    // Sized before it is shown; the saved picture is compared with the form's size below.
    f->resize(1100, 560);
    test::showForm(*f);
    ASSERT_TRUE(test::typeInto(f->NumEdit1, "915"));
    test::focusOn(f->DBGrid1);
    test::settle();
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
    EXPECT_EQ(f->MainTable->recordCount(), 12);
    EXPECT_EQ(f->SpeedButton3->caption(), "&Encerrar");
    EXPECT_TRUE(f->SpeedButton3->isEnabled());
    EXPECT_EQ(f->Q_Total->fieldByName("TOTAL_CABECAS").asFloat(), 12);
    QDir().mkpath(ZEMPO_BINARY_DIR "/screenshots/weighing");
    const QString path = ZEMPO_BINARY_DIR "/screenshots/weighing/carcaca_pesagem_lote_915.png";
    ASSERT_TRUE(test::writeScreenshot(*f, path));
    // The picture is read back from disk. An unreadable file would give a null image of size 0 by
    // 0 and fail here.
    EXPECT_EQ(QImage(path).size(), f->size());

    // The imported lot of the same day and the closed lot of a received order.
    messages.clear();
    ASSERT_TRUE(test::typeInto(f->NumEdit1, "916"));
    test::focusOn(f->DBGrid1);
    EXPECT_EQ(f->bImportarCarcaca->caption(), "&Desfazer Importação");
    // The longer caption, set on the shown screen, is whole on its button (with the bar's
    // margin beside the text).
    EXPECT_GE(f->bImportarCarcaca->width(), f->bImportarCarcaca->fontMetrics().horizontalAdvance(
                                                QStringLiteral("Desfazer Importação")) +
                                                12);
    ASSERT_TRUE(test::writeScreenshot(
        *f, ZEMPO_BINARY_DIR "/screenshots/weighing/carcaca_pesagem_lote_916_importado.png"));
    ASSERT_TRUE(test::typeInto(f->NumEdit1, "917"));
    test::focusOn(f->DBGrid1);
    // Messages were last cleared before lot 916, so a count of 1 also shows that choosing 916
    // raised none.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("escala de abate"));
    EXPECT_EQ(f->NumEdit1->text(), "");
}

}  // namespace
}  // namespace zempo::pesagem_test
