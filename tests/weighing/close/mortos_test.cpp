// The dead-animals dialog of a slaughter lot: the checks before its counts are stored, what it
// reports to its caller, and a look at it.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "tests/weighing/support/fixture.h"
#include "weighing/LoteAbateQuantidadeMortos.h"

namespace zempo::pesagem_test {
namespace {

using db::Value;
using ui::MessageButton;

// What the caller presets.
struct Preset {
    // Values are listed in this order, so {2, 0, 13} is 2 dead in transport, none in quarantine
    // and 13 weighed. mostra writes them into the record and sets TOTAL_MORTOS to the sum of the
    // first two.
    double mortosViagem = 0;
    double mortosSequestro = 0;
    double pesadas = 10;
    double empresa = 1;
};

// pesagens stores the weighings that the counts are compared with, mostra runs the dialog with a
// callback such as the one grava builds, and contagens reads what reached the table.
class Mortos : public TelaPesagemTest {
protected:
    // Weighings of lot 10 on a destination, numbered from id.
    void pesagens(double id, int quantas, double destino) {
        // The caller keeps the id ranges apart: transport starts at 1 and quarantine at 100, so up
        // to 99 transport weighings fit before ids collide. A quantas of 0 inserts nothing.
        for (int i = 0; i < quantas; ++i) {
            Carcaca c{id + i, 10};
            c.tipificacao = destino;
            insere(c);
        }
    }
    // Shows the dialog for lot 10 as a caller does; acao acts on it while it is shown. Returns
    // vConfirmado.
    bool mostra(const Preset& p, const std::function<void(TF_LoteAbateQuantidadeMortos&)>& acao) {
        auto f = ui::make<TF_LoteAbateQuantidadeMortos>();
        EXPECT_EQ(F_LoteAbateQuantidadeMortos, f.get());
        db::Query& q = *f->Q_MainTable;
        // The lot is chosen by a parameter, so the query is closed, given the id and opened again.
        // The presets then go in as unsaved edits, which is why leaving without a save has
        // something to drop.
        q.close();
        q.paramByName("ID_LOTE_ABATE").setAsFloat(10);
        q.open();
        q.edit();
        q.fieldByName("QTDE_MORTOS_VIAGEM").setAsFloat(p.mortosViagem);
        q.fieldByName("QTDE_MORTOS_SEQUESTRO").setAsFloat(p.mortosSequestro);
        q.fieldByName("TOTAL_MORTOS").setAsFloat(p.mortosViagem + p.mortosSequestro);
        q.fieldByName("CODIGO_EMPRESA").setAsFloat(p.empresa);
        q.fieldByName("QTDE_PESADAS").setAsFloat(p.pesadas);
        // The callback is registered, under the form's name, before AlteraRegistro shows the
        // dialog. Capturing by reference works because acao outlives that call.
        modal.on("F_LoteAbateQuantidadeMortos",
                 [&](ui::Form& form) { acao(static_cast<TF_LoteAbateQuantidadeMortos&>(form)); });
        f->AlteraRegistro(q);
        return f->vConfirmado;
    }
    // Types the quarantine count and saves; a refused save leaves with "&Sair", dropping it.
    static std::function<void(TF_LoteAbateQuantidadeMortos&)> grava(const QString& sequestro) {
        // The text is captured by value because the returned function can outlive the argument it
        // was built from.
        return [sequestro](TF_LoteAbateQuantidadeMortos& f) {
            EXPECT_EQ(test::focusedName(), "DBEdit9");
            EXPECT_TRUE(test::typeInto(f.DBEdit9, sequestro));
            EXPECT_TRUE(test::clickButton(&f, "B_Grava"));
            // An accepted save closes the dialog, so a form still visible here means that the save
            // was refused.
            if (f.isVisible()) {
                EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
            }
        };
    }
    // -1 stands for NULL, so "-1/-1" means that neither count was stored, while a stored zero
    // still shows, as in "0/3".
    std::string contagens() {
        return session
            ->selectValue(
                "SELECT NVL(qtde_mortos_viagem, -1) || '/' || "
                "NVL(qtde_mortos_sequestro, -1) FROM zempo_pec.lote_abate WHERE "
                "id_lote_abate = 10")
            .asString();
    }
};

TEST_F(Mortos, ChecksBeforeTheCountsAreStored) {
    struct Caso {
        const char* nome;
        std::vector<std::string> prepara;
        int transporte, sequestro;  // weighings of lot 10 on destinations 4 and 5
        Preset preset;
        const char* digitado;
        const char* mensagem;  // nullptr: accepted
        const char* gravado;
    };
    // Each refusal leaves both counts NULL. In the pens case 2 dead are preset but only 1 weighing
    // is on destination 4. The last limit is tested from both sides: with 12 received, 13 weighed
    // is refused and 12 is accepted. A quarantine destination of 0 is refused like a missing one.
    const Caso casos[] = {
        {"no transport destination",
         {"UPDATE zempo_pec.parametros SET tipificacao_mortos = NULL"},
         0,
         0,
         {},
         "0",
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros "
         "de Compra Gado! Verifique!",
         "-1/-1"},
        {"company without parameters",
         {},
         0,
         0,
         {0, 0, 10, 9},
         "0",
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros "
         "de Compra Gado! Verifique!",
         "-1/-1"},
        {"no quarantine destination, whatever is typed",
         {"UPDATE zempo_pec.parametros SET tipificacao_sequestro = 0"},
         0,
         0,
         {},
         "0",
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos "
         "Parametros de Compra Gado! Verifique!",
         "-1/-1"},
        {"quarantine count differs",
         {},
         0,
         2,
         {},
         "1",
         "\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens "
         "cadastradas para este Lote! Verifique!",
         "-1/-1"},
        {"dead in the pens without their weighings",
         {"UPDATE zempo_pec.lote_abate_curral SET quantidade_morto = 2"},
         1,
         0,
         {2, 0, 10},
         "0",
         "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens "
         "cadastradas para este Lote! Verifique!",
         "-1/-1"},
        {"weighed above received",
         {"UPDATE zempo_pec.lote_abate_curral SET quantidade_morto = 2"},
         2,
         0,
         {2, 0, 13},
         "0",
         "\"Operação não permitida! Quantidade de animais Pesadas(13) ultrapassou a quantidade "
         "Recebida(12)!",
         "-1/-1"},
        {"weighed up to the received heads and the dead",
         {"UPDATE zempo_pec.lote_abate_curral SET quantidade_morto = 2"},
         2,
         0,
         {2, 0, 12},
         "0",
         nullptr,
         "2/0"},
        {"quarantine count matching", {}, 0, 3, {}, "3", nullptr, "0/3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An accepted case leaves its counts in the lot, and prepara may change pens and
        // parameters, so every case first restores all of them.
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        executa(
            "UPDATE zempo_pec.lote_abate SET qtde_mortos_viagem = NULL, "
            "qtde_mortos_sequestro = NULL");
        executa("UPDATE zempo_pec.lote_abate_curral SET quantidade_morto = 0");
        executa(
            "UPDATE zempo_pec.parametros SET tipificacao_mortos = 4, tipificacao_sequestro = 5");
        // Runs after the defaults above, so that a case's own updates win.
        for (const std::string& sql : c.prepara) executa(sql);
        pesagens(1, c.transporte, 4);
        pesagens(100, c.sequestro, 5);
        messages.clear();
        // Only a refused save leaves edits for the dialog to ask about. An answer queued for an
        // accepted case would stay unused and fail the pending check below.
        if (c.mensagem) messages.answerWhen("Dados alterados", MessageButton::No);
        const bool confirmado = mostra(c.preset, grava(c.digitado));
        EXPECT_EQ(confirmado, c.mensagem == nullptr);
        if (c.mensagem) {
            // The assertion ends the test before shown()[0] could index an empty list. Only the
            // first message is compared, as leaving may add the question about changed data.
            ASSERT_GE(messages.count(), 1);
            EXPECT_EQ(messages.shown()[0].text, c.mensagem);
            EXPECT_EQ(messages.shown()[0].type, ui::MessageType::Warning);
        } else {
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" | ").toStdString();
        }
        EXPECT_EQ(contagens(), c.gravado);
        EXPECT_EQ(messages.pending(), 0);
    }
}

TEST_F(Mortos, LeavingWithoutASuccessfulSaveReportsNothingConfirmed) {
    // Two quarantine weighings match the preset of 2, so the first showing loses its counts by
    // leaving and not by a failed check. The second types 1 against those 2 and is refused.
    pesagens(100, 2, 5);
    // "&Sair" at once, dropping the preset counts.
    messages.answerWhen("Dados alterados", MessageButton::No);
    EXPECT_FALSE(mostra({0, 2}, [](TF_LoteAbateQuantidadeMortos& f) {
        EXPECT_FALSE(f.vConfirmado);
        EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
    }));
    EXPECT_EQ(contagens(), "-1/-1");
    // A refused save, then "&Sair".
    messages.answerWhen("Dados alterados", MessageButton::No);
    EXPECT_FALSE(mostra({0, 2}, grava("1")));
    EXPECT_EQ(contagens(), "-1/-1");
    // The total follows the typed count when the field is left.
    messages.answerWhen("Dados alterados", MessageButton::No);
    mostra({1, 0}, [](TF_LoteAbateQuantidadeMortos& f) {
        EXPECT_TRUE(test::typeInto(f.DBEdit9, "4"));
        // Typing alone keeps the focus in the field; moving it triggers the recalculation. The
        // total was preset to 1, so 5 can only come from 1 + 4.
        test::focusOn(f.DBEdit7);
        EXPECT_EQ(f.Q_MainTable->fieldByName("TOTAL_MORTOS").asFloat(), 5);
        EXPECT_TRUE(f.DBEdit7->isReadOnly());
        EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
    });
}

TEST_F(Mortos, ScreenshotOfTheDialog) {
    pesagens(100, 2, 5);
    messages.answerWhen("Dados alterados", MessageButton::No);
    mostra({1, 2, 9}, [](TF_LoteAbateQuantidadeMortos& f) {
        // The weights are set on the open record just to fill the picture; the queued No drops
        // them on leaving.
        f.Q_MainTable->fieldByName("PESO_MORTOS_SEQUESTRO").setAsFloat(490);
        f.Q_MainTable->fieldByName("PESO_TOTAL_MORTOS").setAsFloat(490);
        EXPECT_EQ(f.caption(), "Quantidade Animais Mortos Lote");
        EXPECT_FALSE(f.B_Novo->isVisible());
        const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/weighing_close";
        // Creates missing parent folders too, and succeeds when the folder already exists, so
        // repeated runs work.
        QDir().mkpath(pasta);
        EXPECT_TRUE(test::writeScreenshot(f, pasta + "/quantidade_mortos.png"));
        EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
    });
}

}  // namespace
}  // namespace zempo::pesagem_test
