// The list and detail bases used together, as the module's screens use them: an example heir
// pair of each generation driven through the list's buttons, with the detail acting on the
// list's query.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"
#include "tests/forms/bases/heir_fixture.h"

namespace zempo::herdeiro_test {
namespace {

using Linhas = std::vector<std::string>;
using test::clickButton;
using test::focusOn;
using test::typeInto;

const Linhas kIniciais{"1 FRIGORIFICO BOM BOI", "2 AGROPECUARIA SANTA FE", "3 FAZENDA BOA VISTA",
                       "4 SITIO RECANTO"};

struct Par5 {
    using Lista = TF_Fornecedor5;
    using Detalhe = Detalhe5;
    static constexpr bool segunda = false;
    static constexpr const char* form = "F_Fornecedor";
};
struct Par2 {
    using Lista = TF_Fornecedor2;
    using Detalhe = Detalhe2;
    static constexpr bool segunda = true;
    static constexpr const char* form = "F_Fornecedor2";
};
// Named by the generation of the pair (EntryGrid5 with DetailGrid5, or the 2s), a number so that
// CTest lists the case as HerdeiroPar.ComandosPorDireito<5>.
struct NomesPar {
    template <class P>
    static std::string GetName(int) {
        return P::segunda ? "2" : "5";
    }
};

template <class P>
class HerdeiroPar : public HerdeiroTest {
protected:
    using Lista = typename P::Lista;
    using Detalhe = typename P::Detalhe;

    // The list shown (its create and show as the user opens it), on the record of that code.
    ui::FormPtr<Lista> abreLista(int codigo) {
        auto l = ui::make<Lista>();
        test::showForm(*l);
        EXPECT_TRUE(l->MainTable->locate("CODIGO", codigo));
        return l;
    }
    static Detalhe& detalhe(ui::Form& f) { return dynamic_cast<Detalhe&>(f); }

    // The command as the user gives it: a button of the list, or a double click on the current
    // row of its grid to view the record. False when the list does not offer it.
    static bool comanda(Lista& l, Comando c) {
        switch (c) {
            case Comando::Novo:
                return clickButton(&l, "B_Novo");
            case Comando::Altera:
                return clickButton(&l, "B_Altera");
            case Comando::Exclui:
                return clickButton(&l, "B_Exclui");
            case Comando::Consulta:
                break;
        }
        QTableView* v = l.DBGrid1->tableView();
        const QRect r = v->visualRect(v->model()->index(l.MainTable->currentRow(), 1));
        QMouseEvent clique(QEvent::MouseButtonDblClick, QPointF(r.center()),
                           QPointF(v->viewport()->mapToGlobal(r.center())), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &clique);
        return true;
    }

    // After every command: the detail is gone, nothing is left open or pending, and the list
    // shows what is stored, on the record of that code.
    void confereLista(Lista& l, int atual) {
        EXPECT_EQ(Detalhe::vivos, 0);
        EXPECT_FALSE(session->inTransaction());
        EXPECT_FALSE(l.MainTable->isEditing());
        EXPECT_FALSE(l.MainTable->updatesPending());
        EXPECT_EQ(linhas(*l.MainTable), gravados());
        EXPECT_EQ(l.MainTable->fieldByName("CODIGO").asInteger(), atual);
    }

