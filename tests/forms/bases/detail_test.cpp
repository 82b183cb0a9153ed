// The behaviour both generations of the detail base share, run on the example heir of each.
#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "platform/ui/menu.h"
#include "tests/forms/bases/detail_fixture.h"

namespace zempo::detalhe_test {
namespace {

template <class F>
class DetalheBases : public DetalheTest {
protected:
    static constexpr bool segunda = std::is_base_of_v<TF_DetailGrid2, F>;
    ui::FormPtr<F> form = this->template tela<F>();
    F& f() { return *form; }
};

// Each instance is named by its generation (5 or 2): CTest lists a typed case as
// "Suite.Case<name>" only when the name is a number, so it reads
// DetalheBases.ModoSomenteLeitura<2>.
struct NomesGeracao {
    template <class F>
    static std::string GetName(int) {
        return std::is_base_of_v<TF_DetailGrid2, F> ? "2" : "5";
    }
};

using Geracoes = ::testing::Types<Animal5, Animal2>;
TYPED_TEST_SUITE(DetalheBases, Geracoes, NomesGeracao);

TYPED_TEST(DetalheBases, GravaNaOrdemDosEventos) {
    this->f().OnCommit = [this](int n) {
        this->eventos.push_back("OnCommit " + std::to_string(n) +
                                (this->session->inTransaction() ? " em transacao" : ""));
    };
    this->posiciona(1);
    this->modal.next([&](ui::Form&) {
        ASSERT_TRUE(test::typeInto(this->f().DBEdit_Nome, "BOI GORDO"));
        EXPECT_TRUE(test::clickButton(&this->f(), "B_Grava"));
    });
    this->f().AlteraRegistro(this->lista);
    EXPECT_EQ(this->eventos,
              (Eventos{"show", "saida NOME", "beforePost", "UPDATE", "OnCommit 0 em transacao"}));
    EXPECT_FALSE(this->f().isVisible());
    EXPECT_TRUE(this->messages.shown().empty());
    EXPECT_FALSE(this->session->inTransaction());
    EXPECT_FALSE(this->lista.updatesPending());
    EXPECT_EQ(this->nomeGravado(1), "BOI GORDO");
    // "&Grava" reaches the heir's Grava only in the second generation.
    EXPECT_EQ(this->f().gravacoes, TestFixture::segunda ? 1 : 0);
}

// What the user gets for each command under each set of rights.
enum class Comando { Novo, Altera, Exclui, Consulta };

struct CasoDireito {
    const char* nome;
    int noInsert, noUpdate, noDelete;
    Comando comando;
    bool telaMostrada;
    const char* aviso;      // the warning shown ("" for none)
    bool pergunta;          // the delete question is asked (and answered Yes)
    const char* nomeFinal;  // the stored name of animal 1 afterwards ("" when it is gone)
    int linhasFinais;
};

TYPED_TEST(DetalheBases, DireitosPorComando) {
    const char* semInsercao = "Usuário sem permissão para incluir registros.";
    const char* semExclusao = "Usuário sem permissão para excluir registros.";
    const CasoDireito casos[] = {
        {"novo com direitos", 0, 0, 0, Comando::Novo, true, "", false, "BOI NELORE", 3},
        {"novo sem inserir", 1, 0, 0, Comando::Novo, false, semInsercao, false, "BOI NELORE", 2},
        {"novo sem alterar", 0, 1, 1, Comando::Novo, true, "", false, "BOI NELORE", 3},
        {"altera com direitos", 0, 0, 0, Comando::Altera, true, "", false, "BOI GORDO", 2},
        {"altera sem alterar", 0, 1, 0, Comando::Altera, true, "", false, "BOI NELORE", 2},
        {"altera sem inserir nem excluir", 1, 0, 1, Comando::Altera, true, "", false, "BOI GORDO",
         2},
        {"exclui com direitos", 0, 0, 0, Comando::Exclui, false, "", true, "", 1},
        {"exclui sem excluir", 0, 0, 1, Comando::Exclui, false, semExclusao, false, "BOI NELORE",
         2},
        {"exclui sem inserir nem alterar", 1, 1, 0, Comando::Exclui, false, "", true, "", 1},
        {"consulta com direitos", 0, 0, 0, Comando::Consulta, true, "", false, "BOI NELORE", 2},
        {"consulta sem direitos", 1, 1, 1, Comando::Consulta, true, "", false, "BOI NELORE", 2},
    };
    for (const CasoDireito& c : casos) {
        SCOPED_TRACE(c.nome);
        this->reinicia();
        auto& fixture = *this;
        ui::FormPtr<TypeParam> tela = fixture.template tela<TypeParam>();
        TypeParam& f = *tela;
        fixture.direitos(c.noInsert, c.noUpdate, c.noDelete);
        fixture.posiciona(1);
        bool mostrada = false;
        if (c.telaMostrada)
            fixture.modal.next([&](ui::Form&) {
                mostrada = true;
                switch (c.comando) {
                    case Comando::Novo:
                        test::typeInto(f.DBEdit_Nome, "TOURO");
                        break;
                    case Comando::Altera:
                        // Typing is refused in read-only mode.
                        test::typeInto(f.DBEdit_Nome, "BOI GORDO");
                        break;
                    default:
                        EXPECT_FALSE(f.B_Grava->isEnabled());
                        EXPECT_FALSE(f.B_Novo->isEnabled());
                        EXPECT_FALSE(f.Grava1->isEnabled());
                        EXPECT_FALSE(f.Novo1->isEnabled());
                        EXPECT_EQ(f.MainTable->state(), db::DataSetState::Browse);
                        break;
                }
                // "&Grava" is refused where saving is not allowed; "&Sair" then closes.
                if (!test::clickButton(&f, "B_Grava")) {
                    EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
                }
            });
        if (c.pergunta) fixture.messages.answerWhen("Deseja excluir", ui::MessageButton::Yes);
        switch (c.comando) {
            case Comando::Novo:
                f.NovoRegistro(fixture.lista);
                break;
            case Comando::Altera:
                f.AlteraRegistro(fixture.lista);
                break;
            case Comando::Exclui:
                if constexpr (TestFixture::segunda)
                    f.ExcluiRegistro(fixture.lista);
                else
                    f.ExcluiRegistro(fixture.lista, true, ui::mrNo);
                break;
            case Comando::Consulta:
                f.ConsultaRegistro(fixture.lista);
                break;
        }
        EXPECT_EQ(mostrada, c.telaMostrada);
        QStringList esperadas;
        if (c.pergunta) esperadas << "Deseja excluir registro?";
        if (*c.aviso) esperadas << c.aviso;
        EXPECT_EQ(fixture.messages.texts(), esperadas);
        // Enter on the delete question keeps the record.
        if (c.pergunta) {
            EXPECT_EQ(fixture.messages.shown().front().defaultButton, ui::MessageButton::No);
        }
        if (*c.aviso) {
            EXPECT_EQ(fixture.messages.last().type, ui::MessageType::Warning);
        }
        EXPECT_EQ(fixture.nomeGravado(1), c.nomeFinal);
        EXPECT_EQ(fixture.linhasGravadas(), c.linhasFinais);
        EXPECT_FALSE(fixture.session->inTransaction());
        EXPECT_FALSE(fixture.lista.isEditing());
        EXPECT_FALSE(fixture.lista.updatesPending());
        if (c.comando == Comando::Novo && c.telaMostrada) {
            EXPECT_EQ(fixture.nomeGravado(12), "TOURO");
        }
    }
}

// A save that fails (the heir's validation, a database constraint) keeps the form open with
// the record in edit and the cache as it was; correcting the value and saving again works.
TYPED_TEST(DetalheBases, GravacaoRecusadaMantemEdicao) {
    struct Caso {
        const char* nome;
        const char* campo;
        const char* valor;
        const char* mensagem;  // part of the error shown
        bool noCache;          // the record reached the cache before the failure
    };
    const Caso casos[] = {
        {"validação do herdeiro", "NOME", "", "Informe o nome do animal.", false},
        {"restrição do banco", "PESO", "-5", "CHECK", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->reinicia();
        auto& fixture = *this;
        ui::FormPtr<TypeParam> tela = fixture.template tela<TypeParam>();
        TypeParam& f = *tela;
        int commits = 0;
        f.OnCommit = [&](int) { ++commits; };
        fixture.posiciona(1);
        fixture.modal.next([&](ui::Form&) {
            ASSERT_TRUE(test::typeInto(f.DBEdit_Nome, "BOI GORDO"));
            f.MainTable->fieldByName(c.campo).setAsString(c.valor);
            EXPECT_TRUE(test::clickButton(&f, "B_Grava"));
            EXPECT_TRUE(f.isVisible());
            ASSERT_EQ(fixture.messages.count(), 1);
            EXPECT_EQ(fixture.messages.last().type, ui::MessageType::Error);
            EXPECT_TRUE(fixture.messages.last().text.contains(c.mensagem))
                << fixture.messages.last().text.toStdString();
            EXPECT_EQ(f.MainTable->state(), db::DataSetState::Edit);
            EXPECT_EQ(f.MainTable->updatesPending(), c.noCache);
            EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(),
                      *c.valor || std::string(c.campo) != "NOME" ? "BOI GORDO" : "");
            EXPECT_FALSE(fixture.session->inTransaction());
            EXPECT_EQ(fixture.nomeGravado(1), "BOI NELORE");
            EXPECT_EQ(commits, 0);
            // The user corrects the value and saves again.
            f.MainTable->fieldByName("NOME").setAsString("BOI CORRIGIDO");
            f.MainTable->fieldByName("PESO").setAsFloat(460);
            EXPECT_TRUE(test::clickButton(&f, "B_Grava"));
            EXPECT_FALSE(f.isVisible());
        });
        f.AlteraRegistro(fixture.lista);
        EXPECT_EQ(fixture.nomeGravado(1), "BOI CORRIGIDO");
        EXPECT_EQ(commits, 1);
        EXPECT_FALSE(fixture.lista.updatesPending());
    }
}

// The question on closing with unsaved changes.
TYPED_TEST(DetalheBases, PerguntaAoFecharComAlteracoes) {
    struct Caso {
        const char* nome;
        bool altera;      // the name is changed
        bool saiDoCampo;  // the focus leaves the edit before "&Sair"
        bool pergunta;    // the question is expected
        ui::MessageButton resposta;
        bool fecha;                 // the form closes
        const char* gravado;        // the stored name afterwards
        bool pesoNegativo = false;  // a weight the database refuses
    };
    // The second generation's close handler does not write the text being typed first.
    const bool perguntaSemSair = !TestFixture::segunda;
    const Caso casos[] = {
        {"sim grava", true, true, true, ui::MessageButton::Yes, true, "BOI GORDO"},
        {"não descarta", true, true, true, ui::MessageButton::No, true, "BOI NELORE"},
        {"cancelar mantém aberta", true, true, true, ui::MessageButton::Cancel, false,
         "BOI NELORE"},
        {"sem alterações", false, true, false, ui::MessageButton::None, true, "BOI NELORE"},
        {"texto ainda no campo", true, false, perguntaSemSair, ui::MessageButton::Yes, true,
         perguntaSemSair ? "BOI GORDO" : "BOI NELORE"},
        // The save refused by the database: the error is shown and the form stays open.
        {"sim com falha", true, true, true, ui::MessageButton::Yes, false, "BOI NELORE", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->reinicia();
        auto& fixture = *this;
        ui::FormPtr<TypeParam> tela = fixture.template tela<TypeParam>();
        TypeParam& f = *tela;
        fixture.posiciona(1);
        if (c.pergunta) fixture.messages.answer(c.resposta);
        fixture.modal.next([&](ui::Form&) {
            if (c.altera) {
                ASSERT_TRUE(test::typeInto(f.DBEdit_Nome, "BOI GORDO"));
            }
            if (c.saiDoCampo) {
                ASSERT_TRUE(test::focusOn(f.DBEdit_Peso));
            }
            if (c.pesoNegativo) f.MainTable->fieldByName("PESO").setAsFloat(-5);
            EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
            if (c.pesoNegativo) {
                ASSERT_EQ(fixture.messages.count(), 2);
                EXPECT_EQ(fixture.messages.last().type, ui::MessageType::Error);
                EXPECT_FALSE(fixture.session->inTransaction());
            }
            EXPECT_EQ(f.isVisible(), !c.fecha);
            if (!c.fecha) {
                // The change is still there; "Não" then lets the form go.
                EXPECT_EQ(f.DBEdit_Nome->text(), "BOI GORDO");
                EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "BOI GORDO");
                fixture.messages.answer(ui::MessageButton::No);
                EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
                EXPECT_FALSE(f.isVisible());
            }
        });
        f.AlteraRegistro(fixture.lista);
        if (c.pergunta) {
            ASSERT_GE(fixture.messages.count(), 1);
            EXPECT_EQ(fixture.messages.shown()[0].text,
                      "Dados alterados. Deseja gravar o registro?");
            EXPECT_EQ(fixture.messages.shown()[0].buttons, ui::buttons::yesNoCancel());
        } else {
            EXPECT_EQ(fixture.messages.count(), 0);
        }
        EXPECT_EQ(fixture.nomeGravado(1), c.gravado);
        if (c.pergunta && c.resposta == ui::MessageButton::Yes) {
            EXPECT_EQ(f.gravacoes, TestFixture::segunda ? 1 : 0);
        }
        EXPECT_FALSE(fixture.lista.updatesPending());
        EXPECT_EQ(fixture.lista.fieldByName("NOME").asString(), c.gravado);
    }
}

// Without the update right the record is shown locked, closing drops whatever reached the
// cache, and the next new record gets the controls back as they were.
TYPED_TEST(DetalheBases, ModoSomenteLeitura) {
    TypeParam& f = this->f();
    // A button the heir had switched off stays off after the restore.
    f.B_Extra->setEnabled(false);
    this->direitos(0, 1, 0);
    this->posiciona(1);
    auto confereTravada = [&] {
        for (QWidget* w : {static_cast<QWidget*>(f.B_Novo), static_cast<QWidget*>(f.B_Grava),
                           static_cast<QWidget*>(f.B_Extra)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.Button1->isEnabled());  // buttons of other kinds are not touched
        for (ui::MenuItem* m : {f.Novo1, f.Grava1, f.Adiciona1, f.Modifica1, f.Exclui1})
            EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
        EXPECT_TRUE(f.Sair1->isEnabled());
        EXPECT_TRUE(f.DBGrid1->readOnly());
        EXPECT_TRUE(f.DBEdit_Nome->isReadOnly());
        EXPECT_TRUE(f.DBEdit_Peso->isReadOnly());
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "primeira exibição" : "segunda exibição");
        this->modal.next([&](ui::Form&) {
            confereTravada();
            test::typeInto(f.DBEdit_Nome, "DIGITADO");
            EXPECT_EQ(f.DBEdit_Nome->text(), "BOI NELORE");
            // Ctrl+S finds "&Grava" switched off.
            test::pressKey(Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(f.isVisible());
            // A handler of the heir that writes into the cache anyway.
            f.MainTable->fieldByName("NOME").setAsString("POSTADO");
            f.MainTable->post();
            EXPECT_TRUE(f.MainTable->updatesPending());
            EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
            EXPECT_FALSE(f.isVisible());
        });
        f.AlteraRegistro(this->lista);
        EXPECT_TRUE(this->messages.shown().empty());
        EXPECT_FALSE(this->lista.updatesPending());
        EXPECT_EQ(this->lista.fieldByName("NOME").asString(), "BOI NELORE");
    }
    // A later save of the list's query has nothing to write.
    this->lista.applyUpdates();
    EXPECT_EQ(this->nomeGravado(1), "BOI NELORE");
    // Each display ran the show handler (AlteraRegistro attaches it again).
    EXPECT_EQ(std::count(this->eventos.begin(), this->eventos.end(), "show"), 2);

    this->direitos(0, 0, 0);
    this->modal.next([&](ui::Form&) {
        EXPECT_TRUE(f.B_Novo->isEnabled());
        EXPECT_TRUE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.B_Extra->isEnabled());
        for (ui::MenuItem* m : {f.Novo1, f.Grava1, f.Adiciona1, f.Modifica1, f.Exclui1})
            EXPECT_TRUE(m->isEnabled()) << m->objectName().toStdString();
        EXPECT_FALSE(f.DBGrid1->readOnly());
        EXPECT_FALSE(f.DBEdit_Nome->isReadOnly());
        EXPECT_TRUE(test::typeInto(f.DBEdit_Nome, "TOURO"));
        EXPECT_TRUE(test::clickButton(&f, "B_Grava"));
    });
    f.NovoRegistro(this->lista);
    EXPECT_EQ(std::count(this->eventos.begin(), this->eventos.end(), "show"), 3);
    EXPECT_EQ(this->nomeGravado(12), "TOURO");
    EXPECT_EQ(f.savedObjectsCount(), 0);
}

// "&Novo" inside the detail saves the record, starts a new one and runs the heir's show code
// again. The second generation calls the heir's Novo and Grava.
TYPED_TEST(DetalheBases, NovoDentroDoDetalhe) {
    TypeParam& f = this->f();
    this->modal.next([&](ui::Form&) {
        ASSERT_TRUE(test::typeInto(f.DBEdit_Nome, "TOURO"));
        EXPECT_TRUE(test::clickButton(&f, "B_Novo"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(this->nomeGravado(12), "TOURO");
        EXPECT_EQ(f.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(f.MainTable->fieldByName("CODIGO").asInteger(), 13);
        EXPECT_EQ(f.DBEdit_Nome->text(), "");
        EXPECT_EQ(std::count(this->eventos.begin(), this->eventos.end(), "show"), 2);
        // The new record holds its defaults: closing asks; "Não" drops it.
        this->messages.answer(ui::MessageButton::No);
        EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
    });
    f.NovoRegistro(this->lista);
    EXPECT_EQ(this->linhasGravadas(), 3);
    EXPECT_EQ(this->lista.recordCount(), 3);
    EXPECT_FALSE(this->lista.isEditing());
    EXPECT_EQ(f.novos, TestFixture::segunda ? 2 : 0);
    EXPECT_EQ(f.gravacoes, TestFixture::segunda ? 1 : 0);
}

// A failure inside OnCommit leaves nothing committed: the save keeps the record in edit, the
// delete gives the record back.
TYPED_TEST(DetalheBases, FalhaNoOnCommit) {
    TypeParam& f = this->f();
    f.OnCommit = [](int n) { throw std::runtime_error("falha no gancho " + std::to_string(n)); };
    this->posiciona(1);
    this->modal.next([&](ui::Form&) {
        ASSERT_TRUE(test::typeInto(f.DBEdit_Nome, "BOI GORDO"));
        EXPECT_TRUE(test::clickButton(&f, "B_Grava"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(this->messages.texts(), QStringList{"falha no gancho 0"});
        EXPECT_EQ(f.MainTable->state(), db::DataSetState::Edit);
        EXPECT_TRUE(f.MainTable->updatesPending());
        this->messages.answer(ui::MessageButton::No);
        EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
    });
    f.AlteraRegistro(this->lista);
    EXPECT_EQ(this->nomeGravado(1), "BOI NELORE");
    EXPECT_FALSE(this->session->inTransaction());

    this->messages.clear();
    this->posiciona(2);
    this->messages.answer(ui::MessageButton::Yes);
    if constexpr (TestFixture::segunda)
        EXPECT_THROW(f.ExcluiRegistro(this->lista), std::runtime_error);
    else
        EXPECT_THROW(f.ExcluiRegistro(this->lista, true, ui::mrNo), std::runtime_error);
    EXPECT_EQ(this->nomeGravado(2), "VACA ANGUS");
    EXPECT_FALSE(this->session->inTransaction());
    EXPECT_FALSE(this->lista.updatesPending());
    EXPECT_EQ(this->lista.recordCount(), 2);
}

// The save commits the connection's open transaction, also one the caller had started.
TYPED_TEST(DetalheBases, GravaConfirmaTransacaoDoChamador) {
    TypeParam& f = this->f();
    this->session->startTransaction();
    this->session->execute("insert into zempo.teste_animal values (3, 'NOVILHA', 200)");
    this->posiciona(1);
    this->modal.next([&](ui::Form&) {
        ASSERT_TRUE(test::typeInto(f.DBEdit_Nome, "BOI GORDO"));
        EXPECT_TRUE(test::clickButton(&f, "B_Grava"));
    });
    f.AlteraRegistro(this->lista);
    EXPECT_FALSE(this->session->inTransaction());
    EXPECT_EQ(this->nomeGravado(3), "NOVILHA");
    EXPECT_EQ(this->nomeGravado(1), "BOI GORDO");
}

// Title click on a grid of the detail: the query is sorted by the column and reopened.
TYPED_TEST(DetalheBases, CliqueTituloOrdenaPelaColuna) {
    TypeParam& f = this->f();
    f.CliqueTitulo(*f.DBGrid1->columnByField("NOME"));
    EXPECT_TRUE(this->lista.active());
    EXPECT_EQ(this->lista.sql().lines(),
              (std::vector<std::string>{"SELECT CODIGO, NOME, PESO FROM ZEMPO.TESTE_ANIMAL",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                        "ORDER BY \"NOME\""}));
    this->lista.first();
    EXPECT_EQ(this->lista.fieldByName("NOME").asString(), "BOI NELORE");
    this->lista.last();
    EXPECT_EQ(this->lista.fieldByName("NOME").asString(), "VACA ANGUS");
}

}  // namespace
}  // namespace zempo::detalhe_test
