// The import, the import layout and the generation of weighing rows driven from the weighing
// screen's buttons, as a clerk does: the dialogs open modally, the clerk types, presses and
// answers, and the rows land in the lot (or nothing does).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QImage>
#include <fstream>
#include <memory>

#include "forms/base/NumEdit.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "tests/support/ui/datamodule.h"
#include "tests/support/ui/uitest.h"
#include "tests/weighing/rules/support/importacao.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/CarcacaPesagemConfigurar.h"
#include "weighing/CarcacaPesagemGerar.h"
#include "weighing/CarcacaPesagemImportarArquivo.h"

namespace zempo::importacao_test {
namespace {

using db::Value;
using ui::MessageButton;
using ui::MessageType;

// Joins the screen test support with the import's database rows, so a test can press buttons and
// then check the tables directly.
class Tela : public test::UiTest, public Importacao {
protected:
    Tela() {
        // Ties the data module to the session of the test, so that the screens work on the same
        // data that the assertions read. The language is set as well, because captions are
        // compared in Portuguese.
        dataModule.liga(*session);
        ui::translator().setLanguage(ui::Portuguese);
    }
    // Opens the weighing screen and, unless the argument is 0, brings up the lot by typing its
    // number. The layout tests pass 0 since they need no lot.
    ui::FormPtr<TF_CarcacaPesagem> abre(double lote = 10) {
        auto f = ui::make<TF_CarcacaPesagem>();
        test::showForm(*f);
        // The workstation's name is known from the form, so its record can be written only once
        // the form exists. The NOT EXISTS condition lets a test open the screen twice without a
        // second record for the same station.
        executa(
            "INSERT INTO zempo_pcp.parametro_balanca (codigo_empresa, estacao) SELECT 1, :e FROM "
            "dual WHERE NOT EXISTS (SELECT 1 FROM zempo_pcp.parametro_balanca WHERE estacao = :e)",
            {{"e", Value(f->nomeTerminal.toStdString())}});
        if (lote != 0) {
            EXPECT_TRUE(test::typeInto(f->NumEdit1, QString::number(lote)));
            // Typing alone is not enough: the number takes effect when the focus leaves the edit,
            // and pending events are then processed before the test goes on.
            test::focusOn(f->AdrockDateTimeEdit2);
            test::settle();
        }
        return f;
    }
    std::string escreve(const std::string& nome, const std::string& texto) {
        const std::string caminho = database.dir() + "/" + nome;
        // Binary mode keeps the \r\n line ends exactly as the test wrote them on every platform.
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when its path is returned.
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }
    static void foto(QWidget& w, const char* nome) {
        const QString pasta = QString(ZEMPO_BINARY_DIR "/screenshots/weighing_import");
        QDir().mkpath(pasta);
        const QString caminho = pasta + "/" + nome;
        EXPECT_TRUE(test::writeScreenshot(w, caminho));
        // Loading the picture again and comparing sizes proves that the file can be read as an
        // image and shows the whole window, which the success of the write alone would not.
        EXPECT_EQ(QImage(caminho).size(), w.size());
    }
    test::DataModuleNaSessao dataModule;
};

// ---------------------------------------------------------------- import

TEST_F(Tela, AnImportFromTheScreenWritesTheLotAndOffersTheUndo) {
    // Three lines become two weighings: the two lines that start with 1 bring the halves of 120
    // and 125 of one carcass, and the line that starts with 2 stands for another one with 110. The
    // record count of 2 at the end checks this pairing.
    le({kCampoSequencia, kCampoGenero, kCampoPeso1, kCampoAnimalSelecionado});
    const std::string arquivo = escreve("balanca.csv",
                                        "1;B;N;1;1;B;120;0;;1;\r\n1;B;N;1;1;B;125;0;;1;\r\n"
                                        "2;V;N;1;1;B;110;0;;1;\r\n");
    auto f = abre();
    ASSERT_EQ(f->bImportarCarcaca->caption(), "&Importar Carcaças");
    // An assertion that fails inside the handler leaves only the handler, and a handler that is
    // never called fails nothing. This flag proves that the dialog was really opened.
    bool visto = false;
    modal.on("F_CarcacaPesagemImportarArquivo", [&](ui::Form& d) {
        auto& dlg = static_cast<TF_CarcacaPesagemImportarArquivo&>(d);
        visto = true;
        EXPECT_EQ(dlg.caption(), "Importar Pesagens de Abate");
        EXPECT_EQ(dlg.DBTextLote->text(), "1");
        EXPECT_TRUE(dlg.DBTextPecuarista->text().contains("JOSE CARLOS MENEZES"));
        // The file choice is queued before the button is pressed, since the answer is needed
        // during the click. The same holds for the confirmation, which is matched by its text.
        files.answer(QString::fromStdString(arquivo));
        dlg.ed_Arquivo->clickButton();
        EXPECT_EQ(dlg.ed_Arquivo->text(), QString::fromStdString(arquivo));
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].filter, "*.*|*.*|*.txt|*.txt");
        foto(dlg, "carcaca_pesagem_importar_arquivo.png");
        messages.answerWhen("Confirma a importação", MessageButton::Yes);
        ASSERT_TRUE(test::clickButton(&dlg, "bImportar"));
        EXPECT_FALSE(dlg.pnlImportandoArquivo->isVisible());
        EXPECT_EQ(dlg.Gauge1->position(), dlg.Gauge1->maximum());
        // A finished import doesn't close the dialog, so the handler has to close it; the click
        // that opened it modally returns after that.
        EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open";
        dlg.closeForm();
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bImportarCarcaca"));
    ASSERT_TRUE(visto);
    EXPECT_EQ(messages.last().text, "Importação do arquivo concluída.");
    EXPECT_EQ(messages.last().type, MessageType::Information);
    EXPECT_EQ(f->MainTable->recordCount(), 2);
    // The same button now offers the undo, so its caption tells the clerk which of the two actions
    // the next press will start.
    EXPECT_EQ(f->bImportarCarcaca->caption(), "&Desfazer Importação");
    EXPECT_EQ(estado(), (Estado{2, 2, 1}));
}

TEST_F(Tela, TheImportDialogRefusesBeforeAskingAndAfterANo) {
    le({kCampoPeso1});
    const std::string arquivo = escreve("um.txt", "1;B;N;1;1;B;120;0;;1;\r\n");
    auto f = abre();
    modal.on("F_CarcacaPesagemImportarArquivo", [&](ui::Form& d) {
        auto& dlg = static_cast<TF_CarcacaPesagemImportarArquivo&>(d);
        // Blanks alone count as no file, and a path that doesn't exist gets its own message.
        // Neither case queues an answer, because the refusal comes before the confirmation is
        // asked.
        struct Caso {
            QString arquivo;
            QString mensagem;
        } casos[] = {{"   ", "Arquivo não selecionado!"},
                     {QString::fromStdString(database.dir() + "/nao_existe.txt"),
                      "Arquivo não encontrado!"}};
        for (const Caso& c : casos) {
            dlg.ed_Arquivo->setText(c.arquivo);
            ASSERT_TRUE(test::clickButton(&dlg, "bImportar"));
            EXPECT_EQ(messages.last().text, c.mensagem);
        }
        dlg.ed_Arquivo->setText(QString::fromStdString(arquivo));
        messages.answerWhen("Confirma a importação", MessageButton::No);
        ASSERT_TRUE(test::clickButton(&dlg, "bImportar"));
        // After a No the dialog returns to the file edit with nothing written, so the clerk can
        // pick another file straight away.
        EXPECT_EQ(test::focusedName(), "ed_Arquivo");
        dlg.closeForm();
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bImportarCarcaca"));
    EXPECT_EQ(estado(), (Estado{0, 0, 0}));
}

TEST_F(Tela, AFailedImportShowsItsErrorAndWritesNothing) {
    le({kCampoGenero, kCampoPeso1, kCampoAnimalSelecionado});
    // The first line is valid and the second has the genus Z, which has no mapping. Since the
    // final state is all zeros, the good line must not be kept either: the file goes in whole or
    // not at all.
    const std::string arquivo =
        escreve("ruim.csv", "1;B;N;1;1;B;120;0;;1;\r\n1;Z;N;1;1;B;1;0;;1;\r\n");
    auto f = abre();
    modal.on("F_CarcacaPesagemImportarArquivo", [&](ui::Form& d) {
        auto& dlg = static_cast<TF_CarcacaPesagemImportarArquivo&>(d);
        dlg.ed_Arquivo->setText(QString::fromStdString(arquivo));
        messages.answerWhen("Confirma a importação", MessageButton::Yes);
        test::clickButton(&dlg, "bImportar");
        // The progress panel has to disappear after a failure too; otherwise it would stay over a
        // dialog that is still in use.
        EXPECT_FALSE(dlg.pnlImportandoArquivo->isVisible());
        dlg.closeForm();
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bImportarCarcaca"));
    EXPECT_EQ(messages.last().type, MessageType::Error);
    EXPECT_TRUE(messages.last().text.contains("\"de para\" para o Gênero/Espécie Z"));
    EXPECT_EQ(estado(), (Estado{0, 0, 0}));
}

TEST_F(Tela, ACompanyWithoutLayoutIsRefusedAtOnce) {
    // The field rows go first and the layout they belong to second, the order that a reference
    // between the two tables requires.
    executa("DELETE FROM zempo_pec.importacao_carcaca_campos");
    executa("DELETE FROM zempo_pec.importacao_carcaca");
    auto f = abre();
    for (const char* botao : {"bImportarCarcaca", "bConfigurarImportacao"}) {
        SCOPED_TRACE(botao);
        messages.clear();
        ASSERT_TRUE(test::clickButton(f.get(), botao));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, kSemLayoutImportacao);
    }
    // The message must replace the dialog, not follow it: neither button may open a form when the
    // company has no layout.
    EXPECT_TRUE(modal.shown().isEmpty());
}

// ---------------------------------------------------------------- layout

TEST_F(Tela, TheLayoutFormatSwitchKeepsThePositionsAndGravaSavesTheRow) {
    formato("B");
    auto f = abre(0);
    modal.on("F_CarcacaPesagemConfigurar", [&](ui::Form& d) {
        auto& c = static_cast<TF_CarcacaPesagemConfigurar&>(d);
        EXPECT_EQ(c.caption(), "Carcaça Pesagem - Configurar");
        EXPECT_FALSE(c.B_Novo->isVisible());
        EXPECT_EQ(c.PageControl1->activePage(), c.tsValoresPadrao);
        EXPECT_EQ(c.Q_ImportacaoCarcacaCampos->recordCount(), 11);
        foto(c, "carcaca_pesagem_configurar.png");
        c.PageControl1->setActivePage(c.tsCampos);
        test::settle();
        // Reads the grid's columns afresh at each use, so the same check serves before and after
        // the format is switched.
        auto visivel = [&](const char* campo) {
            return c.cxGrid1->columnByField(campo)->visible();
        };
        EXPECT_FALSE(visivel("POSICAO_CSV"));
        EXPECT_TRUE(visivel("POSICAO_INICIAL"));
        EXPECT_TRUE(visivel("POSICAO_FINAL"));
        foto(c, "carcaca_pesagem_configurar_campos.png");
        // Selecting the second format swaps the columns at once, before anything is saved. Start
        // and end position belong to the fixed format, the single CSV position to the other.
        c.cxDBRadioGroup1->setItemIndex(1);
        EXPECT_TRUE(visivel("POSICAO_CSV"));
        EXPECT_FALSE(visivel("POSICAO_INICIAL"));
        EXPECT_FALSE(visivel("POSICAO_FINAL"));
        ASSERT_TRUE(test::clickButton(&c, "B_Grava"));
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bConfigurarImportacao"));
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM zempo_pec.importacao_carcaca WHERE formato_arquivo = 'C'"), 1);
    // Packs both positions into one number: start 10 and end 16 give 10 x 100 + 16 = 1016. Hiding
    // the columns must not erase what they hold, so switching back would find the positions again.
    EXPECT_EQ(numero("SELECT posicao_inicial * 100 + posicao_final FROM "
                     "zempo_pec.importacao_carcaca_campos WHERE nome_campo = 'Peso 1'"),
              1016);
}

TEST_F(Tela, AFieldRowIsWrittenWithoutGrava) {
    auto f = abre(0);
    modal.on("F_CarcacaPesagemConfigurar", [&](ui::Form& d) {
        auto& c = static_cast<TF_CarcacaPesagemConfigurar&>(d);
        c.PageControl1->setActivePage(c.tsCampos);
        // The rows of the grid come from this query, so editing it here has the same effect as
        // editing the grid.
        db::Query& campos = *c.Q_ImportacaoCarcacaCampos;
        ASSERT_TRUE(campos.locate("NOME_CAMPO", Value(kCampoPeso1)));
        campos.edit();
        campos.fieldByName("IMPORTAR").setValue(Value(1));
        campos.fieldByName("POSICAO_CSV").setValue(Value(4));
        // Leaving the row posts it.
        campos.next();
        // Nothing may be left pending after the row is left: the change has to be in the database
        // already, not waiting for the save button.
        EXPECT_FALSE(campos.updatesPending());
        // A row still being edited is posted when the screen closes.
        ASSERT_TRUE(campos.locate("NOME_CAMPO", Value(kCampoPeso2)));
        campos.edit();
        campos.fieldByName("IMPORTAR").setValue(Value(1));
        // The screen is left with B_Sair and B_Grava is never pressed. The second row is still in
        // edit at that moment, so closing has to post it or the clerk's change would be lost.
        ASSERT_TRUE(test::clickButton(&c, "B_Sair"));
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bConfigurarImportacao"));
    // The two columns are read as one number: the flag 1 times 10 plus position 4 gives 14, so a
    // single query checks both.
    EXPECT_EQ(numero("SELECT importar * 10 + posicao_csv FROM zempo_pec.importacao_carcaca_campos "
                     "WHERE nome_campo = 'Peso 1'"),
              14);
    EXPECT_EQ(numero("SELECT importar FROM zempo_pec.importacao_carcaca_campos WHERE nome_campo = "
                     "'Peso 2'"),
              1);
}

TEST_F(Tela, AFieldRowWriteThatFailsShowsItsErrorAndStaysPending) {
    // The database refuses the write (as a lock or a constraint would).
    ASSERT_EQ(sqlite3_exec(s().handle(),
                           "CREATE TEMP TRIGGER recusa_campo BEFORE UPDATE ON "
                           "\"zempo_pec.importacao_carcaca_campos\" BEGIN SELECT RAISE(ABORT, "
                           "'campo bloqueado'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto f = abre(0);
    modal.on("F_CarcacaPesagemConfigurar", [&](ui::Form& d) {
        auto& c = static_cast<TF_CarcacaPesagemConfigurar&>(d);
        db::Query& campos = *c.Q_ImportacaoCarcacaCampos;
        ASSERT_TRUE(campos.locate("NOME_CAMPO", Value(kCampoPeso1)));
        campos.edit();
        campos.fieldByName("IMPORTAR").setValue(Value(1));
        campos.post();
        EXPECT_EQ(messages.last().type, MessageType::Error);
        EXPECT_TRUE(messages.last().text.contains("campo bloqueado"));
        EXPECT_TRUE(campos.updatesPending()) << "the change must not look saved";
        // Once the database takes it again, the next post writes it.
        ASSERT_EQ(
            sqlite3_exec(s().handle(), "DROP TRIGGER recusa_campo", nullptr, nullptr, nullptr),
            SQLITE_OK);
        // The second edit sets just the position, yet the final check expects 14, that is, the
        // flag from the refused post as well. The failed change must therefore stay in the row and
        // go out with the next post.
        campos.edit();
        campos.fieldByName("POSICAO_CSV").setValue(Value(4));
        campos.post();
        EXPECT_FALSE(campos.updatesPending());
        c.closeForm();
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bConfigurarImportacao"));
    EXPECT_EQ(numero("SELECT importar * 10 + posicao_csv FROM zempo_pec.importacao_carcaca_campos "
                     "WHERE nome_campo = 'Peso 1'"),
              14);
}

TEST_F(Tela, LayoutEditsAreCheckedAsTheyAreLeft) {
    auto f = abre(0);
    modal.on("F_CarcacaPesagemConfigurar", [&](ui::Form& d) {
        auto& c = static_cast<TF_CarcacaPesagemConfigurar&>(d);
        // The dialog edits the layout query that belongs to the weighing screen, not one of its
        // own, so the results are read from f, which has to stay alive while the dialog is open.
        db::Query& l = *f->Q_ImportacaoCarcaca;
        // An age code that does not exist: refused, the age id cleared.
        ASSERT_TRUE(test::typeInto(c.DBEditIdade, "ZZ"));
        EXPECT_FALSE(test::focusOn(c.DBEditQualidade));
        EXPECT_EQ(messages.last().text, "Atenção! Idade não localizada no sistema!");
        EXPECT_EQ(test::focusedName(), "DBEditIdade");
        // The id has to be emptied together with the refusal. If the previous one stayed, saving
        // the layout would store an age different from the code on the screen.
        EXPECT_TRUE(l.fieldByName("ID_IDADE_PADRAO").isNull());
        // A known code sets the id and its description.
        ASSERT_TRUE(test::typeInto(c.DBEditIdade, "C"));
        EXPECT_TRUE(test::focusOn(c.DBEditQualidade));
        EXPECT_EQ(l.fieldByName("ID_IDADE_PADRAO").asFloat(), 3);
        EXPECT_EQ(l.fieldByName("DESCRICAO_IDADE").asString(), "ATE 36 MESES");
        // An inactive genus is refused.
        executa("UPDATE zempo_pec.especie_gado SET ativo = 0 WHERE id_especie_gado = 4");
        // Genus 4 exists but was made inactive just before, so the refusal is about its state and
        // names it, TOURO. Focus stays in the edit until an active genus, 2, is typed.
        ASSERT_TRUE(test::typeInto(c.DBEditGenero, "4"));
        EXPECT_FALSE(test::focusOn(c.DBEditQualidade));
        EXPECT_EQ(messages.last().text, "Atenção! Este gênero TOURO está inativado no sistema!");
        ASSERT_TRUE(test::typeInto(c.DBEditGenero, "2"));
        EXPECT_TRUE(test::focusOn(c.DBEditQualidade));
        EXPECT_EQ(l.fieldByName("DESCRICAO_ESPECIE").asString(), "VACA");
        ASSERT_TRUE(test::clickButton(&c, "B_Grava"));
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bConfigurarImportacao"));
    // Age id 3 times 10 plus species 2 gives 32, which shows that the last accepted values were
    // saved and not the refused ones.
    EXPECT_EQ(numero("SELECT id_idade_padrao * 10 + id_especie_padrao FROM "
                     "zempo_pec.importacao_carcaca"),
              32);
}

// ---------------------------------------------------------------- generation

class Geracao : public Tela {
protected:
    Geracao() {
        // The warehouse comes first, then the chamber, then the addresses that refer to both. The
        // tests choose an address by its number, so the ids 1 to 3 must keep their meaning.
        executa(
            "INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) "
            "VALUES (1, 1, 'CAMARAS BARRETOS')");
        executa(
            "INSERT INTO zempo_mat.camara (id_camara, descricao, tipo_camara, ativo, capacidade, "
            "sequencia_armazenagem) VALUES (1, 'CAMARA 1', 'C', 1, 100, 1)");
        const struct {
            int id;
            const char* tipo;
            int posicoes;
        } enderecos[] = {{1, "U", 1}, {2, "C", 2}, {3, "C", 100}};
        // Address 1 is of the single type and takes one carcass, address 2 is collective with 2
        // positions, and address 3 has 100, enough for the runs that must not fail on space.
        for (const auto& e : enderecos)
            executa(
                "INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, "
                "id_camara, codigo_almoxarifado, alocado, tipo_endereco, numero_posicoes, ativo, "
                "situacao) VALUES (:id, 'END ' || :id, 1, 1, 0, :tipo, :pos, 1, 'L')",
                {{"id", Value(e.id)}, {"tipo", Value(e.tipo)}, {"pos", Value(e.posicoes)}});
    }
    // Fills the dialog as the clerk does: genus BOI, destination, typification, quality and the
    // address, then the head count.
    static void preenche(TF_CarcacaPesagemGerar& g, int cabecas, int endereco) {
        // The order matters as it is the order of typing, with the head count last. The numbers in
        // the names of the edits don't follow the order of the fields.
        const std::pair<QWidget*, int> valores[] = {{g.NumEdit2, 1},        {g.NumEdit4, 1},
                                                    {g.NumEdit6, 1},        {g.NumEdit5, 1},
                                                    {g.NumEdit7, endereco}, {g.NumEdit3, cabecas}};
        for (const auto& [edit, v] : valores) ASSERT_TRUE(test::typeInto(edit, QString::number(v)));
        // Moving the focus away from the head count runs the check that happens on leaving that
        // edit; without it the last value would be typed but not yet examined.
        ASSERT_TRUE(test::focusOn(g.NumEdit2));
    }
    // Opens the dialog on the screen, fills it and presses "&Ok".
    void gera(TF_CarcacaPesagem& f, int cabecas, int endereco) {
        // The handler serves one opening, so a test may call this helper several times. The object
        // name is checked before the cast, because static_cast itself doesn't verify the type of
        // the form.
        modal.next([&](ui::Form& d) {
            ASSERT_EQ(d.objectName(), "F_CarcacaPesagemGerar");
            auto& g = static_cast<TF_CarcacaPesagemGerar&>(d);
            preenche(g, cabecas, endereco);
            EXPECT_TRUE(g.SpeedButton6->isEnabled());
            // The click may end in rows or in a refusal; the helper expects neither and leaves the
            // messages for the caller to check. It then closes the dialog, so the button that
            // opened it can return.
            g.SpeedButton6->click();
            g.closeForm();
        });
        ASSERT_TRUE(test::clickButton(&f, "bGerarCarcacas"));
    }
};

TEST_F(Geracao, RowsContinueTheLotsNumbersWithZeroWeights) {
    insere(Carcaca{1, 10});
    executa("UPDATE zempo_pec.carcaca_pesagem SET carcaca1 = 39, carcaca2 = 40");
    auto f = abre();
    gera(*f, 2, 3);
    // A successful generation shows no message at all, unlike the import. If one appears, its text
    // is printed with the failure.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
    // The inner join requires a slaughter record for the new weighings; a row without one would be
    // missing from the result. The condition on carcaca1 leaves out the row already numbered 39.
    auto st = s().prepare(
        "SELECT c.carcaca1, c.carcaca2, c.peso1 + c.peso2, c.id_classificacao_pesagem, "
        "c.id_endereco_almoxarifado, c.id_endereco_almoxarifado_b, c.origem, "
        "r.id_endereco_almoxarifado, "
        "r.data_pesagem_banda_a FROM zempo_pec.carcaca_pesagem c JOIN zempo_pec.registro_abate r "
        "ON r.id_carcaca_pesagem = c.id_carcaca_pesagem WHERE c.id_lote_abate = 10 AND c.carcaca1 "
        "> 40 ORDER BY c.carcaca1");
    st->execute();
    // The lot ended at 40, so the two heads take 41/42 and 43/44; the loop steps through the first
    // number of each pair.
    for (double n : {41.0, 43.0}) {
        ASSERT_TRUE(st->hasRow());
        EXPECT_EQ(st->value(0).asFloat(), n);
        EXPECT_EQ(st->value(1).asFloat(), n + 1);
        EXPECT_EQ(st->value(2).asFloat(), 0);
        EXPECT_EQ(st->value(3).asFloat(), 10);  // the class of 0.01 kg
        EXPECT_EQ(st->value(4).asFloat(), 3);
        EXPECT_TRUE(st->value(5).isNull());
        EXPECT_EQ(st->value(6).asString(), "M");
        EXPECT_EQ(st->value(7).asFloat(), 3);
        EXPECT_FALSE(st->value(8).isNull());
        st->next();
    }
    // A third row here would mean that more heads were generated than the two asked for.
    EXPECT_FALSE(st->hasRow());
    EXPECT_FALSE(numero("SELECT data_inicio FROM zempo_pec.lote_abate WHERE id_lote_abate = 10") ==
                 0);
    EXPECT_EQ(f->MainTable->recordCount(), 3);
}

// The lot is empty at the start, so the occupied address that the message complains about can come
// only from rows of the same run. Those rows have been written and must be taken back when a later
// head finds no place.
TEST_F(Geracao, AnAddressRefusedHalfwayLeavesNoRow) {
    struct Caso {
        const char* nome;
        int endereco;
        const char* parte;
    } casos[] = {
        {"a single address and 3 heads", 1, "é do tipo Único e já existe uma Carcaça endereçada"},
        {"a collective address with 2 free positions and 3 heads", 2,
         "é do tipo Coletivo com Capacidade para 2 Peças, e já existem 2 Peças endereçadas"},
    };
    // One screen serves both cases, so the second also shows that a refusal leaves the screen
    // ready for another attempt.
    auto f = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        gera(*f, 3, c.endereco);
        ASSERT_EQ(messages.count(), 1) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(messages.last().text.contains(c.parte)) << messages.last().text.toStdString();
        EXPECT_EQ(estado(), (Estado{0, 0, 0}));
        // Generating normally sets the start of the lot, as the first generation test shows, so
        // the refused run has to take that back together with the rows.
        EXPECT_EQ(
            numero("SELECT NVL(data_inicio, 0) FROM zempo_pec.lote_abate WHERE id_lote_abate = 10"),
            0);
    }
}

TEST_F(Geracao, TheRemainingHeadsLimitTheRowsUnlessDeadAnimalsAreInformed) {
    // Nine of the ten heads received are already weighed, which leaves room for 1; asking for 2 is
    // refused and the count stays at 9.
    for (int i = 1; i <= 9; ++i) insere(Carcaca{double(i), 10});
    auto f = abre();
    gera(*f, 2, 3);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "Operação não permitida! Quantidade de animais informada(2) ultrapassou a quantidade "
              "restante do Lote (1), (Recebidas = 10) - (Pesadas = 9)!");
    EXPECT_EQ(estado().carcacas, 9);

    executa("UPDATE zempo_pec.parametros SET informar_animais_mortos = 1 WHERE codigo_empresa = 1");
    // A new screen is opened after the parameter has changed, and the same request now goes
    // through: 9 + 2 = 11 rows, more than the 10 heads received.
    auto g = abre();
    messages.clear();
    gera(*g, 2, 3);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
    EXPECT_EQ(estado().carcacas, 11);
}

TEST_F(Geracao, AClosedLotGeneratesNothing) {
    insere(Carcaca{1, 10});
    executa("UPDATE zempo_pec.lote_abate SET data_encerramento = SYSDATE WHERE id_lote_abate = 10");
    auto f = abre();
    // The caption shows that the screen has recognised the lot as closed. The dialog still opens
    // and its button is still enabled, but pressing it writes nothing and gives no message.
    ASSERT_EQ(f->SpeedButton3->caption(), "Li&berar");
    gera(*f, 1, 3);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(estado().carcacas, 1);
}

TEST_F(Geracao, OkFollowsTheInputsAndAnUnregisteredWorkstationStopsEverything) {
    auto f = abre();
    modal.on("F_CarcacaPesagemGerar", [&](ui::Form& d) {
        auto& g = static_cast<TF_CarcacaPesagemGerar&>(d);
        EXPECT_EQ(g.caption(), "Carcaça Pesagem - Gerar");
        EXPECT_FALSE(g.SpeedButton6->isEnabled()) << "nothing typed yet";
        EXPECT_EQ(g.lblEndereco->caption(), "Endereço");
        EXPECT_FALSE(g.edtEnderecoB->isVisible());
        preenche(g, 1, 3);
        EXPECT_TRUE(g.SpeedButton6->isEnabled());
        EXPECT_EQ(g.txtEndereco->caption(), "END 3");
        foto(g, "carcaca_pesagem_gerar.png");
        // The station's record is removed while the dialog is open and already filled in. Changing
        // the head count and leaving the edit must look it up again and warn, and the press that
        // follows must not write a row.
        executa("DELETE FROM zempo_pcp.parametro_balanca");
        ASSERT_TRUE(test::typeInto(g.NumEdit3, "2"));
        ASSERT_TRUE(test::focusOn(g.NumEdit2));
        EXPECT_EQ(messages.last().text,
                  "Atenção!\nEstação de Trabalho não cadastrada.\nRealize o cadastro da Estação "
                  "antes de prosseguir!");
        EXPECT_EQ(messages.last().title, "Atenção");
        g.SpeedButton6->click();
        g.closeForm();
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bGerarCarcacas"));
    EXPECT_EQ(estado().carcacas, 0);
}

TEST_F(Geracao, TheHalfBControlsFollowTheBandFlag) {
    // With this flag the two halves get separate destinations and addresses, so the dialog has to
    // be opened after the update in order to show the controls of half B.
    executa(
        "UPDATE zempo_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = "
        "1");
    auto f = abre();
    modal.on("F_CarcacaPesagemGerar", [&](ui::Form& d) {
        auto& g = static_cast<TF_CarcacaPesagemGerar&>(d);
        EXPECT_EQ(g.lblEndereco->caption(), "Endereço Banda A");
        EXPECT_EQ(g.lblDestino->caption(), "Destino A");
        EXPECT_TRUE(g.edtEnderecoB->isVisible());
        EXPECT_TRUE(g.pnlTipificacao->isVisible());
        preenche(g, 1, 3);
        // Everything except the address of half B has been filled in, so the refusal must name
        // that field, and the final count confirms that no row was written.
        g.SpeedButton6->click();
        EXPECT_EQ(messages.last().text, "É necessário informar o Endereçamento da Banda B");
        g.closeForm();
    });
    ASSERT_TRUE(test::clickButton(f.get(), "bGerarCarcacas"));
    EXPECT_EQ(estado().carcacas, 0);
}

}  // namespace
}  // namespace zempo::importacao_test