    LinhaAuditoria auditada(const char* action, const std::string& observacao,
                            const char* usuario = "USUARIO1") {
        return {usuario, P::form, action, observacao};
    }
};
using Pares = ::testing::Types<Par5, Par2>;
TYPED_TEST_SUITE(HerdeiroPar, Pares, NomesPar);

// Each command under each set of rights, from the list's buttons to the stored rows. Another
// user adds a supplier before each command: the list shows it after any command it ran.
TYPED_TEST(HerdeiroPar, ComandosPorDireito) {
    struct Caso {
        const char* nome;
        int noInsert, noUpdate, noDelete;
        Comando comando;
        bool oferecido;   // the list offers the command
        bool editavel;    // the detail takes the typed name
        Linhas gravados;  // the stored suppliers afterwards (besides the other user's)
        int atual;        // the list's record afterwards
    };
    const Linhas alterado{"1 FRIGORIFICO BOM BOI", "2 NOVO NOME", "3 FAZENDA BOA VISTA",
                          "4 SITIO RECANTO"};
    const Linhas excluido{"1 FRIGORIFICO BOM BOI", "3 FAZENDA BOA VISTA", "4 SITIO RECANTO"};
    Linhas novo = kIniciais;
    novo.push_back("10 NOVO NOME");
    const Caso casos[] = {
        {"novo", 0, 0, 0, Comando::Novo, true, true, novo, 10},
        {"novo sem inserir", 1, 0, 0, Comando::Novo, false, false, kIniciais, 2},
        {"novo sem alterar nem excluir", 0, 1, 1, Comando::Novo, true, true, novo, 10},
        {"altera", 0, 0, 0, Comando::Altera, true, true, alterado, 2},
        {"altera sem alterar", 0, 1, 0, Comando::Altera, true, false, kIniciais, 2},
        {"altera sem direito algum", 1, 1, 1, Comando::Altera, true, false, kIniciais, 2},
        {"exclui", 0, 0, 0, Comando::Exclui, true, false, excluido, 3},
        {"exclui sem excluir", 0, 0, 1, Comando::Exclui, false, false, kIniciais, 2},
        {"consulta", 0, 0, 0, Comando::Consulta, true, false, kIniciais, 2},
        {"consulta sem alterar", 0, 1, 0, Comando::Consulta, true, false, kIniciais, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->restaura();
        this->direitos(c.noInsert, c.noUpdate, c.noDelete);
        auto lista = this->abreLista(2);
        if constexpr (TypeParam::segunda) {
            EXPECT_EQ(lista->B_Altera->caption(), c.noUpdate ? "&Visualiza" : "&Altera");
        }
        this->session->execute(
            "INSERT INTO ZEMPO.TESTE_LISTA (CODIGO, NOME) VALUES (9, 'OUTRO USUARIO')");

        bool mostrada = false;
        if (c.oferecido && c.comando != Comando::Exclui)
            this->modal.next([&](ui::Form& form) {
                mostrada = true;
                auto& d = TestFixture::detalhe(form);
                EXPECT_EQ(d.parentWidget(), nullptr);  // owned by the application
                EXPECT_EQ(d.MainTable, lista->MainTable);
                EXPECT_EQ(test::focused(), d.DBEdit_Nome);
                typeInto(d.DBEdit_Nome, "NOVO NOME");
                EXPECT_EQ(d.DBEdit_Nome->text() == "NOVO NOME", c.editavel);
                // "&Grava" is off where nothing may be saved; "&Sair" then closes unasked.
                if (!clickButton(&d, "B_Grava")) {
                    EXPECT_TRUE(clickButton(&d, "B_Sair"));
                }
                EXPECT_FALSE(d.isVisible());
            });
        if (c.oferecido && c.comando == Comando::Exclui)
            this->messages.answerWhen("Deseja excluir", ui::MessageButton::Yes);

        EXPECT_EQ(TestFixture::comanda(*lista, c.comando), c.oferecido);
        EXPECT_EQ(mostrada, c.oferecido && c.comando != Comando::Exclui);
        EXPECT_EQ(this->messages.texts(), c.oferecido && c.comando == Comando::Exclui
                                              ? QStringList{"Deseja excluir registro?"}
                                              : QStringList{});
        Linhas esperados = c.gravados;
        esperados.insert(std::find_if(esperados.begin(), esperados.end(),
                                      [](const std::string& l) { return l.rfind("10 ", 0) == 0; }),
                         "9 OUTRO USUARIO");
        EXPECT_EQ(this->gravados(), esperados);
        if (c.oferecido) {
            this->confereLista(*lista, c.atual);
        } else {
            EXPECT_EQ(this->linhas(*lista->MainTable), c.gravados);
        }
        EXPECT_EQ(this->modal.pending(), 0);
    }
}

// A save the heir's validation or the database refuses keeps the detail open with the record
// as typed (the database's refusal with the record in the cache, rolled back); the corrected
// record is then saved, and only that save leaves an audit row.
TYPED_TEST(HerdeiroPar, GravacaoRecusadaECorrigida) {
    struct Caso {
        const char* nome;
        const char* codigo;  // typed over the proposed code 5 ("" keeps it)
        const char* nomeDigitado;
        ui::MessageType tipo;
        const char* mensagem;  // part of the message shown
        bool noCache;          // the record reached the cache before the refusal
        const char* codigoCorrigido;
        const char* nomeCorrigido;
        int codigoFinal;
        const char* nomeFinal;
    };
    const Caso casos[] = {
        {"validação do herdeiro", "", "", ui::MessageType::Warning, kNomeObrigatorio, false, "",
         "SITIO NOVO", 5, "SITIO NOVO"},
        {"chave repetida", "2", "SITIO NOVO", ui::MessageType::Error, "unique constraint", true,
         "7", "", 7, "SITIO NOVO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->restaura();
        this->auditoria(0);
        auto lista = this->abreLista(2);
        this->modal.next([&](ui::Form& form) {
            auto& d = TestFixture::detalhe(form);
            // Types what is given ("" leaves the edit alone) and presses "&Grava".
            auto digitaEGrava = [&](const char* codigo, const char* nome) {
                if (*codigo) {
                    EXPECT_TRUE(typeInto(d.DBEdit_Codigo, codigo));
                }
                if (*nome) {
                    EXPECT_TRUE(typeInto(d.DBEdit_Nome, nome));
                }
                EXPECT_TRUE(clickButton(&d, "B_Grava"));
            };
            digitaEGrava(c.codigo, c.nomeDigitado);
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(this->messages.count(), 1);
            EXPECT_EQ(this->messages.last().type, c.tipo);
            EXPECT_TRUE(this->messages.last().text.contains(c.mensagem))
                << this->messages.last().text.toStdString();
            EXPECT_TRUE(d.MainTable->isEditing());
            EXPECT_EQ(d.MainTable->updatesPending(), c.noCache);
            EXPECT_EQ(d.DBEdit_Codigo->text(), *c.codigo ? c.codigo : "5");
            EXPECT_EQ(d.DBEdit_Nome->text(), c.nomeDigitado);
            EXPECT_FALSE(this->session->inTransaction());
            EXPECT_EQ(this->gravados(), kIniciais);
            EXPECT_TRUE(this->auditadas().empty());

            digitaEGrava(c.codigoCorrigido, c.nomeCorrigido);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(clickButton(lista.get(), "B_Novo"));
        const std::string codigo = std::to_string(c.codigoFinal);
        Linhas esperados = kIniciais;
        esperados.push_back(codigo + " " + c.nomeFinal);
        EXPECT_EQ(this->gravados(), esperados);
        this->confereLista(*lista, c.codigoFinal);
        EXPECT_EQ(this->auditadas(),
                  (std::vector<LinhaAuditoria>{
                      this->auditada("insert", "Fornecedor: " + codigo + " - " + c.nomeFinal)}));
        EXPECT_EQ(this->messages.count(), 1);
    }
}

// Closing the detail with a changed record asks whether to save it: Yes saves (a refused save
// keeps the form open), No drops the change, Cancel keeps the form open with it.
TYPED_TEST(HerdeiroPar, PerguntaAoFechar) {
    struct Caso {
        const char* nome;
        const char* digitado;
        ui::MessageButton resposta;
        bool fecha;
        const char* gravado;  // the stored name of supplier 2 afterwards
    };
    const Caso casos[] = {
        {"sim grava", "NOVO NOME", ui::MessageButton::Yes, true, "NOVO NOME"},
        {"não descarta", "NOVO NOME", ui::MessageButton::No, true, "AGROPECUARIA SANTA FE"},
        {"cancelar mantém aberta", "NOVO NOME", ui::MessageButton::Cancel, false,
         "AGROPECUARIA SANTA FE"},
        {"sim sem nome fica aberta", "", ui::MessageButton::Yes, false, "AGROPECUARIA SANTA FE"},
    };
    const QString pergunta = "Dados alterados. Deseja gravar o registro?";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->restaura();
        this->auditoria(0);
        auto lista = this->abreLista(2);
        this->modal.next([&](ui::Form& form) {
            auto& d = TestFixture::detalhe(form);
            ASSERT_TRUE(typeInto(d.DBEdit_Nome, c.digitado));
            if (!*c.digitado) test::pressKey(Qt::Key_Delete);  // the name erased
            ASSERT_TRUE(focusOn(d.DBEdit_Cidade));
            this->messages.answer(c.resposta);
            EXPECT_TRUE(clickButton(&d, "B_Sair"));
            EXPECT_EQ(d.isVisible(), !c.fecha);
            if (d.isVisible()) {
                // The typed name is still there; "Não" lets the form go without it.
                EXPECT_EQ(d.DBEdit_Nome->text(), c.digitado);
                EXPECT_FALSE(this->session->inTransaction());
                this->messages.answer(ui::MessageButton::No);
                EXPECT_TRUE(clickButton(&d, "B_Sair"));
                EXPECT_FALSE(d.isVisible());
            }
        });
        EXPECT_TRUE(clickButton(lista.get(), "B_Altera"));
        QStringList esperadas{pergunta};
        if (!*c.digitado) esperadas << kNomeObrigatorio;
        if (!c.fecha) esperadas << pergunta;
        EXPECT_EQ(this->messages.texts(), esperadas);
        ASSERT_GE(this->messages.count(), 1);
        EXPECT_EQ(this->messages.shown()[0].buttons, ui::buttons::yesNoCancel());
        Linhas esperados = kIniciais;
        esperados[1] = std::string("2 ") + c.gravado;
        EXPECT_EQ(this->gravados(), esperados);
        this->confereLista(*lista, 2);
        const bool gravou = std::string(c.gravado) == "NOVO NOME";
        EXPECT_EQ(this->auditadas().size(), gravou ? 1u : 0u);
    }
}

// The audit row of each command: written only while the switch is on (0) and the user is not
// ZEMPO, from the first list form on; a view writes none.
TYPED_TEST(HerdeiroPar, AuditoriaSoSobSuasCondicoes) {
    struct Caso {
        const char* nome;
        db::Value ativa;  // ativa_log_auditoria (Null: no configuration row)
        const char* usuario;
        bool grava;
    };
    const Caso casos[] = {
        {"ligada", 0, "USUARIO1", true},
        {"desligada", 1, "USUARIO1", false},
        {"sem configuração", db::Value(), "USUARIO1", false},
        {"usuário ZEMPO", 0, "ZEMPO", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->restaura();
        this->auditoria(c.ativa);
        // The data module on a session of the user.
        std::unique_ptr<db::Session> outra;
        if (std::string(c.usuario) != "USUARIO1") {
            outra = this->database.connect(c.usuario, "zempo");
            outra->setRights(0, 0, 0);
            this->dataModule->Database1.close();
            this->dataModule->Database1.attach(outra.get());
        }
        LogAuditoriaAtivo = false;
        {
            auto lista = this->abreLista(2);
            EXPECT_TRUE(LogAuditoriaAtivo);
            auto digitaEGrava = [&](const char* nome) {
                this->modal.next([&, nome](ui::Form& form) {
                    auto& d = TestFixture::detalhe(form);
                    ASSERT_TRUE(typeInto(d.DBEdit_Nome, nome));
                    EXPECT_TRUE(clickButton(&d, "B_Grava"));
                });
            };
            digitaEGrava("SITIO NOVO");
            EXPECT_TRUE(clickButton(lista.get(), "B_Novo"));
            ASSERT_TRUE(lista->MainTable->locate("CODIGO", 2));
            digitaEGrava("NOVO NOME");
            EXPECT_TRUE(clickButton(lista.get(), "B_Altera"));
            ASSERT_TRUE(lista->MainTable->locate("CODIGO", 3));
            this->messages.answerWhen("Deseja excluir", ui::MessageButton::Yes);
            EXPECT_TRUE(clickButton(lista.get(), "B_Exclui"));
            this->modal.next([&](ui::Form& form) {
                EXPECT_TRUE(clickButton(&TestFixture::detalhe(form), "B_Sair"));
            });
            EXPECT_TRUE(TestFixture::comanda(*lista, Comando::Consulta));
            EXPECT_EQ(this->gravados(), (Linhas{"1 FRIGORIFICO BOM BOI", "2 NOVO NOME",
                                                "4 SITIO RECANTO", "5 SITIO NOVO"}));
        }
        std::vector<LinhaAuditoria> esperadas;
        if (c.grava)
            esperadas = {this->auditada("insert", "Fornecedor: 5 - SITIO NOVO", c.usuario),
                         this->auditada("update", "Fornecedor: 2 - NOVO NOME", c.usuario),
                         this->auditada("delete", "Fornecedor: 3 - FAZENDA BOA VISTA", c.usuario)};
        EXPECT_EQ(this->auditadas(), esperadas);
        if (outra) {
            this->dataModule->Database1.close();
            this->dataModule->Database1.attach(this->session.get());
        }
    }
}

// A delete the database refuses (the supplier has items) rolls back: the supplier stays,
// stored and in the list, no audit row is left, the detail is released all the same, and the
// list's commands go on working.
TYPED_TEST(HerdeiroPar, ExclusaoRecusadaDesfazTudo) {
    this->auditoria(0);
    this->session->execute("INSERT INTO ZEMPO.TESTE_LISTA_ITEM (ID, CODIGO) VALUES (1, 1)");
    auto lista = this->abreLista(1);
    this->messages.answerWhen("Deseja excluir", ui::MessageButton::Yes);
    EXPECT_TRUE(clickButton(lista.get(), "B_Exclui"));
    ASSERT_EQ(this->messages.count(), 2);
    EXPECT_EQ(this->messages.last().type, ui::MessageType::Error);
    EXPECT_TRUE(this->messages.last().text.contains("integrity constraint"))
        << this->messages.last().text.toStdString();
    EXPECT_EQ(this->gravados(), kIniciais);
    this->confereLista(*lista, 1);
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    EXPECT_TRUE(lista->B_Exclui->isEnabled());
    EXPECT_TRUE(this->auditadas().empty());

    ASSERT_TRUE(lista->MainTable->locate("CODIGO", 4));
    this->messages.answerWhen("Deseja excluir", ui::MessageButton::Yes);
    EXPECT_TRUE(clickButton(lista.get(), "B_Exclui"));
    EXPECT_EQ(this->gravados(),
              (Linhas{"1 FRIGORIFICO BOM BOI", "2 AGROPECUARIA SANTA FE", "3 FAZENDA BOA VISTA"}));
    this->confereLista(*lista, 3);
    EXPECT_EQ(
        this->auditadas(),
        (std::vector<LinhaAuditoria>{this->auditada("delete", "Fornecedor: 4 - SITIO RECANTO")}));
}

// A view locks the edits only while it is shown: the same detail form then alters the record
// as usual, and an edit the heir had locked itself stays locked.
TYPED_TEST(HerdeiroPar, ConsultaTravaSoDuranteAExibicao) {
    auto lista = this->abreLista(2);
    // A detail form kept for more than one operation.
    auto d = ui::make<typename TestFixture::Detalhe>(lista->DBGrid1->dataSource());
    d->DBEdit_Cidade->setReadOnly(true);
    this->modal.next([&](ui::Form&) {
        for (ui::DBEdit* e : {d->DBEdit_Codigo, d->DBEdit_Nome, d->DBEdit_Valor})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        typeInto(d->DBEdit_Nome, "NOVO NOME");
        EXPECT_EQ(d->DBEdit_Nome->text(), "AGROPECUARIA SANTA FE");
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Browse);
        EXPECT_TRUE(clickButton(d.get(), "B_Sair"));
    });
    d->ConsultaRegistro(*lista->MainTable);
    for (ui::DBEdit* e : {d->DBEdit_Codigo, d->DBEdit_Nome, d->DBEdit_Valor})
        EXPECT_FALSE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_TRUE(d->DBEdit_Cidade->isReadOnly());

    this->modal.next([&](ui::Form&) {
        ASSERT_TRUE(typeInto(d->DBEdit_Nome, "NOVO NOME"));
        EXPECT_TRUE(clickButton(d.get(), "B_Grava"));
    });
    d->AlteraRegistro(*lista->MainTable);
    EXPECT_TRUE(this->messages.shown().empty());
    EXPECT_EQ(this->gravados()[1], "2 NOVO NOME");
}

}  // namespace
}  // namespace zempo::herdeiro_test
